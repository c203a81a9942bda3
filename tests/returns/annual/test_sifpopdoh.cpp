// The correction of the calculated income tax: the rows of one run date, the
// percentage recomputed from the tax and its base, and the audit stamp.

#include "DohodninaFixture.h"
#include "MrezaSifranta.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "SifrantModel.h"
#include "Slike.h"
#include "annual/sifpopdoh.h"
#include "db/Recordset.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using returns::annual::sifpopdoh;

namespace
{

class Popravek : public dohtest::DohodninaFixture
{
protected:
    void SetUp() override
    {
        DohodninaFixture::SetUp();
        cn().execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven) VALUES ('0001', 'Novak', 'Ana', 1), "
            "('0002', 'Kos', 'Bor', 1)");
        auto vrstica = [&](const char *delavec, const char *sifra, const QDate &d, double vrednost,
                           double osnova, double procent) {
            cn().execute(
                "INSERT INTO prometp (delavec, datumo, sifra, tip, status, vrednost, osnova, procent) "
                "VALUES (?, ?, ?, '5', 'O', ?, ?, ?)",
                {delavec, d, sifra, vrednost, osnova, procent});
        };
        const QDate d(2008, 1, 31);
        vrstica("0001", "99", d, 90, 300, 30);
        vrstica("0002", "99", d, 200, 1000, 20);
        vrstica("0003", "99", d, 10, 0, 7);                   // no employee record; base 0
        vrstica("0001", "01", d, 55, 300, 15);                // another code
        vrstica("0001", "99", QDate(2008, 1, 30), 1, 1, 100); // another date
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
        app::Okna::pocistiRegister();
        returns::registrirajOkna();
        reporting::registrirajTisk();
    }
    sifpopdoh *odpri()
    {
        auto *w = qobject_cast<sifpopdoh *>(app::Okna::odpri("sifpopdoh"));
        EXPECT_NE(w, nullptr);
        w->show();
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
        return w;
    }
    // The run's date typed as the operator types it, left by Tab: the rows are read.
    static void vpisiDatum(sifpopdoh *w)
    {
        QTest::mouseClick(w->Datum, Qt::LeftButton);
        w->Datum->selectAll();
        QTest::keyClicks(w->Datum, "31012008");
        QTest::keyClick(w->Datum, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QString celica(sifpopdoh *w, int r, int k) { return w->model()->index(r, k).data().toString(); }
};

} // namespace

TEST(PopravekProcent, FromTheTaxAndItsBase)
{
    struct Primer {
        QVariant vrednost, osnova;
        std::optional<double> procent;
    };
    const Primer primeri[] = {
        {100.0, 300.0, 33.33},
        {250.0, 1000.0, 25.0},
        {10.0, 0.0, std::nullopt},
        {10.0, -5.0, std::nullopt},
        {10.0, QVariant(), std::nullopt},
        {1.0, 8.0, 12.5},
    };
    for (const auto &p : primeri) {
        const auto r = sifpopdoh::procent(p.vrednost, p.osnova);
        ASSERT_EQ(r.has_value(), p.procent.has_value());
        if (r) {
            EXPECT_NEAR(*r, *p.procent, 1e-9);
        }
    }
}

TEST_F(Popravek, TheRowsOfOneRunAndTheirCorrection)
{
    sifpopdoh *w = odpri();
    EXPECT_EQ(w->windowTitle(), "POPRAVEK OBRAČUNANE DOHODNINE");
    EXPECT_EQ(w->model()->steviloZapisov(), 0); // today has no run
    EXPECT_LE(w->frameGeometry().width(), 1024);
    EXPECT_LE(w->frameGeometry().height(), 768);

    vpisiDatum(w);
    ASSERT_EQ(w->model()->steviloZapisov(), 3);
    w->rs()->setSort("delavec");
    w->model()->osvezi();
    const int kPime = w->stolpec("pime"), kVrednost = w->stolpec("vrednost");
    EXPECT_EQ(celica(w, 0, kPime), "Novak Ana");
    EXPECT_EQ(celica(w, 2, kPime), "");

    vnesi(w, 0, kVrednost, "100,00");
    vnesi(w, 1, kVrednost, "250");
    vnesi(w, 2, kVrednost, "12");
    // The new-row line takes nothing.
    vnesi(w, 3, kVrednost, "5");
    if (QLineEdit *e = urejevalnik(w))
        QTest::keyClick(e, Qt::Key_Escape);
    w->Tabela->setCurrentIndex(w->model()->index(0, 0));
    QApplication::processEvents();
    EXPECT_EQ(w->model()->steviloZapisov(), 3);
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/sifpopdoh.png"));

    const auto r =
        cn().query("SELECT delavec, vrednost, osnova, procent, uporabnik, datum_spremembe FROM prometp "
                   "WHERE sifra='99' AND datumo=? ORDER BY delavec",
                   {QDate(2008, 1, 31)});
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_DOUBLE_EQ(r.rows[0][1].toDouble(), 100.0);
    EXPECT_NEAR(r.rows[0][3].toDouble(), 33.33, 1e-9);
    EXPECT_NEAR(r.rows[1][3].toDouble(), 25.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.rows[2][1].toDouble(), 12.0);
    EXPECT_NEAR(r.rows[2][3].toDouble(), 7.0, 1e-9); // a base of 0 leaves the percentage
    for (const auto &v : r.rows) {
        EXPECT_EQ(v[4].toString(), "marko");
        EXPECT_FALSE(v[5].isNull());
    }
    // Rows of other codes and dates stay as they were.
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM prometp WHERE uporabnik IS NOT NULL").toInt(), 3);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM prometp").toInt(), 5);
}

