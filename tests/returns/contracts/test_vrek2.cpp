#include "PogodbeFixture.h"
#include "RegistracijaIzpisi.h"
#include "TestPomoc.h"
#include "contracts/ObracunPogodbe.h"
#include "contracts/vrek2.h"
#include "frmTISK.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/GridR.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using namespace pogodbetest;
using testpomoc::pump;

namespace
{

class Vrek2Okno : public PogodbeFixture
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        stopnjePrimera("40");
        vrsta("40", "Dohodek iz pogodbenega dela", "1110");
        oseba("7", "Čampa", "Žiga");
        oseba("8", "Kos", "Ana", "15");
    }
    void TearDown() override
    {
        delete w.data();
        PogodbeFixture::TearDown();
    }
    void odpri()
    {
        w = new returns::vrek2;
        w->show();
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        pump();
    }
    template <typename T = QWidget> T *del(const char *ime)
    {
        return w->findChild<T *>(QString::fromLatin1(ime));
    }
    // Clicks into a field, types the text over what it holds and leaves with Tab, as an operator does.
    void vpisi(const char *ime, const QString &besedilo) { vpisiPolje(del(ime), besedilo); }
    void klikni(const char *ime)
    {
        QTest::mouseClick(del<QPushButton>(ime), Qt::LeftButton);
        pump();
    }
    QPointer<returns::vrek2> w;
};

} // namespace

TEST_F(Vrek2Okno, NewEntryCalculatedThroughTheButton)
{
    odpri();
    // An empty table opens on a blank new entry.
    EXPECT_EQ(w->recordset()->editMode(), db::adEditAdd);
    vpisi("datumo", "31032008");
    vpisi("datumi", "05042008");
    vpisi("Zap", "7");
    EXPECT_EQ(del<QLabel>("NazivP")->text(), "Čampa Žiga");
    vpisi("sd", "40");
    EXPECT_EQ(del<QLineEdit>("vrstaizplacila")->text(), "1110 Dohodek iz pogodbenega dela");
    vpisi("bruto", "1000");
    vpisi("olajsava", "10");
    vpisi("osnova", "30");
    klikni("shrani");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    const auto r = cn().query("SELECT Id, delavec, sd, datumo, normirani, neto, uporabnik FROM rek2").rows;
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][1].toString(), "7");
    EXPECT_EQ(r[0][3].toString().left(10), "2008-03-31");
    EXPECT_DOUBLE_EQ(r[0][4].toDouble(), 100);
    EXPECT_DOUBLE_EQ(r[0][5].toDouble(), 620);
    EXPECT_EQ(r[0][6].toString(), "marko");
    EXPECT_EQ(vrstice(r[0][0].toLongLong()),
              (QStringList{"1 11 15.5 155", "2 21 8.85 88.5", "5 01 25 225", "7 71 30 30"}));
    EXPECT_EQ(del<QLineEdit>("neto")->text(), "620,00");
    auto *t = del<QTableView>("Tabela");
    EXPECT_EQ(t->model()->index(0, 1).data().toString(), "Čampa");
    EXPECT_EQ(t->model()->index(0, 3).data().toString(), "31.3.08");
    EXPECT_EQ(t->model()->index(0, 8).data().toString(), "620,00");
    EXPECT_EQ(t->model()->headerData(0, Qt::Horizontal).toString(), "ŠTEVILKA");

    const QRect zaslon = w->screen()->geometry();
    EXPECT_LE(testpomoc::zOkvirjem(w).width(), 1024);
    EXPECT_LE(testpomoc::zOkvirjem(w).height(), 768);
    EXPECT_TRUE(zaslon.isValid());
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "vrek2.png"));
}

TEST_F(Vrek2Okno, ChecksNameTheMissingFieldInOrder)
{
    odpri();
    struct Korak {
        const char *polje;
        QString vrednost;
        QString sporocilo;
    };
    const QList<Korak> koraki = {
        {nullptr, {}, "Vnesi številko zaposlenega!"},
        {"Zap", "7", "Vnesi vrsto izplačila!"},
        {"vrstaizplacila", "Pogodba", "Vnesi skupino dajatev!"},
        {"sd", "40", "Vnesi datum obračuna!"},
        {"datumo", "31032008", "Vnesi bruto vrednost!"},
    };
    for (const auto &k : koraki) {
        if (k.polje)
            vpisi(k.polje, k.vrednost);
        rv::sporocilo::pocistiZgodovino();
        klikni("shrani");
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages().first(), k.sporocilo);
        EXPECT_EQ(rv::sporocilo::zgodovina().first().naslov, "NAPAKA PRI DODAJANJU ZAPISA");
    }
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM rek2promet").toInt(), 0);
}

