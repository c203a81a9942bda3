#pragma once
// The calculation of one payment under a contract: its standardized costs, one
// rek2promet row per rate of its group, and its net amount.

#include "Money.h"

#include <QDateTime>
#include <QString>

namespace db
{
class Connection;
}

namespace returns
{

struct IzidPlacila {
    Money normirani; // N = (G - P) x O / 100
    Money neto;      // G less the type "1" and "5" rows
    int vrstic = 0;  // rek2promet rows written
};

// Replaces the rek2promet rows of rek2 entry `id` and writes its `normirani` and `neto`,
// all in one transaction: a failure leaves the entry and its old rows as they were and is
// thrown as db::DbError. `vrstapogodbe` is read from the entry's person; a person no longer
// in the list counts as an ordinary contract.
IzidPlacila izracunajPlacilo(db::Connection &cn, qint64 id, const QString &uporabnik,
                             const QDateTime &zdaj = QDateTime::currentDateTime());

} // namespace returns
