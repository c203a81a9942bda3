#pragma once
// Six contract payments of two kinds and two dates, with their contribution rows, as both
// return builders read them: over the core's contract fixture (Rek2Jedro) or the window
// tests' (Rek2Fixture).

#include "contracts/PogodbeNa.h"
#include "contracts/Rek2Zapis.h"

#include <QDate>
#include <QVariant>

namespace pogodbetest
{

template <class Pogodbe> class Rek2Na : public Pogodbe
{
protected:
    using Pogodbe::cn;
    using Pogodbe::oseba;
    using Pogodbe::vrsta;
    // The name the derived fixtures call their base by, over either.
    using Rek2Fixture = Rek2Na;

    void SetUp() override
    {
        Pogodbe::SetUp();
        vrsta("40", "Dohodek iz pogodbenega dela", "1110");
        oseba("7", "Čampa", "Žiga");
        oseba("8", "Šef", "Ana");
        cn().execute("UPDATE sifzaposleni SET nerezident = 1 WHERE oznaka = '8'");
        oseba("9", "Kos", "Rok", "15");
        const struct {
            const char *sifra, *tip, *aop, *ziro;
            double procent;
        } st[] = {
            {"11", "1", "201", "SI5601100884000111", 15.5}, {"12", "1", "201", "SI5601100884000222", 0.5},
            {"21", "2", "301", "SI5601100884000333", 8.85}, {"01", "5", "221", "SI5601100884000444", 25},
            {"31", "2", "204", "SI5601100884000555", 1},    {"71", "7", "OPD", "", 0}};
        for (const auto &s : st)
            cn().execute(
                "INSERT INTO prisprek (sd, sifra, tip, procent, aop, ziro) VALUES ('40', ?, ?, ?, ?, ?)",
                {s.sifra, s.tip, s.procent, s.aop, s.ziro});
        // Four selected payments: group 02 resident, group 03 non-resident, group 04 of contract type 15,
        // and a recipient no longer in the list; then one of another kind and one of another date.
        placiloREK("7", "40", "2008-03-31", "02", 1000, 100, 620, 10, 0);
        placiloREK("8", "40", "2008-03-31", "03", 100.006, 40.004, 50, 40, 10);
        placiloREK("9", "40", "2008-03-31", "04", 500, 0, 400, 0, 0);
        placiloREK("99", "40", "2008-03-31", {}, 200, 20, 150, QVariant(), 0);
        placiloREK("7", "50", "2008-03-31", "02", 7000, 0, 7000, 0, 0);
        placiloREK("7", "40", "2008-02-29", "02", 9000, 0, 9000, 0, 0);
        const struct {
            const char *sd, *datumo, *sifra;
            double stopnja, znesek;
        } pr[] = {{"40", "2008-03-31", "11", 15.5, 100.004}, {"40", "2008-03-31", "11", 15.5, 50.001},
                  {"40", "2008-03-31", "12", 0.5, 3.333},    {"40", "2008-03-31", "21", 8.85, 88.5},
                  {"40", "2008-03-31", "01", 25, 225},       {"40", "2008-03-31", "31", 1, 10},
                  {"40", "2008-03-31", "71", 0, 30},         {"40", "2008-03-31", "55", 3, 5},
                  {"50", "2008-03-31", "11", 15.5, 999},     {"40", "2008-02-29", "11", 15.5, 999}};
        for (const auto &p : pr)
            cn().execute("INSERT INTO rek2promet (idrek2, delavec, sd, datumo, tip, sifra, stopnja, znesek) "
                         "VALUES (1, '7', ?, ?, '1', ?, ?, ?)",
                         {p.sd, p.datumo, p.sifra, p.stopnja, p.znesek});
    }
    // The selection of the four payments of kind 40 on 31.3.2008, as the window hands it over.
    returns::VhodREK2 vhodREK2() const
    {
        returns::VhodREK2 v;
        v.pogoj = "sd='40' and datumo=DATEVALUE('31.3.2008')";
        v.vrstaizplacila = "1110 Dohodek iz pogodbenega dela";
        v.datumi = QDate(2008, 4, 5);
        v.sd = "40";
        v.obdobje = "MAREC  2008";
        v.odDatuma = QDate(2008, 3, 31);
        return v;
    }
    void placiloREK(const QString &delavec, const QString &sd, const QString &datumo, QVariant skzadoh,
                    double g, double normirani, double neto, QVariant olajsava, double prejemek2)
    {
        cn().execute(
            "INSERT INTO rek2 (delavec, sd, datumo, datumi, znesek, normirani, neto, olajsava, prejemek2, "
            "skzadoh, vrstaizplacila) VALUES (?, ?, ?, '2008-04-05', ?, ?, ?, ?, ?, ?, 'Izplačilo')",
            {delavec, sd, datumo, g, normirani, neto, olajsava, prejemek2, skzadoh});
    }
};

using Rek2Jedro = Rek2Na<PogodbeJedro>;

} // namespace pogodbetest
