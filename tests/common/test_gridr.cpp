#include "OknoZIzbirnikom.h"
#include "TempCompany.h"
#include "db/Recordset.h"
#include "ui/GridR.h"

#include "TestText.h"
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

using namespace db;

namespace
{

using testtext::type;

// Post offices as the company master data lists them.
const QList<QPair<QString, QString>> kPoste = {
    {"1000", "Ljubljana"},
    {"1230", "Domžale"},
    {"1241", "Kamnik"},
    {"1270", "Litija"},
    {"1290", "Grosuplje"},
    {"1310", "Ribnica"},
    {"1330", "Kočevje"},
    {"1360", "Vrhnika"},
    {"1370", "Logatec"},
    {"1380", "Cerknica"},
    {"1420", "Trbovlje"},
    {"2000", "Maribor"},
    {"2250", "Ptuj"},
    {"2380", "Slovenj Gradec"},
    {"3000", "Celje"},
    {"3250", "Rogaška Slatina"},
    {"3320", "Velenje"},
    {"4000", "Kranj"},
    {"4220", "Škofja Loka"},
    {"4260", "Bled"},
    {"4270", "Jesenice"},
    {"5000", "Nova Gorica"},
    {"5220", "Tolmin"},
    {"5270", "Ajdovščina"},
    {"6000", "Koper - Capodistria"},
    {"6210", "Sežana"},
    {"6230", "Postojna"},
    {"6320", "Portorož - Portorose"},
    {"8000", "Novo mesto"},
    {"8250", "Brežice"},
    {"8270", "Krško"},
    {"9000", "Murska Sobota"},
    {"9220", "Lendava - Lendva"},
};

// A caller as the company master data builds it: post code and place, each a
// look-up field that opens the picker over one post-office recordset, then an
// account field that takes the focus after a pick.
class PostOfficeForm : public QWidget
{
public:
    explicit PostOfficeForm(Connection *cn)
    {
        setObjectName("Vmaticni");
        setWindowTitle("Podatki o podjetju");
        auto *lay = new QFormLayout(this);
        Postnestevilke = new LookupCombo(this);
        Postnestevilke->setObjectName("Postnestevilke");
        imekraja = new LookupCombo(this);
        imekraja->setObjectName("imekraja");
        ziro = new QLineEdit(this);
        ziro->setObjectName("ziro");
        lay->addRow("Poštna številka", Postnestevilke);
        lay->addRow("Kraj", imekraja);
        lay->addRow("Transakcijski račun", ziro);
        resize(460, 440);
        move(40, 30);
        posta.open("SELECT Pošta, Kraj FROM poste", cn, adLockReadOnly);
        kraji.open("SELECT Kraj, Pošta FROM poste", cn, adLockReadOnly);
        QObject::connect(Postnestevilke, &LookupCombo::dropDown, this, [this] { odpri(Postnestevilke); });
        QObject::connect(imekraja, &LookupCombo::dropDown, this, [this] { odpri(imekraja); });
    }

    void odpri(LookupCombo *combo)
    {
        const bool poPosti = combo == Postnestevilke;
        Recordset &rs = poPosti ? posta : kraji;
        const QString kljuc = poPosti ? "Pošta" : "Kraj";
        QString text = combo->currentText().trimmed();
        rs.setFilter(text.isEmpty() ? QString() : kljuc + " >='" + text.replace("'", "''") + "' ");
        rs.setSort(kljuc);
        GridR &g = GridR::instance();
        g.rs = &rs;
        g.xcombo = combo;
        g.Xfield = kljuc;
        g.xtext = poPosti ? imekraja : Postnestevilke;
        g.Tfield = poPosti ? "Kraj" : "Pošta";
        g.bindTabela();
        g.placeUnder(combo);
        g.maxh = GridPicker::screenTwips(this).bottom() + 1;
        g.Levo = false;
        g.show();
    }

