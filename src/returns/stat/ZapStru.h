#pragma once
// The ZAP-STRU/L counts of the Obrazec 1 window: employees by hours band, the
// full-time ones by pay class, and the highest pay, as an in-memory recordset
// for the report engine and the XML writer. No widget: the window passes its
// selection and boxes.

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

// The window's selection of calculated pay lines and its two boxes.
struct IzborZap {
    QDate datumo;                // run date; all runs when invalid
    QString zap0, zap1;          // one employee number, or a range when both are given
    QString strm;                // cost centre of the lines (the print command only)
    bool brezRefundacij = false; // "Brez refundacij"
    bool podenote = false;       // "Podenote": one more row per cost centre
};

// Fields A001 to A025 of the currency type, row 1 over the whole selection and, with
// "Podenote", one row per distinct cost centre of the employees; row 1 is current.
// A field into which nothing was counted stays Null.
std::unique_ptr<db::Recordset> sestaviRSzap(db::Connection &cn, const IzborZap &izbor);

} // namespace returns::stat
