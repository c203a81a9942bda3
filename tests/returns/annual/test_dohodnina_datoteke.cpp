// The fixed-width income files VIR.DAT and VIRODIV.DAT: the field primitives, the
// files byte for byte from one fixture, the refusals and the e-Davki package.

#include "DohodninaFixture.h"
#include "annual/DohodninaDatoteke.h"
#include "annual/DohodninaZapis.h"
#include "text/zubs_text.h"
#include "ui/zub_forme.h"
#include "zub_edavki.h"

#include <QDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace returns::annual;

namespace
{

QByteArray sp(int n)
{
    return QByteArray(n, ' ');
}

QByteArray zapis(std::initializer_list<QByteArray> deli)
{
    QByteArray z;
    for (const auto &d : deli)
        z += d;
    return z + "\r\n";
}

const QByteArray nic = "00000000000";
// "Čučnik-Šeligo & Žaga": the surname cut at 20, in Windows-1250 bytes.
const QByteArray cucnik = QByteArray("\xC8") + "u" + "\xE8" + "nik-" + "\x8A" + "eligo & " + "\x8E" + "aga";

Money m(const char *t)
{
    Money v;
    Money::parse(QString::fromLatin1(t), &v);
    return v;
}

// Entry names of a package and the bytes of one of them.
QStringList clani(const QString &pot)
{
    int napaka = 0;
    zip_t *z = zip_open(QFile::encodeName(pot).constData(), ZIP_RDONLY, &napaka);
    if (!z)
        return {QStringLiteral("<ni paketa>")};
    QStringList out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    return out;
}

QByteArray clan(const QString &pot, const char *ime)
{
    int napaka = 0;
    zip_t *z = zip_open(QFile::encodeName(pot).constData(), ZIP_RDONLY, &napaka);
    if (!z)
        return "<ni paketa>";
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, ime, 0, &st) == 0)
        if (zip_file_t *f = zip_fopen(z, ime, 0)) {
            out.resize(qsizetype(st.size));
            out.resize(qsizetype(std::max<zip_int64_t>(0, zip_fread(f, out.data(), st.size))));
            zip_fclose(f);
        }
    zip_close(z);
    return out;
}

} // namespace

TEST(DohodninaPolja, FixedWidthFieldsAsOneTable)
{
    struct Primer {
        const char *vrednost;
        int sirina;
        const char *polnilo;
        bool desno;
        const char *pricakovano;
    };
    const Primer primeri[] = {
        {"7", 7, "0", true, "0000007"},           {"12345678", 7, "0", true, "2345678"},
        {"Ana", 6, " ", false, "Ana   "},         {"Abcdefghij", 4, " ", false, "Abcd"},
        {"SI12345678", 8, "0", true, "12345678"}, {"", 2, "0", true, "00"},
    };
    for (const auto &p : primeri) {
        const QString r = p.desno ? zubs::poravnajDesno(p.vrednost, p.sirina, p.polnilo)
                                  : zubs::poravnajLevo(p.vrednost, p.sirina, p.polnilo);
        EXPECT_EQ(r, QString::fromLatin1(p.pricakovano)) << p.vrednost;
    }
    // Amount fields: VIR.DAT sums row-rounded values, VIRODIV.DAT rounds the sum once.
    struct Znesek {
        const char *vsota;
        const char *polje; // nullptr: does not fit
    };
    const Znesek zneski[] = {
        {"0", "00000000000"},      {"1234.50", "00000123450"},      {"-123.45", "00000-12345"},
        {"-12.34", "000000-1234"}, {"12.345", "00000001234"},       {"12.355", "00000001236"},
        {"0.125", "00000000012"},  {"999999999.99", "99999999999"}, {"1000000000", nullptr},
        {"-100000000", nullptr},
    };
    for (const auto &z : zneski) {
        QString polje;
        const bool gre = poljeZneska(vCente(m(z.vsota).round(2, Money::Rounding::HalfEven)), &polje);
        EXPECT_EQ(gre, z.polje != nullptr) << z.vsota;
        if (z.polje) {
            EXPECT_EQ(polje, QString::fromLatin1(z.polje)) << z.vsota;
        }
    }
    EXPECT_EQ(davcnaPlacnika(" SI12345678 "), "12345678");
    // A longer surname (the table itself keeps 20) is cut at 20 in Windows-1250 bytes.
    VrsticaDohodnine v;
    v.davcna = "91111111";
    v.vd = "1101";
    v.ime = "Marija";
    v.priimek = QStringLiteral("Čučnik-Šeligo & Žagar");
    const IzidDatotekeDohodnine izid = sestaviVIR({v}, "12345678", 2008);
    ASSERT_TRUE(izid.opravljeno());
    EXPECT_EQ(zapisVIR().beri(izid.bajti, "PRIIMEK"), cucnik);
    EXPECT_EQ(zapisVIR().beri(izid.bajti, "REZIDENT"), "R");
    EXPECT_EQ(davcnaPlacnika("1234567"), "");
    EXPECT_EQ(davcnaPlacnika(QVariant()), "");
}

