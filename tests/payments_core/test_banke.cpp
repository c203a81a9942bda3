// The bank salary files: byte for byte against golden files on a fixed clock,
// the positions the banks read, and the checks that keep a faulty value from
// producing a file.

#include "BankeDatoteke.h"
#include "PodjetjeBanke.h"
#include "PoljaDatotek.h"
#include "ZlateDatoteke.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace
{

using payments::bankartBajti;
using payments::DelavecBanke;
using payments::IzidBanke;
using payments::NastavitveBankart;
using payments::nkbmBajti;
using payments::OdtegljajBanke;
using payments::PodatkiBanke;
using payments::PodjetjeBanke;
using payments::potZbs22;
using payments::zapisiBankart;
using payments::zapisiNKBM;
using payments::zbs22Bajti;
namespace polja = payments::polja;

PodjetjeBanke bkPodjetje()
{
    return testsupport::podjetjeBanke(QStringLiteral("12345-6789012345; 54321-1111111111"));
}

DelavecBanke bkDelavec(const QString &oznaka, const QString &priimek, const QString &racun, double znesek)
{
    DelavecBanke d;
    d.oznaka = oznaka;
    d.banka = QStringLiteral("12345");
    d.priimek = priimek;
    d.ime = QStringLiteral("Janez");
    d.tekRacun = racun;
    d.ulica = QStringLiteral("Pot & most 3");
    d.posta = QStringLiteral("2000");
    d.kraj = QStringLiteral("Maribor");
    d.znesek = Money::fromRaw(qint64(znesek * 10000 + (znesek < 0 ? -0.5 : 0.5)));
    return d;
}

OdtegljajBanke bkOdtegljaj(const QString &prejemnik, const QString &naziv, const QString &ziro,
                           const QString &st, double v)
{
    OdtegljajBanke o;
    o.delavec = QStringLiteral("0001");
    o.prejemnik = prejemnik;
    o.naziv = naziv;
    o.ziro = ziro;
    o.stevilka = st;
    o.ulica = QStringLiteral("Glavni trg 1");
    o.posta = QStringLiteral("1000");
    o.kraj = QStringLiteral("Ljubljana");
    o.vrednost = Money::fromDouble(v);
    return o;
}

PodatkiBanke bkPodatki()
{
    PodatkiBanke d;
    d.datumo = QDate(2012, 1, 31);
    d.datumi = QDate(2012, 2, 10);
    d.delavci = {bkDelavec("0001", "Šuštar", "04123-0000012345", 1234.565),
                 bkDelavec("0002", "Čož & Žnidar", "05100-0000054321", 0.004),
                 bkDelavec("0003", "Novak", "04200-1234567890", 1234.575)};
    d.delavci[2].nerezident = true;
    d.odtegljaji = {bkOdtegljaj("12345", "Banka Šparovec", "04515-0000011111", "12345", 50),
                    bkOdtegljaj("777", "Zavarovalnica <Č>", "19100-0000022222", "00 2012-77", 20)};
    return d;
}

NastavitveBankart bkNastavitve(const QString &pot, bool xml)
{
    NastavitveBankart n;
    n.pot = pot;
    n.cas = QDateTime(QDate(2012, 2, 8), QTime(14, 5, 9));
    n.xml = xml;
    return n;
}

QStringList bkVrstice(const QByteArray &b)
{
    QStringList v = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(v.last().isEmpty());
    v.removeLast();
    return v;
}

TEST(NKBM, ZneskiZapisiInVsote)
{
    PodatkiBanke d = bkPodatki();
    d.delavci = {bkDelavec("0001", "Šuštar", "04123-0000012345", 1000),
                 bkDelavec("0002", "Čož & Žnidar", "05100-0000054321", 0),
                 bkDelavec("0003", "Novak", "04200-1234567890", -5)};
    QByteArray b;
    const IzidBanke i = nkbmBajti(bkPodjetje(), d, QStringLiteral("01"), &b);
    ASSERT_TRUE(i.opravljeno()) << qPrintable(i.besedilo());
    const QStringList v = bkVrstice(b);
    ASSERT_EQ(v.size(), 2);
    for (const QString &s : v)
        EXPECT_EQ(s.size(), 80);
    const auto &glava = polja::nkbmGlava(), &postavka = polja::nkbmPostavka();
    EXPECT_EQ(glava.beri(v[0], "SKUPAJ"), "000000000100000");
    EXPECT_EQ(glava.beri(v[0], "DATUM"), "100212");
    EXPECT_EQ(glava.beri(v[0], "STEVILO"), "00001");
    EXPECT_EQ(postavka.beri(v[1], "ZNESEK"), "00000100000");
    EXPECT_EQ(postavka.beri(v[1], "ZAPOREDNA"), "00001");
    EXPECT_EQ(postavka.beri(v[1], "VALUTA") + postavka.beri(v[1], "VRSTA") + postavka.beri(v[1], "BANKA") +
                  postavka.beri(v[1], "RACUN"),
              "EUR041230000012345");
    placilatest::primerjajZZlatim(b, "nkbm_tisoc.txt");
}

TEST(NKBM, PolovicaGreKSodi)
{
    const struct {
        double znesek;
        const char *stotini;
    } primeri[] = {{1234.565, "00000123456"}, {1234.575, "00000123458"}};
    for (const auto &p : primeri) {
        PodatkiBanke d = bkPodatki();
        d.delavci = {bkDelavec("0001", "Novak", "04123-0000012345", p.znesek)};
        QByteArray b;
        ASSERT_TRUE(nkbmBajti(bkPodjetje(), d, QStringLiteral("01"), &b).opravljeno());
        EXPECT_EQ(polja::nkbmPostavka().beri(bkVrstice(b)[1], "ZNESEK"), p.stotini);
    }
}

TEST(NKBM, NapacnaSirinaNeZapiseDatoteke)
{
    QTemporaryDir dir;
    const QString pot = dir.filePath("osdoh.txt");
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("staro");
    f.close();
    PodatkiBanke slab = bkPodatki();
    slab.delavci[0].tekRacun = QStringLiteral("0412300000123");
    PodjetjeBanke brezRacuna = bkPodjetje();
    brezRacuna.ziro = QStringLiteral("1234");
    const struct {
        PodjetjeBanke p;
        PodatkiBanke d;
        QString mopr, v;
    } primeri[] = {{bkPodjetje(), bkPodatki(), "001", "2 znaka"},
                   {bkPodjetje(), slab, "01", "0001 Šuštar Janez"},
                   {brezRacuna, bkPodatki(), "01", "podjetje"}};
    for (const auto &p : primeri) {
        const IzidBanke i = zapisiNKBM(p.p, p.d, p.mopr, pot);
        EXPECT_FALSE(i.opravljeno());
        EXPECT_TRUE(i.besedilo().startsWith("Pri zapisu na disketo je prišlo do napake!\r\n"));
        EXPECT_TRUE(i.besedilo().contains(p.v)) << qPrintable(i.besedilo());
        EXPECT_EQ(placilatest::beri(pot), "staro");
    }
    const IzidBanke ok = zapisiNKBM(bkPodjetje(), bkPodatki(), "01", pot);
    EXPECT_TRUE(ok.datotek > 0);
    EXPECT_EQ(ok.besedilo(), "Zapis na disketo je uspešno končan");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"osdoh.txt"});
}

