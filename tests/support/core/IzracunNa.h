#pragma once
// A company built from the empty template with the code lists a run's
// calculation reads, inserted directly, and small helpers to add runs,
// employees and lines. Over the core's program folder (IzracunJedro, for the
// cores' tests) or over the window tests' AppFixture (IzracunFixture).

#include "MapaPrograma.h"
#include "NacinSqlServer.h"
#include "calc/IzracunPlace.h"
#include "db/Connection.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace calctest
{

template <class Osnova> class IzracunNa : public Osnova
{
protected:
    using Osnova::dir;
    using Osnova::session;
    using Osnova::sqlServer;
    // The name the derived fixtures call their base by, over either.
    using IzracunFixture = IzracunNa;

    void SetUp() override
    {
        Osnova::SetUp();
        ASSERT_NO_FATAL_FAILURE(this->odpriPraznoPlacno());
        session.zaokrZnesek = 2;
        session.jeEUR = true;
        session.uporabnikZapis = QStringLiteral("marko");
        cn().execute("PRAGMA synchronous = OFF");
        // RV_SQLSERVER=1: the payroll database on SQL Server, through the tests' stand-in; fixtures
        // that open further databases first switch when they have them.
        if (sqlServerPoSetUp())
            this->vNacinSqlServer();
    }
    void TearDown() override
    {
        if (m_datoteka)
            m_datoteka->close();
        sqlServer.reset();
        Osnova::TearDown();
    }
    virtual bool sqlServerPoSetUp() const { return true; }
    db::Connection &cn() { return *session.cnRV; }
    // The payroll file itself, beneath the SQL Server mode when it is on: data a test sets up with
    // SQLite's own means (||, triggers, temporary tables) is written there, so that the code under
    // test still runs on the server.
    db::Connection &datoteka()
    {
        if (!sqlServer)
            return cn();
        if (!m_datoteka) {
            m_datoteka = std::make_unique<db::Connection>();
            m_datoteka->openFile(sqlServer->streznik().file(session.iniRV));
        }
        return *m_datoteka;
    }
    std::unique_ptr<db::Connection> m_datoteka;

    void obracun(const QString &datum, const QString &tip = "P", double tocka = 1,
                 const QString &nacindoh = "L", const QString &odtegljaji = "D", double mp = 0,
                 double pppm = 0, const QString &predobracun = {})
    {
        cn().execute("INSERT INTO datumobr (datumo, TIP, tocka, nacindoh, odtegljaji, mp, pppm, predobracun) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {datum, tip, tocka, nacindoh, odtegljaji, mp, pppm,
                      predobracun.isEmpty() ? QVariant() : QVariant(predobracun)});
    }
    void vp(const QString &sifra, const QString &ure_proc, const QString &sk_prisp, const QString &sk_za_doh,
            QVariant procent = QVariant(), const QString &sk_osnove = {}, const QString &tip = "R",
            const QString &bon = {}, const QString &aoprek = {}, double tock = 0)
    {
        cn().execute("INSERT INTO vp (sifra, Naziv, ure_proc, procent, sk_za_doh, sk_osnove, sk_prisp, tip, "
                     "bon, aoprek, tock) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {sifra, "VP " + sifra, ure_proc, procent, sk_za_doh, sk_osnove, sk_prisp, tip, bon,
                      aoprek, tock});
    }
    void prispevek(const QString &sifra, const QString &tip, double procent, const QString &ben = {})
    {
        cn().execute("INSERT INTO prisp (sifra, Naziv, procent, tip, ben) VALUES (?, ?, ?, ?, ?)",
                     {sifra, "Prispevek " + sifra, procent, tip, ben});
    }
    void clan(const QString &skupina, const QString &sifra, const QString &placan = "D")
    {
        cn().execute("INSERT INTO sk_prisp (sifra, sifra_p, placan) VALUES (?, ?, ?)",
                     {skupina, sifra, placan});
    }
    void lestvica2012()
    {
        cn().execute(
            "INSERT INTO davek (zg_meja, procent) VALUES (7840.53, 16), (15681.03, 27), (99999999, 41)");
        cn().execute("INSERT INTO olajsave (sifra, opis, tip, znesek, procent) VALUES "
                     "('01', 'Splošna', 'S', 3228.45, NULL), ('02', 'Splošna', 'S', 6373.24, NULL), "
                     "('03', 'Splošna', 'S', 4319.30, NULL), ('09', 'Meje', 'S', 10622.06, 12288.26), "
                     "('13', 'Invalidnina', 'O', NULL, 13.5), ('21', 'Otrok', 'P', 2382.13, NULL), "
                     "('99', 'Zasebnik', 'S', 99999999, NULL)");
    }
    void zaposleni(const QString &oznaka, double brutoura = 0, const QString &strm = "100",
                   const QString &solajsava = {}, const QString &polajsava = {})
    {
        cn().execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, strm, brutoura, solajsava, polajsava) "
            "VALUES (?, ?, 'Ime', 1, ?, ?, ?, ?)",
            {oznaka, "Priimek" + oznaka, strm, brutoura, solajsava, polajsava});
    }
    qlonglong vrstica(const QString &delavec, const QString &datum, const QString &vp, double ur,
                      QVariant procent, double vrednost = 0, double vnesenaurna = 0,
                      const QString &tipobracuna = {})
    {
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, osnova, vnesenaurna, "
                     "nalog, status, "
                     "tipobracuna) VALUES (?, ?, ?, ?, ?, ?, 0, ?, '', ' ', ?)",
                     {delavec, datum, vp, ur, procent, vrednost, vnesenaurna, tipobracuna});
        return cn().lastInsertId();
    }
    // Calculates (or reverses) the range; messages and errors are collected.
    payroll::calc::IzidTeka izracunaj(const QString &datum, bool storno = false, bool min = false,
                                      std::function<bool()> prekini = {}, bool naprej = true)
    {
        payroll::calc::IzracunPlace izr(cn(), session.zaokrZnesek, session.uporabnikZapis);
        izr.pripravi(QDate::fromString(datum, Qt::ISODate), min);
        payroll::calc::PovratniKlici k;
        k.prekinjeno = prekini;
        k.napaka = [&](const QString &, const QString &opis) {
            napake << opis;
            return naprej;
        };
        k.sporocilo = [&](const QString &b, const QString &n) { sporocila << (n + ": " + b); };
        return storno ? izr.storniraj({}, {}, k) : izr.izracunaj({}, {}, k);
    }
    QVector<QVariant> vrsta(const QString &sql, const QVariantList &p = {})
    {
        const auto r = cn().query(sql, p).rows;
        return r.isEmpty() ? QVector<QVariant>() : r.first();
    }
    double stevilo(const QString &sql, const QVariantList &p = {}) { return cn().scalar(sql, p).toDouble(); }
    QStringList napake, sporocila;
};

// The calculation's company for the cores' tests: no window, no message service.
using IzracunJedro = IzracunNa<testsupport::MapaPrograma>;

} // namespace calctest
