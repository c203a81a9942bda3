// The month's output files written once with the company in database files and once with it on SQL
// Server (through the tests' stand-in for one), in one process, and compared byte for byte: a
// statement that gives the server another row, order, rounding or text shows here as a changed byte.

#include "BankeDatoteke.h"
#include "BankeSeznam.h"
#include "IzpisPdf.h"
#include "IzplacilneListe.h"
#include "MesecFixture.h"
#include "PodjetjeBanke.h"
#include "PrenosGK.h"
#include "PrimerjavaNacinov.h"
#include "PripravaNalogov.h"
#include "RegisterVirmanov.h"
#include "Temeljnica.h"
#include "XmlPisec.h"
#include "rek1/Rek1Gradnik.h"
#include "rek1/Rek1Izbor.h"
#include "text/zubs_text.h"

#include <QDir>
#include <QTemporaryDir>

namespace obanacina
{

using mesec::MesecFixture;

void zapisi(const QString &pot, const QByteArray &b)
{
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pot.toStdString();
    f.write(b);
}

// The folders the two runs of one process leave their files in, by mode.
QString mapaNacina(bool streznik)
{
    static QTemporaryDir koren;
    const QString m = koren.filePath(streznik ? QStringLiteral("streznik") : QStringLiteral("datoteke"));
    QDir().mkpath(m);
    return m;
}

// The month in the mode given, on a company of its own, set up and torn down inside the test that
// compares the two modes: the test runs both itself, so that it holds in any order of the tests.
class MesecVNacinu final : public MesecFixture
{
public:
    explicit MesecVNacinu(bool streznik) : m_streznik(streznik) { SetUp(); }
    ~MesecVNacinu() override { TearDown(); }

protected:
    bool naStrezniku() const override { return m_streznik; }
    void TestBody() override {}

