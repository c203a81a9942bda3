// The Obrazec 1 window driven as an operator does: the proposals from the last
// run, the print and XML hand-overs with their PAR, and the form-kind switch.

#include "ParametriTiska.h"
#include "StatOknoFixture.h"
#include "stat/Izpisobr1.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace
{

using returns::stat::Izpisobr1;

class OknoObr1 : public stattest::StatOknoFixture
{
protected:
    void zadnjiObracun(const QString &vpmbod, double pppm = 0)
    {
        cn().execute("INSERT INTO datumobr (datumo, TIP, pppm, vpmbod, datumi) VALUES "
                     "('2012-01-31', 'P', ?, ?, '2012-02-10')",
                     {pppm, vpmbod});
    }
    Izpisobr1 *odpri() { return StatOknoFixture::odpri<Izpisobr1>("Izpisobr1"); }
};

TEST_F(OknoObr1, ProposesFromTheLastRunAndFitsTheScreen)
{
    const struct {
        const char *vpmbod;
        int optip;
    } primeri[] = {{"II", 2}, {"ZI", 1}, {"RI", 0}, {"", 0}};
    delavec("0001", "K");
    delavec("0002", "K", "01", "100", true, false, "20");
    linija("0001", "10", 168, 1000, "100", "2012-01-31");
    linija("0002", "10", 84, 480, "100", "2012-01-31");
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.vpmbod);
        cn().execute("DELETE FROM datumobr");
        zadnjiObracun(p.vpmbod, 174);
        Izpisobr1 *w = odpri();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Optip[p.optip]->isChecked());
        EXPECT_EQ(w->Datumod->text(), "31.01.2012");
        EXPECT_EQ(w->mdatumizpl->text(), "10.02.2012");
        EXPECT_EQ(w->stur->text(), "174") << "the run's monthly hours";
        EXPECT_EQ(w->minznesek->text(), "960") << "480 scaled by 40 / 20";
        EXPECT_EQ(w->stdel->text(), "0");
        EXPECT_TRUE(w->Option1->isChecked());
        EXPECT_TRUE(w->Check1->isChecked());
        EXPECT_EQ(w->vrstaObrazca, "OBRAZEC1");
        EXPECT_EQ(w->windowTitle(), "IZPIS OBRAZCA 1");
        for (const char *ime :
             {"Zap", "NazivP", "Datumod", "stur", "minznesek", "stdel", "mdatumizpl", "Dodaj", "Preklici",
              "Check1", "Optip", "CMDxml", "strm", "Nazivstrm", "Option1", "Option2", "Chkpod", "Datumdo"})
            EXPECT_NE(w->findChild<QWidget *>(ime), nullptr) << ime;
        EXPECT_FALSE(w->Datumdo->isVisible());
        testpomoc::preveriNaZaslonu(w);
        if (p.optip == 2) {
            EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "Izpisobr1.png"));
        }
        w->close();
        testpomoc::pump();
    }
}

TEST_F(OknoObr1, LowestPayAndHoursProposals)
{
    const struct {
        double pay1, pay2;
        const char *skupina2;
        const char *minznesek, *stur;
    } primeri[] = {
        {1000.50, 2000, "", "1000", "160"}, // halves to the even unit
        {1001.50, 2000, "", "1002", "160"},
        {-5, 1500, "", "1500", "160"},  // a pay of 0 or less is never proposed
        {1000, 300, "0", "300", "168"}, // a group of 0 scales nothing and keeps "Št. ur" away
        {1000, 300, "X", "300", "168"}, // nor does a group without a number
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.minznesek) + "/" + p.skupina2);
        cn().execute("DELETE FROM sifzaposleni");
        cn().execute("DELETE FROM prometvp");
        cn().execute("DELETE FROM datumobr");
        zadnjiObracun("");
        delavec("0001", "K");
        delavec("0002", "K", "01", "100", true, false, p.skupina2);
        linija("0001", "10", 168, p.pay1, "100", "2012-01-31");
        linija("0002", "10", 160, p.pay2, "100", "2012-01-31");
        Izpisobr1 *w = odpri();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->minznesek->text(), p.minznesek);
        EXPECT_EQ(w->stur->text(), p.stur) << "the smallest hours without a group";
        w->close();
        testpomoc::pump();
    }
}

TEST_F(OknoObr1, NoRunProposesNothingAndPrintingWithoutADateBuildsNothing)
{
    Izpisobr1 *w = odpri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->stur->text(), "0");
    EXPECT_EQ(w->minznesek->text(), "0");
    EXPECT_TRUE(w->Optip[0]->isChecked());
    w->Datumod->clear();
    if (reporting::frmOTISK *o = testpomoc::oknoTiska())
        o->izpis().ImeIzpisa.clear();
    klikni(w->Dodaj);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Datumod);
    EXPECT_EQ(w->rsObrazec, nullptr);
    EXPECT_TRUE(testpomoc::imeTiska().isEmpty());
    w->close();
}

