// The register's payment files: the fixed-width TKDIS file and the ZBSxml 2.0
// file, byte for byte against golden files, and the checks that keep a faulty
// order from producing a file.

#include "DatotekeVirmanov.h"
#include "PlacilaNa.h"
#include "PoljaDatotek.h"
#include "ZlateDatoteke.h"
#include "text/codepages.h"

#include <QXmlStreamReader>

namespace
{

using payments::NastavitveDatoteke;
using payments::PripravljenNalog;
using placilatest::PlacilaJedro;

using placilatest::beri;
using placilatest::primerjajZZlatim;

class Datoteke : public PlacilaJedro
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        // A ledger with a wider payee name (older ledgers and servers have one), so the file's cut shows.
        QString ddl = gk->scalar("SELECT sql FROM sqlite_master WHERE name = 'virmani'").toString();
        ddl.replace("dob1 TEXT(35)", "dob1 TEXT(40)");
        gk->execute("DROP TABLE virmani");
        gk->execute(ddl);
        PripravljenNalog a = nalog("Dobavitelj Šeškovič & Žužek, 40 znakov..", "50100-620-12345", 10);
        a.model1 = QString(QLatin1String(""));
        PripravljenNalog b = nalog("Čebelar", "12345-6789012345", 20.5);
        PripravljenNalog c = nalog("Banka", "SI56 0510 0801 2345 678", 0.01);
        c.namen1 = "   Materialni str. MAREC  2024";
        gk->beginTrans();
        reg().prenesi({a, b, c}, QDate(2024, 3, 1));
        gk->commitTrans();
        // The hand-over keeps an account up to its first blank; the editor may store it whole.
        gk->execute("UPDATE virmani SET zrdob = 'SI56 0510 0801 2345 678' WHERE dob1 = 'Banka'");
        gk->execute(
            "UPDATE virmani SET dob1 = 'Dobavitelj Šeškovič & Žužek, 40 znakov..' WHERE dob1 LIKE 'Dob%'");
        n.racun = "12345-6789012345";
        n.ime = dir.filePath("TKDIS.TXT");
        n.medij = "7";
        n.datumObdelave = "01.03.2024";
        n.od = n.do_ = QDate(2024, 3, 1);
    }
    NastavitveDatoteke n;
};

// Each stage of the file alone gives the bytes the file button writes: the header and
// total records, and every order's record from the order as it stands after its changes.
TEST_F(Datoteke, TheFileStagesAloneGiveTheButtonsBytes)
{
    auto &r = reg();
    ASSERT_EQ(r.pisiTKDIS(n).datotek, 1);
    const QStringList vrstice = zubs::decodeWindows1250(beri(n.ime)).split("\r\n");
    ASSERT_EQ(vrstice.size(), 6);
    EXPECT_EQ(payments::virmani::tkdisZacetek(r.podjetje(), n, 3051, 3),
              vrstice[0] + "\r\n" + vrstice[1] + "\r\n");
    const auto nalogi = gk->query("SELECT zrdob, dob1, dob3, model1, modcifra1, namen1, sif2, sif3, model2, "
                                  "modcifra2, saldo, ZR FROM virmani ORDER BY datum, KLJUC")
                            .rows;
    ASSERT_EQ(nalogi.size(), 3);
    for (int i = 0; i < 3; ++i) {
        payments::virmani::NalogDatoteke v;
        payments::virmani::PoljeNaloga *polja[] = {&v.zrdob,  &v.dob1, &v.dob3, &v.model1, &v.modcifra1,
                                                   &v.namen1, &v.sif2, &v.sif3, &v.model2, &v.modcifra2};
        for (int k = 0; k < 10; ++k)
            *polja[k] = nalogi[i][k].toString();
        const qint64 centov = qRound64(nalogi[i][10].toDouble() * 100);
        EXPECT_EQ(payments::virmani::tkdisNalog(v, centov, payments::virmani::tkdisDatum(n.datumObdelave)),
                  vrstice[2 + i] + "\r\n")
            << i;
        // The orders took the payer's account and a model for an empty reference: a second pass changes
        // nothing.
        EXPECT_EQ(nalogi[i][11].toString(), n.racun) << i;
        v.zr = n.racun;
        const auto pred =
            virman(gk->query("SELECT KLJUC FROM virmani ORDER BY datum, KLJUC").rows[i][0].toLongLong(),
                   "ZR, model1, model2");
        payments::virmani::popraviNalogTKDIS(*gk, v, n.racun);
        EXPECT_EQ(virman(gk->query("SELECT KLJUC FROM virmani ORDER BY datum, KLJUC").rows[i][0].toLongLong(),
                         "ZR, model1, model2"),
                  pred)
            << i;
    }
    // The package number the XML file takes from the panel, and the one the counter keeps after it.
    const struct {
        const char *medij, *paket;
        qint64 nosi;
    } paketi[] = {{"7", "000007", 7}, {"000", "000001", 1}, {"", "000001", 1}, {" 12 ", "000012", 12}};
    for (const auto &p : paketi) {
        const payments::virmani::PaketXML x = payments::virmani::paketXML(p.medij);
        EXPECT_EQ(x.stevilka, p.paket) << p.medij;
        EXPECT_EQ(x.nosi, p.nosi) << p.medij;
    }
    const payments::IzidDatoteke obvestilo = payments::virmani::zapisanaDatoteka(
        "A.XML", 2, Money::fromInt(3), QStringLiteral("NALOGOV"), QStringLiteral("EUR"));
    EXPECT_EQ(obvestilo.besedilo(), "Datoteka:  A.XML je pripravljena.\r\n2 NALOGOV,   Skupaj: 3,00 EUR");
    EXPECT_EQ(obvestilo.zapisov, 2);
}

