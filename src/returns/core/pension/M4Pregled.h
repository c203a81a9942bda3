#pragma once
// The M-4 review's preparation of the XML: the year's rows numbered per insured
// person, their kinds set right, and the first row of every person checked.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace db
{
class Recordset;
}

namespace returns::pension
{

// The check texts a person's first row fails, each ending with "surname name".
QStringList napakeVrsticeM4(const db::Recordset &rs);

struct IzidPripraveM4 {
    bool prekinjeno = false; // the operator chose Abort at a check
    int oseb = 0;
};

// Walks the rows sorted by EMŠO and period start, writing `tipvrstice` and `Zap` as it goes.
// `opozori` is shown each failing check and returns false for Abort.
IzidPripraveM4 ostevilciM4(db::Recordset &rs, const std::function<bool(const QString &)> &opozori);

// The package name of the XML: registration number, the day as yyyyMMdd, the package in two digits.
QString paketM4(const QString &regstev, const QDate &dan, const QString &paket);

} // namespace returns::pension
