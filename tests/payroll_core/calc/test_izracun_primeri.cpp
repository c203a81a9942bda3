// Cases of the calculation worked out by hand: the minimum-wage line, the yearly
// averaging of the income-tax advance across advance runs, and the supplements
// of an employee without pay lines.

#include "IzracunNa.h"

namespace
{

using calctest::IzracunJedro;

class IzracunPrimeri : public IzracunJedro
{
protected:
    void prometp(const QString &delavec, const QString &datum, const QString &tipobracuna, double osnova,
                 double vrednost)
    {
        cn().execute(
            "INSERT INTO prometp (delavec, datumo, sifra, tip, tipobracuna, status, osnova, vrednost, "
            "neplacano, procent) VALUES (?, ?, '99', '5', ?, 'O', ?, ?, 0, 0)",
            {delavec, datum, tipobracuna, osnova, vrednost});
    }
    void dodatek(const QString &delavec, const QString &datum)
    {
        cn().execute("INSERT INTO prometd (delavec, datumo, sifra, stdni, nadan, vrednost, status) "
                     "VALUES (?, ?, 'PR', 20, 4.5, 90, ' ')",
                     {delavec, datum});
    }
};

TEST_F(IzracunPrimeri, MinimumWageLineCarriesNoHours)
{
    const QString jan = "2024-01-31";
    obracun(jan, "P", 1, "L", "D", 1000, 176);
    // His pay is what carries contributions.
    prispevek("01", "1", 15.5);
    clan("01", "01");
    vp("01", "U", "01", "", 100);
    vp("90", "V", "", "", 100, {}, "R", "M", "MIN");
    struct Primer {
        const char *delavec;
        double ur, razlika;
        const char *racun;
    } primeri[] = {
        {"0001", 176, 648.00, "1000 x 176 / 176 = 1000 less 176 h x 2 = 352"},
        {"0002", 88, 324.00, "1000 x 88 / 176 = 500 less 176"},
        {"0003", 44, 162.00, "1000 x 44 / 176 = 250 less 88"},
    };
    for (const Primer &p : primeri) {
        zaposleni(p.delavec, 2.0);
        vrstica(p.delavec, jan, "01", p.ur, 100);
    }
    izracunaj(jan, false, true);
    ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
    for (const Primer &p : primeri) {
        const auto r = vrsta("SELECT ur, neizplacano, status FROM prometvp WHERE delavec = ? AND vp = '90'",
                             {p.delavec});
        ASSERT_FALSE(r.isEmpty()) << p.racun;
        EXPECT_EQ(r[0].toDouble(), 0) << p.racun;
        EXPECT_NEAR(r[1].toDouble(), p.razlika, 1e-9) << p.racun;
        EXPECT_EQ(r[2].toString(), "O") << p.racun;
        // The hours of the month are counted once, on the hour lines.
        EXPECT_EQ(stevilo("SELECT SUM(ur) FROM prometvp WHERE delavec = ?", {p.delavec}), p.ur) << p.racun;
    }
}

TEST_F(IzracunPrimeri, YearlyAveragingCountsTheAdvanceRunsOwnRows)
{
    // January: an advance run, the final run (with the copy of the advance's row
    // and its own row for the rest of the month), a holiday allowance; and a
    // December of the year before.
    obracun("2023-12-31", "P");
    obracun("2024-01-15", "A");
    obracun("2024-01-20", "R");
    obracun("2024-01-31", "P");
    prometp("0005", "2023-12-31", "P", 100, 41);
    prometp("0005", "2024-01-15", "A", 400, 44.40);
    prometp("0005", "2024-01-20", "R", 1000, 300);
    prometp("0005", "2024-01-31", "A", 400, 44.40);
    prometp("0005", "2024-01-31", "P", 600, 90);
    vp("30", "V", "", "10", 100);
    zaposleni("0005");
    // The month is 400 + 600 = 1000 with 44,40 + 90 = 134,40 withheld: 13,44 %; the copy
    // of the advance in the final run, the allowance and last year are left out.
    // A February base of 500 x 13,44 % = 67,20 (75,00 when the advance is counted nowhere).
    struct Primer {
        const char *datum, *tip;
    } primeri[] = {{"2024-02-15", "A"}, {"2024-02-29", "P"}, {"2024-02-28", "K"}};
    for (const Primer &p : primeri) {
        obracun(p.datum, p.tip, 1, "P");
        vrstica("0005", p.datum, "30", 0, 100, 500);
        izracunaj(p.datum);
        ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
        const auto r = vrsta(
            "SELECT osnova, vrednost, tipobracuna FROM prometp WHERE datumo = ? AND sifra = '99'", {p.datum});
        ASSERT_FALSE(r.isEmpty()) << p.tip;
        EXPECT_NEAR(r[0].toDouble(), 500, 1e-9) << p.tip;
        EXPECT_NEAR(r[1].toDouble(), 67.20, 1e-9) << p.tip;
        EXPECT_EQ(r[2].toString(), p.tip);
        // Each February run is averaged on January alone.
        cn().execute("DELETE FROM prometp WHERE datumo = ?", {p.datum});
    }
}

TEST_F(IzracunPrimeri, AnEmployeeWithoutPayLinesHasHisSupplementsClearedByTheSalaryRun)
{
    const QString jan = "2024-01-31";
    obracun(jan, "P");
    vp("30", "V", "", "");
    zaposleni("0005");
    zaposleni("0006");
    dodatek("0005", jan);
    dodatek("0006", jan);
    vrstica("0006", jan, "30", 0, 100, 100);
    struct Korak {
        int delo; // 0 calculation, 1 supplements alone, 2 reversal
        QString uporabnik;
        QString brezVrstic, zVrsticami; // status, kind and user of each one's supplement line
    } koraki[] = {
        {0, "marko", " ||", "O|P|marko"},
        {1, "ana", "O|P|ana", "O|P|ana"},
        // A salary run posts nothing for him and clears what the supplements command marked, as the
        // reversal does: no order of the run pays supplements of a man without pay.
        {0, "marko", " |P|ana", "O|P|marko"},
        {1, "ana", "O|P|ana", "O|P|ana"},
        {2, "marko", " |P|ana", " |P|ana"},
    };
    for (const Korak &c : koraki) {
        payroll::calc::IzracunPlace izr(cn(), 2, c.uporabnik);
        izr.pripravi(QDate(2024, 1, 31));
        const payroll::calc::PovratniKlici k;
        const auto izid = c.delo == 0   ? izr.izracunaj({}, {}, k)
                          : c.delo == 1 ? izr.obracunajDodatke({}, {}, k)
                                        : izr.storniraj({}, {}, k);
        EXPECT_EQ(izid.napak, 0);
        auto dodatki = [&](const char *delavec) {
            const auto r =
                vrsta("SELECT status, tipobracuna, uporabnik FROM prometd WHERE delavec = ?", {delavec});
            return r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString();
        };
        EXPECT_EQ(dodatki("0005"), c.brezVrstic) << c.delo << " " << c.uporabnik.toStdString();
        EXPECT_EQ(dodatki("0006"), c.zVrsticami) << c.delo << " " << c.uporabnik.toStdString();
        EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometp WHERE delavec = '0005'"), 0);
    }
}

} // namespace
