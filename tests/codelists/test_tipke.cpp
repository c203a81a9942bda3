// The key-press rules of every list, and the display formats and number
// reading the grid uses, as tables of cases.

#include "Seznami.h"
#include "SifrantJedro.h"
#include "db/AdoTypes.h"

#include <gtest/gtest.h>

using namespace codelists;

namespace
{

struct Tipka {
    const char *seznam;
    int stolpec;
    QChar znak;
    bool spremenjeno;
    int dolzina;
    int velikost;
    QChar pricakovano; // a null QChar: the key is dropped
};

} // namespace

TEST(Tipke, EveryListsKeyRules)
{
    const QChar nic;
    const Tipka primeri[] = {
        {"sifobcine", 0, 'a', false, 0, 5, 'A'},
        {"sifobcine", 0, QChar(0x0161), false, 0, 5, QChar(0x0160)}, // š -> Š
        {"sifobcine", 1, 'a', false, 0, 50, 'a'},
        {"sifobcine", 0, 'x', true, 5, 5, nic},
        {"sifobcine", 0, 'x', false, 5, 5, 'X'}, // the first key of an unchanged full cell passes
        {"sifobcine", 1, 'x', true, 50, 50, nic},
        {"sifobcine", 0, '\b', true, 5, 5, '\b'},
        {"sifdrzave", 0, 'b', true, 2, 3, 'B'},
        {"sifenote", 2, '.', false, 0, 0, ','},
        {"sifenote", 3, '.', false, 0, 0, '.'},
        {"sifenote", 1, 'z', false, 0, 50, 'z'},
        {"sifdelovnamesta", 2, '.', false, 0, 0, ','},
        {"sifvp", 3, '.', false, 0, 0, ','},
        {"sifvp", 14, '.', false, 0, 0, '.'},
        {"sifvp", 2, 'u', false, 0, 1, 'U'},
        {"sifvp", 1, 'x', true, 50, 50, nic},
        {"sifvp", 0, '0', true, 2, 2, '0'}, // a code too long is refused by its check, not cut
        {"sifvp", 12, '+', false, 0, 1, '+'},
        {"sifskosnov", 0, ',', false, 0, 2, '.'},
        {"sifskosnov", 0, 'a', false, 0, 2, 'a'},
        {"sifskosnov", 3, 'a', true, 2, 2, nic},
        {"sifskosnov", 0, 'a', true, 2, 2, 'a'},
        {"siflestvica", 1, '.', false, 0, 0, ','},
        {"sifrazredi", 2, '.', false, 0, 0, ','},
        {"sifrazredi", 0, 'r', false, 0, 6, 'R'},
        {"sifdodatki", 3, 'a', false, 0, 1, 'A'},
        {"sifodteg", 3, 's', false, 0, 1, 'S'},
        {"sifrelacije", 4, '.', false, 0, 0, ','},
        {"sifprisp", 3, '.', false, 0, 0, ','},
        {"sifprisp", 1, 'a', false, 0, 50, 'a'},
        {"sifskprisp", 2, 'd', false, 0, 1, 'D'},
        {"sifskprisp", 0, ',', false, 0, 2, '.'},
        {"sifprisprek", 6, '.', false, 0, 0, ','},
        {"sifprisprek", 1, 'a', false, 0, 2, 'a'},
        {"sifprisprek", 2, 'a', false, 0, 30, 'A'},
        {"sifdoh", 1, 'a', false, 0, 50, 'A'},
        {"sifdavek", 0, '.', false, 0, 0, ','},
        {"sifdavekna", 1, '.', false, 0, 0, ','},
        {"sifolajsave", 3, '.', false, 0, 0, ','},
        {"sifolajsave", 2, 'p', false, 0, 1, 'P'},
        {"sifdavcne", 0, 'a', true, 6, 6, nic},
        {"sifkonti", 2, 'o', false, 0, 1, 'O'},
        {"sifkonti", 1, 'o', false, 0, 40, 'o'},
        {"siftem", 3, 'd', false, 0, 0, 'D'},
        {"sifuporabniki", 1, 'a', false, 0, 128, 'A'},
        {"sifuporabniki", 0, 'a', true, 20, 20, nic},
        {"sifNAL", 0, 'a', false, 0, 10, 'a'},
        {"sifNAL", 2, '.', false, 0, 0, ','},
        {"sifNAL", 0, 'a', true, 10, 10, 'a'},
        {"sifNAL", 1, 'a', true, 50, 50, nic},
        {"sifposte", 1, 'a', false, 0, 50, 'a'},
    };
    for (const Tipka &t : primeri) {
        SCOPED_TRACE(
            QStringLiteral("%1 stolpec %2 znak %3").arg(t.seznam).arg(t.stolpec).arg(t.znak).toStdString());
        const Nastavitve n = nastavitveSeznama(QString::fromLatin1(t.seznam));
        ASSERT_FALSE(n.ime.isEmpty());
        EXPECT_EQ(tipka(n, t.stolpec, t.znak, t.spremenjeno, t.dolzina, t.velikost), t.pricakovano);
    }
}