    LookupCombo *Postnestevilke;
    LookupCombo *imekraja;
    QLineEdit *ziro;
    Recordset posta;
    Recordset kraji;
};

class GridRTest : public testsupport::OknoZIzbirnikom<PostOfficeForm, GridR>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("ZUBSIF.MDB");
        QStringList ddl = {"CREATE TABLE poste (Pošta TEXT(4) COLLATE SL, Kraj TEXT(40) COLLATE SL)",
                           "CREATE TABLE partner (sifra TEXT(6) COLLATE SL, naziv TEXT(60) COLLATE SL)",
                           "INSERT INTO partner VALUES ('000101','Dacom trgovina d.o.o.')",
                           "INSERT INTO partner VALUES ('000102','D''Amico storitve s.p.')",
                           "INSERT INTO partner VALUES ('000103','Dars d.d.')"};
        for (const auto &p : kPoste)
            ddl << QString("INSERT INTO poste VALUES ('%1','%2')").arg(p.first, p.second);
        testsupport::createDatabase(path, ddl);
        odpriFormo(path);
    }

    // Opens the list of a field as the operator does: F4 on the combo.
    void dropDown(QComboBox *combo)
    {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_F4);
        ASSERT_TRUE(picker().isVisible());
        ASSERT_TRUE(testpomoc::pocakajAktivno(&picker())) << "the window manager did not activate the list";
        ASSERT_EQ(QApplication::focusWidget(), picker().Tabela);
    }
};

// Typing in the place column moves to the first place that begins with what
// was typed, and the combo and the post code follow at once.
TEST_F(GridRTest, IncrementalSearchMovesToFirstMatchAndFillsBothFields)
{
    struct Case {
        QStringList bursts; // typed quickly; a pause longer than the time window between bursts
        QString kraj;
        QString posta;
    };
    const QList<Case> cases = {
        {{"N"}, "Nova Gorica", "5000"},
        {{"Nov"}, "Nova Gorica", "5000"},
        {{"Novo"}, "Novo mesto", "8000"},
        {{"Kr"}, "Kranj", "4000"},
        {{"krš"}, "Krško", "8270"}, // letter case ignored, š after s
        {{"šk"}, "Škofja Loka", "4220"},
        {{"No", "v"}, "Velenje", "3320"},              // after the pause v starts a new search
        {{"Ko", "p"}, "Portorož - Portorose", "6320"}, // not "Kop" (Koper): the pause made it "p"
        {{"Mb"}, "Maribor", "2000"},                   // nothing begins with Mb: the list stays on the M row
    };
    // The picker's clock, at 10:00 and still while a burst is typed; a pause moves it on.
    double ura = 36000;
    picker().uraIskanja = [&ura] { return ura; };
    struct Vrni {
        ~Vrni() { GridR::instance().uraIskanja = nullptr; }
    } vrni;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bursts.join('|').toStdString());
        form->imekraja->setEditText("");
        dropDown(form->imekraja);
        EXPECT_EQ(form->imekraja->currentText(), "Ajdovščina"); // the first row is written on opening
        for (int i = 0; i < c.bursts.size(); ++i) {
            if (i > 0)
                ura += 1.6;
            type(list(), c.bursts[i]);
        }
        EXPECT_EQ(form->imekraja->currentText(), c.kraj);
        EXPECT_EQ(form->Postnestevilke->currentText(), c.posta);
        EXPECT_EQ(list()->model()->index(list()->currentIndex().row(), 0).data().toString(), c.kraj);
        picker().close();
    }
}

TEST_F(GridRTest, SearchThatFindsNothingStaysOnThePreviousRowAndBackspaceRestarts)
{
    dropDown(form->imekraja);
    type(list(), "Lj");
    EXPECT_EQ(form->imekraja->currentText(), "Ljubljana");
    type(list(), "x"); // "Ljx" finds nothing
    EXPECT_EQ(form->imekraja->currentText(), "Ljubljana");
    EXPECT_EQ(form->Postnestevilke->currentText(), "1000");
    QTest::keyClick(list(), Qt::Key_Backspace);
    type(list(), "B"); // a new search, not "LjxB"
    EXPECT_EQ(form->imekraja->currentText(), "Bled");
}

