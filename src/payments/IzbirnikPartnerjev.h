#pragma once
// The partner list under a partner field: a leading "#" or a digit searches
// by number, a first word and a blank limit the list to a partner group,
// anything else searches by name. Typed texts reach the criterion quoted.

#include <QString>

class QComboBox;
class QWidget;

namespace db
{
class Recordset;
}

namespace payments
{

// The filter of the partner list for a typed text and the field to sort it by.
// `imeVsebuje`: a name longer than three characters is searched anywhere in the name.
QString pogojPartnerjev(const QString &besedilo, bool imeVsebuje, QString *sort);
// Filters the list, opens it under the combo, which receives the partner's
// number; `naziv` (optional) receives the name.
void odpriPartnerje(QComboBox *combo, db::Recordset &seznam, bool imeVsebuje, QWidget *naziv = nullptr);

} // namespace payments
