// The journal voucher of a run: the line writers, the walks of line codes of
// each kind of run, the per-employee lines and the two other vouchers.

#include "IzracunNa.h"
#include "Temeljnica.h"

namespace
{

using payments::IzbiraTemeljnice;
using payments::VrsticaTemeljnice;

const QDate kDan(2012, 1, 31);

class TemeljnicaTest : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        for (const char *t : {"deftem", "prometvp", "prometp", "prometd", "prometo", "odpp", "odpk",
                              "datumobr", "sifzaposleni", "vp", "strmprometvp", "strmprometp", "strmprometd"})
            cn().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        cn().execute(
            "INSERT INTO vp (sifra, tip, m4) VALUES ('01', ' ', ' '), ('02', 'F', ' '), ('38', ' ', ' ')");
        zaposleni("0001", "123", true);
        zaposleni("0002", "456", false);
    }
    void zaposleni(const QString &oznaka, const QString &aop, bool aktiven)
    {
        cn().execute("INSERT INTO sifzaposleni (oznaka, oznakaaop, aktiven, razmerje) VALUES (?, ?, ?, 'D')",
                     {oznaka, aop, aktiven});
    }
    void obracun(const QString &tip, const QString &opis = QString())
    {
        cn().execute("INSERT INTO datumobr (datumo, TIP, opis, datumi) VALUES (?, ?, ?, ?)",
                     {kDan, tip, opis, kDan.addDays(10)});
    }
    void vrstica(const QString &del, const QString &vp, double v, const QString &nalog,
                 const QString &tipobr = "P")
    {
        cn().execute(
            "INSERT INTO prometvp (delavec, datumo, vp, vrednost, nalog, status, tipobracuna) VALUES "
            "(?, ?, ?, ?, ?, 'O', ?)",
            {del, kDan, vp, v, nalog, tipobr});
    }
    void prispevek(const QString &del, const QString &tip, const QString &sifra, double v, double neplacano,
                   const QString &nalog)
    {
        cn().execute("INSERT INTO prometp (delavec, datumo, tip, sifra, vrednost, neplacano, nalog, status, "
                     "tipobracuna) VALUES (?, ?, ?, ?, ?, ?, ?, 'O', 'P')",
                     {del, kDan, tip, sifra, v, neplacano, nalog});
    }
    void konto(const QString &sifra, const QVariant &breme, bool bremeStrm, const QVariant &dobro,
               bool dobroStrm, const QString &oznaka = QString())
    {
        cn().execute(
            "INSERT INTO deftem (sifra, opis, vbreme, vbremepostrm, vdobro, vdobropostrm, oznaka) VALUES "
            "(?, ?, ?, ?, ?, ?, ?)",
            {sifra, "Opis " + sifra, breme, bremeStrm, dobro, dobroStrm, oznaka});
    }
    // "zap sifra konto strm breme dobro [idepa stevdok]" per line.
    static QStringList opis(const QList<VrsticaTemeljnice> &v)
    {
        QStringList out;
        for (const auto &l : v) {
            QString s = l.zap + "|" + l.sifra + "|" + l.konto + "|" + l.strm + "|" +
                        l.breme.format(2, false) + "|" + l.dobro.format(2, false);
            if (l.idepa.isValid())
                s += "|" + l.idepa.toString() + "|" + l.stevdok.toString();
            out << s;
        }
        return out;
    }
};

TEST_F(TemeljnicaTest, PlacaPoStroskovnihMestih)
{
    obracun("P");
    vrstica("0001", "01", 1000, "K1");
    vrstica("0001", "02", 50, "K1");
    vrstica("0001", "01", 300, "K1", "A");
    vrstica("0002", "01", 500, "K2");
    konto("04", "4700", true, QVariant(), false);
    const struct {
        bool poStrm;
        QStringList vrstice;
    } primeri[] = {
        {true, {"20|04|4700|K1|1000,00|0,00", "20|04|4700|K2|500,00|0,00"}},
        {false, {"20|04|4700|               |1500,00|0,00"}},
    };
    for (const auto &p : primeri) {
        IzbiraTemeljnice iz;
        iz.datum = kDan;
        iz.poStrm = p.poStrm;
        const auto t = payments::sestaviTemeljnico(cn(), iz);
        EXPECT_TRUE(t.opravljeno());
        EXPECT_EQ(opis(t.vrstice), p.vrstice);
    }
}

