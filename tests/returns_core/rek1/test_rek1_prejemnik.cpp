// The stages of the individual part's row, each alone: a recipient's boxes from a
// person and his sums, without a database.

#include "rek1/Rek1Gradnik.h"
#include "rek1/Rek1Pomoc.h"
#include "rek1/Rek1Sifrant.h"
#include "rek1/Rek1Zapis.h"

#include <gtest/gtest.h>

namespace
{

using namespace returns::rek1;
using namespace returns::rek1::individualni;

Money zn(double d)
{
    return Money::fromDouble(d);
}

class Rek1Prejemnik : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zapis = novZapisRek1(true);
        zapis->addNew();
        vrstica = std::make_unique<pomoc::Vrstica>(*zapis, QVector<QVariant>(zapis->fieldCount()));
        auto prisp = [&](const char *sifra, const char *tip, const char *ben, double procent) {
            Rek1Sifrant::Prispevek p;
            p.procent = procent;
            p.tip = QString::fromLatin1(tip);
            p.ben = QString::fromLatin1(ben);
            p.benNull = false;
            sif.prisp.emplace(QString::fromLatin1(sifra), p);
        };
        prisp("01", "1", "N", 15.5);
        prisp("02", "1", "N", 6.36);
        prisp("05", "2", "N", 8.85);
        prisp("06", "2", "N", 6.56);
        prisp("80", "2", "D", 5);
        sif.vp.insert("10", {"R", "", "01", ""});
        sif.vp.insert("11", {"R", "B", "01", ""});
        sif.vp.insert("12", {"R", "I", "01", ""});
        sif.vp.insert("13", {"F", "", "", ""});
        for (const char *d : {"10", "11", "12", "13", "14", "15"})
            sif.doh.insert(QString::fromLatin1(d), QStringLiteral("10") + QString::fromLatin1(d));
        sif.doh.insert("16", "");
    }

    Prejemnik prejemnik(Money delez = Money::fromInt(1))
    {
        return Prejemnik(*vrstica, sif, delez, 2,
                         [this](const QString &b, int, const QString &) { sporocila << b; });
    }
    QVariant polje(const char *ime) { return vrstica->koncaj().at(pomoc::indeks(*zapis, ime)); }
    Money znesek(const char *ime) { return zubs::vZnesek(polje(ime)); }

    std::unique_ptr<db::Recordset> zapis;
    std::unique_ptr<pomoc::Vrstica> vrstica;
    Rek1Sifrant sif;
    QStringList sporocila;
};

TEST_F(Rek1Prejemnik, IdentityOfResidentsAndNonResidents)
{
    struct Primer {
        const char *kdo;
        bool nerezident;
        const char *uprava, *drzava, *odlocba;
        double stopnja;
        const char *ht;
        const char *aa001, *aa002, *aa004, *aa004a;
        bool aa005, aa012, aa015;
    } primeri[] = {
        {"resident", false, "", "705", "", 0, "2", "12345678", "", "R", "", false, true, false},
        {"non-resident, foreign office", true, "D1", "705", "X", 10, "4", "", "12345678", "N", "705", true,
         false, true},
        {"non-resident, no country code", true, "", "SI", "X", 30, "", "12345678", "", "N", "", false, false,
         false},
    };
    for (const Primer &p : primeri) {
        SetUp();
        Oseba o;
        o.oznaka = "0001";
        o.davcna = "12345678";
        o.ime = "Ana";
        o.priimek = "Novak";
        o.nerezident = p.nerezident;
        o.davcnaUprava = p.uprava;
        o.drzava = p.drzava;
        o.odlocba = p.odlocba;
        o.stopnja = zn(p.stopnja);
        o.ht = p.ht;
        o.invalid = Money::fromInt(101);
        prejemnik().identiteta(o, "1001", "01.2024", "2024-01");
        EXPECT_EQ(polje("a010").toString(), "1001") << p.kdo;
        EXPECT_EQ(polje("aa001").toString(), p.aa001) << p.kdo;
        EXPECT_EQ(polje("aa002").toString(), p.aa002) << p.kdo;
        EXPECT_EQ(polje("aa003").toString(), "Ana Novak") << p.kdo;
        EXPECT_EQ(polje("aa004").toString(), p.aa004) << p.kdo;
        EXPECT_EQ(polje("aa004a").toString(), p.aa004a) << p.kdo;
        EXPECT_EQ(polje("aa005").toBool(), p.aa005) << p.kdo;
        EXPECT_EQ(polje("aa012").toBool(), p.aa012) << p.kdo;
        EXPECT_EQ(polje("aa014").toBool(), true) << p.kdo;
        EXPECT_EQ(polje("aa015").toBool(), p.aa015) << p.kdo;
    }
}