TEST(Bankart, ZapisiNaMestih)
{
    QByteArray b;
    const IzidBanke i = bankartBajti(bkPodjetje(), bkPodatki(), bkNastavitve({}, false), &b);
    ASSERT_TRUE(i.opravljeno()) << qPrintable(i.besedilo());
    const QStringList v = bkVrstice(b);
    ASSERT_EQ(v.size(), 6); // header, two salaries, two deductions, trailer
    for (const QString &s : v)
        EXPECT_EQ(s.size(), 193);
    const auto &glava = polja::bankartGlava(), &placilo = polja::bankartPlacilo(),
               &konec = polja::bankartKonec();
    const struct {
        const char *polje, *vrednost;
    } vGlavi[] = {{"VRSTA", "90"}, {"DAVCNA", "12345678"},   {"DATUM", "120210"},      {"OBLIKA", "03"},
                  {"PAKET", "01"}, {"ZAPOREDNA", "0000000"}, {"CAS", "20120208140509"}};
    for (const auto &p : vGlavi)
        EXPECT_EQ(glava.beri(v[0], p.polje), p.vrednost) << p.polje;
    EXPECT_EQ(placilo.beri(v[1], "DAVCNA"), "12345678");
    EXPECT_EQ(placilo.beri(v[1], "ZNESEK"), "000000000123456");
    EXPECT_EQ(placilo.beri(v[2], "ZNESEK"), "000000000123458");
    EXPECT_EQ(placilo.beri(v[1], "VRSTA_POSLA"), "00");
    EXPECT_EQ(placilo.beri(v[2], "VRSTA_POSLA"), "10");
    EXPECT_EQ(placilo.beri(v[2], "ZAPOREDNA"), "000002");
    // The first deduction: its sequence follows the last salary.
    EXPECT_EQ(placilo.beri(v[3], "ZAPOREDNA"), "000003");
    EXPECT_EQ(placilo.beri(v[3], "PARTIJA"), "0000012345");
    EXPECT_EQ(placilo.beri(v[3], "SIFRA"), "066");
    EXPECT_EQ(placilo.beri(v[3], "ENOTA"), "172");
    EXPECT_EQ(placilo.beri(v[3], "VRSTA_POSLA"), "88");
    // Each deduction carries its own payee's account.
    EXPECT_EQ(placilo.beri(v[3], "PORAVNALNI"), "045150000011111");
    EXPECT_EQ(placilo.beri(v[4], "PORAVNALNI"), "191000000022222");
    EXPECT_EQ(konec.beri(v[5], "ZAPOREDNA"), "000004");
    EXPECT_EQ(konec.beri(v[5], "DATUM_ZAPISA"), "20120208");
    EXPECT_EQ(konec.beri(v[5], "SKUPAJ"),
              QString("%1").arg(123456 + 123458 + 5000 + 2000, 15, 10, QChar('0')));
    EXPECT_EQ(i.placila.size(), 4);
    placilatest::primerjajZZlatim(b, "bankart_stiri.txt");
}

