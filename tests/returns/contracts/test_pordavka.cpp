#include "ParametriTiska.h"
#include "PogodbeFixture.h"
#include "TestPomoc.h"
#include "contracts/RegistracijaPogodbe.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "ui/zub_forme.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pogodbetest;
using testpomoc::pump;

namespace
{

class PordavkaOkno : public PogodbeFixture
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        reporting::registrirajTisk();
        cn().execute("INSERT INTO davekna (zg_meja, procent) VALUES (1500, 10), (5000, 20)");
        oseba("1", "Čampa", "Žiga");
        cn().execute(
            "INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, vrednost) VALUES "
            "('1', '2008-12-15', '60', '6', 'O', 'P', 800, 80), "
            "('1', '2008-12-31', '60', '6', 'O', 'P', 1000, 100)");
        returns::registrirajPogodbe();
        w = app::Okna::odpri("pordavka");
        ASSERT_TRUE(w);
        ASSERT_TRUE(testpomoc::pocakajAktivno(w));
    }
    void vpisi(const char *ime, const QString &besedilo)
    {
        vpisiPolje(w->findChild<QWidget *>(ime), besedilo);
    }
    void klikni(const char *ime)
    {
        QTest::mouseClick(w->findChild<QPushButton *>(ime), Qt::LeftButton);
        pump();
    }
    QPointer<QWidget> w;
};

} // namespace

TEST_F(PordavkaOkno, RecalculatesAndReverses)
{
    EXPECT_EQ(w->windowTitle(), "PORAČUN DAVKA NA IZPLAČANE PLAČE");
    EXPECT_EQ(w->findChild<QLineEdit *>("delez")->text(), "1");
    klikni("poracun");
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit *>("Datumod"));
    vpisi("Datumod", "15122008");
    vpisi("Datumdo", "31122008");
    vpisi("delez", "x");
    EXPECT_EQ(w->findChild<QLineEdit *>("delez")->text(), "0");
    klikni("poracun");
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit *>("delez"));
    EXPECT_TRUE(messages().isEmpty());
    vpisi("delez", "2");
    vpisi("Zap", "1");
    EXPECT_LE(testpomoc::zOkvirjem(w).width(), 1024);
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "pordavka.png"));
    klikni("poracun");
    ASSERT_EQ(messages(), QStringList{"Poračun je opravljen"});
    const auto r = cn().query("SELECT osnova, vrednost, neplacano FROM prometp WHERE status = 'P'").rows;
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 1300);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 130);
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 50);

    rv::sporocilo::pocistiZgodovino();
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Preklici); }, {}});
    klikni("storno");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM prometp WHERE status = 'P'").toInt(), 1);
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    klikni("storno");
    EXPECT_EQ(messages().last(), "Poračun je izbrisan");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM prometp WHERE status = 'P'").toInt(), 0);
    w->close();
}

TEST_F(PordavkaOkno, ThePrintCountsTheRecalculationByBracketsAndCloses)
{
    cn().execute("INSERT INTO datumobr (datumo, datumi, TIP) VALUES ('2008-12-15', '2009-01-10', 'P')");
    vpisi("Datumod", "15122008");
    vpisi("Datumdo", "31122008");
    klikni("poracun");
    // A recalculation row of another employee far above the top limit: counted in the last bracket.
    cn().execute(
        "INSERT INTO prometp (delavec, datumo, sifra, tip, status, osnova, vrednost, neplacano) VALUES "
        "('2', '2008-12-15', '60', '6', 'P', 9000, 1800, 12.5)");
    rv::sporocilo::pocistiZgodovino();
    klikni("Dodaj");
    EXPECT_FALSE(w);
    reporting::frmOTISK &tisk = testpomoc::tisk();
    EXPECT_EQ(tisk.izpis().ImeIzpisa, "POR_pordavka");
    ASSERT_TRUE(tisk.izpis().Rs0);
    tisk.izpis().Rs0->moveFirst();
    EXPECT_EQ(tisk.izpis().Rs0->fieldCount(), 10);
    EXPECT_EQ(tisk.izpis().Rs0->text("opis1"), " 1  od ");
    EXPECT_TRUE(tisk.izpis().Rs0->value("stevilo").isNull());
    tisk.izpis().Rs0->moveLast();
    EXPECT_DOUBLE_EQ(tisk.izpis().Rs0->number("stevilo"), 2);
    EXPECT_DOUBLE_EQ(tisk.izpis().Rs0->number("znesek"), 10800);
    // 1800 on the combined base taxed at 20 % less the 80 of the I. payment, and 12.50.
    EXPECT_DOUBLE_EQ(tisk.izpis().Rs0->number("pdavek"), 292.5);
    const QVariantList &par = testpomoc::parametriTiska();
    EXPECT_EQ(par.value(1).toString(), "& tip='6' and status='P'  and  datumo= datevalue('15.12.2008') ");
    EXPECT_EQ(par.value(6).toString(), "JANUAR  2009");
    tisk.close();
    pump();
}