TEST_F(OknoObr1, PrintHandsTheFormWithTheCostCentreAndCloses)
{
    zadnjiObracun("");
    delavec("0001", "K");
    linija("0001", "10", 168, 1000, "100", "2012-01-31");
    linija("0001", "10", 8, 50, "200", "2012-01-31");
    for (const bool zap : {false, true}) {
        SCOPED_TRACE(zap);
        Izpisobr1 *w = odpri();
        ASSERT_NE(w, nullptr);
        vpisi(w->Zap[0], "0001");
        vpisi(w->strm, "100");
        vpisi(w->stdel, "2,5");
        klikni(w->minznesek);
        EXPECT_EQ(w->stdel->text(), "2,50");
        EXPECT_EQ(w->NazivP[0]->text(), "Priimek0001 Ime");
        EXPECT_EQ(w->Nazivstrm->text(), "Mesto 100");
        if (zap)
            klikni(w->Option2);
        QPointer<Izpisobr1> p(w);
        klikni(w->Dodaj);
        EXPECT_TRUE(p.isNull()) << "a print closes the window";
        reporting::frmOTISK &o = testpomoc::tisk();
        EXPECT_EQ(o.izpis().ImeIzpisa, zap ? "POR_zapstru" : "POR_obrazec1");
        ASSERT_NE(o.izpis().Rs0, nullptr);
        EXPECT_EQ(o.izpis().Rs0->value(zap ? "A025" : "A001").toDouble(), 1000)
            << "only the cost centre's lines";
        const QVariantList &par = testpomoc::parametriTiska();
        ASSERT_EQ(par.size(), 8);
        EXPECT_EQ(par[1].toString(),
                  "& status='O'  and  datumo= datevalue('31.01.2012')  and  delavec='0001'   "
                  " and  nalog='100'   ");
        EXPECT_EQ(par[3].toString(), "10.02.2012");
        EXPECT_EQ(par[6].toString(), "JANUAR");
        EXPECT_EQ(par[7].toInt(), 2012);
        o.close();
        testpomoc::pump();
    }
}

TEST_F(OknoObr1, XmlPicksItsDefinitionAndStaysOpen)
{
    zadnjiObracun("");
    delavec("0001", "K");
    linija("0001", "10", 168, 1000, "100", "2012-01-31");
    linija("0001", "10", 8, 50, "200", "2012-01-31");
    Izpisobr1 *w = odpri();
    ASSERT_NE(w, nullptr);
    vpisi(w->strm, "100");
    klikni(w->Chkpod);
    EXPECT_EQ(w->strm->currentText(), "") << "ticking Podenote empties the cost centre";
    vpisi(w->strm, "100");
    klikni(w->Datumod);
    const struct {
        bool zap, pod;
        const char *ime;
    } primeri[] = {
        {false, false, "XML_obrazec1"}, {false, true, "XML_obrazec1POD"}, {true, true, "XML_zapstru"}};
    std::shared_ptr<db::Recordset> prej;
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ime);
        klikni(p.zap ? w->Option2 : w->Option1);
        if (w->Chkpod->isChecked() != p.pod)
            klikni(w->Chkpod);
        klikni(w->CMDxml);
        EXPECT_TRUE(w->isVisible());
        auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->ImeIzpisa, p.ime);
        EXPECT_EQ(x->Rs0, w->rsObrazec);
        EXPECT_NE(w->rsObrazec, prej) << "every run builds its own";
        prej = w->rsObrazec;
        const QVariantList par = testpomoc::parametriXml();
        ASSERT_EQ(par.size(), 10);
        EXPECT_EQ(par[1].toString(), "& status='O'  and  datumo= datevalue('31.01.2012') ")
            << "no cost centre";
        EXPECT_EQ(par[3].toDate(), QDate(2012, 2, 10));
        EXPECT_EQ(par[7].toString(), "2");
        EXPECT_EQ(par[8].toInt(), 1);
        EXPECT_EQ(par[9].toInt(), 2012);
        EXPECT_EQ(w->rsObrazec->value("A001").toDouble(), p.zap ? 0 : 1050) << "both cost centres";
    }
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "Izpisobr1_zapstru.png"));
    cn().execute("DELETE FROM datumobr");
    klikni(w->CMDxml);
    EXPECT_EQ(testpomoc::parametriXml().value(3).toString(), " ") << "no run of the date";
    w->close();
}

