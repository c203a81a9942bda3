// The dependants window: opened from the income dialog, rows built from the
// employees' dependants, corrected in the grid, written, imported back.

#include "DohodninaFixture.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "Slike.h"
#include "annual/DohodninaVIRVDC.h"
#include "annual/Izpisdoh.h"
#include "annual/sifdohvdcdisk.h"
#include "db/Recordset.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

using namespace returns::annual;

namespace
{

class Vzdrzevani : public dohtest::DohodninaFixture
{
protected:
    void SetUp() override
    {
        DohodninaFixture::SetUp();
        session.cnZub = std::make_shared<db::Connection>();
        session.cnZub->openFile(dir.filePath("zub.db"), true, false);
        session.cnZub->execute("CREATE TABLE maticni (davcna TEXT, pottkdis TEXT)");
        session.cnZub->execute("INSERT INTO maticni VALUES ('SI12345678', ?)",
                               {dir.path() + "/izm/TKDIS.TXT"});
        QDir(dir.path()).mkpath("izm");
        zaposleni("0001", "11111111", "Ana", "Novak");
        zaposleni("0002", "22222222", "Bor", "Kos");
        vzdrzevan("0002", 1, "33333333", "Cene", "Kos", 1, 12, "A1");
        vzdrzevan("0001", 2, "44444444", "Dan", "Novak", 3, 5, "B");
        vzdrzevan("0001", 1, "55555555", "Eva", "Novak", 1, 12, "C");
        vzdrzevan("0009", 1, "66666666", "Nihče", "Nikogar", 1, 12, "A1");
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
        rv::sporocilo::pocistiZgodovino();
        app::Okna::pocistiRegister();
        returns::registrirajOkna();
        reporting::registrirajTisk();
    }
    void zaposleni(const char *oznaka, const char *davcna, const char *ime, const char *priimek)
    {
        cn().execute("INSERT INTO sifzaposleni (oznaka, davcna, ime, priimek) VALUES (?, ?, ?, ?)",
                     {oznaka, davcna, ime, priimek});
    }
    void vzdrzevan(const char *delavec, int zap, const char *davcna, const QString &ime, const char *priimek,
                   int od, int doM, const char *oznaka)
    {
        cn().execute("INSERT INTO vzdrzevani (delavec, zap, davcna, ime, priimek, odmesca, domesca, oznaka) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {delavec, zap, davcna, ime, priimek, od, doM, oznaka});
    }
    QStringList stolpec(sifdohvdcdisk *w, const char *polje)
    {
        QStringList t;
        for (int i = 0; i < w->model()->steviloZapisov(); ++i)
            t << w->model()->index(i, w->stolpec(polje)).data().toString();
        return t;
    }
};

} // namespace

TEST(VzdrzevaniPrivzeto, YearAndFileName)
{
    EXPECT_EQ(sifdohvdcdisk::privzetoLeto(QDate(2009, 5, 1)), "08");
    const struct {
        const char *pottkdis, *pricakovano;
    } primeri[] = {{"C:\\IZMENJAVA\\TKDIS.TXT", "C:\\IZMENJAVA\\VIRVDC.DAT"},
                   {"TKDIS.TXT", "/delo/VIRVDC.DAT"},
                   {"", "/delo/VIRVDC.DAT"},
                   {"IZMENJAVA", "IZMENJAVAVIRVDC.DAT"},
                   {"/srv/izmenjava/TKDIS.TXT", "/srv/izmenjava/VIRVDC.DAT"}};
    for (const auto &p : primeri)
        EXPECT_EQ(sifdohvdcdisk::privzetaDatoteka(p.pottkdis, "/delo/"), p.pricakovano) << p.pottkdis;
}

TEST_F(Vzdrzevani, BuildCorrectWriteAndImportAsAnOperatorDoes)
{
    auto *d = qobject_cast<Izpisdoh *>(app::Okna::odpri("Izpisdoh"));
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->Command4, Qt::LeftButton);
    auto *w = qobject_cast<sifdohvdcdisk *>(app::Okna::odprto("sifdohvdcdisk"));
    ASSERT_NE(w, nullptr);
    w->show();
    w->obAktivirano();
    EXPECT_EQ(w->windowTitle(),
              "PODATKI ZA DOHODNINO - podatki o uveljavljanju olajšave za vzdrževane družinske člane");
    EXPECT_EQ(w->IME->text(), dir.path() + "/izm/VIRVDC.DAT");
    EXPECT_EQ(w->model()->steviloZapisov(), 0);
    EXPECT_EQ(w->model()->headerData(10, Qt::Horizontal).toString(), "Oznaka (A1,A2,A3,A4,A5,B,C,D,E)");
    EXPECT_LE(w->frameGeometry().width(), 1024);
    EXPECT_LE(w->frameGeometry().height(), 768);

    // The operator types the year, then builds: employees by number, dependants by their number.
    w->leto->setFocus();
    w->leto->selectAll();
    QTest::keyClicks(w->leto, "08");
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    ASSERT_EQ(w->model()->steviloZapisov(), 3);
    EXPECT_EQ(stolpec(w, "IME"), QStringList({"Eva", "Dan", "Cene"}));
    EXPECT_EQ(stolpec(w, "LL"), QStringList({"08", "08", "08"}));
    EXPECT_EQ(stolpec(w, "FDAVCNA"), QStringList({"12345678", "12345678", "12345678"}));
    EXPECT_EQ(stolpec(w, "ODMESCA"), QStringList({"1", "3", "1"}));

