#pragma once
// The checks every file for a bank takes before its first byte is written: the
// form an account takes in its field, and whether an amount, a count or a total
// fits its digits. A value that does not fit refuses the file; none is cut.

#include "Izid.h"
#include "text/Zapis.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace payments::polja
{

// What writing a file's bytes came to: done, or failed with the message that says why not.
struct IzidPisanja : rv::Izid {
};

// Five digits, a dash and ten digits.
bool jeRacun(const QString &racun);
// "SI56" and 15 digits, with blanks or dashes between them.
bool jeIBAN(const QString &racun);
// The older form of an account beginning with 5: the bank part, a dash, three
// digits, a dash, at most three digits and a dash more, then at most seven digits.
bool jeStariRacun(const QString &racun);
// Whether a count or an amount in hundredths fits in `mest` digits (a negative
// one never fits, as a field of digits has no place for its sign).
bool vPolju(qint64 n, int mest);
// The ZBSxml files carry at most 999.999.999,99 in one payment, as a euro credit
// transfer does: 11 digits of hundredths.
constexpr int kMestZbs = 11;

// The records of the fixed-width files for banks, field by field; they write the
// files and read them back.
using zubs::zapis::Postavitev;
const Postavitev &tkdisGlava();     // TKDIS: the payer and the medium
const Postavitev &tkdisVsota();     // TKDIS: the payer, the total and the count
const Postavitev &tkdisNalog();     // TKDIS: one payment order
const Postavitev &nkbmGlava();      // NKBM: the company, the total and the count
const Postavitev &nkbmPostavka();   // NKBM: one employee's payment
const Postavitev &bankartGlava();   // BANKART: the set and the time it was made
const Postavitev &bankartPlacilo(); // BANKART: one payment
const Postavitev &bankartKonec();   // BANKART: the count and the total

// The second line of a refusal: which account of whom, and the form its field takes.
QString napacenRacun(const QString &polje, const QString &kdo, bool iban);
// The second line of a refusal: which amount of whom, and how many digits its field has.
QString prevelikZnesek(const QString &polje, const QString &kdo, qint64 stotin, int mest);

} // namespace payments::polja
