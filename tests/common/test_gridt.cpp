#include "OknoZIzbirnikom.h"
#include "TempCompany.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "ui/Gridt.h"

#include "TestText.h"
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

#include <gtest/gtest.h>

using namespace db;

namespace
{

using testtext::type;

// A caller as the payroll entry builds it: hour lines of one employee in a
// grid; F4 in a cell of the pay-type column opens the pay-type list under the
// cell, which fills the code, the name, the unit and the ledger account.
class HourLinesForm : public QWidget
{
public:
    explicit HourLinesForm(Connection *cn)
    {
        setObjectName("VnosUr");
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(new QLabel("Novak Marija (00042) – obračun 01/2024", this));
        lines.open("SELECT VP, Naziv, Enota, Konto, Ure FROM vnos ORDER BY vrstica", cn, adLockOptimistic);
        vrste.open("SELECT sifra, naziv, enota, konto FROM vp ORDER BY sifra", cn, adLockReadOnly);
        grid = new QTableView(this);
        grid->setObjectName("Vnos");
        model = new RecordsetModel(&lines, this);
        model->attachView(grid);
        grid->setColumnWidth(0, 50);
        grid->setColumnWidth(1, 190);
        grid->setColumnWidth(2, 50);
        grid->setColumnWidth(3, 60);
        grid->setColumnWidth(4, 60);
        grid->verticalHeader()->setDefaultSectionSize(22);
        lay->addWidget(grid);
        resize(520, 420);
        move(30, 30);
        grid->installEventFilter(this);
    }

    // The caller's protocol: the list positioned on the cell's code, the four
    // target columns, the window under the cell, limited to the window's right edge.
    void odpri(bool vsiStolpci = true)
    {
        const QString text = grid->currentIndex().data().toString().trimmed();
        vrste.moveFirst();
        if (!text.isEmpty() && !vrste.find("sifra >= '" + text + "'"))
            vrste.moveFirst();
        Gridt &g = Gridt::instance();
        if (!ventipke.isEmpty())
            g.Ventipke = ventipke;
        g.tgrid = grid;
        g.tgridcol = grid->currentIndex().column();
        g.Xfield = "sifra";
        if (vsiStolpci) {
            g.Tgridcol1 = 1;
            g.Tfield = "naziv";
            g.Tgridcol2 = 2;
            g.TField2 = "enota";
            g.Tgridcol3 = 3;
            g.TField3 = "konto";
        }
        g.rs = &vrste;
        g.bindTabela();
        if (prepare)
            prepare(g);
        g.placeUnderCell();
        g.maxw = maxw;
        g.show();
        if (disableGrid)
            grid->setEnabled(false);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F4) {
            odpri();
            return true;
        }
        return QWidget::eventFilter(o, e);
    }

    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 0; c < 4; ++c)
            out << model->index(r, c).data().toString();
        return out;
    }

    Recordset lines;
    Recordset vrste;
    QTableView *grid;
    RecordsetModel *model;
    QString ventipke;
    int maxw = 0;
    bool disableGrid = false;
    std::function<void(Gridt &)> prepare;
};

class GridtTest : public testsupport::OknoZIzbirnikom<HourLinesForm, Gridt>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("RV.MDB");
        testsupport::createDatabase(
            path,
            {"CREATE TABLE vp (sifra TEXT(3) COLLATE SL, naziv TEXT(50) COLLATE SL, enota TEXT(3) COLLATE "
             "SL, "
             "konto TEXT(6) COLLATE SL)",
             "INSERT INTO vp VALUES ('010','Redno delo','ur','4700')",
             "INSERT INTO vp VALUES ('020','Nadurno delo','ur','4700')",
             "INSERT INTO vp VALUES ('030','Nočno delo','ur','4700')",
             "INSERT INTO vp VALUES ('040','Delo na praznik','ur','4700')",
             "INSERT INTO vp VALUES ('050','Letni dopust','ur','4701')",
             "INSERT INTO vp VALUES ('060','Bolniška do 30 dni','ur','4702')",
             "INSERT INTO vp VALUES ('070','Praznik','ur','4701')",
             "INSERT INTO vp VALUES ('110','  Regres za letni dopust  ','EUR','4710')",
             "INSERT INTO vp VALUES ('120','Prevoz na delo','EUR','4711')",
             "INSERT INTO vp VALUES ('130','Prehrana med delom',NULL,'4712')",
             "INSERT INTO vp VALUES ('140','Jubilejna nagrada','EUR','4715')",
             "INSERT INTO vp VALUES ('150','Odpravnina ob upokojitvi','EUR','4716')",
             "INSERT INTO vp VALUES ('160','Povračilo stroškov službenega potovanja v tujino','EUR','4717')",
             "CREATE TABLE vnos (vrstica INTEGER PRIMARY KEY, VP TEXT(3) COLLATE SL, Naziv TEXT(50) COLLATE "
             "SL, "
             "Enota TEXT(3) COLLATE SL, Konto TEXT(6) COLLATE SL, Ure REAL)",
             "INSERT INTO vnos VALUES (1,'010','Redno delo','ur','4700',160)",
             "INSERT INTO vnos VALUES (2,'','','','',8)",
             "INSERT INTO vnos VALUES (3,'070','Praznik','ur','4701',8)"});
        odpriFormo(path);
    }

    // The operator stands on a cell of the hour lines and presses F4.
    void openOn(int row, int col)
    {
        form->grid->setFocus();
        form->grid->setCurrentIndex(form->model->index(row, col));
        QTest::keyClick(form->grid, Qt::Key_F4);
        ASSERT_TRUE(picker().isVisible());
        ASSERT_TRUE(testpomoc::pocakajAktivno(&picker())) << "the window manager did not activate the list";
        ASSERT_EQ(QApplication::focusWidget(), list());
    }
    // What the database holds for a line.
    QStringList stored(int vrstica)
    {
        Recordset rs;
        rs.open(QString("SELECT VP, Naziv, Enota, Konto FROM vnos WHERE vrstica = %1").arg(vrstica), &cn);
        return {rs.text("VP"), rs.text("Naziv"), rs.text("Enota"), rs.text("Konto")};
    }

    QString path;
};

