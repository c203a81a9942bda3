// The preparation of payment orders from a calculated run: each kind of
// order as it reaches the register, and one transaction per preparation.

#include "NalogZaposlenemu.h"
#include "PlacilaNa.h"
#include "PripravaNalogov.h"
#include "db/DbError.h"

#include <atomic>
#include <thread>

namespace
{

using payments::ParametriPriprave;
using payments::PripravaNalogov;
using placilatest::PlacilaJedro;

const QString mar = QStringLiteral("2008-03-31");

class Priprava : public PlacilaJedro
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        cn().execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, datump, opis) VALUES "
                     "(?, 'P', 1, '2008-04-10', '2008-04-15', 'PLAČA')",
                     {mar});
        // The calculation gives the run its rows; the cases add theirs as it would.
        lestvica2012();
        vp("30", "V", "01", "10");
        vp("31", "V", "01", "10", QVariant(), {}, "I"); // disability allowance
        vp("32", "V", "", "", QVariant(), {}, "F");     // refund
        prispevek("01", "1", 15.5);
        clan("01", "01");
        zaposleni("0001", 0, "100");
        cn().execute(
            "UPDATE sifzaposleni SET razmerje = 'D', priimek = 'Kovač', ime = 'Ana', ulica = 'Pot 1', "
            "kraj = 'Celje', tek_racun = '12345-6789012345'");
        vrstica("0001", mar, "30", 0, QVariant(), 1000);
        izracunaj(mar);
        cn().execute("UPDATE prisp SET ziro = '01100-1000000000', sklic = '1234', model = '19'");
        partner->execute("INSERT INTO partner (idepa, naziv, ulica, kraj, ziro) VALUES "
                         "('00012', 'Banka Ena', 'Trg 1', 'Maribor', '12345-1111111111'), "
                         "('00020', 'Banka Dva', 'Trg 2', 'Koper', '12345-2222222222 05 777'), "
                         "('00045', 'Upnik', 'Ulica 5', 'Kranj', '12345-4545454545')");
        p.datumo = QDate(2008, 3, 31);
    }
    // An employee with rows as a calculated run holds them.
    void delavec(const QString &oznaka, double bruto, double prispevki, double neplacano, double odteg,
                 double dodatki, const QString &bankanak = {}, double invalidnina = 0)
    {
        zaposleni(oznaka);
        cn().execute("UPDATE sifzaposleni SET razmerje = 'D', priimek = 'Delavec', ime = ?, tek_racun = "
                     "'12345-6789012345', bankanak = ? WHERE oznaka = ?",
                     {oznaka, bankanak, oznaka});
        vrstaO("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES (?, ?, "
               "'30', ?, "
               "'O', 'P')",
               {oznaka, mar, bruto - invalidnina});
        if (invalidnina > 0)
            vrstaO("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES (?, ?, "
                   "'31', "
                   "?, 'O', 'P')",
                   {oznaka, mar, invalidnina});
        vrstaO("INSERT INTO prometp (delavec, datumo, sifra, tip, vrednost, neplacano, status, tipobracuna) "
               "VALUES (?, ?, '01', '1', ?, ?, 'O', 'P')",
               {oznaka, mar, prispevki, neplacano});
        if (odteg > 0)
            vrstaO(
                "INSERT INTO prometo (delavec, datumo, status, vrednost, sifra) VALUES (?, ?, 'O', ?, 'K')",
                {oznaka, mar, odteg});
        if (dodatki > 0)
            vrstaO(
                "INSERT INTO prometd (delavec, datumo, sifra, vrednost, status) VALUES (?, ?, '1', ?, 'O')",
                {oznaka, mar, dodatki});
    }
    void vrstaO(const QString &sql, const QVariantList &v) { cn().execute(sql, v); }
    // Only the kinds the case names.
    static ParametriPriprave samo(ParametriPriprave p, bool banke, bool racuni, bool prispevki,
                                  bool odtegljaji)
    {
        p.poBankah = banke;
        p.naRacune = racuni;
        p.prispevki = prispevki;
        p.odtegljaji = odtegljaji;
        return p;
    }
    payments::IzidPriprave pripravi(const ParametriPriprave &par,
                                    std::function<bool(const QString &, const QString &)> vprasaj = {})
    {
        auto &r = reg();
        PripravaNalogov priprava(cn(), *partner, r.podjetje(), 2);
        priprava.vprasaj = std::move(vprasaj);
        return priprava.pripravi(par, r);
    }
    // "model1 modcifra1 saldo" of the orders, in key order.
    QStringList nalogi(const QString &polja = "model1 || ' ' || modcifra1 || ' ' || printf('%.2f', saldo)")
    {
        QStringList out;
        for (const auto &v : gk->query("SELECT " + polja + " FROM virmani ORDER BY KLJUC").rows)
            out << v[0].toString();
        return out;
    }
    ParametriPriprave p;
};

