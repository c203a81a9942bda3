#pragma once
// A company with the code lists, employees, pay lines, contribution and tax
// rows, premiums and the payroll-tax scale of one salary run with an advance,
// inserted directly, and the input the REK-1 window would hand the builders. Over the
// calculation's core company (Rek1Jedro, for the cores' tests) or the window tests' one
// (Rek1Fixture).

#include "IzracunNa.h"
#include "NacinSqlServer.h"
#include "db/Recordset.h"
#include "rek1/Rek1Gradnik.h"

namespace rek1test
{

using returns::rek1::Rek1Gradnik;
using returns::rek1::Rek1Klici;
using returns::rek1::Rek1Vhod;

inline const QString jan = QStringLiteral("2024-01-31");

template <class Izracun> class Rek1Na : public Izracun
{
protected:
    using Izracun::cn;
    using Izracun::dir;
    using Izracun::session;
    using Izracun::sporocila;

    void SetUp() override
    {
        Izracun::SetUp();
        cn().execute("INSERT INTO datumobr (datumo, TIP, opis, datumi, datump) VALUES (?, 'P', 'januar', "
                     "'2024-02-10', '2024-02-12')",
                     {jan});
        // Pay types: code, kind, unpaid part, contribution group, line code.
        vrsta("10", "R", "", "01", "");
        vrsta("11", "R", "B", "01", "109");
        vrsta("12", "I", "", "01", "");
        vrsta("13", "F", "", "", "");
        vrsta("14", "R", "M", "01", "");
        vrsta("15", "R", "I", "01", "");
        vrsta("17", "R", "", "01", "304");
        vrsta("18", "R", "", "01", "109");
        vrsta("19", "R", "I", "01", "");
        for (const char *s : {"01", "02", "03", "04"})
            kodaPrispevka(s, "1", "N", 10 + QString::fromLatin1(s).toInt());
        for (const char *s : {"05", "06", "07", "08", "09", "15", "16"})
            kodaPrispevka(s, "2", "N", 5 + QString::fromLatin1(s).toInt());
        kodaPrispevka("80", "2", "D", 5);
        kodaPrispevka("85", "2", "D", 4);
        kodaPrispevka("99", "5", "N", 0);
        kodaPrispevka("50", "6", "N", 0);
        cn().execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('10', 'Plača', '1001'), "
                     "('12', 'Bonitete', '1002'), ('13', 'Povračila', '')");
        // Employees.
        oseba("0001", "11111111");
        oseba("0002", "22222222");
        cn().execute("UPDATE sifzaposleni SET detasiran=1 WHERE oznaka='0002'");
        oseba("0003", "33333333");
        cn().execute("UPDATE sifzaposleni SET invalid=101, ht='4' WHERE oznaka='0003'");
        oseba("0004", "44444444");
        cn().execute("UPDATE sifzaposleni SET nerezident=1, mednarodnaodlocba='X', stopnjadohodnine=10, "
                     "drzava='705' WHERE oznaka='0004'");
        oseba("0005", "11111111");
        cn().execute("UPDATE sifzaposleni SET drugidelodajalec=1 WHERE oznaka='0005'");
        // Pay lines of the run.
        placa("0001", "10", 1000, 0, "P", "10");
        placa("0001", "11", 0, 50, "P", "12");
        placa("0002", "10", 800, 0, "P", "10");
        placa("0003", "10", 600, 0, "P", "10");
        placa("0003", "12", 100, 0, "P", "10");
        placa("0004", "10", 500, 0, "P", "10");
        placa("0005", "10", 300, 0, "A", "10");
        placa("0001", "13", 40, 0, "P", "13");
        placa("0001", "14", 0, 20, "P", "10");
        placa("0001", "15", 0, 10, "P", "10");
        placa("0001", "19", 0, 5, "P", "10");
        placa("0003", "17", 70, 0, "P", "10");
        // Contribution and tax rows.
        vrstaP("0001", "01", "1", 0, 10.004);
        vrstaP("0003", "02", "1", 0, 10.004);
        vrstaP("0001", "05", "2", 0, 100.6);
        vrstaP("0003", "06", "2", 0, 100.6);
        vrstaP("0001", "99", "5", 1000, 160, 0, 16);
        vrstaP("0004", "99", "5", 500, 50, 0, 10);
        vrstaP("0005", "99", "5", 300, 48, 0, 16);
        vrstaP("0001", "80", "2", 1000, 50, 0, 5, "D");
        vrstaP("0001", "85", "2", 100, 10, 0, 4, "D");
        vrstaP("0003", "85", "2", 100, 10, 0, 4, "D");
        vrstaP("0001", "50", "6", 1000, 10);
        vrstaP("0003", "50", "6", 1500, 30);
        vrstaP("0004", "50", "6", 5000, 100);
        cn().execute("INSERT INTO odpp (delavec, datum, znesek, placnik) VALUES ('0001', ?, 10, 'D'), "
                     "('0001', ?, 20, 'P'), ('0003', ?, 5, 'P')",
                     {jan, jan, jan});
        cn().execute("INSERT INTO davekna (zg_meja, procent) VALUES (2000, 2), (1000, 1)");

        vhod.izbor.tip = "P";
        vhod.izbor.datum = QDate(2024, 1, 31);
        vhod.vrstaObracuna = "P";
        vhod.opis = QStringLiteral("januar");
        vhod.datumi = QDate(2024, 2, 10);
        vhod.datump = QDate(2024, 2, 12);
        vhod.VD = QStringLiteral(" 1001 januar ");
        vhod.par6 = QStringLiteral("JANUAR  2024");
        vhod.zaokrObrazec = 2;
        klici.sporocilo = [this](const QString &b, int, const QString &n) { sporocila << (n + ": " + b); };
        // RV_SQLSERVER=1: the payroll database on SQL Server, through the tests' stand-in.
        this->vNacinSqlServer();
        vhod.sqlRV = session.sqlRV;
    }
    bool sqlServerPoSetUp() const override { return false; }