TEST_F(TemeljnicaTest, NetoSkupajInPoDelavcih)
{
    obracun("P");
    vrstica("0001", "01", 1000, "K1");
    vrstica("0002", "01", 500, "K2");
    prispevek("0001", "1", "11", 200, 10, "K1");
    prispevek("0001", "5", "99", 90, 0, "K1");
    konto("04", "4700", false, QVariant(), false);
    konto("20", QVariant(), false, "2600", false);
    konto("05", QVariant(), false, "2500", false);
    const struct {
        bool poDelavcih;
        QStringList vrstice;
    } primeri[] = {
        {false,
         {"20|04|4700|               |1500,00|0,00", "21|05|2500|               |0,00|1290,00",
          "22|20|2600|               |0,00|210,00"}},
        {true,
         {"20|04|4700|               |1500,00|0,00", "21|05|2500||0,00|700,00|123|123201201",
          "22|20|2600|               |0,00|210,00"}},
    };
    for (const auto &p : primeri) {
        IzbiraTemeljnice iz;
        iz.datum = kDan;
        iz.poDelavcih = p.poDelavcih;
        EXPECT_EQ(opis(payments::sestaviTemeljnico(cn(), iz).vrstice), p.vrstice);
    }
}

// The advance's lines copied into the salary run were paid with the advance: the net of each employee
// leaves them out as the gross and the contributions do, and the voucher balances.
TEST_F(TemeljnicaTest, NetoPoDelavcihBrezKopijeAkontacije)
{
    obracun("P");
    vrstica("0001", "01", 1000, "K1");
    vrstica("0001", "01", 300, "K1", "A");
    prispevek("0001", "1", "11", 200, 0, "K1");
    prispevek("0001", "5", "99", 90, 0, "K1");
    cn().execute("INSERT INTO prometp (delavec, datumo, tip, sifra, vrednost, neplacano, nalog, status, "
                 "tipobracuna) VALUES ('0001', ?, '1', '11', 60, 0, 'K1', 'O', 'A'), "
                 "('0001', ?, '5', '99', 25, 0, 'K1', 'O', 'A')",
                 {kDan, kDan});
    konto("04", "4700", false, QVariant(), false);
    konto("20", QVariant(), false, "2600", false);
    konto("21", QVariant(), false, "2610", false, "99");
    konto("05", QVariant(), false, "2500", false);
    IzbiraTemeljnice iz;
    iz.datum = kDan;
    iz.poDelavcih = true;
    const auto t = payments::sestaviTemeljnico(cn(), iz);
    EXPECT_TRUE(t.opravljeno());
    Money breme, dobro, neto;
    for (const auto &l : t.vrstice) {
        breme += l.breme;
        dobro += l.dobro;
        if (l.konto == "2500")
            neto += l.dobro;
    }
    EXPECT_EQ(neto, Money::fromInt(710)) << opis(t.vrstice).join('\n').toStdString(); // 1000 - 200 - 90
    EXPECT_EQ(breme, dobro) << opis(t.vrstice).join('\n').toStdString();
}

