// The preparation dialog and the review window of the premium data for the tax
// authority, driven as the operator does: gather, gather again, write, pack, import.

#include "KonecMedUkazom.h"
#include "MrezaSifranta.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "Paths.h"
#include "PokojninskiFixture.h"
#include "Prijava.h"
#include "RegistracijaObrazci.h"
#include "SifrantModel.h"
#include "TestPomoc.h"
#include "annual/DohodninaZapis.h"
#include "frmOTISK.h"
#include "pension/Izpispokdavcna.h"
#include "pension/Virpn2.h"
#include "pension/sifdohpokdisk.h"
#include "ui/Sporocilo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <zip.h>

namespace
{

using namespace returns::pension;

QStringList clani(const QString &pot)
{
    QStringList out;
    int napaka = 0;
    zip_t *z = zip_open(pot.toLocal8Bit().constData(), ZIP_RDONLY, &napaka);
    if (!z)
        return {"<ni paketa>"};
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    out.sort();
    return out;
}

QByteArray beriDatoteko(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ni datoteke>");
}

class PregledPremijDurs : public pokojtest::PokojninskiFixture
{
protected:
    void SetUp() override
    {
        PokojninskiFixture::SetUp();
        reporting::registrirajTisk();
        podjetje("SI12345678", "PODJETJE D.O.O.", dir.path() + "/izm/TKDIS.TXT");
        QDir(dir.path()).mkpath("izm");
        session.zipEDavki.clear();
        cn().execute(
            "INSERT INTO odpk (sifra, opisnipodatek, vrednost, datum) VALUES ('40', 'PN-Š01', NULL, NULL), "
            "('42', 'SI56 1234', NULL, NULL), ('43', NULL, NULL, '2005-01-01'), ('44', NULL, 25, NULL), "
            "('45', NULL, 10, NULL)");
        cn().execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, davcna) VALUES "
            "('0005', 'Šuštar & Žnidaršič', 'Ana', '87654321'), ('0006', 'Novak', 'Bor', '11223344')");
        cn().execute(
            "INSERT INTO odpp (delavec, datum, znesek, placnik) VALUES ('0005', '2024-01-31', 20, 'P'), "
            "('0005', '2024-01-31', 5.5, 'D'), ('0006', '2024-02-29', 10, 'P')");
        rv::sporocilo::nastaviScenarij({[this](const rv::sporocilo::Zahteva &z) {
                                            sporocila << (z.naslov + ": " + z.besedilo);
                                            return odgovor;
                                        },
                                        {}});
        app::Okna::pocistiRegister();
        returns::registrirajOkna();
        reporting::registrirajTisk();
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        PokojninskiFixture::TearDown();
    }
    void vpisi(QLineEdit *e, const char *besedilo)
    {
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, besedilo);
        QTest::keyClick(e, Qt::Key_Return);
        testpomoc::pump();
    }
    // The dialog opened from the menu; the operator types once the window manager has made it active.
    Izpispokdavcna *dialog()
    {
        auto *d = qobject_cast<Izpispokdavcna *>(app::Okna::odpri("Izpispokdavcna"));
        EXPECT_TRUE(d && testpomoc::aktivirajPriUpravitelju(d))
            << "the window manager did not activate the dialog";
        return d;
    }
    // The year 2024 gathered in the dialog as the operator does it; the review it opens, shown.
    sifdohpokdisk *pregledLeta2024()
    {
        auto *d = dialog();
        if (!d)
            return nullptr;
        vpisi(d->Datumod, "01.01.2024");
        vpisi(d->Datumdo, "31.12.2024");
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        auto *w = qobject_cast<sifdohpokdisk *>(app::Okna::odprto("sifdohpokdisk"));
        if (!w)
            return nullptr;
        w->show();
        w->obAktivirano();
        // On a real window system the window becomes active (and runs its activation) when the
        // window manager says so: the operator works in it from then on.
        if (!testpomoc::aktivirajPriUpravitelju(w))
            return nullptr;
        testpomoc::pump();
        return w;
    }
    // Types into a cell of the grid as the operator does, ending with Enter.
    void vnesi(sifdohpokdisk *w, int vrstica, int stolpec, const QString &t)
    {
        const QModelIndex i = w->model()->index(vrstica, stolpec);
        w->Tabela->setFocus();
        w->Tabela->setCurrentIndex(i);
        w->Tabela->edit(i);
        QLineEdit *e = nullptr;
        for (QLineEdit *u : w->Tabela->viewport()->findChildren<QLineEdit *>())
            if (u->isVisible())
                e = u;
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    }
    QStringList stolpec(sifdohpokdisk *w, const char *polje)
    {
        QStringList t;
        for (int i = 0; i < w->model()->steviloZapisov(); ++i)
            t << w->model()->index(i, w->stolpec(polje)).data().toString();
        return t;
    }
    QStringList sporocila;
    int odgovor = rv::sporocilo::Ok;
};