TEST_F(Priprava, OrdersToEmployeesAccountsAndPerBank)
{
    // The calculated employee's net pay, as the net pay of the run gives it.
    const auto neto = payroll::calc::netoTeka(cn(), QDate(2008, 3, 31), "0001", "0001");
    ASSERT_EQ(neto.size(), 1);
    ASSERT_GT(neto.first().neto(), Money());
    delavec("0005", 1000, 350, 30, 100, 50);
    delavec("0006", 600, 100, 0, 0, 20, "00012");
    delavec("0007", 400, 50, 0, 0, 10, "00020");
    delavec("0008", 1000, 221, 0, 50, 0, {}, 200);
    cn().execute("UPDATE sifzaposleni SET oznakaaop = '12' WHERE oznaka = '0005'");

    struct Primer {
        const char *opis;
        ParametriPriprave par;
        QString zaposleni;
        QStringList izid;
    };
    ParametriPriprave racuni = samo(p, false, true, false, false);
    ParametriPriprave skupaj = racuni;
    skupaj.matPosebej = false;
    ParametriPriprave banke = samo(p, true, false, false, false);
    const QString n1 = "00 99-01 " + neto.first().neto().toSqlText(2);
    const Primer primeri[] = {
        {"defaults", racuni, "0001", {n1}},
        {"apart", racuni, "0005", {"00 99-01-12200803 520.00", "00 99-02-12200803 50.00"}},
        {"together", skupaj, "0005", {"00 99-03-12200803 570.00"}},
        // (221 + 0) / (1000 / 200) = 44.20 on the allowance: 155.80 apart, 729 - 155.80 paid.
        {"disability", racuni, "0008", {"99  155.80", "00 99-01 573.20"}},
        {"two banks", banke, {}, {"00 99-01 500.00", "00 99-02 20.00", "00 99-01 350.00", "00 99-02 10.00"}},
    };
    for (const Primer &c : primeri) {
        gk->execute("DELETE FROM virmani");
        ParametriPriprave par = c.par;
        par.zaposleni = payroll::calc::Obseg::izPolj(c.zaposleni, {});
        const auto izid = pripravi(par);
        ASSERT_TRUE(izid.opravljeno()) << c.opis << qPrintable(izid.sporocila.value(0).besedilo);
        EXPECT_EQ(nalogi(), c.izid) << c.opis;
    }
    // The disability order's code and purpose code, the bank's payee and references.
    gk->execute("DELETE FROM virmani");
    ParametriPriprave inv = racuni;
    inv.zaposleni = payroll::calc::Obseg::izPolj("0008", {});
    inv.koda1 = "BENE";
    pripravi(inv);
    EXPECT_EQ(nalogi("sif1 || sif2 || sif3 || ' ' || Kodanamena"), QStringList({"A4329 BENE", "A4029 SALA"}));
    gk->execute("DELETE FROM virmani");
    pripravi(banke);
    EXPECT_EQ(
        nalogi("Idepa || '|' || dob1 || '|' || zrdob || '|' || model2 || '|' || modcifra2 || '|' || "
               "namen1 || '|' || sif1 || '|' || sif2 || '|' || sif3 || '|' || datum"),
        QStringList({"12|Banka Ena|12345-1111111111|99||PLAČA MAREC  2008|A|40|29|2008-04-10",
                     "12|Banka Ena|12345-1111111111|99||Materialni str. MAREC  2008|A|32|29|2008-04-10",
                     "20|Banka Dva|12345-2222222222|05|777|PLAČA MAREC  2008|A|40|29|2008-04-10",
                     "20|Banka Dva|12345-2222222222|05|777|Materialni str. MAREC  2008|A|32|29|2008-04-10"}));
}

