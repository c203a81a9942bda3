// Insert in the grids of the income-data review and the premium review: the last row becomes current in
// the first column and a Down key follows, which with editing on goes on to the new-row line; the
// operator's sort stays and no cell is put into edit.

#include "MrezaSifranta.h"
#include "SifrantFixture.h"
#include "annual/sifdohdisk.h"
#include "db/Recordset.h"
#include "pension/sifpokpregled.h"
#include "text/Keys.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollBar>
#include <QToolBar>

namespace
{

using returns::annual::sifdohdisk;
using returns::pension::sifpokpregled;

class InsertPregledov : public testsupport::SifrantFixture
{
protected:
    // Three rows stored in the order 0002, 0003, 0001, so that a sort by employee shows another order.
    void vrstice(bool dohodnina)
    {
        for (const char *delavec : {"0002", "0003", "0001"}) {
            if (dohodnina)
                cn().execute("INSERT INTO dohodnina (DELAVEC, VD, datumo, davcna, rezident, ime, priimek, "
                             "znesek, norm, prisp, doh, sam) VALUES (?, '1101', ?, '12345678', 'R', 'Ana', "
                             "'Novak', 100, 0, 0, 0, 0)",
                             {QString::fromLatin1(delavec), QDate(2008, 3, 31)});
            else
                cn().execute("INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES (?, 20, ?, 'P')",
                             {QString::fromLatin1(delavec), QDate(2024, 1, 31)});
        }
    }
    void pokazi(codelists::Sifrant *w)
    {
        okno.reset(w);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
    }
    // The income-data review of 2008, read as the window is first activated.
    void odpriDohodnino()
    {
        auto *w = new sifdohdisk;
        w->sprejmi({QDate(2008, 1, 1), QDate(2008, 12, 31), {}});
        pokazi(w);
        w->obAktivirano();
        QApplication::processEvents();
    }
    // The premium review of 31.01.2024, its run date typed in and left by a click into the grid.
    void odpriPremije()
    {
        auto *w = new sifpokpregled;
        pokazi(w);
        QTest::mouseClick(w->Datum, Qt::LeftButton);
        w->Datum->selectAll();
        QTest::keyClicks(w->Datum, "31012024");
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QApplication::processEvents();
    }
    void gumb(const char *opis)
    {
        QWidget *b =
            okno->Gumbi->widgetForAction(okno->Gumbi->findChild<QAction *>(QString::fromLatin1(opis)));
        ASSERT_NE(b, nullptr) << opis;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Insert pressed on the grid's focused cell, and the keys it sends delivered.
    void insert()
    {
        ASSERT_EQ(QApplication::focusWidget(), okno->Tabela);
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Insert);
        for (int i = 0; i < 3; ++i) {
            keys::flush();
            QApplication::processEvents();
        }
    }
};

TEST_F(InsertPregledov, TheLastRowThenTheNewRowLineTheSortKept)
{
    enum Zacetek { Vrstica, NovaVrstica };
    enum Cilj { Nova, Zadnja, Nobena };
    const struct {
        bool dohodnina, prazen, razvrsceno, vnos;
        Zacetek zacetek;
        Cilj cilj;
        bool prviStolpec; // the cursor ends in the first column, not in the one it started in
    } primeri[] = {
        {true, false, false, true, Vrstica, Nova, true},
        {true, false, true, true, Vrstica, Nova, true},
        {true, false, true, true, NovaVrstica, Nova, false},
        {true, true, false, true, NovaVrstica, Nova, false},
        {false, false, false, true, Vrstica, Nova, true},
        {false, false, true, true, Vrstica, Nova, true},
        {false, false, true, true, NovaVrstica, Nova, false},
        {false, false, true, false, Vrstica, Zadnja, true},
        {false, true, false, false, Vrstica, Nobena, false},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(QString("%1, prazen %2, razvrsceno %3, vnos %4, zacetek %5")
                         .arg(p.dohodnina ? "sifdohdisk" : "sifpokpregled")
                         .arg(p.prazen)
                         .arg(p.razvrsceno)
                         .arg(p.vnos)
                         .arg(p.zacetek)
                         .toStdString());
        cn().execute("DELETE FROM dohodnina");
        cn().execute("DELETE FROM odpp");
        if (!p.prazen)
            vrstice(p.dohodnina);
        if (p.dohodnina)
            odpriDohodnino();
        else
            odpriPremije();
        codelists::Sifrant &w = *okno;
        const int n = w.model()->steviloZapisov();
        ASSERT_EQ(n, p.prazen ? 0 : 3);
        // The premiums open for reading; the edit switch turns corrections on.
        if (w.vnos() != p.vnos)
            gumb("Citapise");
        ASSERT_EQ(w.vnos(), p.vnos);
        const int delavec = w.stolpec(p.dohodnina ? "DELAVEC" : "delavec");
        // The last column, so that the grid is scrolled to the right where it is wider than the window.
        const int zadnji = w.stolpec(p.dohodnina ? "datump" : "placnik");
        if (p.razvrsceno) {
            testsupport::klikniCelico(w, 0, delavec);
            gumb("Sortiranje");
        }
        const QString sort = w.rs()->sort();
        EXPECT_EQ(sort.isEmpty(), !p.razvrsceno);
        const QString prvi = p.prazen ? QString() : p.razvrsceno ? "0001" : "0002";
        if (n > 0) {
            EXPECT_EQ(w.model()->index(0, delavec).data().toString(), prvi);
        }
        const int vrstica = p.zacetek == NovaVrstica ? n : 0;
        if (n > 0 || p.vnos) {
            w.Tabela->scrollTo(w.model()->index(vrstica, zadnji));
            testsupport::klikniCelico(w, vrstica, zadnji);
        } else {
            w.Tabela->setFocus(Qt::MouseFocusReason);
        }
        const QModelIndex prej = w.Tabela->currentIndex();
        // The income data are wider than their window: the grid stands scrolled to the right.
        if (p.dohodnina && p.prviStolpec) {
            EXPECT_GT(w.Tabela->horizontalScrollBar()->value(), 0);
        }

        insert();

        const QModelIndex i = w.Tabela->currentIndex();
        switch (p.cilj) {
        case Nova:
            EXPECT_EQ(i.row(), n);
            EXPECT_TRUE(w.model()->jeNova(i.row()));
            break;
        case Zadnja:
            EXPECT_EQ(i.row(), n - 1);
            break;
        case Nobena:
            EXPECT_EQ(i.row(), prej.row());
            break;
        }
        if (p.prviStolpec) {
            EXPECT_EQ(i.column(), delavec);
            EXPECT_EQ(w.Tabela->horizontalScrollBar()->value(), 0);
        } else {
            EXPECT_EQ(i.column(), prej.column());
        }
        // From a stored row the record follows the grid to its last row; the sort and the order stay;
        // nothing is in edit and nothing was written.
        if (n > 0) {
            if (p.zacetek == Vrstica) {
                EXPECT_EQ(w.rs()->text(p.dohodnina ? "DELAVEC" : "delavec"),
                          w.model()->index(n - 1, delavec).data().toString());
            }
            EXPECT_EQ(w.model()->index(0, delavec).data().toString(), prvi);
        }
        EXPECT_EQ(w.rs()->sort(), sort);
        EXPECT_EQ(urejevalnik(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), w.Tabela);
        EXPECT_EQ(
            cn().scalar(p.dohodnina ? "SELECT COUNT(*) FROM dohodnina" : "SELECT COUNT(*) FROM odpp").toInt(),
            n);
        if (p.dohodnina && p.razvrsceno && p.zacetek == Vrstica)
            posnetek("sifdohdisk_insert");
        okno.reset();
    }
}

} // namespace
