#pragma once
// The in-memory REK-1 record: one field per box of the form, in the order the
// definitions and the XML writer expect, and the line record of the old return.

#include "db/Recordset.h"

#include <memory>
#include <vector>

namespace returns::rek1
{

struct PoljeRek1 {
    const char *ime;
    char vrsta;    // 'T' text, 'C' Currency, 'B' Boolean
    int velikost;  // texts only
    bool samo2008; // only in the record with the individual part
};

// Every field of the record with the individual part, in order.
const std::vector<PoljeRek1> &poljaRek1();

// A new, open, empty record: 243 fields for the 2008 generation, else 155.
std::unique_ptr<db::Recordset> novZapisRek1(bool z2008);

// The line record of the old return: Tip, besedilo, ziro, stopnja, znesek1, znesek2.
std::unique_ptr<db::Recordset> novZapisStariRek();

} // namespace returns::rek1
