// The M-4 review window: opened from the M-4 window on the latest year, the XML's parameters.

#include "IzracunFixture.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "SifrantModel.h"
#include "TestPomoc.h"
#include "frmOXML.h"
#include "pension/Izpism4.h"
#include "pension/sifM4disk.h"
#include "ui/Gridt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace
{

using returns::pension::sifM4disk;

class OknoZPIZ : public calctest::IzracunFixture
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        reporting::registrirajOkna();
        returns::registrirajOkna();
        reporting::registrirajTisk();
        const char *vrstice[][3] = {{"E1", "O", "2024-01-01"},
                                    {"E1", "B", "2024-02-01"},
                                    {"E2", "B", "2024-01-01"},
                                    {"E2", "B", "2024-02-01"},
                                    {"E3", "A", "2024-01-01"}};
        for (const auto &v : vrstice)
            cn().execute(
                "INSERT INTO m4 (LETO, emso, tipvrstice, obdobjeod, obdobjedo, regstev, priimek, ime, "
                "tedenskiskladur, letniskladur, sturrednodelo, znesekplacaosnova, znesekprispevek) "
                "VALUES (2024, ?, ?, ?, '2024-12-31', '5012345678', 'Novak', 'Janez', 40, 2088, 100, "
                "1000, 221)",
                {v[0], v[1], v[2]});
        cn().execute("INSERT INTO m4 (LETO, emso, tipvrstice) VALUES (2022, 'E9', 'O')");
    }
    void TearDown() override
    {
        if (QWidget *x = app::Okna::odprto("frmOXML"))
            x->close();
        IzracunFixture::TearDown();
    }
};

TEST_F(OknoZPIZ, ReviewOpensOnTheLatestYearAndPreparesTheParameters)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    auto *m4 = qobject_cast<returns::pension::Izpism4 *>(app::Okna::odpri("Izpism4"));
    ASSERT_NE(m4, nullptr);
    m4->Regstev->setText("5012345678");
    m4->Urleto->setText("2088");
    QTest::mouseClick(m4->PregledM4, Qt::LeftButton);
    auto *w = qobject_cast<sifM4disk *>(app::Okna::odprto("sifM4disk"));
    ASSERT_NE(w, nullptr);
    w->obAktivirano();
    testpomoc::pump();
    EXPECT_EQ(w->windowTitle(), "PODATKI ZA ZPIZ");
    EXPECT_EQ(w->LETO->currentText(), "2024");
    EXPECT_EQ(w->LETO->count(), 2);
    EXPECT_EQ(w->REGSTEV->text(), "5012345678");
    EXPECT_EQ(w->Urleto->text(), "2088");
    EXPECT_EQ(w->paket->currentText(), "01");
    EXPECT_EQ(w->rs()->recordCount(), 5);
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(QPoint(0, 0), testpomoc::zOkvirjem(w).size())));
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "sifM4disk.png"));

    w->Sifraprijave->setCurrentIndex(1);
    w->paket->setEditText("123");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    const QVariantList par = testpomoc::parametriXml();
    ASSERT_EQ(par.size(), 6);
    EXPECT_EQ(par[1].toString(), "& LETO=2024");
    EXPECT_EQ(par[2].toString(), "5012345678");
    EXPECT_EQ(par[3].toInt(), 3);
    EXPECT_EQ(par[4].toString(), "1");
    EXPECT_EQ(par[5].toString(), "5012345678" + QDate::currentDate().toString("yyyyMMdd") + "23");
    auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->ImeIzpisa, "XML_M4");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM m4 WHERE LETO = 2024 AND Zap IS NOT NULL").toInt(), 5);
}

TEST_F(OknoZPIZ, MissingProviderNumberStopsThePreparation)
{
    QStringList sporocila;
    rv::sporocilo::nastaviScenarij({[&](const rv::sporocilo::Zahteva &z) {
                                        sporocila << z.besedilo;
                                        return int(rv::sporocilo::Ok);
                                    },
                                    {}});
    auto *w = qobject_cast<sifM4disk *>(app::Okna::odpri(
        "sifM4disk", [](QWidget *o) { static_cast<sifM4disk *>(o)->LETO->setEditText("2024"); }));
    ASSERT_NE(w, nullptr);
    w->obAktivirano();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_FALSE(sporocila.isEmpty());
    EXPECT_EQ(sporocila.last(),
              "Manjka registerska številka Dajalca podatkov - Podjetja. Vnesite in ponovite pripravo XML!");
    EXPECT_EQ(app::Okna::odprto("frmOXML"), nullptr);
}