    // A lower-case mark typed into the grid becomes a capital.
    vnesi(w, 1, 10, "d");
    EXPECT_EQ(stolpec(w, "OZNAKA")[1], "D");

    // Written into the exchange folder it proposes: three lines of 119 characters.
    const QString pot = w->IME->text();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    const QByteArray b = beri(pot);
    const QList<QByteArray> vrstice = b.split('\n');
    ASSERT_EQ(vrstice.size(), 4) << b.constData();
    EXPECT_EQ(vrstice[0].size(), 120);
    const struct {
        const char *polje, *vrednost;
    } polja[] = {{"LL", "08"},      {"FDAVCNA", "12345678"}, {"ZAP", "0000002"}, {"ZDAVCNA", "11111111"},
                 {"ODMESCA", "03"}, {"DOMESCA", "05"},       {"OZNAKA", "D "}};
    for (const auto &p : polja)
        EXPECT_EQ(returns::annual::zapisVIRVDC().beri(vrstice[1], p.polje), p.vrednost) << p.polje;
    ASSERT_FALSE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_EQ(rv::sporocilo::zgodovina().last().besedilo, "Zapis datoteke je uspešno končan.");

    // A failing row: its message, the earlier file untouched, and the grid on that row.
    vnesi(w, 2, 5, "1234567");
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(beri(pot), b);
    EXPECT_EQ(rv::sporocilo::zgodovina().last().besedilo, "Napaka v davčni številki vzdrževanega člana!");
    EXPECT_EQ(w->Tabela->currentIndex().row(), 2);
    vnesi(w, 2, 5, "33333333");
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ASSERT_NE(beri(pot), "<ni datoteke>");

    // Import with rows present: No keeps them and adds the file's lines; ticked adds without a question.
    const auto prej = sifdohvdcdisk::izbiraUvoza();
    sifdohvdcdisk::izbiraUvoza() = [pot](const QString &) { return pot; };
    int vprasanj = 0;
    int odgovor = rv::sporocilo::Ne;
    rv::sporocilo::nastaviScenarij({[&](const rv::sporocilo::Zahteva &z) {
                                        if (z.gumbi == rv::sporocilo::DaNe) {
                                            ++vprasanj;
                                            return odgovor;
                                        }
                                        return int(rv::sporocilo::Ok);
                                    },
                                    {}});
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(vprasanj, 1);
    EXPECT_EQ(w->model()->steviloZapisov(), 6);
    EXPECT_EQ(stolpec(w, "ODMESCA")[4], "03");
    EXPECT_EQ(stolpec(w, "IME")[4], "Dan                 ");
    w->Chkdisk->setChecked(true);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(vprasanj, 1);
    EXPECT_EQ(w->model()->steviloZapisov(), 9);
    w->Chkdisk->setChecked(false);
    odgovor = rv::sporocilo::Da;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(vprasanj, 2);
    EXPECT_EQ(w->model()->steviloZapisov(), 3);
    sifdohvdcdisk::izbiraUvoza() = prej;

    w->Tabela->setCurrentIndex(w->model()->index(0, 0));
    QApplication::processEvents();
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/sifdohvdcdisk.png"));

    // A second request only brings it forward; a new build replaces the imported rows.
    QTest::mouseClick(d->Command4, Qt::LeftButton);
    EXPECT_EQ(app::Okna::odprto("sifdohvdcdisk"), w);
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(stolpec(w, "IME"), QStringList({"Eva", "Dan", "Cene"}));
}

// The typed name is a Windows path like every other file's: it reaches the folder it names,
// and a refused run leaves the file of the earlier one whole, with no temporary file beside it.
TEST_F(Vzdrzevani, TypedWindowsPathIsMappedAndARefusalKeepsTheEarlierFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("izm"));
    auto *d = qobject_cast<Izpisdoh *>(app::Okna::odpri("Izpisdoh"));
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->Command4, Qt::LeftButton);
    auto *w = qobject_cast<sifdohvdcdisk *>(app::Okna::odprto("sifdohvdcdisk"));
    ASSERT_NE(w, nullptr);
    w->show();
    w->obAktivirano();
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    ASSERT_EQ(w->model()->steviloZapisov(), 3);

    const QString vtipkano = "C:" + QString(dir.path()).replace('/', '\\') + "\\izm\\VIRVDC.DAT";
    QTest::mouseClick(w->IME, Qt::LeftButton);
    w->IME->selectAll();
    QTest::keyClicks(w->IME, vtipkano);
    ASSERT_EQ(w->IME->text(), vtipkano);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    const QString pot = dir.filePath("izm/VIRVDC.DAT");
    const QByteArray prva = beri(pot);
    ASSERT_EQ(prva.count('\n'), 3) << prva.constData();
    EXPECT_FALSE(QFileInfo::exists(vtipkano));
    QFile::remove(vtipkano);
    EXPECT_EQ(rv::sporocilo::zgodovina().last().besedilo, "Zapis datoteke je uspešno končan.");

    vnesi(w, 1, 10, "X");
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(rv::sporocilo::zgodovina().last().naslov, "opozorila");
    EXPECT_EQ(beri(pot), prva);
    EXPECT_EQ(QDir(dir.filePath("izm")).entryList(QDir::Files), QStringList({"VIRVDC.DAT"}));
    EXPECT_EQ(w->Tabela->currentIndex().row(), 1);
    QApplication::processEvents();
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/sifdohvdcdisk_pot.png"));
}