TEST_F(Priprava, DeductionsContributionsAndTheSelfEmployedOwner)
{
    cn().execute("DELETE FROM prometo");
    delavec("0005", 1000, 0, 0, 0, 0);
    delavec("0006", 1000, 0, 0, 0, 0);
    cn().execute("INSERT INTO odteg (sifra, Naziv) VALUES ('K', 'Kredit')");
    cn().execute(
        "INSERT INTO prometo (delavec, datumo, status, vrednost, sifra, prejemnik, stevilka) VALUES "
        "('0005', ?, 'O', 30, 'K', '00045', '00 111'), ('0006', ?, 'O', 20, 'K', '00045', '00 222'), "
        "('0006', ?, 'O', 7, 'X', '00045', '123')",
        {mar, mar, mar});
    pripravi(samo(p, false, false, false, true));
    EXPECT_EQ(
        nalogi("Idepa || '|' || namen1 || '|' || model2 || '|' || modcifra2 || '|' || printf('%.2f', saldo)"),
        QStringList({"45|Kredit MAR|00|222|50.00", "45|Odtegljaj MAR|00|123|7.00"}));

    // Contributions: the calculated run's rows of code 01, dated with the payment date.
    gk->execute("DELETE FROM virmani");
    const double vsota =
        cn().scalar("SELECT SUM(vrednost) FROM prometp WHERE sifra = '01' AND datumo = ?", {mar}).toDouble();
    pripravi(samo(p, false, false, true, false));
    EXPECT_EQ(
        nalogi("model1 || ' / ' || modcifra1 || ' / ' || modcifra2 || ' / ' || sif2 || sif3 || ' / ' || "
               "datum || ' / ' || printf('%.2f', saldo)"),
        QStringList({QStringLiteral("00 / 99-11 / 12345678-1234 / 5000 / 2008-04-15 / %1")
                         .arg(QString::number(vsota, 'f', 2))}));
    gk->execute("DELETE FROM virmani");
    cn().execute("UPDATE datumobr SET datump = NULL");
    pripravi(samo(p, false, false, true, false));
    EXPECT_EQ(nalogi("substr(datum, 1, 10)"),
              QStringList({QDate::currentDate().addDays(6).toString("yyyy-MM-dd")}));
}