TEST(Bankart, NicNePlacaInTolarji)
{
    PodatkiBanke d = bkPodatki();
    d.odtegljaji.clear();
    PodjetjeBanke p = bkPodjetje();
    p.eur = false;
    QByteArray b;
    const IzidBanke i = bankartBajti(p, d, bkNastavitve({}, false), &b);
    ASSERT_TRUE(i.opravljeno());
    const QStringList v = bkVrstice(b);
    ASSERT_EQ(v.size(), 4);
    EXPECT_EQ(polja::bankartPlacilo().beri(v[1], "VALUTA"), "705");
    EXPECT_EQ(polja::bankartKonec().beri(v[3], "VALUTA"), "705");
    EXPECT_EQ(i.placila[0].oznakavalute, "705");
}

TEST(Bankart, NapacnaSirinaUstaviPisanje)
{
    PodatkiBanke brezPrejemnika = bkPodatki();
    brezPrejemnika.odtegljaji[1].ziro.clear();
    PodjetjeBanke davcna = bkPodjetje();
    davcna.davcna = QStringLiteral("SI1234");
    const struct {
        PodjetjeBanke p;
        PodatkiBanke d;
        QString mopr, v;
    } primeri[] = {{bkPodjetje(), bkPodatki(), "01", "3 znake"},
                   {davcna, bkPodatki(), "001", "Davčna"},
                   {bkPodjetje(), brezPrejemnika, "001", "777 Zavarovalnica"}};
    QTemporaryDir dir;
    for (const auto &p : primeri) {
        NastavitveBankart n = bkNastavitve(dir.filePath("DO12345678.txt"), true);
        n.mopr = p.mopr;
        n.delovniImenik = dir.path() + "/";
        const IzidBanke i = zapisiBankart(p.p, p.d, n);
        EXPECT_FALSE(i.opravljeno());
        EXPECT_TRUE(i.besedilo().contains(p.v)) << qPrintable(i.besedilo());
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST(Bankart, BrezNetaInDodatkovLeGlavaInKonec)
{
    QTemporaryDir dir;
    PodatkiBanke d = bkPodatki();
    for (auto &e : d.delavci)
        e.znesek = Money();
    d.odtegljaji.clear();
    NastavitveBankart n = bkNastavitve(dir.filePath("DO.txt"), true);
    n.delovniImenik = dir.path() + "/";
    const IzidBanke i = zapisiBankart(bkPodjetje(), d, n);
    ASSERT_TRUE(i.datotek > 0);
    EXPECT_TRUE(i.besedilo().isEmpty());
    const QStringList v = bkVrstice(placilatest::beri(dir.filePath("DO.txt")));
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(polja::bankartKonec().beri(v[1], "ZAPOREDNA"), "000000");
    EXPECT_EQ(polja::bankartKonec().beri(v[1], "SKUPAJ"), QString(15, '0'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"DO.txt"});
}

TEST(Zbs22, DatotekaInSporocilo)
{
    QTemporaryDir dir;
    NastavitveBankart n = bkNastavitve(dir.filePath("DO12345678.txt"), true);
    n.mopr = QStringLiteral("017");
    n.delovniImenik = dir.path() + "/";
    const IzidBanke i = zapisiBankart(bkPodjetje(), bkPodatki(), n);
    ASSERT_TRUE(i.datotek > 0) << qPrintable(i.besedilo());
    const QString pot = dir.filePath("ZbsMnozicnaPlacila_12345678.xml");
    EXPECT_EQ(i.potXML, pot);
    EXPECT_EQ(i.naslov(), "BANKART");
    // Both files are named, the BANKART file written with the XML as well.
    EXPECT_EQ(i.besedilo(), "Datoteka z množičnimi plačili:" + pot +
                                " je uspešno kreirana.\r\nDatoteka BANKART:" +
                                dir.filePath("DO12345678.txt") + " je uspešno kreirana.");
    const QByteArray b = placilatest::beri(pot);
    EXPECT_TRUE(b.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
    placilatest::primerjajZZlatim(b, "zbs22_stiri.xml");
    QXmlStreamReader r(b);
    QStringList ref, swift, namen;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == u"Referenca")
            ref << r.readElementText();
        else if (r.name() == u"KodaSWIFT")
            swift << r.readElementText();
        else if (r.name() == u"DodatenOpisNamena")
            namen << r.readElementText();
        else if (r.name() == u"Paket") {
            EXPECT_EQ(r.namespaceUri(), u"http://www.zbs-giz.si/zbsxml/2.2");
        }
    }
    EXPECT_FALSE(r.hasError()) << qPrintable(r.errorString());
    EXPECT_EQ(ref, QStringList({"SI99", "SI99", "SI0012345", "SI002012-77"}));
    EXPECT_EQ(swift[0], "KBMASI2X");
    EXPECT_EQ(namen, QStringList({"REGRES", "REGRES", "Plačilo anuitete", "Plačilo anuitete"}));
}

TEST(Zbs22, PlacaInPot)
{
    const auto p = bkPodjetje();
    NastavitveBankart n = bkNastavitve({}, true);
    QByteArray b;
    const IzidBanke i = bankartBajti(p, bkPodatki(), n, &b);
    const QString x = QString::fromUtf8(zbs22Bajti(p, i.placila, QStringLiteral("01")));
    EXPECT_TRUE(x.contains("<DodatenOpisNamena>PLAČA</DodatenOpisNamena>"));
    EXPECT_TRUE(x.contains("<StevilkaRacunaPrejemnika>SI56041230000012345</StevilkaRacunaPrejemnika>"));
    EXPECT_TRUE(x.contains("<StevilkaPaketa>000001</StevilkaPaketa>"));
    EXPECT_TRUE(x.contains("<Naziv>Šumi &amp; Čož d.o.o.</Naziv>"));
    PodjetjeBanke m = p;
    m.pottkdis = QStringLiteral("C:\\banka\\tkdis.txt");
    EXPECT_EQ(potZbs22(m, "/del/"), "C:\\banka\\ZbsMnozicnaPlacila_12345678.xml");
    m.pottkdis = QStringLiteral("/srv/banka/tkdis.txt");
    EXPECT_EQ(potZbs22(m, "/del/"), "/srv/banka/ZbsMnozicnaPlacila_12345678.xml");
    m.pottkdis = QStringLiteral("C:\\ban.ka\\tkdis.txt");
    EXPECT_EQ(potZbs22(m, "/del/"), "/del/ZbsMnozicnaPlacila_12345678.xml");
}

// A set far larger than one piece of the streamed file: the file on the disk is
// byte for byte the set's bytes, and each payee's bank code follows his own account
// (the central bank's accounts name the bank in places nine and ten).
TEST(Zbs22, VelikaDatotekaPoKosih)
{
    QTemporaryDir dir;
    PodatkiBanke d = bkPodatki();
    d.delavci.clear();
    const QString racuni[] = {"04123-0000012345", "05100-0000054321", "01000-0001012345", "01100-0000012345"};
    for (int k = 0; k < 1000; ++k)
        d.delavci.append(bkDelavec(QString::number(k), k % 3 ? QStringLiteral("Čož & Žnidar") : "Novak",
                                   racuni[k % 4], 100 + k));
    NastavitveBankart n = bkNastavitve(dir.filePath("DO12345678.txt"), true);
    n.delovniImenik = dir.path() + "/";
    const IzidBanke i = zapisiBankart(bkPodjetje(), d, n);
    ASSERT_TRUE(i.datotek > 0) << qPrintable(i.besedilo());
    const QByteArray b = placilatest::beri(i.potXML);
    ASSERT_GT(b.size(), 1 << 20);
    EXPECT_EQ(b, zbs22Bajti(bkPodjetje(), i.placila, n.paket));
    QXmlStreamReader r(b);
    QStringList swift;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"KodaSWIFT")
            swift << r.readElementText();
    EXPECT_FALSE(r.hasError()) << qPrintable(r.errorString());
    ASSERT_EQ(swift.size(), 1000 + d.odtegljaji.size());
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(swift[k], (QStringList{"KBMASI2X", "ABANSI2X", "BAKOSI2X", "BSLJSI2X"}[k % 4])) << k;
}

