// The review window of the income data: opened by the dialog's "Pregled" with its
// period, the rows of that period, and a new row completed before it is saved.

#include "DohodninaFixture.h"
#include "MrezaSifranta.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "SifrantModel.h"
#include "Slike.h"
#include "annual/Izpisdoh.h"
#include "annual/sifdohdisk.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace returns::annual;

namespace
{

class Pregled : public dohtest::DohodninaFixture
{
protected:
    void SetUp() override
    {
        DohodninaFixture::SetUp();
        dohodek("0001", "1101", "2008-01-31", "87654321", "R", "Ana", "Novak", 1234.50, 0, 271.59, 123.45);
        dohodek("0002", "1101", "2008-12-31", "87654322", "R", "Bor", "Kos", 700, 0, 150, 70);
        dohodek("0003", "1101", "2009-01-31", "87654323", "R", "Cene", "Cerar", 500);
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
        app::Okna::pocistiRegister();
        returns::registrirajOkna();
        reporting::registrirajTisk();
    }
    // The income dialog for 2008, and the review its "Pregled" opens.
    void odpriIzDialoga(Izpisdoh *&d, sifdohdisk *&w)
    {
        d = qobject_cast<Izpisdoh *>(app::Okna::odpri("Izpisdoh"));
        ASSERT_NE(d, nullptr);
        d->Datumod->setText("01.01.2008");
        d->Datumdo->setText("31.12.2008");
        d->Command3->setEnabled(true);
        QTest::mouseClick(d->Command3, Qt::LeftButton);
        w = qobject_cast<sifdohdisk *>(app::Okna::odprto("sifdohdisk"));
        ASSERT_NE(w, nullptr);
    }
};

} // namespace

TEST_F(Pregled, ThePeriodOfTheDialogAndANewRowCompleted)
{
    Izpisdoh *d = nullptr;
    sifdohdisk *w = nullptr;
    ASSERT_NO_FATAL_FAILURE(odpriIzDialoga(d, w));
    w->show();
    w->obAktivirano();
    EXPECT_EQ(w->windowTitle(), "PODATKI ZA DOHODNINO");
    EXPECT_EQ(w->Datumod->text(), "01.01.2008");
    EXPECT_FALSE(w->Frame7->isEnabled());
    EXPECT_EQ(w->model()->steviloZapisov(), 2);
    EXPECT_LE(w->frameGeometry().width(), 1024);
    EXPECT_LE(w->frameGeometry().height(), 768);

    const int n = w->model()->steviloZapisov();
    vnesi(w, n, w->stolpec("DELAVEC"), "0099");
    vnesi(w, n, w->stolpec("davcna"), "99999999");
    w->Tabela->setCurrentIndex(w->model()->index(0, 0));
    QApplication::processEvents();
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/sifdohdisk.png"));

    const auto r =
        cn().query("SELECT davcna, datumo, datump, datumoddo, znesek, norm, doh, prisp, sam, uporabnik, "
                   "datum_spremembe FROM dohodnina WHERE DELAVEC='0099'");
    ASSERT_EQ(r.rows.size(), 1);
    const auto &v = r.rows[0];
    EXPECT_EQ(v[0].toString(), "99999999");
    EXPECT_EQ(v[1].toDate(), QDate(2008, 12, 31));
    EXPECT_EQ(v[2].toDate(), QDate(2008, 12, 31));
    EXPECT_EQ(v[3].toString(), "0101200831122008");
    for (int i = 4; i <= 8; ++i) {
        EXPECT_FALSE(v[i].isNull()) << i;
        EXPECT_EQ(v[i].toDouble(), 0.0) << i;
    }
    EXPECT_EQ(v[9].toString(), "marko");
    EXPECT_FALSE(v[10].isNull());
}

