#pragma once
// What the per-employee list windows built on the code-list form share: the
// frames above the grid and their look-up boxes, the pickers of the grid's
// cells, the values of the row being edited, the rows a choice shows and the
// audit fields of a stored row.

#include <QString>
#include <QVariant>
#include <optional>

class LookupCombo;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QObject;
class QWidget;

namespace codelists
{
class Sifrant;
}

namespace db
{
class Recordset;
}

namespace employees
{

// The titled frame of PregledniSeznam.h with its row layout handed out (`vrsta`).
QGroupBox *okvirVrste(const QString &ime, const QString &naslov, QHBoxLayout **vrsta);

// An editable look-up box that adds no items, its keys passing through `filter`
// (on the box and on its line edit); the caller connects its drop-down.
LookupCombo *izbirnoPolje(QWidget *stars, const QString &ime, int sirina, QObject *filter);

// The value of field `ime` in row `vrstica`, where cell `k` takes the new value `v`
// (a blank as Null); Null for a field the list lacks or no row.
QVariant poljeVrstice(const codelists::Sifrant &s, int vrstica, int k, const QVariant &v, const QString &ime);

// Shows the rows matching `filter` (every row for an empty one) and stands on
// the first; the recordset of `s` is open.
void pokaziVrstice(codelists::Sifrant &s, const QString &filter);

// The grid's cell editors for an event filter `filter` installed on the grid's
// viewport: each editor gets the filter as it appears, and Down in it opens the
// picker of a column that has one. The filter's answer when the event was the
// viewport's or an editor's key, none otherwise.
std::optional<bool> dogodekCelice(codelists::Sifrant &s, QObject *filter, QObject *o, QEvent *e);

// The audit fields of a row about to be stored: who entered a new row and when,
// who changed it last and when.
void zapisiSledi(db::Recordset &rs, bool nova);

} // namespace employees
