// Hourly rates taken from the previous month (pay types with pretmes R, D, "+")
// and from the current month raised by the seniority lines (pretmes T).

#include "IzracunNa.h"

namespace
{

using calctest::IzracunJedro;

class PrejsnjiMesec : public IzracunJedro
{
protected:
    const QString jan = QStringLiteral("2024-01-31");
    void SetUp() override
    {
        IzracunFixture::SetUp();
        // December: a salary run, its advance run and a holiday-allowance run; November before them.
        obracun("2023-11-30", "P");
        obracun("2023-12-15", "A");
        obracun("2023-12-20", "R");
        obracun("2023-12-31", "P");
        obracun(jan, "P", 1);
        vp("01", "U", "", "", 100, {}, "R"); // overhead work
        vp("02", "U", "", "", 100, {}, "P"); // production work
        vp("05", "V", "", "", 100, {}, "D"); // a supplement in pay
        vp("06", "V", "", "", 100, {}, "N"); // a compensation: neither
        const char *nove[][2] = {{"11", "R"}, {"12", "D"}, {"13", "+"}, {"14", "T"},
                                 {"15", "N"}, {"16", "P"}, {"17", "R"}};
        for (auto &n : nove) {
            vp(n[0], "U", "", "", 100, {}, "N");
            cn().execute("UPDATE vp SET pretmes = ? WHERE sifra = ?", {n[1], n[0]});
        }
        vp("20", "M", "", "", 10); // seniority 10 %: the T rate is 6 x 1.10
        zaposleni("0005", 6);
        zaposleni("0006", 5);
        cn().execute("UPDATE sifzaposleni SET usposobljenost = 'A1' WHERE oznaka = '0005'");
        cn().execute("INSERT INTO enote (sifra, Naziv, fond_ur, fond_urpm) VALUES ('A1', 'Enota', 168, 200)");
        struct Prej {
            const char *datum, *vp;
            double ur, vrednost;
            const char *tipobracuna;
        } prej[] = {
            {"2023-12-31", "01", 100, 1000, "P"}, {"2023-12-31", "02", 60, 680, "P"},
            {"2023-12-31", "05", 0, 320, "P"},    {"2023-12-31", "06", 8, 77, "P"},
            {"2023-12-31", "01", 20, 220, "A"},   // the advance copied into the final run: counted once
            {"2023-12-15", "01", 20, 220, "A"},   // the advance run itself
            {"2023-12-20", "01", 10, 5000, "R"},  // holiday allowance: not regular work
            {"2023-11-30", "01", 100, 9000, "P"}, // two months back
        };
        for (const Prej &p : prej) {
            const qlonglong k = vrstica("0005", p.datum, p.vp, p.ur, 100, p.vrednost);
            cn().execute("UPDATE prometvp SET status = 'O', tipobracuna = ? WHERE kljuc = ?",
                         {p.tipobracuna, k});
        }
        // A December line not yet calculated does not count either.
        vrstica("0005", "2023-12-31", "01", 40, 100, 4000);
    }
    void izracunajTek(bool steviloUr)
    {
        payroll::calc::IzracunPlace izr(cn(), 2, QStringLiteral("marko"));
        izr.nastaviSteviloUr(steviloUr);
        izr.pripravi(QDate(2024, 1, 31));
        payroll::calc::PovratniKlici k;
        k.napaka = [&](const QString &, const QString &opis) {
            napake << opis;
            return true;
        };
        izr.izracunaj({}, {}, k);
    }
};

TEST_F(PrejsnjiMesec, HourLinesTakeTheRateThePayTypeNames)
{
    // December of 0005: regular work 1000 + 680 + 220 = 1900 on 100 + 60 + 20 = 180 hours,
    // supplements 320; his unit's hours fund of the previous month is 200.
    struct Primer {
        const char *delavec, *vp;
        double vnesenaurna;
        double urna, vrednost;         // by the hours worked
        double urnaFond, vrednostFond; // under the company's hours setting
    } primeri[] = {
        {"0005", "11", 0, 10.5556, 84.44, 9.5, 76.00},  // R: 1900 / 180 = 10.5555..; 1900 / 200
        {"0005", "12", 0, 12.3333, 98.67, 11.1, 88.80}, // D: 2220 / 180 = 12.3333..; 2220 / 200
        {"0005", "13", 0, 12.3333, 98.67, 11.1, 88.80}, // "+" as D
        {"0005", "14", 0, 6.6, 52.80, 6.6, 52.80},      // T: 1 x 6 raised by 10 %
        {"0005", "15", 0, 6, 48.00, 6, 48.00},          // N: the current rate
        {"0005", "16", 0, 6, 48.00, 6, 48.00},          // P: the line's own setting
        {"0005", "17", 9, 9, 72.00, 9, 72.00},          // a typed rate wins
        {"0006", "11", 0, 5, 40.00, 5, 40.00},          // no previous month: the current rate
    };
    QList<qlonglong> kljuci;
    for (const Primer &p : primeri)
        kljuci << vrstica(p.delavec, jan, p.vp, 8, 100, 0, p.vnesenaurna);
    vrstica("0005", jan, "20", 0, QVariant());
    for (bool steviloUr : {false, true}) {
        izracunajTek(steviloUr);
        for (int i = 0; i < kljuci.size(); ++i) {
            const auto r = vrsta("SELECT urna, vrednost FROM prometvp WHERE kljuc = ?", {kljuci[i]});
            EXPECT_DOUBLE_EQ(r[0].toDouble(), steviloUr ? primeri[i].urnaFond : primeri[i].urna)
                << primeri[i].vp << " " << steviloUr;
            EXPECT_DOUBLE_EQ(r[1].toDouble(), steviloUr ? primeri[i].vrednostFond : primeri[i].vrednost)
                << primeri[i].vp << " " << steviloUr;
        }
    }
    EXPECT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
}

TEST_F(PrejsnjiMesec, AUnitWithoutAnHoursFundDividesByTheHoursWorked)
{
    cn().execute("UPDATE enote SET fond_urpm = 0");
    const qlonglong k = vrstica("0005", jan, "11", 8, 100);
    izracunajTek(true);
    EXPECT_DOUBLE_EQ(stevilo("SELECT urna FROM prometvp WHERE kljuc = ?", {k}), 10.5556);
}

} // namespace