TEST_F(TemeljnicaTest, RegresInDrugeVrsteObracuna)
{
    vrstica("0001", "01", 1000, "K1");
    // The gross in one line is the sum its by-pay-type code gathers: without that code's row it is
    // nothing; with the row and no account the by-pay-type code posts nothing itself.
    enum { Brez, Prazna, SKontom };
    const struct {
        const char *tip, *bruto, *skupaj;
        int vrstaBruto;
        QStringList vrstice;
    } primeri[] = {
        {"R",
         "81",
         "82",
         SKontom,
         {"81|81|R81|               |0,00|1000,00", "82|82|R82|               |1000,00|0,00"}},
        {"A",
         "11",
         "12",
         SKontom,
         {"11|11|R81|               |0,00|1000,00", "12|12|R82|               |1000,00|0,00"}},
        {"A", "11", "12", Prazna, {"12|12|R82|               |1000,00|0,00"}},
        {"A", "11", "12", Brez, {}},
        {"R", "81", "82", Prazna, {"82|82|R82|               |1000,00|0,00"}},
        {"R", "81", "82", Brez, {}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.tip) + " " + std::to_string(p.vrstaBruto));
        cn().execute("DELETE FROM datumobr");
        cn().execute("DELETE FROM deftem");
        obracun(p.tip, "REGRES");
        if (p.vrstaBruto != Brez)
            konto(p.bruto, QVariant(), false, p.vrstaBruto == SKontom ? QVariant("R81") : QVariant(), false);
        konto(p.skupaj, "R82", false, QVariant(), false);
        IzbiraTemeljnice iz;
        iz.datum = kDan;
        const auto t = payments::sestaviTemeljnico(cn(), iz);
        EXPECT_EQ(opis(t.vrstice), p.vrstice);
        EXPECT_EQ(t.tip, p.tip);
    }
    EXPECT_EQ(payments::naslovTemeljnice("31.01.2012", kDan, "P", " "),
              "Na dan: 31.01.2012   \r\nZA JANUAR  2012\r\n");
    EXPECT_EQ(payments::naslovTemeljnice("31.01.2012", kDan, "R", "REGRES"),
              "Na dan: 31.01.2012   \r\nREGRES  2012\r\n");
}

TEST_F(TemeljnicaTest, PisciVrstic)
{
    payments::PisecTemeljnice p(kDan, true);
    p.konto.opis = "Plače";
    p.konto.vbreme = "4700";
    p.konto.vdobro = "2500";
    p.konto.vbremepostrm = p.konto.vdobropostrm = true;
    p.pisiStrm(Money::fromInt(1000), "K1", "04");
    p.pisiSkupaj("04");
    EXPECT_EQ(opis(p.vrstice), QStringList({"04|04|4700|K1|1000,00|0,00", "04|04|2500|K1|0,00|1000,00"}));
    payments::PisecTemeljnice q(kDan, false);
    q.konto = p.konto;
    q.pisiStrm(Money::fromInt(1000), "K1", "04");
    q.pisiDelavec(Money::fromDouble(250.5), "123", "05");
    q.pisiDelavec(Money(), "123", "05");
    q.pisiSkupaj("04");
    EXPECT_EQ(opis(q.vrstice),
              QStringList({"05|05|2500||0,00|250,50|123|123201201", "04|04|4700|               |1000,00|0,00",
                           "04|04|2500|               |0,00|1000,00"}));
}

TEST_F(TemeljnicaTest, PredolgaVrednostUstaviGradnjo)
{
    obracun("P");
    zaposleni("0003", "1234567890", true);
    vrstica("0003", "01", 1000, "K1");
    konto("05", QVariant(), false, "2500", false);
    IzbiraTemeljnice iz;
    iz.datum = kDan;
    iz.poDelavcih = true;
    const auto t = payments::sestaviTemeljnico(cn(), iz);
    EXPECT_TRUE(t.vrstice.isEmpty());
    EXPECT_TRUE(t.besedilo().contains("Idepa")) << qPrintable(t.besedilo());
}

