// One table of what no file for a bank may carry, over every writer: an amount or
// a total wider than its field, an account with letters, a payer's account of the
// wrong length, an order of -5,00 or 0,00. Each refuses the file with a message
// naming whom and which field, leaves the older file as it was, writes no other,
// and changes nothing in the register or the package number.

#include "BankeDatoteke.h"
#include "PlacilaNa.h"
#include "ZlateDatoteke.h"

#include <functional>

namespace
{

using payments::DelavecBanke;
using payments::IzidBanke;
using payments::NastavitveBankart;
using payments::NastavitveDatoteke;
using payments::PodatkiBanke;
using payments::PodjetjeBanke;
using payments::PripravljenNalog;
using placilatest::PlacilaJedro;

enum class Pisec { TKDIS, XML, NKBM, Bankart, BankartXML };

const char *ime(Pisec p)
{
    switch (p) {
    case Pisec::TKDIS:
        return "TKDIS";
    case Pisec::XML:
        return "ZBSxml 2.0";
    case Pisec::NKBM:
        return "NKBM";
    case Pisec::Bankart:
        return "BANKART";
    case Pisec::BankartXML:
        return "BANKART in ZBSxml 2.2";
    }
    return "";
}

// What every writer reads; a case spoils one value of it.
struct Vhod {
    QList<PripravljenNalog> nalogi; // the register's orders (TKDIS, ZBSxml 2.0)
    NastavitveDatoteke n;
    PodjetjeBanke p; // the salary files
    PodatkiBanke d;
};

DelavecBanke delavec(const QString &oznaka, const QString &priimek, const QString &racun, Money znesek)
{
    DelavecBanke e;
    e.oznaka = oznaka;
    e.banka = QStringLiteral("12345");
    e.priimek = priimek;
    e.ime = QStringLiteral("Janez");
    e.tekRacun = racun;
    e.ulica = QStringLiteral("Pot 3");
    e.posta = QStringLiteral("2000");
    e.kraj = QStringLiteral("Maribor");
    e.znesek = znesek;
    return e;
}

Money evrov(qint64 celih, int stotin = 0)
{
    return Money::fromRaw(celih * Money::Scale + stotin * (Money::Scale / 100));
}

class Zavrnitve : public PlacilaJedro
{
protected:
    Vhod dober()
    {
        Vhod v;
        PripravljenNalog a = nalog("Čebelar", "12345-6789012345", 20.5);
        a.model1 = QString(QLatin1String("")); // the writers would complete it
        v.nalogi = {a, nalog("Banka", "05100-8012345678", 10)};
        v.n.racun = "12345-6789012345";
        v.n.ime = dir.filePath("DATOTEKA");
        v.n.medij = "5";
        v.n.datumObdelave = "01.03.2024";
        v.n.od = v.n.do_ = QDate(2024, 3, 1);
        v.p.davcna = "SI12345678";
        v.p.ziro = "12345-6789012345; 54321-1111111111";
        v.p.naziv = "Šumi & Čož d.o.o.";
        v.p.naslov = "Žička cesta 5";
        v.p.posta = "3310";
        v.p.kraj = "Žalec";
        v.d.datumo = QDate(2024, 2, 29);
        v.d.datumi = QDate(2024, 3, 10);
        v.d.delavci = {delavec("0001", "Šuštar", "04123-0000012345", evrov(1234, 56)),
                       delavec("0002", "Novak", "05100-0000054321", evrov(10))};
        return v;
    }
    // The register as the case left it: every order, and the package number.
    QStringList stanje()
    {
        QStringList s;
        for (const auto &r : gk->query("SELECT * FROM virmani ORDER BY KLJUC").rows) {
            QStringList v;
            for (const QVariant &x : r)
                v << x.toString();
            s << v.join('|');
        }
        s << zub->scalar("SELECT stmedija FROM maticni").toString();
        return s;
    }
    // The case's orders in the register, each with a payer's account the writers would change.
    void vpisi(const Vhod &v)
    {
        gk->execute("DELETE FROM virmani");
        vRegister(v.nalogi, QDate(2024, 3, 1));
        gk->execute("UPDATE virmani SET ZR = 'drug'");
    }
    // Writes with one writer; the message when it refused, empty when it wrote.
    QString pisi(Pisec pisec, const Vhod &v, bool *zapisano)
    {
        switch (pisec) {
        case Pisec::TKDIS:
        case Pisec::XML: {
            const auto i = pisec == Pisec::TKDIS ? reg().pisiTKDIS(v.n) : reg().zapisiXML(v.n);
            *zapisano = i.datotek > 0;
            return i.opravljeno() ? QString() : i.besedilo();
        }
        case Pisec::NKBM: {
            const IzidBanke i = payments::zapisiNKBM(v.p, v.d, "01", v.n.ime);
            *zapisano = i.datotek > 0;
            return i.opravljeno() ? QString() : i.besedilo();
        }
        case Pisec::Bankart:
        case Pisec::BankartXML: {
            NastavitveBankart n;
            n.pot = v.n.ime;
            n.cas = QDateTime(QDate(2024, 3, 8), QTime(14, 5, 9));
            n.xml = pisec == Pisec::BankartXML;
            n.delovniImenik = dir.path() + "/";
            const IzidBanke i = payments::zapisiBankart(v.p, v.d, n);
            *zapisano = i.datotek > 0;
            return i.opravljeno() ? QString() : i.besedilo();
        }
        }
        return {};
    }
    QStringList datoteke() { return QDir(dir.path()).entryList({"DATOTEKA*", "Zbs*"}, QDir::Files); }
};

const Pisec vsi[] = {Pisec::TKDIS, Pisec::XML, Pisec::NKBM, Pisec::Bankart, Pisec::BankartXML};

TEST_F(Zavrnitve, NothingLeavesThatABankWouldRefuseOrMisread)
{
    // Unspoilt, every writer writes its file.
    for (const Pisec p : vsi) {
        const Vhod v = dober();
        vpisi(v);
        bool zapisano = false;
        const QString napaka = pisi(p, v, &zapisano);
        EXPECT_TRUE(zapisano) << ime(p) << ": " << qPrintable(napaka);
    }
    for (const QString &f : datoteke())
        ASSERT_TRUE(QFile::remove(dir.filePath(f)));

    using Pokvari = std::function<void(Vhod &)>;
    const auto nalogu = [](auto f) { return Pokvari([f](Vhod &v) { f(v.nalogi[1]); }); };
    const auto delavcu = [](auto f) { return Pokvari([f](Vhod &v) { f(v.d.delavci[1]); }); };
    const struct Primer {
        const char *opis;
        QList<Pisec> pisci;
        Pokvari pokvari;
        QStringList vsebuje; // the message names whom and which field
    } primeri[] = {
        {"amount of 1.000.000.000.000,00",
         {Pisec::TKDIS},
         nalogu([](PripravljenNalog &n) { n.saldo = evrov(1000000000000); }),
         {"Znesek 1.000.000.000.000,00", "virman Banka", "(13 mest)"}},
        {"amount of 1.000.000.000,00",
         {Pisec::XML},
         nalogu([](PripravljenNalog &n) { n.saldo = evrov(1000000000); }),
         {"Znesek 1.000.000.000,00", "nalog Banka", "(11 mest)"}},
        {"amount of 1.000.000.000,00",
         {Pisec::NKBM, Pisec::BankartXML},
         delavcu([](DelavecBanke &e) { e.znesek = evrov(1000000000); }),
         {"Znesek 1.000.000.000,00", "0002 Novak Janez", "(11 mest)"}},
        {"amount of 10.000.000.000.000,00",
         {Pisec::Bankart},
         delavcu([](DelavecBanke &e) { e.znesek = evrov(10000000000000); }),
         {"Znesek 10.000.000.000.000,00", "0002 Novak Janez", "(15 mest)"}},
        {"total wider than its field",
         {Pisec::TKDIS},
         [](Vhod &v) {
             for (int i = 0; i < 101; ++i)
                 v.nalogi << nalog("Veliki", "12345-6789012345", 99999999999.99);
         },
         {"Skupni znesek", "zapis vsote", "(15 mest)"}},
        {"total wider than its field",
         {Pisec::NKBM},
         [](Vhod &v) {
             for (int i = 0; i < 10001; ++i)
                 v.d.delavci << delavec("0003", "Veliki", "04123-0000012345", evrov(999999999, 99));
         },
         {"Skupni znesek", "glava datoteke", "(15 mest)"}},
        {"total wider than its field",
         {Pisec::Bankart},
         [](Vhod &v) {
             for (auto &e : v.d.delavci)
                 e.znesek = evrov(9000000000000);
         },
         {"Skupni znesek", "zadnji zapis", "(15 mest)"}},
        {"payee's account with letters",
         {Pisec::TKDIS, Pisec::XML},
         nalogu([](PripravljenNalog &n) { n.zrdob = "12345-67890A2345"; }),
         {"Račun prejemnika", "Banka", "ni oblike 12345-1234567890 ali SI56 in 15 številk"}},
        {"payee's account with letters",
         {Pisec::NKBM, Pisec::Bankart, Pisec::BankartXML},
         delavcu([](DelavecBanke &e) { e.tekRacun = "05100-00000A4321"; }),
         {"Račun (0002 Novak Janez) ni oblike 12345-1234567890"}},
        {"payer's account of 12 digits",
         {Pisec::TKDIS, Pisec::XML},
         [](Vhod &v) { v.n.racun = "12345-6789012"; },
         {"ŽIRO RAČUN PODJETJA", "Račun plačnika (ŽR/TRK)"}},
        {"payer's account of 12 digits",
         {Pisec::NKBM, Pisec::Bankart, Pisec::BankartXML},
         [](Vhod &v) { v.p.ziro = "12345-6789012"; },
         {"Račun (podjetje)"}},
        {"payer's IBAN of 16 digits",
         {Pisec::XML},
         [](Vhod &v) { v.n.racun = "SI56 1234 5678 9012 3456"; },
         {"Račun plačnika (ŽR/TRK)"}},
        {"order of -5,00",
         {Pisec::TKDIS},
         nalogu([](PripravljenNalog &n) { n.saldo = evrov(-5); }),
         {"Znesek virmana mora biti večji od 0!", "virman Banka, -5,00"}},
        {"order of -5,00",
         {Pisec::XML},
         nalogu([](PripravljenNalog &n) { n.saldo = evrov(-5); }),
         {"Znesek naloga mora biti večji od 0!", "nalog Banka, -5,00"}},
        {"order of 0,00",
         {Pisec::TKDIS},
         nalogu([](PripravljenNalog &n) { n.saldo = Money(); }),
         {"Znesek virmana mora biti večji od 0!", "virman Banka, 0,00"}},
        {"order of 0,00",
         {Pisec::XML},
         nalogu([](PripravljenNalog &n) { n.saldo = Money(); }),
         {"Znesek naloga mora biti večji od 0!", "nalog Banka, 0,00"}},
    };
    for (const Primer &c : primeri)
        for (const Pisec p : c.pisci) {
            const QString kaj = QStringLiteral("%1, %2").arg(QString::fromUtf8(c.opis), ime(p));
            Vhod v = dober();
            c.pokvari(v);
            {
                QFile star(v.n.ime);
                ASSERT_TRUE(star.open(QIODevice::WriteOnly | QIODevice::Truncate));
                star.write("staro");
            }
            vpisi(v);
            const QStringList prej = stanje();
            bool zapisano = true;
            const QString napaka = pisi(p, v, &zapisano);
            EXPECT_FALSE(zapisano) << qPrintable(kaj);
            for (const QString &del : c.vsebuje)
                EXPECT_TRUE(napaka.contains(del)) << qPrintable(kaj + ": " + napaka + " / " + del);
            EXPECT_EQ(placilatest::beri(v.n.ime), "staro") << qPrintable(kaj);
            EXPECT_EQ(datoteke(), QStringList{"DATOTEKA"}) << qPrintable(kaj);
            EXPECT_EQ(stanje(), prej) << qPrintable(kaj);
        }
}

// The salary files pay each employee his net pay: one whose net pay is -5,00 or
// 0,00 gets no record and the others are paid, as the files' layout has it.
TEST_F(Zavrnitve, ASalaryFileLeavesOutANetPayOfZeroOrLess)
{
    for (const Money m : {evrov(-5), Money()})
        for (const Pisec p : {Pisec::NKBM, Pisec::Bankart, Pisec::BankartXML}) {
            Vhod v = dober();
            v.d.delavci[1].znesek = m;
            vpisi(v);
            bool zapisano = false;
            const QString napaka = pisi(p, v, &zapisano);
            ASSERT_TRUE(zapisano) << ime(p) << ": " << qPrintable(napaka);
            const QByteArray b = placilatest::beri(v.n.ime);
            EXPECT_TRUE(b.contains("123456")) << ime(p);
            EXPECT_FALSE(b.contains("Novak")) << ime(p);
            EXPECT_FALSE(b.contains("0000054321")) << ime(p);
        }
}

} // namespace
