#include "Money.h"
#include "db/DbError.h"
#include "zub_datum.h"

#include "Besedila.h"
#include <QDateTime>

#include <gtest/gtest.h>

namespace
{

using testtext::q;

const QDate kToday(2024, 3, 7);

TEST(DatumVnos, DopolniDatum)
{
    struct Case {
        const char *field;
        const char *expected;
    };
    const Case cases[] = {
        {"  .  .    ", ""},           // untouched
        {"15.03.    ", "15.03.2024"}, // day and month typed
        {"15.  .2023", "15.03.2023"}, // day and year typed
        // Day only: the trimmed text "15.  ." is six characters long, so the
        // year is put in as well and then the month.
        {"15.  .    ", "15.03.2024"},
        {"5 .  .    ", "5 .03.2024"},
        {" 5.  .    ", " 5.03.    "}, // five characters trimmed: the month only
        {"15.03.2023", "15.03.2023"}, // complete
        {"  .03.    ", "  .03.    "}, // four characters but the month typed
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(zub::dopolniDatum(q(c.field), kToday), q(c.expected));
    }
}

// The one reader of a typed date: the same text read by each rule. A field that completes takes
// a missing month or year from today; one that reads as it stands refuses a partial date.
TEST(DatumVnos, BeriDatumPoPravilu)
{
    using zub::Dopolnitev;
    struct Case {
        const char *text;
        Dopolnitev rule;
        QDate expected;
    };
    const Case cases[] = {
        {"15.03.    ", Dopolnitev::Da, QDate(2024, 3, 15)},
        {"15.03.    ", Dopolnitev::Ne, QDate()},
        {"15.03.", Dopolnitev::Da, QDate(2024, 3, 15)}, // a masked box's text() drops its blanks
        {"15.  .2023", Dopolnitev::Da, QDate(2023, 3, 15)},
        {"15.  .2023", Dopolnitev::Ne, QDate()},
        {"15.  .    ", Dopolnitev::Da, QDate(2024, 3, 15)},
        {"5 .  .    ", Dopolnitev::Da, QDate(2024, 3, 5)},
        {"5 .03.2023", Dopolnitev::Ne, QDate(2023, 3, 5)},
        {"15.03.24  ", Dopolnitev::Da, QDate(2024, 3, 15)},
        {"15.03.24  ", Dopolnitev::Ne, QDate(2024, 3, 15)},
        {"15.03.2023", Dopolnitev::Da, QDate(2023, 3, 15)},
        {"15.03.2023", Dopolnitev::Ne, QDate(2023, 3, 15)},
        {"2023-03-15", Dopolnitev::Da, QDate(2023, 3, 15)},
        {"2023-03-15", Dopolnitev::Ne, QDate(2023, 3, 15)},
        {"  .  .    ", Dopolnitev::Da, QDate()},
        {"  .  .    ", Dopolnitev::Ne, QDate()},
        {"31.02.2023", Dopolnitev::Da, QDate()},
        {"31.02.2023", Dopolnitev::Ne, QDate()},
        {"", Dopolnitev::Da, QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.rule == Dopolnitev::Da ? " Da" : " Ne"));
        EXPECT_EQ(zub::beriDatum(q(c.text), c.rule, kToday).toString(Qt::ISODate),
                  c.expected.toString(Qt::ISODate));
    }
}

TEST(DatumVnos, OblikujDatum)
{
    struct Case {
        const char *typed;
        const char *expected;
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"5", "5.03.2024"}, // a one-digit day is not padded
        {"15", "15.03.2024"},
        {" 15 ", "15.03.2024"},
        {"1503", "15.03.2024"},
        {"150324", "15.03.24"},
        {"15032023", "15.03.2023"},
        {"1503202", "15.03.202"},
        {"150", "150"},
        {"15032", "15032"},
        {" 15.3.2023 ", "15.3.2023"},
        {"15.3", "15.3"},
        {"1.3.", "1.3."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(zub::oblikujDatum(q(c.typed), kToday), q(c.expected));
    }
}

