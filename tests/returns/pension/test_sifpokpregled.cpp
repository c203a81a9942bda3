// The premium review: the premiums of one run date, the payer check and the new row's defaults.

#include "MrezaSifranta.h"
#include "NacinSqlServer.h"
#include "SifrantFixture.h"
#include "pension/sifpokpregled.h"
#include "text/zubs_text.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>

namespace
{

using returns::pension::sifpokpregled;

class Sifpokpregled : public testsupport::SifrantFixture
{
protected:
    void SetUp() override
    {
        // With RV_SQLSERVER=1 the company fixture puts the payroll database on the tests' stand-in.
        SifrantFixture::SetUp();
    }
    void TearDown() override
    {
        okno.reset();
        app::Okna::zapriVse();
        SifrantFixture::TearDown();
    }

    sifpokpregled &odpriPregled()
    {
        auto *w = new sifpokpregled;
        okno.reset(w);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
        return *w;
    }
    void datum(sifpokpregled &w, const QString &d)
    {
        QTest::mouseClick(w.Datum, Qt::LeftButton);
        w.Datum->setFocus(Qt::MouseFocusReason);
        w.Datum->selectAll();
        QTest::keyClicks(w.Datum, d);
        w.Tabela->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(Sifpokpregled, ListsTheRunDateAndChecksThePayer)
{
    izvedi("RV", "INSERT INTO sifzaposleni (oznaka, priimek, ime) VALUES ('0005', 'Novak', 'Janez');"
                 "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0005', 20, '2024-01-31', 'P');"
                 "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0005', 5.5, '2024-01-31', 'D');"
                 "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0005', 7, '2024-02-29', 'P')");
    sifpokpregled &w = odpriPregled();
    EXPECT_EQ(w.windowTitle(), "PREGLED PREMIJ POKOJNINSKEGA ZAVAROVANJA");
    EXPECT_EQ(w.Datum->text(), zubs::formatDate(QDate::currentDate()));
    datum(w, "31.01.2024");
    EXPECT_FALSE(w.vnos()) << "the window opens for reading";
    ASSERT_EQ(w.rs()->recordCount(), 2);
    EXPECT_EQ(w.rs()->value("pime").toString(), "Novak Janez");
    EXPECT_EQ(w.Datum->focusPolicy(), Qt::ClickFocus);

    w.preklopiVnos();
    const int placnik = w.stolpec("placnik");
    for (const char *vnos : {"X", ""}) {
        rv::sporocilo::pocistiZgodovino();
        vnesi(0, placnik, vnos);
        EXPECT_EQ(sporocila(), "Vnesi P - V breme podjetja ali D - V breme delavca! [Napaka]") << vnos;
    }
    EXPECT_EQ(tipkaj(0, placnik, "d"), "D");
    EXPECT_EQ(tipkaj(0, w.stolpec("znesek"), "12.5"), "12,5");

    // Only the employee number typed: the run date and the payer "P" come with the row.
    vnesi(-1, w.stolpec("delavec"), "0099");
    EXPECT_EQ(cn().scalar("SELECT placnik FROM odpp WHERE delavec = '0099'").toString(), "P");
    EXPECT_EQ(cn().scalar("SELECT datum FROM odpp WHERE delavec = '0099'").toString().left(10), "2024-01-31");
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(QPoint(0, 0), w.frameGeometry().size())));
    posnetek("sifpokpregled");
}

TEST_F(Sifpokpregled, APremiumGoesOnlyByTheGridsOwnRowDeletionOnceCorrectionsWereOn)
{
    izvedi("RV", "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0005', 20, '2024-01-31', 'P');"
                 "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0006', 5.5, '2024-01-31', 'D');"
                 "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0007', 1, '2024-01-31', 'D')");
    sifpokpregled &w = odpriPregled();
    datum(w, "31.01.2024");
    ASSERT_EQ(w.rs()->recordCount(), 3);
    w.rs()->setSort("delavec");
    w.model()->osvezi();
    const auto gumb = [&](const char *opis) {
        QWidget *b = w.Gumbi->widgetForAction(w.Gumbi->findChild<QAction *>(QString::fromLatin1(opis)));
        ASSERT_NE(b, nullptr) << opis;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto premij = [&] { return cn().scalar("SELECT COUNT(*) FROM odpp").toInt(); };
    // The toolbar's delete, then a row marked at its selector and Delete: as the window opens (for
    // reading), with corrections on, and with them off again (the edit switch leaves the deletion on).
    const struct {
        bool vnos, izbirnik;
        int ostane;
    } primeri[] = {{false, false, 3}, {false, true, 3}, {true, false, 3}, {true, true, 2}, {false, true, 1}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(QString("vnos %1, izbirnik %2").arg(p.vnos).arg(p.izbirnik).toStdString());
        if (w.vnos() != p.vnos)
            gumb("Citapise");
        ASSERT_EQ(w.vnos(), p.vnos);
        testsupport::klikniCelico(w, 0, w.stolpec("znesek"));
        EXPECT_FALSE(testsupport::vrsticaOznacena(w, 0));
        if (p.izbirnik) {
            testsupport::oznaciVrstico(w, 0);
            EXPECT_TRUE(testsupport::vrsticaOznacena(w, 0));
            EXPECT_FALSE(testsupport::vrsticaOznacena(w, 1));
            testsupport::pritisniDelete();
        } else {
            gumb("Brisanje");
        }
        EXPECT_EQ(premij(), p.ostane);
    }
    EXPECT_EQ(cn().scalar("SELECT delavec FROM odpp").toString(), "0007");
}

// The window opens for reading whatever today's run date holds: keys typed into the grid, on a premium
// or on the line below the last, store nothing; on a date without premiums the edit toggle stays off.
TEST_F(Sifpokpregled, OpensForReadingAndAnEmptyDateKeepsTheToggleOff)
{
    const QString danes = QDate::currentDate().toString(Qt::ISODate);
    for (const bool premija : {false, true}) {
        SCOPED_TRACE(premija ? "a premium today" : "no premium today");
        izvedi("RV", "DELETE FROM odpp");
        if (premija)
            izvedi("RV", "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0005', 20, '" + danes +
                             "', 'P')");
        sifpokpregled &w = odpriPregled();
        auto *mnuvnos = w.findChild<QAction *>("mnuvnos");
        ASSERT_NE(mnuvnos, nullptr);
        EXPECT_FALSE(w.vnos());
        EXPECT_FALSE(mnuvnos->isChecked());
        const int n = w.rs()->recordCount();
        ASSERT_EQ(n, premija ? 1 : 0);

        // A double click on the line below the last row, an employee number and Enter; on a premium, its
        // amount the same way; then a click elsewhere.
        const int visina = w.Tabela->verticalHeader()->defaultSectionSize();
        const auto tipkajVCelico = [&](int vrstica, int stolpec, const QString &t) {
            const QPoint tocka(w.Tabela->columnViewportPosition(stolpec) + 8, vrstica * visina + visina / 2);
            QTest::mouseClick(w.Tabela->viewport(), Qt::LeftButton, {}, tocka);
            QTest::mouseDClick(w.Tabela->viewport(), Qt::LeftButton, {}, tocka);
            QApplication::processEvents();
            QTest::keyClicks(testpomoc::kamTipke(), t);
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
            QApplication::processEvents();
        };
        tipkajVCelico(n, w.stolpec("delavec"), "0099");
        if (premija)
            tipkajVCelico(0, w.stolpec("znesek"), "55");
        QTest::mouseClick(w.Datum, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM odpp").toInt(), n);
        EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM odpp WHERE znesek = 20").toInt(), n);

        QWidget *citapise =
            w.Gumbi->widgetForAction(w.Gumbi->findChild<QAction *>(QStringLiteral("Citapise")));
        ASSERT_NE(citapise, nullptr);
        QTest::mouseClick(citapise, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(w.vnos(), premija);
        EXPECT_EQ(mnuvnos->isChecked(), premija);
    }
}

} // namespace