TEST_F(Datoteke, TkdisRecordsFieldByField)
{
    auto &r = reg();
    const auto izid = r.pisiTKDIS(n);
    ASSERT_TRUE(izid.datotek > 0) << qPrintable(izid.besedilo());
    EXPECT_EQ(izid.naslov(), "PRENOS JE KONČAN");
    EXPECT_EQ(izid.besedilo(),
              QStringLiteral("Datoteka:  ") + n.ime + " je pripravljena.\r\n3 VIRMANOV,   Skupaj: 30,51 EUR");
    const QByteArray bajti = beri(n.ime);
    primerjajZZlatim(bajti, "tkdis_trije.txt");

    const QStringList vrstice = zubs::decodeWindows1250(bajti).split("\r\n");
    ASSERT_EQ(vrstice.size(), 6); // five records and the empty rest after the last CR LF
    EXPECT_TRUE(vrstice.last().isEmpty());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(vrstice[i].size(), 180) << i;
    EXPECT_EQ(bajti.count("\r\n"), 5);
    const QString &glava = vrstice[0], &vsota = vrstice[1];
    // The fields read back through the records' own tables (the golden file pins the bytes).
    const auto &pg = payments::polja::tkdisGlava(), &pv = payments::polja::tkdisVsota(),
               &pn = payments::polja::tkdisNalog();
    EXPECT_EQ(pg.beri(glava, "RACUN"), "123456789012345   ");
    EXPECT_EQ(pg.beri(glava, "NAZIV"), payments::RegisterVirmanov::fs("Šumi & Čož d.o.o.", 35));
    EXPECT_EQ(pg.beri(glava, "KRAJ"), "Žalec     ");
    EXPECT_EQ(pg.beri(glava, "DATUM"), "010324");
    EXPECT_EQ(pg.beri(glava, "MEDIJ"), "7  ");
    EXPECT_EQ(pg.beri(glava, "VRSTA"), "016");
    EXPECT_EQ(pg.beri(glava, "OZNAKA"), "0");
    EXPECT_EQ(pv.beri(vsota, "SKUPAJ"), "000000000003051");
    EXPECT_EQ(pv.beri(vsota, "STEVILO"), "00003");
    EXPECT_EQ(pv.beri(vsota, "VRSTA"), "11");
    EXPECT_EQ(pv.beri(vsota, "OZNAKA"), "9");
    const char *zneski[] = {"0000000001000", "0000000002050", "0000000000001"};
    const char *racuni[] = {"501006200000012345", "123456789012345   ", "051008012345678   "};
    for (int i = 0; i < 3; ++i) {
        const QString &v = vrstice[2 + i];
        EXPECT_EQ(pn.beri(v, "RACUN"), racuni[i]) << i;
        EXPECT_EQ(pn.beri(v, "ZNESEK"), zneski[i]) << i;
        EXPECT_EQ(pn.beri(v, "DATUM"), "010324") << i;
        EXPECT_EQ(pn.beri(v, "VRSTA"), "01") << i;
        EXPECT_EQ(pn.beri(v, "SIFRA"), " 0000088") << i;
        EXPECT_EQ(pn.beri(v, "SIF2") + pn.beri(v, "SIF3"), "4029") << i;
    }
    EXPECT_EQ(pn.beri(vrstice[2], "NAZIV"), "Dobavitelj Šeškovič & Žužek, 40 zna");
    EXPECT_EQ(pn.beri(vrstice[2], "MODEL1"), "99"); // empty model beside a filled number
    EXPECT_EQ(pn.beri(vrstice[4], "NAMEN"),
              payments::RegisterVirmanov::fs("Materialni str. MAREC  2024", 35));
    // The letters go out as Windows-1250 bytes.
    EXPECT_TRUE(bajti.contains(QByteArray("\x8a"
                                          "e\x9a"
                                          "kovi\xe8"
                                          " & \x8e"
                                          "u\x9e"
                                          "ek")));
    EXPECT_EQ(gk->scalar("SELECT model1 FROM virmani WHERE dob1 LIKE 'Dobavitelj%'").toString(), "99");
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani WHERE ZR = '12345-6789012345'").toInt(), 3);
}