// A self-employed owner: the sub-account orders per reference, his own and the other employees'. Read
// back column by column, so that the statements run on both back ends.
TEST_F(Priprava, SubAccountOrdersOfTheSelfEmployedOwner)
{
    delavec("0005", 1000, 0, 0, 0, 0);
    delavec("0006", 1000, 0, 0, 0, 0);
    cn().execute("DELETE FROM prometp");
    cn().execute("UPDATE prisp SET sklic = '2021-2031'");
    cn().execute("INSERT INTO prisp (sifra, Naziv, procent, tip, ziro, sklic, model) VALUES "
                 "('02', 'Prispevek 02', 8.85, '1', '01100-1000000000', '2021-2031', '19')");
    cn().execute("UPDATE sifzaposleni SET razmerje = 'Z' WHERE oznaka = '0005'");
    cn().execute("INSERT INTO prometp (delavec, datumo, sifra, tip, vrednost, neplacano, status) VALUES "
                 "('0005', ?, '01', '1', 100, 0, 'O'), ('0005', ?, '02', '1', 50, 0, 'O'), "
                 "('0006', ?, '01', '1', 300, 0, 'O'), ('0001', ?, '02', '1', 200, 0, 'O')",
                 {mar, mar, mar, mar});
    ASSERT_TRUE(pripravi(samo(p, false, false, true, false)).opravljeno());
    QStringList nalogi;
    for (const auto &v :
         gk->query("SELECT model1, modcifra1, modcifra2, namen1, dob1, saldo FROM virmani ORDER BY KLJUC")
             .rows)
        nalogi << QStringList{v[0].toString(), v[1].toString(), v[2].toString(),
                              v[3].toString(), v[4].toString(), Money::fromVariant(v[5]).toSqlText(2)}
                      .join('|');
    EXPECT_EQ(nalogi,
              QStringList({"99||12345678-2021|Prisp.za inv.in pok.zav. MAR|Plačilo prispevkov|150.00",
                           "99||12345678-2031|Prisp.za inv.in pok.zav. MAR|Plačilo prispevkov|500.00"}));
}

TEST_F(Priprava, AFailingBuilderLeavesTheRegisterAsItWas)
{
    delavec("0005", 1000, 350, 30, 100, 50);
    cn().execute("UPDATE prometo SET prejemnik = '00045'");
    gk->beginTrans();
    reg().prenesi({nalog("Prej", "12345-6789012345", 5)}, QDate(2008, 1, 1));
    gk->commitTrans();
    cn().execute("DROP TABLE odteg"); // the deductions builder, the fourth, cannot read the kinds
    const auto izid = pripravi(p);
    EXPECT_FALSE(izid.opravljeno());
    EXPECT_TRUE(izid.sporocila.value(0).besedilo.startsWith(
        "Plačilni nalogi niso pripravljeni (Priprava nalogov za odtegljaje).\n"))
        << qPrintable(izid.sporocila.value(0).besedilo);
    EXPECT_EQ(nalogi("dob1"), QStringList({"Prej"}));

    // No run, a run without a payout date.
    ParametriPriprave brez = p;
    brez.datumo = QDate(2008, 2, 29);
    EXPECT_EQ(pripravi(brez).sporocila.value(0).besedilo, "Na ta datum ni obračuna!");
    cn().execute("UPDATE datumobr SET datumi = NULL");
    EXPECT_EQ(pripravi(p).sporocila.value(0).besedilo, "Datum izplačila še ni definiran!");
}