TEST_F(PordavkaOkno, EscClosesWithoutSaving)
{
    auto *d = w->findChild<QLineEdit *>("Datumod");
    d->setFocus();
    QTest::keyClick(d, Qt::Key_Down);
    EXPECT_TRUE(w->findChild<QLineEdit *>("Datumdo")->hasFocus());
    QTest::keyClick(w->findChild<QLineEdit *>("Datumdo"), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(w);
}

// The employee range decides whose tax is recalculated and whose recalculation is reversed: a second
// and a third employee with rows of both payments, the range typed into the boxes.
TEST_F(PordavkaOkno, TheEmployeeRangeChoosesWhoseTaxIsRecalculated)
{
    oseba("2", "Kos", "Ana");
    oseba("3", "Zupan", "Jure");
    cn().execute(
        "INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, vrednost) VALUES "
        "('2', '2008-12-15', '60', '6', 'O', 'P', 800, 80), ('2', '2008-12-31', '60', '6', 'O', 'P', 1000, "
        "100), "
        "('3', '2008-12-15', '60', '6', 'O', 'P', 800, 80), ('3', '2008-12-31', '60', '6', 'O', 'P', 1000, "
        "100)");
    QComboBox *zap[2] = {};
    for (QComboBox *c : w->findChildren<QComboBox *>("Zap"))
        zap[c->property(zub::lastnostIndeks).toInt()] = c;
    ASSERT_TRUE(zap[0] && zap[1]);
    vpisi("Datumod", "15122008");
    vpisi("Datumdo", "31122008");
    const auto poracunani = [this] {
        QStringList d;
        for (const auto &v :
             cn().query("SELECT delavec FROM prometp WHERE status = 'P' ORDER BY delavec").rows)
            d << v[0].toString();
        return d;
    };
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    const struct {
        const char *od, *do_;
        QStringList poracun; // the employees with a recalculation row afterwards
    } primeri[] = {
        {"", "", {"1", "2", "3"}},
        {"2", "", {"2"}},
        {"1", "2", {"1", "2"}},
        {"2", "3", {"2", "3"}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.od) + "-" + p.do_);
        vpisiPolje(zap[0], QString::fromLatin1(p.od));
        if (zap[1]->isEnabled())
            vpisiPolje(zap[1], QString::fromLatin1(p.do_));
        rv::sporocilo::pocistiZgodovino();
        klikni("poracun");
        EXPECT_EQ(messages(), QStringList{"Poračun je opravljen"});
        EXPECT_EQ(poracunani(), p.poracun);
        klikni("storno");
        EXPECT_TRUE(poracunani().isEmpty());
    }
    // A reversal of one employee leaves the others' recalculation.
    vpisiPolje(zap[0], QString());
    klikni("poracun");
    vpisiPolje(zap[0], "2");
    klikni("storno");
    EXPECT_EQ(poracunani(), QStringList({"1", "3"}));
    w->close();
}
