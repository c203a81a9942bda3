// The group selectors' picker, Enter in the grid and in the recalculation boxes,
// and what the filter command takes over from the current cell.

#include "SifrantFixture.h"
#include "db/Recordset.h"
#include "text/Keys.h"
#include "ui/ADORfilt.h"
#include "ui/GridR.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

namespace
{
void pump(int krat = 4)
{
    for (int i = 0; i < krat; ++i) {
        keys::flush();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace

class IzbiraSkupin : public SifrantFixture
{
protected:
    void TearDown() override
    {
        GridR::instance().close();
        if (ADORfilt::loaded())
            ADORfilt::instance()->close();
        pump();
        SifrantFixture::TearDown();
    }
};

TEST_F(IzbiraSkupin, PickerOpensUnderTheComboAtTheFirstGroupNotBelowItsText)
{
    izvedi("RV",
           "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ'),('02','ZZ');"
           "INSERT INTO sk_prisp VALUES ('06','01','D'),('01','01','D'),('03','02','N'),('01','02','D')");
    codelists::Sifrant &w = odpri("sifskprisp");
    auto *skp = w.findChild<QComboBox *>("Skp");
    ASSERT_NE(skp, nullptr);
    GridR &g = GridR::instance();
    struct P {
        QString besedilo;
        QString skupina; // where the picker opens and what the combo then shows
    };
    const P primeri[] = {{"05", "06"}, {"", "01"}, {"03", "03"}, {"99", "01"}, {"O'X", "01"}};
    for (const P &p : primeri) {
        SCOPED_TRACE(p.besedilo.toStdString());
        skp->setFocus();
        skp->setEditText(p.besedilo);
        QTest::keyClick(skp, Qt::Key_Down);
        pump(1);
        ASSERT_TRUE(g.isVisible());
        ASSERT_TRUE(g.rs);
        EXPECT_EQ(g.rs->recordCount(), 3); // the groups, not the combo's own list
        EXPECT_EQ(g.rs->text("Sifra"), p.skupina);
        EXPECT_EQ(skp->currentText(), p.skupina);
        // The picker's place: from the window's outer corner, the combo's corner in the area
        // below the menu, 600 twips down and 50 right; it may reach 300 twips above the window's end.
        const QRect okvir = w.frameGeometry();
        const QPoint kot = skp->mapTo(&w, QPoint(0, skp->height()));
        EXPECT_EQ(g.Top, GridPicker::toTwips(okvir.y()) +
                             GridPicker::toTwips(kot.y() - w.menuBar()->height()) + 600);
        EXPECT_EQ(g.Left, GridPicker::toTwips(okvir.x()) + GridPicker::toTwips(kot.x()) + 50);
        EXPECT_EQ(g.maxh, GridPicker::toTwips(okvir.y() + okvir.height()) - 300);
        // The list was filtered by nothing while the picker held the focus.
        EXPECT_EQ(w.model()->steviloZapisov(), 4);
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&g, &w));
    }
    // Picking with Enter hands the focus back, moves on and applies the group.
    skp->setFocus();
    skp->setEditText("02");
    QTest::keyClick(skp, Qt::Key_Down);
    pump(1);
    ASSERT_TRUE(g.isVisible());
    ASSERT_TRUE(testpomoc::pocakajOkno(&g));
    QTest::keyClick(g.Tabela, Qt::Key_Return);
    pump();
    EXPECT_FALSE(g.isVisible());
    ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, &w));
    EXPECT_EQ(skp->currentText(), "03");
    EXPECT_EQ(w.model()->steviloZapisov(), 1);
    EXPECT_EQ(w.naslovTiska(), "SKUPINE PRISPEVKOV   sifra='03'");
    // Enter in the combo moves on as well and is not typed into it.
    skp->setFocus();
    skp->setEditText("01");
    QTest::keyClick(skp, Qt::Key_Return);
    pump();
    EXPECT_FALSE(skp->hasFocus());
    EXPECT_EQ(skp->count(), 0);
    EXPECT_EQ(w.model()->steviloZapisov(), 2);
    // Letters typed into the combo become capitals.
    skp->setFocus();
    skp->setEditText("");
    QTest::keyClicks(skp, "ab");
    EXPECT_EQ(skp->currentText(), "AB");
    posnetek("sifskprisp_izbira");
}

