#pragma once
// The ZAP-STRU/L counts of the Obrazec 1 window: employees by hours band, the
// full-time ones by pay class, and the highest pay, as an in-memory recordset
// for the report engine and the XML writer. No widget: the window passes its
// selection and boxes.

#include "StatIzbor.h"

#include <memory>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace returns::stat
{

// Fields A001 to A025 of the currency type, row 1 over the whole selection and, with
// "Podenote", one row per distinct cost centre of the employees; row 1 is current.
// A field into which nothing was counted stays Null.
std::unique_ptr<db::Recordset> sestaviRSzap(db::Connection &cn, const IzborZap &izbor);

} // namespace returns::stat