TEST_F(OknoZPIZ, DeleteAsksFirstAndTheEditSwitchButtonIsIdle)
{
    QList<int> odgovori;
    QStringList vprasanja;
    rv::sporocilo::nastaviScenarij({[&](const rv::sporocilo::Zahteva &z) {
                                        vprasanja << z.naslov + " | " + z.besedilo;
                                        return odgovori.isEmpty() ? int(rv::sporocilo::Ok)
                                                                  : odgovori.takeFirst();
                                    },
                                    {}});
    auto *w = qobject_cast<sifM4disk *>(app::Okna::odpri(
        "sifM4disk", [](QWidget *o) { static_cast<sifM4disk *>(o)->LETO->setEditText("2024"); }));
    ASSERT_NE(w, nullptr);
    w->obAktivirano();
    testpomoc::pump();
    const auto klikni = [&](const char *gumb) {
        QWidget *b = w->Gumbi->widgetForAction(w->Gumbi->findChild<QAction *>(QString::fromLatin1(gumb)));
        ASSERT_NE(b, nullptr) << gumb;
        QTest::mouseClick(b, Qt::LeftButton);
        testpomoc::pump();
    };
    const int k = w->stolpec("emso");
    ASSERT_GE(k, 0);
    const auto celica = [&](int vrstica) {
        const QRect r = w->Tabela->visualRect(w->model()->index(vrstica, k));
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, r.center());
        testpomoc::pump();
    };
    const auto emso = [&] { return w->model()->index(w->Tabela->currentIndex().row(), k).data().toString(); };
    // Row by row: the answer, the rows left and the person of the row current after it.
    const struct {
        int vrstica, odgovor, ostane;
        const char *trenutni;
    } primeri[] = {{1, rv::sporocilo::Ne, 5, "E1"},
                   {1, rv::sporocilo::Preklici, 5, "E1"},
                   {1, rv::sporocilo::Da, 4, "E2"},
                   {3, rv::sporocilo::Da, 3, "E2"}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.vrstica * 10 + p.odgovor);
        celica(p.vrstica);
        vprasanja.clear();
        odgovori = {p.odgovor};
        klikni("Brisanje");
        EXPECT_EQ(vprasanja, QStringList{"Opozorilo | Si prepričan, da želiš izbrisati zapis?"});
        EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM m4 WHERE LETO = 2024").toInt(), p.ostane);
        EXPECT_EQ(emso(), p.trenutni);
    }
    const bool vnos = w->vnos();
    klikni("Citapise");
    EXPECT_EQ(w->vnos(), vnos);
}

// The button of the "Zaposleni" cell opens the employee list under the cell: a digit or "#" looks from
// that number on, any other text from that surname on; the picked employee fills the first four columns.
TEST_F(OknoZPIZ, TheEmployeeCellsPickerSeeksByNumberOrSurnameAndFillsTheRow)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    cn().execute("DELETE FROM sifzaposleni");
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, emso) VALUES "
                 "('0007', 'Zupan', 'Ana', '0101990505123'), ('0012', 'Kos', 'Bor', '0202980500456'), "
                 "('0020', 'Arh', 'Cene', '0303970500789')");
    auto *w = qobject_cast<sifM4disk *>(app::Okna::odpri(
        "sifM4disk", [](QWidget *o) { static_cast<sifM4disk *>(o)->LETO->setEditText("2024"); }));
    ASSERT_NE(w, nullptr);
    w->obAktivirano();
    testpomoc::pump();
    ASSERT_EQ(w->rs()->recordCount(), 5);
    const int k = w->stolpec("oznaka");
    const struct {
        const char *vnos, *filter, *sort, *prvi;
    } primeri[] = {
        {"001", "oznaka >= '001'", "oznaka", "0012"},
        {"#0020", "oznaka >= '0020'", "oznaka", "0020"},
        {"Ko", "priimek >= 'Ko'", "priimek", "0012"},
        {"?Zu", "priimek >= 'Zu'", "priimek", "0007"},
        {"", "", "", "0007"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.vnos);
        const QModelIndex i = w->model()->index(0, k);
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, w->Tabela->visualRect(i).center());
        QTest::mouseDClick(w->Tabela->viewport(), Qt::LeftButton, {}, w->Tabela->visualRect(i).center());
        testpomoc::pump();
        QLineEdit *e = nullptr;
        for (QLineEdit *x : w->Tabela->viewport()->findChildren<QLineEdit *>())
            if (x->isVisible())
                e = x;
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, p.vnos);
        auto *gumb = e->findChild<QToolButton *>("gumbCelice");
        ASSERT_NE(gumb, nullptr);
        QTest::mouseClick(gumb, Qt::LeftButton);
        testpomoc::pump();
        Gridt &g = Gridt::instance();
        ASSERT_TRUE(g.isVisible());
        ASSERT_TRUE(g.rs);
        EXPECT_EQ(g.rs->filter(), p.filter);
        EXPECT_EQ(g.rs->sort(), p.sort);
        EXPECT_EQ(g.rs->text("oznaka"), p.prvi);
        auto *seznam = g.findChild<QTableView *>("Tabela");
        ASSERT_NE(seznam, nullptr);
        // Picked once the window manager has made the list active, as the operator sees it; the keys then
        // come back to the window before the next cell.
        ASSERT_TRUE(testpomoc::pocakajOkno(&g));
        QTest::keyClick(seznam, Qt::Key_Return);
        EXPECT_FALSE(g.isVisible());
        ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, w));
        const auto zaposleni =
            cn().query("SELECT priimek, ime, emso FROM sifzaposleni WHERE oznaka = ?", {p.prvi});
        ASSERT_EQ(zaposleni.rows.size(), 1);
        EXPECT_EQ(w->model()->index(0, k).data().toString(), p.prvi);
        EXPECT_EQ(w->model()->index(0, w->stolpec("priimek")).data().toString(),
                  zaposleni.rows[0][0].toString());
        EXPECT_EQ(w->model()->index(0, w->stolpec("ime")).data().toString(), zaposleni.rows[0][1].toString());
        EXPECT_EQ(w->model()->index(0, w->stolpec("emso")).data().toString(),
                  zaposleni.rows[0][2].toString());
    }
}

} // namespace
