// The dependants file VIRVDC.DAT: the line layout, the ten checks and the way back.

#include "Zahteva.h"
#include "annual/DohodninaVIRVDC.h"
#include "annual/DohodninaZapis.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace returns::annual;

namespace
{

VrsticaVDC vzorec()
{
    VrsticaVDC v;
    v.LL = "8";
    v.FDAVCNA = "12345678";
    v.ZDAVCNA = "87654321";
    v.ZIME = "Ana";
    v.ZPRIIMEK = "Novak";
    v.DAVCNA = "11223344";
    v.IME = "Tim";
    v.PRIIMEK = "Novak";
    v.ODMESCA = "1";
    v.DOMESCA = "12";
    v.OZNAKA = "B";
    return v;
}

} // namespace

TEST(DohodninaVIRVDC, LineAsInTheLayout)
{
    VrsticaVDC drugi = vzorec();
    drugi.IME = QStringLiteral("Žiga");
    drugi.PRIIMEK = QStringLiteral("Čučnik-Šeligo & Žagar");
    drugi.ODMESCA = "03";
    drugi.DOMESCA = "03";
    drugi.OZNAKA = "A1X";
    const IzidVDC izid = sestaviVIRVDC({vzorec(), drugi});
    ASSERT_TRUE(izid.opravljeno());
    const QByteArray pricakovano =
        "0812345678000000187654321Ana                 Novak               11223344Tim                 Novak  "
        "    "
        "         0112B \r\n"
        "0812345678000000287654321Ana                 Novak               11223344" +
        QByteArray("\x8E") + "iga                " + "\xC8" + "u" + "\xE8" + "nik-" + "\x8A" + "eligo & " +
        "\x8E" + "aga" + "0303A1\r\n";
    EXPECT_EQ(izid.bajti, pricakovano);
}

TEST(DohodninaVIRVDC, TheTenChecksInOrder)
{
    using rv::sporocilo::Kriticno;
    using rv::sporocilo::Opozorilo;
    struct Primer {
        std::function<void(VrsticaVDC &)> sprememba;
        const char *sporocilo;
        const char *naslov;
        int gumbi;
    };
    const QList<Primer> primeri = {
        {[](VrsticaVDC &v) { v.FDAVCNA = "1234567"; }, "Napaka v davčni številki podjetja!", "Napaka",
         Kriticno},
        {[](VrsticaVDC &v) { v.ZDAVCNA = "876543210"; }, "Napaka v davčni številki zaposlenega (876543210)!",
         "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.ZIME = "  "; }, "Ime zaposlenega ni definirano!", "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.ZPRIIMEK = ""; }, "Priimek zaposlenega ni definiran!", "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.DAVCNA = "1122334"; }, "Napaka v davčni številki vzdrževanega člana!",
         "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.IME = " "; }, "Ime vzdrževanega člana ni definirano!", "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.PRIIMEK = ""; }, "Priimek vzdrževanega člana ni definiran!", "Napaka",
         Kriticno},
        {[](VrsticaVDC &v) { v.ODMESCA = "0"; }, "Napaka v začetnem mesecu!", "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.ODMESCA = QVariant(); }, "Napaka v začetnem mesecu!", "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.ODMESCA = "13"; }, "Napaka v začetnem mesecu!", "Napaka", Kriticno},
        {[](VrsticaVDC &v) {
             v.ODMESCA = "05";
             v.DOMESCA = "03";
         },
         "Napaka v končnem mesecu!", "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.DOMESCA = "13"; }, "Napaka v končnem mesecu!", "Napaka", Kriticno},
        {[](VrsticaVDC &v) { v.OZNAKA = "b"; },
         "Napačna oznaka! Dovoljene vrednosti so: A1,A2,A3,A4,A5,B,C,D,E. (Glej navodila za izpolnjevanje "
         "dohodninskega obrazca.)",
         "opozorila", Opozorilo},
        {[](VrsticaVDC &v) { v.ZIME = QVariant(); }, "Pri zapisu datoteke je prišlo do napake!\r\n", "Napaka",
         0},
    };
    for (const Primer &p : primeri) {
        // The third of five rows fails.
        QList<VrsticaVDC> vrstice(5, vzorec());
        p.sprememba(vrstice[2]);
        const IzidVDC izid = sestaviVIRVDC(vrstice);
        SCOPED_TRACE(p.sporocilo);
        EXPECT_FALSE(izid.opravljeno());
        EXPECT_TRUE(izid.bajti.isEmpty());
        EXPECT_EQ(izid.napacnaVrstica, 2);
        ASSERT_EQ(izid.sporocila.size(), 1);
        EXPECT_TRUE(izid.sporocila[0].besedilo.startsWith(QString::fromUtf8(p.sporocilo)));
        EXPECT_EQ(izid.sporocila[0].naslov, QString::fromUtf8(p.naslov));
        EXPECT_EQ(izid.sporocila[0].gumbi, p.gumbi);
    }
    // Passing edge values: letters in a tax number, a last month equal to the first.
    VrsticaVDC v = vzorec();
    v.DAVCNA = "AB 12345";
    v.ODMESCA = "7";
    v.DOMESCA = "07";
    EXPECT_TRUE(sestaviVIRVDC({v}).opravljeno());
}

TEST(DohodninaVIRVDC, WriteThenReadBackAndAFailedCheckKeepsTheOldFile)
{
    QTemporaryDir d;
    const QString pot = d.filePath("VIRVDC.DAT");
    const IzidVDC izid = sestaviVIRVDC({vzorec(), vzorec()});
    ASSERT_TRUE(izid.opravljeno());
    ASSERT_TRUE(shraniDatoteko(pot, izid.bajti, nullptr));

    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<VrsticaVDC> nazaj = citajVIRVDC(f.readAll(), 4);
    ASSERT_EQ(nazaj.size(), 2);
    EXPECT_EQ(nazaj[0].LL.toString(), "08");
    EXPECT_EQ(nazaj[0].FDAVCNA.toString(), "12345678");
    EXPECT_EQ(nazaj[0].ZIME.toString(), "Ana                 ");
    EXPECT_EQ(nazaj[0].ODMESCA.toString(), "01");
    EXPECT_EQ(nazaj[0].DOMESCA.toString(), "12");
    EXPECT_EQ(nazaj[0].OZNAKA.toString(), "B ");
    EXPECT_EQ(nazaj[1].ZAP, 6);
    // Written again, the lines read back give the same bytes.
    EXPECT_EQ(sestaviVIRVDC(nazaj).bajti, izid.bajti);

    // A short line: the surname cut at 15, the rest empty.
    const QList<VrsticaVDC> kratka = citajVIRVDC(izid.bajti.left(60), 0);
    ASSERT_EQ(kratka.size(), 1);
    EXPECT_EQ(kratka[0].ZPRIIMEK.toString(), "Novak          ");
    EXPECT_EQ(kratka[0].DAVCNA.toString(), "");
    EXPECT_EQ(kratka[0].OZNAKA.toString(), "");

    // A failing check writes nothing: the file of the earlier run stays.
    VrsticaVDC slaba = vzorec();
    slaba.OZNAKA = "Z";
    EXPECT_FALSE(sestaviVIRVDC({vzorec(), slaba}).opravljeno());
    f.seek(0);
    EXPECT_EQ(f.readAll(), izid.bajti);
}
