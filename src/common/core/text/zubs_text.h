#pragma once
// Small text services every window uses: items of delimited lists, lines of a
// text, the Slovenian letters of DOS programs and printers, Null-safe reading
// of database values, fixed-width fields for bank and authority files, path
// parts, and the display forms of numbers and dates.
//
// A "value of any kind" is a QVariant: an invalid variant stands for Empty
// (never assigned), a null one for a database Null.

#include "Money.h"
#include "text/codepages.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace zubs
{

// ---- Lists -----------------------------------------------------------------

// Takes the next item off a list separated by commas; a semicolon ends the
// whole list. Apostrophes and double quotes switch quoting (and are dropped),
// a character of code 1 stands for a literal double quote. The rest of the
// list, leading blanks removed, stays in `lista`.
QString vzemiDel(QString &lista);
// The characters before the next ";" (or ":"), without quoting.
QString vzemiDoPodpicja(QString &lista);
QString vzemiDoDvopicja(QString &lista);
// The next line: up to a CR, a LF right after it belongs to the break.
QString vzemiVrstico(QString &besedilo);
// The text without leading and trailing blanks; tabs and line breaks stay.
QString trimBlanks(const QString &s);

// ---- Slovenian letters in DOS, printer and YUSCII texts ------------------------
//
// These work on texts as the system shows them: a DOS byte string is first
// decoded as Windows-1250 (decodeWindows1250), and a result meant for a DOS
// file or printer is written out the same way (encodeWindows1250), so that
// the code page 852 bytes reach the file unchanged.

// YUSCII and code page 852 forms of š Š ž Ž č Č become the letters; Null or an
// empty text gives a single blank.
QString izDOS(const QVariant &vrednost);
// Mode "000": untouched; "437": YUSCII; "SCZ": plain letters and ";" as ",";
// any other mode: code page 852. Empty results (and Null) give a single blank
// except in mode "000".
QString vDOS(const QVariant &vrednost, const QString &nacin);
// š Š ž Ž č Č as YUSCII; Null or an empty result gives a single blank.
QString vYUSCII(const QVariant &vrednost);

// ---- Null-safe readers -----------------------------------------------------------

// Empty (never assigned) or a database Null.
inline bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Null, Empty and values that do not convert (or lie outside the currency
// range) give 0.
Money vZnesek(const QVariant &vrednost);
// A 32-bit whole number, fractions rounded half to even; Null, Empty, values
// that do not convert and values out of range give 0.
qint32 vStevilo(const QVariant &vrednost);
// Null and Empty give ""; numbers have the decimal comma, dates "dd.mm.yyyy".
QString vNiz(const QVariant &vrednost);
// Null and Empty give false; a number is true when not 0. Throws
// db::DbError 13 ("Type mismatch") for a value that is no truth value.
bool vLogicno(const QVariant &vrednost);

// True for Null and Empty only: an empty text and 0 are set.
bool jePrazno(const QVariant &vrednost);

// ---- Fixed-width fields ----------------------------------------------------------

// Fill in front (a longer text loses its leading characters) or behind (it
// loses its trailing characters); the result has exactly `sirina` characters.
// An empty fill counts as a blank; a negative width gives an empty text.
QString poravnajDesno(const QString &besedilo, int sirina, const QString &polnilo);
QString poravnajLevo(const QString &besedilo, int sirina, const QString &polnilo);

// ---- Path parts ------------------------------------------------------------------
//
// Paths come written with "\" (the company's settings) or "/" (this host's
// file dialogs); both separate.

// Everything before the last separator; a bare drive gets its "\" back (C:\)
// and the host's root stays "/". No separator gives "".
QString imenik(const QString &pot);
// Everything after the last separator, or the whole path.
QString imeDatoteke(const QString &pot);

// ---- Display and SQL forms --------------------------------------------------------

// "#,##0.00": 1.234.567,89 (decimal comma, point between thousands).
QString formatAmount(Money vrednost, int decimals = 2);
QString formatAmount(double vrednost, int decimals = 2);
// "0.00": 1234567,89.
QString formatNumber(Money vrednost, int decimals = 2);
QString formatNumber(double vrednost, int decimals = 2);
// 1234567.89: the form for SQL statements and data files.
QString sqlNumber(Money vrednost, int decimals = 2);
QString sqlNumber(double vrednost, int decimals = 2);
// "dd.mm.yyyy"; an invalid date gives "".
QString formatDate(const QDate &datum);
// DATEVALUE('dd.mm.yyyy'), the date literal of the system's SQL texts.
QString sqlDateLiteral(const QDate &datum);
// A typed or stored text for the inside of an SQL string literal: apostrophes
// doubled, so the text can never end the literal or change the statement. The
// caller keeps the apostrophes around it, as the statement text has them.
QString sqlBesedilo(const QString &besedilo);
// Reads "d.m.yyyy" (one or two digits of day and month, two or four of the
// year) and the stored ISO form "yyyy-mm-dd"; anything else gives an invalid date.
QDate parseDate(const QString &besedilo);

} // namespace zubs
