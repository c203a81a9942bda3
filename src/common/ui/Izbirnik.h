#pragma once
// The drop-down list under a combo box, over a list recordset the window keeps (the picker is GridR).

#include <QString>

class QComboBox;

namespace db
{
class Recordset;
}

// Sorts the list by `polje`, stands it on the first row not below the combo's trimmed text (its first
// row when there is none) and opens the list under the combo, which receives `pisi` (the sort field
// when empty).
void odpriIzbirnik(QComboBox *combo, db::Recordset &lista, const QString &polje, const QString &pisi = {});