class DohodninaDatoteke : public dohtest::DohodninaFixture
{
protected:
    void SetUp() override
    {
        DohodninaFixture::SetUp();
        vstavi();
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    }
    void vstavi()
    {
        cn().execute("DELETE FROM dohodnina");
        // Appendix A's recipient first, on two run dates of one code.
        dohodek("0001", "1101", "2008-01-31", "87654321", "R", "Ana", "Novak", 1000.00, 0, 221.00, 100.00);
        dohodek("0001", "1101", "2008-02-29", "87654321", "R", "Ana", "Novak", 234.50, 0, 50.59, 23.45);
        // Blank and "R" residency: two records, both "R"; a Null amount is written 0.
        dohodek("0002", "1101", "2008-01-31", "91111111", QVariant(), "Marija", "Čučnik-Šeligo & Žaga",
                500.00, 0, 0, QVariant());
        dohodek("0002", "1101", "2008-02-29", "91111111", "R", "Marija", "Čučnik-Šeligo & Žaga", 100.00);
        dohodek("0003", "1102", "2008-01-31", "92222222", "N", "Bor", "Kos", 0.125);
        dohodek("0003", "1102", "2008-03-31", "92222222", "N", "Bor", "Kos", 0.135);
        dohodek("0004", "1103", "2008-04-30", "93333333", "R", "Eva", "Zupan", -123.45, 0, -12.34, 0);
        dohodek("0001", "5001", "2008-05-31", "87654321", "R", "Ana", "Novak", 12.34, 0, 0, 3.08);
        dohodek("0005", "5002", "2008-05-31", "94444444", QVariant(), "Ida", "Bele", 12.345);
        // Outside the period.
        dohodek("0001", "1101", "2009-01-31", "87654321", "R", "Ana", "Novak", 7.00);
    }
    NalogaDatoteke naloga(const QString &ime = QStringLiteral("VIR.DAT"))
    {
        NalogaDatoteke n;
        n.od = QDate(2008, 1, 1);
        n.doDatuma = QDate(2008, 12, 31);
        n.davcnaPodjetja = QStringLiteral("SI12345678");
        n.datoteka = dir.filePath(ime);
        n.paket = dir.filePath("VIR08.ZIP");
        return n;
    }
    QList<rv::sporocilo::Zahteva> sporocila() const { return rv::sporocilo::zgodovina(); }
};

