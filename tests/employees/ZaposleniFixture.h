#pragma once
// A company built from the shipped templates with a few code lists filled,
// for the employee windows and their rules.

#include "AppFixture.h"
#include "NacinSqlServer.h"
#include "db/Connection.h"
#include "text/Keys.h"
#include "ui/GridR.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace testsupport
{

inline void pump(int krat = 4)
{
    for (int i = 0; i < krat; ++i) {
        keys::flush();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class ZaposleniFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        podjetje = dir.filePath("podjetje");
        ASSERT_TRUE(kopirajPredloge(podjetje));
        {
            db::Connection p;
            p.openFile(podjetje + "/PARTNER.MDB");
            for (const auto &k : QList<QPair<QString, QString>>{
                     {"1000", "Ljubljana"}, {"2000", "Maribor"}, {"3000", "Celje"}, {"4260", "Bled"}})
                p.execute("INSERT INTO kraji (Posta, Kraj) VALUES (?, ?)", {k.first, k.second});
            p.execute("INSERT INTO partner (idepa, naziv, kraj, skupina) VALUES ('12', 'NLB d.d.', "
                      "'Ljubljana', 'BANKE')");
            p.execute("INSERT INTO partner (idepa, naziv, kraj, skupina) VALUES ('15', 'SKB banka', "
                      "'Ljubljana', 'BANKE')");
            p.execute("INSERT INTO partner (idepa, naziv, kraj, skupina) VALUES ('200', 'Abanka', "
                      "'Ljubljana', 'BANKE')");
            db::Connection z;
            z.openFile(podjetje + "/ZUBSIF.MDB");
            z.execute("INSERT INTO nalogi (nalog, opis, status, zaprt) VALUES ('100', 'Uprava', 'D', NULL)");
            z.execute(
                "INSERT INTO nalogi (nalog, opis, status, zaprt) VALUES ('200', 'Ne knjiži', 'N', NULL)");
            z.execute("INSERT INTO nalogi (nalog, opis, status, zaprt) VALUES ('300', 'Zaprt', 'D', 'X')");
            z.execute("INSERT INTO nalogi (nalog, opis, status, zaprt) VALUES ('400', 'Zbirni', 'Z', NULL)");
            db::Connection r;
            r.openFile(podjetje + "/RV.MDB");
            r.execute("INSERT INTO drzave (sifra, ime_drzave) VALUES ('SI', 'Slovenija')");
            r.execute("INSERT INTO drzave (sifra, ime_drzave) VALUES ('HR', 'Hrvaška')");
            r.execute("INSERT INTO obcine (sifra, ime_obcine) VALUES ('061', 'Ljubljana')");
            r.execute("INSERT INTO relacije (relacija, opis) VALUES ('R1', 'Kamnik - Ljubljana')");
            r.execute("INSERT INTO razredi (razred, opis, faktor) VALUES ('10', 'Prvi', 1)");
            r.execute("INSERT INTO razredi (razred, opis, faktor) VALUES ('20', 'Drugi', 1.2)");
            r.execute("INSERT INTO razredi (razred, opis, faktor) VALUES ('30', 'Tretji', 1.4)");
            r.execute("INSERT INTO davcne (sifra, naziv) VALUES ('1', 'DURS Ljubljana')");
            r.execute("INSERT INTO olajsave (sifra, opis, tip) VALUES ('S1', 'Splošna', 'S')");
            r.execute("INSERT INTO olajsave (sifra, opis, tip) VALUES ('O1', 'Osebna', 'O')");
            r.execute("INSERT INTO olajsave (sifra, opis, tip) VALUES ('P1', 'Posebna', 'P')");
            r.execute("INSERT INTO enote (sifra, naziv) VALUES ('01', 'Proizvodnja')");
            r.execute("INSERT INTO prisp (sifra, naziv) VALUES ('50', 'Beneficirana doba')");
        }
        session.delovniImenik = podjetje + "/";
        session.uporabnikZapis = "marko";
        session.nivoUporabnika = "00";
        odpriBazePodjetja(session, podjetje);
        vNacinSqlServer();
    }
    void TearDown() override
    {
        GridR::instance().close();
        AppFixture::TearDown();
    }

    // A stored employee with the columns the save check requires.
    void dodajZaposlenega(const QString &oznaka, const QString &priimek, const QString &razmerje = "D",
                          bool aktiven = true)
    {
        session.cnRV->execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, razmerje, aktiven, banka, tek_racun, "
            "prihod, pog, izravnava) VALUES (?, ?, 'Ana', ?, ?, '12', '02011-0012345678', "
            "'2020-01-15', 'K', 'N')",
            {oznaka, priimek, razmerje, aktiven});
    }

    QString podjetje;
};

} // namespace testsupport
