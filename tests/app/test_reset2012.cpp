// The command `ponastavi2012`: the income-tax scale and the reliefs of 2012.

#include "AppFixture.h"
#include "Okna.h"
#include "Ponastavi2012.h"
#include "db/DbError.h"

#include <QFile>
#include <QTimer>
#include <cmath>

namespace sp = rv::sporocilo;

namespace
{

const QString kOpozorilo = QStringLiteral("Spremenile se bodo davčne lestvice in celoten šifrant olajšav. "
                                          "Potrebno bo preveriti, ali uporabljate take šifre "
                                          "olajšav v podatkih zaposlenih!!! Morda bi bilo smiselno predhodno "
                                          "izpisati obstoječi šifrant. Res želite izvesti "
                                          "spremembo?");

class Reset2012 : public testsupport::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(testsupport::kopirajPredloge(dir.path(), {"RV.MDB"}));
        session.cnRV = testsupport::odpriBazo(dir.filePath("RV.MDB"));
        cn().execute("INSERT INTO davek (zg_meja, procent) VALUES (1000, 10), (2000, 20)");
        cn().execute("INSERT INTO olajsave (sifra, opis, tip, znesek, procent) VALUES "
                     "('01', 'Stara splošna', 'S', 100, 1), ('77', 'Stara posebna', 'P', 50, NULL)");
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek) VALUES ('000001', 'Novak')");
        vNacinSqlServer();
    }
    db::Connection &cn() { return *session.cnRV; }
    void odgovori(int odgovor)
    {
        sp::nastaviScenarij({[odgovor](const sp::Zahteva &) { return odgovor; }, {}});
    }
    // The two tables as text, in key order, for before/after comparisons.
    QStringList vsebina()
    {
        QStringList out;
        for (const auto &r : cn().query("SELECT zg_meja, procent FROM davek ORDER BY zg_meja").rows)
            out << QStringLiteral("davek %1 %2").arg(r[0].toString(), r[1].toString());
        for (const auto &r :
             cn().query("SELECT sifra, opis, tip, znesek, procent FROM olajsave ORDER BY sifra").rows)
            out << QStringLiteral("olajsava %1|%2|%3|%4|%5")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(),
                            r[3].isNull() ? "-" : r[3].toString(), r[4].isNull() ? "-" : r[4].toString());
        return out;
    }
};

TEST_F(Reset2012, CancelAtTheWarningChangesNothing)
{
    const QStringList prej = vsebina();
    odgovori(sp::Preklici);
    app::ponastavi2012();
    ASSERT_EQ(sp::zgodovina().size(), 1);
    EXPECT_EQ(sp::zgodovina()[0].besedilo, kOpozorilo);
    EXPECT_EQ(sp::zgodovina()[0].naslov, "Pozor!");
    EXPECT_EQ(sp::zgodovina()[0].gumbi & 7, sp::OKPreklici);
    EXPECT_EQ(vsebina(), prej);
}

