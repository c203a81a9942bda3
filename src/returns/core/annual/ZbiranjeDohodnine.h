#pragma once
// Gathering of the annual income data: the period's rows of `dohodnina` rebuilt
// from the calculated pay lines, contribution and tax rows and the contract
// payments, one row per employee, income code and run date. The whole rebuild
// is one transaction: an error or a cancel leaves the period as it was.

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace db
{
class Connection;
}

namespace returns::annual
{

struct NastavitveZbiranja {
    QDate od, doDatuma; // doDatuma invalid: the single day `od`
    // The dialog's ranges `Zap(0)`, `Zap(1)`, `strm(0)`, `strm(1)`, compared as text.
    QString zapOd, zapDo, strmOd, strmDo;
    bool ChkIM = false; // leave out contributions and tax of the groups of kinds "I" and "M"
    QString uporabnik;
};

struct IzidZbiranja {
    enum class Stanje { Koncano, Preklicano, Napaka } stanje = Stanje::Koncano;
    QString napaka;        // the database's description on Napaka
    QStringList sporocila; // messages A, B and C, one per amount left out
    int zaposlenih = 0;    // employees gathered
    int vrstic = 0;        // rows written
};

// Employee selection: a blank first bound takes everybody, a blank second one the first alone.
bool OKPAR(const NastavitveZbiranja &n, const QString &TDELAVEC, const QString &TSTRM);

// `napredek` is told each gathered employee's number and answers false to cancel.
IzidZbiranja sestaviRS(db::Connection &cn, const NastavitveZbiranja &n,
                       const std::function<bool(const QString &)> &napredek = {});

} // namespace returns::annual
