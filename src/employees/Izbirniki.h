#pragma once
// The pickers of the per-employee windows: the drop-down list under a combo
// box and the list under a grid cell, over a list recordset the window keeps.

#include "ui/Izbirnik.h"

#include <QString>

class QComboBox;
class QTableView;

namespace db
{
class Recordset;
}

namespace employees
{

// The drop-down list under a combo box, shared with every window (ui/Izbirnik.h).
using ::odpriIzbirnik;

// Opens the list under the current cell of the grid for column `stolpec`: a
// cell text beginning with "#" or a digit seeks by code, with "?" or another
// character by name; the list is filtered to the entries from the text on and
// sorted by that field, or shown whole for an empty text. The picked `polje`
// is written into the cell.
void odpriIzbirnikCelice(QTableView *tabela, int stolpec, db::Recordset &lista, const QString &sifra,
                         const QString &naziv, const QString &polje);

} // namespace employees
