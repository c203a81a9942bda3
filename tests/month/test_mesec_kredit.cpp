// A month with an advance and a loan, walked through the windows as the README's month says: the loan's
// instalment is taken once (the advance's "Knjiži odtegljaje" unticked, the salary run's ticked) and paid to
// its creditor once, and the final run orders the month's contributions and tax.

#include "MesecSkoziOkna.h"

namespace mesecokna
{

namespace
{

class MesecSKreditom : public MesecSkoziOkna
{
protected:
    // The loan: its kind in "Odtegljaji", then Ana Novak's loan in "Vnos odtegljajev", repaid to the
    // bank by 24 instalments of 80,00.
    void kredit()
    {
        {
            SCOPED_TRACE("the loan's kind");
            Sifrant *w = seznam("odtegljaji", "sifodteg");
            ASSERT_NE(w, nullptr);
            ASSERT_NO_FATAL_FAILURE(
                vrstica(*w, {{"sifra", "02"}, {"Naziv", "Kredit"}, {"tip", "2"}, {"olajsava", "N"}}));
            zapri(w);
            EXPECT_EQ(beri(rv(), "SELECT tip FROM odteg WHERE sifra = '02'"), "2");
        }
        SCOPED_TRACE("the employee's loan");
        Sifrant *w = seznam("vnosodt", "vodtegljaji");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "ODTEGLJAJI ZAPOSLENIH");
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"DELAVEC", "1"},
                                             {"sifra", "02"},
                                             {"znesek", "80"},
                                             {"obrokov", "24"},
                                             {"STEVILKA", "2012-1"},
                                             {"prejemnik", "B1"}}));
        zapri(w);
        EXPECT_EQ(beri(rv(),
                       "SELECT DELAVEC || '|' || sifra || '|' || printf('%.2f', znesek) || '|' || obrokov || "
                       "'|' || printf('%.2f', placano) || '|' || prejemnik FROM odtegdel"),
                  "1|02|80.00|24|0.00|B1")
            << vprasanja.join("\n").toStdString();
    }
};

} // namespace

TEST_F(MesecSKreditom, ALoanIsTakenOnceInAMonthWithAnAdvanceAndTheFinalRunOrdersTheContributions)
{
    ASSERT_NO_FATAL_FAILURE(podjetje());
    ASSERT_NO_FATAL_FAILURE(sifranti());
    ASSERT_NO_FATAL_FAILURE(partnerji());
    ASSERT_NO_FATAL_FAILURE(zaposleni());
    ASSERT_NO_FATAL_FAILURE(kredit());
    ASSERT_NO_FATAL_FAILURE(obracun());
    ASSERT_NO_FATAL_FAILURE(vnos());
    ASSERT_NO_FATAL_FAILURE(izracun());
    // "Doslej plačano" rose by one instalment, taken by the salary run alone.
    EXPECT_EQ(beri(rv(), "SELECT printf('%.2f', placano) || '|' || pobrokov FROM odtegdel"), "80.00|1");
    ASSERT_NO_FATAL_FAILURE(izplacilne());
    ASSERT_NO_FATAL_FAILURE(virmani());
    // One order pays the instalment to the bank, on the salary run's payout date.
    EXPECT_EQ(beri(gk(),
                   "SELECT COUNT(*) || '|' || printf('%.2f', SUM(saldo)) || '|' || MIN(datum) FROM virmani "
                   "WHERE zrdob = '02010-0000000000'"),
              "1|80.00|2012-02-10");
    EXPECT_EQ(napake, QStringList()) << "no window reported an error on the way";
}

} // namespace mesecokna