TEST_F(OknoObr1, KeysPickersAndTheEmployeeRange)
{
    zadnjiObracun("");
    for (const char *d : {"A001", "A002", "B001"})
        delavec(d, "K");
    Izpisobr1 *w = odpri();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Zap[1]->isEnabled());

    // Lower-case letters come out upper-case; Down opens the picker on the first number not below.
    vpisi(w->Zap[0], "a002");
    EXPECT_EQ(w->Zap[0]->currentText(), "A002");
    QTest::keyClick(w->Zap[0]->lineEdit(), Qt::Key_Down);
    testpomoc::pump();
    GridR &g = GridR::instance();
    ASSERT_TRUE(g.isVisible());
    ASSERT_TRUE(testpomoc::pocakajOkno(&g, testpomoc::Odziv::Aktivno)) << "the picker takes the keys";
    ASSERT_NE(g.rs, nullptr);
    EXPECT_EQ(g.rs->value("Številka").toString(), "A002");
    // Esc leaves the picker; the window manager hands the keys back to the window.
    QTest::keyClick(g.Tabela, Qt::Key_Escape);
    ASSERT_FALSE(g.isVisible());
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();

    // Enter moves on and the label is filled; the upper bound below the lower one keeps the focus.
    w->Zap[0]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w->Zap[0]->lineEdit(), Qt::Key_Return);
    testpomoc::pump();
    EXPECT_EQ(w->NazivP[0]->text(), "PriimekA002 Ime");
    EXPECT_TRUE(w->Zap[1]->isEnabled());
    vpisi(w->Zap[1], "A001");
    klikni(w->stur);
    EXPECT_TRUE(QApplication::focusWidget() == w->Zap[1] ||
                QApplication::focusWidget() == w->Zap[1]->lineEdit());
    vpisi(w->Zap[1], "B001");
    klikni(w->stur);
    EXPECT_EQ(QApplication::focusWidget(), w->stur);
    EXPECT_EQ(w->NazivP[1]->text(), "PriimekB001 Ime");

    // An unknown number keeps the focus silently; blanking the lower bound clears the upper one.
    vpisi(w->Zap[0], "Z999");
    klikni(w->stur);
    EXPECT_TRUE(QApplication::focusWidget() == w->Zap[0] ||
                QApplication::focusWidget() == w->Zap[0]->lineEdit());
    w->Zap[0]->setEditText(QString());
    klikni(w->stur);
    EXPECT_FALSE(w->Zap[1]->isEnabled());
    EXPECT_EQ(w->Zap[1]->currentText(), "");
    EXPECT_EQ(w->NazivP[0]->text(), "");

    // A comma in a date box is a point; a date not of a run empties "Izplačilo dne".
    vpisi(w->Datumod, "29,02,2012");
    klikni(w->stur);
    EXPECT_EQ(w->Datumod->text(), "29.02.2012");
    EXPECT_EQ(w->mdatumizpl->displayText(), "  .  .    ");
    vpisi(w->Datumod, "31,02,2012");
    klikni(w->stur);
    EXPECT_EQ(QApplication::focusWidget(), w->Datumod) << "no such date";

    QPointer<Izpisobr1> p(w);
    QTest::keyClick(w->Datumod, Qt::Key_Escape);
    testpomoc::pump();
    EXPECT_TRUE(p.isNull());
}

TEST_F(OknoObr1, APrintRemembersTheValuesAndADoubleClickBringsThemBack)
{
    zadnjiObracun("", 174);
    delavec("0001", "K");
    linija("0001", "10", 168, 1000, "100", "2012-01-31");
    Izpisobr1 *w = odpri();
    ASSERT_NE(w, nullptr);
    klikni(w->Check1);
    vpisi(w->Zap[0], "0001");
    vpisi(w->stdel, "3");
    klikni(w->Optip[1]);
    klikni(w->Dodaj);
    testpomoc::zapriTisk();
    testpomoc::pump();

    w = odpri();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Check1->isChecked()) << "saved today";
    EXPECT_EQ(w->Zap[0]->currentText(), "0001");
    EXPECT_EQ(w->NazivP[0]->text(), "") << "a remembered number comes back without its name";
    EXPECT_EQ(w->stdel->text(), "0") << "the load sets the figures";
    EXPECT_TRUE(w->Optip[0]->isChecked()) << "the kind of payment follows the last run";
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(4, 4));
    testpomoc::pump();
    EXPECT_EQ(w->stdel->text(), "3,00");
    EXPECT_TRUE(w->Optip[1]->isChecked());
    w->close();
}

} // namespace
