// Obrazec 1: full-time equivalents, group amounts, the kinds of payment, the
// kinds of income, net pay and the records per cost centre.

#include "stat/Obrazec1.h"
#include "stat/StatNa.h"

namespace
{

using namespace returns::stat;

class Obrazec1 : public stattest::StatJedro
{
protected:
    VhodObr1 vhod(VrstaIzplacila vrsta = VrstaIzplacila::A) const
    {
        VhodObr1 v;
        v.izbor.datumo = QDate(2024, 1, 31);
        v.vrsta = vrsta;
        return v;
    }
    std::unique_ptr<db::Recordset> gradi(const VhodObr1 &v)
    {
        return sestaviRS(cn(), session.cnZub.get(), v);
    }
    // znesek of line record `tip` (1 … 12).
    static double T(db::Recordset &rs, int tip)
    {
        rs.moveFirst();
        rs.move(tip - 1);
        const double z = rs.value("znesek").toDouble();
        rs.moveFirst();
        return z;
    }
};

TEST_F(Obrazec1, FullTimeEquivalentPerEmployeeRoundsToTwoDecimals)
{
    const struct {
        double ur;
        const char *enota;
        double stur, pricakovano;
    } primeri[] = {
        {84, "01", 0, 0.50},    // the unit's fund of 168
        {100, "01", 0, 0.60},   // 0.595… to two decimals
        {100, "02", 200, 0.50}, // a unit without a fund takes "Št. ur"
        {100, "02", 0, 0},      // no fund at all
        {100, "99", 160, 0.62}, // an unknown unit: 0.625 to the even neighbour
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::to_string(p.ur) + " " + p.enota);
        cn().execute("DELETE FROM sifzaposleni");
        cn().execute("DELETE FROM prometvp");
        delavec("0001", "K", p.enota);
        linija("0001", "10", p.ur, 1000);
        VhodObr1 v = vhod();
        v.stur = p.stur;
        auto rs = gradi(v);
        EXPECT_DOUBLE_EQ(T(*rs, 1), p.pricakovano);
        EXPECT_DOUBLE_EQ(rs->value("A005").toDouble(), p.pricakovano);
        EXPECT_DOUBLE_EQ(rs->value("A004").toDouble(), p.pricakovano);
        EXPECT_EQ(rs->value("A025").toDouble(), 1) << "counted with hours even without a fund";
    }
}

TEST_F(Obrazec1, GroupAmountsRoundSeparatelyToUnits)
{
    delavec("0001", "K");
    delavec("0002", "K");
    delavec("0003", "I");
    delavec("0004", "");
    linija("0001", "10", 84, 1000.40);
    linija("0002", "10", 84, 1000.40);
    linija("0003", "10", 168, 700.30);
    linija("0004", "10", 168, 300.30);
    auto rs = gradi(vhod());
    EXPECT_EQ(T(*rs, 2), 2001) << "2,000.80 to whole units";
    EXPECT_EQ(T(*rs, 6), 1001) << "an empty contract kind belongs to the other group";
    EXPECT_EQ(rs->value("A001").toDouble(), 3002);
    EXPECT_EQ(rs->value("A002").toDouble(), 2001);
    EXPECT_EQ(rs->value("A003").toDouble(), 1001);
    EXPECT_DOUBLE_EQ(rs->value("A006").toDouble(), 2);
}

