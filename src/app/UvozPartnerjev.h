#pragma once
// The File-menu command `DBpart` ("&Včitanje partnerjev iz DOS"): takes the
// business partners of a DOS program's dBASE table PARTNER into the partner
// table, adding new partner numbers and updating the ones already there.

#include <QString>
#include <functional>
#include <memory>

class QFileDialog;

namespace db
{
class Connection;
}

namespace app
{

// The open-file dialog of the command; receives the initial folder and answers
// the chosen file, or an empty text when the operator cancelled. Tests set their
// own; an empty function restores the dialog.
using IzbiraDatoteke = std::function<QString(const QString &zacetnaMapa)>;
void nastaviIzbiroDatoteke(IzbiraDatoteke izbira);
// The dialog itself, built but not shown: Qt's own dialog, so that its texts are
// the program's Slovenian ones on every desktop.
std::unique_ptr<QFileDialog> dialogPartnerjev(const QString &zacetnaMapa);

// The file PARTNER.dbf of a folder, its name in any letter case; empty when the folder has none.
QString datotekaPartnerjev(const QString &mapa);

// Imports PARTNER.dbf of `mapa` into the table `partner` of the partner
// connection, in one transaction: when a record fails, no partner has changed.
// Records without a partner number are passed over. Returns the partners written.
// Throws db::DbError.
int uvoziPartnerje(db::Connection &cnPartner, const QString &mapa);

// The menu command.
void DBpart();

} // namespace app
