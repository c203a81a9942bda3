// The three preparations of posted payroll over cost centres, on a small
// company, compared with figures written out here.

#include "StroskovnaMesta.h"
#include "ZaposleniFixture.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

using testsupport::ZaposleniFixture;

namespace
{

const QDate od(2024, 1, 1), do_(2024, 1, 31);
const QDate dan(2024, 1, 31), prej(2023, 12, 31);

class DelitevStroskov : public ZaposleniFixture
{
protected:
    void SetUp() override
    {
        ZaposleniFixture::SetUp();
        cn = session.cnRVshape.get();
        for (const auto &v : QList<QStringList>{{"U1", "U", "R"},
                                                {"M1", "M", "D"},
                                                {"L1", "L", "D"},
                                                {"P1", "P", "D"},
                                                {"V1", "V", "N"},
                                                {"N0", "", "N"}})
            cn->execute("INSERT INTO vp (sifra, naziv, ure_proc, tip) VALUES (?, ?, ?, ?)",
                        {v[0], v[0], v[1].isEmpty() ? QVariant() : QVariant(v[1]), v[2]});
    }
    void vrstica(const QString &delavec, const QString &vp, double vrednost, const QVariant &nalog,
                 const QString &status = "O", const QVariant &tip = "P", double ur = 0,
                 const QVariant &neizplacano = QVariant(), const QDate &datum = dan)
    {
        cn->execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, ur, neizplacano, nalog, status, "
                    "tipobracuna, osnova) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 7)",
                    {delavec, datum, vp, vrednost, ur, neizplacano, nalog, status, tip});
    }
    void dodatek(const QString &delavec, double vrednost, const QVariant &tip = "P",
                 const QString &status = "O")
    {
        cn->execute(
            "INSERT INTO prometd (delavec, datumo, vrednost, status, tipobracuna, nadan) VALUES (?, ?, ?, ?, "
            "?, 3)",
            {delavec, dan, vrednost, status, tip});
    }
    void prispevek(const QString &delavec, double vrednost, double neplacano, double osnova,
                   const QVariant &tip = "P", const QString &status = "O")
    {
        cn->execute("INSERT INTO prometp (delavec, datumo, sifra, vrednost, neplacano, osnova, status, "
                    "tipobracuna) VALUES (?, ?, '01', ?, ?, ?, ?, ?)",
                    {delavec, dan, vrednost, neplacano, osnova, status, tip});
    }
    void odteg(const QString &delavec, double vrednost)
    {
        cn->execute("INSERT INTO prometo (delavec, datumo, vrednost) VALUES (?, ?, ?)",
                    {delavec, dan, vrednost});
    }
    void delez(const QString &delavec, const QVariant &strm, const QVariant &procent)
    {
        cn->execute("INSERT INTO strmdel (delavec, strm, procent, datumo) VALUES (?, ?, ?, ?)",
                    {delavec, strm, procent, prej});
    }
    // The rows of a table as "employee|cost centre|amounts..." in a fixed order.
    QStringList vrstice(const QString &tabela, const QStringList &zneski)
    {
        QString sql = "SELECT delavec, nalog";
        for (const QString &z : zneski)
            sql += ", " + z;
        sql += " FROM " + tabela + " ORDER BY delavec, nalog, " + zneski.join(", ");
        QStringList out;
        for (const auto &r : cn->query(sql).rows) {
            QString t = r[0].toString() + "|" + r[1].toString();
            for (int i = 2; i < r.size(); ++i)
                t += "|" + Money::fromVariant(r[i]).toSqlText(2);
            out << t;
        }
        return out;
    }
    QStringList delezi()
    {
        QStringList out;
        for (const auto &r : cn->query("SELECT delavec, strm, procent, datumo FROM strmdel ORDER BY delavec, "
                                       "strm")
                                 .rows)
            out << r[0].toString() + "|" + r[1].toString() + "|" + Money::fromVariant(r[2]).toSqlText(2) +
                       "|" + r[3].toString().left(10);
        return out;
    }
    strm::Priprava priprava() const { return {cn, od, do_, false}; }
    db::Connection *cn = nullptr;
};

} // namespace