TEST_F(TemeljnicaTest, PokojninskeInIzravnava)
{
    cn().execute("INSERT INTO odpk (sifra, opisnipodatek) VALUES ('50', '2700'), ('51', '4800'), ('52', '')");
    for (const auto &[placnik, znesek, nalog] :
         {std::tuple{"P", 100.0, "10"}, std::tuple{"P", 50.0, "20"}, std::tuple{"D", 30.0, "10"}})
        cn().execute("INSERT INTO odpp (delavec, datum, znesek, placnik, nalog) VALUES ('0001', ?, ?, ?, ?)",
                     {kDan, znesek, placnik, nalog});
    const auto pok = payments::sestaviTemeljnicoPok(cn(), kDan);
    QStringList opisi;
    for (const auto &l : pok.vrstice)
        opisi << l.opis + "|" + l.konto + "|" + l.strm + "|" + l.breme.format(2, false) + "|" +
                     l.dobro.format(2, false);
    EXPECT_EQ(opisi, QStringList({"Dod.pok. zavarovanje delavci|2700|               |0,00|30,00",
                                  "Dod.pok. zavarovanje podjetje|2700|               |0,00|150,00",
                                  "Dod.pok. zavarovanje | |10|30,00|0,00",
                                  "Dod.pok. zavarovanje |4800|10|100,00|0,00",
                                  "Dod.pok. zavarovanje |4800|20|50,00|0,00"}));

    vrstica("0001", "38", 40, "10");
    konto("70", "4000", true, QVariant(), false);
    konto("71", QVariant(), false, "4001", true);
    const auto izr = payments::sestaviTemeljnico39(cn(), kDan, true);
    EXPECT_EQ(opis(izr.vrstice), QStringList({"70|70|4000|10|-40,00|0,00", "71|71|4001|10|0,00|40,00"}));
}

} // namespace

#include "PlacilaNa.h"
#include "PrenosGK.h"

namespace
{

class PrenosGKTest : public placilatest::PlacilaJedro
{
protected:
    QList<VrsticaTemeljnice> tri()
    {
        QList<VrsticaTemeljnice> v;
        const auto l = [&](const QString &konto, const QString &strm, double b, double d,
                           const QVariant &aop = {}) {
            VrsticaTemeljnice x;
            x.datum = QDate(2012, 1, 31);
            x.konto = konto;
            x.strm = strm;
            x.opis = "Plače ";
            x.breme = Money::fromDouble(b);
            x.dobro = Money::fromDouble(d);
            x.idepa = aop;
            x.stevdok = aop.isValid() ? QVariant(aop.toString() + "201201") : QVariant();
            v << x;
        };
        l("4700", "K1", 1000, 0);
        l("2500", QString(15, ' '), 0, 700, "123");
        l("2600", QString(15, ' '), 0, 300);
        return v;
    }
    QVariantList temelj(const QString &st)
    {
        const auto r = gk->query("SELECT datum, debet, kredit FROM temelj WHERE temeljnica = ?", {st}).rows;
        return r.isEmpty() ? QVariantList() : QVariantList(r.first().begin(), r.first().end());
    }
    qlonglong prometov() { return gk->scalar("SELECT COUNT(*) FROM promet").toLongLong(); }
};

TEST_F(PrenosGKTest, TriVrsticeNovaTemeljnicaInPonovitev)
{
    gk->execute("DELETE FROM obdobje");
    const QDate knj(2012, 2, 5);
    const auto i = payments::prenesiVGlavnoKnjigo(*gk, tri(), "  N1 ", knj, true);
    ASSERT_TRUE(i.opravljeno()) << qPrintable(i.besedilo());
    EXPECT_EQ(i.besedilo(), "PRENOS JE KONČAN");
    const QVariantList t = temelj("N1");
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].toDate(), knj);
    EXPECT_DOUBLE_EQ(t[1].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(t[2].toDouble(), 1000);
    const auto r =
        gk->query("SELECT Status, Izvor, Tecaj, strm, Idepa, stevdok, tujavaluta FROM promet WHERE "
                  "temeljnica = 'N1' ORDER BY konto")
            .rows;
    ASSERT_EQ(r.size(), 3);
    for (const auto &row : r) {
        EXPECT_EQ(row[0].toString(), "P");
        EXPECT_EQ(row[1].toString(), "O");
        EXPECT_EQ(row[2].toInt(), 1);
        EXPECT_EQ(row[6].toString(), "EUR");
    }
    EXPECT_TRUE(r[0][3].isNull()); // the total line's cost centre stays unset
    EXPECT_EQ(r[0][4].toString(), "123");
    EXPECT_EQ(r[0][5].toString(), "123201201");
    EXPECT_EQ(r[2][3].toString(), "K1");

    // The same lines again are refused; other lines under the number are added.
    const auto znova = payments::prenesiVGlavnoKnjigo(*gk, tri(), "N1", knj, true);
    EXPECT_FALSE(znova.opravljeno());
    EXPECT_EQ(prometov(), 3);
    auto druge = tri();
    druge.removeLast();
    druge[0].breme = Money::fromInt(5);
    druge[1].dobro = Money::fromInt(5);
    EXPECT_TRUE(payments::prenesiVGlavnoKnjigo(*gk, druge, "N1", QDate(2012, 3, 1), true).opravljeno());
    EXPECT_EQ(prometov(), 5);
    EXPECT_EQ(temelj("N1")[0].toDate(), knj);
}

