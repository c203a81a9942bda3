#include "VnosJedro.h"
#include "entry/SamodejniVnos.h"

using namespace payroll;
using vnostest::M;

namespace
{

class Samodejni : public vnostest::VnosJedro
{
protected:
    ZaposleniVnosa zap(const QString &oznaka)
    {
        db::Recordset rs;
        rs.open("select * from sifzaposleni where oznaka=?", &rv(), db::adLockReadOnly, db::adCmdText,
                {oznaka});
        return ZaposleniVnosa::izVrstice(rs);
    }
    // "vp:procent:ur:nalog" of the employee's lines of the run, in pay-type order.
    QStringList vrstice(const QString &oznaka, const QDate &d)
    {
        QStringList out;
        for (const auto &r :
             rv().query("select vp, procent, ur, nalog, vneseluporabnik from prometvp where delavec=? "
                        "and datumo=? order by vp, nalog, kljuc",
                        {oznaka, d})
                 .rows)
            out << QStringLiteral("%1:%2:%3:%4%5")
                       .arg(r[0].toString(), Money::fromVariant(r[1]).toSqlText(2),
                            Money::fromVariant(r[2]).toSqlText(2), r[3].toString(),
                            r[4].isNull() ? "" : "+audit");
        return out;
    }
    const QDate jan{2024, 1, 31};
};

} // namespace

TEST_F(Samodejni, seniorityAndStabilityLinesFromTheScale)
{
    // 5 years 11 months before the company, entry 01.03.2015: 14 years of service, 8 in the company.
    zaposleni("0001", "Novak");
    sql("update sifzaposleni set prihod='2015-03-01', ddizven_podjetja_let=5, ddizven_podjetja_mes=11 where "
        "oznaka='0001'");
    // Twelve years in the company: stability 2 %, seniority 6 %.
    zaposleni("0002", "Kos");
    sql("update sifzaposleni set prihod='2011-06-01' where oznaka='0002'");
    // No entry date: nothing.
    zaposleni("0003", "Zupan");

    EXPECT_EQ(minulodelo(rv(), zap("0001"), jan), 2);
    EXPECT_EQ(vrstice("0001", jan), (QStringList{"31:7.00:0.00:100", "33:7.00:0.00:100"}));
    EXPECT_EQ(minulodelo(rv(), zap("0001"), jan), 0) << "pressed twice adds nothing";
    EXPECT_EQ(minulodelo(rv(), zap("0002"), jan), 3);
    EXPECT_EQ(vrstice("0002", jan),
              (QStringList{"31:6.00:0.00:100", "32:2.00:0.00:100", "33:8.00:0.00:100"}));
    EXPECT_EQ(minulodelo(rv(), zap("0003"), jan), 0);
}

TEST_F(Samodejni, aHandEnteredSeniorityLineStaysAsEntered)
{
    zaposleni("0001", "Novak");
    sql("update sifzaposleni set prihod='2015-03-01' where oznaka='0001'");
    sql("insert into prometvp (delavec, datumo, vp, procent, ur) values ('0001','2024-01-31','31',9,0)");
    EXPECT_EQ(minulodelo(rv(), zap("0001"), jan), 1);
    EXPECT_EQ(vrstice("0001", jan), (QStringList{"31:9.00:0.00:", "33:4.00:0.00:100"}));
}

TEST_F(Samodejni, stimulationLines)
{
    zaposleni("0001", "Novak");
    sql("insert into prometvp (delavec, datumo, vp, ur, nalog) values "
        "('0001','2024-01-31','01',100,'100'), ('0001','2024-01-31','01',60,'200')");
    const struct {
        const char *vp;
        QVariant procent;
        QStringList added;
    } cases[] = {
        {"61", 15.0, {"61:15.00:0.00:100"}},
        {"61", 0.0, {"61:100.00:0.00:100"}},
        {"61", 999.0, {"61:110.00:0.00:100"}},                    // cost centre 200 has success 0
        {"61", QVariant(), {"61:110.00:0.00:100"}},               // Null behaves as 999
        {"62", 20.0, {"62:20.00:0.00:100", "62:20.00:0.00:200"}}, // split by cost centre
        {"99", 15.0, {}},                                         // pay type not in the list
    };
    for (const auto &c : cases) {
        sql("delete from delproc");
        sql("delete from prometvp where vp<>'01'");
        sql("insert into delproc (DELAVEC, vp, procent) values ('0001',?,?)", {c.vp, c.procent});
        EXPECT_EQ(stimulacije(rv(), zub(), zap("0001"), jan), int(c.added.size())) << c.vp;
        QStringList dodane = vrstice("0001", jan);
        dodane.removeIf([](const QString &v) { return v.startsWith("01:"); });
        EXPECT_EQ(dodane, c.added) << c.vp << " " << c.procent.toString().toStdString();
        EXPECT_EQ(stimulacije(rv(), zub(), zap("0001"), jan), 0) << "pressed again";
    }
}

TEST_F(Samodejni, hourBalancingOfPayTypes39And38)
{
    zaposleni("0001", "Novak");
    sql("update sifzaposleni set izravnava='D' where oznaka='0001'");
    zaposleni("0002", "Kos"); // not balanced
    // 120 hours of kind P, 40 of kind N, 8 of kind D: 160 counted.
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',120), "
        "('0001','2024-01-31','02',40), ('0001','2024-01-31','80',8), ('0002','2024-01-31','01',100)");
    EXPECT_EQ(steviloUr(rv(), "0001", jan), M("160"));
    EXPECT_EQ(izravnaj(rv(), zap("0001"), jan, M("168")), 1);
    EXPECT_TRUE(vrstice("0001", jan).contains("39:100.00:8.00:100"));
    EXPECT_EQ(izravnaj(rv(), zap("0001"), jan, M("168")), 0) << "hours already match";
    sql("update prometvp set ur=116 where delavec='0001' and vp='01'");
    EXPECT_EQ(izravnaj(rv(), zap("0001"), jan, M("168")), 1);
    EXPECT_TRUE(vrstice("0001", jan).contains("39:100.00:4.00:100"));
    EXPECT_EQ(izravnaj(rv(), zap("0002"), jan, M("168")), 0);

    // Yearly: 39 lines of 4, -10 and -6 in the year give one 38 line of 12 hours at 90 %.
    sql("delete from prometvp");
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','39',4), "
        "('0001','2024-03-31','39',-10), ('0001','2024-06-30','39',-6), ('0001','2023-12-31','39',-50)");
    const QDate jun{2024, 6, 30};
    EXPECT_EQ(izravnajleto(rv(), zap("0001"), jun), 1);
    EXPECT_TRUE(vrstice("0001", jun).contains("38:90.00:12.00:100"));
    EXPECT_EQ(izravnajleto(rv(), zap("0001"), jun), 0) << "the year is settled";
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-06-30','39',5)");
    EXPECT_EQ(izravnajleto(rv(), zap("0001"), jun), 0) << "a positive total adds nothing";
}