TEST_F(Datoteke, AFaultyOrderLeavesNoFileAndTheOlderOneUntouched)
{
    struct Primer {
        const char *opis, *sql, *sporocilo;
    } primeri[] = {
        {"short account", "UPDATE virmani SET zrdob = '1234567890' WHERE dob1 = 'Banka'",
         "Napaka v žiro računu!"},
        {"negative amount", "UPDATE virmani SET saldo = -5 WHERE dob1 = 'Banka'",
         "Znesek virmana mora biti večji od 0!"},
        {"rounds to 0.00", "UPDATE virmani SET saldo = 0.004 WHERE dob1 = 'Banka'",
         "Znesek virmana mora biti večji od 0!"},
    };
    for (const Primer &p : primeri) {
        {
            QFile star(n.ime);
            ASSERT_TRUE(star.open(QIODevice::WriteOnly | QIODevice::Truncate));
            star.write("staro");
        }
        gk->execute(
            "UPDATE virmani SET zrdob = 'SI56 0510 0801 2345 678', saldo = 0.01 WHERE dob1 = 'Banka'");
        gk->execute("UPDATE virmani SET model1 = '', ZR = 'drug' WHERE dob1 LIKE 'Dobavitelj%'");
        gk->execute(p.sql);
        auto &r = reg();
        const auto izid = r.pisiTKDIS(n);
        EXPECT_FALSE(izid.datotek > 0) << p.opis;
        // The first line as it always was; the second names the order.
        EXPECT_EQ(izid.besedilo().section("\r\n", 0, 0), p.sporocilo) << p.opis;
        EXPECT_TRUE(izid.besedilo().contains("virman Banka, ")) << qPrintable(izid.besedilo());
        EXPECT_EQ(izid.naslov(), "NEPRAVILNI PODATEK V VIRMANU") << p.opis;
        EXPECT_EQ(beri(n.ime), "staro") << p.opis;
        EXPECT_EQ(
            gk->scalar("SELECT model1 || '/' || ZR FROM virmani WHERE dob1 LIKE 'Dobavitelj%'").toString(),
            "/drug")
            << p.opis;
        EXPECT_EQ(izid.napacniKljuc,
                  gk->scalar("SELECT KLJUC FROM virmani WHERE dob1 = 'Banka'").toLongLong());
    }
    // The panel's own checks.
    NastavitveDatoteke brez = n;
    brez.racun = " 12345 ";
    EXPECT_EQ(reg().pisiTKDIS(brez).besedilo(),
              "ŽIRO RAČUN PODJETJA V PODATKIH O PODJETJU NI PRAVILNO VNEŠEN");
    brez = n;
    brez.ime = "  ";
    EXPECT_EQ(reg().pisiTKDIS(brez).besedilo(), "IME DATOTEKE ZA ZAPIS PODATKOV NI PRAVILNO VNEŠENO");
    brez = n;
    brez.samoIzbrani = true; // nothing marked: nothing written, nothing said
    const auto prazno = reg().pisiTKDIS(brez);
    EXPECT_FALSE(prazno.datotek > 0);
    EXPECT_TRUE(prazno.besedilo().isEmpty());
}