// A run prepared a second time would pay everyone twice: the earlier set that is not
// yet in a file is replaced when the operator says so, and stays otherwise.
TEST_F(Priprava, ASecondPreparationOfARunReplacesTheEarlierSetOrStops)
{
    delavec("0005", 1000, 350, 30, 100, 50);
    cn().execute("UPDATE prometo SET prejemnik = '00045'");
    cn().execute("INSERT INTO odteg (sifra, Naziv) VALUES ('K', 'Kredit')");
    const QString vse = "KLJUC || '|' || dob1 || '|' || printf('%.2f', saldo)";
    const auto brezKljuca = [](QStringList s) {
        for (QString &r : s)
            r = r.section('|', 1);
        return s;
    };
    QStringList vprasanja;
    const auto odgovor = [&](bool da) {
        return [&vprasanja, da](const QString &besedilo, const QString &naslov) {
            vprasanja << naslov + ": " + besedilo;
            return da;
        };
    };
    ASSERT_TRUE(pripravi(p, odgovor(true)).opravljeno());
    EXPECT_TRUE(vprasanja.isEmpty()) << "the first preparation asks nothing";
    const QStringList prvi = nalogi(vse);
    ASSERT_GE(prvi.size(), 4);

    // No: nothing changes.
    const auto ne = pripravi(p, odgovor(false));
    EXPECT_TRUE(ne.odpovedano());
    EXPECT_FALSE(ne.opravljeno());
    ASSERT_EQ(vprasanja.size(), 1);
    EXPECT_EQ(vprasanja[0],
              "PRIPRAVA PLAČILNIH NALOGOV: Plačilni nalogi obračuna 31.03.2008 izbranih vrst so že "
              "v registru in še niso zapisani v datoteko za banko.\nJih nadomestim z novimi? Če ne, "
              "se priprava ustavi in register ostane, kot je.");
    EXPECT_EQ(nalogi(vse), prvi);

    // Yes: the new set in place of the old, one set.
    ASSERT_TRUE(pripravi(p, odgovor(true)).opravljeno());
    EXPECT_EQ(vprasanja.size(), 2);
    const QStringList drugi = nalogi(vse);
    EXPECT_EQ(brezKljuca(drugi), brezKljuca(prvi));
    for (const QString &r : drugi)
        EXPECT_FALSE(prvi.contains(r)) << qPrintable(r) << " is an order of the earlier set";

    // Only the kinds prepared again are replaced: the deductions keep their orders.
    const QStringList odtegljaji = nalogi(vse + " || '|' || sif2 || sif3").filter("|4011");
    ASSERT_EQ(odtegljaji.size(), 1);
    ASSERT_TRUE(pripravi(samo(p, false, true, false, false), odgovor(true)).opravljeno());
    EXPECT_EQ(vprasanja.size(), 3);
    EXPECT_EQ(nalogi(vse + " || '|' || sif2 || sif3").filter("|4011"), odtegljaji);
    EXPECT_EQ(nalogi().size(), prvi.size());

    // Without anyone to ask, a second preparation stops.
    EXPECT_TRUE(pripravi(p).odpovedano());
    EXPECT_EQ(nalogi().size(), prvi.size());

    // Once the orders are in a file for the bank, no second set is prepared.
    payments::NastavitveDatoteke n;
    n.racun = "12345-6789012345";
    n.ime = dir.filePath("TKDIS.TXT");
    n.medij = "1";
    n.datumObdelave = "10.04.2008";
    n.od = QDate(2008, 4, 1);
    n.do_ = QDate(2008, 4, 30);
    const auto tkdis = reg().pisiTKDIS(n);
    ASSERT_TRUE(tkdis.datotek > 0) << qPrintable(tkdis.besedilo());
    const QStringList vDatoteki = nalogi(vse);
    const auto izid = pripravi(p, odgovor(true));
    EXPECT_FALSE(izid.opravljeno());
    EXPECT_EQ(vprasanja.size(), 3);
    EXPECT_TRUE(izid.sporocila.value(0).besedilo.startsWith(
        "Plačilni nalogi obračuna 31.03.2008 izbranih vrst so že zapisani v datoteko za banko."))
        << qPrintable(izid.sporocila.value(0).besedilo);
    EXPECT_EQ(nalogi(vse), vDatoteki);
}