TEST_F(PrenosGKTest, NapakaPovrneInObdobje)
{
    gk->execute("DELETE FROM obdobje");
    testsupport::naDatoteki(*gk).execute(
        "CREATE TRIGGER ustavi BEFORE INSERT ON promet WHEN NEW.konto = '2500' BEGIN "
        "SELECT RAISE(ABORT, 'ustavljeno'); END");
    const auto i = payments::prenesiVGlavnoKnjigo(*gk, tri(), "N2", QDate(2012, 2, 5), true);
    EXPECT_FALSE(i.opravljeno());
    EXPECT_TRUE(temelj("N2").isEmpty());
    EXPECT_EQ(prometov(), 0);
    testsupport::naDatoteki(*gk).execute("DROP TRIGGER ustavi");

    gk->execute("INSERT INTO obdobje (Datumod, Datumdo) VALUES (?, ?)",
                {QDate(2012, 1, 1), QDate(2012, 12, 31)});
    const auto zunaj = payments::prenesiVGlavnoKnjigo(*gk, tri(), "N3", QDate(2013, 1, 2), true);
    EXPECT_FALSE(zunaj.opravljeno());
    EXPECT_EQ(zunaj.besedilo(), "Datum ni znotraj knjžnega obdobja!");
    EXPECT_EQ(prometov(), 0);
    EXPECT_EQ(payments::prenesiVGlavnoKnjigo(*gk, tri(), " ", QDate(2012, 2, 5), true).besedilo(),
              "Temeljnica še ni definirana!");
}