// Names of every width a character takes: both files carry each as its own
// format does (Windows-1250 with "?" for what the code page lacks; escaped UTF-8
// with a pair of surrogates as one character and a lone half as "?"), and a number of whatever width
// fills its field of digits.
TEST(Bankart, ZnakiVsehSirin)
{
    const struct {
        const char16_t *priimek;
        QByteArray referenca, naziv;
    } primeri[] = {
        {u"Čož & <Žnidar>", "\xC8o\x9E & <\x8Enidar> Janez",
         "\xC4\x8Co\xC5\xBE &amp; &lt;\xC5\xBDnidar&gt; Janez"},
        {u"Müller €", "M\xFCller \x80 Janez", "M\xC3\xBCller \xE2\x82\xAC Janez"},
        {u"Li 中", "Li ? Janez", "Li \xE4\xB8\xAD Janez"},
        {u"Smile \U0001F600", "Smile ?? Janez", "Smile \xF0\x9F\x98\x80 Janez"},
        {u"A\xD800"
         "B",
         "A?B Janez", "A?B Janez"},
    };
    for (const auto &p : primeri) {
        PodatkiBanke d = bkPodatki();
        d.odtegljaji.clear();
        d.delavci = {bkDelavec("0001", QString::fromUtf16(p.priimek), "04123-0000012345", 1234.56)};
        QByteArray b;
        const IzidBanke i = bankartBajti(bkPodjetje(), d, bkNastavitve({}, true), &b);
        ASSERT_TRUE(i.opravljeno()) << qPrintable(i.besedilo());
        const QList<QByteArray> v = b.split('\n');
        ASSERT_EQ(v.size(), 4);
        EXPECT_EQ(v[1].size(), 194);
        // The reference field holds the name cut or filled to its 20 places.
        EXPECT_EQ(v[1].mid(71, 20), p.referenca.leftJustified(20, ' ', true))
            << p.referenca.toHex().constData();
        EXPECT_EQ(v[1].mid(35, 15), "000000000123456");
        const QByteArray x = zbs22Bajti(bkPodjetje(), i.placila, QStringLiteral("01"));
        EXPECT_TRUE(x.contains("<Prejemnik>\r\n<Naziv>" + p.naziv + "</Naziv>\r\n"))
            << p.naziv.toHex().constData();
        EXPECT_TRUE(x.contains("<Znesek>1234.56</Znesek>\r\n"));
    }
}

} // namespace

