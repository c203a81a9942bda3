#pragma once
// Obrazec 1 (ZAP/M) of one payroll run: twelve line records and the 28 lines of
// the chosen kind of payment, and with "Podenote" a record per cost centre, as
// an in-memory recordset for the report engine and the XML writer. No widget:
// the window passes its selection and boxes.

#include "StatIzbor.h"

#include <memory>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace returns::stat
{

// "A. PLAČA", "B. Zaostala izplačila in nadomestila plač", "C. IZREDNA IZPLAČILA ...".
enum class VrstaIzplacila { A, B, C };

struct VhodObr1 {
    IzborZap izbor;
    VrstaIzplacila vrsta = VrstaIzplacila::A;
    double stur = 0;      // "Št. ur:": hours fund of employees whose work unit has none
    double minznesek = 0; // "Najnižja plača:"
    double stdel = 0;     // "Št.zap.na ravni min.plače:"
};

// Fields Tip, besedilo, znesek, A001 … A028, maticna; the first record is current.
// `cnZub` (the code lists) gives the sub-units' registration numbers; without it they stay empty.
std::unique_ptr<db::Recordset> sestaviRS(db::Connection &cnRV, db::Connection *cnZub, const VhodObr1 &vhod);

// What the window proposes from the last run when it opens.
struct PredlogObr1 {
    QDate datumod;                            // the latest run; invalid when there is none
    VrstaIzplacila vrsta = VrstaIzplacila::A; // from the run's kind of payment
    double stur = 0;                          // "Št. ur": the run's monthly hours, else the smallest hours
    double minznesek = 0;                     // "Najnižja plača": the smallest pay, scaled by the group
};
PredlogObr1 predlogObr1(db::Connection &cnRV);

} // namespace returns::stat
