// The premium file for the pension company, byte for byte.

#include "Paths.h"
#include "PokojninskiFixture.h"
#include "RegistracijaIzpisi.h"
#include "pension/Sezplacf.h"

namespace
{

using namespace returns::pension;

class Sezplacf : public pokojtest::PokojninskiFixture
{
protected:
    void SetUp() override
    {
        PokojninskiFixture::SetUp();
        podjetje("SI12345678");
        cn().execute("INSERT INTO odpk (sifra, opisnipodatek) VALUES ('40', ' PN-Š01 '), ('41', '123'), "
                     "('49', 'KAD-D.D.')");
        obracun("2024-01-31");
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, davcna) VALUES ('0005', 'Žnidaršič', "
                     "'87654321'), ('0006', 'Novak', '11223344')");
        cn().execute(
            "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0005', 20, '2024-01-31', 'P'), "
            "('0005', 5.5, '2024-01-31', 'D'), ('0006', 0.5, '2024-01-31', 'P')");
    }
    IzidSezplacf sestavi(const QString &mopr = "1", bool z = true, bool p = true)
    {
        return sestaviSezplacf(cn(), *zub, {QDate(2024, 1, 31), mopr, z, p});
    }
};

TEST_F(Sezplacf, HeaderAndOneLinePerEmployee)
{
    const IzidSezplacf izid = sestavi();
    ASSERT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
    const QByteArray pricakovano = "KAD;SI12345678;31012024;01;F;0088000000123\r\n"
                                   "POD;87654321;25,50;PN-\x8A"
                                   "01\r\n"
                                   "POD;11223344;0,50;PN-\x8A"
                                   "01\r\n";
    EXPECT_EQ(izid.vsebina, pricakovano);
    EXPECT_EQ(izid.skupaj, Money::fromRaw(260000));
    const QString pot = dir.filePath("sezplacf.csv");
    ASSERT_TRUE(zapisiSezplacf(pot, izid).opravljeno());
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pricakovano);
}

TEST_F(Sezplacf, SendingNumberAndPayers)
{
    const struct {
        const char *mopr, *polje;
    } stevilke[] = {{"1", "01"}, {"12", "12"}, {"123", "23"}, {"", "00"}};
    for (const auto &s : stevilke)
        EXPECT_EQ(sestavi(s.mopr).vsebina.split(';').at(3), s.polje) << s.mopr;
    EXPECT_TRUE(sestavi("1", true, false).vsebina.contains("POD;87654321;5,50;"));
    EXPECT_FALSE(sestavi("1", true, false).vsebina.contains("11223344"));
    EXPECT_TRUE(sestavi("1", false, true).vsebina.contains("POD;87654321;20,00;"));
    EXPECT_TRUE(sestavi("1", false, false).brezPremij);
    EXPECT_TRUE(sestavi("1", false, false).vsebina.isEmpty());
}

TEST(SezplacfSporocilo, TotalGroupsThousands)
{
    const struct {
        qint64 raw;
        const char *besedilo;
    } primeri[] = {
        {260000, "26,00"}, {12526200, "1.252,62"},   {12345675000, "1.234.567,50"},    {5000, "0,50"},
        {0, "0,00"},       {-12526200, "-1.252,62"}, {9999999999900, "999.999.999,99"}};
    for (const auto &p : primeri)
        EXPECT_EQ(uspehSezplacf(Money::fromRaw(p.raw)),
                  QString("Zapis datoteke je uspešno končan. Skupaj premij:") + p.besedilo)
            << p.raw;
}

TEST_F(Sezplacf, MissingCodesRunOrEmployeeWriteNothing)
{
    cn().execute("INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0099', 1, '2024-01-31', 'P')");
    EXPECT_TRUE(sestavi().besedilo().startsWith("Pri zapisu datoteke je prišlo do napake!\r\n"));
    cn().execute("DELETE FROM odpp WHERE delavec = '0099'");
    cn().execute("DELETE FROM datumobr");
    EXPECT_EQ(sestavi().besedilo(), "Datum izplačila ni definiran!");
    cn().execute("DELETE FROM odpk WHERE sifra IN ('40', '49')");
    const IzidSezplacf izid = sestavi();
    EXPECT_EQ(izid.besedilo(), "V skupnih podatkih manjka šifra 40 - Pokojninski načrt!");
    EXPECT_TRUE(izid.vsebina.isEmpty());
}

} // namespace

#include "Okna.h"
#include "RegistracijaObrazci.h"
#include "TestPomoc.h"
#include "pension/Izpispokdruzba.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

TEST(SezplacfMapa, ExchangeFolderOfTheCompany)
{
    using paths::mapaIzmenjave;
    EXPECT_EQ(mapaIzmenjave("C:\\IZMENJAVA\\TKDIS.TXT", "C:\\RV\\"), "C:\\IZMENJAVA\\");
    EXPECT_EQ(mapaIzmenjave("", "C:\\RV\\"), "C:\\RV\\");
    EXPECT_EQ(mapaIzmenjave("C:\\IZM.2024\\T.TXT", "C:\\RV\\"), "C:\\RV\\");
    EXPECT_EQ(mapaIzmenjave("A:", "C:\\RV\\"), "A:");
    EXPECT_EQ(mapaIzmenjave("/srv/izmenjava/TKDIS.TXT", "/rv/"), "/srv/izmenjava/");
}

TEST_F(Sezplacf, DialogWritesTheFileIntoTheExchangeFolder)
{
    session.cnZub = zub;
    ASSERT_TRUE(QDir(dir.path()).mkpath("izm"));
    zub->execute("UPDATE maticni SET pottkdis = ?", {dir.path() + "/izm/TKDIS.TXT"});
    QStringList sporocila;
    rv::sporocilo::nastaviScenarij({[&](const rv::sporocilo::Zahteva &z) {
                                        sporocila << (z.naslov + ": " + z.besedilo);
                                        return int(rv::sporocilo::Ok);
                                    },
                                    {}});
    returns::registrirajOkna();
    reporting::registrirajTisk();
    auto *w = qobject_cast<returns::pension::Izpispokdruzba *>(app::Okna::odpri("Izpispokdruzba"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    EXPECT_EQ(w->Ime->text(), dir.path() + "/izm/sezplacf.csv");
    QTest::mouseClick(w->Datumod, Qt::LeftButton);
    w->Datumod->setFocus(Qt::MouseFocusReason);
    w->Datumod->selectAll();
    QTest::keyClicks(w->Datumod, "31,1,2024");
    QTest::mouseClick(w->mopr, Qt::LeftButton);
    w->mopr->setFocus(Qt::MouseFocusReason);
    testpomoc::pump();
    EXPECT_EQ(w->Datumod->text(), "31.01.2024");
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "Izpispokdruzba.png"));
    // A total past a thousand is shown with its thousands grouped.
    cn().execute(
        "INSERT INTO odpp (delavec, znesek, datum, placnik) VALUES ('0006', 1226.62, '2024-01-31', 'P')");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_EQ(sporocila[0], "Zapis na disketo: Zapis datoteke je uspešno končan. Skupaj premij:1.252,62");
    QFile f(dir.path() + "/izm/sezplacf.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("KAD;SI12345678;31012024;01;F;0088000000123\r\n"));
}

} // namespace
