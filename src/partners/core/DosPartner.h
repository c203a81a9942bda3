#pragma once
// The partner file for a DOS program: after every save of a partner, a
// company that names such a program (key `dospazur`) gets the saved row as
// `DOSPA_<n>.TXT` in the program's folder, and the program is started with
// the file's path.

#include "Izid.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db
{
class Recordset;
}

namespace partners
{

// The file's bytes for the current row: 22 items, CR LF after each, Windows-1250.
QByteArray vsebinaDos(const db::Recordset &rs);

// A file written (`datotek`) and its path, or the failure to tell (title "Napaka"); a file
// written for a program that did not start stays, and the failure is told.
struct IzidDos : rv::Izid {
    QString datoteka; // its host path
};

// Creates the first free `DOSPA_<n>.TXT` of the folder (host path) exclusively:
// a name another process takes meanwhile is passed over, never overwritten.
// The path written, or the failure with the system's text alone.
IzidDos ustvariDosDatoteko(const QString &mapa, const QByteArray &vsebina);

// Writes the file for the current row and starts the program; nothing when
// the program INI or the key is missing or empty.
IzidDos zapisdos(const db::Recordset &rs, const QString &potIni, const QString &sekcijaFirme);

// Starts a program without waiting; tests put their own in place.
using ZaganjalnikDos = std::function<bool(const QString &program, const QStringList &argumenti)>;
ZaganjalnikDos &zaganjalnikDos();

inline const QString naslovNapakeDos = QStringLiteral("Napaka");

} // namespace partners