TEST(Tipke, OnlyTextFieldsHaveADefinedSizeForTheGuard)
{
    EXPECT_EQ(definiranaVelikost(ado::adVarWChar, 5), 5);
    EXPECT_EQ(definiranaVelikost(ado::adDouble, 8), 0);
    EXPECT_EQ(definiranaVelikost(ado::adCurrency, 8), 0);
    EXPECT_EQ(definiranaVelikost(ado::adInteger, 4), 0);
}

TEST(Oblike, DisplayFormats)
{
    struct O {
        QVariant v;
        QString oblika;
        int tip;
        QString pricakovano;
    };
    const O primeri[] = {
        {1234.5, oblika::Zneski, ado::adCurrency, "1.234,50"},
        {100.0, oblika::Odstotek, ado::adDouble, "100,00"},
        {0.25, oblika::Faktor, ado::adDouble, "0,25"},
        {1.0, oblika::Faktor, ado::adDouble, "1"},
        {12.0, oblika::Celo, ado::adInteger, "12"},
        {"ab", oblika::Velike, ado::adVarWChar, "AB"},
        {true, oblika::DN, ado::adBoolean, "D"},
        {false, oblika::DN, ado::adBoolean, "N"},
        {QVariant(), oblika::DN, ado::adBoolean, ""},
        {QVariant(), oblika::DaNe("NE"), ado::adBoolean, "NE"},
        {QVariant(), oblika::DaNe("DA"), ado::adBoolean, "DA"},
        {true, oblika::DaNe("NE"), ado::adBoolean, "DA"},
        {"skrivnost", oblika::Geslo, ado::adVarWChar, "********"},
        {"x", oblika::Geslo, ado::adVarWChar, "********"},
    };
    for (const O &o : primeri)
        EXPECT_EQ(prikaz(o.v, o.oblika, o.tip), o.pricakovano) << o.pricakovano.toStdString();
    // A stored password never reaches the editor.
    EXPECT_EQ(zaUrejanje(QString("$argon2id$..."), oblika::Geslo, ado::adVarWChar), "");
}

TEST(Oblike, ReadingTypedNumbers)
{
    struct S {
        const char *vnos;
        bool ok;
        double vrednost;
    };
    const S primeri[] = {{"12,5", true, 12.5}, {"12.5", true, 12.5}, {"1.234,56", true, 1234.56},
                         {"-0,5", true, -0.5}, {"abc", false, 0},    {"12a", false, 0},
                         {"1,2,3", false, 0},  {" 7 ", true, 7},     {"", false, 0}};
    for (const S &s : primeri) {
        double d = 0;
        EXPECT_EQ(beriStevilo(QString::fromLatin1(s.vnos), &d), s.ok) << s.vnos;
        if (s.ok) {
            EXPECT_DOUBLE_EQ(d, s.vrednost) << s.vnos;
        }
    }
}
