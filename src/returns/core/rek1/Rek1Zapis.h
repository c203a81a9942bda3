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

// One box of a return's record: its name, kind ('T' text, 'C' Currency, 'B' Boolean) and a text's size.
struct PoljeZapisa {
    const char *ime;
    char vrsta;
    int velikost;
};

// The boxes of one recipient in the individual part of iREK, in order: the REK-1 record with its
// individual part and the contract payments' iREK record both end with them.
const std::vector<PoljeZapisa> &poljaOsebeIREK();
// Adds the box to an unopened record (a text's size from `velikost`).
void dodajPolje(db::Recordset &rs, const char *ime, char vrsta, int velikost);

// Every field of the record with the individual part, in order.
const std::vector<PoljeRek1> &poljaRek1();

// A new, open, empty record: 243 fields for the 2008 generation, else 155.
std::unique_ptr<db::Recordset> novZapisRek1(bool z2008);

// The line record of the old return: Tip, besedilo, ziro, stopnja, znesek1, znesek2.
std::unique_ptr<db::Recordset> novZapisStariRek();

} // namespace returns::rek1
