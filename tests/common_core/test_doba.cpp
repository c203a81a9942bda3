#include "db/DbError.h"
#include "zub_doba.h"

#include <gtest/gtest.h>

namespace
{

struct Service {
    int years, months, days;
};

TEST(DobaIzracun, IzracunajDobo)
{
    struct Case {
        QDate from, to;
        Service in, out;
    };
    const Case cases[] = {
        {QDate(2000, 1, 1), QDate(2000, 12, 31), {0, 0, 0}, {1, 0, 0}},
        {QDate(2000, 1, 1), QDate(2000, 3, 15), {0, 0, 0}, {0, 2, 15}},
        {QDate(2000, 3, 15), QDate(2000, 5, 10), {0, 0, 0}, {0, 1, 26}},
        {QDate(2001, 1, 31), QDate(2001, 4, 30), {0, 0, 0}, {0, 3, 1}}, // the anchor is 30.4.
        {QDate(2000, 1, 31), QDate(2000, 2, 29), {0, 0, 0}, {0, 1, 1}},
        {QDate(2000, 1, 1), QDate(2000, 1, 1), {0, 0, 0}, {0, 0, 1}}, // both days count
        {QDate(2000, 1, 1), QDate(2000, 12, 31), {1, 0, 0}, {2, 0, 0}},
        // The start moves back to 21.9.1997: not the plain sum.
        {QDate(2000, 1, 1), QDate(2000, 12, 31), {2, 3, 10}, {3, 3, 11}},
        {QDate(2000, 1, 1), QDate(2000, 12, 31), {0, 0, 10}, {1, 0, 10}},
        {QDate(2000, 1, 1), QDate(2000, 12, 31), {0, 14, 0}, {2, 2, 0}},
        // 29.2. back a year is 28.2.
        {QDate(2000, 2, 29), QDate(2001, 2, 28), {1, 0, 0}, {2, 0, 1}},
        // 31.3. back a month is 29.2., and the days follow from there.
        {QDate(2000, 3, 31), QDate(2000, 4, 30), {0, 1, 0}, {0, 2, 2}},
        {QDate(2000, 3, 10), QDate(2000, 3, 9), {0, 0, 0}, {0, 0, 0}},    // an empty span
        {QDate(2000, 3, 10), QDate(2000, 3, 5), {0, 0, 0}, {-1, 11, 25}}, // ends before it starts
        {QDate(1970, 6, 15), QDate(2024, 6, 14), {0, 0, 0}, {54, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.from.toString(Qt::ISODate) + " - " + c.to.toString(Qt::ISODate)).toStdString() +
                     " +" + std::to_string(c.in.years) + "/" + std::to_string(c.in.months) + "/" +
                     std::to_string(c.in.days));
        int y = c.in.years, m = c.in.months, d = c.in.days;
        zub::izracunajDobo(c.from, c.to, y, m, d);
        EXPECT_EQ(y, c.out.years);
        EXPECT_EQ(m, c.out.months);
        EXPECT_EQ(d, c.out.days);
    }
}

TEST(DobaIzracun, Errors)
{
    struct Case {
        const char *what;
        QDate from, to;
        Service in;
        int error;
    };
    const Case cases[] = {
        {"no start", QDate(), QDate(2000, 1, 1), {0, 0, 0}, 94},
        {"no end", QDate(2000, 1, 1), QDate(), {0, 0, 0}, 94},
        {"years beyond 16 bits", QDate(2000, 1, 1), QDate(2000, 12, 31), {40000, 0, 0}, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int y = c.in.years, m = c.in.months, d = c.in.days;
        try {
            zub::izracunajDobo(c.from, c.to, y, m, d);
            ADD_FAILURE() << "no error";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.number(), c.error);
        }
        // Nothing is written back on an error.
        EXPECT_EQ(y, c.in.years);
        EXPECT_EQ(m, c.in.months);
        EXPECT_EQ(d, c.in.days);
    }
}

} // namespace
