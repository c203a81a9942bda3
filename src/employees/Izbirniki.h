#pragma once
// The pickers of the per-employee windows: the drop-down list under a combo
// box and the list under a grid cell, over a list recordset the window keeps.

#include <QString>

class QComboBox;
class QTableView;

namespace db
{
class Recordset;
}

namespace employees
{

// Sorts the list by `polje`, stands it on the first row not below the combo's
// trimmed text (its first row when there is none) and opens the list under the
// combo, which receives `pisi` (the sort field when empty).
void odpriIzbirnik(QComboBox *combo, db::Recordset &lista, const QString &polje, const QString &pisi = {});

// Opens the list under the current cell of the grid for column `stolpec`: a
// cell text beginning with "#" or a digit seeks by code, with "?" or another
// character by name; the list is filtered to the entries from the text on and
// sorted by that field, or shown whole for an empty text. The picked `polje`
// is written into the cell.
void odpriIzbirnikCelice(QTableView *tabela, int stolpec, db::Recordset &lista, const QString &sifra,
                         const QString &naziv, const QString &polje);

} // namespace employees