// A typed apostrophe is part of the name searched for.
TEST_F(GridRTest, SearchFindsNamesWithAnApostrophe)
{
    Recordset rs;
    rs.open("SELECT naziv, sifra FROM partner ORDER BY naziv", &cn);
    auto *naziv = new QComboBox(form.get());
    naziv->setEditable(true);
    static_cast<QFormLayout *>(form->layout())->addRow("Partner", naziv);
    GridR &g = picker();
    g.rs = &rs;
    g.xcombo = naziv;
    g.Xfield = "naziv";
    g.xtext = form->ziro;
    g.Tfield = "sifra";
    g.bindTabela();
    g.placeUnder(naziv);
    g.show();
    ASSERT_TRUE(testpomoc::pocakajAktivno(&g)) << "the window manager did not activate the list";
    type(list(), "D'A");
    EXPECT_EQ(naziv->currentText(), "D'Amico storitve s.p.");
    EXPECT_EQ(form->ziro->text(), "000102");
}

// Enter (or a double click) picks the row: the focus goes back to the combo
// and the Tab sent after it moves on to the next field.
TEST_F(GridRTest, EnterAndDoubleClickPickTheRowAndMoveToTheNextField)
{
    for (bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double click" : "Enter");
        form->Postnestevilke->setEditText("80");
        dropDown(form->Postnestevilke);
        EXPECT_EQ(form->Postnestevilke->currentText(), "8000"); // filtered from what was typed
        EXPECT_EQ(form->imekraja->currentText(), "Novo mesto");
        if (doubleClick) {
            const QRect r = list()->visualRect(list()->model()->index(2, 1));
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            QTest::keyClick(list(), Qt::Key_Down);
            QTest::keyClick(list(), Qt::Key_Down);
            QTest::keyClick(list(), Qt::Key_Return);
        }
        EXPECT_FALSE(picker().isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->Postnestevilke);
        // The Tab arrives through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == form->imekraja; }, 10000));
        EXPECT_EQ(QApplication::focusWidget(), form->imekraja);
        EXPECT_EQ(form->Postnestevilke->currentText(), "8270");
        EXPECT_EQ(form->imekraja->currentText(), "Krško");
    }
}

TEST_F(GridRTest, PageDownAndEscKeepTheRowTheListStandsOn)
{
    form->imekraja->setEditText("Ko");
    dropDown(form->imekraja);
    EXPECT_EQ(form->imekraja->currentText(), "Kočevje");
    QTest::keyClick(list(), Qt::Key_PageDown);
    const int row = list()->currentIndex().row();
    EXPECT_GT(row, 1);
    const QString kraj = list()->model()->index(row, 0).data().toString();
    const QString posta = list()->model()->index(row, 1).data().toString();
    EXPECT_EQ(form->imekraja->currentText(), kraj);
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(picker().isVisible());
    // Not the "Ko" typed before opening: the row current at Esc.
    EXPECT_EQ(form->imekraja->currentText(), kraj);
    EXPECT_EQ(form->Postnestevilke->currentText(), posta);
    // Once the form has the keys again, what was sent after Esc has arrived: no Tab.
    ASSERT_TRUE(testpomoc::pocakajOkno(form.get()))
        << "the window manager did not give the form the keys back";
    testpomoc::pump();
    EXPECT_NE(QApplication::focusWidget(), form->ziro);
}

