#pragma once
// Posting a journal voucher into the general ledger: one transaction on the
// ledger connection of the posting window, nothing on the payroll connection.

#include "Izid.h"
#include "Temeljnica.h"

namespace payments
{

// The posting's result: its notice and the lines posted (`vrstic`), or why nothing was posted.
using IzidPrenosa = rv::Izid;

// Checks the number, the open period and a repeated posting, then posts every
// line under the voucher `temeljnica` (created with `datumKnj` when new).
IzidPrenosa prenesiVGlavnoKnjigo(db::Connection &cnGK, const QList<VrsticaTemeljnice> &vrstice,
                                 const QString &temeljnica, const QDate &datumKnj, bool eur);

} // namespace payments