// The pick fills the code and the three further columns of the grid's current
// row, down to the database, and the grid gets the focus and Ventipke.
TEST_F(GridtTest, PickFillsTheFurtherColumnsAndSendsVentipke)
{
    struct Case {
        QString typed;
        QString ventipke; // empty: the default
        bool doubleClick;
        QStringList row;
        int column; // the grid's current column afterwards
    };
    const QList<Case> cases = {
        {"06", "", false, {"060", "Bolniška do 30 dni", "ur", "4702"}, 1},
        {"13",
         "{RIGHT}{RIGHT}",
         false,
         {"130", "Prehrana med delom", "", "4712"},
         2}, // Null unit: empty text
        {"02", "", true, {"020", "Nadurno delo", "ur", "4700"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form->ventipke = c.ventipke;
        openOn(1, 0);
        type(list(), c.typed);
        if (c.doubleClick) {
            const QRect r = list()->visualRect(list()->currentIndex());
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            QTest::keyClick(list(), Qt::Key_Return);
        }
        EXPECT_FALSE(picker().isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->grid);
        // The keys arrive through the event loop.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return form->row(1) == c.row && form->grid->currentIndex().column() == c.column; }));
        EXPECT_EQ(form->grid->currentIndex().row(), 1);
        EXPECT_EQ(form->grid->currentIndex().column(), c.column);
        EXPECT_EQ(form->row(1), c.row);
        EXPECT_EQ(stored(2), c.row);
        EXPECT_EQ(form->row(0), QStringList({"010", "Redno delo", "ur", "4700"})); // other lines untouched
    }
}

// A double click as the window system delivers it: the press, release and press through the list's window,
// the last release arriving after the pick, on the list's window that has gone. The pick is done as by
// a double click, and the late release moves nothing in the grid.
TEST_F(GridtTest, AWindowSystemDoubleClickPicksAndItsLateReleaseMovesNothing)
{
    openOn(1, 0);
    type(list(), "05");
    QWindow *okno = picker().windowHandle();
    ASSERT_TRUE(okno);
    const QPoint tocka = okno->mapFromGlobal(
        list()->viewport()->mapToGlobal(list()->visualRect(list()->currentIndex()).center()));
    QTest::mouseDClick(okno, Qt::LeftButton, {}, tocka);
    EXPECT_FALSE(picker().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->grid);
    const QStringList izbrana{"050", "Letni dopust", "ur", "4701"};
    // The keys arrive through the event loop.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return form->row(1) == izbrana && form->grid->currentIndex().column() == 1; }));
    EXPECT_EQ(form->grid->currentIndex().row(), 1);
    EXPECT_EQ(form->grid->currentIndex().column(), 1);
    EXPECT_EQ(form->row(1), izbrana);
    EXPECT_EQ(stored(2), izbrana);
}

// The form closed while the pick lets events through (by Enter or a double click): the close waits for the
// pick's end, and the pick is in the grid and the database.
TEST_F(GridtTest, AFormClosedDuringThePickGoesAfterIt)
{
    for (const bool dvoklik : {false, true}) {
        SCOPED_TRACE(dvoklik ? "double click" : "Enter");
        ASSERT_TRUE(testpomoc::pokaziAktivno(form.get()));
        openOn(1, 0);
        type(list(), dvoklik ? "02" : "06");
        bool zaprtoMed = false;
        QTimer::singleShot(0, [&] {
            form->close();
            zaprtoMed = !form->isVisible();
        });
        if (dvoklik)
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {},
                               list()->visualRect(list()->currentIndex()).center());
        else
            QTest::keyClick(list(), Qt::Key_Return);
        EXPECT_FALSE(zaprtoMed) << "closed under the pick";
        EXPECT_FALSE(picker().isVisible());
        EXPECT_FALSE(form->isVisible()) << "closed at the pick's end";
        const QStringList vrstica = dvoklik ? QStringList({"020", "Nadurno delo", "ur", "4700"})
                                            : QStringList({"060", "Bolniška do 30 dni", "ur", "4702"});
        EXPECT_EQ(form->row(1), vrstica);
        EXPECT_EQ(stored(2), vrstica);
    }
}

// Every row the operator passes is written; the name is trimmed on a move but
// written as it is when the list opens. Esc keeps what was written.
TEST_F(GridtTest, MovesWriteEachRowAndEscKeepsTheLastOne)
{
    form->model->setData(form->model->index(1, 0), "110");
    openOn(1, 0);
    EXPECT_EQ(form->row(1), QStringList({"110", "  Regres za letni dopust  ", "EUR", "4710"}));
    const QList<std::pair<Qt::Key, QStringList>> steps = {
        {Qt::Key_Down, {"120", "Prevoz na delo", "EUR", "4711"}},
        {Qt::Key_Up, {"110", "Regres za letni dopust", "EUR", "4710"}},
        {Qt::Key_Up, {"070", "Praznik", "ur", "4701"}},
    };
    for (const auto &[key, row] : steps) {
        QTest::keyClick(list(), key);
        EXPECT_EQ(form->row(1), row);
    }
    type(list(), "15");
    EXPECT_EQ(form->row(1), QStringList({"150", "Odpravnina ob upokojitvi", "EUR", "4716"}));
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(picker().isVisible());
    EXPECT_EQ(form->row(1), QStringList({"150", "Odpravnina ob upokojitvi", "EUR", "4716"}));
    EXPECT_EQ(stored(2), QStringList({"150", "Odpravnina ob upokojitvi", "EUR", "4716"}));
}

// Closing forgets the further columns: a caller that names only the code column
// after one that used all four gets only the code written.
TEST_F(GridtTest, ALaterCallerWithOneColumnWritesOnlyThatColumn)
{
    openOn(1, 0);
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_EQ(picker().Tgridcol1, 0);
    EXPECT_EQ(picker().Ventipke, "{tab}");
    EXPECT_EQ(picker().TField3, "konto"); // names stay
    form->grid->setCurrentIndex(form->model->index(2, 0));
    form->odpri(false);
    ASSERT_TRUE(testpomoc::pocakajAktivno(&picker())) << "the window manager did not activate the list";
    type(list(), "05");
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(form->row(2), QStringList({"050", "Praznik", "ur", "4701"}));
}

// A caller that disabled its grid while the list is open gets it back enabled,
// also when the list closes because the focus went elsewhere.
TEST_F(GridtTest, TheCallingGridIsEnabledAgainWhenTheListCloses)
{
    form->disableGrid = true;
    openOn(1, 0);
    EXPECT_FALSE(form->grid->isEnabled());
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(form->grid->isEnabled());
    openOn(1, 0);
    EXPECT_FALSE(form->grid->isEnabled());
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(form.get()));
    EXPECT_FALSE(picker().isVisible());
    EXPECT_TRUE(form->grid->isEnabled());
}

