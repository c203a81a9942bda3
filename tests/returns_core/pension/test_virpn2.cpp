// The premium data for the tax authority: virpn2.dat byte for byte, read back,
// gathered from the premiums of a period, and the window that writes and packs it.

#include "pension/PokojninskiNa.h"
#include "pension/Virpn2.h"
#include "text/codepages.h"

#include <QFile>
#include <zip.h>

namespace
{

using namespace returns::pension;

QByteArray zlata(const char *ime)
{
    QFile f(QStringLiteral(RV_TEST_DATA_DIR) + "/" + ime);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ni datoteke>");
}

VrsticaVirpn2 vrstica(const QString &ll, const QString &mdz, const char *zdavcna, const QString &ime,
                      Money znesek, Money prisp, const char *kon, const char *izstop)
{
    VrsticaVirpn2 v;
    v.LL = ll;
    v.FDAVCNA = QStringLiteral("12345678");
    v.NAZIV = QStringLiteral("PODJETJE D.O.O.     ");
    v.MDZ = mdz;
    v.ZDAVCNA = QString::fromLatin1(zdavcna);
    v.IME = ime;
    v.znesek = znesek;
    v.prisp = prisp;
    v.datumkon = QString::fromLatin1(kon);
    v.datumizstop = QString::fromLatin1(izstop);
    return v;
}

Money m(const char *t)
{
    Money x;
    Money::parse(QString::fromLatin1(t), &x);
    return x;
}

QList<VrsticaVirpn2> vrsticeSumnikov()
{
    return {
        vrstica("24", "20050101", "87654321", "Šuštar & Žnidaršič  ", m("1234.56"), m("12.34"), "00000000",
                "00000000"),
        vrstica("24", "        ", "11223344", "Novak Ana", m("-1234.56"), m("0.125"), "20241231", "00000000"),
        vrstica("24", "20100301", "55667788", "Kos Bor", m("0.135"), m("10"), "0", "20240630")};
}

KodeVirpn2 kodeSumnikov()
{
    KodeVirpn2 k;
    k.nacrt = "PN-Š01";
    k.racun = "SI56 1234";
    k.zaposlenih = 26;
    k.zavarovanih = 10;
    return k;
}

TEST(Virpn2Datoteka, TheWorkedPairOfLines)
{
    KodeVirpn2 k;
    k.nacrt = "PN-123";
    k.racun = "SI56 1234";
    k.zaposlenih = 25;
    k.zavarovanih = 10;
    const IzidVirpn2 izid = sestaviVirpn2({vrstica("09", "20050101", "87654321", "NOVAK ANA", m("1234.56"),
                                                   m("12.34"), "00000000", "00000000")},
                                          k);
    ASSERT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
    EXPECT_EQ(izid.bajti, zlata("virpn2_primer.golden.dat"));
}

TEST(Virpn2Datoteka, LettersNegativeAmountsAndHalfEvenTotals)
{
    const IzidVirpn2 izid = sestaviVirpn2(vrsticeSumnikov(), kodeSumnikov());
    ASSERT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
    EXPECT_EQ(izid.bajti, zlata("virpn2_sumniki.golden.dat"));
    // "Šuštar & Žnidaršič" in Windows-1250 bytes.
    EXPECT_TRUE(izid.bajti.contains("\x8Au\x9Atar & \x8Enidar\x9Ai\xE8"));
    EXPECT_TRUE(izid.bajti.contains("000-123456"));
    EXPECT_TRUE(izid.bajti.endsWith("99999999\r\n"));
}

TEST(Virpn2Datoteka, RowsThatWouldShiftTheLineAreRefusedByName)
{
    const struct {
        const char *fdavcna, *zdavcna, *znesek, *v;
    } primeri[] = {
        {"1234567", "87654321", "1", "Davčna številka podjetja (1234567) pri osebi Kos Bor nima 8 znakov."},
        {"12345678", "123456789", "1", "Davčna številka osebe Kos Bor (123456789) nima 8 znakov."},
        {"12345678", "", "1", "Davčna številka osebe Kos Bor () nima 8 znakov."},
        {"12345678", "87654321", "100000000", "Znesek osebe Kos Bor presega 10 mest."},
        {"12345678", "87654321", "99999999.99", nullptr}};
    for (const auto &p : primeri) {
        QList<VrsticaVirpn2> v = vrsticeSumnikov();
        v[2].FDAVCNA = p.fdavcna;
        v[2].ZDAVCNA = p.zdavcna;
        v[2].znesek = m(p.znesek);
        v[0].znesek = m("0");
        v[1].znesek = m("0");
        const IzidVirpn2 izid = sestaviVirpn2(v, kodeSumnikov());
        if (!p.v) {
            EXPECT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
            EXPECT_TRUE(izid.bajti.contains("9999999999")) << p.znesek;
            continue;
        }
        EXPECT_EQ(izid.besedilo(),
                  QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n") + QString::fromUtf8(p.v));
        EXPECT_EQ(izid.napacnaVrstica, 2);
        EXPECT_EQ(izid.stanje, rv::Izid::Stanje::Zavrnjeno);
        EXPECT_EQ(izid.naslov(), "Napaka");
        EXPECT_TRUE(izid.bajti.isEmpty());
    }
    EXPECT_TRUE(sestaviVirpn2({}, kodeSumnikov()).bajti.isEmpty());
}

TEST(Virpn2Datoteka, WrittenRowsReadBack)
{
    int prebranih = 0;
    const QList<VrsticaVirpn2> v = citajVirpn2(zlata("virpn2_sumniki.golden.dat"), &prebranih);
    EXPECT_EQ(prebranih, 4);
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(v[0].IME, "Šuštar & Žnidaršič  ");
    EXPECT_EQ(v[0].NAZIV, "PODJETJE D.O.O.     ");
    EXPECT_EQ(v[0].MDZ, "20050101");
    EXPECT_EQ(v[0].znesek, m("1234.56"));
    EXPECT_EQ(v[1].ZDAVCNA, "11223344");
    EXPECT_EQ(v[1].znesek, m("-1234.56"));
    EXPECT_EQ(v[1].prisp, m("0.12"));
    EXPECT_EQ(v[1].datumkon, "20241231");
    EXPECT_EQ(v[2].datumizstop, "20240630");
    EXPECT_EQ(v[2].LL, "24");
    // Written again, the rows give the same bytes.
    EXPECT_EQ(sestaviVirpn2(v, kodeSumnikov()).bajti, zlata("virpn2_sumniki.golden.dat"));
    // A file of only its closing line gives nothing.
    EXPECT_TRUE(citajVirpn2(zlata("virpn2_sumniki.golden.dat").split('\n')[3]).isEmpty());
    EXPECT_EQ(paketVirpn2("C:\\IZM\\", "9"), "C:\\IZM\\VIR09.ZIP");
}

class PremijeDurs : public pokojtest::PokojninskiJedro
{
protected:
    void SetUp() override
    {
        PokojninskiFixture::SetUp();
        podjetje("SI12345678", "PODJETJE D.O.O.");
        cn().execute(
            "INSERT INTO odpk (sifra, opisnipodatek, vrednost, datum) VALUES ('40', ' PN-Š01 ', NULL, NULL), "
            "('42', 'SI56 1234', NULL, NULL), ('43', NULL, NULL, '2005-01-01'), ('44', NULL, 25.5, NULL), "
            "('45', NULL, 10.5, NULL)");
        cn().execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, davcna, pokdatumzac, pokdatumkon) VALUES "
            "('0005', ' Šuštar & Žnidaršič ', 'Ana', '87654321', NULL, NULL), "
            "('0006', 'Novak', 'Bor', '11223344', '2010-03-01', '2024-06-30')");
        premija("0005", "2024-01-31", 20, "P");
        premija("0005", "2024-01-31", 5.5, "D");
        premija("0006", "2024-02-29", 10, "P");
        premija("0006", "2023-12-31", 99, "P");
        prispevek("0005", "2024-01-31", "02", 10, 0.5);
        prispevek("0005", "2024-02-29", "06", 2, 0);
        prispevek("0005", "2024-01-31", "01", 100, 0);
    }
    void premija(const char *delavec, const char *datum, double znesek, const char *placnik)
    {
        cn().execute("INSERT INTO odpp (delavec, datum, znesek, placnik) VALUES (?, ?, ?, ?)",
                     {delavec, datum, znesek, placnik});
    }
    void prispevek(const char *delavec, const char *datum, const char *sifra, double vrednost,
                   double neplacano)
    {
        cn().execute(
            "INSERT INTO prometp (delavec, datumo, sifra, vrednost, neplacano) VALUES (?, ?, ?, ?, ?)",
            {delavec, datum, sifra, vrednost, neplacano});
    }
    IzidPremij zberi(bool z = true, bool p = true)
    {
        return zberiPremije(cn(), *zub, QDate(2024, 1, 1), QDate(2024, 12, 31), z, p);
    }
};

