#pragma once
// The report parameters of the four outputs of the contract-payment window.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace returns
{

enum class IzhodREK2 { Xml, Individualni, Rek, Obracun };

// The period text: the month's name in capitals and the year with its sign place ("MAREC  2008").
QString obdobjeREK2(const QDate &datum);

// PAR of one output for the payment `id` of income kind `sd` calculated on `odDatuma`;
// `organPriglasitve` tells whether the company has a registering authority (calculation print).
QVariantList parREK2(IzhodREK2 izhod, const QString &sd, qint64 id, const QDate &odDatuma,
                     bool organPriglasitve);

} // namespace returns
