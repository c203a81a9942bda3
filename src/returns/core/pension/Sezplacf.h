#pragma once
// The premium file for the pension company (sezplacf.csv): a header line for the
// employer and one line per employee with his premiums of one run. No widget.

#include "Izid.h"
#include "Money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace db
{
class Connection;
}

namespace returns::pension
{

struct IzborSezplacf {
    QDate datum;           // the run
    QString mopr;          // sequence number of the sending
    bool zaposleni = true; // premiums paid by the employees ("D")
    bool podjetje = true;  // premiums paid by the company ("P")
};

// The file built, or refused before it (a missing code or run, title "NAPAKA!": the window
// stays for another choice), or failed (a premium of no employee: no file).
struct IzidSezplacf : rv::Izid {
    bool brezPremij = false; // no premium under the chosen payers: no file
    QByteArray vsebina;      // the file's bytes (Windows-1250, CR LF)
    Money skupaj;            // the total of the premiums written
};

// Reads the codes 40, 41, 49, the employer's tax number, the run and its premiums and
// builds the file. `cnRV` is the payroll connection, `cnZub` the code lists'.
IzidSezplacf sestaviSezplacf(db::Connection &cnRV, db::Connection &cnZub, const IzborSezplacf &izbor);

// Writes the built file's bytes under a temporary name and renames it when complete: the
// closing notice with the total, or why the file was not written.
rv::Izid zapisiSezplacf(const QString &pot, const IzidSezplacf &izid);

// The closing message with the total as "###,###,##0.00": "… Skupaj premij:1.252,62".
QString uspehSezplacf(Money skupaj);

} // namespace returns::pension
