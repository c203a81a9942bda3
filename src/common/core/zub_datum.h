#pragma once
// Date entry and the substitution of report parameters into SQL texts.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <functional>

namespace zub
{

// Completes the text of a masked date field ("##.##.####", blank prompt) when
// the operator leaves it: an untouched field becomes "", a missing year or
// month is taken from `danes`. The caller tests whether the result is a date.
QString dopolniDatum(const QString &besedilo, const QDate &danes = QDate::currentDate());

// Turns digits typed into a date cell (d, dd, ddmm, ddmmyy, ddmmyyyy) into a
// date text; anything else comes back trimmed.
QString oblikujDatum(const QString &besedilo, const QDate &danes = QDate::currentDate());

// Whether a date box's text is completed before it is read: Da where the field's window passes
// the text through dopolniDatum (a missing month or year is today's), Ne where it reads the date
// as it stands. Each field names its own rule.
enum class Dopolnitev { Ne, Da };

// The one reader of a typed date: the text completed by `pravilo`, its blanks dropped, and read
// as d.m.yyyy, d.m.yy or yyyy-mm-dd; invalid when it is no date.
QDate beriDatum(const QString &besedilo, Dopolnitev pravilo, const QDate &danes = QDate::currentDate());

// The text of a date in the form DATEVALUE reads back (dd.mm.yyyy).
QString kratkiDatum(const QDate &d);

// The statement whose first row holds the ledger's open period.
inline constexpr QStringView obdobjeSql = u"Select * from obdobje";

// The columns Datumod and Datumdo of one row of the ledger's table `obdobje`
// (null variants for Null).
struct ObdobjeVrstica {
    QVariant datumod;
    QVariant datumdo;
};
// Runs obdobjeSql on the ledger and returns its rows; database errors pass
// through to the caller of preveriObdobje.
using BralecObdobja = std::function<QList<ObdobjeVrstica>()>;

// True when `datum` may be posted: the ledger has no open period (no row, or
// a bound is Null), or the date lies within it, both bounds included. Throws
// db::DbError 13 when a bound is no date.
bool preveriObdobje(const QDate &datum, const BralecObdobja &beriObdobje);

// Puts PAR[i] (i from 1; index 0 is unused) into every "#P<i>#" of the SQL
// text: numbers bare with a decimal point, dates as DATEVALUE('dd.mm.yyyy')
// followed by a blank, a text beginning with "&" as the SQL fragment after
// it, other texts between apostrophes (doubled inside) followed by a blank,
// or unchanged when the SQL text itself begins with "#". Empty and Null
// parameters leave their placeholders.
void vstaviPAR(QString &sql, const QVariantList &PAR);

} // namespace zub
