// The Access-to-SQLite rewrite of statements (any statement text a window or
// a report definition may hold).
#include "FuzzSupport.h"
#include "db/AccessToSqlite.h"
#include "db/DbError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = fuzz::text(data, size);
    // Once without column knowledge and once with every name that starts with a letter from a to m being
    // text.
    // A statement the rewrite refuses (nested too deeply) is an answer, not a fault.
    try {
        (void)db::accessToSqlite(sql);
    } catch (const db::DbError &) {
    }
    try {
        (void)db::accessToSqlite(sql, [](const QString &id) {
            const QString n = id.section(QLatin1Char('.'), -1).toLower();
            return !n.isEmpty() && n.at(0) >= QLatin1Char('a') && n.at(0) <= QLatin1Char('m');
        });
    } catch (const db::DbError &) {
    }
    return 0;
}