TEST_F(Reset2012, OkWritesExactlyThe2012ScaleAndReliefsAndSaysWhatItDid)
{
    odgovori(sp::Ok);
    app::ponastavi2012();
    // The two old rows of each table gone, the 2012 rows written, and the operator told so.
    EXPECT_EQ(messages(),
              (QStringList{kOpozorilo,
                           "Ponastavitev lestvic in olajšav 2012 je končana.\n"
                           "Tabela davek (davčna lestvica): odstranjenih vrstic: 2, zapisanih vrstic: 3.\n"
                           "Tabela olajsave (olajšave): odstranjenih vrstic: 2, zapisanih vrstic: 18."}));
    ASSERT_EQ(sp::zgodovina().size(), 2);
    EXPECT_EQ(sp::zgodovina()[1].naslov, "Opravilo je končano.");
    EXPECT_EQ(sp::zgodovina()[1].gumbi, sp::OK | sp::Informacija);

    const auto davek = cn().query("SELECT zg_meja, procent FROM davek ORDER BY zg_meja").rows;
    const double lestvica[][2] = {{7840.53, 16}, {15681.03, 27}, {99999999, 41}};
    ASSERT_EQ(davek.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(davek[i][0].toDouble(), lestvica[i][0]);
        EXPECT_DOUBLE_EQ(davek[i][1].toDouble(), lestvica[i][1]);
    }

    const struct {
        const char *sifra, *opis, *tip;
        double znesek, procent; // NAN: the column is left unset
    } olajsave[] = {
        {"01", "Splošna olajšava", "S", 3228.45, NAN},
        {"02", "Splošna olajšava", "S", 6373.24, NAN},
        {"03", "Splošna olajšava", "S", 4319.30, NAN},
        {"09", "Variabilna olajšava (meje)", "S", 10622.06, 12288.26},
        {"11", "Osebna olajšava za 100% invalidnost", "O", 17261.82, NAN},
        {"12", "Osebna olajšava starost nad 65 let", "O", 1389.39, NAN},
        {"13", "Osebna olajšava od invalidnine", "O", NAN, 13.5},
        {"21", "Olajšava za 1 vzdrževanega člana/otroka", "P", 2382.13, NAN},
        {"22", "Olajšava za 2 vzdrževana otroka", "P", 4971.81, NAN},
        {"23", "Olajšava za 3 vzdrževane otroke", "P", 9291.01, NAN},
        {"24", "Olajšava za 4 vzdrževane otroke", "P", 15339.74, NAN},
        {"25", "Olajšava za 5 vzdrževanih otrok", "P", 23117.98, NAN},
        {"30", "Olajšava za 1 otroka s posebno nego", "P", 8631.48, NAN},
        {"31", "Olajšava za 1 s posebno nego, 1 zdrav", "P", 11221.16, NAN},
        {"32", "Olajšava za 2 otroka s posebno nego", "P", 17470.51, NAN},
        {"41", "Olajšava za 1 otroka in 1 dr. člana", "P", 4764.26, NAN},
        {"42", "Olajšava za 2 otroka in 1 dr. člana", "P", 7353.94, NAN},
        {"99", "Olajšava zasebnik (s.p.)", "S", 99999999, NAN},
    };
    // Written in the table's order, so rowid order is the order of the list.
    const auto rows = testsupport::naDatoteki(cn())
                          .query("SELECT sifra, opis, tip, znesek, procent FROM olajsave ORDER BY rowid")
                          .rows;
    ASSERT_EQ(rows.size(), 18);
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(olajsave[i].sifra);
        EXPECT_EQ(rows[i][0].toString(), QString::fromUtf8(olajsave[i].sifra));
        EXPECT_EQ(rows[i][1].toString(), QString::fromUtf8(olajsave[i].opis));
        EXPECT_EQ(rows[i][2].toString(), QString::fromUtf8(olajsave[i].tip));
        if (std::isnan(olajsave[i].znesek))
            EXPECT_TRUE(rows[i][3].isNull());
        else
            EXPECT_DOUBLE_EQ(rows[i][3].toDouble(), olajsave[i].znesek);
        if (std::isnan(olajsave[i].procent))
            EXPECT_TRUE(rows[i][4].isNull());
        else
            EXPECT_DOUBLE_EQ(rows[i][4].toDouble(), olajsave[i].procent);
    }
    // Codes outside the 18 are gone; employees keep what they carry.
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM olajsave WHERE sifra = '77'").toInt(), 0);
    EXPECT_EQ(cn().scalar("SELECT priimek FROM sifzaposleni WHERE oznaka = '000001'").toString(), "Novak");
}

