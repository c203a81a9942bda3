// The REK-1 builders when the payroll data are on SQL Server: the statements they send
// (no server here). The rewritten statements still run on the SQLite fixture, so the
// boxes of both back ends are compared on the same run.

#include "db/zubs_sqlserver.h"
#include "rek1/Rek1Na.h"

namespace
{

using namespace rek1test;

class Rek1SqlServer : public Rek1Jedro
{
protected:
    struct Gradnja {
        std::unique_ptr<db::Recordset> rs;
        QStringList poslani;
    };
    Gradnja gradiZa(bool sqlRV, bool z2008, bool zAnalitiko)
    {
        Gradnja g;
        vhod.sqlRV = sqlRV;
        klici.poslano = [&g](const QString &s) { g.poslani << s; };
        Rek1Gradnik b(cn(), vhod, klici);
        g.rs = z2008 ? b.sestaviRSREK1_2008(zAnalitiko) : b.sestaviRSREK1();
        g.rs->moveFirst();
        b.SESTAVIrsODIP(*g.rs);
        klici.poslano = nullptr;
        return g;
    }
    static QStringList zacetkiStetja(const QStringList &poslani)
    {
        QStringList s;
        for (const QString &p : poslani)
            if (p.contains(QLatin1String("AS STEV"), Qt::CaseInsensitive))
                s << p;
        return s;
    }
};

struct Primer {
    const char *ime;
    bool z2008, zAnalitiko;
    // The count forms the server gets, before the run filter and the closing ")".
    const char *stetja[3];
};

const Primer primeri[] = {
    {"R1",
     false,
     false,
     {"SELECT COUNT(*) AS STEV FROM SIFZAPOSLENI WHERE NOT NEREZIDENT=1 AND OZNAKA IN (SELECT DELAVEC FROM "
      "PROMETVP WHERE ",
      "SELECT COUNT(*) AS STEV FROM SIFZAPOSLENI WHERE INVALID=101 AND OZNAKA IN (SELECT DELAVEC FROM "
      "PROMETVP WHERE ",
      "SELECT COUNT(*) AS STEV FROM SIFZAPOSLENI WHERE NEREZIDENT=1 AND OZNAKA IN (SELECT DELAVEC FROM "
      "PROMETVP WHERE "}},
    {"R8 with recipients",
     true,
     true,
     {"SELECT COUNT(DISTINCT DAVCNA) AS STEV FROM SIFZAPOSLENI WHERE NOT NEREZIDENT=1 AND OZNAKA IN (SELECT "
      "DELAVEC FROM PROMETVP WHERE VREDNOST>0 AND ",
      "SELECT COUNT(DISTINCT DAVCNA) AS STEV FROM SIFZAPOSLENI WHERE INVALID=101 AND OZNAKA IN (SELECT "
      "DELAVEC FROM PROMETVP WHERE VREDNOST>0 AND ",
      "SELECT COUNT(DISTINCT DAVCNA) AS STEV FROM SIFZAPOSLENI WHERE NEREZIDENT=1 AND OZNAKA IN (SELECT "
      "DELAVEC FROM PROMETVP WHERE VREDNOST>0 AND "}},
};

TEST_F(Rek1SqlServer, EveryFilteredStatementIsRewrittenAndCountsTakeTheServerForms)
{
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.ime);
        const Gradnja dostop = gradiZa(false, p.z2008, p.zAnalitiko);
        const Gradnja streznik = gradiZa(true, p.z2008, p.zAnalitiko);
        ASSERT_FALSE(streznik.poslani.isEmpty());
        // The sections, the payroll-tax pass and, with recipients, the individual part all send theirs.
        const QString vsi = streznik.poslani.join(u'|');
        EXPECT_TRUE(vsi.contains(QLatin1String("FROM PROMETP WHERE STATUS='O' AND TIP='6'")));
        EXPECT_TRUE(vsi.contains(QLatin1String("FROM PROMETP WHERE BEN='D' AND ")));
        EXPECT_EQ(vsi.contains(QLatin1String("ORDER BY DAVCNA, OZNAKA")), p.zAnalitiko);

        // On SQLite the statements go as written.
        for (const QString &s : dostop.poslani)
            EXPECT_TRUE(s.startsWith(QLatin1String("select "))) << s.toStdString();
        // On the server each has passed the rewrite: rewriting again changes nothing, and
        // no Access-only form is left; the bound values stay markers.
        for (const QString &s : streznik.poslani) {
            QString nanovo = s;
            zubs::vSQLServer(nanovo, QString());
            EXPECT_EQ(nanovo.toStdString(), s.toStdString());
            EXPECT_FALSE(s.contains(QLatin1String("IIF("))) << s.toStdString();
            EXPECT_FALSE(s.contains(QLatin1String("DATEVALUE"))) << s.toStdString();
            EXPECT_TRUE(s.contains(u'?')) << s.toStdString();
        }
        // Every other statement is the rewrite of its SQLite text.
        QStringList ostali = streznik.poslani, ostaliDostop = dostop.poslani;
        for (const QString &s : zacetkiStetja(streznik.poslani))
            ostali.removeOne(s);
        for (const QString &s : zacetkiStetja(dostop.poslani))
            ostaliDostop.removeOne(s);
        if (p.z2008) // the one grouped read of SQLite in place of the three counts
            ostaliDostop.removeIf(
                [](const QString &s) { return s.contains(QLatin1String("group by davcna")); });
        ASSERT_EQ(ostali.size(), ostaliDostop.size());
        for (int i = 0; i < ostali.size(); ++i) {
            QString pricakovan = ostaliDostop[i];
            zubs::vSQLServer(pricakovan, QString());
            EXPECT_EQ(ostali[i].toStdString(), pricakovan.toStdString());
        }

        // The three counts, in the boxes' order, in their server forms with the closing ")".
        const QStringList stetja = zacetkiStetja(streznik.poslani);
        ASSERT_EQ(stetja.size(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(stetja[k].startsWith(QLatin1String(p.stetja[k]))) << stetja[k].toStdString();
            EXPECT_TRUE(stetja[k].endsWith(u')')) << stetja[k].toStdString();
            EXPECT_FALSE(stetja[k].endsWith(QLatin1String("))"))) << stetja[k].toStdString();
        }

        // Both back ends fill every box of every row alike.
        ASSERT_EQ(streznik.rs->recordCount(), dostop.rs->recordCount());
        ASSERT_EQ(streznik.rs->fieldCount(), dostop.rs->fieldCount());
        streznik.rs->moveFirst();
        dostop.rs->moveFirst();
        for (int r = 0; !dostop.rs->eof(); ++r, streznik.rs->moveNext(), dostop.rs->moveNext())
            for (int i = 0; i < dostop.rs->fieldCount(); ++i)
                EXPECT_EQ(streznik.rs->value(i), dostop.rs->value(i))
                    << "row " << r << " " << dostop.rs->field(i).name.toStdString();
    }
}

TEST_F(Rek1SqlServer, DistinctTaxNumbersAreCountedOnTheServerAsOnSQLite)
{
    // Two records share a tax number; one of them is a non-resident.
    cn().execute("UPDATE sifzaposleni SET nerezident=1 WHERE oznaka='0005'");
    for (const bool sqlRV : {false, true}) {
        SCOPED_TRACE(sqlRV);
        const Gradnja g = gradiZa(sqlRV, true, false);
        g.rs->moveFirst();
        preveri(*g.rs, "R8", {{"a013", 3}, {"a013a", 1}, {"a014", 2}});
    }
}

} // namespace
