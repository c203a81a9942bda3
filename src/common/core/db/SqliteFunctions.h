#pragma once
// SQL functions and the text collation that Access statements expect and
// SQLite lacks (or has with other rules), registered on every connection.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

struct sqlite3;

namespace db
{

// Registers on `db`: collation "SL"; datevalue, mid, ucase, lcase, len, val,
// year, month, day, datediff; the zero-argument date() as local today;
// Unicode or Jet-rule versions of upper, lower, round and like; and the
// helpers the rewrite writes: rv_cur, rv_txt, rv_cat, rv_csum, rv_cavg.
// On failure returns false and puts SQLite's message into `error`.
bool registerAccessFunctions(sqlite3 *db, QString *error);

// The error number of a failed statement by SQLite's extended result code:
// a text too long for its column (ErrFieldTooSmall), a broken constraint
// (ErrConstraint), else `otherwise`.
int errorNumberOf(int extendedCode, int otherwise);

// Reads a date as the company's statements and files write it: ISO
// "yyyy-MM-dd" or "d.M.yyyy" (two-digit years windowed 1930-2029), either
// optionally followed by a time "h:mm[:ss]". Surrounding blanks are ignored.
// `time` is left invalid when the text carries none.
bool parseDateText(QStringView text, QDate *date, QTime *time = nullptr);

// How a half is rounded: to the even neighbour, or away from zero.
enum class Polovica { Soda, Stran };

// Rounds at `decimals` places (negative: to tens), taking the value as the shortest decimal text
// that reads back as the same double (so 2.675 rounds as 2.675).
double roundDecimal(double value, int decimals, Polovica polovica);

// Rounds half to even at `decimals` places, as roundDecimal does.
double roundHalfEven(double value, int decimals);

// The leading number of a text by the rules of the Basic Val function.
double basicVal(QStringView text);

} // namespace db