TEST_F(PregledPremijDurs, GatherTwiceWriteAndPack)
{
    auto *d = dialog();
    ASSERT_NE(d, nullptr);
    testpomoc::pump();
    EXPECT_EQ(d->windowTitle(), "PRIPRAVA POKOJ. PODATKOV ZA DURS");
    EXPECT_EQ(d->ime->text(), dir.path() + "/izm/virpn2.dat");
    EXPECT_TRUE(d->Chkz->isChecked());
    vpisi(d->Datumod, "1,1,2024");
    vpisi(d->Datumdo, "31.12.2024");
    EXPECT_EQ(d->Datumod->text(), "01.01.2024");
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(d, "Izpispokdavcna.png"));

    // The employees' premiums first.
    d->Chkp->setChecked(false);
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    auto *w = qobject_cast<sifdohpokdisk *>(app::Okna::odprto("sifdohpokdisk"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ime->text(), d->ime->text());
    EXPECT_EQ(sporocila,
              QStringList({"Opozorilo!: V skupnih podatkih manjka šifra 46 - Datum izstopa podjetja!"}));
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"5,50"}));

    // Again: the employees' premiums of that period are there already and are not added twice.
    sporocila.clear();
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    EXPECT_EQ(sporocila,
              QStringList({"Opozorilo: Premije zaposlenih za obdobje od 01.01.2024 do 31.12.2024 so že "
                           "dodane; ponovno jih ne dodajam."}));
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"5,50"}));

    // Both payers: only the company's premiums are added, summed per person.
    d->Chkp->setChecked(true);
    sporocila.clear();
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    ASSERT_EQ(sporocila.size(), 2);
    EXPECT_TRUE(sporocila[0].startsWith("Opozorilo: Premije zaposlenih za obdobje"));
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"25,50", "10,00"}));
    EXPECT_EQ(stolpec(w, "IME"), QStringList({"Šuštar & Žnidaršič A", "Novak Bor           "}));
    EXPECT_EQ(w->model()->headerData(6, Qt::Horizontal).toString(), "Datum zac");
    EXPECT_EQ(w->model()->headerData(2, Qt::Horizontal).toString(), "Naziv  (firma)");

    w->show();
    w->Tabela->setCurrentIndex(w->model()->index(0, 5));
    testpomoc::pump();
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "sifdohpokdisk.png"));

    // Written and packed: the package of this year in the exchange folder, the income dialog not opened.
    sporocila.clear();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    const QString datoteka = paths::host(w->ime->text());
    const QList<QByteArray> vrstice = beriDatoteko(datoteka).split('\n');
    ASSERT_EQ(vrstice.size(), 4);
    EXPECT_EQ(vrstice[0].left(54), "24123456780000001PODJETJE D.O.O.      2005010187654321");
    EXPECT_EQ(returns::pension::zapisVirpn2().beri(vrstice[0], "IME"),
              QByteArray("\x8Au\x9Atar & \x8Enidar\x9Ai\xE8 A"));
    EXPECT_EQ(vrstice[2], "24123456780000003PN-\x8A"
                          "01                       SI56 1234                   "
                          "00000025000000355000000000000000001099999999\r");
    const QString paket = dir.path() + "/izm/VIR24.ZIP";
    ASSERT_EQ(sporocila.size(), 2);
    EXPECT_EQ(sporocila[0],
              "Priprava podatkov: Zapis datoteke je uspešno končan, sledi še zapis v ZIP datoteko.");
    EXPECT_TRUE(sporocila[1].endsWith(paket)) << sporocila[1].toStdString();
    EXPECT_EQ(clani(paket), QStringList({"virpn2.dat"}));

    // The income dialog's VIR.DAT first makes its package anew; virpn2.dat joins it, a new VIR.DAT is alone.
    session.zipEDavki = dir.path() + "/izm/VIR24.ZIP";
    cn().execute(
        "INSERT INTO dohodnina (DELAVEC, VD, datumo, davcna, ime, priimek, znesek, norm, prisp, doh, sam) "
        "VALUES ('0005', '1101', '2024-01-31', '87654321', 'Ana', 'Novak', 100, 0, 0, 0, 0)");
    returns::annual::NalogaDatoteke vir;
    vir.od = QDate(2024, 1, 1);
    vir.doDatuma = QDate(2024, 12, 31);
    vir.davcnaPodjetja = "SI12345678";
    vir.datoteka = dir.path() + "/izm/VIR.DAT";
    vir.paket = paket;
    ASSERT_TRUE(returns::annual::pripraviVIR(cn(), vir));
    EXPECT_EQ(clani(paket), QStringList({"VIR.DAT"}));
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(clani(paket), QStringList({"VIR.DAT", "virpn2.dat"}));
    ASSERT_TRUE(returns::annual::pripraviVIR(cn(), vir));
    EXPECT_EQ(clani(paket), QStringList({"VIR.DAT"}));

    // A filter limits the file and its totals to the rows it shows.
    w->rs()->setFilter(QStringLiteral("ZDAVCNA = '11223344'"));
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    const QList<QByteArray> filtrirano = beriDatoteko(datoteka).split('\n');
    ASSERT_EQ(filtrirano.size(), 3);
    EXPECT_EQ(returns::pension::zapisVirpn2Konec().beri(filtrirano[1], "ZNESEK"), "0000001000");
    w->rs()->setFilter(QString());

    // The grid's order is the order of the lines.
    w->rs()->setSort(QStringLiteral("ZDAVCNA"));
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    const QList<QByteArray> urejeno = beriDatoteko(datoteka).split('\n');
    ASSERT_EQ(urejeno.size(), 4);
    EXPECT_EQ(returns::pension::zapisVirpn2().beri(urejeno[0], "ZDAVCNA"), "11223344");
    EXPECT_EQ(returns::pension::zapisVirpn2().beri(urejeno[1], "ZDAVCNA"), "87654321");

    // "Izpiši vsebino" prints the file named in the box.
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(testpomoc::imeTiska(), "POR_diskdoh");
    ASSERT_GE(testpomoc::parametriTiska().size(), 2);
    EXPECT_EQ(testpomoc::parametriTiska()[1].toString(), w->ime->text());
    testpomoc::zapriTisk();
}

