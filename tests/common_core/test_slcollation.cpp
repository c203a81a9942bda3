// The SL collation of the databases orders as the recordset's own comparison
// does, for plain ASCII codes (compared byte by byte) and for texts with
// Slovenian letters alike.

#include "db/Connection.h"
#include "db/SlCollation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

int predznak(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST(SlCollation, OrdersInTheDatabaseAsTheRecordsetDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection cn;
    cn.openFile(dir.filePath("SL.MDB"), true);
    struct Primer {
        const char *a, *b;
        int red; // -1: a before b, 0: equal, 1: a after b
    } primeri[] = {
        {"000123", "000124", -1}, {"0012", "012", -1}, {"12", "2", -1},     {"abc", "ABC", 0},
        {"abc", "ABD", -1},       {"ab", "abc", -1},   {"", "a", -1},       {"", "", 0},
        {"a_b", "a%b", 1},        {"Z9", "z9", 0},     {"[", "a", 1},       {"Čas", "Cez", 1},
        {"Cez", "Čas", -1},       {"Čas", "Dan", -1},  {"šola", "Sola", 1}, {"ŠOLA", "šola", 0},
        {"žaba", "zz", 1},        {"zz", "Žaba", -1},  {"Ćuk", "Čuk", 1},   {"abČ", "abc", 1},
        {"abc", "abč", -1},       {"Đuro", "Duro", 1}, {"Đuro", "Eva", -1}, {"abcč", "abc", 1},
    };
    for (const Primer &p : primeri) {
        const QString a = QString::fromUtf8(p.a), b = QString::fromUtf8(p.b);
        const int vBazi = cn.scalar("SELECT CASE WHEN ? = ? COLLATE SL THEN 0 WHEN ? < ? COLLATE SL THEN -1 "
                                    "ELSE 1 END",
                                    {a, b, a, b})
                              .toInt();
        EXPECT_EQ(vBazi, p.red) << p.a << " / " << p.b;
        EXPECT_EQ(predznak(sl::compare(a, b)), p.red) << p.a << " / " << p.b;
    }
}

} // namespace