TEST_F(Obrazec1, EachKindOfPaymentFillsItsOwnLines)
{
    delavec("0001", "K");
    linija("0001", "10", 160, 1600);
    linija("0001", "50", 10, 150.50); // overtime
    const std::map<QString, double> rep = {
        {"A024", 1750}, {"A025", 1}, {"A026", 1}, {"A027", 170}, {"A028", 10}};
    const auto s = [&](std::map<QString, double> m) {
        m.insert(rep.begin(), rep.end());
        return m;
    };
    const struct {
        VrstaIzplacila vrsta;
        std::map<QString, double> polja;
    } primeri[] = {
        {VrstaIzplacila::A, s({{"A001", 1750},
                               {"A002", 1750},
                               {"A003", 0},
                               {"A004", 0.95},
                               {"A005", 0.95},
                               {"A006", 0},
                               {"A007", 900},
                               {"A008", 2.5},
                               {"A009", 150}})},
        {VrstaIzplacila::B, s({{"A011", 1750},
                               {"A012", 1750},
                               {"A013", 0},
                               {"A014", 0.95},
                               {"A015", 0.95},
                               {"A016", 0},
                               {"A017", 150}})},
        {VrstaIzplacila::C,
         s({{"A018", 1750}, {"A019", 1750}, {"A020", 0}, {"A021", 0.95}, {"A022", 0.95}, {"A023", 0}})},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(int(p.vrsta));
        VhodObr1 v = vhod(p.vrsta);
        v.minznesek = 900.5;
        v.stdel = 2.5;
        auto rs = gradi(v);
        ASSERT_EQ(rs->recordCount(), 12);
        EXPECT_EQ(nastavljena(*rs), p.polja);
        EXPECT_EQ(T(*rs, 7), 150) << "the overtime amount stays in line record 7";
        EXPECT_EQ(T(*rs, 3), 900) << "900.5 to the even unit";
        EXPECT_EQ(T(*rs, 4), 2.5);
        EXPECT_EQ(T(*rs, 11), 170);
        EXPECT_EQ(T(*rs, 12), 10);
    }
}

TEST_F(Obrazec1, KindsOfIncomeAndRefunds)
{
    delavec("0001", "K");
    linija("0001", "10", 160, 2000);
    linija("0001", "20", 10, 100); // supplement: amount, no hours
    linija("0001", "30", 8, 400);  // disability: neither
    linija("0001", "40", 8, 1000); // refund: out when "Brez refundacij"
    linija("0001", "99", 50, 50);  // pay type not in the code list: the amount that divides only
    prispevki("0001", "1", 300, 60);
    prispevki("0001", "5", 100);
    prispevki("0001", "2", 999); // other kinds of rows are not contributions here
    const struct {
        bool brez;
        double a001, ure;
        double neto;
    } primeri[] = {
        // 3,550 in all; excluded 400; share (3150/3550) × 460 = 408.1690; net 3550 − 400 − 408.17
        {false, 3150, 168, 2741.83},
        // excluded 1,400; share (2150/3550) × 460 = 278.5915; net 3550 − 1400 − 278.59
        {true, 2150, 160, 1871.41},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.brez);
        VhodObr1 v = vhod();
        v.izbor.brezRefundacij = p.brez;
        auto rs = gradi(v);
        EXPECT_EQ(rs->value("A001").toDouble(), p.a001);
        EXPECT_EQ(rs->value("A027").toDouble(), p.ure);
        EXPECT_EQ(rs->value("A024").toDouble(), std::nearbyint(p.neto));
    }
}

TEST_F(Obrazec1, InactiveOrSecondJobEmployeesCountOnlyInTheirCostCentre)
{
    nalog("100", "1111111000");
    delavec("0001", "K");
    delavec("0002", "K", "01", "100", false);
    delavec("0003", "K", "01", "100", true, true);
    for (const char *d : {"0001", "0002", "0003"})
        linija(d, "10", 168, 1000);
    linija("0009", "10", 168, 5000); // not an employee: nowhere
    VhodObr1 v = vhod();
    v.izbor.podenote = true;
    auto rs = gradi(v);
    EXPECT_EQ(rs->value("A001").toDouble(), 1000);
    EXPECT_EQ(rs->value("A025").toDouble(), 1);
    rs->moveNext();
    EXPECT_EQ(rs->value("A001").toDouble(), 3000);
    EXPECT_EQ(rs->value("A025").toDouble(), 3);
    EXPECT_EQ(rs->value("maticna").toString(), "1111111000");
}

TEST_F(Obrazec1, NoLinesStillGivesTheTwelveRecords)
{
    VhodObr1 v = vhod();
    v.minznesek = 1001.5;
    v.stdel = 3.125;
    auto rs = gradi(v);
    ASSERT_EQ(rs->recordCount(), 12);
    for (int tip = 1; tip <= 12; ++tip)
        EXPECT_EQ(T(*rs, tip), tip == 3 ? 1002 : tip == 4 ? 3.12 : 0) << tip;
    EXPECT_EQ(rs->value("A007").toDouble(), 1002);
    EXPECT_TRUE(zubs::isNullValue(rs->value("A010")));
    EXPECT_TRUE(zubs::isNullValue(rs->value("A011")));
    EXPECT_EQ(rs->value("A028").toDouble(), 0);
}