// Insert, from any row and again on the last one, leaves the operator on the last row and adds none:
// the window never creates rows.
TEST_F(Popravek, InsertLeavesTheOperatorOnTheLastRowAndAddsNone)
{
    sifpopdoh *w = odpri();
    vpisiDatum(w);
    ASSERT_EQ(w->model()->steviloZapisov(), 3);
    testsupport::klikniCelico(*w, 0, w->stolpec("vrednost"));
    for (const char *korak : {"from the first row", "on the last row"}) {
        SCOPED_TRACE(korak);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Insert);
        QApplication::processEvents();
        EXPECT_EQ(w->Tabela->currentIndex().row(), 2);
        EXPECT_EQ(w->model()->steviloZapisov(), 3);
        EXPECT_EQ(w->rs()->recordCount(), 3);
        EXPECT_EQ(cn().scalar("SELECT count(*) FROM prometp").toInt(), 5);
    }
    EXPECT_EQ(rv::sporocilo::zgodovina().size(), 0);
}

// A row goes only by the grid's own row deletion: marked at its selector (drawn highlighted), then
// Delete, at once and without a question, also with editing off; the toolbar's delete does nothing.
TEST_F(Popravek, ARowGoesByTheGridsOwnRowDeletion)
{
    sifpopdoh *w = odpri();
    vpisiDatum(w);
    ASSERT_EQ(w->model()->steviloZapisov(), 3);
    w->rs()->setSort("delavec");
    w->model()->osvezi();
    rv::sporocilo::pocistiZgodovino();
    const auto vrstic = [&] { return cn().scalar("SELECT count(*) FROM prometp").toInt(); };
    QAction *vnos = w->findChild<QAction *>("mnuvnos");
    ASSERT_NE(vnos, nullptr);
    const int kVrednost = w->stolpec("vrednost");
    const struct {
        const char *korak;
        bool urejanje, izbirnik;
        int ostane;
        const char *prvi; // the employee of the first row left
    } primeri[] = {
        {"toolbar", true, false, 5, "0001"},
        {"selector", true, true, 4, "0002"},
        {"toolbar, editing off", false, false, 4, "0002"},
        {"selector, editing off", false, true, 3, "0003"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.korak);
        if (vnos->isChecked() != p.urejanje)
            vnos->trigger();
        ASSERT_EQ(w->vnos(), p.urejanje);
        testsupport::klikniCelico(*w, 0, kVrednost);
        if (p.izbirnik) {
            testsupport::oznaciVrstico(*w, 0);
            EXPECT_TRUE(testsupport::vrsticaOznacena(*w, 0));
            // A click into a cell gives the mark up: Delete there removes nothing.
            testsupport::klikniCelico(*w, 0, kVrednost);
            EXPECT_FALSE(testsupport::vrsticaOznacena(*w, 0));
            testsupport::pritisniDelete();
            EXPECT_EQ(vrstic(), p.ostane + 1);
            testsupport::oznaciVrstico(*w, 0);
            testsupport::pritisniDelete();
        } else {
            QToolBar *t = w->Gumbi;
            QTest::mouseClick(t->widgetForAction(t->findChild<QAction *>("Brisanje")), Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_EQ(vrstic(), p.ostane);
        EXPECT_EQ(w->rs()->recordCount(), p.ostane - 2);
        EXPECT_EQ(celica(w, 0, w->stolpec("delavec")), p.prvi);
    }
    EXPECT_EQ(rv::sporocilo::zgodovina().size(), 0);
    // Rows of other codes and dates stay.
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM prometp WHERE sifra<>'99' OR datumo<>?", {QDate(2008, 1, 31)})
                  .toInt(),
              2);
}