// Two workstations preparing the same run at once: the second finds nothing in the
// register when it starts, waits while the first hands its set over, and is then asked
// as after it; its Yes replaces that set: one set stays.
TEST_F(Priprava, TwoWorkstationsAtOnceTheSecondWaitsAndIsAsked)
{
    const int samoEn = [&] {
        pripravi(p);
        const int n = int(nalogi().size());
        gk->execute("DELETE FROM virmani");
        gk->execute("DELETE FROM virmani_priprava");
        return n;
    }();
    ASSERT_GT(samoEn, 0);
    const QString rvPot = cn().filePath(), gkPot = dir.filePath("GK.MDB"),
                  zubPot = dir.filePath("ZUBSIF.MDB"), partnerPot = dir.filePath("PARTNER.MDB");
    std::atomic<bool> odprta{false}, naprej{false}, koncano{false};
    std::atomic<int> vprasan{0};
    payments::IzidPriprave drugi;
    QString napaka;
    std::thread druga([&] {
        try {
            db::Connection rv2, gk2, zub2, partner2;
            rv2.openFile(rvPot);
            gk2.openFile(gkPot);
            zub2.openFile(zubPot);
            partner2.openFile(partnerPot);
            payments::RegisterVirmanov r(gk2, zub2, "janez");
            r.odpri();
            odprta = true;
            while (!naprej)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            PripravaNalogov priprava(rv2, partner2, r.podjetje(), 2);
            priprava.vprasaj = [&](const QString &, const QString &) {
                ++vprasan;
                return true;
            };
            drugi = priprava.pripravi(p, r);
        } catch (const db::DbError &e) {
            napaka = e.description();
        }
        odprta = true;
        koncano = true;
    });
    while (!odprta)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The first workstation holds the ledger from the hand-over of its set to its commit.
    gk->beginTrans();
    const auto prvi = pripravi(p);
    naprej = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_FALSE(koncano) << "the second waits while the first holds the ledger";
    EXPECT_EQ(vprasan, 0) << "nothing was in the register when the second began";
    gk->commitTrans();
    druga.join();
    ASSERT_TRUE(prvi.opravljeno()) << qPrintable(prvi.sporocila.value(0).besedilo);
    ASSERT_TRUE(napaka.isEmpty()) << qPrintable(napaka);
    EXPECT_TRUE(drugi.opravljeno()) << qPrintable(drugi.sporocila.value(0).besedilo);
    EXPECT_EQ(vprasan, 1);
    EXPECT_EQ(nalogi().size(), samoEn);
}

// The payee of an order to an employee, as both the salary orders and the contract payments fill it:
// a reference pays to his bank's account (or keeps the account when the bank gives none), anything
// else is his own account under model 99.
TEST(PrejemnikNaloga, ThePayeeOfAnEmployeesOrder)
{
    const struct {
        const char *tekRacun;
        std::optional<QString> banka;
        const char *model2, *modcifra2, *zrdob;
    } primeri[] = {
        {"00 1234-5678", QStringLiteral("SI56040000012345"), "00", "1234-5678", "SI56040000012345"},
        {"12 99", std::nullopt, "12", "99", "PREJSNJI"},
        {"SI56191000000123438", QStringLiteral("NE"), "99", " ", "SI56191000000123"},
        {"", QStringLiteral("NE"), "99", " ", ""},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.tekRacun);
        payments::PripravljenNalog n;
        n.zrdob = QStringLiteral("PREJSNJI");
        int vprasana = 0;
        payments::izpolniPrejemnika(n,
                                    {QStringLiteral("Novak-Kovačič Marija Ana Terezija"),
                                     QStringLiteral("Mojca"), QStringLiteral("Ulica"), QStringLiteral("Kraj"),
                                     QString::fromUtf8(p.tekRacun)},
                                    [&] {
                                        ++vprasana;
                                        return p.banka;
                                    });
        EXPECT_EQ(n.dob1, QStringLiteral("Novak-Kovačič Marija Ana Terez"));
        EXPECT_EQ(n.dob2, QStringLiteral("Ulica"));
        EXPECT_EQ(n.dob3, QStringLiteral("Kraj"));
        EXPECT_EQ(n.model2.value_or(QStringLiteral("<nič>")), QString::fromUtf8(p.model2));
        EXPECT_EQ(n.modcifra2, QString::fromUtf8(p.modcifra2));
        EXPECT_EQ(n.zrdob, QString::fromUtf8(p.zrdob));
        // The bank is asked only for a reference.
        EXPECT_EQ(vprasana, QString::fromUtf8(p.model2) == QLatin1String("99") ? 0 : 1);
    }
}

} // namespace
