#pragma once
// Obrazec 3 on the year's holiday allowance: nine lines from the calculated
// lines of the year's holiday-allowance runs and the window's three figures, as
// an in-memory recordset; and the figures the window proposes when it opens.

#include <QDate>
#include <QString>
#include <memory>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace returns::stat
{

struct VhodObr3 {
    QDate odDatuma;        // the chosen run; the year of the form, and "this month" from it on
    QString zap0, zap1;    // one employee number, or a range when both are given
    QString strm;          // cost centre of the lines (the print only)
    double znesekreg = 0;  // "Regres določen za leto: "
    double skupstdelk = 0; // "Število prejemikov po kol.pogodbi:"
    double skupstdeli = 0; // "Število prejemikov po ind.pogodbi:"
};

// Fields Tip, besedilo, AOP, znesek, A001 … A028; nine rows, the first current.
std::unique_ptr<db::Recordset> sestaviRS(db::Connection &cnRV, const VhodObr3 &vhod);

// PAR(1) as the definitions receive it.
QString parIzboraObr3(const VhodObr3 &vhod, bool sStrm);

struct PredlogObr3 {
    QDate datumod;     // the latest holiday-allowance run; invalid when there is none
    int izplacilo = 1; // runs of the kind in that year
    double znesekreg = 0;
    int kolektivnih = 0, individualnih = 0;
};
// The proposals of the window's opening, from the latest holiday-allowance run and its year.
PredlogObr3 predlogObr3(db::Connection &cnRV);

} // namespace returns::stat
