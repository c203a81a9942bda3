#include "contracts/Rek2Na.h"
#include "contracts/Rek2Zapis.h"
#include "db/AdoTypes.h"

#include <gtest/gtest.h>

using namespace pogodbetest;

namespace
{

class Rek2Zapis : public Rek2Jedro
{
protected:
    std::unique_ptr<db::Recordset> zgradi(int zaokr,
                                          const QString &pogoj = "sd='40' and datumo=DATEVALUE('31.3.2008')")
    {
        returns::VhodREK2 v;
        v.pogoj = pogoj;
        v.vrstaizplacila = "1110 Dohodek iz pogodbenega dela";
        v.datumi = QDate(2008, 4, 5);
        v.sd = "40";
        v.obdobje = "MAREC  2008";
        v.odDatuma = QDate(2008, 3, 31);
        v.zaokrObrazec = zaokr;
        v.naVrstico = [this] { ++vrstic; };
        return returns::oldsestaviRSREK(cn(), v);
    }
    int vrstic = 0;
};

// A box's value as the test compares it: "null", the text, or the amount.
QString vrednost(const db::Recordset &rs, const QString &ime)
{
    const QVariant v = rs.value(ime);
    if (v.isNull())
        return "null";
    if (rs.field(rs.fieldIndex(ime)).type == ado::adCurrency)
        return QString::number(rs.money(ime).toDouble(), 'f', 4);
    return v.toString();
}

} // namespace

TEST_F(Rek2Zapis, EveryBoxOfTheEuroReturn)
{
    const auto rs = zgradi(2);
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->fieldCount(), 104);
    EXPECT_EQ(vrstic, 4);
    const QList<QPair<QString, QString>> pricakovano = {
        {"a010", "1110 Dohodek iz pogodbenega dela"},
        {"a010XML", "1110"},
        {"a011", "MAREC  2008"},
        {"a011XML", "03.2008"},
        {"a012", "05.04.2008"},
        {"a013", "2.0000"},
        {"a014", "1.0000"},
        {"a015", "1220.0000"},
        {"a101", "1800.0100"},
        {"a102", "1000.0000"},
        {"a103", "100.0100"},
        {"a104", "160.0000"},
        {"a104a", "40.0000"},
        {"a105", "1640.0100"},
        {"a106", "0.0000"},
        {"a107", "60.0000"},
        {"a2101", "1800.0100"},
        {"a2102", "1000.0000"},
        {"a2103", "100.0100"},
        {"a2104", "500.0000"},
        {"a2105", "160.0000"},
        {"a2105a", "40.0000"},
        {"a2106", "1640.0100"},
        {"a2107", "0.0000"},
        {"a2108", "960.0000"},
        {"a3101", "1800.0100"},
        {"a3102", "1000.0000"},
        {"a3103", "100.0100"},
        {"a3104", "160.0000"},
        {"a3104a", "40.0000"},
        {"a3105", "1640.0100"},
        {"a3106", "0.0000"},
        // Two codes on line 201: the boxes hold the last group (12), the totals both.
        {"a201a", "0.5000"},
        {"a201b", "SI5601100884000222"},
        {"a201c", "3.3300"},
        {"a202a", "null"},
        {"a202b", "null"},
        {"a202c", "null"},
        {"a203c", "null"},
        {"a204a", "null"},
        {"a204b", "null"},
        {"a204c", "153.3300"},
        {"a221a", "25.0000"},
        {"a221b", "SI5601100884000444"},
        {"a221c", "225.0000"},
        {"a222c", "null"},
        {"a301a", "8.8500"},
        {"a301b", "SI5601100884000333"},
        {"a301c", "88.5000"},
        {"a302c", "null"},
        {"a304a", "null"},
        {"a304b", "null"},
        {"a304c", "88.5000"},
        {"a321c", "null"},
        {"a322c", "null"},
        {"opds", "1.0000"},
        {"opdp", "0.0000"},
        {"opdz", "30.0000"},
        {"AR2015a", "0.0000"},
        {"AR2015b", "1.0000"},
        {"AR2016", "1220.0000"},
        {"AR2101", "1500.0000"},
        {"AR2102", "null"},
        {"AR2103", "100.0100"},
        {"AR2104", "10.0000"},
        {"AR2105", "null"},
        {"AR2106", "160.0000"},
        {"AR2106a", "40.0000"},
        {"AR2107", "1630.0100"},
        {"AR2108", "null"},
        {"AR2109", "null"},
        {"AR2110", "null"},
        {"AR2201a", "0.5000"},
        {"AR2201b", "SI5601100884000222"},
        {"AR2201c", "3.3300"},
        {"AR2202c", "null"},
        {"AR2203a", "null"},
        {"AR2203c", "null"},
        {"AR2204a", "1.0000"},
        {"AR2204b", "SI5601100884000555"},
        {"AR2204c", "10.0000"},
        {"AR2205b", "null"},
        {"AR2205c", "163.3300"},
        {"AR2221a", "25.0000"},
        {"AR2221c", "225.0000"},
        {"AR2222a", "null"},
        {"AR2222c", "null"},
    };
    for (const auto &[ime, pr] : pricakovano)
        EXPECT_EQ(vrednost(*rs, ime), pr) << ime.toStdString();
}

TEST_F(Rek2Zapis, TolarCompanyRoundsBoxesToWholeAmounts)
{
    const auto rs = zgradi(0);
    const QList<QPair<QString, QString>> pricakovano = {
        {"a101", "1800.0000"}, {"a103", "100.0000"},    {"a104", "160.0000"},    {"a104a", "40.0000"},
        {"a105", "1640.0000"}, {"a107", "60.0000"},     {"a201a", "0.5000"},     {"a201c", "3.0000"},
        {"a204c", "153.0000"}, {"AR2107", "1630.0000"}, {"AR2205c", "163.0000"},
    };
    for (const auto &[ime, pr] : pricakovano)
        EXPECT_EQ(vrednost(*rs, ime), pr) << ime.toStdString();
}

TEST_F(Rek2Zapis, EachOperandIsRoundedOnItsOwn)
{
    // 100.006 and 40.004 round to 100.01 and 40.00 before the difference: 60.01, not 60.00.
    const auto rs = zgradi(2, "sd='40' and delavec='8'");
    EXPECT_EQ(vrednost(*rs, "a101"), "100.0100");
    EXPECT_EQ(vrednost(*rs, "a104"), "40.0000");
    EXPECT_EQ(vrednost(*rs, "a105"), "60.0100");
}

TEST_F(Rek2Zapis, EmptySelectionGivesZerosAndNoLineBoxes)
{
    const auto rs = zgradi(2, "sd='40' and datumo=DATEVALUE('1.1.2001')");
    for (const char *ime :
         {"a013", "a014", "a015", "a101", "a105", "a204c", "a304c", "AR2205c", "AR2015a", "AR2015b"})
        EXPECT_EQ(vrednost(*rs, ime), "0.0000") << ime;
    for (const char *ime : {"a201c", "a221c", "opdz", "AR2201b"})
        EXPECT_EQ(vrednost(*rs, ime), "null") << ime;
    EXPECT_EQ(vrstic, 0);
}
