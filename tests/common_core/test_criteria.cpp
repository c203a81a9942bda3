#include "Money.h"
#include "db/AdoTypes.h"
#include "db/Criteria.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <algorithm>

using namespace ado;

namespace
{

// A small in-memory table; `current` picks the row fieldValue reads.
class Table : public RowSource
{
public:
    QStringList names;
    QList<int> types;
    QList<QVariantList> rows;
    int current = 0;
    mutable int indexLookups = 0;

    int fieldIndex(const QString &name) const override
    {
        ++indexLookups;
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant fieldValue(int index) const override { return rows[current][index]; }
    int fieldType(int index) const override { return types[index]; }
};

const QVariant N; // Null

// Rows chosen so that each case below tells a right evaluation from a near miss.
Table people()
{
    Table t;
    t.names = {"Priimek", "Placa", "Znesek", "Datum", "Aktiven", "Sifra", "Kolicina", "Opomba"};
    t.types = {adVarWChar, adDouble, adCurrency, adDate, adBoolean, adVarWChar, adInteger, adVariant};
    const double pointThree = 0.1 + 0.2; // 0.30000000000000004
    t.rows = {
        {"Novak", 1000.0, 10.1, QDate(2006, 12, 31), true, "012", 5, "x"},
        {QString::fromUtf8("novakovič"), 1500.5, pointThree, "2006-12-31", 0LL, "12", 7, 5LL},
        {QString::fromUtf8("ŠUŠTAR"), 999.99, N, QDateTime(QDate(2006, 12, 31), QTime(10, 0)), 1LL, "abc", N,
         QDate(2006, 12, 31)},
        {"O'Brien", N, 0.3, QDate(2007, 1, 1), false, N, 3, false},
        {QString::fromUtf8("Čeh"), 0.0, QVariant::fromValue(Money::fromInt(5)), N, N, "", -2, N},
        {"Cvetko", -5.5, 0.0, "2007-01-01 00:00:00", true, "7", 0, "5"},
        {N, 12.0, N, QDate(2006, 1, 1), false, "1e1", 1, 2.5},
    };
    return t;
}

QString matching(const Criteria &c, Table &t)
{
    QStringList ids;
    for (t.current = 0; t.current < t.rows.size(); ++t.current)
        if (c.matches(t))
            ids << QString::number(t.current);
    return ids.join(',');
}

struct MatchCase {
    const char *criteria;
    const char *rows; // ids of the matching rows
};

void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << c.criteria;
}

class CriteriaMatch : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(CriteriaMatch, SelectsRows)
{
    const MatchCase &tc = GetParam();
    QString error;
    auto c = Criteria::parse(QString::fromUtf8(tc.criteria), &error);
    ASSERT_TRUE(c) << qPrintable(error);
    Table t = people();
    ASSERT_TRUE(c->bind(t, &error)) << qPrintable(error);
    EXPECT_EQ(matching(*c, t).toStdString(), tc.rows) << tc.criteria;
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, CriteriaMatch,
    ::testing::Values(
        // Texts: letter case ignored, š/Š included; Slovenian order (C < Č < D, S < Š < T).
        MatchCase{"Priimek = 'novak'", "0"}, MatchCase{"Priimek = 'šuštar'", "2"},
        MatchCase{"priimek = 'NOVAK' OR [Priimek] = 'čEH'", "0,4"},
        MatchCase{"Priimek <> 'Novak'", "1,2,3,4,5"}, MatchCase{"Priimek = 'O''Brien'", "3"},
        MatchCase{"Priimek < 'D'", "4,5"}, MatchCase{"Priimek < 'Č'", "5"}, MatchCase{"Priimek >='Š' ", "2"},
        MatchCase{"Priimek = #Novak#", "0"}, MatchCase{"Priimek = #31.12.2006#", ""},
        MatchCase{"Sifra = ''", "4"},
        // LIKE with either wildcard, at either end, in the middle, or none.
        MatchCase{"Priimek LIKE 'nov*'", "0,1"}, MatchCase{" Priimek Like 'NOV%' ", "0,1"},
        MatchCase{"Priimek LIKE '*ak'", "0"}, MatchCase{"Priimek LIKE '*AK*'", "0,1"},
        MatchCase{"Priimek LIKE '%uš%'", "2"}, MatchCase{"Priimek LIKE 'n*Č'", "1"},
        MatchCase{"Priimek LIKE 'novak'", "0"}, MatchCase{"Priimek LIKE '*'", "0,1,2,3,4,5"},
        MatchCase{"Priimek LIKE 'O''*'", "3"}, MatchCase{"Priimek LIKE ' *'", ""},
        MatchCase{"Priimek LIKE 'n*ak*k'", ""}, MatchCase{"Priimek LIKE 'novakovičx*'", ""},
        // Numbers with point or comma; Null never compares.
        MatchCase{"Placa > 999.99", "0,1"}, MatchCase{"Placa > 999,99", "0,1"},
        MatchCase{"Placa >= 999.99", "0,1,2"}, MatchCase{" Priimek = 'Čeh' OR  Placa >  1000", "1,4"},
        MatchCase{"Placa <> 1000", "1,2,4,5,6"}, MatchCase{"Placa > -6 AND Placa < 1", "4,5"},
        MatchCase{"Placa = '1500,5'", "1"}, MatchCase{"Placa = 1E3", "0"},
        // Currency on four decimals, also when held as Money.
        MatchCase{"Znesek = 0.3", "1,3"}, MatchCase{"Znesek = 10.1", "0"}, MatchCase{"Znesek = 5", "4"},
        MatchCase{"Znesek > 0", "0,1,3,4"}, MatchCase{"Kolicina > 3", "0,1"}, MatchCase{"Kolicina = -2", "4"},
        // A text field against a number compares its text as a number.
        MatchCase{"Sifra = 12", "0,1"}, MatchCase{"Sifra = '12'", "1"}, MatchCase{"Sifra > 9", "0,1,6"},
        // Dates in every accepted form; ISO text in a date field; a time of day counts.
        MatchCase{"Datum = #31.12.2006#", "0,1"}, MatchCase{"Datum = #2006-12-31#", "0,1"},
        MatchCase{"Datum = #12/31/2006#", "0,1"}, MatchCase{"Datum = 31.12.2006", "0,1"},
        MatchCase{"Datum = '31.12.2006'", "0,1"}, MatchCase{"Datum = # 31. 12. 2006. #", "0,1"},
        MatchCase{"Datum > #31.12.2006#", "2,3,5"}, MatchCase{"Datum >= #31.12.2006 10:00#", "2,3,5"},
        MatchCase{"Datum < #31.12.2006 10:00:00#", "0,1,6"}, MatchCase{"Datum = #1.1.2007#", "3,5"},
        MatchCase{"Datum < #31.12.06#", "6"},
        // Yes/no: TRUE, FALSE, numbers by truth; order as -1 / 0.
        MatchCase{"Aktiven = TRUE", "0,2,5"}, MatchCase{"Aktiven = false ", "1,3,6"},
        MatchCase{"Aktiven = -1", "0,2,5"}, MatchCase{"Aktiven =  1", "0,2,5"},
        MatchCase{"Aktiven <> 0", "0,2,5"}, MatchCase{"Aktiven < 0", "0,2,5"},
        MatchCase{"Aktiven = 'da'", "0,2,5"},
        // Null tests.
        MatchCase{"Priimek IS NULL", "6"}, MatchCase{"Priimek is not null", "0,1,2,3,4,5"},
        MatchCase{"Placa = NULL", "3"}, MatchCase{"Placa <> Null", "0,1,2,4,5,6"},
        MatchCase{"Znesek IS NULL AND Kolicina IS NULL", "2"},
        // AND binds tighter than OR; parentheses override; empty matches all.
        MatchCase{"Priimek = 'Čeh' OR Priimek = 'Novak' AND Placa > 5000", "4"},
        MatchCase{"(Priimek = 'Čeh' OR Priimek = 'Novak') AND Placa > 500", "0"},
        MatchCase{"Placa > 5000 AND Priimek = 'Novak' OR Kolicina = 3", "3"},
        MatchCase{"Priimek='Novak'and Placa=1000 OR(Priimek = 'Cvetko' AND Placa < 0)", "0,5"},
        MatchCase{"((Placa > 0))", "0,1,2,6"}, MatchCase{"Priimek = 'Novak'\r\n\tOR Placa = 12", "0,6"},
        MatchCase{"", "0,1,2,3,4,5,6"}, MatchCase{"   ", "0,1,2,3,4,5,6"},
        // A field without a type compares by what each row holds.
        MatchCase{"Opomba = 'x'", "0"}, MatchCase{"Opomba = 5", "1,5"}, MatchCase{"Opomba = '5'", "1,5"},
        MatchCase{"Opomba > 2", "1,5,6"}, MatchCase{"Opomba = #31.12.2006#", "2"},
        MatchCase{"Opomba = FALSE", "3"}));

struct ErrorCase {
    const char *criteria;
    const char *messagePart; // a piece of the message the operator sees
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.criteria;
}

class CriteriaParseError : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(CriteriaParseError, IsRejectedWithMessage)
{
    const ErrorCase &tc = GetParam();
    QString error;
    EXPECT_FALSE(Criteria::parse(QString::fromUtf8(tc.criteria), &error)) << tc.criteria;
    EXPECT_TRUE(error.contains(QString::fromUtf8(tc.messagePart))) << qPrintable(error);
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, CriteriaParseError,
    ::testing::Values(ErrorCase{"Priimek = 'O'Brien'", "podvojen ('')"},
                      ErrorCase{"(Priimek = 'O'Brien')", "podvojen ('')"},
                      ErrorCase{"Priimek LIKE 'O'Brien*'", "znak 17"},
                      ErrorCase{"Priimek = 'Novak", "apostrofom (znak 11)"},
                      ErrorCase{"Priimek = 'Novak' AND Ime = 'Ana", "znak 29"},
                      ErrorCase{"Placa > ", "Manjka vrednost"}, ErrorCase{"Placa", "manjka operator"},
                      ErrorCase{"= 5", "ime polja"}, ErrorCase{"Placa = 1 AND", "Manjka pogoj"},
                      ErrorCase{"Placa = 1 OR ()", "ime polja"}, ErrorCase{"(Placa = 1", "ni zaprt"},
                      ErrorCase{"Placa = 1)", "Odvečen zaklepaj"}, ErrorCase{"Placa == 1", "Manjka vrednost"},
                      ErrorCase{"Placa => 1", "Manjka vrednost"}, ErrorCase{"Placa = 1 2", "»2«"},
                      ErrorCase{"Priimek LIKE 5", "LIKE"}, ErrorCase{"Placa < NULL", "NULL"},
                      ErrorCase{"Placa IS 5", "NULL"}, ErrorCase{"Datum = #31.12.2006", "#"},
                      ErrorCase{"Priimek = Novak", "apostrofih"},
                      ErrorCase{"Datum = 31.13.2006", "31.13.2006"}, ErrorCase{"Placa = 1.2.3", "1.2.3"},
                      ErrorCase{"Placa = -", "Neveljavna"}, ErrorCase{"[Placa = 1", "ni zaprto"},
                      ErrorCase{"[] = 1", "Prazno"}, ErrorCase{"AND = 1", "ime polja"},
                      ErrorCase{"Placa =! 1", "Manjka vrednost"}));

TEST(Criteria, DeepNestingIsAnErrorNotACrash)
{
    const QString deep = QString(5000, u'(') + "a = 1" + QString(5000, u')');
    QString error;
    EXPECT_FALSE(Criteria::parse(deep, &error));
    EXPECT_FALSE(error.isEmpty());
    const QString fine = QString(50, u'(') + "Placa = 1000" + QString(50, u')');
    auto c = Criteria::parse(fine);
    ASSERT_TRUE(c);
    Table t = people();
    EXPECT_EQ(matching(*c, t), "0");
}

struct BindErrorCase {
    const char *criteria;
    const char *messagePart;
};

void PrintTo(const BindErrorCase &c, std::ostream *os)
{
    *os << c.criteria;
}

class CriteriaBindError : public ::testing::TestWithParam<BindErrorCase>
{
};

TEST_P(CriteriaBindError, NamesTheField)
{
    const BindErrorCase &tc = GetParam();
    auto c = Criteria::parse(QString::fromUtf8(tc.criteria));
    ASSERT_TRUE(c) << tc.criteria;
    Table t = people();
    QString error;
    EXPECT_FALSE(c->bind(t, &error)) << tc.criteria;
    EXPECT_FALSE(c->isBound());
    EXPECT_TRUE(error.contains(QString::fromUtf8(tc.messagePart))) << qPrintable(error);
    t.current = 0;
    EXPECT_FALSE(c->matches(t)); // unbound and unbindable: matches nothing
}

INSTANTIATE_TEST_SUITE_P(Criteria, CriteriaBindError,
                         ::testing::Values(BindErrorCase{"Neznano = 1", "»Neznano« ne obstaja"},
                                           BindErrorCase{"Priimek LIKE 'a*' OR t.Placa = 1", "»t.Placa«"},
                                           BindErrorCase{"Placa = 'abc'", "ni število (polje »Placa«)"},
                                           BindErrorCase{"Znesek = #1.1.2006#", "ni število"},
                                           BindErrorCase{"Datum = 5", "ni datum"},
                                           BindErrorCase{"Datum = #Nov#", "#Nov# ni datum"},
                                           BindErrorCase{"Aktiven = 'morda'", "logična"}));

TEST(Criteria, UnboundMatchesAgreeWithBound)
{
    auto c = Criteria::parse("Priimek LIKE 'nov*' AND Placa > 1200");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->isBound());
    Table t = people();
    EXPECT_EQ(matching(*c, t), "1");
}

