#pragma once
// Housekeeping of the list of payroll runs and the advance copy, without windows.

#include <QDate>
#include <QString>

namespace db
{
class Connection;
}

namespace payroll::calc
{

// Copies the pay lines and the result rows of the run named in `predobracun`
// into the run with `tipobracuna` "A"; returns the lines copied. Throws
// NapakaIzracuna when the run or its earlier run is missing.
int pripis_akontacije(db::Connection &cn, const QDate &datumo);

// The condition that counts the rows of a span of runs once: an advance's lines
// and rows copied into the salary run after it (`tipobracuna` "A") stand
// under both dates, and each counts only in a run that is itself an advance.
// For `prometvp`, `prometp`, `prometo` and `prometd` alike; "AND" it to the
// span's own condition.
QString brezKopijPredujma();
// Removes what the advance copy added (lines and rows with `tipobracuna` "A").
int storno_pripisa(db::Connection &cn, const QDate &datumo);

// Whether the run has deductions posted (they must be reversed before it goes).
bool imaKnjizeneOdtegljaje(db::Connection &cn, const QDate &datumo);
// Deletes the run and every row of it, in one transaction.
void brisiObracun(db::Connection &cn, const QDate &datumo);
// Moves the run to a new date; with `tudiPodatke` its rows move too. Throws
// NapakaIzracuna when the new date already has a run.
void spremeniDatumObracuna(db::Connection &cn, const QDate &stari, const QDate &novi, bool tudiPodatke);

} // namespace payroll::calc
