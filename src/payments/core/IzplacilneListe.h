#pragma once
// What the payslip dialog hands the report "POR_izpl": the parameters of the
// run, the employees, the cost centres and the order, built without a window.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace payments
{

struct IzbiraIzplacilnih {
    QDate datumo;      // the run date
    QString tip, opis; // the run's kind and description
    QString datumIzpl; // the payout date's text as the dialog shows it
    QString zapOd, zapDo, strmOd, strmDo;
    int sort = 0; // "Naziv", "Številka", "Strm,naziv", "Strm,številka"
    bool padajoce = false, zasebnik = false;
};

// "JANUAR" … "DECEMBER", the month's name in the run's titles.
QString imeMeseca(int mesec);

// PAR 0 to 10. Typed codes reach the SQL fragments only with their apostrophes doubled.
QVariantList parametriIzplacilnih(const IzbiraIzplacilnih &iz);

} // namespace payments
