// A bureau's month walked from the empty templates to every output, each
// output checked against the others: the net pay of every employee is the
// same on his payslip, in the payment orders and TKDIS, in the bank's file and
// its XML; REK-1 adds up to the run's rows; the voucher balances and posts as
// built; a second run of any output writes the same bytes and no new rows.

#include "BankeDatoteke.h"
#include "BankeSeznam.h"
#include "IzpisPdf.h"
#include "IzplacilneListe.h"
#include "MesecFixture.h"
#include "PodjetjeBanke.h"
#include "PrenosGK.h"
#include "PripravaNalogov.h"
#include "RazclenitevPrispevkov.h"
#include "RegisterVirmanov.h"
#include "Temeljnica.h"
#include "XmlPisec.h"
#include "XmlPomoc.h"
#include "rek1/Rek1Gradnik.h"
#include "rek1/Rek1Izbor.h"
#include "text/zubs_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QXmlStreamReader>
#include <csignal>
#include <map>
#include <sys/resource.h>

namespace
{

using mesec::MesecFixture;
using mesec::PolnDisk;
using payroll::calc::NetoDelavca;

QByteArray beri(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Money znesek(const QString &besedilo)
{
    Money m;
    EXPECT_TRUE(Money::parse(besedilo, &m)) << besedilo.toStdString();
    return m;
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

    // The return written through its shipped XML definition on a fixed clock.
    QString rek1Xml(db::Recordset &rs, const QString &definicija, bool uspeh = true)
    {
        const QString porocila = QStringLiteral(RV_PROGRAM_DIR) + "/";
        session.potIzpisi = porocila;
        reporting::XmlPisec p(session);
        p.nastaviDefinicijo(porocila + definicija + ".INI");
        p.Rs0 = &rs;
        p.ura = [] { return QDateTime(QDate(2012, 2, 10), QTime(12, 0)); };
        p.PAR = QVariantList(10);
        returns::rek1::Izbor izbor;
        izbor.tip = "P";
        izbor.datum = konec;
        p.PAR[1] = izbor.par1();
        if (!p.pripravi())
            return {};
        const QString izhod = dir.filePath(definicija + ".xml");
        const auto izid = p.XML_TELO(porocila + definicija + ".XDF", izhod);
        EXPECT_EQ(izid.zapisano, uspeh) << izid.besedilo().toStdString();
        return izhod;
    }
    QString izrezi(const QString &pot, const QString &oznaka, const QString &ns)
    {
        return xmlpomoc::izrezi(pot, oznaka, ns, dir.filePath(oznaka.section(':', 1) + ".xml"));
    }
    static QString xmllint(const QString &xsd, const QString &xml) { return xmlpomoc::xmllint(xsd, xml); }
    static QStringList opisTemeljnice(const QList<payments::VrsticaTemeljnice> &v)
    {
        QStringList out;
        for (const auto &l : v)
            out << l.zap + "|" + l.sifra + "|" + l.konto + "|" + l.strm + "|" + l.breme.toSqlText(2) + "|" +
                       l.dobro.toSqlText(2);
        return out;
    }

    Money vsotaVirmanov() { return Money::fromVariant(gk().scalar("SELECT SUM(saldo) FROM virmani")); }

    static payments::PodjetjeBanke podjetjeBanke() { return testsupport::podjetjeBanke(); }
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
        const QStringList strani = testpomoc::izpisVPdf(
            session, "POR_izpl", payments::parametriIzplacilnih(mesec::izplacilnePlace(konec)), dir.path(),
            dir.filePath("izplacilne.pdf"));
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
        ASSERT_TRUE(izid.opravljeno()) << izid.sporocila.value(0).besedilo.toStdString();
        std::map<QString, Money> naRacun;
        for (const auto &r :
             gk().query("SELECT zrdob, saldo FROM virmani WHERE sif1 + sif2 + sif3 IN ('A4029', 'A3229')")
                 .rows)
            naRacun[r[0].toString()] += Money::fromVariant(r[1]);
        for (const mesec::Delavec &d : delavci())
            EXPECT_EQ(naRacun[QString::fromLatin1(d.racun)], placa.at(QString::fromLatin1(d.oznaka)))
                << d.oznaka;
        EXPECT_EQ(naRacun.size(), 20u);
    }

    {
        SCOPED_TRACE("TKDIS holds each order of the register with its amount, twice the same bytes");
        const auto dan = gk().query("SELECT MIN(datum), MAX(datum) FROM virmani").rows.first();
        payments::NastavitveDatoteke n;
        n.racun = "12345-6789012345";
        n.ime = dir.filePath("TKDIS.TXT");
        n.medij = "1";
        n.datumObdelave = "10.02.2012";
        n.od = dan[0].toDate();
        n.do_ = dan[1].toDate();
        const payments::IzidDatoteke izid = reg.pisiTKDIS(n);
        ASSERT_TRUE(izid.datotek > 0) << izid.besedilo().toStdString();
        const QByteArray prvic = beri(n.ime);
        const QStringList vrstice = zubs::decodeWindows1250(prvic).split("\r\n", Qt::SkipEmptyParts);
        const int nalogov = gk().scalar("SELECT COUNT(*) FROM virmani").toInt();
        ASSERT_EQ(vrstice.size(), nalogov + 2);
        std::map<QString, Money> vDatoteki;
        for (int i = 2; i < vrstice.size(); ++i)
            vDatoteki[vrstice[i].mid(0, 18).trimmed()] +=
                Money::fromRaw(vrstice[i].mid(135, 13).toLongLong() * (Money::Scale / 100));
        for (const mesec::Delavec &d : delavci())
            EXPECT_EQ(vDatoteki[QString::fromLatin1(d.racun).remove('-')],
                      placa.at(QString::fromLatin1(d.oznaka)))
                << d.oznaka;
        EXPECT_EQ(izid.skupaj, vsotaVirmanov());
        EXPECT_EQ(reg.pisiTKDIS(n).datotek, 1);
        EXPECT_EQ(beri(n.ime), prvic);
        EXPECT_EQ(gk().scalar("SELECT COUNT(*) FROM virmani").toInt(), nalogov);
    }

    {
        SCOPED_TRACE("the printed lists for banks: a page per bank, each bank's total its employees' pay");
        payments::IzbiraSeznama iz;
        iz.od = konec;
        iz.datumi = QDate(2012, 2, 10);
        const QStringList strani = testpomoc::izpisVPdf(session, "POR_BANKE", payments::parametriSeznama(iz),
                                                        dir.path(), dir.filePath("banke.pdf"));
        ASSERT_EQ(strani.size(), 2);
        Money b1, b2;
        for (const mesec::Delavec &d : delavci())
            (QString::fromLatin1(d.banka) == "B1" ? b1 : b2) += placa.at(QString::fromLatin1(d.oznaka));
        EXPECT_TRUE(strani[0].contains("Banka: B1") && strani[0].contains(zubs::formatAmount(b1)))
            << strani[0].toStdString();
        EXPECT_TRUE(strani[1].contains("Banka: B2") && strani[1].contains(zubs::formatAmount(b2)))
            << strani[1].toStdString();
        EXPECT_TRUE(strani[1].contains("Skupaj vse banke: " + zubs::formatAmount(b1 + b2)));
        EXPECT_TRUE(strani[0].contains("Šuštar & Žnidaršič"));
    }

    {
        SCOPED_TRACE("the bank's file and its mass-payment XML pay each employee his net");
        payments::IzbiraBanke ib;
        ib.od = ib.do_ = konec;
        payments::PodatkiBanke podatki;
        ASSERT_TRUE(payments::beriPodatkeBanke(rv(), partner(), ib, &podatki).isEmpty());
        payments::NastavitveBankart nb;
        nb.cas = QDateTime(QDate(2012, 2, 8), QTime(14, 5, 9));
        QByteArray bankart;
        const payments::IzidBanke izid = payments::bankartBajti(podjetjeBanke(), podatki, nb, &bankart);
        ASSERT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
        std::map<QString, Money> poDelavcih;
        for (const payments::Placilo &pl : izid.placila)
            poDelavcih[pl.oznaka] += pl.znesek;
        EXPECT_EQ(poDelavcih, placa);
        QByteArray znova;
        payments::bankartBajti(podjetjeBanke(), podatki, nb, &znova);
        EXPECT_EQ(znova, bankart);

        // The mass-payment XML: each recipient's account with the amount that follows it.
        const QByteArray xml = payments::zbs22Bajti(podjetjeBanke(), izid.placila, nb.paket);
        QXmlStreamReader x(xml);
        std::map<QString, Money> vXml;
        QString racun;
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement) {
                if (x.name() == QLatin1String("StevilkaRacunaPrejemnika"))
                    racun = x.readElementText();
                else if (x.name() == QLatin1String("Znesek"))
                    vXml[racun] += znesek(x.readElementText());
            }
        ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
        EXPECT_EQ(vXml.size(), 20u);
        for (const mesec::Delavec &d : delavci())
            EXPECT_EQ(vXml["SI56" + QString::fromLatin1(d.racun).remove('-')],
                      placa.at(QString::fromLatin1(d.oznaka)))
                << d.oznaka;
    }