TEST_F(PregledPremijDurs, APeriodWithoutPremiumsWritesNothing)
{
    auto *d = dialog();
    ASSERT_NE(d, nullptr);
    vpisi(d->Datumod, "01.01.2020");
    vpisi(d->Datumdo, "31.12.2020");
    // Without dates nothing is gathered.
    d->Datumod->clear();
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    EXPECT_EQ(app::Okna::odprto("sifdohpokdisk"), nullptr);
    vpisi(d->Datumod, "01.01.2020");
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    auto *w = qobject_cast<sifdohpokdisk *>(app::Okna::odprto("sifdohpokdisk"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->model()->steviloZapisov(), 0);
    w->ime->setText(dir.filePath("prazna.dat"));
    sporocila.clear();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_TRUE(sporocila.isEmpty()) << sporocila.join("|").toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("prazna.dat")));
}

// The employees' premiums and the company's are gathered in two runs; each person's
// contributions (codes 02 and 06) of a day enter his row once, whichever payers a run takes.
TEST_F(PregledPremijDurs, ContributionsCountOnceOverTheRunsOfBothPayers)
{
    cn().execute("INSERT INTO prometp (delavec, datumo, sifra, vrednost, neplacano) VALUES "
                 "('0005', '2024-01-31', '02', 50, NULL), ('0005', '2024-08-31', '06', 30, 8), "
                 "('0005', '2024-01-31', '01', 999, NULL), ('0006', '2024-02-29', '02', 12, 0)");
    struct Tek {
        const char *od, *doDatuma;
        bool zaposleni, podjetje;
    };
    const struct {
        const char *ime;
        QList<Tek> teki;
        QStringList prispevki;
    } primeri[] = {
        {"employees, then the company",
         {{"01.01.2024", "31.12.2024", true, false}, {"01.01.2024", "31.12.2024", false, true}},
         {"88,00", "12,00"}},
        {"both payers at once", {{"01.01.2024", "31.12.2024", true, true}}, {"88,00", "12,00"}},
        {"the company first",
         {{"01.01.2024", "31.12.2024", false, true}, {"01.01.2024", "31.12.2024", true, false}},
         {"88,00", "12,00"}},
        {"employees of a half year, then the company of the year",
         {{"01.01.2024", "30.06.2024", true, false}, {"01.01.2024", "31.12.2024", false, true}},
         {"88,00", "12,00"}},
    };
    for (const auto &p : primeri) {
        auto *d = dialog();
        ASSERT_NE(d, nullptr) << p.ime;
        for (const Tek &t : p.teki) {
            vpisi(d->Datumod, t.od);
            vpisi(d->Datumdo, t.doDatuma);
            if (d->Chkz->isChecked() != t.zaposleni)
                QTest::mouseClick(d->Chkz, Qt::LeftButton, {}, QPoint(5, d->Chkz->height() / 2));
            if (d->Chkp->isChecked() != t.podjetje)
                QTest::mouseClick(d->Chkp, Qt::LeftButton, {}, QPoint(5, d->Chkp->height() / 2));
            ASSERT_EQ(d->Chkz->isChecked(), t.zaposleni) << p.ime;
            ASSERT_EQ(d->Chkp->isChecked(), t.podjetje) << p.ime;
            QTest::mouseClick(d->Command1, Qt::LeftButton);
        }
        auto *w = qobject_cast<sifdohpokdisk *>(app::Okna::odprto("sifdohpokdisk"));
        ASSERT_NE(w, nullptr) << p.ime;
        EXPECT_EQ(stolpec(w, "ZDAVCNA"), QStringList({"87654321", "11223344"})) << p.ime;
        EXPECT_EQ(stolpec(w, "znesek"), QStringList({"25,50", "10,00"})) << p.ime;
        EXPECT_EQ(stolpec(w, "prisp"), p.prispevki) << p.ime;
        app::Okna::zapriVse();
    }
}