TEST_F(DohodninaDatoteke, VirDatByteForByte)
{
    const QByteArray p = "0812345678";
    const QByteArray pricakovano =
        zapis({p, "0000001", "87654321", "Ana" + sp(17), "Novak" + sp(15), "1101", "00000123450", " ", nic,
               " ", "00000027159", " ", "00000012345", " ", "R", " ", nic, sp(15)}) +
        zapis({p, "0000002", "91111111", "Marija" + sp(14), cucnik, "1101", "00000050000", " ", nic, " ", nic,
               " ", nic, " ", "R", " ", nic, sp(15)}) +
        zapis({p, "0000003", "91111111", "Marija" + sp(14), cucnik, "1101", "00000010000", " ", nic, " ", nic,
               " ", nic, " ", "R", " ", nic, sp(15)}) +
        zapis({p, "0000004", "92222222", "Bor" + sp(17), "Kos" + sp(17), "1102", "00000000026", " ", nic, " ",
               nic, " ", nic, " ", "N", " ", nic, sp(15)}) +
        zapis({p, "0000005", "93333333", "Eva" + sp(17), "Zupan" + sp(15), "1103", "00000-12345", " ", nic,
               " ", "000000-1234", " ", nic, " ", "R", " ", nic, sp(15)}) +
        zapis({p, "0000006", sp(48), "1101", "00000183450", " ", nic, " ", "00000027159", " ", "00000012345",
               sp(3), nic, sp(15)}) +
        zapis(
            {p, "0000007", sp(48), "1102", "00000000026", " ", nic, " ", nic, " ", nic, sp(3), nic, sp(15)}) +
        zapis({p, "0000008", sp(48), "1103", "00000-12345", " ", nic, " ", "000000-1234", " ", nic, sp(3),
               nic, sp(15)});
    // Appendix A's worked line, literally.
    ASSERT_TRUE(
        pricakovano.startsWith("0812345678000000187654321Ana                 Novak               "
                               "110100000123450 00000000000 00000027159 00000012345 R 00000000000      "
                               "         \r\n"));

    const NalogaDatoteke n = naloga();
    ASSERT_TRUE(pripraviVIR(cn(), n));
    const QByteArray dobljeno = beri(n.datoteka);
    EXPECT_EQ(dobljeno, pricakovano);
    for (const QByteArray &vrstica : dobljeno.split('\n'))
        if (!vrstica.isEmpty()) {
            EXPECT_EQ(vrstica.size(), 146);
        }

    // The Null amount is saved back as 0; the audit fields stay.
    const auto r =
        cn().query("SELECT doh, uporabnik FROM dohodnina WHERE DELAVEC='0002' AND rezident IS NULL");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_FALSE(r.rows[0][0].isNull());
    EXPECT_EQ(r.rows[0][0].toDouble(), 0.0);
    EXPECT_EQ(r.rows[0][1].toString(), "uvoz");

    // The messages, then the package holding exactly VIR.DAT.
    ASSERT_EQ(sporocila().size(), 2);
    EXPECT_EQ(sporocila()[0].besedilo,
              "Priprava VIR.DAT datoteke je končana, sledi še zapis v ZIP datoteko.(" + n.paket + ")");
    EXPECT_EQ(sporocila()[0].naslov, "Priprava datoteke");
    EXPECT_EQ(sporocila()[1].besedilo, "Pripravljen paket za oddajo na E-DAVKE:\r" + n.paket);
    EXPECT_EQ(clani(n.paket), QStringList{"VIR.DAT"});
    EXPECT_EQ(clan(n.paket, "VIR.DAT"), pricakovano);
}

TEST_F(DohodninaDatoteke, APackageThatCannotBeMadeIsReportedAndNotClaimed)
{
    // The package's folder does not exist: the file is written, the package is not.
    NalogaDatoteke n = naloga();
    n.paket = dir.filePath("ni_mape/VIR08.ZIP");
    EXPECT_FALSE(pripraviVIR(cn(), n));
    EXPECT_TRUE(QFile::exists(n.datoteka));
    EXPECT_FALSE(QFile::exists(n.paket));
    ASSERT_EQ(sporocila().size(), 2);
    EXPECT_EQ(sporocila()[1].besedilo, "Paketa za oddajo na E-DAVKE ni bilo mogoče pripraviti:\r" + n.paket +
                                           "\rPaketa ni mogoče ustvariti.");
    for (const auto &z : sporocila())
        EXPECT_FALSE(z.besedilo.startsWith("Pripravljen paket")) << z.besedilo.toStdString();
    // A package name that is a folder: the same, and the folder stays as it was.
    rv::sporocilo::pocistiZgodovino();
    n.paket = dir.filePath("mapa.zip");
    ASSERT_TRUE(QDir().mkpath(n.paket));
    EXPECT_FALSE(pripraviVIR(cn(), n));
    EXPECT_TRUE(QFileInfo(n.paket).isDir());
    ASSERT_EQ(sporocila().size(), 2);
    EXPECT_TRUE(sporocila()[1].besedilo.startsWith("Paketa za oddajo na E-DAVKE ni bilo mogoče pripraviti:"));
}

TEST_F(DohodninaDatoteke, RewritingVirDatStartsThePackageAnew)
{
    const NalogaDatoteke n = naloga();
    // A package holding another return's file from before.
    const QString drugi = dir.filePath("virpn2.dat");
    pisi(drugi, "PN2\r\n");
    QFile::remove(n.paket);
    ASSERT_TRUE(zub::pripraviPaket(n.paket, drugi));
    ASSERT_EQ(clani(n.paket), QStringList{"virpn2.dat"});
    ASSERT_TRUE(pripraviVIR(cn(), n));
    EXPECT_EQ(clani(n.paket), QStringList{"VIR.DAT"});
}

