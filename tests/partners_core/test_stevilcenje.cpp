#include "PartnerNa.h"
#include "Stevilcenje.h"
#include "db/DbError.h"

using namespace partners;

namespace
{

class Stevilcenje : public testsupport::PartnerJedro
{
protected:
    // The list's recordset with a new row being added, as the list window hands it to the editor.
    std::unique_ptr<db::Recordset> novaVrstica(const QString &skup, const QString &idepa)
    {
        auto rs = std::make_unique<db::Recordset>();
        rs->open("SELECT * FROM PARTNER ", &cn(), db::adLockOptimistic, db::adCmdText);
        rs->addNew();
        rs->setValue("naziv", QStringLiteral("Nova d.o.o."));
        rs->setValue("skupina", skup);
        rs->setValue("idepa", idepa);
        return rs;
    }
};

TEST(StevilcenjeJedro, NaslednjaStevilka)
{
    struct Primer {
        const char *zadnji;
        const char *naslednja;
    } primeri[] = {{"0099", "0100"}, {"9999", "10000"}, {"0", "1"},
                   {"0041", "0042"}, {"7", "8"},        {"00000", "00001"}};
    for (const Primer &p : primeri) {
        EXPECT_EQ(naslednjaStevilka(p.zadnji), QString::fromLatin1(p.naslednja)) << p.zadnji;
    }
    struct Stevec {
        QVariant v;
        const char *beri;
    } stevci[] = {{QVariant(), "0"},           {QVariant(QMetaType(QMetaType::QString)), "0"},
                  {QString(""), "0"},          {QString("ABC"), "0"},
                  {QString(" 0041 "), "0041"}, {QString("12a"), "0"}};
    for (const Stevec &s : stevci) {
        EXPECT_EQ(zadnjiStevca(s.v), QString::fromLatin1(s.beri)) << s.v.toString().toStdString();
    }
}

// Every case of the numbering: the groups, the stored partners, what the
// operator typed, and what the check answers and stores.
TEST_F(Stevilcenje, PrimeriStevilcenja)
{
    struct Primer {
        const char *ime;
        QVariant zadnjiA;      // counter of group A
        const char *stevilciA; // numbering group of A ("" none)
        QStringList obstojeci;
        const char *skupinaPolje;
        const char *stevilkaPolje;
        bool novi;
        IzidKontrole izid;
        const char *sifra;     // the row's idepa afterwards
        const char *zadnjiPo;  // A's counter afterwards
        const char *zadnjiBPo; // B's counter afterwards
    };
    const QVariant nic(QMetaType(QMetaType::QString));
    const Primer primeri[] = {
        {"0099",
         QString("0099"),
         "",
         {},
         "A",
         "<auto>",
         true,
         IzidKontrole::Sprejeto,
         "0100",
         "0100",
         "0500"},
        {"9999",
         QString("9999"),
         "",
         {},
         "A",
         "<auto>",
         true,
         IzidKontrole::Sprejeto,
         "10000",
         "10000",
         "0500"},
        {"Null", nic, "", {}, "A", "<auto>", true, IzidKontrole::Sprejeto, "1", "1", "0500"},
        {"ABC", QString("ABC"), "", {}, "A", "", true, IzidKontrole::Sprejeto, "1", "1", "0500"},
        {"0041 beside 0042 and 0043",
         QString("0041"),
         "",
         {"0042", "0043"},
         "A",
         "<auto>",
         true,
         IzidKontrole::Sprejeto,
         "0044",
         "0044",
         "0500"},
        {"borrowed counter",
         QString("0007"),
         "B",
         {},
         "A",
         "<auto>",
         true,
         IzidKontrole::Sprejeto,
         "0501",
         "0007",
         "0501"},
        {"missing numbering group",
         QString("0007"),
         "X",
         {},
         "A",
         "<auto>",
         true,
         IzidKontrole::StevilcnaNeObstaja,
         "<auto>",
         "0007",
         "0500"},
        {"missing group",
         QString("0007"),
         "",
         {},
         "Q",
         "<auto>",
         true,
         IzidKontrole::SkupinaNeObstaja,
         "<auto>",
         "0007",
         "0500"},
        {"existing 123",
         QString("0007"),
         "",
         {"123"},
         "A",
         "123",
         true,
         IzidKontrole::SifraObstaja,
         "123",
         "0007",
         "0500"},
        {"0123 beside 123",
         QString("0007"),
         "",
         {"123"},
         "A",
         "0123",
         true,
         IzidKontrole::Sprejeto,
         "0123",
         "0007",
         "0500"},
        {"emptied group",
         QString("0007"),
         "",
         {},
         " ",
         "0123",
         false,
         IzidKontrole::NiSkupine,
         "0123",
         "0007",
         "0500"},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.ime);
        izvedi("DELETE FROM partner; DELETE FROM partskup");
        skupina("A", QString::fromLatin1(p.stevilciA), p.zadnjiA);
        skupina("B", QVariant(), QString("0500"));
        for (const QString &o : p.obstojeci)
            partner(o);
        auto rs = novaVrstica(QString::fromLatin1(p.skupinaPolje), QString::fromLatin1(p.stevilkaPolje));
        Kontrola k{QString::fromLatin1(p.skupinaPolje), QString::fromLatin1(p.stevilkaPolje), p.novi, {}};
        EXPECT_EQ(kontrola(*rs, k), p.izid);
        const QString sifra = QString::fromLatin1(p.sifra);
        EXPECT_EQ(rs->text("idepa"), sifra == "" ? QString() : sifra);
        EXPECT_EQ(zadnji("A"), QString::fromLatin1(p.zadnjiPo));
        EXPECT_EQ(zadnji("B"), QString::fromLatin1(p.zadnjiBPo));
        if (p.izid == IzidKontrole::Sprejeto && QString::fromLatin1(p.stevilkaPolje) != p.sifra) {
            // Numbered: the row is stored under its number.
            EXPECT_EQ(rs->editMode(), db::adEditNone);
            EXPECT_EQ(stevilo(sifra), 1);
        }
        if (p.izid != IzidKontrole::Sprejeto) {
            EXPECT_EQ(stevilo("<auto>"), 0);
        }
        if (rs->editMode() != db::adEditNone) {
            rs->cancelUpdate();
        }
    }
    EXPECT_EQ(sporociloKontrole(IzidKontrole::NiSkupine), "SKUPINA PARTNERJEV MORA BITI DEFINIRANA!");
    EXPECT_EQ(sporociloKontrole(IzidKontrole::SkupinaNeObstaja),
              "DEFINIRANA SKUPINA PARTNERJEV VEČ NE OBSTAJA!");
    EXPECT_EQ(sporociloKontrole(IzidKontrole::StevilcnaNeObstaja),
              "DEFINIRANA SKUPINA ZA ŠTEVILČENJE NE OBSTAJA!");
    EXPECT_EQ(sporociloKontrole(IzidKontrole::SifraObstaja), "Na vnešeni šifri že obstaja drug partner!!");
    EXPECT_EQ(naslovKontrole, "NAPAKA PRI DODAJANJU ZAPISA");
}

