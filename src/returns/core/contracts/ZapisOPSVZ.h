#pragma once
// The monthly contribution return of the company's self-employed person (OPSVZ) as a
// one-row in-memory record whose fields are the boxes of the return.

#include "Izid.h"
#include "db/Recordset.h"

#include <QDate>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <memory>
#include <span>

namespace db
{
class Connection;
}

namespace returns
{

// The texts of the window's boxes as they stand.
struct PoljaOPSVZ {
    QString datum, Datumod, Datumdo, razlog, DatumPrviDan, DatumPolnicasOD, DatumPolnicasDO, DatumKrajsicasOD,
        DatumKrajsicasDO, sifrazadrzanosti, sifrainvalidnosti, Datumprijave,
        vrstadokumenta = QStringLiteral("O");
};

// The record built (with the warnings to show first: a tax office missing from the list,
// the record is built all the same), or the refusal it stopped with (title "Napaka"; a
// missing run date names the field `datum`).
struct IzidOPSVZ : rv::Izid {
    std::unique_ptr<db::Recordset> rs; // null when the request stopped
};

// Reads the self-employed person, the company, the person's contributions and calculated
// pay lines of the run `polja.datum` and builds the record. Throws db::DbError.
IzidOPSVZ sestaviRSOPSVZ(db::Connection &cnRV, db::Connection &cnZub, const PoljaOPSVZ &polja);

// The contribution boxes per code of the contribution list, tested in this order, the first match
// deciding: a code, or with `doSifre` the codes from `sifra` up to but not including it (compared
// as text); the rate, the unpaid part (none in the 3xx and 4xx groups) and the amount.
struct PoljaPrispevkaOPSVZ {
    QLatin1String sifra, doSifre;
    const char *S, *O, *Z;
};
std::span<const PoljaPrispevkaOPSVZ> poljaPrispevkovOPSVZ();

// "HMESEC": the month and the year, each with the place of its sign (" 3. 2009").
QString mesecOPSVZ(const QDate &datum);
// "F060": the whole hours of a week, 40 when there are none.
int urTedenskoOPSVZ(const QVariant &urtedensko);

} // namespace returns
