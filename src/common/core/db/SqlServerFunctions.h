#pragma once
// The functions of the SQL Server test mode: where the server and SQLite both take a statement and
// answer otherwise, the mode's connection gives the server's answer (its ROUND, LEN, LIKE, ISNUMERIC
// and conversions, with the server's errors).

#include <QString>
#include <QStringView>

struct sqlite3;

namespace db
{

// Registers on the mode's connection: the collation SL without regard to trailing blanks; like (with
// [...] classes), rv_sround, rv_slen, rv_scast, rv_sconv, rv_snum, rv_sdivisor, rv_sone and rv_isnumeric as
// the server answers them. On failure returns false with SQLite's message.
bool registerServerFunctions(sqlite3 *db, QString *error);

// ROUND of the server for an exact (decimal) value: halves away from zero, the value taken as the
// shortest decimal text that reads back as the same double. Negative `decimals` round to tens.
double roundHalfAway(double value, int decimals);

// ISNUMERIC as the server answers it: a text that converts to any numeric type, so also "-", "$",
// "." and "1d2".
bool serverIsNumeric(QStringView text);

// LIKE of the server: % and _, [abc], [a-c] and [^abc] classes, an optional escape character;
// letters compared without regard to case.
bool serverLike(QStringView pattern, QStringView text, QChar escape = QChar());

} // namespace db
