#pragma once
// The company's standing connections: opened from the configuration as the
// opening of a company sets them up, closed once each (the payroll connection
// may be the data-shaping connection itself).

#include "Session.h"

namespace app
{

// Opens cnPartner, cnZub, cnRVshape and cnRV (and cnPrenos when the transfer
// marker is present) from the session's connection strings and sets the SQL
// Server flags and time-outs. Throws db::DbError at the first connection that
// fails; the ones not reached stay closed.
void odpriPovezave(rv::Session &s);

// Reopens what odpriPovezave opens, passing over errors; returns false when one failed.
bool ponovnoOdpriPovezave(rv::Session &s);

// Closes cnZub, cnPartner, cnRV and cnRVshape (each object once) and cnPrenos.
void zapriPovezave(rv::Session &s);

// Currency of the company: the first row of table eursit decides when it has
// one ("EUR" exactly), else the INI switch already in jeEUR; then the rounding
// precisions. Errors keep jeEUR as it was.
void nastaviValuto(rv::Session &s);

} // namespace app
