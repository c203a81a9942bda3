// A value takes the same stored form whichever path binds it: the connection's statements or the
// calculation's prepared ones.

#include "Money.h"
#include "Podjetje.h"
#include "calc/Stavek.h"
#include "db/Connection.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

namespace
{

struct Primer {
    const char *ime;
    QVariant vrednost;
    // SQLite's typeof() and quote() of what was stored.
    const char *tip;
    const char *oblika;
};

TEST(Vezava, VrednostJeShranjenaEnakoPoObehPoteh)
{
    const QByteArray sumniki = QStringLiteral("čšž").toUtf8();
    const Primer primeri[] = {
        {"brez vrednosti", QVariant(), "null", "NULL"},
        {"prazno besedilo z vrsto", QVariant(QMetaType::fromType<QString>()), "null", "NULL"},
        {"prazen datum z vrsto", QVariant(QMetaType::fromType<QDate>()), "null", "NULL"},
        {"prazen znesek z vrsto", QVariant(QMetaType::fromType<double>()), "null", "NULL"},
        {"null QString", QVariant(QString()), "text", "''"},
        {"besedilo", QVariant(QStringLiteral("abc")), "text", "'abc'"},
        {"šumniki", QVariant(QStringLiteral("čšž")), "text", "'čšž'"},
        {"int", QVariant(5), "integer", "5"},
        {"qlonglong", QVariant(qlonglong(1) << 40), "integer", "1099511627776"},
        {"uint", QVariant(7u), "integer", "7"},
        {"double", QVariant(2.5), "real", "2.5"},
        {"float", QVariant(1.5f), "real", "1.5"},
        {"da", QVariant(true), "integer", "1"},
        {"ne", QVariant(false), "integer", "0"},
        {"znesek", QVariant::fromValue(Money::fromDouble(12.34)), "real", "12.34"},
        {"datum", QVariant(QDate(2012, 1, 31)), "text", "'2012-01-31'"},
        {"datum leta 5", QVariant(QDate(5, 3, 4)), "text", "'0005-03-04'"},
        {"neveljaven datum", QVariant(QDate()), "text", "''"},
        {"datum leta 10000", QVariant(QDate(10000, 1, 1)), "text", "'10000-01-01'"},
        {"polnoč", QVariant(QDateTime(QDate(2012, 1, 31), QTime(0, 0))), "text", "'2012-01-31'"},
        {"čas", QVariant(QDateTime(QDate(2012, 1, 31), QTime(10, 20, 30))), "text", "'2012-01-31 10:20:30'"},
        {"ura", QVariant(QTime(10, 20, 30)), "text", "'10:20:30.000'"},
        {"bajti", QVariant(QByteArray("abc")), "text", "'abc'"},
        {"prazni bajti", QVariant(QByteArray()), "text", "''"},
        {"bajti s šumniki", QVariant(sumniki), "text", "'čšž'"},
    };

    QTemporaryDir dir;
    const QString pot = dir.filePath(QStringLiteral("RV.MDB"));
    // A column without a declared type keeps what is bound as it is bound.
    testsupport::createDatabase(pot, {"CREATE TABLE t (pot INTEGER, v)"});
    db::Connection cn;
    cn.openFile(pot);
    payroll::calc::Stavek stavek(cn, QStringLiteral("INSERT INTO t (pot, v) VALUES (?, ?)"));
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.ime);
        cn.execute(QStringLiteral("DELETE FROM t"));
        cn.execute(QStringLiteral("INSERT INTO t (pot, v) VALUES (?, ?)"), {1, p.vrednost});
        stavek.izvedi(QVariantList{2, p.vrednost});
        // The calculation's values by their own types, where the value has one.
        const db::QueryResult r =
            cn.query(QStringLiteral("SELECT pot, typeof(v), quote(v) FROM t ORDER BY pot"));
        ASSERT_EQ(r.rows.size(), 2);
        for (const auto &vrstica : r.rows) {
            SCOPED_TRACE(vrstica.value(0).toInt() == 1 ? "povezava" : "izracun");
            EXPECT_EQ(vrstica.value(1).toString(), QString::fromUtf8(p.tip));
            EXPECT_EQ(vrstica.value(2).toString(), QString::fromUtf8(p.oblika));
        }
    }
}

} // namespace