TEST_F(PregledPremijDurs, RefusalsAndTheImport)
{
    const QString datoteka = dir.filePath("virpn2.dat");
    const auto zberi = [&] {
        auto *d = dialog();
        vpisi(d->Datumod, "01.01.2024");
        vpisi(d->Datumdo, "31.12.2024");
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        auto *w = qobject_cast<sifdohpokdisk *>(app::Okna::odprto("sifdohpokdisk"));
        w->ime->setText(datoteka);
        return std::pair{d, w};
    };
    cn().execute("UPDATE sifzaposleni SET davcna = '1122334' WHERE oznaka = '0006'");
    auto [d, w] = zberi();
    ASSERT_NE(w, nullptr);

    // Each missing code, one at a time: its message and no file.
    const struct {
        const char *sifra, *ime;
    } kode[] = {{"40", "40 - Pokojninski načrt"},
                {"42", "42 - Številka posebnega računa"},
                {"43", "43 - Datum vstopa podjetja"},
                {"44", "44 - Povp.število zaposlenih"},
                {"45", "45 - Štev.zavarovanih"}};
    for (const auto &k : kode) {
        cn().beginTrans();
        cn().execute("DELETE FROM odpk WHERE sifra = ?", {k.sifra});
        sporocila.clear();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        EXPECT_EQ(sporocila, QStringList({"NAPAKA!: V skupnih podatkih manjka šifra " +
                                          QString::fromUtf8(k.ime) + "!"}));
        EXPECT_FALSE(QFile::exists(datoteka));
        cn().rollbackTrans();
    }

    // A tax number of seven characters: refused by name, the grid on that row, no file.
    sporocila.clear();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(sporocila,
              QStringList({"Napaka: Pri zapisu datoteke je prišlo do napake!\r\nDavčna številka osebe "
                           "Novak Bor (1122334) nima 8 znakov."}));
    EXPECT_EQ(w->Tabela->currentIndex().row(), 1);
    EXPECT_FALSE(QFile::exists(datoteka));

    // A good file from fresh windows, then the import: a cancelled choice asks nothing; No merges; Yes
    // replaces.
    app::Okna::zapriVse();
    cn().execute("UPDATE sifzaposleni SET davcna = '11223344' WHERE oznaka = '0006'");
    std::tie(d, w) = zberi();
    ASSERT_NE(w, nullptr);
    sporocila.clear();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(datoteka)) << sporocila.join("|").toStdString();

    const auto prej = sifdohpokdisk::izbiraUvoza();
    QString izbrano;
    sifdohpokdisk::izbiraUvoza() = [&](const QString &) { return izbrano; };
    sporocila.clear();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(sporocila.isEmpty());
    EXPECT_EQ(w->model()->steviloZapisov(), 2);

    izbrano = datoteka;
    odgovor = rv::sporocilo::Ne;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_EQ(sporocila[0],
              "Opozorilo: OBSTOJEČI PODATKI BODO PREKRITI!, STE PREPRIČANI, DA ŽELITE NADALJEVATI");
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"51,00", "20,00"}));
    EXPECT_EQ(w->LS->text(), "3");
    odgovor = rv::sporocilo::Da;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"25,50", "10,00"}));
    // Imported rows are not known as gathered: a gathering adds to them, as an import adds to gathered rows.
    odgovor = rv::sporocilo::Ok;
    sporocila.clear();
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"51,00", "20,00"}));
    sifdohpokdisk::izbiraUvoza() = prej;
}