TEST_F(GridtTest, SizeWidensNarrowColumnsAndOpensLeftwardsNearTheRightEdge)
{
    // A name wider than its column: the column takes the text's width and the window grows with it.
    form->prepare = [](Gridt &g) { g.Tabela->setColumnWidth(1, 40); };
    form->model->setData(form->model->index(1, 0), "160");
    openOn(1, 0);
    const int name = list()->columnWidth(1);
    EXPECT_GE(name,
              list()->fontMetrics().horizontalAdvance("Povračilo stroškov službenega potovanja v tujino"));
    int cols = 0;
    for (int i = 0; i < 4; ++i)
        cols += list()->columnWidth(i);
    const QRect cell = GridPicker::screenTwips(form->grid);
    // Without maxw the list may reach the calling grid's right edge.
    EXPECT_LE(picker().geometry().right() + 1, GridPicker::toPixels(cell.x() + cell.width()) + 1);
    EXPECT_GE(picker().width(), std::min(GridPicker::toPixels(600) + cols,
                                         GridPicker::toPixels(cell.x() + cell.width()) - picker().x()));
    picker().close();

    // The konto cell lies near the right edge, with more room on the left:
    // the list ends at the right edge of that column.
    form->prepare = nullptr;
    openOn(0, 3);
    const QRect r = form->grid->visualRect(form->model->index(0, 3));
    const QPoint cellRight = form->grid->viewport()->mapToGlobal(
        QPoint(form->grid->columnViewportPosition(3) + form->grid->columnWidth(3), r.bottom() + 1));
    EXPECT_EQ(picker().geometry().right() + 1, cellRight.x());
    EXPECT_EQ(picker().y(), cellRight.y());
    EXPECT_TRUE(picker().Levo);
    picker().close();
    EXPECT_FALSE(picker().Levo);
}

// The list dropped down under the pay-type cell of an hour line.
TEST_F(GridtTest, ScreenshotOfTheListUnderTheCell)
{
    openOn(1, 0);
    type(list(), "05");
    testpomoc::pump();
    EXPECT_TRUE(posnetek(*form, "Gridt.png"));
}

} // namespace
