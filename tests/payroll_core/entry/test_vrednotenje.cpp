#include "VnosJedro.h"
#include "entry/Promet.h"
#include "entry/Vrednotenje.h"

#include <gtest/gtest.h>

using namespace payroll;
using vnostest::M;

TEST(Vrednotenje, leadingNumberOfATextReadWithAPoint)
{
    const struct {
        const char *text;
        double expected;
    } cases[] = {{"8", 8},   {"7.5", 7.5}, {"7,5", 7}, {" 1 2.5x", 12.5},
                 {"abc", 0}, {"", 0},      {"-2", -2}, {".5", 0.5}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(preberiStevilo(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(Vrednotenje, daysFromHoursRoundHalvesToEven)
{
    const struct {
        const char *ure;
        int dni;
    } cases[] = {{"12", 2}, {"20", 2}, {"28", 4}, {"4", 0}, {"19.5", 2}, {"36", 4}};
    for (const auto &c : cases)
        EXPECT_EQ(dniIzUr(M(c.ure)), c.dni) << c.ure;
}

TEST(Vrednotenje, mealAndTravelCodesOneToFour)
{
    const Relacija r{M("4.2"), M("92.4")};
    const Dodatek prazen;
    const struct {
        const char *izracun;
        const char *naDan, *ure;
        bool imaRelacijo;
        bool relacijaNajdena;
        double stdni;
        const char *nadan, *vrednost;
    } cases[] = {
        // Meal: 19.5 hours give 2 days at the kind's amount.
        {"1", "6.12", "19.5", false, false, 2, "6.12", "12.24"},
        {"1", "6.12", "20", false, false, 2, "6.12", "12.24"},
        // Travel by days.
        {"2", "3.50", "28", false, false, 4, "3.50", "14.00"},
        // Travel by the route's daily amount, and without the route in the table.
        {"3", "0", "40", true, true, 5, "4.20", "21.00"},
        {"3", "0", "40", true, false, 5, "0", "0"},
        // The route's monthly amount, whatever the hours.
        {"4", "0", "3", true, true, 1, "92.40", "92.40"},
    };
    for (const auto &c : cases) {
        const Dodatek d =
            vrednotiDodatek(c.izracun, M(c.naDan), M(c.ure), c.imaRelacijo,
                            c.relacijaNajdena ? std::optional<Relacija>(r) : std::nullopt, prazen);
        EXPECT_DOUBLE_EQ(d.stdni.toDouble(), c.stdni) << c.izracun << " " << c.ure;
        EXPECT_EQ(Money::fromVariant(d.nadan), M(c.nadan)) << c.izracun;
        EXPECT_EQ(d.vrednost, M(c.vrednost)) << c.izracun;
    }
}

TEST(Vrednotenje, routeCodesWithoutRouteAndHandValuedKindsKeepTheLine)
{
    Dodatek obstojeci{3.0, QVariant::fromValue(M("2.50")), M("7.50")};
    const Dodatek brez = vrednotiDodatek("3", Money(), M("80"), false, std::nullopt, obstojeci);
    EXPECT_DOUBLE_EQ(brez.stdni.toDouble(), 3);
    EXPECT_EQ(brez.vrednost, M("7.50"));
    const Dodatek rocni = vrednotiDodatek("", Money(), Money(), false, std::nullopt, Dodatek{});
    EXPECT_DOUBLE_EQ(rocni.stdni.toDouble(), 1);
    EXPECT_EQ(rocni.vrednost, Money());
    const Dodatek rocni2 = vrednotiDodatek("", Money(), Money(), false, std::nullopt,
                                           Dodatek{3.0, QVariant::fromValue(M("2.555")), Money()});
    EXPECT_EQ(rocni2.vrednost, M("7.665")); // not rounded
}

TEST(Vrednotenje, monthsOfServiceToTheRunDate)
{
    const struct {
        QDate prihod, datum;
        int let, mes, dni;
        int meseciPodjetje, letPodjetje, meseciDoba, letDoba;
    } cases[] = {
        {{2015, 3, 1}, {2024, 1, 31}, 0, 0, 0, 106, 8, 106, 8},
        {{2015, 3, 15}, {2024, 1, 31}, 0, 0, 0, 105, 8, 105, 8},
        {{2015, 3, 15}, {2024, 1, 31}, 0, 0, 14, 106, 8, 106, 8},
        {{2015, 3, 15}, {2024, 1, 31}, 0, 0, 13, 105, 8, 105, 8},
        {{2014, 2, 1}, {2024, 1, 31}, 0, 0, 0, 119, 9, 119, 9},
        {{2014, 2, 1}, {2024, 2, 29}, 0, 0, 0, 120, 10, 120, 10},
        {{2015, 3, 1}, {2024, 1, 31}, 5, 11, 0, 106, 8, 177, 14},
    };
    for (const auto &c : cases) {
        const Doba d = izracunajDobo(c.prihod, c.datum, c.let, c.mes, c.dni);
        EXPECT_EQ(d.meseciPodjetje, c.meseciPodjetje) << c.prihod.toString().toStdString();
        EXPECT_EQ(d.letPodjetje, c.letPodjetje);
        EXPECT_EQ(d.meseciDoba, c.meseciDoba);
        EXPECT_EQ(d.letDoba, c.letDoba);
    }
}
