#include "ParametriTiska.h"
#include "PogodbeFixture.h"
#include "TestPomoc.h"
#include "contracts/Izpisdavka.h"
#include "contracts/RegistracijaPogodbe.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "ui/GridR.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pogodbetest;
using testpomoc::pump;

namespace
{

class IzpisdavkaOkno : public PogodbeFixture
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        cn().execute("INSERT INTO davekna (zg_meja, procent) VALUES (1000, 10), (5000, 20)");
        cn().execute("INSERT INTO datumobr (datumo, datumi, TIP) VALUES ('2008-12-15', '2008-12-20', 'A')");
        oseba("1", "Čampa", "Žiga");
        oseba("2", "Šef", "Ana");
        for (const auto &[delavec, osnova, tip] :
             std::initializer_list<std::tuple<const char *, double, const char *>>{
                 {"1", 900, "A"}, {"2", 6000, "A"}, {"2", 500, "P"}})
            cn().execute(
                "INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, vrednost) "
                "VALUES (?, '2008-12-15', '60', '6', 'O', ?, ?, ?)",
                {delavec, tip, osnova, osnova / 10});
        returns::registrirajPogodbe();
        reporting::registrirajTisk();
    }
    void TearDown() override
    {
        testpomoc::zapriTisk();
        pump();
        PogodbeFixture::TearDown();
    }
    void vpisi(QWidget *p, const QString &besedilo) { vpisiPolje(p, besedilo); }
};

} // namespace

TEST_F(IzpisdavkaOkno, ListsTheRunOfItsKindByBrackets)
{
    QPointer<QWidget> w = app::Okna::odpri("Izpisdavka");
    ASSERT_TRUE(w);
    ASSERT_TRUE(testpomoc::pocakajAktivno(w));
    EXPECT_EQ(w->windowTitle(), "IZPIS OBRAČUNA DAVKA NA IZPLAČANE PLAČE");
    auto *datumod = w->findChild<QLineEdit *>("Datumod");
    vpisi(datumod, "15122008");
    EXPECT_EQ(w->findChild<QLineEdit *>("mdatumizpl")->text(), "20.12.2008");
    EXPECT_EQ(static_cast<returns::Izpisdavka *>(w.data())->tipObracuna(), "A");
    const auto zap = w->findChildren<QComboBox *>("Zap");
    ASSERT_EQ(zap.size(), 2);
    EXPECT_FALSE(zap[1]->isEnabled());
    vpisi(zap[0], "1");
    EXPECT_TRUE(zap[1]->isEnabled());
    EXPECT_EQ(w->findChildren<QLabel *>("NazivP")[0]->text(), "Čampa Žiga");
    vpisi(zap[1], "2");
    w->findChildren<QRadioButton *>("Opsort")[1]->setChecked(true);
    EXPECT_LE(testpomoc::zOkvirjem(w).width(), 1024);
    EXPECT_LE(testpomoc::zOkvirjem(w).height(), 768);
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "Izpisdavka.png"));

    QTest::mouseClick(w->findChild<QPushButton *>("Dodaj"), Qt::LeftButton);
    pump();
    EXPECT_FALSE(w);
    reporting::frmOTISK &tisk = testpomoc::tisk();
    EXPECT_EQ(tisk.izpis().ImeIzpisa, "POR_obrdavka");
    ASSERT_TRUE(tisk.izpis().Rs0);
    tisk.izpis().Rs0->moveFirst();
    EXPECT_DOUBLE_EQ(tisk.izpis().Rs0->number("znesek"), 900);
    tisk.izpis().Rs0->moveLast();
    // Above the top limit: counted in the last bracket.
    EXPECT_DOUBLE_EQ(tisk.izpis().Rs0->number("znesek"), 6000);
    const QVariantList &par = testpomoc::parametriTiska();
    EXPECT_EQ(par.value(0).toString(), "  Ureditev po: Številki\r\n");
    EXPECT_EQ(par.value(1).toString(),
              "& true  and  datumo= datevalue('15.12.2008')  and  delavec>='1' and  delavec<='2' ");
    EXPECT_EQ(par.value(6).toString(), "DECEMBER  2008");
}

TEST_F(IzpisdavkaOkno, WithoutCalculationDateOnlyBeeps)
{
    QPointer<QWidget> w = app::Okna::odpri("Izpisdavka");
    ASSERT_TRUE(testpomoc::pocakajAktivno(w));
    QTest::mouseClick(w->findChild<QPushButton *>("Dodaj"), Qt::LeftButton);
    pump();
    ASSERT_TRUE(w);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit *>("Datumod"));
    EXPECT_FALSE(testpomoc::tiskViden());
    w->close();
}

TEST_F(IzpisdavkaOkno, RestoredBoxesAreCheckedAgainBeforeTheListing)
{
    QPointer<QWidget> w = app::Okna::odpri("Izpisdavka");
    ASSERT_TRUE(testpomoc::pocakajAktivno(w));
    vpisi(w->findChild<QLineEdit *>("Datumod"), "15122008");
    // Window memory fills the boxes without leaving them: an unknown employee, a range upside down.
    const auto zap = w->findChildren<QComboBox *>("Zap");
    for (const auto &[od, do_] : {std::pair<QString, QString>{"999", ""}, {"2", "1"}}) {
        zap[0]->setEditText(od);
        zap[1]->setEnabled(true);
        zap[1]->setEditText(do_);
        QTest::mouseClick(w->findChild<QPushButton *>("Dodaj"), Qt::LeftButton);
        pump();
        ASSERT_TRUE(w) << od.toStdString();
        EXPECT_FALSE(testpomoc::tiskViden());
        EXPECT_EQ(QApplication::focusWidget(), do_.isEmpty() ? zap[0] : zap[1]);
    }
    w->close();
}

TEST_F(IzpisdavkaOkno, ArrowsMoveBetweenFieldsDownInARangeOpensItsListAndEscCloses)
{
    QPointer<QWidget> w = app::Okna::odpri("Izpisdavka");
    ASSERT_TRUE(testpomoc::pocakajAktivno(w));
    auto *datumod = w->findChild<QLineEdit *>("Datumod");
    auto *datumdo = w->findChild<QLineEdit *>("Datumdo");
    datumod->setFocus();
    QTest::keyClick(datumod, Qt::Key_Down);
    EXPECT_TRUE(datumdo->hasFocus());
    QTest::keyClick(datumdo, Qt::Key_Up);
    EXPECT_TRUE(datumod->hasFocus());
    // In the employee box Down opens the list of employees instead.
    auto *zap = w->findChildren<QComboBox *>("Zap")[0];
    zap->setFocus();
    QTest::keyClick(zap->lineEdit(), Qt::Key_Down);
    pump();
    ASSERT_TRUE(GridR::instance().isVisible());
    EXPECT_EQ(GridR::instance().rs->text("Številka"), "1");
    GridR::instance().close();
    pump();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    datumod->setFocus();
    QTest::keyClick(datumod, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(w);
}
