// A press on a grid's row header makes that row current in every grid, whatever the grid selects.

#include "TestPomoc.h"
#include "ui/Namizje.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace
{

void pritisniGlavo(QTableView &t, int vrstica)
{
    QHeaderView *h = t.verticalHeader();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->width() / 2, h->sectionViewportPosition(vrstica) + h->sectionSize(vrstica) / 2));
    QApplication::processEvents();
}

} // namespace

TEST(GlavaVrstice, APressOnARowHeaderMakesThatRowCurrent)
{
    const struct {
        const char *opis;
        QAbstractItemView::SelectionBehavior izbira;
        QAbstractItemView::SelectionMode nacin;
        bool sama;      // the window handles the press itself
        bool skritPrvi; // the first column hidden, the cursor on none
        int vrstica;    // current row after the press on row 2
        int stolpec;    // and its column
    } primeri[] = {
        {"a grid of single cells", QAbstractItemView::SelectItems, QAbstractItemView::SingleSelection, false,
         false, 2, 1},
        {"a grid of single cells, no cell current", QAbstractItemView::SelectItems,
         QAbstractItemView::SingleSelection, false, true, 2, 1},
        {"a grid of columns", QAbstractItemView::SelectColumns, QAbstractItemView::SingleSelection, false,
         false, 2, 1},
        {"a grid of rows selects the row itself", QAbstractItemView::SelectRows,
         QAbstractItemView::ExtendedSelection, false, false, 2, 0},
        {"a grid whose window handles the press", QAbstractItemView::SelectItems,
         QAbstractItemView::SingleSelection, true, false, 0, 1},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.opis);
        QStandardItemModel m(3, 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.setItem(r, c, new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
        auto t = std::make_unique<QTableView>();
        t->setModel(&m);
        t->setSelectionBehavior(p.izbira);
        t->setSelectionMode(p.nacin);
        if (p.sama)
            rv::ui::glavaVrsticeSama(t.get());
        if (p.skritPrvi)
            t->setColumnHidden(0, true);
        else
            t->setCurrentIndex(m.index(0, 1));
        ASSERT_TRUE(testpomoc::pokaziAktivno(t.get()));
        pritisniGlavo(*t, 2);
        EXPECT_EQ(t->currentIndex().row(), p.vrstica);
        EXPECT_EQ(t->currentIndex().column(), p.stolpec);
        t.reset();
    }
}
