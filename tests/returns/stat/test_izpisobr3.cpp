// The Obrazec 3 window driven as an operator does: the proposals of the year's
// holiday allowance, the number boxes, the print and XML hand-overs.

#include "ParametriTiska.h"
#include "StatOknoFixture.h"
#include "stat/Izpisobr3.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace
{

using returns::stat::Izpisobr3;

class OknoObr3 : public stattest::StatOknoFixture
{
protected:
    void SetUp() override
    {
        StatOknoFixture::SetUp();
        delavec("0001", "K");
        delavec("0002", "K");
        delavec("0003", "");
    }
    void regres()
    {
        cn().execute("INSERT INTO datumobr (datumo, TIP, datumi) VALUES ('2024-05-31', 'R', NULL), "
                     "('2024-06-28', 'R', '2024-07-01'), ('2024-07-31', 'P', '2024-08-10')");
        linija("0001", "10", 0, 700, "100", "2024-05-31", "R");
        linija("0001", "10", 0, 600.5, "100", "2024-06-28", "R");
        linija("0002", "10", 0, 1100, "100", "2024-06-28", "R");
        linija("0003", "10", 0, 1000, "100", "2024-06-28", "R");
    }
    Izpisobr3 *odpri() { return StatOknoFixture::odpri<Izpisobr3>("Izpisobr3"); }
};

TEST_F(OknoObr3, ProposesTheYearsHolidayAllowanceAndFitsTheScreen)
{
    regres();
    Izpisobr3 *w = odpri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "IZPIS OBRAZCA 3 (za regres)");
    EXPECT_EQ(w->Datumod->text(), "28.06.2024");
    EXPECT_EQ(w->mdatumizpl->text(), "01.07.2024");
    EXPECT_EQ(w->izplacilo->text(), "2");
    EXPECT_EQ(w->znesekreg->text(), "1.300,50");
    EXPECT_EQ(w->skupstdelk->text(), "2,00");
    EXPECT_EQ(w->skupstdeli->text(), "1,00");
    for (const char *ime : {"Zap", "NazivP", "Datumod", "mdatumizpl", "strm", "Nazivstrm", "izplacilo",
                            "znesekreg", "skupstdelk", "skupstdeli", "Dodaj", "CMDxml", "Preklici"})
        EXPECT_NE(w->findChild<QWidget *>(ime), nullptr) << ime;
    testpomoc::preveriNaZaslonu(w);
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "Izpisobr3.png"));

    // A date whose run has no payout date, and the number boxes' formats on leaving.
    vpisi(w->Datumod, "31,05,2024");
    vpisi(w->izplacilo, "1234,4");
    EXPECT_EQ(w->Datumod->text(), "31.05.2024");
    EXPECT_EQ(w->mdatumizpl->displayText(), "  .  .    ");
    vpisi(w->znesekreg, "abc");
    vpisi(w->skupstdelk, "12,6");
    klikni(w->skupstdeli);
    EXPECT_EQ(w->izplacilo->text(), "1.234");
    EXPECT_EQ(w->znesekreg->text(), "0");
    EXPECT_EQ(w->skupstdelk->text(), "12,60");
    w->close();
}

TEST_F(OknoObr3, WithoutAHolidayAllowanceRunItOpensOnToday)
{
    Izpisobr3 *w = odpri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Datumod->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(w->izplacilo->text(), "1");
    EXPECT_EQ(w->znesekreg->text(), "0,00");
    EXPECT_EQ(w->skupstdelk->text(), "0,00");
    EXPECT_EQ(w->skupstdeli->text(), "0,00");
    w->close();
}

TEST_F(OknoObr3, PrintAndXmlHandOverTheirParameters)
{
    regres();
    Izpisobr3 *w = odpri();
    ASSERT_NE(w, nullptr);
    vpisi(w->strm, "100");
    vpisi(w->skupstdelk, "12,6");
    klikni(w->CMDxml);
    auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->ImeIzpisa, "XML_obrazec3");
    ASSERT_NE(w->rsObrazec, nullptr);
    EXPECT_EQ(x->Rs0, w->rsObrazec);
    QVariantList par = testpomoc::parametriXml();
    ASSERT_EQ(par.size(), 10);
    EXPECT_EQ(par[1].toString(),
              "& status='O' and tipobracuna='R'  and  year(datumo)= year(datevalue('28.06.2024')) ");
    EXPECT_EQ(par[3].toDate(), QDate(2024, 7, 1));
    EXPECT_EQ(par[4].toString(), "2");
    EXPECT_EQ(par[6].toString(), " ");
    EXPECT_EQ(par[7].toString(), "2024");
    EXPECT_EQ(par[8].toInt(), 6);
    EXPECT_EQ(par[9].toInt(), 2024);
    w->rsObrazec->moveFirst();
    w->rsObrazec->move(4);
    EXPECT_EQ(w->rsObrazec->value("znesek").toDouble(), 185) << "(1,700 + 700) / 13";
    EXPECT_TRUE(w->isVisible());

    QPointer<Izpisobr3> p(w);
    klikni(w->Dodaj);
    EXPECT_TRUE(p.isNull());
    reporting::frmOTISK &o = testpomoc::tisk();
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_obrazec3");
    par = testpomoc::parametriTiska();
    ASSERT_EQ(par.size(), 8);
    EXPECT_EQ(par[1].toString(), "& status='O' and tipobracuna='R'  and  year(datumo)= "
                                 "year(datevalue('28.06.2024'))  and  nalog='100'   ");
    EXPECT_EQ(par[3].toString(), "01.07.2024");
    EXPECT_EQ(par[6].toString(), "2024");
}

} // namespace