TEST(DelitevZaokrozitve, PartsOfOneShare)
{
    struct Primer {
        const char *znesek;
        const char *procent;
        int decimalk;
        const char *rezultat;
    } primeri[] = {
        {"10", "33.33", 2, "3.33"}, {"0.25", "50", 2, "0.12"},  {"0.35", "50", 2, "0.18"},
        {"8.5", "50", 1, "4.2"},    {"7.5", "33.33", 1, "2.5"}, {"-0.25", "50", 2, "-0.12"},
        {"100", "60", 2, "60.00"},  {"1", "0", 2, "0"},         {"0.2505", "50", 2, "0.13"},
    };
    for (const auto &p : primeri) {
        Money z, pr, r;
        ASSERT_TRUE(Money::parse(QString::fromLatin1(p.znesek), &z));
        ASSERT_TRUE(Money::parse(QString::fromLatin1(p.procent), &pr));
        ASSERT_TRUE(Money::parse(QString::fromLatin1(p.rezultat), &r));
        EXPECT_EQ(strm::delez(z, pr, p.decimalk), r) << p.znesek << " x " << p.procent;
    }
    EXPECT_EQ(strm::sorazmerno(Money::fromInt(100), 0.3).toSqlText(2), "30.00");
    EXPECT_EQ(strm::sorazmerno(Money::fromDouble(0.25), 0.5).toSqlText(2), "0.12");
}

TEST_F(DelitevStroskov, FixedSharesOverAllFourTables)
{
    // Three shares of 33.33: a line of 10.00 gives 3.33 three times, 7.5 hours 2.5 each.
    for (const char *s : {"100", "200", "300"})
        delez("1", s, 33.33);
    vrstica("1", "U1", 10.00, "100", "O", "P", 7.5);
    // Half shares: 0.25 gives 0.12 and 8.5 hours 4.2; a Null share gives zero amounts, a Null centre an empty
    // one.
    delez("2", "100", 50);
    delez("2", QVariant(), QVariant());
    vrstica("2", "U1", 0.25, "100", "O", "P", 8.5, 0.35);
    // 60 and 30: 90 % of every amount is spread.
    delez("3", "100", 60);
    delez("3", "200", 30);
    vrstica("3", "U1", 100, "100");
    vrstica("3", "U1", 500, "100", " ");                           // not calculated: left out
    vrstica("3", "U1", 700, "100", "O", "P", 0, QVariant(), prej); // before the period
    dodatek("3", 20);
    dodatek("3", 40, "P", " ");             // not calculated: left out
    prispevek("3", 50, 10, 1000, "P", " "); // taken whatever its status
    odteg("3", 30);
    // No shares: nothing of his reaches the tables.
    vrstica("4", "U1", 999, "100");
    prispevek("4", 99, 0, 0);
    // Rows of an earlier preparation are gone afterwards.
    cn->execute("INSERT INTO strmprometvp (delavec, nalog, vrednost) VALUES ('9', 'X', 1)");

    strm::sestaviRS(priprava());

    EXPECT_EQ(vrstice("strmprometvp", {"vrednost", "ur", "neizplacano", "osnova"}),
              QStringList({"1|100|3.33|2.50|0.00|7.00", "1|200|3.33|2.50|0.00|7.00",
                           "1|300|3.33|2.50|0.00|7.00", "2||0.00|0.00|0.00|7.00", "2|100|0.12|4.20|0.18|7.00",
                           "3|100|60.00|0.00|0.00|7.00", "3|200|30.00|0.00|0.00|7.00"}));
    EXPECT_EQ(vrstice("strmprometd", {"vrednost", "nadan"}),
              QStringList({"3|100|12.00|3.00", "3|200|6.00|3.00"}));
    EXPECT_EQ(vrstice("strmprometp", {"vrednost", "neplacano", "osnova"}),
              QStringList({"3|100|30.00|6.00|600.00", "3|200|15.00|3.00|300.00"}));
    EXPECT_EQ(vrstice("strmprometo", {"vrednost"}), QStringList({"3|100|18.00", "3|200|9.00"}));
    // Columns besides the cost centre and the amounts are the source row's.
    const auto r =
        cn->query("SELECT datumo, vp, status, tipobracuna FROM strmprometvp WHERE delavec='1'").rows;
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][0].toString().left(10), "2024-01-31");
    EXPECT_EQ(r[0][1].toString(), "U1");
    EXPECT_EQ(r[0][2].toString(), "O");
    EXPECT_EQ(r[0][3].toString(), "P");
    // The shares are the operator's still.
    EXPECT_EQ(delezi().size(), 7);
}