class XmlDatoteka : public PlacilaJedro
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        PripravljenNalog a = nalog("A & B", "SI56 0510-0801-2345-678", 1234.5);
        a.kodanamena = {};
        a.model1 = QString(QLatin1String(""));
        a.modcifra1 = QString(QLatin1String(""));
        a.namen1 = "Namen, ki je dolg več kot štiriintrideset znakov";
        a.sifra = "A311";
        PripravljenNalog b = nalog("Drugi", "12345-6789012345", 10);
        b.namen1 = "  ";
        gk->beginTrans();
        reg().prenesi({a, b}, QDate(2024, 3, 1));
        gk->commitTrans();
        gk->execute("UPDATE virmani SET zrdob = 'SI56 0510-0801-2345-678' WHERE dob1 = 'A & B'");
        gk->execute("UPDATE virmani SET sif2 = '3', sif3 = '11' WHERE dob1 = 'A & B'");
        gk->execute("UPDATE virmani SET valutacija = ? WHERE dob1 = 'Drugi'",
                    {QDate::currentDate().addDays(1)});
        n.racun = "12345-6789012345";
        n.ime = dir.filePath("NalogiDomaci.xml");
        n.medij = "5";
        n.datumObdelave = "01.03.2024";
        n.od = n.do_ = QDate(2024, 3, 1);
    }
    NastavitveDatoteke n;
};

TEST_F(XmlDatoteka, OrdersAsZbsXmlAndThePackageNumberMovesOn)
{
    auto &r = reg();
    const auto izid = r.zapisiXML(n);
    ASSERT_TRUE(izid.datotek > 0) << qPrintable(izid.besedilo());
    EXPECT_EQ(izid.besedilo(), QStringLiteral("Datoteka:  ") + n.ime +
                                   " je pripravljena.\r\n2 NALOGOV,   Skupaj: 1.244,50 EUR");
    EXPECT_EQ(izid.medij, "6");
    EXPECT_EQ(zub->scalar("SELECT stmedija FROM maticni").toString(), "6");
    QByteArray bajti = beri(n.ime);
    EXPECT_TRUE(bajti.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n")); // no byte-order mark
    EXPECT_TRUE(bajti.endsWith("</cd:Document>\r\n"));
    // The tomorrow of the test's day is not the golden file's: compare without it.
    const QByteArray jutri = QDate::currentDate().addDays(1).toString("yyyy-MM-dd").toLatin1();
    EXPECT_TRUE(bajti.contains("<DatumObdelave>" + jutri + "</DatumObdelave>"));
    QByteArray primerljivo = bajti;
    primerljivo.replace(jutri, "JUTRI");
    primerjajZZlatim(primerljivo, "nalogi_dva.xml");
    EXPECT_TRUE(bajti.contains("<Naziv>A &amp; B</Naziv>"));
    EXPECT_TRUE(bajti.contains("<Naziv>\xc5\xa0umi &amp; \xc4\x8c"
                               "o\xc5\xbe d.o.o.</Naziv>"));

    QXmlStreamReader x(bajti);
    QStringList znesek, koda, vrsta, ref, opis, paket, prejemnik;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString ime = x.name().toString();
        QStringList *cilj = ime == "Znesek"                                ? &znesek
                            : ime == "KodaEksterna"                        ? &koda
                            : ime == "VrstaPosla"                          ? &vrsta
                            : ime == "ReferencnaOznakaNalogaNalogodajalca" ? &ref
                            : ime == "DodatenOpisNamena"                   ? &opis
                            : ime == "StevilkaPaketa"                      ? &paket
                            : ime == "StevilkaRacunaPrejemnika"            ? &prejemnik
                                                                           : nullptr;
        if (cilj)
            *cilj << x.readElementText();
    }
    ASSERT_FALSE(x.hasError()) << qPrintable(x.errorString());
    EXPECT_EQ(znesek, QStringList({"1234.50", "10.00"}));
    EXPECT_EQ(koda, QStringList({"GDSV", "SALA"}));
    EXPECT_EQ(vrsta, QStringList({"A3 11", "A4029"}));
    EXPECT_EQ(ref, QStringList({"SI99", "SI0099-01"}));
    EXPECT_EQ(opis, QStringList({"Namen, ki je dolg več kot štiriint", "Plačilo"}));
    EXPECT_EQ(paket, QStringList({"000005"}));
    EXPECT_EQ(prejemnik, QStringList({"SI56051008012345678", "SI56123456789012345"}));
    EXPECT_EQ(gk->scalar("SELECT Kodanamena FROM virmani WHERE dob1 = 'A & B'").toString(), "GDSV");

    // "000" (or a Null) writes the first package; the counter does not go back for it.
    NastavitveDatoteke nic = n;
    nic.medij = "000";
    const auto drugi = reg().zapisiXML(nic);
    ASSERT_TRUE(drugi.datotek > 0);
    EXPECT_TRUE(beri(n.ime).contains("<StevilkaPaketa>000001</StevilkaPaketa>"));
    EXPECT_EQ(drugi.medij, "7");
    EXPECT_EQ(zub->scalar("SELECT stmedija FROM maticni").toString(), "7");
}