TEST_F(DohodninaDatoteke, VirodivDatByteForByte)
{
    const QByteArray p = "0812345678";
    const QByteArray pricakovano =
        zapis({p, "0000001", "87654321", "Ana" + sp(17), "Novak" + sp(15), "5001", "00000001234", " ",
               "00000000308", " ", nic, " ", "R"}) +
        zapis({p, "0000002", "94444444", "Ida" + sp(17), "Bele" + sp(16), "5002", "00000001234", " ", nic,
               " ", nic, " ", "R"}) +
        zapis({p, "0000003", sp(48), "5001", "00000001234", " ", "00000000308", " ", nic, sp(2)}) +
        zapis({p, "0000004", sp(48), "5002", "00000001234", " ", nic, " ", nic, sp(2)});
    ASSERT_TRUE(pricakovano.startsWith("0812345678000000187654321Ana                 Novak               "
                                       "500100000001234 00000000308 00000000000 R\r\n"));
    const NalogaDatoteke n = naloga(QStringLiteral("VIRODIV.DAT"));
    ASSERT_TRUE(pripraviVIRODIV(cn(), n));
    EXPECT_EQ(beri(n.datoteka), pricakovano);
    ASSERT_EQ(sporocila().size(), 1);
    EXPECT_EQ(sporocila()[0].besedilo, "Priprava datoteke VIRODIV.DAT je končana.");
    // VIRODIV.DAT is never packed, and leaves Null amounts as they are.
    EXPECT_FALSE(QFile::exists(n.paket));
}

TEST_F(DohodninaDatoteke, AnEmptyEndDateTakesTheSingleDay)
{
    NalogaDatoteke n = naloga();
    n.od = QDate(2008, 4, 30);
    n.doDatuma = QDate();
    EXPECT_EQ(imePaketa(dir.path() + "/", QDate()), dir.path() + "/VIR08.ZIP");
    EXPECT_EQ(imePaketa("A:", QDate(2009, 12, 31)), "A:VIR09.ZIP");
    ASSERT_TRUE(pripraviVIR(cn(), n));
    const QByteArray b = beri(n.datoteka);
    EXPECT_TRUE(b.startsWith("0812345678000000193333333Eva")) << b.constData();
    EXPECT_EQ(b.count('\n'), 2);
}

TEST_F(DohodninaDatoteke, ExchangeFolder)
{
    struct Primer {
        QVariant pottkdis;
        const char *mapa;
    };
    const Primer primeri[] = {
        {QStringLiteral("C:\\IZMENJAVA\\TKDIS.TXT"), "C:\\IZMENJAVA\\"},
        {QStringLiteral("A:"), "A:"},
        {QStringLiteral("/srv/izmenjava/TKDIS.TXT"), "/srv/izmenjava/"},
        {QStringLiteral("C:\\IZ.MENJAVA\\"), "/delo/"},
        {QVariant(), "/delo/"},
        {QStringLiteral(" "), "/delo/"},
    };
    for (const auto &p : primeri)
        EXPECT_EQ(izmenjalnaMapa(p.pottkdis, "/delo/"), QString::fromLatin1(p.mapa))
            << p.pottkdis.toString().toStdString();
}

