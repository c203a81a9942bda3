#pragma once
// The yearly M-4 data per insured employee, rebuilt from the year's calculated
// pay lines into table m4. No widget: the question and the event servicing are
// passed in by the M-4 window.

#include "Izid.h"
#include "Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace returns::pension
{

// The selection of the M-4 window: period, employee numbers, work unit, cost centres.
struct IzborM4 {
    QDate odDatuma, doDatuma;
    QString zap0, zap1; // employee numbers, compared as text
    QString enota;
    QString strm0, strm1;
};

// A condition with its bound values.
struct Pogoj {
    QString sql;
    QVariantList vrednosti;
};

// The period of calculated lines ("datumo" between the dates, or on the start date
// when no end is given); empty when neither date is given.
Pogoj pogojObdobja(const IzborM4 &izbor);
// The employees of the selection; "true" when nothing is chosen.
Pogoj pogojZaposlenih(const IzborM4 &izbor);

// The same conditions as texts for a report's PAR(1) and PAR(4) ("& status='O' ...", "& true ...");
// every typed text has its apostrophes doubled.
QString parObdobja(const IzborM4 &izbor);
QString parIzbora(const IzborM4 &izbor);

// The employer's values the rows carry.
struct PodatkiM4 {
    QString regstev;
    bool poenotah = false; // "Reg.številke enot": the number of the employee's unit instead
    QString urTeden, urLeto;
    QString iniM4VP; // "%" picks the contributions by rate
};

// Done with the rows written (`vrstic`); refused without a message when the operator
// kept the year's rows; failed with the database's text when the rebuild failed (the
// year's rows then stay as they were).
using IzidM4 = rv::Izid;

struct KlicM4 {
    // Asked when the year already has rows; false leaves them.
    std::function<bool(const QString &besedilo, const QString &naslov)> vprasaj;
    // Called before each employee, so the interface stays usable.
    std::function<void()> obdelajDogodke;
};

// A stored date (date, date and time, or ISO text); invalid for Null.
QDate datumM4(const QVariant &v);

// The leading number of a typed text ("40 ur" is 40), as the rows store weekly and annual hours.
double steviloNaZacetku(const QString &besedilo);

// Rebuilds the year of `izbor.doDatuma` in table m4: the year's rows are replaced in one
// transaction, so a failure leaves them as they were. `cnRV` writes, `cnBranje` reads the
// employees and lines (they may be one connection).
IzidM4 sestaviRS_2009(db::Connection &cnRV, db::Connection &cnBranje, const IzborM4 &izbor,
                      const PodatkiM4 &podatki, const KlicM4 &klic);

// What the printed M-4 wrote: persons and the last sheet (20 persons a sheet).
struct IzpisM4 {
    int oseb = 0;
    int zadnjiList = 1;
};

// Length of an insured period as the paper form writes it: "MM DD" (months and days of 30).
QString dobaM4(const QDate &od, const QDate &doD);

// The older paper M-4 in memory (fields Zap, ZapList, List, EMSO, PRIIMEKIME, ... PRISP,
// LETOOSNOVE, LETOOSNOVELL); table m4 is not touched. `rs` is opened anew.
IzpisM4 sestaviRS(db::Recordset &rs, db::Connection &cnBranje, const IzborM4 &izbor, const QString &iniM4VP,
                  const std::function<void()> &obdelajDogodke = {});

} // namespace returns::pension
