#pragma once
// The pick list under a cell of a code-list window's grid.

#include <QString>
#include <functional>
#include <memory>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace codelists
{

class Sifrant;

// Opens `sql` on `cn` into `seznam` and shows it under the current cell of column `k` of the
// window's grid; the picked `polje` goes into the cell. `postavi` stands the opened list on its row
// and may keep it hidden (false); a read error is reported by the window and shows nothing.
void odpriSeznamPodCelico(Sifrant &s, int k, std::unique_ptr<db::Recordset> &seznam, db::Connection *cn,
                          const QString &sql, const QString &polje,
                          const std::function<bool(db::Recordset &)> &postavi = {});

} // namespace codelists