TEST_F(Reset2012, RunningTwiceGivesTheContentOfOneRunWhateverTheCurrency)
{
    odgovori(sp::Ok);
    app::ponastavi2012();
    const QStringList enkrat = vsebina();
    session.jeEUR = !session.jeEUR; // the currency is not consulted
    app::ponastavi2012();
    EXPECT_EQ(vsebina(), enkrat);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM davek").toInt(), 3);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM olajsave").toInt(), 18);
}

TEST_F(Reset2012, AFailingRowLeavesBothTablesAsTheyWereAndSaysSo)
{
    // The scale is already replaced when the reliefs fail: all of it must come back.
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER ne_42 BEFORE INSERT ON olajsave WHEN NEW.sifra = '42' "
        "BEGIN SELECT RAISE(ABORT, 'zapis zavrnjen'); END");
    const QStringList prej = vsebina();
    odgovori(sp::Ok);
    app::ponastavi2012();
    EXPECT_EQ(vsebina(), prej);
    ASSERT_EQ(sp::zgodovina().size(), 2);
    EXPECT_TRUE(sp::zgodovina()[1].besedilo.contains("zapis zavrnjen"));
    EXPECT_TRUE(sp::zgodovina()[1].besedilo.contains("nespremenjeni"));
    EXPECT_EQ(sp::zgodovina()[1].naslov, "Napaka");
    EXPECT_FALSE(cn().inTransaction());
}

TEST_F(Reset2012, StatementsRewrittenForSqlServerStillWriteTheSameRows)
{
    // The SQL Server path passes every statement through the rewrite; what it
    // makes of them must still be one statement per row with bound values.
    app::zamenjajLestvico(cn(), false, app::lestvica2012(), app::olajsave2012());
    const QStringList access = vsebina();
    cn().execute("DELETE FROM davek");
    app::zamenjajLestvico(cn(), true, app::lestvica2012(), app::olajsave2012());
    EXPECT_EQ(vsebina(), access);
}

TEST_F(Reset2012, WithoutAPayrollConnectionTheFailureIsShown)
{
    session.cnRV->close();
    odgovori(sp::Ok);
    app::ponastavi2012();
    ASSERT_EQ(sp::zgodovina().size(), 2);
    EXPECT_EQ(sp::zgodovina()[1].naslov, "Napaka");
}

TEST_F(Reset2012, RegisteredCommandsAndWindowRunThroughTheRegistry)
{
    app::Okna::pocistiRegister();
    app::registrirajUpravo();
    EXPECT_TRUE(app::Okna::jeUkaz("ponastavi2012"));
    EXPECT_TRUE(app::Okna::jeUkaz("DBpart"));
    EXPECT_TRUE(app::Okna::jeRegistrirano("FrmVEUR"));
    odgovori(sp::Ok);
    EXPECT_TRUE(app::Okna::izvedi("ponastavi2012"));
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM olajsave").toInt(), 18);
    app::Okna::pocistiRegister();
}

} // namespace

// Asked again while it runs (its wait cursor lets events through), the reset is refused before its
// warning, with a word, as the maintenance is: the warning stands once and the tables are changed once.
TEST_F(Reset2012, AskedAgainDuringItselfIsRefusedBeforeItsWarning)
{
    odgovori(sp::Ok);
    const bool znova =
        testpomoc::enkratMed([] { app::ponastavi2012(); }, [] { return app::Okna::poselUkazov().zaseden(); },
                             [] { app::ponastavi2012(); });
    ASSERT_TRUE(znova);
    const QStringList m = messages();
    EXPECT_EQ(m.count(kOpozorilo), 1) << m.join("\n").toStdString();
    EXPECT_TRUE(
        m.contains("Ponastavitve lestvic in olajšav ni mogoče izvesti, dokler v drugem oknu teče ukaz.\r"
                   "Počakajte, da se konča, in jo izberite znova."))
        << m.join("\n").toStdString();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.last().startsWith("Ponastavitev lestvic in olajšav 2012 je končana."))
        << m.join("\n").toStdString();
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM davek").toInt(), 3);
}
