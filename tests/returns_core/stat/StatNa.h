#pragma once
// A company for the statistical forms: pay types of every kind, work units with
// hour funds, employees by contract kind and cost centre, and the code lists with
// the cost centres' registration numbers: over the core's calculation company (StatJedro)
// or the window tests' (StatFixture).

#include "IzracunNa.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

#include <QVariant>
#include <map>

namespace stattest
{

template <class Izracun> class StatNa : public Izracun
{
protected:
    using Izracun::cn;
    using Izracun::dir;
    using Izracun::session;
    using Izracun::vp;
    // The name the derived fixtures call their base by, over either.
    using StatFixture = StatNa;

    void SetUp() override
    {
        Izracun::SetUp();
        vpTip("10", "R", "U"); // regular pay
        vpTip("20", "D", "U"); // supplement
        vpTip("30", "I", "U"); // disability benefit
        vpTip("40", "F", "U"); // refund
        vpTip("50", "R", "N"); // overtime
        cn().execute(
            "INSERT INTO enote (sifra, Naziv, fond_ur) VALUES ('01', 'Polni', 168), ('02', 'Brez', 0)");
        ASSERT_TRUE(testsupport::kopirajPredloge(dir.path(), {"ZUBSIF.MDB"}));
        session.cnZub = testsupport::odpriBazo(dir.filePath("ZUBSIF.MDB"));
        session.cnZub->execute("DELETE FROM nalogi");
        session.cnZub->execute("DELETE FROM maticni");
        session.cnZub->execute("INSERT INTO maticni (Naziv, Naslov, posta, kraj, davcna) VALUES "
                               "('Šumi & Čož d.o.o.', 'Žička 1', '1000', 'Ljubljana', 'SI12345678')");
    }
    void vpTip(const QString &sifra, const QString &tip, const QString &ureProc)
    {
        vp(sifra, ureProc, "", "", QVariant(), {}, tip);
    }
    void nalog(const QString &nalog, const QString &izdelek)
    {
        session.cnZub->execute("INSERT INTO nalogi (nalog, opis, izdelek) VALUES (?, ?, ?)",
                               {nalog, "Mesto " + nalog, izdelek});
    }
    void delavec(const QString &oznaka, const QString &pog, const QString &enota = "01",
                 const QString &strm = "100", bool aktiven = true, bool drugi = false,
                 const QString &skupina = {})
    {
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, drugidelodajalec, pog, "
                     "usposobljenost, strm, skupina_prisotnost) VALUES (?, ?, 'Ime', ?, ?, ?, ?, ?, ?)",
                     {oznaka, "Priimek" + oznaka, aktiven, drugi, pog, enota, strm, skupina});
    }
    void linija(const QString &delavec, const QString &vrsta, double ur, double vrednost,
                const QString &nalog = "100", const QString &datum = "2024-01-31",
                const QString &tipobracuna = "P")
    {
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, nalog, status, tipobracuna) "
                     "VALUES (?, ?, ?, ?, ?, ?, 'O', ?)",
                     {delavec, datum, vrsta, ur, vrednost, nalog, tipobracuna});
    }
    void prispevki(const QString &delavec, const QString &tip, double vrednost, double neplacano = 0,
                   const QString &datum = "2024-01-31")
    {
        cn().execute("INSERT INTO prometp (delavec, datumo, sifra, tip, status, vrednost, neplacano) "
                     "VALUES (?, ?, '01', ?, 'O', ?, ?)",
                     {delavec, datum, tip, vrednost, neplacano});
    }
    // The fields A001 … A0nn of the current record that are set, with their values.
    static std::map<QString, double> nastavljena(const db::Recordset &rs, int polj = 28)
    {
        std::map<QString, double> m;
        for (int i = 1; i <= polj; ++i) {
            const QString ime = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
            const QVariant v = rs.value(ime);
            if (!zubs::isNullValue(v))
                m[ime] = v.toDouble();
        }
        return m;
    }
};

using StatJedro = StatNa<calctest::IzracunJedro>;

} // namespace stattest
