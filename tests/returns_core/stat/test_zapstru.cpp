// The ZAP-STRU/L counts: hours bands, pay classes, kinds of income, unknown
// employees and the rows per cost centre.

#include "IzracunNa.h"
#include "db/Recordset.h"
#include "stat/ZapStru.h"
#include "text/zubs_text.h"

#include <map>

namespace
{

using namespace returns::stat;

const QString obrZap = QStringLiteral("2024-01-31");

class ZapStru : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        vp("10", "U", "", "", QVariant(), {}, "R");
        vp("20", "U", "", "", QVariant(), {}, "D");
        vp("30", "U", "", "", QVariant(), {}, "I");
        vp("40", "U", "", "", QVariant(), {}, "F");
        vp("50", "U", "", "", QVariant(), {}, "");
        zaposleni("0001", 0, "100");
        zaposleni("0003", 0, "200");
        zaposleni("0005", 0, "300");
    }
    void linija(const QString &delavec, const QString &vrsta, const QString &ur, const QString &vrednost,
                const QString &nalog = "100", const QString &datum = obrZap, const QString &status = "O")
    {
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, nalog, status) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {delavec, datum, vrsta, ur, vrednost, nalog, status});
    }
    IzborZap izbor() const
    {
        IzborZap i;
        i.datumo = QDate::fromString(obrZap, Qt::ISODate);
        return i;
    }
    // The fields of the current row that are set, with their values.
    static std::map<QString, double> nastavljena(const db::Recordset &rs)
    {
        std::map<QString, double> m;
        for (int i = 1; i <= 25; ++i) {
            const QString ime = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
            const QVariant v = rs.value(ime);
            if (!zubs::isNullValue(v))
                m[ime] = v.toDouble();
        }
        return m;
    }
};

TEST_F(ZapStru, HoursBandsAndPayClassesTakeTheirBoundsExactly)
{
    const struct {
        const char *ur, *znesek;
        std::map<QString, double> polja;
    } primeri[] = {
        {"158.5", "1000", {{"A001", 1}, {"A004", 1}, {"A025", 1000}}},
        {"159", "1000", {{"A002", 1}, {"A012", 1}, {"A004", 1}, {"A025", 1000}}},
        {"200.75", "1000", {{"A002", 1}, {"A012", 1}, {"A004", 1}, {"A025", 1000}}},
        {"201", "1000", {{"A003", 1}, {"A004", 1}, {"A025", 1000}}},
        {"0", "500", {{"A004", 0}, {"A025", 500}}},
        {"-8", "0", {{"A004", 0}, {"A025", 0}}},
        {"170", "550.50", {{"A002", 1}, {"A005", 1}, {"A004", 1}, {"A025", 550.5}}},
        {"170", "550.51", {{"A002", 1}, {"A006", 1}, {"A004", 1}, {"A025", 550.51}}},
        {"170", "4100.50", {{"A002", 1}, {"A023", 1}, {"A004", 1}, {"A025", 4100.5}}},
        {"170", "4100.51", {{"A002", 1}, {"A024", 1}, {"A004", 1}, {"A025", 4100.51}}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.ur) + " h, " + p.znesek);
        cn().execute("DELETE FROM prometvp");
        linija("0001", "10", p.ur, p.znesek);
        const auto rs = sestaviRSzap(cn(), izbor());
        ASSERT_EQ(rs->recordCount(), 1);
        EXPECT_EQ(nastavljena(*rs), p.polja);
    }
}

TEST_F(ZapStru, KindsOfIncomeCountTheirAmountAndHoursAsTheyShould)
{
    linija("0001", "10", "100", "500");
    linija("0001", "50", "80", "400");  // a blank kind counts both
    linija("0001", "20", "50", "100");  // supplement: the amount only
    linija("0001", "30", "50", "5000"); // disability benefit: never
    linija("0001", "40", "30", "200");  // refund: unless left out
    linija("0003", "30", "170", "9000");
    const struct {
        bool brez;
        std::map<QString, double> polja;
    } primeri[] = {
        {false, {{"A003", 1}, {"A004", 1}, {"A025", 1200}}},
        {true, {{"A002", 1}, {"A012", 1}, {"A004", 1}, {"A025", 1000}}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.brez);
        IzborZap i = izbor();
        i.brezRefundacij = p.brez;
        EXPECT_EQ(nastavljena(*sestaviRSzap(cn(), i)), p.polja);
    }
}

TEST_F(ZapStru, UnknownEmployeesAndPayTypesCountNowhere)
{
    linija("0001", "10", "170", "600");
    linija("0002", "10", "170", "9000"); // not among the employees
    linija("0002", "10", "10", "10");
    linija("0003", "10", "120", "700");
    linija("0003", "99", "100", "8000"); // pay type not in the code list
    linija("0009", "10", "300", "9500"); // unknown and last
    const std::map<QString, double> pricakovano = {
        {"A001", 1}, {"A002", 1}, {"A006", 1}, {"A004", 2}, {"A025", 700}};
    EXPECT_EQ(nastavljena(*sestaviRSzap(cn(), izbor())), pricakovano);
}

TEST_F(ZapStru, OnlySelectedCalculatedLinesCount)
{
    linija("0001", "10", "170", "600");
    linija("0001", "10", "170", "600", "100", "2024-02-29");
    linija("0001", "10", "170", "600", "100", obrZap, " ");
    linija("0003", "10", "100", "700");
    linija("0005", "10", "210", "800");
    IzborZap i = izbor();
    const std::map<QString, double> vsi = {{"A001", 1}, {"A002", 1}, {"A003", 1},
                                           {"A006", 1}, {"A004", 3}, {"A025", 800}};
    EXPECT_EQ(nastavljena(*sestaviRSzap(cn(), i)), vsi);
    i.zap0 = "0003";
    i.zap1 = "0005";
    const std::map<QString, double> razpon = {{"A001", 1}, {"A003", 1}, {"A004", 2}, {"A025", 800}};
    EXPECT_EQ(nastavljena(*sestaviRSzap(cn(), i)), razpon);
    i.zap1.clear();
    i.zap0 = "0'1";
    const auto rs = sestaviRSzap(cn(), i);
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_TRUE(nastavljena(*rs).empty()) << "no lines: every field unset";
}

TEST_F(ZapStru, EachCostCentreGetsARowOfItsOwnLines)
{
    linija("0001", "10", "170", "600", "100");
    linija("0001", "10", "50", "300", "200");
    linija("0003", "10", "40", "450", "200");
    IzborZap i = izbor();
    i.podenote = true;
    const auto rs = sestaviRSzap(cn(), i);
    const auto mesta = cn().query("SELECT DISTINCT strm FROM sifzaposleni").rows;
    ASSERT_EQ(rs->recordCount(), 1 + mesta.size());
    EXPECT_EQ(nastavljena(*rs),
              (std::map<QString, double>{{"A003", 1}, {"A001", 1}, {"A004", 2}, {"A025", 900}}));
    const std::map<QString, std::map<QString, double>> poMestih = {
        {"100", {{"A002", 1}, {"A006", 1}, {"A004", 1}, {"A025", 600}}},
        {"200", {{"A001", 2}, {"A004", 2}, {"A025", 450}}},
        {"300", {}},
    };
    for (const auto &m : mesta) {
        rs->moveNext();
        SCOPED_TRACE(m[0].toString().toStdString());
        EXPECT_EQ(nastavljena(*rs), poMestih.at(m[0].toString()));
    }
    rs->moveFirst();
    EXPECT_EQ(rs->value("A025").toDouble(), 900);
}

} // namespace
