// The net pay of a calculated run and what is paid by the options of the payment orders.

#include "IzracunFixture.h"
#include "calc/NetoIzplacilo.h"

namespace
{

using calctest::IzracunFixture;
using payroll::calc::IzbiraIzplacila;

class NetoTeka : public IzracunFixture
{
protected:
    const QString jan = QStringLiteral("2024-01-31");
    void SetUp() override
    {
        IzracunFixture::SetUp();
        obracun(jan, "P");
        zaposleni("0005");
        zaposleni("0009"); // the self-employed owner: not paid this way
        cn().execute("UPDATE sifzaposleni SET razmerje = CASE oznaka WHEN '0009' THEN 'Z' ELSE 'D' END");
        for (const char *d : {"0005", "0009"}) {
            pisi("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) "
                 "VALUES (?, ?, '01', 600, 'O', 'P'), (?, ?, '02', 400, 'O', 'P')",
                 d);
            pisi(
                "INSERT INTO prometp (delavec, datumo, sifra, tip, vrednost, neplacano, status, tipobracuna) "
                "VALUES (?, ?, '01', '1', 200, 0, 'O', 'P'), (?, ?, '03', '3', 50, 30, 'O', 'P'), "
                "(?, ?, '99', '5', 100, 0, 'O', 'P'), (?, ?, '11', '2', 88.5, 0, 'O', 'P')",
                d);
            pisi("INSERT INTO prometd (delavec, datumo, sifra, vrednost, status) VALUES (?, ?, '1', 50, 'O')",
                 d);
        }
        // Left out: a line not calculated, the advance copied into this run (with its withheld row).
        pisi("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES "
             "(?, ?, '01', 999, ' ', ''), (?, ?, '01', 300, 'O', 'A')",
             "0005");
        pisi("INSERT INTO prometp (delavec, datumo, sifra, tip, vrednost, neplacano, status, tipobracuna) "
             "VALUES (?, ?, '99', '5', 40, 0, 'O', 'A')",
             "0005");
    }
    // Each (?, ?) pair of the statement takes the employee and the run.
    void pisi(const QString &sql, const QString &delavec)
    {
        QVariantList p;
        for (int i = 0; i < sql.count(QStringLiteral("(?, ?")); ++i)
            p << delavec << jan;
        cn().execute(sql, p);
    }
    static QStringList besedila(const QList<Money> &z)
    {
        QStringList out;
        for (const Money &m : z)
            out << m.toSqlText(2);
        return out;
    }
};

TEST_F(NetoTeka, NetPayMaterialCostsAndWhatIsPaid)
{
    struct Primer {
        double odteg;
        IzbiraIzplacila izbira;
        QString neto;
        QStringList placilo;
    } primeri[] = {
        // 1000 - (200 + 50 + 100) - 30 - 100 = 520; with the supplements 570
        {100, {true, true, false}, "520.00", {"570.00"}},
        {100, {true, true, true}, "520.00", {"520.00", "50.00"}},
        {100, {true, false, false}, "520.00", {"520.00"}},
        {100, {false, true, false}, "520.00", {"50.00"}},
        // 1000 - 350 - 30 - 700 = -80: nothing paid, not even the supplements with it
        {700, {true, true, false}, "-80.00", {}},
        {700, {true, false, true}, "-80.00", {}},
        {700, {true, true, true}, "-80.00", {"50.00"}},
    };
    for (const Primer &p : primeri) {
        cn().execute("DELETE FROM prometo");
        cn().execute(
            "INSERT INTO prometo (delavec, datumo, status, vrednost, sifra) VALUES ('0005', ?, 'O', ?, 'K')",
            {jan, p.odteg});
        const auto seznam = payroll::calc::netoTeka(cn(), QDate(2024, 1, 31));
        ASSERT_EQ(seznam.size(), 1);
        const auto &d = seznam.first();
        EXPECT_EQ(d.oznaka, "0005");
        EXPECT_EQ(d.bruto.toSqlText(2), "1000.00");
        EXPECT_EQ(d.prispevki.toSqlText(2), "350.00");
        EXPECT_EQ(d.neplacano.toSqlText(2), "30.00");
        EXPECT_EQ(d.dodatki.toSqlText(2), "50.00");
        EXPECT_EQ(d.neto().toSqlText(2), p.neto) << p.odteg;
        EXPECT_EQ(besedila(payroll::calc::zaIzplacilo(d, p.izbira)), p.placilo)
            << p.odteg << " " << p.izbira.neto << p.izbira.materialni << p.izbira.posebej;
    }
}

TEST_F(NetoTeka, AnAdvanceRunCountsItsOwnLinesAndTheRangeBoundsTheEmployees)
{
    cn().execute("UPDATE datumobr SET TIP = 'A'");
    const auto d = payroll::calc::netoTeka(cn(), QDate(2024, 1, 31), "0001", "0005");
    ASSERT_EQ(d.size(), 1);
    // 1300 - (350 + 40) - 30
    EXPECT_EQ(d.first().neto().toSqlText(2), "880.00");
    EXPECT_TRUE(payroll::calc::netoTeka(cn(), QDate(2024, 1, 31), "0006", {}).isEmpty());
}

} // namespace