    {
        SCOPED_TRACE(
            "REK-1's boxes are the sums of the run's rows; its individual part adds up and validates");
        returns::rek1::Rek1Vhod v = mesec::rek1Place(konec);
        v.vrstaObracuna = "P";
        v.zaokrObrazec = 2;
        returns::rek1::Rek1Gradnik g(rv(), v);
        auto rs = g.sestaviRSREK1_2008(true);
        ASSERT_TRUE(rs);
        rs->moveFirst();
        auto R = [](Money m) { return m.round(2, Money::Rounding::HalfEven); };
        auto prispevek = [&](const char *sifra) {
            return R(
                vsota("SELECT SUM(vrednost) FROM prometp WHERE datumo = ? AND sifra = ?", {konec, sifra}));
        };
        const Money vrednost =
            vsota("SELECT SUM(vrednost + COALESCE(neizplacano, 0)) FROM prometvp WHERE datumo = ?", {konec});
        const Money a101 = rs->money("a101"), a104 = rs->money("a104");
        EXPECT_EQ(a101, R(vrednost));
        const char *delojemalci[][2] = {{"01", "a501d"}, {"02", "a502d"}, {"03", "a503d"}, {"04", "a504d"}};
        Money vsiDelojemalci;
        for (const auto &[sifra, polje] : delojemalci) {
            EXPECT_EQ(rs->money(polje), prispevek(sifra)) << polje;
            vsiDelojemalci += prispevek(sifra);
        }
        EXPECT_EQ(rs->money("a507d"), vsiDelojemalci);
        const char *delodajalci[][2] = {
            {"05", "a601d"}, {"06", "a602d"}, {"07", "a603d"}, {"08", "a604d"}, {"09", "a605d"}};
        for (const auto &[sifra, polje] : delodajalci)
            EXPECT_EQ(rs->money(polje), prispevek(sifra)) << polje;
        EXPECT_EQ(rs->money("a401"), prispevek("99"));
        // Residents, of them the disabled, and the non-resident.
        EXPECT_EQ(rs->money("a013"), Money::fromInt(19));
        EXPECT_EQ(rs->money("a013a"), Money::fromInt(1));
        EXPECT_EQ(rs->money("a014"), Money::fromInt(1));

        g.SESTAVIrsODIP(*rs);
        rs->moveFirst();
        const QString xml = rek1Xml(*rs, "XML_iREK1");
        ASSERT_FALSE(xml.isEmpty());
        QXmlStreamReader x(beri(xml));
        std::map<QString, Money> elementi;
        int postavk = 0;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString ime = x.name().toString();
            if (ime == QLatin1String("A001"))
                ++postavk;
            else if (ime == QLatin1String("A052"))
                elementi[ime] += znesek(x.readElementText());
        }
        ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
        EXPECT_EQ(postavk, 20);
        // The minimum-wage difference is a contribution base only: a box of its own, no one's income.
        EXPECT_EQ(a104,
                  vsota("SELECT SUM(neizplacano) FROM prometvp WHERE datumo = ? AND vp = '90'", {konec}));
        EXPECT_GT(a104, Money());
        EXPECT_EQ(elementi["A052"], a101 - a104);
        const QString sheme = QStringLiteral(RV_SHEME_DIR);
        EXPECT_EQ(
            xmllint(sheme + "EDP-Common-1.xsd",
                    izrezi(xml, "edp:Header", "http://edavki.durs.si/Documents/Schemas/EDP-Common-1.xsd")),
            "");
        EXPECT_EQ(xmllint(sheme + "PODO-Common-1.xsd",
                          izrezi(xml, "podo:AnalyticalData",
                                 "http://edavki.durs.si/Documents/Schemas/PODO-Common-1.xsd")),
                  "");
        rs->moveFirst();
        EXPECT_EQ(beri(rek1Xml(*rs, "XML_iREK1")), beri(xml)) << "written twice on a fixed clock";
    }

    {
        SCOPED_TRACE(
            "the payroll lists: the contribution breakdown splits the run's own contributions and tax");
        reports::RazclenitevPrispevkov r(rv(), rv());
        reports::MoznostiRazclenitve m;
        m.par1 = QStringLiteral("& true  and  datumo= datevalue('31.01.2012') ");
        m.zaokrZnesek = 2;
        ASSERT_TRUE(r.sestaviRS(m));
        const reports::SkupnoRazclenitve &s = r.skupno();
        auto run = [&](const char *tipi) {
            return vsota(QStringLiteral("SELECT SUM(vrednost) FROM prometp WHERE datumo = ? AND tip IN (%1)")
                             .arg(QLatin1String(tipi)),
                         {konec});
        };
        EXPECT_EQ(s.izBrutaR + s.izBrutaF, run("'1', '3'"));
        EXPECT_EQ(s.naBrutoR + s.naBrutoF, run("'2', '4'"));
        EXPECT_EQ(s.dohodninaR + s.dohodninaF, run("'5'"));
    }

    {
        SCOPED_TRACE("the voucher balances, and the ledger reads back what was posted");
        payments::IzbiraTemeljnice iz;
        iz.datum = konec;
        iz.poStrm = true;
        const payments::Temeljnica t = payments::sestaviTemeljnico(rv(), iz);
        ASSERT_TRUE(t.opravljeno()) << t.besedilo().toStdString();
        ASSERT_FALSE(t.vrstice.isEmpty());
        Money breme, dobro;
        for (const auto &l : t.vrstice) {
            breme += l.breme;
            dobro += l.dobro;
        }
        EXPECT_EQ(breme, dobro) << opisTemeljnice(t.vrstice).join('\n').toStdString();
        const Money bruto =
            vsota("SELECT SUM(vrednost) FROM prometvp WHERE datumo = ? AND tipobracuna <> 'A'", {konec});
        EXPECT_EQ(t.vrstice.first().breme + t.vrstice[1].breme + t.vrstice[2].breme, bruto)
            << "gross on three centres";
        const payments::Temeljnica znova = payments::sestaviTemeljnico(rv(), iz);
        EXPECT_EQ(opisTemeljnice(znova.vrstice), opisTemeljnice(t.vrstice));

        const payments::IzidPrenosa p =
            payments::prenesiVGlavnoKnjigo(gk(), t.vrstice, "PL01", QDate(2012, 2, 10), true);
        ASSERT_TRUE(p.opravljeno()) << p.besedilo().toStdString();
        QStringList knjizeno;
        for (const auto &r : gk().query("SELECT konto, COALESCE(strm, ''), debet, kredit FROM promet "
                                        "WHERE temeljnica = 'PL01' ORDER BY konto, strm, debet, kredit")
                                 .rows)
            knjizeno << r[0].toString() + "|" + r[1].toString() + "|" +
                            Money::fromVariant(r[2]).toSqlText(2) + "|" +
                            Money::fromVariant(r[3]).toSqlText(2);
        QStringList zgrajeno;
        for (const auto &l : t.vrstice)
            zgrajeno << l.konto + "|" + l.strm.trimmed() + "|" + l.breme.toSqlText(2) + "|" +
                            l.dobro.toSqlText(2);
        std::sort(zgrajeno.begin(), zgrajeno.end());
        std::sort(knjizeno.begin(), knjizeno.end());
        EXPECT_EQ(knjizeno, zgrajeno);
        const int vrstic = gk().scalar("SELECT COUNT(*) FROM promet").toInt();
        EXPECT_FALSE(
            payments::prenesiVGlavnoKnjigo(gk(), t.vrstice, "PL01", QDate(2012, 2, 10), true).opravljeno())
            << "the same voucher is not posted twice";
        EXPECT_EQ(gk().scalar("SELECT COUNT(*) FROM promet").toInt(), vrstic);
    }
}

} // namespace

