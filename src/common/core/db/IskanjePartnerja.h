#pragma once
// The one filter of the partner pick lists: the typed search text becomes a
// filter and a sort of a partner list ("Šifra", "Naziv", "Skupina" columns).
// "#" forces the search by number, a first word before a blank names a group,
// a digit searches numbers and anything else names. The pickers differ only in
// the options below.
//
// The filter is a recordset criterion, evaluated in memory (db/Criteria.h); the
// typed parts are text values of it, their apostrophes doubled, so a typed text
// never closes its literal. "*" and "%" typed into a name or group are wildcards
// of LIKE, as the criterion syntax has them.

#include <QString>

namespace rv
{

struct MoznostiIskanjaPartnerja {
    // Names of at least this many characters are searched inside the name (LIKE); 0: never,
    // names are listed from the text on.
    int vsebujeOd = 0;
    // The digit test looks at the text as typed, before "#", "?" or a group is taken off.
    bool stevkaVpisa = false;
    // A leading "?" forces the search by name; otherwise it is only dropped.
    bool vprasajPoNazivu = false;
    // The column of the name in the condition.
    QString nazivStolpec = QStringLiteral("naziv");
};

struct FilterIskanja {
    QString filter;
    QString sort;
};

// The filter and sort for a typed text; a blank text gives neither (the whole list in its order).
FilterIskanja filterPartnerja(const QString &vpis, const MoznostiIskanjaPartnerja &m);

} // namespace rv