TEST_F(PregledPremijDurs, CorrectionsInTheGridGoIntoTheFile)
{
    sifdohpokdisk *w = pregledLeta2024();
    ASSERT_NE(w, nullptr);
    // A typed "." is the decimal comma in the amounts; the tax number takes no more than its 8 places.
    vnesi(w, 1, 7, "12.5");
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"25,50", "12,50"}));
    vnesi(w, 1, 1, "987654321");
    EXPECT_EQ(stolpec(w, "FDAVCNA")[1], "98765432");
    vnesi(w, 1, 1, "12345678");
    const QString datoteka = dir.filePath("virpn2.dat");
    w->ime->setText(datoteka);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    const QList<QByteArray> vrstice = beriDatoteko(datoteka).split('\n');
    ASSERT_EQ(vrstice.size(), 4);
    EXPECT_EQ(returns::pension::zapisVirpn2().beri(vrstice[1], "ZNESEK"), "0000001250");
    EXPECT_EQ(returns::pension::zapisVirpn2Konec().beri(vrstice[2], "ZNESEK"), "0000003800");
}

// A premium row is removed with the grid's own row deletion (marked at its selector, then Delete); the
// toolbar's delete does nothing, and the file is written without the row.
TEST_F(PregledPremijDurs, ARowGoesByTheGridsOwnRowDeletion)
{
    sifdohpokdisk *w = pregledLeta2024();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->rs()->recordCount(), 2);
    const QStringList prej = stolpec(w, "znesek");
    QTest::mouseClick(w->Gumbi->widgetForAction(w->Gumbi->findChild<QAction *>("Brisanje")), Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(w->rs()->recordCount(), 2);
    testsupport::klikniCelico(*w, 0, 7);
    testsupport::pritisniDelete();
    EXPECT_EQ(w->rs()->recordCount(), 2);
    testsupport::oznaciVrstico(*w, 0);
    EXPECT_TRUE(testsupport::vrsticaOznacena(*w, 0));
    testsupport::pritisniDelete();
    ASSERT_EQ(w->rs()->recordCount(), 1);
    EXPECT_EQ(stolpec(w, "znesek"), QStringList{prej[1]});
    const QString datoteka = dir.filePath("virpn2.dat");
    w->ime->setText(datoteka);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(beriDatoteko(datoteka).split('\n').size(), 3);
}