TEST_F(TemeljnicaTest, SorazmernoIzKopijPoStroskovnihMestih)
{
    obracun("P");
    vrstica("0001", "01", 1000, "K1");
    prispevek("0001", "1", "11", 200, 0, "K1");
    cn().execute("INSERT INTO prometd (delavec, datumo, sifra, vrednost, nalog, status, tipobracuna) VALUES "
                 "('0001', ?, '50', 30, 'K1', 'O', 'P')",
                 {kDan});
    // The copies spread over two cost centres.
    for (auto [strm, delez] : {std::pair{"K1", 0.6}, {"K2", 0.4}}) {
        cn().execute("INSERT INTO strmprometvp (delavec, datumo, vp, vrednost, nalog, status, tipobracuna) "
                     "VALUES ('0001', ?, '01', ?, ?, 'O', 'P')",
                     {kDan, 1000 * delez, strm});
        cn().execute(
            "INSERT INTO strmprometp (delavec, datumo, tip, sifra, vrednost, neplacano, nalog, status, "
            "tipobracuna) VALUES ('0001', ?, '1', '11', ?, 0, ?, 'O', 'P')",
            {kDan, 200 * delez, strm});
        cn().execute("INSERT INTO strmprometd (delavec, datumo, sifra, vrednost, nalog, status, tipobracuna) "
                     "VALUES ('0001', ?, '50', ?, ?, 'O', 'P')",
                     {kDan, 30 * delez, strm});
    }
    konto("04", "4700", true, QVariant(), false);
    konto("20", QVariant(), false, "2600", true);
    konto("50", "4850", true, QVariant(), false);
    const struct {
        bool vp, prisp, dod;
        QStringList vrstice;
    } primeri[] = {
        {false,
         false,
         false,
         {"20|04|4700|K1|1000,00|0,00", "22|20|2600|K1|0,00|200,00", "50|50|4850|K1|30,00|0,00"}},
        {true,
         false,
         false,
         {"20|04|4700|K1|600,00|0,00", "20|04|4700|K2|400,00|0,00", "22|20|2600|K1|0,00|200,00",
          "50|50|4850|K1|30,00|0,00"}},
        {false,
         true,
         false,
         {"20|04|4700|K1|1000,00|0,00", "22|20|2600|K1|0,00|120,00", "22|20|2600|K2|0,00|80,00",
          "50|50|4850|K1|30,00|0,00"}},
        {false,
         false,
         true,
         {"20|04|4700|K1|1000,00|0,00", "22|20|2600|K1|0,00|200,00", "50|50|4850|K1|18,00|0,00",
          "50|50|4850|K2|12,00|0,00"}},
    };
    for (const auto &p : primeri) {
        IzbiraTemeljnice iz;
        iz.datum = kDan;
        iz.vpSorazmerno = p.vp;
        iz.prispevkiSorazmerno = p.prisp;
        iz.dodatkiSorazmerno = p.dod;
        const auto t = payments::sestaviTemeljnico(cn(), iz);
        EXPECT_TRUE(t.opravljeno()) << qPrintable(t.besedilo());
        EXPECT_EQ(opis(t.vrstice), p.vrstice) << p.vp << p.prisp << p.dod;
    }
}

// The lines per employee of the net pay, the deductions and the supplements: the sums of each employee
// joined with his number for the ledger, the same on both back ends.
TEST_F(TemeljnicaTest, PoDelavcihNetoOdtegljajiInDodatki)
{
    obracun("P");
    vrstica("0001", "01", 1000, "K1");
    vrstica("0002", "01", 500, "K2");
    prispevek("0001", "1", "11", 200, 10, "K1");
    cn().execute("INSERT INTO prometo (delavec, datumo, status, vrednost, sifra, nalog) VALUES "
                 "('0001', ?, 'O', 40, 'K', 'K1'), ('0002', ?, 'O', 30, 'K', 'K2')",
                 {kDan, kDan});
    cn().execute("INSERT INTO prometd (delavec, datumo, sifra, vrednost, status, nalog) VALUES "
                 "('0001', ?, '1', 25, 'O', 'K1'), ('0002', ?, '1', 15, 'O', 'K2')",
                 {kDan, kDan});
    konto("05", QVariant(), false, "2500", false);
    konto("06", "2500", false, "2900", false);
    konto("50", "4200", false, "2800", false);
    const struct {
        bool poDelavcih;
        QStringList vrstice;
    } primeri[] = {
        {false,
         {"29|06|2500|               |70,00|0,00", "29|06|2900|               |0,00|70,00",
          "50|50|4200|               |40,00|0,00", "50|50|2800|               |0,00|40,00"}},
        // The net pay of the active employees, the deductions and the supplements of each employee.
        {true,
         {"21|05|2500||0,00|790,00|123|123201201", "29|29|2500||40,00|0,00|123|123201201",
          "29|29|2500||30,00|0,00|456|456201201", "29|06|2900|               |0,00|70,00",
          "50|50|2800||0,00|25,00|123|123201201", "50|50|2800||0,00|15,00|456|456201201",
          "50|50|4200|               |40,00|0,00"}},
    };
    for (const auto &p : primeri) {
        IzbiraTemeljnice iz;
        iz.datum = kDan;
        iz.poDelavcih = p.poDelavcih;
        EXPECT_EQ(opis(payments::sestaviTemeljnico(cn(), iz).vrstice), p.vrstice);
    }
}

} // namespace
