#pragma once
// Rewrites a statement written in the Access (Jet) dialect into SQLite's.
// Works on tokens, so string literals and [bracketed names] are never changed
// inside. Functions SQLite lacks are not rewritten here but registered on the
// connection (SqliteFunctions.h).
//
// `isTextColumn` receives an identifier as written (name, table.name,
// schema.table.name, brackets kept) and says whether it holds text; it
// decides whether `+` concatenates. Without it only literals and text
// functions make `+` a concatenation.

#include <QString>
#include <functional>

namespace db
{

QString accessToSqlite(const QString &sql,
                       const std::function<bool(const QString &identifier)> &isTextColumn = {});

} // namespace db
