// Obrazec 3: the nine lines from the year's holiday-allowance lines and the
// window's figures, their rounding, and the figures proposed at opening.

#include "stat/Obrazec3.h"
#include "stat/StatNa.h"

namespace
{

using namespace returns::stat;

class Obrazec3 : public stattest::StatJedro
{
protected:
    void SetUp() override
    {
        StatFixture::SetUp();
        delavec("0001", "K");
        delavec("0002", "K");
        delavec("0003", "I");
        delavec("0004", "");
        obracun("2024-01-31", "P");
        obracun("2024-05-31", "R");
        obracun("2024-07-31", "R");
        obracun("2023-06-30", "R");
        linija("0001", "10", 0, 600, "100", "2024-05-31", "R");
        linija("0001", "10", 0, 400.25, "100", "2024-07-31", "R");
        linija("0002", "10", 0, 900, "200", "2024-07-31", "R");
        linija("0003", "10", 0, 700, "100", "2024-05-31", "R");
        linija("0004", "10", 0, 350.5, "100", "2024-07-31", "R");
        linija("0009", "10", 0, 5000, "100", "2024-07-31", "R"); // not an employee
        linija("0001", "10", 0, 9999, "100", "2024-01-31", "P"); // not holiday allowance
        linija("0002", "10", 0, 8888, "100", "2023-06-30", "R"); // another year
    }
    VhodObr3 vhod() const
    {
        VhodObr3 v;
        v.odDatuma = QDate(2024, 7, 31);
        v.znesekreg = 1000;
        v.skupstdelk = 2;
        v.skupstdeli = 2;
        return v;
    }
    static std::vector<double> zneski(db::Recordset &rs)
    {
        std::vector<double> z;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            z.push_back(rs.value("znesek").toDouble());
        rs.moveFirst();
        return z;
    }
};

TEST_F(Obrazec3, NineLinesFromThisMonthAndEarlier)
{
    auto rs = sestaviRS(cn(), vhod());
    ASSERT_EQ(rs->recordCount(), 9);
    // KP now 400.25 + 900, KP earlier 600; other now 350.5, other earlier 700.
    EXPECT_EQ(zneski(*rs), (std::vector<double>{1000, 2, 1300, 600, 950, 2, 350, 700, 525}));
    rs->moveFirst();
    EXPECT_EQ(rs->value("Tip").toInt(), 1);
    EXPECT_EQ(rs->value("AOP").toString(), "001");
    EXPECT_EQ(rs->value("besedilo").toString(), "Regres na zaposlenega določen za tekoče leto");
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(rs->value(QString("A%1").arg(i, 3, 10, QChar('0'))).toDouble(), zneski(*rs)[size_t(i - 1)]);
    EXPECT_TRUE(zubs::isNullValue(rs->value("A010")));
    rs->move(4);
    EXPECT_EQ(rs->value("besedilo").toString(),
              "Regres,izplačan v tekočem letu na zaposlenega, za katerega velja KP\r\n"
              "(Zap.št. 3 + Zap.št. 4) / Zap.št. 2");
    EXPECT_TRUE(zubs::isNullValue(rs->value("A001"))) << "only the first line repeats the values";
}

TEST_F(Obrazec3, FiguresRoundToTheEvenUnitAndACountDividesRounded)
{
    const struct {
        double znesekreg, kp, drugi;
        std::vector<double> pricakovano;
    } primeri[] = {
        {150.5, 12.6, 0, {150, 13, 1300, 600, 146, 0, 350, 700, 0}},
        {151.5, 0, 2.5, {152, 0, 1300, 600, 0, 2, 350, 700, 525}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.znesekreg);
        VhodObr3 v = vhod();
        v.znesekreg = p.znesekreg;
        v.skupstdelk = p.kp;
        v.skupstdeli = p.drugi;
        auto rs = sestaviRS(cn(), v);
        EXPECT_EQ(zneski(*rs), p.pricakovano);
    }
}

TEST_F(Obrazec3, SelectionOfEmployeesAndCostCentre)
{
    VhodObr3 v = vhod();
    v.zap0 = "0001";
    auto rs = sestaviRS(cn(), v);
    EXPECT_EQ(zneski(*rs)[2], 400);
    EXPECT_EQ(zneski(*rs)[3], 600);
    v.zap1 = "0002";
    v.strm = "200";
    rs = sestaviRS(cn(), v);
    EXPECT_EQ(zneski(*rs)[2], 900);
    EXPECT_EQ(zneski(*rs)[3], 0);
    EXPECT_EQ(parIzboraObr3(v, true), "& status='O' and tipobracuna='R'  and  year(datumo)= "
                                      "year(datevalue('31.07.2024'))  and  delavec>='0001' and  "
                                      "delavec<='0002'  and  nalog='200'   ");
    v.zap1.clear();
    v.zap0 = "O'1";
    EXPECT_EQ(parIzboraObr3(v, false), "& status='O' and tipobracuna='R'  and  year(datumo)= "
                                       "year(datevalue('31.07.2024'))  and  delavec='O''1'   ");
}

TEST_F(Obrazec3, ProposalsFromTheLatestHolidayAllowanceRun)
{
    const PredlogObr3 p = predlogObr3(cn());
    EXPECT_EQ(p.datumod, QDate(2024, 7, 31));
    EXPECT_EQ(p.izplacilo, 2);
    EXPECT_EQ(p.znesekreg, 1000.25) << "the largest yearly total of one employee";
    EXPECT_EQ(p.kolektivnih, 2);
    EXPECT_EQ(p.individualnih, 2) << "an empty contract kind counts as individual";
    cn().execute("DELETE FROM datumobr WHERE tip = 'R'");
    const PredlogObr3 brez = predlogObr3(cn());
    EXPECT_FALSE(brez.datumod.isValid());
    EXPECT_EQ(brez.izplacilo, 1);
}

} // namespace
