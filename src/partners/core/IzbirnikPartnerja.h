#pragma once
// The search text of the partner pickers as a filter and a sort of the
// partner list, by the one partner filter (db/IskanjePartnerja.h): the list
// report's picker, the payer and the referent differ only in its options. The
// contract tab's cost-centre and post-code pickers are here as well.

#include "db/IskanjePartnerja.h"

#include <QString>

namespace partners
{

using MoznostiIzbire = rv::MoznostiIskanjaPartnerja;
using FilterIzbire = rv::FilterIskanja;
using rv::filterPartnerja;

// The list report's partner fields.
inline MoznostiIzbire izbiraSeznama()
{
    return {};
}
// Names of three letters or more are searched inside the name.
inline MoznostiIzbire izbiraPlacnika()
{
    return {.vsebujeOd = 3, .nazivStolpec = QStringLiteral("NAZIV")};
}
// As the payer, with the digit test on the text as typed: "?12" and "A 12" search names.
inline MoznostiIzbire izbiraReferenta()
{
    return {.vsebujeOd = 3, .stevkaVpisa = true, .nazivStolpec = QStringLiteral("NAZIV")};
}

// The cost-centre picker of the contract tab: codes from a number, descriptions from any other text.
FilterIzbire filterStroskovnegaMesta(const QString &vpis);

// A number as a whole: digits with an optional sign and one decimal separator, blanks around
// ignored ("1000" is one, "10a" is not).
bool jeStevilcno(const QString &besedilo);
// The post-code picker of the contract tab: post codes from a numeric text, places from any other.
FilterIzbire filterPoste(const QString &vpis);

} // namespace partners
