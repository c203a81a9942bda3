// The program's end asked during the commands of the lists: a grid's transfer to a spreadsheet or a
// text document from a list window, the build of a report list, and the payment orders' register
// (the walk through its orders, the wait for the first order's print).

#include "DosPartner.h"
#include "GradnikiSeznamov.h"
#include "KonecPrograma.h"
#include "Session.h"
#include "SeznamDialog.h"
#include "Sifrant.h"
#include "Virman.h"
#include "entry/frmpregpromet.h"
#include "frmVStranke.h"
#include "izpis_virmanov.h"
#include "pripra.h"
#include "text/RWINI1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <memory>

namespace konecprograma
{

// Named so that the rows of every group can share one unity source.
namespace seznami
{

// A click into a box, its text selected over, the new text typed, Tab out.
void vpisi(QLineEdit *polje, const QString &besedilo)
{
    QTest::mouseClick(polje, Qt::LeftButton);
    polje->selectAll();
    QTest::keyClicks(polje, besedilo);
    QTest::keyClick(polje, Qt::Key_Tab);
    testpomoc::pump();
}

// The review of every posted line (more than fifty in the month: the transfer lets events through at
// every fiftieth), and its toolbar button.
Zacetek prenos(KonecPrograma &t, const char *gumb)
{
    auto *w = qobject_cast<frmpregpromet *>(t.odpri("frmpregpromet"));
    if (!w)
        return {};
    EXPECT_GE(w->rs.recordCount(), 50);
    QAction *a = w->Gumbi->findChild<QAction *>(QString::fromLatin1(gumb));
    EXPECT_TRUE(a) << gumb;
    if (!a)
        return {};
    return {w, KonecPrograma::klik(qobject_cast<QAbstractButton *>(w->Gumbi->widgetForAction(a)))};
}

// A report list of the month's salary run; its builder lets events through at every line read.
Zacetek seznam(KonecPrograma &t, const char *ime)
{
    auto *d = qobject_cast<reports::SeznamDialog *>(t.odpri(ime));
    if (!d)
        return {};
    vpisi(d->Datumod, QStringLiteral("31012012"));
    if (d->Datumdo && d->Datumdo->isVisible())
        vpisi(d->Datumdo, QStringLiteral("31012012"));
    return {d, [d] {
                const int prej = std::exchange(reports::gradniki::razmikDogodkov(), 0);
                QTest::mouseClick(d->Dodaj, Qt::LeftButton);
                reports::gradniki::razmikDogodkov() = prej;
            }};
}

// The salary run's payment orders prepared as the operator prepares them; the register opens by itself
// on them.
payments::izpis_virmanov *register_(KonecPrograma &t)
{
    auto *p = qobject_cast<payments::pripra *>(t.odpri("pripra"));
    if (!p)
        return nullptr;
    vpisi(p->Datumod, QStringLiteral("31012012"));
    QTest::mouseClick(p->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    auto *r = qobject_cast<payments::izpis_virmanov *>(app::Okna::odprto("izpis_virmanov"));
    EXPECT_TRUE(r && r->isVisible());
    if (!r || !r->reg())
        return nullptr;
    EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(r));
    testpomoc::pump();
    EXPECT_GT(r->reg()->rs().recordCount(), 1);
    return r;
}

// The operator closing the order on the screen once the program's end has let the register go (it is
// hidden then), for as long as the timer lives.
std::unique_ptr<QTimer> zapiraNaloge(const QPointer<payments::izpis_virmanov> &reg)
{
    auto operater = std::make_unique<QTimer>();
    QObject::connect(operater.get(), &QTimer::timeout, [reg] {
        auto *v = qobject_cast<payments::Virman *>(QApplication::activeModalWidget());
        if (v && (!reg || !reg->isVisible()))
            QTest::keyClick(v, Qt::Key_Escape);
    });
    operater->start(0);
    return operater;
}

// "Kontrola vsakega virmana pred izpisom" and "Izpis virmanov": each order in its dialog. The operator
// closes the order on the screen once the program's end has let the register go (it is hidden then).
Zacetek pregledVirmanov(KonecPrograma &t)
{
    payments::izpis_virmanov *r = register_(t);
    if (!r)
        return {};
    QTest::mouseClick(r->Check2, Qt::LeftButton, {}, QPoint(8, r->Check2->height() / 2));
    EXPECT_TRUE(r->Check2->isChecked());
    const QPointer<payments::izpis_virmanov> reg(r);
    return {r, [reg] {
                const std::unique_ptr<QTimer> operater = zapiraNaloge(reg);
                QTest::mouseClick(reg->Command1, Qt::LeftButton);
            }};
}

// "Priprava datoteke" with the same check: each order in its dialog before the file is written; a walk the
// program's end stopped writes no file.
Zacetek datotekaSPregledom(KonecPrograma &t)
{
    payments::izpis_virmanov *r = register_(t);
    if (!r)
        return {};
    QTest::mouseClick(r->Check2, Qt::LeftButton, {}, QPoint(8, r->Check2->height() / 2));
    EXPECT_TRUE(r->Check2->isChecked());
    EXPECT_TRUE(r->OptionTKDIS->isChecked());
    EXPECT_GE(r->ComboZR->currentText().trimmed().size(), 10);
    const QString tkdis = r->tkdis->text();
    EXPECT_FALSE(tkdis.trimmed().isEmpty());
    const QPointer<payments::izpis_virmanov> reg(r);
    return {r, [reg, tkdis] {
                const std::unique_ptr<QTimer> operater = zapiraNaloge(reg);
                QTest::mouseClick(reg->EP, Qt::LeftButton);
                EXPECT_FALSE(QFileInfo::exists(tkdis)) << qPrintable(tkdis);
            }};
}

// An order opened from the register and "Shrani in natisni": the first print waits for the report window.
Zacetek prviTisk(KonecPrograma &t)
{
    payments::izpis_virmanov *r = register_(t);
    if (!r)
        return {};
    EXPECT_TRUE(r->prvitisk);
    QAction *postavke = r->Gumbi->findChild<QAction *>(QStringLiteral("Postavke"));
    EXPECT_TRUE(postavke);
    if (!postavke)
        return {};
    QTest::mouseClick(r->Gumbi->widgetForAction(postavke), Qt::LeftButton);
    testpomoc::pump();
    payments::Virman *v = r->findChild<payments::Virman *>();
    EXPECT_TRUE(v && v->isVisible());
    if (!v)
        return {};
    return {r, KonecPrograma::klik(v->Command1)};
}

// A partner of the month opened from the list and saved ("Dodaj"), in a company that names a DOS program:
// the save hands the partner's file to that program (started here by a stand-in) between two passes
// through the events.
Zacetek partner(KonecPrograma &t)
{
    const rv::Session &s = rv::Session::current();
    const QString mapa = QFileInfo(s.potIni).absolutePath() + QStringLiteral("/dos");
    EXPECT_TRUE(QDir().mkpath(mapa));
    RWINI1::pisiIniNiz(s.sekcijaFirme, QStringLiteral("dospazur"), s.potIni,
                       mapa + QStringLiteral("/DOSPR.EXE"));
    auto *w = qobject_cast<codelists::Sifrant *>(t.odpri("sifStranke"));
    if (!w)
        return {};
    EXPECT_GT(w->Tabela->model()->rowCount(), 0);
    w->Tabela->setCurrentIndex(w->Tabela->model()->index(0, 0));
    w->gumb(QStringLiteral("Postavke"));
    testpomoc::pump();
    QWidget *ed = app::Okna::odprto("frmVStranke");
    EXPECT_TRUE(ed && ed->isVisible());
    if (!ed)
        return {};
    EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(ed));
    testpomoc::pump();
    // The month's partners were entered without a group; a save asks for one.
    auto *skupina =
        qobject_cast<QComboBox *>(static_cast<partners::frmVStranke *>(ed)->polje(QStringLiteral("skupina")));
    EXPECT_TRUE(skupina && skupina->lineEdit());
    if (!skupina || !skupina->lineEdit())
        return {};
    QTest::mouseClick(skupina->lineEdit(), Qt::LeftButton);
    skupina->lineEdit()->selectAll();
    QTest::keyClicks(skupina->lineEdit(), QStringLiteral("A"));
    testpomoc::pump();
    auto *dodaj = ed->findChild<QPushButton *>(QStringLiteral("Dodaj"));
    EXPECT_TRUE(dodaj);
    if (!dodaj)
        return {};
    return {ed, [dodaj] {
                const partners::ZaganjalnikDos prej = std::exchange(
                    partners::zaganjalnikDos(), [](const QString &, const QStringList &) { return true; });
                QTest::mouseClick(dodaj, Qt::LeftButton);
                partners::zaganjalnikDos() = prej;
            }};
}

const Ukaz vrstice[] = {
    {"PrenosExcel", [](KonecPrograma &t) { return prenos(t, "Excel"); }, "Prenos v excel (PREGLED PROMETOV)",
     true, 1},
    {"PrenosWord", [](KonecPrograma &t) { return prenos(t, "Word"); }, "Prenos v word (PREGLED PROMETOV)",
     true, 1},
    {"Izpisprisp", [](KonecPrograma &t) { return seznam(t, "Izpisprisp"); }, "IZPIS RAZČLENITVE PRISPEVKOV",
     false},
    {"Izpisref", [](KonecPrograma &t) { return seznam(t, "Izpisref"); }, "IZPIS PLAČIL PO ZAPOSLENIH", false},
    {"PregledVirmanov", pregledVirmanov, "IZBIRA IN IZPIS VIRMANOV", true},
    {"DatotekaSPregledom", datotekaSPregledom, "IZBIRA IN IZPIS VIRMANOV", true},
    {"PrviTiskVirmana", prviTisk, "Izpis virmana", false},
    {"Partner", partner, "AŽURIRANJE PODATKOV ", false},
};

} // namespace seznami

INSTANTIATE_TEST_SUITE_P(Seznami, KonecPrograma, ::testing::ValuesIn(seznami::vrstice), imeVrstice);
// The report lists' dialogs.
INSTANTIATE_TEST_SUITE_P(Seznami, ZapiranjeMedUkazom,
                         ::testing::ValuesIn(izberiVrstice(seznami::vrstice, {"Izpisprisp", "Izpisref"})),
                         imeVrstice);

} // namespace konecprograma
