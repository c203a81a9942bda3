#pragma once
// The inputs of windows that a lower library opens by name: the caller cannot
// include the window's header, so the record it fills stands here.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;

namespace db
{
class Recordset;
}

namespace app
{

// The partner list: opened for a group (its partners only, the first chosen) or on a
// partner (found from the current row on, else the last row chosen).
struct VhodStrank {
    std::optional<QString> skupina;
    std::optional<QString> idepa;
};

// The windows opened over a list on its current row (the envelopes over the partner or
// the employee list, the letters and the notes over the partner list): the list's records,
// shared while the window shows them; a window closes when its list goes away.
struct VhodSeznama {
    std::shared_ptr<db::Recordset> seznam;
};

// The grid print: a list window's records as its grid lists them (the print takes a cursor
// of its own over them at once), the grid for the columns, the fields that never leave
// the window, the title, where the window decides it the orientation, and how the window
// shows a field's values (its display format; none: the grid's own text).
struct VhodTiskaMreze {
    QString naslov;
    std::shared_ptr<db::Recordset> rs;
    QPointer<QAbstractItemView> tabela;
    QStringList brezPolj;
    std::optional<bool> lezece;
    std::function<std::function<QString(const QVariant &, int)>(const QString &polje)> prikazPolja;
};

} // namespace app