TEST_F(DohodninaDatoteke, WriterFailuresLeaveTheOldFileAndMakeNoPackage)
{
    using rv::sporocilo::Kriticno;
    struct Primer {
        const char *ime;
        std::function<void(NalogaDatoteke &)> priprava;
        bool virodiv;
        QList<std::tuple<QString, QString, int>> sporocila; // text (prefix), title, buttons
    };
    const QString kodaKos = "NAPAČNA ŠIFRA VRSTE DOHODNINE (110). 4 MESTNA ŠIFRA ZA OBRAZEC NI DEFINIRNA! Za "
                            "zaposlenega: Kos Bor  PIPRAVA DATOTEKE BO PREKINJENA!";
    const QList<Primer> primeri = {
        {"short code in the third group",
         [this](NalogaDatoteke &) { cn().execute("UPDATE dohodnina SET VD='110' WHERE DELAVEC='0003'"); },
         false,
         {{kodaKos, "NAPAKA!", Kriticno},
          {"Pri pripravi VIR.DAT datoteke je prišlo do napake!\r\n", "Napaka", 0}}},
        {"short tax number",
         [this](NalogaDatoteke &) {
             cn().execute("UPDATE dohodnina SET davcna='9333333' WHERE DELAVEC='0004'");
         },
         false,
         {{"Za zaposlenega: Zupan Eva ni vnešena DAVČNA ŠTEVILKA! PRIPRAVA DATOTEKE BO PREKINJENA!",
           "NAPAKA!", Kriticno},
          {"Pri pripravi VIR.DAT datoteke je prišlo do napake!\r\n", "Napaka", 0}}},
        {"empty code",
         [this](NalogaDatoteke &) {
             dohodek("0009", QVariant(), "2008-06-30", "99999999", "R", "Zala", "Mrak", 10.0);
         },
         false,
         {{"NAPAČNA ŠIFRA VRSTE DOHODNINE (). 4 MESTNA ŠIFRA ZA OBRAZEC NI DEFINIRNA! Za zaposlenega: Mrak "
           "Zala  "
           "PIPRAVA DATOTEKE BO PREKINJENA!",
           "NAPAKA!", Kriticno},
          {"Pri pripravi VIR.DAT datoteke je prišlo do napake!\r\n", "Napaka", 0}}},
        {"amount over 11 places",
         [this](NalogaDatoteke &) {
             cn().execute("UPDATE dohodnina SET znesek=1000000000 WHERE DELAVEC='0004'");
         },
         false,
         {{"Pri pripravi VIR.DAT datoteke je prišlo do napake!\r\nZnesek 1000000000.00 ima več kot 11 mest",
           "Napaka", 0}}},
        {"empty selection",
         [](NalogaDatoteke &n) { n.od = n.doDatuma = QDate(2007, 1, 1); },
         false,
         {{"Pri pripravi VIR.DAT datoteke je prišlo do napake!\r\nV izbranem obdobju ni podatkov za "
           "dohodnino; "
           "pripravite jih z gumbom »Pripravi podatke«.",
           "Napaka", 0}}},
        {"payer without a tax number",
         [](NalogaDatoteke &n) { n.davcnaPodjetja = QVariant(); },
         false,
         {{"V podatkih podjetja ni davčne številke!", "NAPAKA!", Kriticno}}},
        {"unwritable folder",
         [this](NalogaDatoteke &n) { n.datoteka = dir.filePath("ni/mape/VIR.DAT"); },
         false,
         {{"Pri pripravi VIR.DAT datoteke je prišlo do napake!\r\n", "Napaka", 0}}},
        {"VIRODIV: short code",
         [this](NalogaDatoteke &) { cn().execute("UPDATE dohodnina SET VD='512' WHERE DELAVEC='0005'"); },
         true,
         {{"NAPAČNA ŠIFRA VRSTE DOHODNINE (512). 4 MESTNA ŠIFRA ZA OBRAZEC NI DEFINIRNA! Za zaposlenega: "
           "Bele Ida "
           "PRIPRAVA DATOTEKE BO PREKINJENA!",
           "NAPAKA!", Kriticno},
          {"PRI PRIPRAVI DATOTEKE JE PRIŠLO DO NAPAKE!\r\n", "NAPAKA", 0}}},
        {"VIRODIV: Null name",
         [this](NalogaDatoteke &) { cn().execute("UPDATE dohodnina SET ime=NULL WHERE DELAVEC='0005'"); },
         true,
         {{"PRI PRIPRAVI DATOTEKE JE PRIŠLO DO NAPAKE!\r\nIme ali priimek prejemnika 94444444", "NAPAKA",
           0}}},
        {"VIRODIV: empty selection",
         [](NalogaDatoteke &n) { n.od = n.doDatuma = QDate(2007, 1, 1); },
         true,
         {{"Pri pripravi datoteke je prišlo do napake!\r\nPODATKI ŠE NISO KREIRANI!", "NAPAKA!", 0}}},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.ime);
        vstavi();
        NalogaDatoteke n = naloga(p.virodiv ? "VIRODIV.DAT" : "VIR.DAT");
        p.priprava(n);
        const QByteArray staro = "STARA DATOTEKA\r\n";
        if (QFileInfo(n.datoteka).dir().exists())
            pisi(n.datoteka, staro);
        QFile::remove(n.paket);
        rv::sporocilo::pocistiZgodovino();

        EXPECT_FALSE(p.virodiv ? pripraviVIRODIV(cn(), n) : pripraviVIR(cn(), n));
        const auto dobljena = sporocila();
        ASSERT_EQ(dobljena.size(), p.sporocila.size());
        for (int i = 0; i < dobljena.size(); ++i) {
            const auto &[besedilo, naslov, gumbi] = p.sporocila[i];
            EXPECT_TRUE(dobljena[i].besedilo.startsWith(besedilo)) << dobljena[i].besedilo.toStdString();
            EXPECT_EQ(dobljena[i].naslov, naslov);
            EXPECT_EQ(dobljena[i].gumbi, gumbi);
        }
        if (QFileInfo(n.datoteka).dir().exists()) {
            EXPECT_EQ(beri(n.datoteka), staro);
        } else {
            EXPECT_FALSE(QFile::exists(n.datoteka));
        }
        EXPECT_FALSE(QFile::exists(n.paket));
    }
}