TEST_F(Vrek2Okno, UnknownGroupIsReportedAndKindStillFilled)
{
    vrsta("77", "Drugi dohodki", "1500");
    odpri();
    vpisi("sd", "77");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), " Vrsta dajatev ne obstaja v šifrantu !");
    EXPECT_EQ(rv::sporocilo::zgodovina().first().naslov, "Napaka");
    EXPECT_EQ(del<QLineEdit>("vrstaizplacila")->text(), "1500 Drugi dohodki");
}

TEST_F(Vrek2Okno, PaymentDateTakesOverFlatAndPercentOfLatestEarlierEntry)
{
    placilo("8", "40", "2008-01-31", 500, 0, 20, 40);
    placilo("8", "40", "2008-02-29", 500, 0, 25, 45);
    odpri();
    klikni("opusti");
    QTest::keyClick(del<QTableView>("Tabela"), Qt::Key_Insert);
    pump();
    vpisi("sd", "40");
    vpisi("datumo", "31032008");
    vpisi("datumi", "01042008");
    EXPECT_EQ(del<QLineEdit>("olajsava")->text(), "25,00");
    EXPECT_EQ(del<QLineEdit>("osnova")->text(), "45,00");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM rek2").toInt(), 3);
}

TEST_F(Vrek2Okno, FailedCalculationIsReportedAndLeavesOldRows)
{
    const qint64 id = placilo("7", "40", "2008-03-31", 1000, 0, 10, 30);
    odpri();
    klikni("shrani");
    const QStringList stare = vrstice(id);
    ASSERT_EQ(stare.size(), 4);
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER tretja BEFORE INSERT ON rek2promet "
        "WHEN (SELECT COUNT(*) FROM rek2promet WHERE idrek2 = NEW.idrek2) >= 2 "
        "BEGIN SELECT RAISE(ABORT, 'tretja vrstica'); END");
    vpisi("prejemek2", "200");
    rv::sporocilo::pocistiZgodovino();
    klikni("shrani");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("tretja vrstica")) << messages().first().toStdString();
    EXPECT_EQ(vrstice(id), stare);
    EXPECT_DOUBLE_EQ(polje(id, "neto"), 620);
}

TEST_F(Vrek2Okno, CloseWithPendingEditWarnsAndDeleteRemovesRows)
{
    const qint64 id = placilo("7", "40", "2008-03-31", 1000, 0, 10, 30);
    returns::izracunajPlacilo(cn(), id, "marko");
    odpri();
    vpisi("bruto", "2000");
    klikni("zapri");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), "Trenuten zapis še ni shranjen! \rIzberi najprej gumb SHRANI ali OPUSTI");
    EXPECT_TRUE(w->isVisible());
    klikni("opusti");
    w->findChild<QAction *>("Brisanje")->trigger();
    pump();
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM rek2").toInt(), 0);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM rek2promet").toInt(), 0);
    // The last entry gone, a blank one is begun.
    EXPECT_EQ(w->recordset()->editMode(), db::adEditAdd);
}

// A deletion the database refuses, of the entry or of its calculated rows, keeps both and says
// why; before, the rows went without the entry (or the entry stayed) without a word.
TEST_F(Vrek2Okno, DeleteTheDatabaseRefusesKeepsTheEntryAndSaysWhy)
{
    const struct {
        const char *tabela, *razlog;
    } primeri[] = {{"rek2", "Izplacilo je ze prijavljeno"}, {"rek2promet", "Vrstice so zaklenjene"}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.tabela);
        cn().execute("DELETE FROM rek2promet");
        cn().execute("DELETE FROM rek2");
        const qint64 prvi = placilo("7", "40", "2008-03-31", 1000, 0, 10, 30);
        const qint64 drugi = placilo("8", "40", "2008-04-30", 500, 0, 10, 30);
        returns::izracunajPlacilo(cn(), prvi, "marko");
        returns::izracunajPlacilo(cn(), drugi, "marko");
        const QStringList stare = vrstice(drugi);
        ASSERT_EQ(stare.size(), 4);
        testsupport::naDatoteki(cn()).execute(QString("CREATE TRIGGER ne_brisi BEFORE DELETE ON %1 "
                                                      "BEGIN SELECT RAISE(ABORT, '%2'); END")
                                                  .arg(p.tabela, p.razlog));
        odpri();
        // The window stands on the later entry; the operator deletes it from the toolbar.
        ASSERT_EQ(w->recordset()->integer("Id"), drugi);
        rv::sporocilo::pocistiZgodovino();
        auto *gumbi = del<QToolBar>("Gumbi");
        QTest::mouseClick(gumbi->widgetForAction(gumbi->findChild<QAction *>("Brisanje")), Qt::LeftButton);
        pump();
        EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM rek2").toInt(), 2);
        EXPECT_EQ(vrstice(drugi), stare);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().startsWith("Zapisa ni mogoče brisati.\r\n"))
            << messages().first().toStdString();
        EXPECT_TRUE(messages().first().contains(p.razlog)) << messages().first().toStdString();
        EXPECT_EQ(w->recordset()->integer("Id"), drugi);
        EXPECT_EQ(w->recordset()->recordCount(), 2);
        EXPECT_EQ(del<QTableView>("Tabela")->model()->rowCount(), 2);
        delete w.data();
        testsupport::naDatoteki(cn()).execute("DROP TRIGGER ne_brisi");
    }
}

