#pragma once
// What the grid print and the office transfers read of a list window's grid:
// per column its caption, the recordset field it shows, its width, its
// alignment and the text the grid shows for a value. Every column of the grid
// counts, hidden ones included, except the fields a window never lets out.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAbstractItemView;

namespace db
{
class Recordset;
}

namespace reporting
{

struct StolpecMreze {
    QString naslov;
    QString polje;     // empty: the column shows no field of the recordset
    int sirina = 1000; // twips
    // 0 left, 1 right, 2 centre, 3 general
    int poravnava = 3;
    // The grid's text of a value of the field (its display format).
    std::function<QString(const QVariant &vrednost, int adoTip)> besedilo;
};

using Mreza = QList<StolpecMreze>;

// How the window of the grid shows a field's values (its display format), given by that
// window; an empty function, or none for a field: the grid's own text.
using PrikazPolja = std::function<std::function<QString(const QVariant &, int)>(const QString &polje)>;

// The columns of a grid over `rs`; `brez` names fields that stay out.
Mreza opisMreze(const QAbstractItemView *tabela, const db::Recordset *rs, const QStringList &brez = {},
                const PrikazPolja &prikaz = {});

// The text of the column in the current record of `rs` ("" for Null or no field).
QString besediloCelice(const StolpecMreze &s, const db::Recordset &rs);
// The value of the column's field in the current record (Empty when it has none).
QVariant vrednostCelice(const StolpecMreze &s, const db::Recordset &rs);
// The data type of the column's field (0 when it has none).
int tipCelice(const StolpecMreze &s, const db::Recordset &rs);

} // namespace reporting