TEST_F(Stevilcenje, SirinaRaste)
{
    skupina("A", QVariant(), QString("9999"));
    for (const char *pricakovana : {"10000", "10001"}) {
        auto rs = novaVrstica("A", "<auto>");
        ASSERT_EQ(kontrola(*rs, {"A", "<auto>", true, {}}), IzidKontrole::Sprejeto);
        EXPECT_EQ(rs->text("idepa"), pricakovana);
    }
    EXPECT_EQ(zadnji("A"), "10001");
}

TEST_F(Stevilcenje, BrezIndeksovEnako)
{
    session.brezIndeksa = true;
    skupina("A", QString("B"), QString("0001"));
    skupina("B", QVariant(), QString("0041"));
    partner("0042");
    auto rs = novaVrstica("A", "<auto>");
    ASSERT_EQ(kontrola(*rs, {"A", "<auto>", true, {}}), IzidKontrole::Sprejeto);
    EXPECT_EQ(rs->text("idepa"), "0043");
    EXPECT_EQ(zadnji("B"), "0043");
    EXPECT_EQ(zadnji("A"), "0001");
}

// A failure between the counter and the insert leaves both as they were, and
// the row keeps waiting to be numbered.
TEST_F(Stevilcenje, NapakaMedStevcemInVpisomPustiObe)
{
    skupina("A", QVariant(), QString("0007"));
    auto rs = novaVrstica("A", "<auto>");
    Kontrola k{"A", "<auto>", true,
               [](KorakStevilcenja) { throw db::DbError(db::ErrSql, QStringLiteral("prisiljena napaka")); }};
    EXPECT_THROW(kontrola(*rs, k), db::DbError);
    EXPECT_EQ(zadnji("A"), "0007");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 0);
    EXPECT_FALSE(cn().inTransaction());
    EXPECT_EQ(rs->editMode(), db::adEditAdd);
    EXPECT_EQ(rs->text("idepa"), "<auto>");
    // A refused insert (a twin number stored behind the counter's back) also leaves both.
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER zavrni BEFORE INSERT ON partner BEGIN SELECT RAISE(ABORT, 'zavrnjeno'); END");
    EXPECT_THROW(kontrola(*rs, {"A", "<auto>", true, {}}), db::DbError);
    EXPECT_EQ(zadnji("A"), "0007");
    testsupport::naDatoteki(cn()).execute("DROP TRIGGER zavrni");
    ASSERT_EQ(kontrola(*rs, {"A", "<auto>", true, {}}), IzidKontrole::Sprejeto);
    EXPECT_EQ(rs->text("idepa"), "0008");
    EXPECT_EQ(zadnji("A"), "0008");
}

