#pragma once
// The search text of the partner pickers as a filter and a sort of the
// partner list: "#" forces the search by number, "?" is dropped, a first word
// before a blank names a group, a digit searches numbers and anything else
// names. The list report's picker, the payer and the referent differ only in
// a few options.

#include <QString>

namespace partners
{

struct MoznostiIzbire {
    // Names of three letters or more are searched inside the name (LIKE), shorter ones from the text on.
    bool nazivVsebuje = false;
    // The digit test looks at the text as typed, before "#" or "?" is dropped (the referent).
    bool stevkaPredZnakom = false;
    // The column of the name in the condition and the sort.
    QString nazivStolpec = QStringLiteral("naziv");
};

// The list report's partner fields.
inline MoznostiIzbire izbiraSeznama()
{
    return {};
}
inline MoznostiIzbire izbiraPlacnika()
{
    return {true, false, QStringLiteral("NAZIV")};
}
inline MoznostiIzbire izbiraReferenta()
{
    return {true, true, QStringLiteral("NAZIV")};
}

struct FilterIzbire {
    QString filter;
    QString sort;
};

// The filter and sort for a typed text; the typed parts are values of the
// criterion, their apostrophes doubled.
FilterIzbire filterPartnerja(const QString &vpis, const MoznostiIzbire &m);
// The cost-centre picker of the contract tab: codes from a number, descriptions from any other text.
FilterIzbire filterStroskovnegaMesta(const QString &vpis);

// A number as a whole: digits with an optional sign and one decimal separator, blanks around
// ignored ("1000" is one, "10a" is not).
bool jeStevilcno(const QString &besedilo);
// The post-code picker of the contract tab: post codes from a numeric text, places from any other.
FilterIzbire filterPoste(const QString &vpis);

} // namespace partners
