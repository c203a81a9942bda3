// The Access-to-SQLite rewrite of statements (any statement text a window or
// a report definition may hold).
#include "FuzzSupport.h"
#include "db/AccessToSqlite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = fuzz::text(data, size);
    // Once without column knowledge and once with every name that starts with a letter from a to m being
    // text.
    (void)db::accessToSqlite(sql);
    (void)db::accessToSqlite(sql, [](const QString &id) {
        const QString n = id.section(QLatin1Char('.'), -1).toLower();
        return !n.isEmpty() && n.at(0) >= QLatin1Char('a') && n.at(0) <= QLatin1Char('m');
    });
    return 0;
}
