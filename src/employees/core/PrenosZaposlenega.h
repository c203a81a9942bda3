#pragma once
// The transfer of an employee from the payroll database of another company:
// the companies the program INI files of the program folder name, and the copy
// of the employee (with his active deductions when asked) under a new number.

#include "Izid.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace db
{
class Connection;
}

namespace employees
{

// A field left empty or only blanks.
inline bool praznoPolje(const QString &t)
{
    return t.trimmed().isEmpty();
}

struct PodjetjeVira {
    QString ime;
    QString povezava; // connection string of its payroll database
};

// Company 0 of every rv*.INI file of the folder (case ignored, in the listing's
// order), at most 51; a file whose POTI key rv is blank is skipped.
QList<PodjetjeVira> napolniPodjetja(const QString &programskaMapa);

// A connection string as the window shows it: the value of every password item
// ("Password", "PWD", "Jet OLEDB:Database Password", ...) replaced by stars.
QString skrijGeslo(const QString &povezava);

struct ZahtevaPrenosa {
    QString zap;     // his number in the source company
    QString novizap; // his number here
    QString strm;    // cost centre here; blank keeps the copied one
    QDate vstop;     // entry here
    QDate izstop;    // leaving the source; invalid leaves the source open
    bool odtegljaji = false;
    QString uporabnik;
    QDateTime cas;
};

// Refused (nothing written) with the message naming the box whose number no longer holds
// (`Zap` or `novizap`), or done with the warnings about codes this company lacks: those that
// ask the operator to mend a code carry the warning icon (the window beeps), the others the
// critical one.
struct IzidPrenosaZaposlenega : rv::Izid {
    int odtegljajev = 0;
};

// Checks again that the source holds the number and that the new number is
// free, then writes the new employee and his deductions here in one
// transaction and closes him in the source in another, committed after this
// company's. Identity columns are never copied. A db::DbError before the
// commits leaves both databases as they were. The warnings name codes this
// company's code lists lack (look-ups on the session's connections).
IzidPrenosaZaposlenega prenesiZaposlenega(db::Connection &vir, db::Connection &cilj, const ZahtevaPrenosa &z);

} // namespace employees