TEST_F(Vrek2Okno, GridFindsSortsFiltersAndSwitchesToWriting)
{
    for (const char *d : {"8", "7"})
        returns::izracunajPlacilo(cn(), placilo(d, "40", "2008-03-31", 1000, 0, 10, 30), "marko");
    odpri();
    auto *tabela = del<QTableView>("Tabela");
    ASSERT_EQ(tabela->model()->rowCount(), 2);
    // The find dialog takes the field of the column, not of the recordset's column at that place.
    EXPECT_EQ(ADOFind::poljeStolpca(tabela, 0), "delavec");
    EXPECT_EQ(ADOFind::poljeStolpca(tabela, 8), "neto");
    // Sort by the employee number of the current column.
    tabela->setCurrentIndex(tabela->model()->index(0, 0));
    w->Sortiraj();
    EXPECT_EQ(w->recordset()->sort(), "delavec");
    EXPECT_EQ(tabela->model()->index(0, 0).data().toString(), "7");
    // The filter dialog offers the grid's fields, the current cell's first.
    tabela->setCurrentIndex(tabela->model()->index(0, 0));
    del<QToolBar>("Gumbi")->findChild<QAction *>("Filtriranje")->trigger();
    pump();
    ASSERT_TRUE(ADORfilt::loaded());
    EXPECT_EQ(ADORfilt::instance()->ImePolja->currentText(), "delavec");
    EXPECT_GE(ADORfilt::instance()->ImePolja->findText("neto"), 0);
    ADORfilt::instance()->close();
    pump();
    // Read-write: the own fields become editable, the looked-up name does not.
    EXPECT_FALSE(tabela->model()->flags(tabela->model()->index(0, 6)) & Qt::ItemIsEditable);
    QAction *citapise = del<QToolBar>("Gumbi")->findChild<QAction *>("Citapise");
    citapise->trigger();
    EXPECT_TRUE(w->pisanjeVTabeli());
    EXPECT_TRUE(tabela->model()->flags(tabela->model()->index(0, 6)) & Qt::ItemIsEditable);
    EXPECT_FALSE(tabela->model()->flags(tabela->model()->index(0, 1)) & Qt::ItemIsEditable);
    ASSERT_TRUE(tabela->model()->setData(tabela->model()->index(0, 6), "Avtorski honorar", Qt::EditRole));
    citapise->trigger();
    EXPECT_FALSE(w->pisanjeVTabeli());
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM rek2 WHERE vrstaizplacila = 'Avtorski honorar'").toInt(), 1);

    // The grid print takes the entries as the grid lists them, filtered, under the window's caption.
    reporting::registrirajOkna();
    w->recordset()->setFilter("delavec = '8'");
    del<QToolBar>("Gumbi")->findChild<QAction *>("Tiskanje")->trigger();
    auto *tisk = qobject_cast<reporting::frmTISK *>(app::Okna::odprto("frmTISK"));
    ASSERT_NE(tisk, nullptr);
    EXPECT_EQ(tisk->property("Naslov").toString(), w->windowTitle() + "   delavec = '8'");
    ASSERT_NE(tisk->zapis(), nullptr);
    EXPECT_EQ(tisk->zapis()->recordCount(), 1);
    EXPECT_EQ(tisk->tabela(), w->findChild<QAbstractItemView *>("Tabela"));
    tisk->close();
}

TEST_F(Vrek2Okno, DownArrowOpensThePickListsAndEnterWritesTheChoice)
{
    returns::izracunajPlacilo(cn(), placilo("7", "40", "2008-03-31", 1000, 0, 10, 30), "marko");
    odpri();
    struct Primer {
        const char *kombo, *vneseno, *polje, *prvi;
    } primeri[] = {{"Zap", "8", "Številka", "8"}, {"sd", "", "sifra", "40"}};
    for (const auto &p : primeri) {
        auto *k = del<QComboBox>(p.kombo);
        k->setFocus();
        k->setEditText(QString::fromUtf8(p.vneseno));
        QTest::keyClick(k->lineEdit(), Qt::Key_Down);
        pump();
        GridR &g = GridR::instance();
        ASSERT_TRUE(g.isVisible()) << p.kombo;
        ASSERT_TRUE(g.rs);
        // The list stands on the first entry not below the typed text.
        EXPECT_EQ(g.rs->text(QString::fromUtf8(p.polje)), QString::fromUtf8(p.prvi)) << p.kombo;
        ASSERT_TRUE(testpomoc::pocakajOkno(&g));
        QTest::keyClick(g.Tabela, Qt::Key_Return);
        ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, w.data()));
        EXPECT_EQ(k->currentText(), QString::fromUtf8(p.prvi)) << p.kombo;
    }
}