    // The rows of a statement as text, a line each; amounts to four decimals.
    static QByteArray vrstice(db::Connection &cn, const char *sql)
    {
        QByteArray b;
        for (const auto &r : cn.query(QString::fromLatin1(sql)).rows) {
            QStringList v;
            for (const QVariant &x : r)
                v << (x.typeId() == QMetaType::Double ? Money::fromVariant(x).toSqlText(4) : x.toString());
            b += v.join('|').toUtf8() + '\n';
        }
        return b;
    }

public:
    // Every output of the month, each a file of `mapa`.
    void datotekeMeseca(const QString &mapa)
    {
        ASSERT_NO_FATAL_FAILURE(mesec(konec, akontacija));

        // The calculation: what the run wrote of every employee, in a fixed order.
        {
            QByteArray b;
            for (const char *sql :
                 {"SELECT delavec, datumo, vp, tipobracuna, ur, vrednost, neizplacano, osnova, urna, status "
                  "FROM prometvp ORDER BY delavec, datumo, vp, tipobracuna, vrednost",
                  "SELECT delavec, datumo, sifra, tip, tipobracuna, osnova, vrednost, neplacano, olajsava, "
                  "status FROM prometp ORDER BY delavec, datumo, sifra, tipobracuna",
                  "SELECT delavec, datumo, sifra, prejemnik, vrednost, status FROM prometo "
                  "ORDER BY delavec, datumo, sifra, prejemnik",
                  "SELECT delavec, datumo, sifra, tipobracuna, vrednost FROM prometd "
                  "ORDER BY delavec, datumo, sifra, tipobracuna, vrednost",
                  "SELECT datumo, tip, status FROM datumobr ORDER BY datumo"})
                b += vrstice(rv(), sql);
            ASSERT_GT(b.count('\n'), 200);
            zapisi(mapa + "/obracun.txt", b);
        }

        // The payslips and the lists for the banks, printed.
        ASSERT_EQ(testpomoc::izpisVPdf(session, "POR_izpl",
                                       payments::parametriIzplacilnih(mesec::izplacilnePlace(konec)),
                                       dir.path(), mapa + "/izplacilne.pdf")
                      .size(),
                  20);
        payments::IzbiraSeznama iz;
        iz.od = konec;
        iz.datumi = QDate(2012, 2, 10);
        ASSERT_EQ(testpomoc::izpisVPdf(session, "POR_BANKE", payments::parametriSeznama(iz), dir.path(),
                                       mapa + "/banke.pdf")
                      .size(),
                  2);

        // The payment orders of the run, their TKDIS file and their XML.
        payments::RegisterVirmanov reg(gk(), zub(), session.uporabnikZapis);
        reg.odpri();
        {
            payments::PripravaNalogov pr(rv(), partner(), reg.podjetje(), 2);
            payments::ParametriPriprave p;
            p.datumo = konec;
            const payments::IzidPriprave izid = pr.pripravi(p, reg);
            ASSERT_TRUE(izid.opravljeno()) << izid.sporocila.value(0).besedilo.toStdString();
        }
        payments::NastavitveDatoteke n;
        n.racun = "12345-6789012345";
        n.medij = "1";
        n.datumObdelave = "10.02.2012";
        n.od = QDate(2000, 1, 1);
        n.do_ = QDate(2099, 12, 31);
        n.ime = mapa + "/TKDIS.TXT";
        ASSERT_GT(reg.pisiTKDIS(n).datotek, 0);
        n.ime = mapa + "/NalogiDomaci.xml";
        n.medij = zubs::vNiz(reg.podjetje().stmedija);
        ASSERT_GT(reg.zapisiXML(n).datotek, 0);

        // The bank's file and its mass-payment XML.
        {
            payments::IzbiraBanke ib;
            ib.od = ib.do_ = konec;
            payments::PodatkiBanke podatki;
            ASSERT_TRUE(payments::beriPodatkeBanke(rv(), partner(), ib, &podatki).isEmpty());
            payments::NastavitveBankart nb;
            nb.cas = QDateTime(QDate(2012, 2, 8), QTime(14, 5, 9));
            nb.pot = mapa + "/BANKART.TXT";
            nb.xml = true;
            nb.delovniImenik = mapa + "/";
            const auto izid = payments::zapisiBankart(testsupport::podjetjeBanke(), podatki, nb);
            ASSERT_TRUE(izid.opravljeno() && izid.datotek > 0) << izid.besedilo().toStdString();
        }

        // REK-1 with its individual part, through its shipped XML definition on a fixed clock.
        {
            returns::rek1::Rek1Vhod v = mesec::rek1Place(konec);
            v.vrstaObracuna = "P";
            v.zaokrObrazec = 2;
            returns::rek1::Rek1Gradnik g(rv(), v);
            auto rs = g.sestaviRSREK1_2008(true);
            ASSERT_TRUE(rs);
            rs->moveFirst();
            g.SESTAVIrsODIP(*rs);
            rs->moveFirst();
            const QString porocila = QStringLiteral(RV_PROGRAM_DIR) + "/";
            session.potIzpisi = porocila;
            reporting::XmlPisec p(session);
            p.nastaviDefinicijo(porocila + "XML_iREK1.INI");
            p.Rs0 = rs.get();
            p.ura = [] { return QDateTime(QDate(2012, 2, 10), QTime(12, 0)); };
            p.PAR = QVariantList(10);
            returns::rek1::Izbor izbor;
            izbor.tip = "P";
            izbor.datum = konec;
            p.PAR[1] = izbor.par1();
            ASSERT_TRUE(p.pripravi());
            const auto izid = p.XML_TELO(porocila + "XML_iREK1.XDF", mapa + "/XML_iREK1.xml");
            ASSERT_TRUE(izid.zapisano) << izid.besedilo().toStdString();
        }

        // The voucher by cost centre as built, and as the ledger holds it once posted.
        {
            payments::IzbiraTemeljnice izt;
            izt.datum = konec;
            izt.poStrm = true;
            const payments::Temeljnica t = payments::sestaviTemeljnico(rv(), izt);
            ASSERT_TRUE(t.opravljeno()) << t.besedilo().toStdString();
            QByteArray b;
            for (const auto &l : t.vrstice)
                b += QStringList{l.zap,
                                 l.sifra,
                                 l.datum.toString(Qt::ISODate),
                                 l.opis,
                                 l.konto,
                                 l.strm,
                                 l.breme.toSqlText(4),
                                 l.dobro.toSqlText(4),
                                 l.idepa.toString(),
                                 l.stevdok.toString()}
                         .join('|')
                         .toUtf8() +
                     '\n';
            ASSERT_TRUE(payments::prenesiVGlavnoKnjigo(gk(), t.vrstice, "PL01", QDate(2012, 2, 10), true)
                            .opravljeno());
            b += vrstice(gk(), "SELECT temeljnica, datum, debet, kredit FROM temelj ORDER BY temeljnica");
            b += vrstice(gk(), "SELECT konto, Dur, datumknj, opis, Status, temeljnica, strm, debet, Idepa, "
                               "stevdok, tujavaluta, Tecaj, kredit, SITkredit, SITdebet, Izvor FROM promet "
                               "ORDER BY temeljnica, konto, strm, debet, kredit, opis, Idepa");
            zapisi(mapa + "/temeljnica.txt", b);
        }
    }

private:
    bool m_streznik;
};

TEST(MesecVObehNacinih, TheMonthsFilesAreTheSameByteForByteOnBothBackEnds)
{
    for (const bool streznik : {false, true}) {
        MesecVNacinu m(streznik);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(m.datotekeMeseca(mapaNacina(streznik)));
    }
    primerjajDatoteke(mapaNacina(false), mapaNacina(true), 9);
}

} // namespace obanacina
