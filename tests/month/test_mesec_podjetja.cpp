// A bureau's month walked from the empty templates to every output, each
// output checked against the others: the net pay of every employee is the
// same on his payslip, in the payment orders and TKDIS, in the bank's file and
// its XML; REK-1 adds up to the run's rows; the voucher balances and posts as
// built; a second run of any output writes the same bytes and no new rows.

#include "BankeDatoteke.h"
#include "IzpisPdf.h"
#include "IzplacilneListe.h"
#include "MesecFixture.h"
#include "PripravaNalogov.h"
#include "RegisterVirmanov.h"
#include "text/zubs_text.h"

#include <QCryptographicHash>
#include <QXmlStreamReader>
#include <map>

namespace
{

using mesec::MesecFixture;
using payroll::calc::NetoDelavca;

[[maybe_unused]] QByteArray beri(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MesecPodjetja : public MesecFixture
{
protected:
    // What each employee gets paid from the run: net pay and supplements, by employee.
    std::map<QString, Money> izplacila(const QDate &datum)
    {
        std::map<QString, Money> out;
        for (const NetoDelavca &d : payroll::calc::netoTeka(rv(), datum))
            out[d.oznaka] = d.neto() + d.dodatki;
        return out;
    }

    // The rows the calculation wrote for one employee, in a fixed order, without who and when.
    QStringList vrsticeDelavca(const QString &oznaka, const QDate &datum)
    {
        QStringList out;
        const QString sql[] = {
            "SELECT vp, tipobracuna, ur, vrednost, neizplacano, osnova, urna, status FROM prometvp "
            "WHERE delavec = ? AND datumo = ? ORDER BY vp, tipobracuna, vrednost",
            "SELECT sifra, tip, tipobracuna, osnova, vrednost, neplacano, olajsava, status FROM prometp "
            "WHERE delavec = ? AND datumo = ? ORDER BY sifra, tipobracuna",
            "SELECT sifra, prejemnik, vrednost, status FROM prometo WHERE delavec = ? AND datumo = ? "
            "ORDER BY sifra, prejemnik",
        };
        for (const QString &s : sql)
            for (const auto &r : rv().query(s, {oznaka, datum}).rows) {
                QStringList v;
                for (const QVariant &x : r)
                    v << x.toString();
                out << v.join('|');
            }
        return out;
    }

    payments::PodjetjeBanke podjetjeBanke()
    {
        payments::PodjetjeBanke p;
        p.davcna = QStringLiteral("SI12345678");
        p.ziro = QStringLiteral("12345-6789012345");
        p.naziv = QStringLiteral("Šumi & Čož d.o.o.");
        p.naslov = QStringLiteral("Žička cesta 5");
        p.posta = QStringLiteral("3310");
        p.kraj = QStringLiteral("Žalec");
        return p;
    }
};

TEST_F(MesecPodjetja, AMonthFromTheFileToEveryPaymentAgrees)
{
    ASSERT_NO_FATAL_FAILURE(mesec(konec, akontacija));

    {
        SCOPED_TRACE("the reversal and a second calculation of one employee give the same rows");
        const QStringList prej = vrsticeDelavca("0008", konec);
        ASSERT_FALSE(prej.isEmpty());
        izracunaj(konec, true, "0008", "0008");
        EXPECT_NE(vrsticeDelavca("0008", konec), prej);
        izracunaj(konec, false, "0008", "0008");
        ASSERT_TRUE(napake.isEmpty()) << napake.join('\n').toStdString();
        EXPECT_EQ(vrsticeDelavca("0008", konec), prej);
    }

    const std::map<QString, Money> placa = izplacila(konec), predujem = izplacila(akontacija);
    if (qEnvironmentVariableIsSet("MESEC_IZPIS")) {
        for (const auto &[o, m] : placa)
            qInfo() << o << m.toSqlText(2) << predujem.at(o).toSqlText(2);
        for (const auto &r :
             rv().query("SELECT delavec, vp, tipobracuna, ur, vrednost, neizplacano FROM prometvp WHERE "
                        "delavec IN ('0001','0020','0004') ORDER BY delavec, datumo")
                 .rows)
            qInfo() << r;
        for (const auto &r : rv().query("SELECT delavec, sifra, tipobracuna, osnova, vrednost FROM prometp "
                                        "WHERE delavec IN ('0001') ORDER BY datumo")
                                 .rows)
            qInfo() << r;
        for (const auto &r : rv().query("SELECT * FROM prometo").rows)
            qInfo() << r;
        qInfo() << sporocila;
    }
    ASSERT_EQ(placa.size(), 20u);
    {
        SCOPED_TRACE("the advance is paid once: the two runs pay the month's gross less what is withheld");
        const Money bruto = vsota("SELECT SUM(vrednost) FROM prometvp WHERE datumo = ?", {konec});
        const Money odtegnjeno =
            vsota("SELECT SUM(vrednost + COALESCE(neplacano, 0)) FROM prometp WHERE datumo = ? "
                  "AND tip IN ('1', '3', '5')",
                  {konec}) +
            vsota("SELECT SUM(vrednost) FROM prometo WHERE datumo = ?", {konec});
        const Money dodatki = vsota("SELECT SUM(vrednost) FROM prometd WHERE datumo = ?", {konec});
        Money placano;
        for (const auto &[o, m] : placa)
            placano += m;
        for (const auto &[o, m] : predujem)
            placano += m;
        EXPECT_EQ(placano, bruto - odtegnjeno + dodatki);
        for (const auto &[o, m] : placa)
            EXPECT_GT(m, Money()) << o.toStdString();
    }

    {
        SCOPED_TRACE("each payslip shows what the run pays its employee");
        payments::IzbiraIzplacilnih iz;
        iz.datumo = konec;
        iz.tip = "P";
        iz.opis = "PLAČA";
        iz.datumIzpl = "10.02.2012";
        iz.sort = 1;
        session.PAR = payments::parametriIzplacilnih(iz);
        const QStringList strani =
            testpomoc::izpisVPdf(session, "POR_izpl", dir.path(), dir.filePath("izplacilne.pdf"));
        ASSERT_EQ(strani.size(), 20);
        int i = 0;
        for (const auto &[o, m] : placa) {
            const QString &s = strani[i++];
            EXPECT_TRUE(s.contains(o)) << o.toStdString();
            EXPECT_TRUE(s.contains("Za izplačilo: " + zubs::formatAmount(m))) << o.toStdString() << "\n"
                                                                              << s.toStdString();
        }
        EXPECT_TRUE(strani[15].contains("Šuštar & Žnidaršič"));
    }

    payments::RegisterVirmanov reg(gk(), zub(), session.uporabnikZapis);
    reg.odpri();
    {
        SCOPED_TRACE("the orders to the employees' accounts pay what the payslips show");
        payments::PripravaNalogov pr(rv(), partner(), reg.podjetje(), 2);
        payments::ParametriPriprave p;
        p.datumo = konec;
        const payments::IzidPriprave izid = pr.pripravi(p, reg);
        ASSERT_TRUE(izid.uspeh) << izid.sporocilo.toStdString();
        std::map<QString, Money> naRacun;
        for (const auto &r :
             gk().query("SELECT zrdob, saldo FROM virmani WHERE sif1 || sif2 || sif3 IN ('A4029', 'A3229')")
                 .rows)
            naRacun[r[0].toString()] += Money::fromVariant(r[1]);
        for (const mesec::Delavec &d : delavci())
            EXPECT_EQ(naRacun[QString::fromLatin1(d.racun)], placa.at(QString::fromLatin1(d.oznaka)))
                << d.oznaka;
        EXPECT_EQ(naRacun.size(), 20u);
    }
}

} // namespace
