#pragma once
// Small database fixtures in a temporary folder for the data-layer tests.

#include "db/Connection.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Creates a SQLite database file at `path` from statements (SQLite dialect).
inline void createDatabase(const QString &path, const QStringList &ddl)
{
    db::Connection c;
    c.openFile(path, true);
    c.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    // SQLite writes nothing for a database without tables, and an empty file is refused as damaged.
    c.execute(QStringLiteral("PRAGMA user_version = 0"));
    c.beginTrans();
    for (const QString &s : ddl)
        c.execute(s);
    c.commitTrans();
    c.close();
}

} // namespace testsupport