TEST_F(Rek1Prejemnik, TwoRecordsOfOneRecipientAddUpInOneRow)
{
    Prejemnik p = prejemnik(zn(0.5));
    const std::vector<VrsticaOsebe> vrstice = {
        {"10", zn(1000), zn(0)}, {"11", zn(200), zn(50)}, {"12", zn(0), zn(15)}, {"13", zn(99), zn(0)}};
    const std::vector<std::pair<QString, Money>> prispevki = {
        {"01", zn(155)}, {"02", zn(63.6)}, {"05", zn(88.5)}};
    const SeznamiPrispevkov seznami = seznamiPrispevkov(sif);
    for (int zapis = 0; zapis < 2; ++zapis) {
        p.osnovePrispevkov(vrstice, true);
        p.prispevkiDelojemalca(prispevki, seznami.delojemalcev);
        p.davek({zn(16.5), zn(123.455)});
        p.prispevkiDelodajalca(prispevki, seznami.delodajalcev, false);
        p.posebniPrispevki({{"80", zn(10), zn(200)}, {"85", zn(7), zn(70)}});
    }
    struct Polje {
        const char *ime;
        double vrednost;
    } polja[] = {
        {"aa062P01", 2 * 1200}, {"aa062P04", 2 * 50},   {"aa062P03", 2 * 15}, // pay type 13 bears none
        {"aa072S", 15.5},       {"aa072O", 2 * 155},    {"aa071O", 2 * 63.6}, {"aa075O", 2 * (155 + 63.6)},
        {"aa075P", 218.6}, // half of the sum, to cents half to even
        {"aa091S1", 16.5},      {"aa091O", 2 * 123.46}, {"aa091P", 123.46},   {"aa082S1", 8.85},
        {"aa082O", 2 * 88.5},   {"aa086O", 2 * 88.5},   {"aa101O", 2 * 10},   {"aa101OP", 2 * 200},
        {"aa101P", 10},
    };
    for (const Polje &x : polja)
        EXPECT_EQ(znesek(x.ime), zn(x.vrednost)) << x.ime;
    EXPECT_EQ(polje("aa101TP").toString(), "1");
    // A box no stage wrote stays Null.
    EXPECT_TRUE(polje("aa062P02").isNull());
}

TEST_F(Rek1Prejemnik, IncomeGroupsFillFiveSlotsAndNameTheRest)
{
    Oseba o;
    o.oznaka = "0007";
    o.ime = "Ana";
    o.priimek = "Novak";
    std::vector<SkupinaOsebe> skupine;
    for (const char *g : {"0", "10", "11", "16", "12", "13", "14", "15"})
        skupine.push_back({QString::fromLatin1(g), zn(100)});
    skupine.push_back({"17", zn(100)}); // no such group: left out
    skupine.push_back({"10", zn(-5)});  // nothing paid: left out
    prejemnik().skupineDohodka(skupine, o);
    const char *kode[] = {"aa051a", "aa051b", "aa051c", "aa051d", "aa051e"};
    const char *pricakovane[] = {"1010", "1011", "", "1012", "1013"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(polje(kode[i]).toString(), pricakovane[i]) << kode[i];
    EXPECT_EQ(znesek("aa052e"), zn(100));
    ASSERT_EQ(sporocila.size(), 3);
    EXPECT_TRUE(sporocila[0].contains("(16) nima vnešene Šifre za obrazec")) << sporocila[0].toStdString();
    EXPECT_TRUE(sporocila[1].contains("(14) delavca 0007 Novak Ana je šesta")) << sporocila[1].toStdString();
    EXPECT_TRUE(sporocila[2].contains("(15) delavca 0007")) << sporocila[2].toStdString();
}

} // namespace