#include "BankeSeznam.h"

namespace
{

TEST(SeznamBank, Parametri)
{
    using payments::IzbiraSeznama;
    const QString obdobje =
        "& status='O'  and  datumo>= datevalue('01.03.2012')  and  datumo<=datevalue('01.03.2012') ";
    const struct {
        QString b0, b1;
        bool neto, dodatki;
        QString par1, par4, par7;
    } primeri[] = {
        {"", "", true, true, obdobje, "& true ", obdobje},
        {"12", "", true, false, obdobje, "& true  and  banka='12'   ", obdobje + " and false"},
        {"12", "15", false, true, obdobje + " and false", "& true  and  banka>='12' and  banka<='15' ",
         obdobje},
        {"", "15", true, true, obdobje, "& true ", obdobje},
        {"O'X", "", true, true, obdobje, "& true  and  banka='O''X'   ", obdobje},
    };
    for (const auto &p : primeri) {
        IzbiraSeznama iz;
        iz.od = QDate(2012, 3, 1);
        iz.banka0 = p.b0;
        iz.banka1 = p.b1;
        iz.neto = p.neto;
        iz.dodatki = p.dodatki;
        const QVariantList par = payments::parametriSeznama(iz);
        ASSERT_EQ(par.size(), 8);
        EXPECT_EQ(par[6].toString(), "MAREC  2012");
        EXPECT_EQ(par[0].toString(), " Obdobje od: 01.03.2012   do: 01.03.2012   ");
        EXPECT_EQ(par[1].toString(), p.par1);
        EXPECT_EQ(par[4].toString(), p.par4);
        EXPECT_EQ(par[7].toString(), p.par7);
        EXPECT_EQ(par[3].toString(), " ");
    }
}

} // namespace
