#pragma once
// Helpers of the report engine and the XML writer that need no window:
// report parameters put into SQL texts, the variants of a report, and the
// IBAN text of an account.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace reporting
{

// Replaces every #P<i># (i = 1 … upper bound) by PAR(i): a number with a
// decimal point, a date as DATEVALUE('dd.mm.yyyy') and a blank, a text that
// begins with "&" as the SQL fragment after it, any text unchanged when the
// processed text begins with "#", otherwise the text in apostrophes (its own
// apostrophes doubled) and a blank. Empty and Null leave the placeholder.
QString PARAMETRIVSQL(const QString &besedilo, const QVariantList &par);
// The same for a statement run on the program's own database file: a text value that would stand quoted
// stands as a parameter "? " instead, its value appended to `vezani` in the order of the marks, so that the
// statement's text is the same for every record of a looping report (translated and prepared once).
QString PARAMETRIVSQL(const QString &besedilo, const QVariantList &par, QVariantList &vezani);

// The SQL form of one parameter as PARAMETRIVSQL writes it; a null QString for
// Empty and Null.
QString parameterVSql(const QVariant &vrednost, bool surovoBesedilo);

// Refuses a value holding a NUL character for a statement's text (a DbError
// with a message), since the statement would end at it.
void zavrniNul(const QString &vrednost);

// The file names in the reports folder that begin with the report name and end
// in ".INI" (letter case ignored, as the file system of the definitions did),
// in ascending order of character codes; at most `najvec`, the rest ignored.
QStringList variantePorocila(const QString &potIzpisi, const QString &imeIzpisa, int najvec);

// The last 15 digits of an account in groups of four, after "SI56 " when asked.
QString Trkfuniban(const QString &ZR, bool JESI56);

// The letters of spreadsheet column n (1-based) in the A1 scheme: A … Z, AA,
// AB … AZ, BA, …; an empty text for n < 1.
QString crkeStolpca(int n);

} // namespace reporting
