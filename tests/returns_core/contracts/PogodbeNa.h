#pragma once
// A company from the empty template with the contract-work rates, the income kinds and
// a few persons, and helpers to add contract payments: over the core's program folder
// (PogodbeJedro, for the core's tests) or over the window tests' AppFixture (PogodbeFixture).

#include "MapaPrograma.h"
#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace pogodbetest
{

template <class Osnova> class PogodbeNa : public Osnova
{
protected:
    using Osnova::session;
    // The name the derived fixtures call their base by, over either.
    using PogodbeFixture = PogodbeNa;

    void SetUp() override
    {
        Osnova::SetUp();
        ASSERT_NO_FATAL_FAILURE(this->odpriPraznoPlacno());
        session.zaokrZnesek = 2;
        session.zaokrObrazec = 2;
        session.jeEUR = true;
        session.uporabnikZapis = QStringLiteral("marko");
        cn().execute("PRAGMA synchronous = OFF");
        this->vNacinSqlServer();
    }
    db::Connection &cn() { return *session.cnRV; }
    // The code-list database from the template with the company "Žiga Čampa & Šef d.o.o." alone.
    void odpriZubsif(const QString &telefon = {})
    {
        session.cnZub = this->odpriPredlogo("ZUBSIF.MDB");
        ASSERT_TRUE(session.cnZub);
        session.cnZub->execute("DELETE FROM maticni");
        session.cnZub->execute("INSERT INTO maticni (Naziv, Naslov, posta, kraj, telefon, davcna) VALUES "
                               "('Žiga Čampa & Šef d.o.o.', 'Šolska 3', '2000', 'Maribor', ?, 'SI87654321')",
                               {telefon.isNull() ? QVariant() : QVariant(telefon)});
    }

    void stopnja(const QString &sd, const QString &sifra, const QString &tip, double procent,
                 const QString &aop = {})
    {
        cn().execute("INSERT INTO prisprek (sd, sifra, tip, procent, naziv, aop) VALUES (?, ?, ?, ?, ?, ?)",
                     {sd, sifra, tip, procent, "Dajatev " + sifra, aop});
    }
    // The rates of the worked example: from the gross, on top of it, income tax, flat rate.
    void stopnjePrimera(const QString &sd = "40")
    {
        stopnja(sd, "11", "1", 15.5);
        stopnja(sd, "21", "2", 8.85);
        stopnja(sd, "01", "5", 25);
        stopnja(sd, "71", "7", 30);
    }
    void vrsta(const QString &sifra, const QString &naziv, const QString &rek)
    {
        cn().execute("INSERT INTO doh (sifra, Naziv, REK) VALUES (?, ?, ?)", {sifra, naziv, rek});
    }
    void oseba(const QString &oznaka, const QString &priimek, const QString &ime,
               const QString &vrstapogodbe = {})
    {
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, vrstapogodbe) "
                     "VALUES (?, ?, ?, 1, ?)",
                     {oznaka, priimek, ime, vrstapogodbe});
    }
    qint64 placilo(const QString &delavec, const QString &sd, const QString &datumo, QVariant g, QVariant p,
                   QVariant o, QVariant f)
    {
        cn().execute("INSERT INTO rek2 (delavec, sd, vrstaizplacila, datumo, datumi, znesek, prejemek2, "
                     "olajsava, osnova) VALUES (?, ?, 'Izplačilo', ?, ?, ?, ?, ?, ?)",
                     {delavec, sd, datumo, datumo, g, p, o, f});
        return cn().lastInsertId();
    }
    // The rows of an entry as "tip sifra stopnja znesek", ordered by kind and code.
    QStringList vrstice(qint64 id)
    {
        QStringList out;
        for (const auto &r : cn().query("SELECT tip, sifra, stopnja, znesek FROM rek2promet WHERE idrek2 = ? "
                                        "ORDER BY tip, sifra",
                                        {id})
                                 .rows)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r[0].toString(), r[1].toString(), QString::number(r[2].toDouble()),
                            QString::number(r[3].toDouble()));
        return out;
    }
    double polje(qint64 id, const QString &stolpec)
    {
        return cn().scalar("SELECT " + stolpec + " FROM rek2 WHERE Id = ?", {id}).toDouble();
    }
};

using PogodbeJedro = PogodbeNa<testsupport::MapaPrograma>;

} // namespace pogodbetest
