// The Access-to-Transact-SQL rewrite and the connection-string readers.
#include "FuzzSupport.h"
#include "db/DbError.h"
#include "db/zubs_sqlserver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString in = fuzz::text(data, size);
    try {
        QString sql = in;
        zubs::vSQLServer(sql,
                         QStringLiteral("Provider=SQLOLEDB;Data Source=STREZNIK;Initial Catalog=GKBAZA"));
    } catch (const db::DbError &) {
        // A statement the rewrite refuses is an answer, not a fault.
    }
    QString a = in, b = in, c = in;
    (void)zubs::imeBaze(a);
    (void)zubs::katalogBaze(b);
    (void)zubs::zamenjajKatalog(c, QStringLiteral("ARH2006"));
    return 0;
}