TEST_F(PremijeDurs, OneRowPerEmployeeWithHisContributions)
{
    const IzidPremij izid = zberi();
    ASSERT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
    EXPECT_TRUE(izid.brez46);
    ASSERT_EQ(izid.vrstice.size(), 2);
    const VrsticaVirpn2 &a = izid.vrstice[0];
    EXPECT_EQ(a.LL, "24");
    EXPECT_EQ(a.FDAVCNA, "12345678");
    EXPECT_EQ(a.NAZIV, "PODJETJE D.O.O.     ");
    EXPECT_EQ(a.ZDAVCNA, "87654321");
    EXPECT_EQ(a.IME, "Šuštar & Žnidaršič A");
    EXPECT_EQ(a.MDZ, "20050101"); // code 43
    EXPECT_EQ(a.znesek, m("25.5"));
    EXPECT_EQ(a.prisp, m("12.5")); // codes 02 and 06 with the unpaid part, not 01
    EXPECT_EQ(a.datumkon, "00000000");
    EXPECT_EQ(a.datumizstop, "00000000");
    const VrsticaVirpn2 &b = izid.vrstice[1];
    EXPECT_EQ(b.MDZ, "20100301");
    EXPECT_EQ(b.datumkon, "20240630");
    EXPECT_EQ(b.znesek, m("10"));
    EXPECT_EQ(b.prisp, m("0"));

    EXPECT_EQ(zberi(true, false).vrstice[0].znesek, m("5.5"));
    EXPECT_EQ(zberi(false, true).vrstice[0].znesek, m("20"));
    EXPECT_TRUE(zberi(false, false).vrstice.isEmpty());

    cn().execute("INSERT INTO odpk (sifra, datum) VALUES ('46', '2024-06-30')");
    EXPECT_FALSE(zberi().brez46);
    EXPECT_EQ(zberi().vrstice[0].datumizstop, "20240630");
    cn().execute("UPDATE odpk SET datum = NULL WHERE sifra = '43'");
    EXPECT_EQ(zberi().vrstice[0].MDZ, "        ");
}

