#pragma once
// The REK-2 return of the contract payments of one income kind and calculation date,
// as a one-row in-memory record whose fields are the boxes of the form.

#include "Izid.h"
#include "Money.h"
#include "db/Recordset.h"

#include <QDate>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <span>

namespace db
{
class Connection;
}

namespace returns
{

struct VhodREK2 {
    QString pogoj;          // the selection over sd and datumo (PAR(1) without its "&")
    QString vrstaizplacila; // of the payment the window stands on
    QVariant datumi;        // payout date of that payment
    QString sd;             // the window's income-kind field
    QString obdobje;        // PAR(7), the period text
    QDate odDatuma;
    int zaokrObrazec = 2;
    std::function<void()> naVrstico; // lets window messages run once per payment row
};

// What both REK-2 builders read: the totals of the selected payments, and each contribution
// code of them that the contribution list knows, with its line code and account.
struct VsoteREK2 {
    Money bruto, neto, olajsava, neobdavceno, normirani;
};
VsoteREK2 vsoteREK2(db::Connection &cn, const QString &pogoj);
struct SkupinaREK2 {
    QString aop, racun;
    Money znesek, procent; // the sum unrounded, the highest rate
    qint64 stevilo = 0;    // contribution rows
};
QList<SkupinaREK2> skupineREK2(db::Connection &cn, const QString &pogoj);

// Builds the one-row record of the return (without the per-person part). Throws db::DbError.
std::unique_ptr<db::Recordset> oldsestaviRSREK(db::Connection &cn, const VhodREK2 &v);

} // namespace returns

namespace returns
{

// The per-person build with its messages (kind Podatki, in the order they arose), which the
// window shows (the core has no boxes).
struct IzidREK2 : rv::Izid {
    // Null after "NEDEFINIRANA ..." when the income kind has no numeric REK code (the build is
    // refused then), so that nothing unfinished is printed or written.
    std::unique_ptr<db::Recordset> rs;
    // Recipients not in the list of persons (their numbers, each once): their rows carry no
    // person, which the per-person file cannot take.
    QStringList manjkajoci;
};

// The return with its per-person part: the header row, which is also the first payment's
// person row, and one row per further payment. Throws db::DbError.
IzidREK2 sestaviRSREK_2008(db::Connection &cn, const VhodREK2 &v);

// The boxes of a payment's row per code of the contract payments' list: the rate, the calculated
// and paid amounts and, for a contribution (counted in the total box aa086), the amount at a rate
// of 0 and its flag.
struct PoljaPrispevkaREK2 {
    QLatin1String sifra;
    const char *stopnja, *obracunano, *placano;
    const char *pavsal = nullptr, *brezStopnje = nullptr;
};
std::span<const PoljaPrispevkaREK2> poljaPrispevkovREK2();

} // namespace returns