// After a file numbered N the counter is the greater of the stored value and N, plus one: a number
// typed lower than the panel's (a package sent again) never sets it back, a stored 0 or Null does
// not repeat "000001", and a number typed higher moves it on past that number.
TEST_F(XmlDatoteka, ThePackageCounterNeverGoesBack)
{
    const struct {
        const char *shranjeno; // nullptr: Null
        const char *vpisano;
        const char *paket, *naslednji;
    } primeri[] = {
        {"5", "5", "000005", "6"}, {"6", "1", "000001", "7"},    {"7", "3", "000003", "8"},
        {"0", "", "000001", "2"},  {nullptr, "", "000001", "2"}, {"2", "9", "000009", "10"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(::testing::Message() << (p.shranjeno ? p.shranjeno : "Null") << ", typed " << p.vpisano);
        zub->execute("UPDATE maticni SET stmedija = ?",
                     {p.shranjeno ? QVariant(QString::fromLatin1(p.shranjeno)) : QVariant()});
        auto &r = reg();
        NastavitveDatoteke x = n;
        x.medij = QString::fromLatin1(p.vpisano);
        const auto izid = r.zapisiXML(x);
        ASSERT_TRUE(izid.datotek > 0) << qPrintable(izid.besedilo());
        EXPECT_TRUE(beri(n.ime).contains(QByteArray("<StevilkaPaketa>") + p.paket + "</StevilkaPaketa>"));
        EXPECT_EQ(izid.medij, p.naslednji);
        EXPECT_EQ(zub->scalar("SELECT stmedija FROM maticni").toString(), p.naslednji);
    }
}

TEST_F(XmlDatoteka, FourteenDigitsStopTheFileBeforeAnyChange)
{
    {
        QFile star(n.ime);
        ASSERT_TRUE(star.open(QIODevice::WriteOnly | QIODevice::Truncate));
        star.write("staro");
    }
    gk->execute("UPDATE virmani SET zrdob = '12345-678901234' WHERE dob1 = 'Drugi'");
    auto &r = reg();
    const auto izid = r.zapisiXML(n);
    EXPECT_FALSE(izid.datotek > 0);
    EXPECT_EQ(izid.besedilo().section("\r\n", 0, 0), "Napaka v transakcijskem računu!");
    EXPECT_TRUE(izid.besedilo().contains("Račun prejemnika (nalog Drugi, 10,00)"))
        << qPrintable(izid.besedilo());
    EXPECT_EQ(izid.naslov(), "NEPRAVILNI PODATEK V NALOGU");
    EXPECT_EQ(beri(n.ime), "staro");
    EXPECT_EQ(zub->scalar("SELECT stmedija FROM maticni").toString(), "5");
    EXPECT_TRUE(gk->scalar("SELECT Kodanamena FROM virmani WHERE dob1 = 'A & B'").isNull());
}

// A full disk or an I/O error that falls in the database (the package counter) rather than in the
// file: the operator reads the reason in Slovenian, the database's own text on a line of its own,
// and nothing of the file stands.
TEST_F(XmlDatoteka, TheDatabasesFailureIsToldInSlovenian)
{
    const struct {
        const char *sqlite, *slovensko;
    } primeri[] = {
        {"database or disk is full", "Na disku ni več prostora za podatkovno bazo"},
        {"disk I/O error", "Napaka pri branju ali pisanju podatkovne baze na disk"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.sqlite);
        // The trigger goes on the file itself (a server company's file beneath its catalog).
        testsupport::naDatoteki(*zub).execute("DROP TRIGGER IF EXISTS poln");
        testsupport::naDatoteki(*zub).execute(
            QStringLiteral("CREATE TRIGGER poln BEFORE UPDATE OF stmedija ON maticni WHEN "
                           "NEW.stmedija <> OLD.stmedija BEGIN SELECT RAISE(ABORT, '%1'); END")
                .arg(QString::fromUtf8(p.sqlite)));
        const auto izid = reg().zapisiXML(n);
        EXPECT_FALSE(izid.datotek > 0);
        EXPECT_EQ(izid.besedilo(), QStringLiteral("MED PRIPRAVO PODATKOV JE PRIŠLO DO NAPAKE!\r") +
                                       QString::fromUtf8(p.slovensko) + "\r" + QString::fromUtf8(p.sqlite));
        EXPECT_FALSE(QFile::exists(n.ime));
        EXPECT_EQ(zub->scalar("SELECT stmedija FROM maticni").toString(), "5");
    }
    testsupport::naDatoteki(*zub).execute("DROP TRIGGER poln");
}

} // namespace