TEST_F(PremijeDurs, EachMissingCodeStopsWithItsMessage)
{
    const struct {
        const char *sifra, *sporocilo;
    } manjkajoce[] = {{"40", "V skupnih podatkih manjka šifra 40 - Pokojninski načrt!"},
                      {"42", "V skupnih podatkih manjka šifra 42 - Številka posebnega računa!"},
                      {"43", "V skupnih podatkih manjka šifra 43 - Datum vstopa podjetja!"},
                      {"44", "V skupnih podatkih manjka šifra 44 - Povp.število zaposlenih!"},
                      {"45", "V skupnih podatkih manjka šifra 45 - Štev.zavarovanih!"}};
    for (const auto &k : manjkajoce) {
        cn().beginTrans();
        cn().execute("DELETE FROM odpk WHERE sifra = ?", {k.sifra});
        KodeVirpn2 kode;
        EXPECT_EQ(beriKodeVirpn2(cn(), &kode), QString::fromUtf8(k.sporocilo));
        EXPECT_EQ(zberi().besedilo(), QString::fromUtf8(k.sporocilo));
        EXPECT_TRUE(zberi().vrstice.isEmpty());
        cn().rollbackTrans();
    }
    KodeVirpn2 kode;
    EXPECT_TRUE(beriKodeVirpn2(cn(), &kode).isEmpty());
    EXPECT_EQ(kode.nacrt, "PN-Š01");
    EXPECT_EQ(kode.zaposlenih, 26);  // 25.5 to the even neighbour
    EXPECT_EQ(kode.zavarovanih, 10); // 10.5 too
}

} // namespace
