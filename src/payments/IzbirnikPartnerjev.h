#pragma once
// The partner list under a partner field, filtered by the one partner filter
// (db/IskanjePartnerja.h): a leading "#" or a digit searches by number, a first
// word and a blank limit the list to a partner group, anything else searches by name.

#include "db/IskanjePartnerja.h"

#include <QString>

class QComboBox;
class QWidget;

namespace db
{
class Recordset;
}

namespace payments
{

// The bank fields: "?" is only dropped, names are listed from the text on.
inline rv::MoznostiIskanjaPartnerja iskanjeBanke()
{
    return {};
}
// The payee of an order: "?" forces the search by name, and a name longer than three
// characters is searched anywhere in the name.
inline rv::MoznostiIskanjaPartnerja iskanjePrejemnika()
{
    return {.vsebujeOd = 4, .vprasajPoNazivu = true, .nazivStolpec = QStringLiteral("NAZIV")};
}
// Filters the list, opens it under the combo, which receives the partner's
// number; `naziv` (optional) receives the name.
void odpriPartnerje(QComboBox *combo, db::Recordset &seznam, const rv::MoznostiIskanjaPartnerja &m,
                    QWidget *naziv = nullptr);

} // namespace payments