// The operator types the start of the period only and presses "Pregled": the list opens on that
// single day. A second "Pregled" for another period puts it in the fields but leaves the read list its
// rows; a row saved then is completed from the new period, and the import starts at the file the
// dialog names now.
TEST_F(Pregled, TheTypedPeriodArrivesAndAReadListKeepsIt)
{
    auto *d = qobject_cast<Izpisdoh *>(app::Okna::odpri("Izpisdoh"));
    ASSERT_NE(d, nullptr);
    d->show();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d)) << "the window manager did not activate the window";
    const auto vpisi = [](QLineEdit *polje, const QString &t) {
        QTest::mouseClick(polje, Qt::LeftButton, {}, QPoint(4, polje->height() / 2));
        polje->selectAll();
        QTest::keyClicks(polje, t);
        QTest::keyClick(polje, Qt::Key_Tab);
        QApplication::processEvents();
    };
    vpisi(d->Datumod, "31.12.2008");
    QTest::mouseClick(d->Command3, Qt::LeftButton);
    auto *w = qobject_cast<sifdohdisk *>(app::Okna::odprto("sifdohdisk"));
    ASSERT_NE(w, nullptr);
    w->obAktivirano();
    EXPECT_EQ(w->Datumod->text(), "31.12.2008");
    EXPECT_EQ(w->Datumdo->text(), "31.12.2008");
    EXPECT_EQ(w->model()->steviloZapisov(), 1);

    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d)) << "the window manager did not activate the window";
    vpisi(d->Datumod, "01.01.2009");
    vpisi(d->Datumdo, "31.01.2009");
    vpisi(d->ime, "/tmp/drugam/VIR.DAT");
    QTest::mouseClick(d->Command3, Qt::LeftButton);
    EXPECT_EQ(app::Okna::odprto("sifdohdisk"), w);
    EXPECT_EQ(w->Datumod->text(), "01.01.2009");
    EXPECT_EQ(w->Datumdo->text(), "31.01.2009");
    EXPECT_EQ(w->model()->steviloZapisov(), 1);
    EXPECT_EQ(w->model()->index(0, w->stolpec("DELAVEC")).data().toString(), "0002");

    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    vnesi(w, 1, w->stolpec("DELAVEC"), "0099");
    testsupport::klikniCelico(*w, 0, w->stolpec("DELAVEC"));
    const auto r = cn().query("SELECT datumo, datump, datumoddo FROM dohodnina WHERE DELAVEC='0099'");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toDate(), QDate(2009, 1, 31));
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2009, 1, 31));
    EXPECT_EQ(r.rows[0][2].toString(), "0101200931012009");
    EXPECT_EQ(w->model()->steviloZapisov(), 2);
    QStringList zacetki;
    const auto prej = sifdohdisk::izbiraUvoza();
    sifdohdisk::izbiraUvoza() = [&zacetki](const QString &mapa) {
        zacetki << mapa;
        return QString();
    };
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    sifdohdisk::izbiraUvoza() = prej;
    EXPECT_EQ(zacetki, QStringList({"/tmp/drugam/VIR.DAT"}));
}

// A row is removed with the grid's own row deletion: marked at its selector, then Delete, without a
// question; a click into a cell gives the mark up.
TEST_F(Pregled, ARowGoesByTheGridsOwnRowDeletion)
{
    Izpisdoh *d = nullptr;
    sifdohdisk *w = nullptr;
    ASSERT_NO_FATAL_FAILURE(odpriIzDialoga(d, w));
    // The keys go where the window manager has put them: the list is made active through it, so that no
    // activation of the dialog still on its way takes them from the grid.
    ASSERT_TRUE(testpomoc::pokaziAktivno(w));
    w->obAktivirano();
    QApplication::processEvents();
    ASSERT_EQ(w->model()->steviloZapisov(), 2);
    const auto vrstic = [&] { return cn().scalar("SELECT count(*) FROM dohodnina").toInt(); };
    const QString prvi = w->model()->index(0, w->stolpec("DELAVEC")).data().toString();
    testsupport::oznaciVrstico(*w, 0);
    testsupport::klikniCelico(*w, 0, w->stolpec("DELAVEC"));
    testsupport::pritisniDelete();
    EXPECT_EQ(vrstic(), 3);
    testsupport::oznaciVrstico(*w, 0);
    EXPECT_TRUE(testsupport::vrsticaOznacena(*w, 0));
    testsupport::pritisniDelete();
    EXPECT_EQ(vrstic(), 2);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina WHERE DELAVEC=?", {prvi}).toInt(), 0);
    EXPECT_EQ(w->model()->steviloZapisov(), 1);
}

// The import's file choice starts at the file the income dialog names as it stands when the button is
// pressed; with the dialog gone it starts nowhere in particular.
TEST_F(Pregled, TheImportStartsAtTheFileTheIncomeDialogNames)
{
    Izpisdoh *d = nullptr;
    sifdohdisk *w = nullptr;
    ASSERT_NO_FATAL_FAILURE(odpriIzDialoga(d, w));
    w->obAktivirano();
    EXPECT_EQ(w->Datumdo->text(), "31.12.2008");

    QTest::mouseClick(d->ime, Qt::LeftButton);
    d->ime->selectAll();
    QTest::keyClicks(d->ime, "/tmp/izmenjava/VIR.DAT");
    QStringList zacetki;
    const auto prej = sifdohdisk::izbiraUvoza();
    sifdohdisk::izbiraUvoza() = [&zacetki](const QString &mapa) {
        zacetki << mapa;
        return QString();
    };
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    delete d;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    sifdohdisk::izbiraUvoza() = prej;
    EXPECT_EQ(zacetki, QStringList({"/tmp/izmenjava/VIR.DAT", QString()}));
}