TEST_F(IzbiraSkupin, EnterReachesTheGridExceptInTheGroupLists)
{
    izvedi("RV", "INSERT INTO obcine VALUES ('1000','Ljubljana');"
                 "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ');"
                 "INSERT INTO sk_prisp VALUES ('01','01','D');"
                 "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo');"
                 "INSERT INTO sk_osnov (sifra, vp, tip) VALUES ('A','01','1')");
    struct P {
        const char *seznam;
        const char *od, *na; // the fields of the current cell before and after Enter
        int doGrida;         // Enters that reached the grid
    };
    // Past the name beside the code, which takes no typing.
    const P primeri[] = {{"sifobcine", "sifra", "Ime_obcine", 1},
                         {"sifskprisp", "sifra_p", "placan", 0},
                         {"sifskosnov", "vp", "sifra", 0}};
    for (const P &p : primeri) {
        SCOPED_TRACE(p.seznam);
        codelists::Sifrant &w = odpri(p.seznam);
        QSignalSpy doGrida(w.Tabela, &QAbstractItemView::activated);
        w.Tabela->setFocus();
        w.Tabela->setCurrentIndex(w.model()->index(0, w.stolpec(p.od)));
        QTest::keyClick(w.Tabela, Qt::Key_Return);
        EXPECT_EQ(w.Tabela->currentIndex().column(), w.stolpec(p.na));
        EXPECT_EQ(doGrida.count(), p.doGrida);
    }
}

TEST_F(IzbiraSkupin, EnterInARecalculationBoxMovesOnAndIsNotTyped)
{
    struct P {
        const char *seznam, *kombo, *gumb;
    };
    const P primeri[] = {{"sifrazredi", "Mur", "Command1"},
                         {"sifrelacije", "mdni", "Command1"},
                         {"sifrelacije", "mkm", "Command2"}};
    for (const P &p : primeri) {
        SCOPED_TRACE(p.kombo);
        codelists::Sifrant &w = odpri(p.seznam);
        auto *c = w.findChild<QComboBox *>(p.kombo);
        const int postavk = c->count();
        c->setFocus();
        c->setEditText("170");
        QTest::keyClick(c, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QPushButton *>(p.gumb));
        EXPECT_EQ(c->count(), postavk);
        EXPECT_EQ(c->currentText(), "170");
        c->setFocus();
        c->setEditText("");
        QTest::keyClicks(c, "x");
        EXPECT_EQ(c->currentText(), "X");
    }
}

TEST_F(IzbiraSkupin, FilterTakesTheCellOverUnlessItIsNullOrOnTheNewRowLine)
{
    izvedi("RV", "INSERT INTO obcine VALUES ('1000','Ljubljana'),('2000',NULL)");
    izvedi("Z", "INSERT INTO prodm VALUES ('KV1','Ključavničar',NULL)");
    struct P {
        const char *seznam;
        int vrstica; // -1: the new-row line
        int stolpec;
        bool prednastavljeno;
        QString vrednost;
    };
    const P primeri[] = {
        {"sifobcine", 0, 1, true, "Ljubljana"}, {"sifobcine", 1, 1, false, ""},
        {"sifobcine", -1, 0, false, ""},        {"sifdelovnamesta", 0, 0, true, "KV1"},
        {"sifdelovnamesta", 0, 2, false, ""},   {"sifdelovnamesta", -1, 1, true, ""},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(std::string(p.seznam) + " " + std::to_string(p.vrstica) + "/" +
                     std::to_string(p.stolpec));
        codelists::Sifrant &w = odpri(p.seznam);
        const int r = p.vrstica < 0 ? w.model()->steviloZapisov() : p.vrstica;
        w.Tabela->setCurrentIndex(w.model()->index(r, p.stolpec));
        w.Filtrira();
        ADORfilt *f = ADORfilt::instance();
        ASSERT_TRUE(f->isVisible());
        const QString polje = w.rs()->field(p.stolpec).name;
        EXPECT_EQ(f->ImePolja->currentText() == polje, p.prednastavljeno);
        EXPECT_EQ(f->Isci->currentText(), p.vrednost);
        f->close();
        pump();
    }
}
