// The net pay of a calculated run and what is paid by the options of the payment orders.

#include "IzracunNa.h"
#include "calc/NetoIzplacilo.h"

namespace
{

using calctest::IzracunJedro;
using payroll::calc::IzbiraIzplacila;

class NetoTeka : public IzracunJedro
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

TEST_F(NetoTeka, FiltersOfEmployeesAndRunsAndTheSumsPerBank)
{
    zaposleni("0006");
    zaposleni("0007");
    cn().execute("UPDATE sifzaposleni SET razmerje = 'D' WHERE oznaka IN ('0006', '0007')");
    cn().execute("UPDATE sifzaposleni SET bankanak = CASE oznaka WHEN '0005' THEN '00012' WHEN '0006' THEN "
                 "'00020' ELSE NULL END, banka = CASE oznaka WHEN '0007' THEN '77' ELSE '' END");
    pisi("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES (?, ?, '01', 100, "
         "'O', "
         "'P')",
         "0006");
    pisi("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES (?, ?, '01', 10, "
         "'O', "
         "'P')",
         "0007");
    // A second run in February: an advance with its own "A" line, which counts in a range.
    obracun("2024-02-15", "A");
    cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES "
                 "('0006', '2024-02-15', '01', 5, 'O', 'A')");
    using payroll::calc::IzborNeta;
    using payroll::calc::Obseg;
    auto oznake = [&](const IzborNeta &i) {
        QStringList o;
        for (const auto &d : payroll::calc::netoTeka(cn(), i))
            o << d.oznaka + "=" + d.neto().toSqlText(2) + "/" + d.dodatki.toSqlText(2);
        return o.join(' ');
    };
    IzborNeta jan31;
    jan31.datumo = QDate(2024, 1, 31);
    struct Primer {
        const char *opis;
        IzborNeta izbor;
        QString izid;
    };
    IzborNeta banka = jan31, obseg = jan31, odDo = jan31, brezNeta = jan31, brezDodatkov = jan31, mesec;
    banka.bankanak = Obseg::izPolj("00012", " ");
    obseg.bankanak = Obseg::izPolj("00012", "00020");
    odDo.oznaka = Obseg::izPolj("0006", "0007");
    odDo.banka = "77";
    brezNeta.neto = false;
    brezDodatkov.dodatki = false;
    mesec.od = QDate(2024, 1, 1);
    mesec.do_ = QDate(2024, 2, 29);
    const Primer primeri[] = {
        {"whole run", jan31, "0005=620.00/50.00 0006=100.00/0.00 0007=10.00/0.00"},
        {"one bank", banka, "0005=620.00/50.00"},
        {"bank range", obseg, "0005=620.00/50.00 0006=100.00/0.00"},
        {"range and bank", odDo, "0007=10.00/0.00"},
        {"no net", brezNeta, "0005=0.00/50.00 0006=0.00/0.00 0007=0.00/0.00"},
        {"no supplements", brezDodatkov, "0005=620.00/0.00 0006=100.00/0.00 0007=10.00/0.00"},
        // The January copy of the advance is left out, the advance's own line counts.
        {"date range", mesec, "0005=620.00/50.00 0006=105.00/0.00 0007=10.00/0.00"},
    };
    for (const Primer &p : primeri)
        EXPECT_EQ(oznake(p.izbor), p.izid) << p.opis;
    EXPECT_TRUE(Obseg::izPolj(" ", "0009").od.isEmpty());

    const auto banke = payroll::calc::poBankah(payroll::calc::netoTeka(cn(), jan31));
    ASSERT_EQ(banke.size(), 3);
    EXPECT_EQ(banke[0].bankanak, ""); // 0007 without a bank: skipped by the bank payers
    EXPECT_EQ(banke[1].bankanak, "00012");
    EXPECT_EQ(banke[1].neto().toSqlText(2), "620.00"); // no deduction in this run
    EXPECT_EQ(banke[1].dodatki.toSqlText(2), "50.00");
    EXPECT_EQ(banke[2].delavci.size(), 1);
    EXPECT_EQ(banke[2].neto().toSqlText(2), "100.00");
}

} // namespace