// Two workstations number partners of one group at once: the second one's
// write of the counter fails while the first holds it, nothing of it is
// stored, and its next save takes the following number.
TEST_F(Stevilcenje, DvePovezaviNikoliEnakeStevilke)
{
    skupina("A", QVariant(), QString("0041"));
    auto drugi = std::make_shared<db::Connection>();
    drugi->openFile(dir.filePath("PARTNER.MDB"));
    // The other workstation gives up on the held counter after a moment rather than the five
    // seconds the program waits: how long it waits proves nothing here.
    drugi->execute("PRAGMA busy_timeout = 100");
    auto prva = session.cnPartner;
    auto rsPrvi = novaVrstica("A", "<auto>");
    auto rsDrugi = std::make_unique<db::Recordset>();
    rsDrugi->open("SELECT * FROM PARTNER ", drugi.get(), db::adLockOptimistic, db::adCmdText);
    rsDrugi->addNew();
    rsDrugi->setValue("skupina", QStringLiteral("A"));
    rsDrugi->setValue("idepa", samodejnaSifra);
    bool drugiNapaka = false;
    Kontrola k{"A", "<auto>", true, [&](KorakStevilcenja) {
                   // The other workstation saves while this one holds the counter.
                   session.cnPartner = drugi;
                   try {
                       kontrola(*rsDrugi, {"A", "<auto>", true, {}});
                   } catch (const db::DbError &) {
                       drugiNapaka = true;
                   }
                   session.cnPartner = prva;
               }};
    ASSERT_EQ(kontrola(*rsPrvi, k), IzidKontrole::Sprejeto);
    EXPECT_TRUE(drugiNapaka);
    EXPECT_EQ(rsPrvi->text("idepa"), "0042");
    EXPECT_EQ(rsDrugi->editMode(), db::adEditAdd);
    EXPECT_EQ(rsDrugi->text("idepa"), "<auto>");
    // Its save again, after the first one committed.
    session.cnPartner = drugi;
    ASSERT_EQ(kontrola(*rsDrugi, {"A", "<auto>", true, {}}), IzidKontrole::Sprejeto);
    session.cnPartner = prva;
    EXPECT_EQ(rsDrugi->text("idepa"), "0043");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 2);
    EXPECT_EQ(cn().scalar("SELECT COUNT(DISTINCT idepa) FROM partner").toInt(), 2);
    EXPECT_EQ(zadnji("A"), "0043");
    rsDrugi.reset();
    drugi->close();
}

} // namespace