TEST_F(DelitevStroskov, FixedSharesEmptyPeriodStillEmptiesTables)
{
    delez("1", "100", 100);
    cn->execute("INSERT INTO strmprometd (delavec, nalog, vrednost) VALUES ('9', 'X', 1)");
    cn->execute("INSERT INTO strmprometo (delavec, nalog, vrednost) VALUES ('9', 'X', 1)");
    strm::sestaviRS(priprava());
    for (const char *t : {"strmprometvp", "strmprometd", "strmprometp", "strmprometo"})
        EXPECT_EQ(cn->scalar(QString("SELECT count(*) FROM ") + t).toInt(), 0) << t;
}

TEST_F(DelitevStroskov, ProportionalToPaidValue)
{
    // 600 on centre 1 and 400 on centre 2: every contribution and supplement row 60 : 40.
    vrstica("5", "U1", 500, "1", "O", "P", 0, 100.0);
    vrstica("5", "U1", 400, "2");
    prispevek("5", 100, 50, 1000);
    prispevek("5", 70, 0, 0, "A");        // an advance's row: not spread
    prispevek("5", 80, 0, 0, QVariant()); // no kind: not spread
    dodatek("5", 10);
    // The same with a further 1,000 marked A: a total of 2,000, so 30 % and 20 %.
    vrstica("6", "U1", 600, "1");
    vrstica("6", "U1", 400, "2");
    vrstica("6", "U1", 1000, "1", "O", "A");
    prispevek("6", 100, 50, 1000);
    // A total of zero: no rows at all.
    vrstica("7", "U1", 100, "1");
    vrstica("7", "U1", -100, "2");
    prispevek("7", 100, 0, 0);
    dodatek("7", 10);
    // Lines without a centre form a group of their own, with an empty code.
    vrstica("8", "U1", 300, QVariant());
    vrstica("8", "U1", 100, "3");
    vrstica("8", "U1", 100, "3", "O", QVariant()); // in the total, in no group
    prispevek("8", 10, 0, 0);
    // Contribution rows but no calculated pay line: not visited.
    prispevek("9", 100, 0, 0);
    cn->execute("INSERT INTO strmprometvp (delavec, nalog, vrednost) VALUES ('9', 'X', 1)");
    cn->execute("INSERT INTO strmprometo (delavec, nalog, vrednost) VALUES ('9', 'X', 1)");

    strm::sestaviRSProporcionalno(priprava());

    EXPECT_EQ(vrstice("strmprometp", {"vrednost", "neplacano", "osnova"}),
              QStringList({"5|1|60.00|30.00|600.00", "5|2|40.00|20.00|400.00", "6|1|30.00|15.00|300.00",
                           "6|2|20.00|10.00|200.00", "8||6.00|0.00|0.00", "8|3|2.00|0.00|0.00"}));
    EXPECT_EQ(vrstice("strmprometd", {"vrednost"}), QStringList({"5|1|6.00", "5|2|4.00"}));
    EXPECT_EQ(cn->scalar("SELECT count(*) FROM strmprometvp").toInt(), 0);
    EXPECT_EQ(cn->scalar("SELECT count(*) FROM strmprometo").toInt(), 0);
}