TEST_F(Pregled, TheImportButton)
{
    auto *w = qobject_cast<sifdohdisk *>(app::Okna::odpri("sifdohdisk", [](QWidget *o) {
        qobject_cast<sifdohdisk *>(o)->sprejmi({QDate(2008, 1, 1), QDate(2008, 12, 31), {}});
    }));
    ASSERT_NE(w, nullptr);
    w->show();
    w->obAktivirano();
    ASSERT_EQ(w->model()->steviloZapisov(), 2);
    // A file of the written layout, CR line ends.
    const QString pot = dir.filePath("uvoz.txt");
    QByteArray vrstica = "0812345678000000187654321Ana                 Novak               1101"
                         "00000010000 00000000000 00000-12345 00000001000 R 00000000000";
    pisi(pot, vrstica + "\r" + vrstica + "\r");

    QString izbrana;
    const auto prej = sifdohdisk::izbiraUvoza();
    sifdohdisk::izbiraUvoza() = [&izbrana](const QString &) { return izbrana; };
    int vprasanj = 0;
    rv::sporocilo::nastaviScenarij({[&vprasanj](const rv::sporocilo::Zahteva &z) {
                                        if (z.gumbi == rv::sporocilo::DaNe) {
                                            ++vprasanj;
                                            return int(rv::sporocilo::Da);
                                        }
                                        return int(rv::sporocilo::Ok);
                                    },
                                    {}});
    // A cancelled choice: no question, nothing deleted.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(vprasanj, 0);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina").toInt(), 3);

    izbrana = pot;
    rv::sporocilo::pocistiZgodovino();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(vprasanj, 1);
    // The period's rows replaced by one row holding both lines; the next year's row stays.
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina").toInt(), 2);
    EXPECT_EQ(w->model()->steviloZapisov(), 1);
    EXPECT_EQ(
        Money::fromVariant(cn().scalar("SELECT prisp FROM dohodnina WHERE davcna='87654321'")).toSqlText(2),
        "-246.90");
    ASSERT_FALSE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_EQ(rv::sporocilo::zgodovina().last().besedilo,
              "Uvoz podatkov je končan. Dodanih vrstic: 1, prištetih k obstoječim: 1, preskočenih: 0.");
    sifdohdisk::izbiraUvoza() = prej;
}

// A dBASE table that is refused is named before the question: the period's rows are
// neither deleted nor added to.
TEST_F(Pregled, ARefusedDbaseTableDeletesNothing)
{
    auto *w = qobject_cast<sifdohdisk *>(app::Okna::odpri("sifdohdisk", [](QWidget *o) {
        qobject_cast<sifdohdisk *>(o)->sprejmi({QDate(2008, 1, 1), QDate(2008, 12, 31), {}});
    }));
    ASSERT_NE(w, nullptr);
    w->show();
    w->obAktivirano();
    ASSERT_EQ(w->model()->steviloZapisov(), 2);
    const QList<dohtest::PoljeUvoza> polja = {
        {"EMSO", 'C', 13, 0}, {"VRSTA_PREJ", 'C', 2, 0}, {"ZNESEK", 'N', 12, 2}, {"DATPL", 'D', 8, 0}};
    QByteArray eden = dohtest::dbase(polja, {{"87654321", "01", "50.00", "20080315"}}, {false});
    eden[5] = char(1000 >> 8);
    eden[4] = char(1000 & 0xff);
    const struct {
        const char *datoteka;
        QByteArray bajti;
        const char *sporocilo;
    } primeri[] = {
        {"kratka.dbf", eden,
         "Zapis 2, polje EMSO: datoteka je krajša, kot navaja njena glava (zapisov 1000, celih 1)."},
        {"crka.dbf",
         dohtest::dbase(polja, {{"87654321", "01", "50.00", "20080315"}, {"87654322", "01", "12a.00", ""}},
                        {false, false}),
         "Zapis 2, polje ZNESEK: vrednost \"12a.00\" ni število."},
    };
    const auto prej = sifdohdisk::izbiraUvoza();
    int vprasanj = 0;
    rv::sporocilo::nastaviScenarij({[&vprasanj](const rv::sporocilo::Zahteva &z) {
                                        if (z.gumbi == rv::sporocilo::DaNe) {
                                            ++vprasanj;
                                            return int(rv::sporocilo::Da);
                                        }
                                        return int(rv::sporocilo::Ok);
                                    },
                                    {}});
    for (const auto &p : primeri) {
        const QString pot = dir.filePath(p.datoteka);
        pisi(pot, p.bajti);
        sifdohdisk::izbiraUvoza() = [pot](const QString &) { return pot; };
        rv::sporocilo::pocistiZgodovino();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_EQ(vprasanj, 0) << p.datoteka;
        ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1) << p.datoteka;
        EXPECT_EQ(rv::sporocilo::zgodovina().last().besedilo,
                  "Datoteke ni mogoče uvoziti, uvožen ni noben zapis.\r\n" + QString::fromUtf8(p.sporocilo))
            << p.datoteka;
        EXPECT_EQ(rv::sporocilo::zgodovina().last().naslov, "Uvoz podatkov");
        EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina").toInt(), 3) << p.datoteka;
        EXPECT_EQ(cn().scalar("SELECT sum(znesek) FROM dohodnina").toDouble(), 2434.5) << p.datoteka;
        EXPECT_EQ(w->model()->steviloZapisov(), 2) << p.datoteka;
    }
    sifdohdisk::izbiraUvoza() = prej;
}
