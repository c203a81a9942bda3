// The supplementary pension fields of employees, driven as an operator does.

#include "EvidenceBFixture.h"
#include "Okna.h"
#include "VhodiOken.h"
#include "vpok.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>

using testsupport::EvidenceBFixture;
using testsupport::pump;

namespace
{

class VpokOkno : public EvidenceBFixture
{
protected:
    void SetUp() override
    {
        EvidenceBFixture::SetUp();
        dodajZaposlenega("1", "Novak");
        dodajZaposlenega("2", "Zupan");
        dodajZaposlenega("3", "Kos", "N", false);
        session.cnRV->execute("UPDATE sifzaposleni SET pokzavarovan='D' WHERE oznaka IN ('2', '3')");
    }
    void TearDown() override
    {
        delete okno.data();
        EvidenceBFixture::TearDown();
    }
    vpok *odpri()
    {
        okno = new vpok;
        return pokazi(okno.data());
    }
    QWidget *p(const char *ime) { return okno->polje(QString::fromLatin1(ime)); }
    QVariant stored(const QString &oznaka, const char *stolpec)
    {
        return session.cnRV->scalar(QString("SELECT %1 FROM sifzaposleni WHERE oznaka=?").arg(stolpec),
                                    {oznaka});
    }
    QPointer<vpok> okno;
};

} // namespace

TEST_F(VpokOkno, OpensOnActiveEmployeesSortedByNumber)
{
    odpri();
    EXPECT_EQ(okno->windowTitle(), "Vnos podatkov zavarovancev");
    EXPECT_TRUE(okno->Option1[0]->isChecked());
    EXPECT_EQ(okno->rs.recordCount(), 2);
    EXPECT_EQ(okno->rs.text("oznaka"), "1");
    okno->Option1[1]->click();
    pump();
    EXPECT_EQ(okno->rs.recordCount(), 2); // insured, active or not
    okno->Option1[2]->click();
    pump();
    EXPECT_EQ(okno->rs.recordCount(), 3);
    okno->Option1[0]->click();
    pump();
    posnetek(okno, "vpok");
}

// kontrola: the premium methods, the flag filled in, each case's message.
TEST_F(VpokOkno, SaveChecksOneMethodAtMost)
{
    struct Primer {
        QList<QPair<const char *, QString>> polja;
        QString sporocilo; // empty: saved
        QString znesekd, procentd, zavarovan;
    } primeri[] = {
        {{{"pokznesekd", "20"}, {"pokprocentd", "2"}},
         "NAPAKA PRI DODAJANJU ZAPISA | Vnesete lahko samo en nacin izračuna premije!",
         "",
         "",
         ""},
        {{{"pokznesekd", "20"}, {"Pokznesekp", "30"}}, "", "20", "0", "N"},
        {{{"pokzneseks", "15,5"}, {"pokprocentp", "0"}}, "", "0", "0", "N"},
        {{{"pokprocentd", "2.5"}, {"pokzneseks", "-3"}}, "", "0", "2.5", "N"},
    };
    for (const auto &c : primeri) {
        session.cnRV->execute("UPDATE sifzaposleni SET pokznesekd=NULL, pokprocentd=NULL, pokzneseks=NULL, "
                              "pokprocentp=NULL, pokzavarovan=NULL WHERE oznaka='1'");
        odpri();
        rv::sporocilo::pocistiZgodovino();
        for (const auto &[ime, t] : c.polja)
            vpisi(p(ime), t, false);
        QTest::mouseClick(okno->shrani, Qt::LeftButton);
        pump();
        if (c.sporocilo.isEmpty()) {
            EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
            EXPECT_EQ(stored("1", "pokznesekd").toDouble(), c.znesekd.toDouble());
            EXPECT_EQ(stored("1", "pokprocentd").toDouble(), c.procentd.toDouble());
            EXPECT_EQ(stored("1", "pokzavarovan").toString(), c.zavarovan);
            EXPECT_EQ(stored("1", "uporabnik").toString(), "marko");
            EXPECT_FALSE(stored("1", "datum_spremembe").isNull());
            EXPECT_FALSE(okno->urejanje());
        } else {
            EXPECT_EQ(zadnje(), c.sporocilo);
            EXPECT_TRUE(stored("1", "pokznesekd").isNull());
            EXPECT_EQ(QApplication::focusWidget(), p("pokznesekd"));
            EXPECT_TRUE(okno->urejanje());
        }
        okno->opusti_Click();
        delete okno.data();
        pump();
    }
}

TEST_F(VpokOkno, FlagAndAmountKeys)
{
    odpri();
    vpisi(okno->pokzavarovan, "d");
    EXPECT_EQ(prikaz(okno->pokzavarovan), "D");
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    for (const QString &t : {QString("X"), QString()}) {
        rv::sporocilo::pocistiZgodovino();
        vpisi(okno->pokzavarovan, t);
        EXPECT_EQ(zadnje(), "Napaka | Nepravilna oznaka, ali je zaposleni zavarovan D-Da/N-ne");
        EXPECT_TRUE(imaFokus(okno->pokzavarovan));
    }
    okno->opusti_Click();
    pump();
    vpisi(p("pokprocentd"), "2.5a", false);
    EXPECT_EQ(prikaz(p("pokprocentd")), "2,5");
    vpisi(p("pokprocentp"), "2.5", false);
    EXPECT_EQ(prikaz(p("pokprocentp")), "2.5");
    // A date that is none keeps the focus and writes nothing.
    vpisi(p("pokdatumzac"), "31022005");
    EXPECT_EQ(QApplication::focusWidget(), p("pokdatumzac"));
    EXPECT_TRUE(okno->rs.value("pokdatumzac").isNull());
    vpisi(p("pokdatumzac"), "01032005");
    EXPECT_EQ(okno->rs.date("pokdatumzac"), QDate(2005, 3, 1));
}

