#pragma once
// The premium data for the tax authority (virpn2.dat): the rows of one person each,
// gathered from the premiums and contributions of a period, written as fixed-width
// lines with a closing line of totals, and read back from an earlier file. No widget.

#include "Izid.h"
#include "Money.h"
#include "text/Zapis.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace db
{
class Connection;
}

namespace returns::pension
{

// One row of the review window: one insured person.
struct VrsticaVirpn2 {
    QString LL, FDAVCNA, NAZIV, MDZ, ZDAVCNA, IME;
    Money znesek, prisp;
    QString datumkon, datumizstop;
};

// The company's pension codes the file needs.
struct KodeVirpn2 {
    QString nacrt;          // 40
    QString racun;          // 42
    QString vstop;          // 43 as YYYYMMDD, 8 blanks when it holds no date
    qint64 zaposlenih = 0;  // 44, rounded to a whole number
    qint64 zavarovanih = 0; // 45, rounded to a whole number
};

// A company pension code's row of `odpk`, when there is one.
struct VrednostOdpk {
    QVariant vrednost, opisnipodatek, datum;
};
std::optional<VrednostOdpk> beriOdpk(db::Connection &cn, const char *sifra);

// "V skupnih podatkih manjka šifra 40 - Pokojninski načrt!" for a code and its name.
QString manjkaSifra(const char *sifra, const char *ime);

// Reads the codes 40, 42, 43, 44 and 45 in this order; the message of the first
// missing one ("V skupnih podatkih manjka šifra …"), empty when all are there.
QString beriKodeVirpn2(db::Connection &cn, KodeVirpn2 *kode);

// The file's bytes, or the refusal (kind Podatki, title "Napaka") of why it cannot be written.
struct IzidVirpn2 : rv::Izid {
    int napacnaVrstica = -1; // the row the refusal concerns, -1 when none
    QByteArray bajti;        // Windows-1250, CR LF
};

// Detail lines in the given order, then the closing line. A row whose tax numbers
// are not 8 characters or whose amount needs more than its 10 places is refused.
// The file's records field by field: a person's, and the closing one with the plan and the totals.
const zubs::zapis::Postavitev &zapisVirpn2();
const zubs::zapis::Postavitev &zapisVirpn2Konec();

IzidVirpn2 sestaviVirpn2(const QList<VrsticaVirpn2> &vrstice, const KodeVirpn2 &kode);

// The detail lines of a file; the last line (the closing one) and lines without a
// person's tax number are passed over. "000-123456" reads as -1234.56. `prebranih`
// counts every line read.
QList<VrsticaVirpn2> citajVirpn2(const QByteArray &bajti, int *prebranih = nullptr);

// Refused (a missing code, under the title "NAPAKA!") with no rows.
struct IzidPremij : rv::Izid {
    bool brez46 = false;          // code 46 missing: warned, "00000000" taken
    QList<VrsticaVirpn2> vrstice; // one per employee with premiums of the period
};

// By employee number, the days whose contributions the rows already hold.
using PrispevkiDodani = QHash<QString, QList<std::pair<QDate, QDate>>>;

// The rows of a period: each employee's premiums (of the payers asked for) and his
// contributions with codes 02 and 06. `cnRV` the payroll, `cnZub` the code lists.
// With `dodani`, an employee's contributions count only for the days not in it yet, and
// the period is added to it: a second run for the other payer adds no contributions twice.
IzidPremij zberiPremije(db::Connection &cnRV, db::Connection &cnZub, const QDate &od, const QDate &doDatuma,
                        bool zaposleni, bool podjetje, const std::function<void()> &obdelajDogodke = {},
                        PrispevkiDodani *dodani = nullptr);

// The package beside the file when the income dialog named none this session:
// exchange folder + "VIR" + the rows' two year digits + ".ZIP".
QString paketVirpn2(const QString &mapa, const QString &LL);

} // namespace returns::pension