TEST(DohodninaPolja, LongerTaxNumbersAndCodesAreRefusedNotShifted)
{
    struct Primer {
        const char *davcna, *vd;
        bool virodiv;
        const char *sporocilo;
    };
    const Primer primeri[] = {
        {"SI9333333", "1101", false, "Za zaposlenega: Zupan Eva ni vnešena DAVČNA ŠTEVILKA!"},
        {"93333333", "11011", false, "NAPAČNA ŠIFRA VRSTE DOHODNINE (11011)."},
        {"933333333", "5001", true, "Za zaposlenega: Zupan Eva ni definirana DAVČNA ŠTEVILKA!"},
        {"93333333", "50011", true, "NAPAČNA ŠIFRA VRSTE DOHODNINE (50011)."},
    };
    for (const auto &p : primeri) {
        VrsticaDohodnine v;
        v.davcna = p.davcna;
        v.vd = p.vd;
        v.ime = "Eva";
        v.priimek = "Zupan";
        const IzidDatotekeDohodnine izid =
            p.virodiv ? sestaviVIRODIV({v}, "12345678", 2008) : sestaviVIR({v}, "12345678", 2008);
        EXPECT_FALSE(izid.opravljeno());
        EXPECT_TRUE(izid.bajti.isEmpty());
        ASSERT_EQ(izid.sporocila.size(), 2);
        EXPECT_TRUE(izid.sporocila[0].besedilo.startsWith(QString::fromUtf8(p.sporocilo)))
            << izid.sporocila[0].besedilo.toStdString();
    }
}

TEST_F(DohodninaDatoteke, CountersAreWideIntegersWithinTheirSevenPlaces)
{
    // 40,000 records: past the 16-bit counter of old, well inside the seven digits.
    QList<VrsticaDohodnine> vrstice;
    for (int i = 0; i < 10000; ++i)
        for (const char *vd : {"1101", "1102", "1103", "1104"}) {
            VrsticaDohodnine v;
            v.davcna = QString::number(10000000 + i);
            v.rezident = "R";
            v.vd = vd;
            v.ime = "Ime";
            v.priimek = "Priimek";
            v.znesek = 1.0;
            vrstice << v;
        }
    const IzidDatotekeDohodnine izid = sestaviVIR(vrstice, "12345678", 2008);
    ASSERT_TRUE(izid.opravljeno());
    EXPECT_EQ(izid.zapisov, 40004);
    EXPECT_EQ(izid.bajti.size(), 40004 * 147);
    // The year, the payer and the record's number at the start of records 40,000 and 40,004.
    const auto zacetek = [&](qsizetype zapis) {
        const QByteArrayView v = QByteArrayView(izid.bajti).sliced(zapis * 147);
        return zapisVIR().beri(v, "LETO") + zapisVIR().beri(v, "DAVCNA_PLACNIKA") +
               zapisVIR().beri(v, "STEVEC");
    };
    EXPECT_EQ(zacetek(39999), "08123456780040000");
    EXPECT_EQ(zacetek(40003), "08123456780040004");
}

TEST(DohodninaPaket, EmptyArchiveIs22Bytes)
{
    QTemporaryDir d;
    const QString pot = d.filePath("PRAZEN.ZIP");
    ASSERT_TRUE(zub::kreirajZIP(pot));
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
}