TEST_F(VpokOkno, CloseGuardCancelAndNoNewRows)
{
    odpri();
    vpisi(p("pokpogodba"), "P-1");
    okno->zapri->trigger();
    pump();
    EXPECT_EQ(zadnje(),
              "Opozorilo! | Trenuten zapis še ni shranjen! \rIzberi najprej gumb SHRANI ali OPUSTI");
    EXPECT_TRUE(okno->isVisible());
    QTest::keyClick(okno->Tabela, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(okno->urejanje());
    EXPECT_EQ(prikaz(p("pokpogodba")), "");
    const int n = okno->rs.recordCount();
    QTest::keyClick(okno->Tabela, Qt::Key_Insert);
    for (const char *g : {"Novi", "Brisanje", "Postavke"})
        okno->Gumbi_ButtonClick(g);
    pump();
    EXPECT_EQ(okno->rs.recordCount(), n);
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni").toInt(), 3);
    okno->zapri->trigger();
    pump();
    EXPECT_TRUE(okno.isNull());
}

// Moving to another row saves the row being left only through its checks.
TEST_F(VpokOkno, MovingToAnotherRowRunsTheChecks)
{
    odpri();
    vpisi(p("pokznesekd"), "20");
    vpisi(p("pokprocentd"), "2");
    okno->Tabela->setFocus();
    okno->Tabela->setCurrentIndex(okno->Tabela->model()->index(1, okno->rs.fieldIndex("oznaka")));
    pump();
    EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | Vnesete lahko samo en nacin izračuna premije!");
    EXPECT_EQ(okno->rs.text("oznaka"), "1");
    EXPECT_TRUE(stored("1", "pokznesekd").isNull());
    // A sound row is stored, stamped, on the move.
    vpisi(p("pokprocentd"), "");
    rv::sporocilo::pocistiZgodovino();
    okno->Tabela->setCurrentIndex(okno->Tabela->model()->index(1, okno->rs.fieldIndex("oznaka")));
    pump();
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
    EXPECT_EQ(okno->rs.text("oznaka"), "2");
    EXPECT_EQ(stored("1", "pokznesekd").toDouble(), 20.0);
    EXPECT_EQ(stored("1", "uporabnik").toString(), "marko");
}

// The print lists the grid's rows in its order, landscape, titled with the filter.
TEST_F(VpokOkno, PrintHandsTheGridsRowsToTheGridPrint)
{
    // The grid print of a higher library: here a window that keeps what it was handed.
    std::optional<app::VhodTiskaMreze> prejeto;
    app::Okna::registrirajZVhodom("frmTISK", [&prejeto] {
        return app::Okna::OknoZVhodom<app::VhodTiskaMreze>{
            new QWidget, [&prejeto](const app::VhodTiskaMreze &v) { prejeto = v; }};
    });
    odpri();
    okno->Gumbi_ButtonClick("Tiskanje");
    pump();
    QWidget *tisk = app::Okna::odprto("frmTISK");
    ASSERT_TRUE(tisk);
    ASSERT_TRUE(prejeto);
    EXPECT_EQ(prejeto->naslov, "Vnos podatkov zavarovancev   aktiven = #true# ");
    EXPECT_EQ(prejeto->lezece, std::optional<bool>(true));
    ASSERT_TRUE(prejeto->rs);
    EXPECT_EQ(prejeto->rs->recordCount(), 2);
    EXPECT_EQ(prejeto->tabela, okno->Tabela);
    app::Okna::zapriVse();
    prejeto.reset();
    okno->Option1[2]->click();
    pump();
    okno->Gumbi_ButtonClick("Tiskanje");
    pump();
    ASSERT_TRUE(app::Okna::odprto("frmTISK"));
    ASSERT_TRUE(prejeto);
    EXPECT_EQ(prejeto->naslov, "Vnos podatkov zavarovancev");
    ASSERT_TRUE(prejeto->rs);
    EXPECT_EQ(prejeto->rs->recordCount(), 3);
    app::Okna::zapriVse();
    app::Okna::pocistiRegister();
}

// With the edit toggle on, a cell changed in the grid waits for "Shrani" and its checks.
TEST_F(VpokOkno, GridEditsWaitForTheSave)
{
    odpri();
    EXPECT_FALSE(okno->dovoliPopravke());
    okno->Gumbi_ButtonClick("Citapise");
    EXPECT_TRUE(okno->dovoliPopravke());
    QAbstractItemModel *m = okno->Tabela->model();
    ASSERT_TRUE(m->setData(m->index(0, okno->rs.fieldIndex("pokznesekd")), "12,5"));
    EXPECT_TRUE(okno->urejanje());
    EXPECT_TRUE(stored("1", "pokznesekd").isNull());
    okno->rs_MoveComplete();
    EXPECT_EQ(prikaz(p("pokznesekd")), "12,50");
    QTest::mouseClick(okno->shrani, Qt::LeftButton);
    pump();
    EXPECT_EQ(stored("1", "pokznesekd").toDouble(), 12.5);
    EXPECT_EQ(stored("1", "pokzavarovan").toString(), "N");
}