TEST_F(DelitevStroskov, SharesRebuiltFromPayLines)
{
    // Hour lines 1,200 on centre 1 and 800 on centre 2: shares 60 and 40.
    vrstica("1", "U1", 1000, "1", "O", "P", 160, 200.0);
    vrstica("1", "U1", 800, "2", "O", "P", 100);
    vrstica("1", "M1", 100, "1", "O", "P", 10); // seniority: spread over the new shares
    vrstica("1", "N0", 50, "5");                // no way of valuing: copied whole
    vrstica("1", "XX", 70, "1");                // no such pay type: nowhere
    dodatek("1", 10);
    prispevek("1", 100, 0, 1000);
    odteg("1", 20);
    // Three equal centres: 33.33 each.
    for (const char *s : {"A", "B", "C"})
        vrstica("2", "U1", 100, s);
    // No hour lines: shares from the other lines, percentage and seniority ones left out.
    vrstica("3", "V1", 300, "3");
    vrstica("3", "P1", 900, "4");
    vrstica("3", "L1", 900, "4");
    // The first group of hour lines is worth nothing: the other lines decide.
    vrstica("4", "U1", 0, "1");
    vrstica("4", "U1", 500, "2");
    vrstica("4", "V1", 200, "3");
    // Shares of an employee without lines in the period are lost.
    delez("5", "1", 100);
    delez("1", "9", 100);

    strm::sestaviRSgledenapromet(priprava());

    EXPECT_EQ(delezi(), QStringList({"1|1|60.00|2024-01-31", "1|2|40.00|2024-01-31", "2|A|33.33|2024-01-31",
                                     "2|B|33.33|2024-01-31", "2|C|33.33|2024-01-31", "3|3|100.00|2024-01-31",
                                     "4|1|0.00|2024-01-31", "4|2|71.43|2024-01-31", "4|3|28.57|2024-01-31"}));
    EXPECT_EQ(vrstice("strmprometvp", {"vrednost", "ur"}),
              QStringList({"1|1|60.00|6.00", "1|1|1000.00|160.00", "1|2|40.00|4.00", "1|2|800.00|100.00",
                           "1|5|50.00|0.00", "2|A|100.00|0.00", "2|B|100.00|0.00", "2|C|100.00|0.00",
                           "3|3|300.00|0.00", "3|3|900.00|0.00", "3|3|900.00|0.00", "4|1|0.00|0.00",
                           "4|2|500.00|0.00", "4|3|200.00|0.00"}));
    EXPECT_EQ(vrstice("strmprometd", {"vrednost"}), QStringList({"1|1|6.00", "1|2|4.00"}));
    EXPECT_EQ(vrstice("strmprometp", {"vrednost", "osnova"}),
              QStringList({"1|1|60.00|600.00", "1|2|40.00|400.00"}));
    EXPECT_EQ(vrstice("strmprometo", {"vrednost"}), QStringList({"1|1|12.00", "1|2|8.00"}));
}

// A statement that fails part-way (a cost-centre table with a column its
// source lacks) leaves the four tables and the shares as they were.
TEST_F(DelitevStroskov, FailureLeavesEverythingAsItWas)
{
    delez("1", "100", 60);
    delez("1", "200", 40);
    vrstica("1", "U1", 1000, "100");
    vrstica("1", "M1", 100, "100");
    dodatek("1", 10);
    prispevek("1", 100, 0, 1000);
    for (const char *t : {"strmprometvp", "strmprometd", "strmprometp", "strmprometo"})
        cn->execute(QString("INSERT INTO %1 (delavec, nalog, vrednost) VALUES ('9', 'STARO', 1)").arg(t));
    cn->execute("ALTER TABLE strmprometd ADD COLUMN dodatno CURRENCY");
    const QStringList deleziPrej = delezi();

    using Fn = void (*)(const strm::Priprava &);
    for (Fn f :
         {Fn(&strm::sestaviRS), Fn(&strm::sestaviRSProporcionalno), Fn(&strm::sestaviRSgledenapromet)}) {
        EXPECT_THROW(f(priprava()), db::DbError);
        EXPECT_FALSE(cn->inTransaction());
        EXPECT_EQ(delezi(), deleziPrej);
        for (const char *t : {"strmprometvp", "strmprometd", "strmprometp", "strmprometo"})
            EXPECT_EQ(vrstice(t, {"vrednost"}), QStringList({"9|STARO|1.00"})) << t;
    }
}

// The statements as rewritten for SQL Server give the same figures (the rewrite
// keeps SQL that this database also reads).
TEST_F(DelitevStroskov, SqlServerTextsGiveTheSameFigures)
{
    delez("1", "100", 60);
    delez("1", "200", 40);
    vrstica("1", "U1", 1000, "100", "O", "P", 0, 200.0);
    vrstica("1", "U1", 800, "200");
    vrstica("1", "M1", 100, "100");
    prispevek("1", 100, 0, 1000);
    strm::Priprava p = priprava();
    p.sqlServer = true;
    strm::sestaviRS(p);
    EXPECT_EQ(vrstice("strmprometvp", {"vrednost"}),
              QStringList({"1|100|60.00", "1|100|480.00", "1|100|600.00", "1|200|40.00", "1|200|320.00",
                           "1|200|400.00"}));
    strm::sestaviRSProporcionalno(p); // 1,300 and 800 of 2,100
    EXPECT_EQ(vrstice("strmprometp", {"vrednost"}), QStringList({"1|100|61.90", "1|200|38.10"}));
    strm::sestaviRSgledenapromet(p);
    EXPECT_EQ(delezi(), QStringList({"1|100|60.00|2024-01-31", "1|200|40.00|2024-01-31"}));
    EXPECT_EQ(vrstice("strmprometvp", {"vrednost"}),
              QStringList({"1|100|60.00", "1|100|1000.00", "1|200|40.00", "1|200|800.00"}));
}