TEST(Criteria, BoundMatchingResolvesNoNames)
{
    auto c = Criteria::parse("Priimek = 'x' AND Placa > 5 OR Datum IS NULL");
    ASSERT_TRUE(c);
    Table t = people();
    ASSERT_TRUE(c->bind(t));
    t.indexLookups = 0;
    for (int pass = 0; pass < 100; ++pass)
        matching(*c, t);
    EXPECT_EQ(t.indexLookups, 0);
}

TEST(Criteria, BindingOneCopyLeavesTheOtherUnbound)
{
    auto c = Criteria::parse("Placa = 1000");
    ASSERT_TRUE(c);
    Criteria copy = *c;
    Table t = people();
    ASSERT_TRUE(copy.bind(t));
    EXPECT_TRUE(copy.isBound());
    EXPECT_FALSE(c->isBound());
    // Rebinding to a recordset with other column positions follows them.
    Table other = people();
    other.names.swapItemsAt(0, 1);
    other.types.swapItemsAt(0, 1);
    for (QVariantList &row : other.rows)
        row.swapItemsAt(0, 1);
    ASSERT_TRUE(copy.bind(other));
    EXPECT_EQ(matching(copy, other), "0");
}

TEST(Criteria, KeepsTextAndListsFields)
{
    const QString text = "a = 1 AND [B c] = 'x' OR A = 3 OR d IS NULL";
    auto c = Criteria::parse(text);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text(), text);
    EXPECT_FALSE(c->isEmpty());
    EXPECT_EQ(c->fieldNames(), QStringList({"a", "B c", "d"}));
    auto empty = Criteria::parse(" ");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_TRUE(empty->fieldNames().isEmpty());
}

