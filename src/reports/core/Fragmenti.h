#pragma once
// The pieces the list dialogs put into PAR: SQL conditions in the Access
// dialect for the report definitions (their blanks are part of the contract),
// headings, month titles, the sort table and the payout date of a run. Every
// code enters a condition with its apostrophes doubled, so a typed, picked or
// remembered code can never end the literal or change the statement.

#include <QDate>
#include <QString>
#include <QVariant>

namespace reports::fragment
{

// The date value 0 (30.12.1899), the mark of a missing date.
QDate nicelniDatum();
// A date that is missing: invalid or the zero date.
bool jeNicelni(const QDate &d);

// CR LF, the line break of headings.
inline const QString crlf = QStringLiteral("\r\n");

// The text of a date inside datevalue('...').
QString datum(const QDate &d);

// " and  <stolpec>= datevalue('d') " (one run date).
QString datumEn(const QString &stolpec, const QDate &d);
// " and  <stolpec>>=datevalue('od') and  <stolpec><=datevalue('do')" (a span, no trailing blank).
QString datumObdobje(const QString &stolpec, const QDate &od, const QDate &doD);
// The span when `doD` is not the zero date, else the one date.
QString datumPogoj(const QString &stolpec, const QDate &od, const QDate &doD);

// How a code range is written.
struct Obseg {
    // The first comparison of a range has one blank after "and" (" and nalog>='").
    bool enPresledek = false;
    // The column of the second comparison when it is spelled otherwise ("Oznaka").
    QString drugiStolpec;
};

// " and  <stolpec>='a'   " (apostrophe and three blanks).
QString kodaEna(const QString &stolpec, const QString &a);
// " and  <stolpec>>='a' and  <stolpec><='b' ".
QString kodaObseg(const QString &stolpec, const QString &a, const QString &b, const Obseg &o = {});
// Nothing when `a` is blank, one code when `b` is blank, else the range.
QString koda(const QString &stolpec, const QString &a, const QString &b, const Obseg &o = {});

// " Zaposleni: a  " or " Zaposleni od: a do: b   " for beseda " Zaposleni";
// nothing when `a` is blank.
QString naslov(const QString &beseda, const QString &a, const QString &b);

// "MAREC  2010": the month of `d` in capitals, a blank and the year with its sign
// blank; with `za` "ZA MAREC  2010".
QString mesec(const QDate &d, bool za = false);

// A text counts as blank when it is not greater than a single blank.
inline bool prazno(const QString &t)
{
    return t <= QStringLiteral(" ");
}

// The sort choice "Naziv", "Številka", "Strm,naziv", "Strm,številka": the word of
// the heading and the sort list for PAR.
struct Sort {
    QString beseda;
    QString par;
};
Sort sort(int izbira, bool padajoce);

// The payout date of the run dated `od` (the date box's text): the date, Null when the
// run has none, or " " when there is no such run. With `doBesedilo` the first run
// between the two dates. Runs on the payroll connection; throws db::DbError.
QVariant izplacilo(const QString &od, const QString &doBesedilo = QString());
// The statement izplacilo runs, rewritten for SQL Server when the payroll data are there.
QString izplaciloStavek(const QString &od, const QString &doBesedilo = QString());

} // namespace reports::fragment
