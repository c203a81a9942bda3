#pragma once
// Loosely typed values of the report expressions: an invalid QVariant is
// Empty, a null one a database Null; numbers are double, amounts Money,
// dates QDate, truth values bool, texts QString. These helpers convert and
// compare them as the definitions expect (Slovenian regional settings).

#include "Money.h"

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace reporting
{

// A value that cannot take the asked kind (text "abc" as an amount).
struct NapakaVrednosti : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool jePrazna(const QVariant &v);  // Empty or Null
bool jeStevilo(const QVariant &v); // number or amount (not a text)

// The text of a value as the system writes it: decimal comma, dd.mm.yyyy,
// "True"/"False"; Empty and Null give "".
QString vBesedilo(const QVariant &v);
// The value as an amount; Empty and Null give 0; a text must read as a number
// (decimal comma or point), otherwise NapakaVrednosti.
Money vZnesek(const QVariant &v);
// The value as a floating number, the same rules as vZnesek.
double vDouble(const QVariant &v);
// The leading number of a text ("12abc" 12, "abc" 0), decimal point only.
double vodilnoStevilo(const QString &besedilo);

// Comparison of two values: two numbers numerically, two texts by character
// codes, a number below a text, Empty as 0 against a number and as "" against
// a text. Negative, 0 or positive.
int primerjaj(const QVariant &a, const QVariant &b);

// The rounding of the "!" operator: 50 rounds to the nearest half unit; other
// decimals add 0.0001 and round halves to even (so an exact half goes up).
Money ozaokrozi(Money znesek, int decimale);

// A value formatted by a display format of the definitions: number formats
// ("0", "0.00", "#,##0.00": decimal comma, point between thousands) and date
// formats ("yyyy-mm-dd", "dd.mm.yyyy", hh, nn, ss). A text that does not read
// as a number is returned unchanged.
QString oblikuj(const QVariant &v, const QString &oblika);

// A value inserted into XML: & < > " ' as entities.
QString xmlZnaki(const QString &besedilo);
// The same appended to `out`.
void dodajXmlZnake(QString &out, const QString &besedilo);

} // namespace reporting