TEST_F(GridRTest, EmptyListOpensOneRowHighWritesNothingAndEnterStillMovesOn)
{
    form->Postnestevilke->setEditText("99");
    form->imekraja->setEditText("nespremenjeno");
    dropDown(form->Postnestevilke);
    const int row = list()->verticalHeader()->defaultSectionSize();
    EXPECT_EQ(picker().height(), GridPicker::toPixels(350 + GridPicker::toTwips(row)));
    EXPECT_EQ(form->Postnestevilke->currentText(), "99");
    EXPECT_EQ(form->imekraja->currentText(), "nespremenjeno");
    type(list(), "1");
    EXPECT_EQ(form->Postnestevilke->currentText(), "99");
    QTest::keyClick(list(), Qt::Key_Return);
    // The Tab arrives through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == form->imekraja; }, 10000));
    EXPECT_EQ(QApplication::focusWidget(), form->imekraja);
}

// Width from the columns, height from the visible rows, the limits and the leftward list.
TEST_F(GridRTest, SizeAndPlaceFollowTheLimits)
{
    Recordset rs;
    rs.open("SELECT Pošta, Kraj FROM poste ORDER BY Pošta", &cn);
    // Width from the columns of the listed rows, and the row height, in twips.
    const auto natural = [&](const QString &filter) {
        rs.setFilter(filter);
        GridR &g = picker();
        g.rs = &rs;
        g.bindTabela();
        const int cols = GridPicker::toTwips(g.Tabela->columnWidth(0) + g.Tabela->columnWidth(1));
        return std::pair{600 + cols, GridPicker::toTwips(g.Tabela->verticalHeader()->defaultSectionSize())};
    };
    struct Case {
        const char *name;
        QString filter;
        bool levo;
        // From the natural width w: Left, Top, maxw and maxh as a rectangle's x, y, width and height.
        std::function<QRect(int w)> given;
        // The window's rectangle, from w and the row height.
        std::function<QRect(int w, int row)> expected;
    };
    const QString shortList = "Pošta < '1250'"; // three rows
    const QList<Case> cases = {
        {"no limits", shortList, false, [](int) { return QRect(3000, 1500, 0, 0); },
         [](int w, int row) { return QRect(3000, 1500, w, 350 + 4 * row); }},
        {"maxw cuts the width", shortList, false, [](int w) { return QRect(3000, 1500, 3000 + w - 300, 0); },
         [](int w, int row) { return QRect(3000, 1500, w - 300, 350 + 4 * row); }},
        {"maxw beyond the list", shortList, false, [](int w) { return QRect(3000, 1500, 3000 + w + 900, 0); },
         [](int w, int row) { return QRect(3000, 1500, w, 350 + 4 * row); }},
        {"leftwards with room", shortList, true, [](int) { return QRect(9000, 1500, 1, 0); },
         [](int w, int row) { return QRect(9000 - w, 1500, w, 350 + 4 * row); }},
        {"leftwards without room", shortList, true, [](int w) { return QRect(w - 300, 1500, 0, 0); },
         [](int w, int row) { return QRect(0, 1500, w - 300, 350 + 4 * row); }},
        {"maxh ends a long list", "", false, [](int) { return QRect(3000, 1500, 0, 4500); },
         [](int w, int) { return QRect(3000, 1500, w, 3000); }},
        {"maxh leaves no room", shortList, false, [](int) { return QRect(3000, 4500, 0, 3000); },
         [](int w, int row) { return QRect(3000, 4500, w, 350 + 2 * row); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [w, row] = natural(c.filter);
        GridR &g = picker();
        g.xcombo = form->Postnestevilke;
        g.Levo = c.levo;
        const QRect given = c.given(w);
        g.Left = given.x();
        g.Top = given.y();
        g.maxw = given.width();
        g.maxh = given.height();
        g.show();
        const QRect e = c.expected(w, row);
        EXPECT_EQ(g.geometry(), QRect(GridPicker::toPixels(e.x()), GridPicker::toPixels(e.y()),
                                      GridPicker::toPixels(e.width()), GridPicker::toPixels(e.height())));
        g.close();
    }
    // A long list shows as many rows as fit at the loaded size, each one whole.
    const int row = natural(QString()).second;
    GridR &g = picker();
    g.Top = 1500;
    g.show();
    const int rows = g.Tabela->viewport()->height() / g.Tabela->verticalHeader()->defaultSectionSize();
    EXPECT_GE(rows, 8);
    EXPECT_EQ(g.height(), GridPicker::toPixels(350 + (rows + 1) * row));
}

// Wherever a caller puts it, a list opens wholly inside the screen, as every window does.
TEST_F(GridRTest, EveryListOpensInsideTheScreen)
{
    const QRect zaslon = QGuiApplication::primaryScreen()->availableGeometry();
    Recordset rs;
    rs.open("SELECT Pošta, Kraj FROM poste ORDER BY Pošta", &cn);
    struct Case {
        const char *name;
        QPoint kje; // Left and Top in pixels
        bool levo;
        int maxh; // pixels; 0: none
    };
    const Case cases[] = {
        {"at the right edge", {zaslon.right() - 60, 200}, false, 0},
        {"at the bottom edge", {200, zaslon.bottom() - 40}, false, 0},
        {"at the bottom right corner",
         {zaslon.right() - 10, zaslon.bottom() - 10},
         false,
         zaslon.bottom() + 400},
        {"leftwards at the left edge", {zaslon.left() + 30, 200}, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridR &g = picker();
        g.rs = &rs;
        g.bindTabela();
        g.xcombo = form->Postnestevilke;
        g.Xfield = "Pošta";
        g.Levo = c.levo;
        g.Left = GridPicker::toTwips(c.kje.x());
        g.Top = GridPicker::toTwips(c.kje.y());
        g.maxh = GridPicker::toTwips(c.maxh);
        g.show();
        // The list as the screen shows it. Qt reads the frame of a window shown again before the window
        // manager has framed it anew (a stale frame, once even of negative width): on a real window
        // system the server's place, size and frame are read once it has the list where Qt put it.
        QRect naZaslonu = g.frameGeometry();
        if (testpomoc::sUpraviteljemOken()) {
            std::optional<QRect> obseg;
            std::optional<QMargins> okvir;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    obseg = testpomoc::obsegNaStrezniku(&g);
                    okvir = testpomoc::okvirNaStrezniku(&g);
                    return obseg && okvir && *obseg == g.geometry();
                },
                10000))
                << qPrintable(testpomoc::stanjeNaStrezniku(&g));
            naZaslonu = obseg->marginsAdded(*okvir);
        }
        EXPECT_TRUE(zaslon.contains(naZaslonu))
            << naZaslonu.x() << "," << naZaslonu.y() << " " << naZaslonu.width() << "x" << naZaslonu.height();
        // Still a list of some rows, not squeezed to nothing.
        EXPECT_GE(g.height(),
                  GridPicker::toPixels(
                      350 + 2 * GridPicker::toTwips(g.Tabela->verticalHeader()->defaultSectionSize())));
        g.close();
    }
}

// Closing (here: another window takes the focus) lets go of what the caller lent.
TEST_F(GridRTest, LosingTheFocusClosesAndReleasesTheCallersObjects)
{
    dropDown(form->Postnestevilke);
    picker().maxw = 9000;
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(form.get()));
    EXPECT_FALSE(picker().isVisible());
    EXPECT_EQ(picker().rs, nullptr);
    EXPECT_EQ(picker().xcombo, nullptr);
    EXPECT_EQ(picker().xtext, nullptr);
    EXPECT_EQ(picker().maxw, 0);
    EXPECT_EQ(picker().Xfield, "Pošta"); // field names stay
    // The recordset's later moves no longer reach the combo.
    const QString before = form->Postnestevilke->currentText();
    form->posta.moveLast();
    EXPECT_EQ(form->Postnestevilke->currentText(), before);
}

// The list dropped down under the post-code field of the company data.
TEST_F(GridRTest, ScreenshotOfTheListUnderTheField)
{
    form->imekraja->setEditText("Ko");
    dropDown(form->imekraja);
    type(list(), "Kr");
    testpomoc::pump();
    EXPECT_TRUE(posnetek(*form, "GridR.png"));
}

} // namespace