TEST_F(PregledPremijDurs, TheFileNameIsProposedAndRestoredOnlyByADoubleClick)
{
    auto *d = dialog();
    ASSERT_NE(d, nullptr);
    const QString predlog = d->ime->text();
    vpisi(d->Datumod, "01.01.2024");
    vpisi(d->Datumdo, "31.12.2024");
    d->Chkp->setChecked(false);
    d->ime->setText(dir.filePath("drugo.dat"));
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    app::Okna::zapriVse();
    testpomoc::pump();
    d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Datumod->text(), "01.01.2024");
    EXPECT_FALSE(d->Chkp->isChecked());
    EXPECT_EQ(d->ime->text(), predlog);
    QTest::mouseDClick(d, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(d->ime->text(), dir.filePath("drugo.dat"));
}

// "Priprava podatkov" pressed again while the review still gathers (events go through between the
// persons) is refused by the window's helper: the period is gathered once and nothing waits behind it.
TEST_F(PregledPremijDurs, ASecondPressDuringAGatheringStartsNothing)
{
    auto *d = dialog();
    ASSERT_NE(d, nullptr);
    vpisi(d->Datumod, "01.01.2024");
    vpisi(d->Datumdo, "31.12.2024");
    d->Chkz->setChecked(false);
    ASSERT_TRUE(d->Chkp->isChecked());
    int obratov = 0;
    QTimer med;
    QObject::connect(&med, &QTimer::timeout, [&] {
        // The operator presses again while the company's premiums are gathered.
        if (++obratov == 1)
            QTest::mouseClick(d->Command1, Qt::LeftButton);
    });
    sporocila.clear();
    med.start(0);
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    med.stop();
    ASSERT_GE(obratov, 1) << "the gathering let events through";
    auto *w = qobject_cast<sifdohpokdisk *>(app::Okna::odprto("sifdohpokdisk"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"20,00", "10,00"})) << "the first gathering alone";
    testpomoc::pump();
    EXPECT_EQ(stolpec(w, "znesek"), QStringList({"20,00", "10,00"})) << "not added twice";
    EXPECT_TRUE(sporocila.filter("so že dodane").isEmpty()) << qPrintable(sporocila.join("\n"));
}

// A second press of the import or of the write while an import still adds its rows does nothing: the rows
// are not added twice, and no file is written from half of them.
TEST_F(PregledPremijDurs, ASecondPressDuringAnImportDoesNothing)
{
    sifdohpokdisk *w = pregledLeta2024();
    ASSERT_NE(w, nullptr);
    const QString datoteka = dir.filePath("virpn2.dat");
    w->ime->setText(datoteka);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(datoteka));
    const QString drugo = dir.filePath("drugo.dat");
    const auto prej = sifdohpokdisk::izbiraUvoza();
    sifdohpokdisk::izbiraUvoza() = [&](const QString &) { return datoteka; };
    odgovor = rv::sporocilo::Da;
    for (QPushButton *gumb : {w->Command1, w->Command2}) {
        SCOPED_TRACE(gumb->objectName().toStdString());
        w->ime->setText(drugo);
        int obratov = 0;
        QTimer med;
        QObject::connect(&med, &QTimer::timeout, [&] {
            if (++obratov == 1)
                QTest::mouseClick(gumb, Qt::LeftButton);
        });
        med.start(0);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        med.stop();
        testpomoc::pump();
        EXPECT_GE(obratov, 1) << "the import let events through";
        EXPECT_EQ(stolpec(w, "znesek"), QStringList({"25,50", "10,00"}));
        EXPECT_FALSE(QFile::exists(drugo));
    }
    sifdohpokdisk::izbiraUvoza() = prej;
}