TEST(DatumObdobje, PreveriObdobje)
{
    using Rows = QList<zub::ObdobjeVrstica>;
    const QVariant nullDate{QMetaType(QMetaType::QDate)};
    const Rows year2024{{QDate(2024, 1, 1), QDate(2024, 12, 31)}};
    struct Case {
        const char *what;
        Rows rows;
        QDate date;
        bool expected;
    };
    const Case cases[] = {
        {"first day", year2024, QDate(2024, 1, 1), true},
        {"last day", year2024, QDate(2024, 12, 31), true},
        {"inside", year2024, QDate(2024, 6, 15), true},
        {"day before", year2024, QDate(2023, 12, 31), false},
        {"day after", year2024, QDate(2025, 1, 1), false},
        {"no row", {}, QDate(1990, 1, 1), true},
        {"to Null", {{QDate(2024, 1, 1), nullDate}}, QDate(1990, 1, 1), true},
        {"from Null", {{nullDate, QDate(2024, 12, 31)}}, QDate(2030, 1, 1), true},
        {"only the first row",
         {{QDate(2024, 1, 1), QDate(2024, 12, 31)}, {QDate(2025, 1, 1), QDate(2025, 12, 31)}},
         QDate(2025, 3, 1),
         false},
        {"stored text", {{q("2024-01-01"), q("2024-12-31 00:00:00")}}, QDate(2024, 12, 31), true},
        {"stored text, after", {{q("2024-01-01"), q("2024-12-31")}}, QDate(2025, 1, 1), false},
        {"date and time",
         {{QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 12, 31), QTime(0, 0))}},
         QDate(2024, 12, 31),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int reads = 0;
        const bool r = zub::preveriObdobje(c.date, [&] {
            ++reads;
            return c.rows;
        });
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(reads, 1);
    }
}

TEST(DatumObdobje, PreveriObdobjeErrorsReachTheCaller)
{
    const QDate date(2024, 1, 1);
    try {
        zub::preveriObdobje(date, []() -> QList<zub::ObdobjeVrstica> {
            throw db::DbError(3078, QStringLiteral("no such table: obdobje"));
        });
        ADD_FAILURE() << "the database error was swallowed";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 3078);
    }
    try {
        zub::preveriObdobje(date, [] {
            return QList<zub::ObdobjeVrstica>{{QStringLiteral("x"), QDate(2024, 1, 2)}};
        });
        ADD_FAILURE() << "a bound that is no date was accepted";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 13);
    }
}

TEST(DatumPar, VstaviPAR)
{
    const QVariant e; // Empty
    const QVariant nul{QMetaType(QMetaType::QString)};
    struct Case {
        const char *sql;
        QVariantList par;
        const char *expected;
    };
    const Case cases[] = {
        {"a=#P1#", {e, q("x")}, "a='x' "},
        {"a=#P1#", {e, q("O'Brien")}, "a='O''Brien' "}, // stays one SQL literal
        {"a=#P1#", {e, q("")}, "a='' "},
        {"a=#P1#", {e, q("&b=1")}, "a=b=1"},
        {"a=#P1#", {e, q("&b='O''x'")}, "a=b='O''x'"}, // a ready fragment is left alone
        {"#P1#", {e, q("it's")}, "it's"},              // the whole text is the value
        {"a=#P1#", {e, QDate(2000, 3, 15)}, "a=DATEVALUE('15.03.2000') "},
        {"a=#P1#", {e, QDateTime(QDate(2000, 3, 15), QTime(10, 0))}, "a=DATEVALUE('15.03.2000') "},
        {"a=#P1#", {e, 42}, "a=42"},
        {"a=#P1#", {e, -7LL}, "a=-7"},
        {"a=#P1#", {e, 12.5}, "a=12.5"}, // a decimal point, whatever the regional form
        {"a=#P1#", {e, QVariant::fromValue(Money::fromDouble(1234.5))}, "a=1234.5"},
        {"a=#P1#", {e, QVariant::fromValue(Money::fromInt(3))}, "a=3"},
        {"a=#P1#", {e, true}, "a='True' "},
        {"a=#P1# b=#P2#", {e, e, q("x")}, "a=#P1# b='x' "},
        {"a=#P1# b=#P2#", {e, nul, 5}, "a=#P1# b=5"},
        {"#P1#,#P10#", {e, 1, e, e, e, e, e, e, e, e, 10}, "1,10"},
        {"#P1#+#P1#", {e, 2}, "2+2"},
        {"#p1#", {e, 2}, "#p1#"}, // exact case
        {"#P0#", {5}, "#P0#"},    // index 0 is not used
        {"a=#P1#", {}, "a=#P1#"},
        {"select * from dohodnina where LEFT(VD,1)='5' AND #P1#  order by davcna,rezident,vd",
         {e, q("&leto=2012")},
         "select * from dohodnina where LEFT(VD,1)='5' AND leto=2012  order by davcna,rezident,vd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        QString sql = q(c.sql);
        zub::vstaviPAR(sql, c.par);
        EXPECT_EQ(sql, q(c.expected));
    }
}

} // namespace
