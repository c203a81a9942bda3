// The SQL Server test mode's rules and its turning of the server's statements into SQLite's: a
// statement either runs or is refused with its rule, whatever its text.
#include "FuzzSupport.h"
#include "db/DbError.h"
#include "db/SqlServerStandIn.h"
#include "db/zubs_sqlserver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString in = fuzz::text(data, size);
    const QString cs = db::SqlServerStandIn::connectionString(QStringLiteral("RV"));
    db::SqlServerStandIn server({}, QStringLiteral("GK"));
    // Every table has a column of each type the rules read, its key an identity column.
    db::SqlServerStandIn::Schema schema;
    schema.isColumn = [](const QString &name) { return name.size() % 2 == 0; };
    schema.columns = [](const QString &) {
        return QList<db::SqlServerStandIn::Column>{
            {QStringLiteral("KLJUC"), QStringLiteral("INTEGER"), true},
            {QStringLiteral("DATUM"), QStringLiteral("DATETIME"), false},
            {QStringLiteral("ZNESEK"), QStringLiteral("CURRENCY"), false},
            {QStringLiteral("AKTIVEN"), QStringLiteral("YESNO"), false},
            {QStringLiteral("IME"), QStringLiteral("TEXT(30)"), false}};
    };
    auto send = [&](const QString &sql) {
        try {
            (void)server.forSqlite(sql, cs, in, schema);
        } catch (const db::DbError &) {
            // A refusal is an answer, not a fault.
        }
    };
    // As it arrives raw, and as the connection's rewrite hands it on.
    send(in);
    try {
        QString sql = in;
        zubs::vSQLServer(sql, QStringLiteral("GK"));
        send(sql);
    } catch (const db::DbError &) {
    }
    return 0;
}