namespace
{

// Every row of the tables a month's outputs touch, as text: what must not change when a writer fails.
QString stanje(db::Connection &cn, const QStringList &tabele)
{
    QString out;
    for (const QString &t : tabele)
        for (const auto &r : cn.query("SELECT * FROM " + t).rows) {
            out += t;
            for (const QVariant &v : r)
                out += '|' + v.toString();
            out += '\n';
        }
    return out;
}

TEST_F(MesecPodjetja, AWriteFailingInTheMiddleLeavesTheEarlierFileAndEveryTable)
{
    ASSERT_NO_FATAL_FAILURE(mesec(konec, akontacija));
    payments::RegisterVirmanov reg(gk(), zub(), session.uporabnikZapis);
    reg.odpri();
    payments::PripravaNalogov pr(rv(), partner(), reg.podjetje(), 2);
    payments::ParametriPriprave p;
    p.datumo = konec;
    ASSERT_TRUE(pr.pripravi(p, reg).opravljeno());

    const QStringList gkTabele = {"virmani", "temelj", "promet"}, zubTabele = {"maticni"};
    const QString gkPrej = stanje(gk(), gkTabele), zubPrej = stanje(zub(), zubTabele);
    auto stara = [&](const QString &ime) {
        QFile f(dir.filePath(ime));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("datoteka prejšnjega meseca\r\n");
        return f.fileName();
    };
    for (const char *ime : {"TKDIS.TXT", "BANKART.TXT", "XML_iREK1.xml"})
        stara(QString::fromLatin1(ime));
    const QStringList prej = QDir(dir.path()).entryList(QDir::Files);

    {
        SCOPED_TRACE("TKDIS");
        payments::NastavitveDatoteke n;
        n.racun = "12345-6789012345";
        n.ime = stara("TKDIS.TXT");
        n.medij = "1";
        n.datumObdelave = "10.02.2012";
        n.od = QDate(2000, 1, 1);
        n.do_ = QDate(2099, 12, 31);
        payments::IzidDatoteke izid;
        {
            PolnDisk d(1000);
            izid = reg.pisiTKDIS(n);
        }
        EXPECT_FALSE(izid.datotek > 0);
        EXPECT_FALSE(izid.besedilo().isEmpty());
        EXPECT_EQ(beri(n.ime), "datoteka prejšnjega meseca\r\n");
    }
    {
        SCOPED_TRACE("BANKART and its XML");
        payments::IzbiraBanke ib;
        ib.od = ib.do_ = konec;
        payments::PodatkiBanke podatki;
        ASSERT_TRUE(payments::beriPodatkeBanke(rv(), partner(), ib, &podatki).isEmpty());
        payments::NastavitveBankart nb;
        nb.cas = QDateTime(QDate(2012, 2, 8), QTime(14, 5, 9));
        nb.pot = stara("BANKART.TXT");
        nb.xml = true;
        nb.delovniImenik = dir.path() + "/";
        payments::IzidBanke izid;
        {
            PolnDisk d(1000);
            izid = payments::zapisiBankart(podjetjeBanke(), podatki, nb);
        }
        EXPECT_EQ(izid.datotek, 0);
        EXPECT_FALSE(izid.opravljeno());
        EXPECT_EQ(beri(nb.pot), "datoteka prejšnjega meseca\r\n");
    }
    {
        SCOPED_TRACE("the REK-1 XML");
        const returns::rek1::Rek1Vhod v = mesec::rek1Place(konec);
        returns::rek1::Rek1Gradnik g(rv(), v);
        auto rs = g.sestaviRSREK1_2008(true);
        rs->moveFirst();
        g.SESTAVIrsODIP(*rs);
        rs->moveFirst();
        const QString pot = stara("XML_iREK1.xml");
        {
            PolnDisk d(1000);
            rek1Xml(*rs, "XML_iREK1", false);
        }
        EXPECT_EQ(beri(pot), "datoteka prejšnjega meseca\r\n");
    }
    {
        SCOPED_TRACE("the posting of the voucher");
        payments::IzbiraTemeljnice iz;
        iz.datum = konec;
        const payments::Temeljnica t = payments::sestaviTemeljnico(rv(), iz);
        ASSERT_GT(t.vrstice.size(), 4);
        // The ledger refuses the fifth line, as a full disk would in the middle of the posting.
        // Set up on the ledger's file itself, beneath the SQL Server mode when it is on.
        db::Connection &datoteka = testsupport::naDatoteki(gk());
        datoteka.execute("CREATE TABLE stevec (n INTEGER)");
        datoteka.execute("CREATE TRIGGER polno BEFORE INSERT ON promet WHEN "
                         "(SELECT COUNT(*) FROM stevec) >= 4 BEGIN SELECT RAISE(ABORT, 'disk je poln'); END");
        datoteka.execute(
            "CREATE TRIGGER stej AFTER INSERT ON promet BEGIN INSERT INTO stevec VALUES (1); END");
        const payments::IzidPrenosa izid =
            payments::prenesiVGlavnoKnjigo(gk(), t.vrstice, "PL01", QDate(2012, 2, 10), true);
        EXPECT_FALSE(izid.opravljeno());
        EXPECT_TRUE(izid.besedilo().contains("disk je poln")) << izid.besedilo().toStdString();
        datoteka.execute("DROP TRIGGER polno");
        datoteka.execute("DROP TRIGGER stej");
    }
    {
        SCOPED_TRACE("the preparation of the orders");
        // The second preparation of the run replaces the first set (the operator answers yes);
        // the register refuses the fifth new order, as a full disk would half-way through.
        db::Connection &datoteka = testsupport::naDatoteki(gk());
        datoteka.execute("DELETE FROM stevec");
        datoteka.execute("CREATE TRIGGER polno BEFORE INSERT ON virmani WHEN "
                         "(SELECT COUNT(*) FROM stevec) >= 4 BEGIN SELECT RAISE(ABORT, 'disk je poln'); END");
        datoteka.execute(
            "CREATE TRIGGER stej AFTER INSERT ON virmani BEGIN INSERT INTO stevec VALUES (1); END");
        payments::RegisterVirmanov reg2(gk(), zub(), session.uporabnikZapis);
        reg2.odpri();
        payments::PripravaNalogov pr2(rv(), partner(), reg2.podjetje(), 2);
        int vprasan = 0;
        pr2.vprasaj = [&](const QString &, const QString &) {
            ++vprasan;
            return true;
        };
        QString napaka;
        try {
            const payments::IzidPriprave izid = pr2.pripravi(p, reg2);
            EXPECT_FALSE(izid.opravljeno());
            napaka = izid.sporocila.value(0).besedilo;
        } catch (const db::DbError &e) {
            // Reported by the window that called it; what counts is what stayed in the register.
            napaka = e.description();
        }
        EXPECT_EQ(vprasan, 1) << "asked once whether to replace the earlier set";
        EXPECT_TRUE(napaka.contains("disk je poln")) << napaka.toStdString();
        datoteka.execute("DROP TRIGGER polno");
        datoteka.execute("DROP TRIGGER stej");
        datoteka.execute("DROP TABLE stevec");
    }
    EXPECT_EQ(stanje(gk(), gkTabele), gkPrej);
    EXPECT_EQ(stanje(zub(), zubTabele), zubPrej);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), prej) << "no temporary file is left behind";
}

} // namespace