    void vrsta(const QString &sifra, const QString &tip, const QString &bon, const QString &skPrisp,
               const QString &aoprek)
    {
        cn().execute("INSERT INTO vp (sifra, Naziv, tip, bon, sk_prisp, aoprek) VALUES (?, ?, ?, ?, ?, ?)",
                     {sifra, "VP " + sifra, tip, bon, skPrisp, aoprek});
    }
    void kodaPrispevka(const QString &sifra, const QString &tip, const QString &ben, double procent)
    {
        cn().execute("INSERT INTO prisp (sifra, Naziv, ziro, procent, tip, ben) VALUES (?, ?, ?, ?, ?, ?)",
                     {sifra, "Prispevek " + sifra, "SI56 0110 0000 0000 0" + sifra, procent, tip, ben});
    }
    void oseba(const QString &oznaka, const QString &davcna)
    {
        cn().execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, davcna, nerezident, detasiran, "
            "drugidelodajalec, invalid, ht, razmerje) VALUES (?, ?, 'Ime', 1, ?, 0, 0, 0, 0, '', 'D')",
            {oznaka, "Priimek" + oznaka, davcna});
    }
    void placa(const QString &delavec, const QString &vp, double vrednost, double neizplacano,
               const QString &tipobracuna, const QString &skZaDoh, const QString &datum = jan)
    {
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, neizplacano, nalog, status, "
                     "tipobracuna, sk_za_doh) VALUES (?, ?, ?, ?, ?, '100', 'O', ?, ?)",
                     {delavec, datum, vp, vrednost, neizplacano, tipobracuna, skZaDoh});
    }
    void vrstaP(const QString &delavec, const QString &sifra, const QString &tip, double osnova,
                double vrednost, double neplacano = 0, double procent = 0, const QString &ben = "N",
                const QString &datum = jan)
    {
        cn().execute(
            "INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, vrednost, "
            "neplacano, procent, ben, nalog) VALUES (?, ?, ?, ?, 'O', 'P', ?, ?, ?, ?, ?, '100')",
            {delavec, datum, sifra, tip, osnova, vrednost, neplacano, procent, ben});
    }

    // The shared code-list database of the company, from the template, with a master row and two cost
    // centres.
    void odpriZubsif()
    {
        ASSERT_TRUE(testsupport::kopirajPredloge(dir.path(), {"ZUBSIF.MDB"}));
        session.cnZub = testsupport::odpriBazo(dir.filePath("ZUBSIF.MDB"));
        session.cnZub->execute("DELETE FROM maticni");
        session.cnZub->execute("INSERT INTO maticni (Naziv, Naslov, posta, kraj, davcna) VALUES "
                               "('Šumi & Čož d.o.o.', 'Žička 1', '1000', 'Ljubljana', 'SI12345678')");
        session.cnZub->execute(
            "INSERT INTO nalogi (nalog, opis) VALUES ('100', 'Uprava'), ('200', 'Proizvodnja')");
    }

    std::unique_ptr<db::Recordset> gradi(bool z2008, bool zAnalitiko = false)
    {
        Rek1Gradnik g(cn(), vhod, klici);
        auto rs = z2008 ? g.sestaviRSREK1_2008(zAnalitiko) : g.sestaviRSREK1();
        izid = g.izid();
        return rs;
    }

    Rek1Vhod vhod;
    Rek1Klici klici;
    returns::rek1::IzidRek1 izid;
};

using Rek1Jedro = Rek1Na<calctest::IzracunJedro>;

// Box values as the tests write them: a number, a text, or Null.
struct Pricakovano {
    const char *polje;
    QVariant vrednost; // invalid: Null
};

inline void preveri(db::Recordset &rs, const char *kje, std::initializer_list<Pricakovano> primeri)
{
    for (const Pricakovano &p : primeri) {
        const QVariant v = rs.value(p.polje);
        if (!p.vrednost.isValid()) {
            EXPECT_TRUE(v.isNull() || !v.isValid())
                << kje << " " << p.polje << " = " << v.toString().toStdString();
        } else if (p.vrednost.typeId() == QMetaType::QString) {
            EXPECT_EQ(v.toString(), p.vrednost.toString()) << kje << " " << p.polje;
        } else if (p.vrednost.typeId() == QMetaType::Bool) {
            EXPECT_EQ(v.toBool(), p.vrednost.toBool()) << kje << " " << p.polje;
        } else {
            EXPECT_FALSE(v.isNull()) << kje << " " << p.polje << " is Null";
            EXPECT_EQ(rs.money(p.polje), Money::fromDouble(p.vrednost.toDouble()))
                << kje << " " << p.polje << " = " << rs.money(p.polje).toSqlText().toStdString();
        }
    }
}

} // namespace rek1test