TEST_F(Obrazec1, SubUnitsFillTheLineRecordsAndThenNewOnes)
{
    for (int n : {3, 13}) {
        SCOPED_TRACE(n);
        cn().execute("DELETE FROM sifzaposleni");
        cn().execute("DELETE FROM prometvp");
        session.cnZub->execute("DELETE FROM nalogi");
        for (int i = 1; i <= n; ++i) {
            const QString m = QString::number(100 + i), d = QString("%1").arg(i, 4, 10, QChar('0'));
            nalog(m, QString("50000000%1").arg(i, 2, 10, QChar('0')));
            delavec(d, "K", "01", m);
            linija(d, "10", 168, 1000 + i, m);
        }
        delavec("0099", "K", "01", "999"); // a cost centre without lines gets no record
        VhodObr1 v = vhod();
        v.izbor.podenote = true;
        auto rs = gradi(v);
        ASSERT_EQ(rs->recordCount(), std::max(12, n + 1));
        std::map<QString, double> mesta;
        for (int r = 1; r <= n; ++r) {
            rs->moveFirst();
            rs->move(r);
            mesta[rs->value("maticna").toString()] = rs->value("A001").toDouble();
            EXPECT_EQ(rs->value("A010").toDouble(), 0);
            EXPECT_FALSE(zubs::isNullValue(rs->value("A010"))) << "sub-unit records hold 0, not empty";
            EXPECT_EQ(rs->value("A025").toDouble(), 1);
            if (r < 12)
                EXPECT_EQ(rs->value("Tip").toInt(), r + 1) << "the line record keeps its Tip";
            else
                EXPECT_TRUE(zubs::isNullValue(rs->value("Tip"))) << "a record of its own";
        }
        ASSERT_EQ(int(mesta.size()), n);
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(mesta[QString("50000000%1").arg(i, 2, 10, QChar('0'))], 1000 + i);
        rs = gradi(v);
        EXPECT_EQ(rs->value("Tip").toInt(), 1) << "left on the first record";
        EXPECT_EQ(rs->value("A001").toDouble(), n * 1000 + n * (n + 1) / 2);
    }
}

TEST_F(Obrazec1, ContributionsOfAnEmployeeInTwoCostCentresAreSubtractedOnce)
{
    nalog("100", "1000000001");
    nalog("200", "1000000002");
    delavec("0001", "K", "01", "100");
    delavec("0002", "K", "01", "200");
    linija("0001", "10", 100, 3000, "100");
    linija("0001", "10", 68, 1000, "200");
    linija("0002", "10", 168, 2000, "200");
    prispevki("0001", "1", 800);
    prispevki("0002", "1", 400);
    VhodObr1 v = vhod();
    v.izbor.podenote = true;
    auto rs = gradi(v);
    EXPECT_EQ(rs->value("A024").toDouble(), 4000 - 800 + 2000 - 400);
    std::map<QString, double> neto;
    for (int r = 1; r <= 2; ++r) {
        rs->moveFirst();
        rs->move(r);
        neto[rs->value("maticna").toString()] = rs->value("A024").toDouble();
    }
    EXPECT_EQ(neto["1000000001"], 3000 - 600) << "3/4 of his contributions";
    EXPECT_EQ(neto["1000000002"], 1000 - 200 + 2000 - 400) << "the other quarter";
}

TEST(Obrazec1Par, TheSelectionAsTheDefinitionsReceiveIt)
{
    const struct {
        const char *zap0, *zap1, *strm, *par;
    } primeri[] = {
        {"", "", "", "& status='O'  and  datumo= datevalue('31.01.2012') "},
        {"", "0009", "", "& status='O'  and  datumo= datevalue('31.01.2012') "},
        {"0001", "", "", "& status='O'  and  datumo= datevalue('31.01.2012')  and  delavec='0001'   "},
        {"0001", "0009", "1'0",
         "& status='O'  and  datumo= datevalue('31.01.2012')  and  delavec>='0001' and  delavec<='0009'  and "
         " "
         "nalog='1''0'   "},
    };
    for (const auto &p : primeri) {
        IzborZap i;
        i.datumo = QDate(2012, 1, 31);
        i.zap0 = p.zap0;
        i.zap1 = p.zap1;
        i.strm = p.strm;
        EXPECT_EQ(parIzbora(i), p.par);
    }
}

} // namespace
