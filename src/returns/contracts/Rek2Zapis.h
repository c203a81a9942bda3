#pragma once
// The REK-2 return of the contract payments of one income kind and calculation date,
// as a one-row in-memory record whose fields are the boxes of the form.

#include "Money.h"
#include "db/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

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

// Messages of the per-person build, shown by the window (the core has no boxes).
struct KliciREK2 {
    // text, title, critical icon
    std::function<void(const QString &, const QString &, bool)> sporocilo;
    // A payment whose recipient is not in the list of persons (his number): its row carries no
    // person, which the per-person file cannot take.
    std::function<void(const QString &)> manjkaPrejemnik;
};

// The return with its per-person part: the header row, which is also the first payment's
// person row, and one row per further payment. Returns nullptr after reporting
// "NEDEFINIRANA ..." when the income kind has no numeric REK code, so that nothing
// unfinished is printed or written. Throws db::DbError.
std::unique_ptr<db::Recordset> sestaviRSREK_2008(db::Connection &cn, const VhodREK2 &v,
                                                 const KliciREK2 &k = {});

} // namespace returns