struct SortCase {
    const char *text;
    QList<SortKey> keys;
};

void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.text;
}

class CriteriaSort : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(CriteriaSort, Parses)
{
    QString error;
    auto keys = parseSort(QString::fromUtf8(GetParam().text), &error);
    ASSERT_TRUE(keys) << qPrintable(error);
    EXPECT_EQ(*keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, CriteriaSort,
    ::testing::Values(SortCase{"Priimek", {{"Priimek", false}}}, SortCase{"  ", {}},
                      SortCase{"a ASC, b DESC", {{"a", false}, {"b", true}}},
                      SortCase{"[Datum izplačila] desc,Pošta", {{"Datum izplačila", true}, {"Pošta", false}}},
                      SortCase{"NAZIV DESC ", {{"NAZIV", true}}},
                      SortCase{"descr, ascii asc", {{"descr", false}, {"ascii", false}}}));

class CriteriaSortError : public ::testing::TestWithParam<const char *>
{
};

TEST_P(CriteriaSortError, IsRejected)
{
    QString error;
    EXPECT_FALSE(parseSort(QString::fromUtf8(GetParam()), &error)) << GetParam();
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Criteria, CriteriaSortError,
                         ::testing::Values("a,", ",a", "a DOWN", "a ASC DESC", "[a", "a b", "a,,b", "1a"));

struct CompareCase {
    QVariant a, b;
    int type;
    int expected;
};

void PrintTo(const CompareCase &c, std::ostream *os)
{
    *os << qPrintable(c.a.toString()) << " vs " << qPrintable(c.b.toString()) << " type " << c.type;
}

class CriteriaCompare : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(CriteriaCompare, OrdersLikeSort)
{
    const CompareCase &tc = GetParam();
    EXPECT_EQ(compareValues(tc.a, tc.b, tc.type), tc.expected)
        << qPrintable(tc.a.toString()) << " vs " << qPrintable(tc.b.toString());
    EXPECT_EQ(compareValues(tc.b, tc.a, tc.type), -tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, CriteriaCompare,
    ::testing::Values(CompareCase{N, N, adVarWChar, 0}, CompareCase{N, "", adVarWChar, -1},
                      CompareCase{N, -1e9, adDouble, -1},
                      CompareCase{QVariant(QMetaType(QMetaType::QString)), "a", adVarWChar, -1},
                      CompareCase{QString::fromUtf8("č"), "d", adVarWChar, -1},
                      CompareCase{QString::fromUtf8("Č"), "cz", adVarWChar, 1},
                      CompareCase{QString::fromUtf8("ŠKODA"), QString::fromUtf8("škoda"), adVarWChar, 0},
                      CompareCase{10, 9, adVarWChar, -1}, // a text column orders its text
                      CompareCase{10, 9, adInteger, 1}, CompareCase{"10", 9, adInteger, 1},
                      CompareCase{2.5, 2, adDouble, 1}, CompareCase{(1LL << 53) + 1, 1LL << 53, adBigInt, 1},
                      CompareCase{"abc", 5, adDouble, 1}, CompareCase{0.1 + 0.2, 0.3, adCurrency, 0},
                      CompareCase{QVariant::fromValue(Money::fromRaw(1)), 0.0001, adCurrency, 0},
                      CompareCase{QDate(2006, 12, 31), "2006-12-31", adDate, 0},
                      CompareCase{QDateTime(QDate(2006, 12, 31), QTime(10, 0)), QDate(2006, 12, 31), adDate,
                                  1},
                      CompareCase{"1.1.2007", QDate(2006, 12, 31), adDate, 1},
                      CompareCase{"?", QDate(1900, 1, 1), adDate, 1}, CompareCase{true, false, adBoolean, -1},
                      CompareCase{1LL, true, adBoolean, 0}, CompareCase{10, 9.5, adVariant, 1},
                      CompareCase{"b", "A", adVariant, 1}, CompareCase{5, "a", adVariant, -1},
                      CompareCase{QDate(2006, 1, 2), QDate(2006, 1, 1), adVariant, 1}));

// Sorting relies on a total order, also over mixed values in one column.
TEST(Criteria, CompareValuesIsATotalOrder)
{
    const QVariantList values = {N,
                                 QVariant(QMetaType(QMetaType::Int)),
                                 10,
                                 9,
                                 9.0,
                                 "9",
                                 "10",
                                 "9a",
                                 "abc",
                                 true,
                                 false,
                                 QDate(2006, 1, 1),
                                 "2006-01-01",
                                 QVariant::fromValue(Money::fromInt(9)),
                                 ""};
    for (int type :
         {int(adVariant), int(adInteger), int(adVarWChar), int(adDate), int(adBoolean), int(adCurrency)})
        for (const QVariant &a : values)
            for (const QVariant &b : values) {
                const int ab = compareValues(a, b, type);
                ASSERT_EQ(ab, -compareValues(b, a, type)) << type;
                for (const QVariant &c : values) {
                    const int bc = compareValues(b, c, type), ac = compareValues(a, c, type);
                    if (ab <= 0 && bc <= 0) {
                        ASSERT_LE(ac, 0) << type << " " << qPrintable(a.toString()) << " "
                                         << qPrintable(b.toString()) << " " << qPrintable(c.toString());
                    }
                    if (ab == 0 && bc == 0) {
                        ASSERT_EQ(ac, 0) << type;
                    }
                }
            }
}

} // namespace
