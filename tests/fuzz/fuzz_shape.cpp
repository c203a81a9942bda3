// Shape commands (SHAPE ... APPEND ... RELATE, COMPUTE ... BY, CALC) over a
// small database. The child queries run on a connection that may only read,
// so no input can change or attach a file.
#include "FuzzSupport.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/ShapeEngine.h"

#include <QFile>
#include <sqlite3.h>

namespace
{

int samoBranje(void *, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

db::Connection &connection()
{
    static db::Connection *cn = [] {
        fuzz::application();
        const QString path = fuzz::scratch().filePath(QStringLiteral("RV.MDB"));
        QFile::remove(path);
        auto *c = new db::Connection;
        c->openFile(path, true);
        for (const char *s : {
                 "CREATE TABLE vp (sifra TEXT(2) COLLATE SL, naziv TEXT(40) COLLATE SL)",
                 "CREATE TABLE sk_osnov (sifra TEXT(2) COLLATE SL, vp TEXT(2) COLLATE SL, procent DOUBLE)",
                 "CREATE TABLE sifzaposleni (oznaka TEXT(5) COLLATE SL, bankanak TEXT(5) COLLATE SL, "
                 "priimek TEXT(20) COLLATE SL)",
                 "CREATE TABLE prometvp (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, delavec TEXT(5) COLLATE "
                 "SL, "
                 "vrednost CURRENCY)",
                 "INSERT INTO vp VALUES ('01','Redno delo'),('02','Nadure')",
                 "INSERT INTO sk_osnov VALUES ('A','01',100),('A','02',50),('B','09',10)",
                 "INSERT INTO sifzaposleni VALUES ('1','NLB','Novak'),('2','NLB','Kos'),('3','SKB','Žagar')",
                 "INSERT INTO prometvp (delavec, vrednost) VALUES ('1',100),('1',50.5),('2',200),('3',70)",
             })
            c->execute(QString::fromUtf8(s));
        sqlite3_set_authorizer(c->sqliteHandle(), samoBranje, nullptr);
        // A runaway child query (a recursive one) is cut short instead of hanging the run.
        sqlite3_limit(c->sqliteHandle(), SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_progress_handler(
            c->sqliteHandle(), 100000, [](void *) { return 1; }, nullptr);
        return c;
    }();
    return *cn;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    db::Connection &cn = connection();
    const QString command = fuzz::text(data, size);
    try {
        db::Recordset rs;
        db::ShapeEngine::open(rs, command, &cn, db::adLockReadOnly);
    } catch (const db::DbError &) {
        // A command the engine or the database refuses is an answer, not a fault.
    }
    return 0;
}