// The program's end ("Konec") asked while the review gathers or imports premiums (events go through
// between the persons): the command runs to its end, its window is not deleted under it and goes after
// it, then the program ends and says what ran.
struct KonecMedPregledom {
    const char *ime;
    // Readies the review as the operator does; returns the button that starts the command.
    std::function<QAbstractButton *(sifdohpokdisk *w, Izpispokdavcna *d, const QString &datoteka)> pripravi;
    // The commands the operator is told of, sorted.
    QStringList tekli;
};

const KonecMedPregledom konciPregleda[] = {
    {"Zbiranje",
     [](sifdohpokdisk *, Izpispokdavcna *d, const QString &) {
         // The company's premiums added to the employees' already gathered.
         d->Chkp->setChecked(true);
         return d->Command1;
     },
     {"PODATKI ZA DOHODNINO - DODATNO POKOJNINSKO ZAVAROVANJE: dokončano",
      "PRIPRAVA POKOJ. PODATKOV ZA DURS: dokončano"}},
    {"Uvoz",
     [](sifdohpokdisk *w, Izpispokdavcna *d, const QString &datoteka) -> QAbstractButton * {
         // A file of both persons, written by the review itself.
         d->Chkp->setChecked(true);
         QTest::mouseClick(d->Command1, Qt::LeftButton);
         w->ime->setText(datoteka);
         QTest::mouseClick(w->Command2, Qt::LeftButton);
         if (!QFile::exists(datoteka))
             return nullptr;
         sifdohpokdisk::izbiraUvoza() = [datoteka](const QString &) { return datoteka; };
         return w->Command1;
     },
     {"PODATKI ZA DOHODNINO - DODATNO POKOJNINSKO ZAVAROVANJE: dokončano"}},
};

class KonecProgramaMedPregledom : public PregledPremijDurs, public ::testing::WithParamInterface<int>
{
protected:
    void TearDown() override
    {
        sifdohpokdisk::izbiraUvoza() = prej;
        PregledPremijDurs::TearDown();
    }
    const std::function<QString(const QString &)> prej = sifdohpokdisk::izbiraUvoza();
};

TEST_P(KonecProgramaMedPregledom, TheCommandRunsToItsEndItsWindowGoesAfterItAndSoDoesTheProgram)
{
    const KonecMedPregledom &p = konciPregleda[GetParam()];
    auto *d = dialog();
    ASSERT_NE(d, nullptr);
    vpisi(d->Datumod, "01.01.2024");
    vpisi(d->Datumdo, "31.12.2024");
    d->Chkp->setChecked(false);
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    auto *w = qobject_cast<sifdohpokdisk *>(app::Okna::odprto("sifdohpokdisk"));
    ASSERT_NE(w, nullptr);
    QAbstractButton *gumb = p.pripravi(w, d, dir.filePath("virpn2.dat"));
    ASSERT_TRUE(gumb) << sporocila.join("|").toStdString();
    sporocila.clear();
    // "Konec" chosen at the second turn of events inside the command.
    testpomoc::konecMedUkazom({w, [gumb] { QTest::mouseClick(gumb, Qt::LeftButton); }, 2}, ended);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(sporocila.isEmpty());
    // The commands in any order, each waited for.
    QStringList vrstice = sporocila.last().split('\r');
    const QString uvod = vrstice.takeFirst();
    EXPECT_EQ(uvod, "Konec: Program se zapira. Ukazi, ki so še tekli:") << qPrintable(sporocila.join("\n"));
    vrstice.sort();
    EXPECT_EQ(vrstice, p.tekli) << qPrintable(sporocila.join("\n"));
}

INSTANTIATE_TEST_SUITE_P(PregledPremij, KonecProgramaMedPregledom,
                         ::testing::Range(0, int(std::size(konciPregleda))),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(konciPregleda[i.param].ime);
                         });

} // namespace
