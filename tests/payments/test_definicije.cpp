// The shipped definitions of the bank lists and the vouchers printed to PDF
// with the parameters their windows hand over.

#include "BankeSeznam.h"
#include "PlacilaFixture.h"
#include "Temeljnica.h"
#include "TemeljnicaOkna.h"

#include <QRegularExpression>

namespace
{

using payments::VrsticaTemeljnice;

class DefinicijeTest : public placilatest::PlacilaFixture
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        for (const char *t : {"datumobr", "prometvp", "prometp", "prometd", "prometo", "sifzaposleni"})
            cn().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
    void delavec(const QString &oznaka, const QString &priimek, const QString &banka, const QString &racun)
    {
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, banka, bankanak, tek_racun, razmerje, "
                     "aktiven) VALUES (?, ?, 'Janez', ?, ?, ?, 'D', 1)",
                     {oznaka, priimek, banka, banka, racun});
    }
    void vrstica(const char *tabela, const QString &delavec, const QDate &datumo, double v,
                 const QString &tipobr = "P")
    {
        cn().execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(tabela) +
                         " (delavec, datumo, vrednost, status, tipobracuna) VALUES (?, ?, ?, 'O', ?)",
                     {delavec, datumo, v, tipobr});
    }
    static VrsticaTemeljnice vt(const QString &zap, const QString &konto, const QString &strm, double breme,
                                double dobro)
    {
        VrsticaTemeljnice v;
        v.zap = zap;
        v.sifra = QStringLiteral("04");
        v.datum = QDate(2012, 1, 31);
        v.opis = QStringLiteral("Plače – bruto č");
        v.konto = konto;
        v.strm = strm;
        v.breme = Money::fromDouble(breme);
        v.dobro = Money::fromDouble(dobro);
        return v;
    }
};

TEST_F(DefinicijeTest, SeznamZaBankeStranNaBanko)
{
    const QDate jan(2012, 1, 31), feb(2012, 2, 29);
    cn().execute("INSERT INTO datumobr (datumo, datumi, TIP) VALUES (?, ?, 'A'), (?, ?, 'P')",
                 {jan, QDate(2012, 2, 10), feb, QDate(2012, 3, 10)});
    partner->execute("INSERT INTO partner (idepa, naziv, ulica, posta, kraj) VALUES "
                     "('12', 'Nova banka Šmarje', 'Glavni trg 1', '2000', 'Maribor')");
    delavec("0001", "Šuštar", "12", "04123-0000012345");
    delavec("0002", "Čeh", "12", "04123-0000067890");
    delavec("0003", "Žagar", "34", "02123-0000011111");
    vrstica("prometvp", "0001", jan, 1000);
    vrstica("prometp", "0001", jan, 200);
    vrstica("prometvp", "0001", feb, 1000, "A"); // the advance of January copied: counted once
    vrstica("prometvp", "0002", feb, 500.25);
    vrstica("prometd", "0002", feb, 30);
    vrstica("prometvp", "0003", feb, 700);
    cn().execute("UPDATE prometp SET tip = '1'");

    payments::IzbiraSeznama iz;
    iz.od = jan;
    iz.do_ = feb;
    iz.datumi = QDate(2012, 2, 10);
    struct Primer {
        QString banka0;
        bool dodatki;
        int strani;
        QStringList vsebuje;
    } primeri[] = {
        {"",
         true,
         2,
         {"Nova banka Šmarje", "Šuštar Janez", "04123-0000012345", "800,00", "530,25", "1.330,25"}},
        {"12", true, 1, {"Čeh Janez", "30,00", "1.330,25"}},
        {"12", false, 1, {"Čeh Janez", "500,25", "1.300,25"}},
    };
    for (const Primer &p : primeri) {
        iz.banka0 = p.banka0;
        iz.dodatki = p.dodatki;
        PAR = payments::parametriSeznama(iz);
        const QStringList strani = vPdf("POR_BANKE");
        ASSERT_EQ(strani.size(), p.strani) << qPrintable(strani.join("\n---\n"));
        EXPECT_TRUE(strani[0].contains("SEZNAM NAKAZIL ZA BANKO"));
        EXPECT_TRUE(strani[0].contains(QRegularExpression("JANUAR\\s+2012")));
        EXPECT_TRUE(strani[0].contains("Banka: 12"));
        for (const QString &t : p.vsebuje)
            EXPECT_TRUE(strani[0].contains(t)) << qPrintable(t + "\n" + strani[0]);
        if (p.strani == 2) {
            EXPECT_TRUE(strani[1].contains("Banka: 34"));
            EXPECT_TRUE(strani[1].contains("Skupaj vse banke: 2.030,25")) << qPrintable(strani[1]);
        }
    }
}

TEST_F(DefinicijeTest, TemeljnicaInPokojninskePremije)
{
    QList<VrsticaTemeljnice> v{vt("20", "4700", "K2", 1500, 0), vt("21", "2500", "K1", 0, 1290.5),
                               vt("22", "2600", "", 0, 209.5)};
    struct Primer {
        QString ime, naslov, par2;
    } primeri[] = {
        {"POR_temeljnica", "TEMELJNICA ZA GLAVNO KNJIGO", ""},
        {"POR_tempok", "TEMELJNICA POKOJNINSKIH PREMIJ", "konto, strm"},
    };
    for (const Primer &p : primeri) {
        PAR = {payments::naslovTemeljnice("31.01.2012", QDate(2012, 1, 31), "P", QString()), QString(),
               p.par2};
        auto rs = payments::temeljnicaRs(v);
        const QStringList strani = vPdf(p.ime, rs.get());
        ASSERT_EQ(strani.size(), 1) << qPrintable(p.ime);
        const QString &s = strani[0];
        EXPECT_TRUE(s.contains(p.naslov)) << qPrintable(s);
        EXPECT_TRUE(s.contains("Na dan: 31.01.2012"));
        EXPECT_TRUE(s.contains(QRegularExpression("ZA JANUAR\\s+2012")));
        EXPECT_TRUE(s.contains("Plače – bruto č"));
        EXPECT_TRUE(s.contains("1.290,50"));
        // Debits and credits both total 1,500.00.
        EXPECT_EQ(s.count("1.500,00"), 3) << qPrintable(s);
        EXPECT_LT(s.indexOf("4700"), s.indexOf("2500")) << qPrintable(s); // in the order handed over
    }
}

} // namespace
