// The program's end asked during the commands of the employee windows, the entry of the month's lines
// and the cost centres' shares that let events through.

#include "KonecPrograma.h"
#include "OknoZaposlenih.h"
#include "entry/FRMVNOSUR.h"
#include "entry/VrsticnaTabela.h"
#include "sifdelstrm.h"
#include "ui/GridR.h"
#include "ui/Gridt.h"
#include "vdrugistroski.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace konecprograma
{

namespace
{

// A field entered as an operator enters it: focus, the old text replaced by typing, Tab.
void vpisi(QWidget *w, const QString &t)
{
    w->setFocus(Qt::TabFocusReason);
    testpomoc::pump();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    QTest::keyClick(w, Qt::Key_Delete);
    for (QChar c : t)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(w, Qt::Key_Tab);
    testpomoc::pump();
}

// A toolbar's button as the operator presses it.
QAbstractButton *gumbOrodjarne(QWidget *okno, const char *akcija)
{
    auto *a = okno->findChild<QAction *>(QString::fromLatin1(akcija));
    EXPECT_TRUE(a) << akcija;
    if (!a)
        return nullptr;
    for (QToolBar *t : okno->findChildren<QToolBar *>())
        if (auto *b = qobject_cast<QAbstractButton *>(t->widgetForAction(a)))
            return b;
    ADD_FAILURE() << akcija << " has no button";
    return nullptr;
}

// The entry of the month's lines on its run date, the first employee selected.
FRMVNOSUR *vnos(KonecPrograma &t)
{
    auto *w = static_cast<FRMVNOSUR *>(t.odpri("FRMVNOSUR"));
    if (!w)
        return nullptr;
    vpisi(w->datum, QStringLiteral("31012012"));
    EXPECT_EQ(w->datum->text(), QStringLiteral("31.01.2012"));
    EXPECT_TRUE(w->imaZaposlenega());
    // "Dodaj vsem": the command walks every employee.
    QTest::mouseClick(w->Opavtovnos[1], Qt::LeftButton);
    EXPECT_TRUE(w->Opavtovnos[1]->isChecked());
    return w;
}

// The pay type's list dropped under the code cell of the first pay line; Enter (or a double click) takes
// the row the list stands on, written into the cell, and moves on.
Zacetek izbiraSifre(KonecPrograma &t, bool dvoklik)
{
    FRMVNOSUR *w = vnos(t);
    if (!w)
        return Zacetek{};
    payroll::VrsticnaTabela *g = w->Tabelavp;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    testpomoc::pump();
    QTest::keyClick(g, Qt::Key_F4);
    testpomoc::pump();
    Gridt &izbirnik = Gridt::instance();
    EXPECT_TRUE(izbirnik.isVisible());
    if (!izbirnik.isVisible() || !izbirnik.rs)
        return Zacetek{};
    QTableView *seznam = izbirnik.Tabela;
    QTest::keyClick(seznam, Qt::Key_End);
    const QString sifra = izbirnik.rs->text(QStringLiteral("sifra")).trimmed();
    EXPECT_FALSE(sifra.isEmpty());
    return Zacetek{w, [g = QPointer<payroll::VrsticnaTabela>(g), seznam, sifra, dvoklik] {
                       if (dvoklik)
                           QTest::mouseDClick(seznam->viewport(), Qt::LeftButton, {},
                                              seznam->visualRect(seznam->currentIndex()).center());
                       else
                           QTest::keyClick(seznam, Qt::Key_Return);
                       // Pressed again inside the first pick: refused, the list stays.
                       if (Gridt::instance().isVisible())
                           return;
                       // The window goes after the pick, which is in its cell.
                       ASSERT_TRUE(g) << "the window was deleted under the pick";
                       EXPECT_EQ(g->model()->index(0, 0).data().toString().trimmed(), sifra);
                   }};
}

const Ukaz zaposleni[] = {
    {"ZaposleniZapri",
     [](KonecPrograma &t) {
         auto *w = static_cast<OknoZaposlenih *>(t.odpri("vkadri"));
         return w ? Zacetek{w, KonecPrograma::klik(w->zapri)} : Zacetek{};
     },
     "Vnos podatkov o zaposlenih", false, 1},
    {"ZaposleniNovaStevilka",
     [](KonecPrograma &t) {
         auto *w = static_cast<OknoZaposlenih *>(t.odpri("vkadri"));
         if (!w)
             return Zacetek{};
         // The employee's number changed and saved: the dependent rows follow it in one step.
         auto *oznaka = qobject_cast<QLineEdit *>(w->polje(QStringLiteral("oznaka")));
         EXPECT_TRUE(oznaka);
         if (!oznaka)
             return Zacetek{};
         EXPECT_FALSE(oznaka->text().isEmpty());
         vpisi(oznaka, oznaka->text() + QStringLiteral("9"));
         return Zacetek{w, KonecPrograma::klik(w->shrani)};
     },
     "Vnos podatkov o zaposlenih", false, 1},
    {"ZaposleniNovi",
     [](KonecPrograma &t) {
         auto *w = static_cast<OknoZaposlenih *>(t.odpri("vkadri"));
         if (!w)
             return Zacetek{};
         // Only the active employees are shown: "Novi" shows them all before the new row.
         EXPECT_TRUE(w->Option1[0]->isChecked());
         EXPECT_FALSE(w->rs.filter().isEmpty());
         return Zacetek{w, KonecPrograma::klik(gumbOrodjarne(w, "Novi"))};
     },
     "Vnos podatkov o zaposlenih", false, 1},
    {"DrugiStroskiZapri",
     [](KonecPrograma &t) {
         auto *w = static_cast<vdrugistroski *>(t.odpri("vdrugistroski"));
         if (!w)
             return Zacetek{};
         // The month has no other costs: the row begun for the empty list is dropped first.
         QTest::mouseClick(w->opusti, Qt::LeftButton);
         testpomoc::pump();
         EXPECT_FALSE(w->urejanje());
         return Zacetek{w, KonecPrograma::klik(gumbOrodjarne(w, "zapri"))};
     },
     "Vnos drugih stroškov dela", false, 1},
    {"VnosMinuloDeloVsem",
     [](KonecPrograma &t) {
         FRMVNOSUR *w = vnos(t);
         return w ? Zacetek{w, KonecPrograma::klik(w->CMDminulo)} : Zacetek{};
     },
     "VNOS OBRAČUNSKIH PODATKOV", false},
    {"VnosStimulacijeVsem",
     [](KonecPrograma &t) {
         FRMVNOSUR *w = vnos(t);
         return w ? Zacetek{w, KonecPrograma::klik(w->Command3)} : Zacetek{};
     },
     "VNOS OBRAČUNSKIH PODATKOV", false},
    {"VnosIzravnavaVsem",
     [](KonecPrograma &t) {
         FRMVNOSUR *w = vnos(t);
         if (!w)
             return Zacetek{};
         vpisi(w->urizravnave, QStringLiteral("168"));
         return Zacetek{w, KonecPrograma::klik(w->izravnava)};
     },
     "VNOS OBRAČUNSKIH PODATKOV", false},
    {"VnosNovi",
     [](KonecPrograma &t) {
         FRMVNOSUR *w = vnos(t);
         if (!w)
             return Zacetek{};
         // From the employees' list the new line goes into the pay lines.
         QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                           w->Tabela->visualRect(w->Tabela->model()->index(0, 0)).center());
         testpomoc::pump();
         EXPECT_EQ(w->aktivnatabela, 1);
         return Zacetek{w, KonecPrograma::klik(gumbOrodjarne(w, "Novi"))};
     },
     "VNOS OBRAČUNSKIH PODATKOV", false, 1},
    {"VnosIzbiraSifre", [](KonecPrograma &t) { return izbiraSifre(t, false); }, "VNOS OBRAČUNSKIH PODATKOV",
     false, 1},
    {"VnosIzbiraSifreZDvoklikom", [](KonecPrograma &t) { return izbiraSifre(t, true); },
     "VNOS OBRAČUNSKIH PODATKOV", false, 1},
    {"ZaposleniIzbiraStroskovnegaMesta",
     [](KonecPrograma &t) {
         auto *w = static_cast<OknoZaposlenih *>(t.odpri("vkadri"));
         if (!w)
             return Zacetek{};
         // The cost centre's list dropped under its field; Enter takes the row the list stands on.
         auto *strm = qobject_cast<QComboBox *>(w->polje(QStringLiteral("STRM")));
         EXPECT_TRUE(strm && strm->lineEdit());
         if (!strm || !strm->lineEdit())
             return Zacetek{};
         mesecokna::odpriZavihek(strm);
         QTest::mouseClick(strm->lineEdit(), Qt::LeftButton);
         testpomoc::pump();
         QTest::keyClick(strm->lineEdit(), Qt::Key_F4);
         testpomoc::pump();
         GridR &izbirnik = GridR::instance();
         EXPECT_TRUE(izbirnik.isVisible());
         if (!izbirnik.isVisible() || !izbirnik.rs)
             return Zacetek{};
         QTableView *seznam = izbirnik.Tabela;
         QTest::keyClick(seznam, Qt::Key_End);
         const QString sifra = strm->currentText();
         EXPECT_FALSE(sifra.isEmpty());
         return Zacetek{w, [strm = QPointer<QComboBox>(strm), seznam, sifra] {
                            QTest::keyClick(seznam, Qt::Key_Return);
                            if (GridR::instance().isVisible())
                                return;
                            ASSERT_TRUE(strm) << "the window was deleted under the pick";
                            EXPECT_EQ(strm->currentText(), sifra);
                        }};
     },
     "Vnos podatkov o zaposlenih", false, 1},
    {"DelezStroskovnihMest",
     [](KonecPrograma &t) {
         auto *w = static_cast<sifdelstrm *>(t.odpri("sifdelstrm"));
         if (!w)
             return Zacetek{};
         vpisi(w->Datumod, QStringLiteral("01012012"));
         vpisi(w->Datumdo, QStringLiteral("31012012"));
         return Zacetek{w, KonecPrograma::klik(w->Command1)};
     },
     "ZAPOSLENI PO STROŠKOVNIH MESTIH", false, 1},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Zaposleni, KonecPrograma, ::testing::ValuesIn(zaposleni), imeVrstice);

} // namespace konecprograma
