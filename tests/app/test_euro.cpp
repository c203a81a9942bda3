// The window `FrmVEUR`: the one-off conversion of a company's amounts to euro.

#include "AppFixture.h"
#include "FrmVEUR.h"
#include "KonecMedUkazom.h"
#include "NacinSqlServer.h"
#include "Okna.h"
#include "Prijava.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "text/RWINI1.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace sp = rv::sporocilo;

namespace
{

const QString kKoncano = QStringLiteral("Obdelava je končana.");
const QString kPotrditev =
    QStringLiteral("Izbrali ste preračun vseh zneskov iz SIT v EUR po tečaju: 239,64\r\n"
                   "Ste prepričani, da želite nadaljevati?");
const QString kNapaka = QStringLiteral("Med pretvorbo je prišlo do napake: ");

class Euro : public testsupport::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(testsupport::kopirajPredloge(dir.path(), {"RV.MDB", "PARTNER.MDB", "ZUBSIF.MDB"}));
        session.cnRV = testsupport::odpriBazo(dir.filePath("RV.MDB"));
        session.cnPartner = testsupport::odpriBazo(dir.filePath("PARTNER.MDB"));
        session.cnZub = testsupport::odpriBazo(dir.filePath("ZUBSIF.MDB"));

        // The reports folder and its euro twin, as the first run installs them.
        izpisi = program + "/RVizpisi/";
        QDir().mkpath(izpisi);
        QDir().mkpath(program + "/RVizpisieur");
        testsupport::writeIni(program + "/RVizpisieur/POR_PLACE.INI", "[Ime]\nimeizpisa=Plače\n");
        session.potIzpisi = izpisi;
        session.potIni = program + "/rv.ini";
        session.sekcijaFirme = "POTI";
        testsupport::writeIni(session.potIni, "[POTI]\nfirma=Test d.o.o.\nIzpisi=" + izpisi + "\n");

        rv().execute(
            "INSERT INTO prometvp (delavec, vrednost, osnova, tock, urna, vnesenaurna, neizplacano, ur) "
            "VALUES ('000001', 2396.40, 1198.20, 239.64, 11.982, 0, NULL, 176)");
        rv().execute("INSERT INTO sifzaposleni (oznaka, brutoura, brutolani, pokznesekd) "
                     "VALUES ('000001', 1000, 239640, 2396.4)");
        rv().execute(
            "INSERT INTO odpk (sifra, vrednost) VALUES ('01', 2396.4), ('02', 479.28), ('10', 119.82), "
            "('11', 4792.8)");
        rv().execute("INSERT INTO davekna (zg_meja, procent) VALUES (2396400, 5)");
        rv().execute("INSERT INTO dodatki (sifra, na_dan) VALUES ('01', 23964)");
        rv().execute("INSERT INTO davek (zg_meja, procent) VALUES (1000000, 16), (99999999, 50)");
        rv().execute("INSERT INTO olajsave (sifra, opis, tip, znesek) VALUES ('01', 'Splošna', 'S', 670000)");
        partner().execute(
            "INSERT INTO partner (idepa, valuta) VALUES ('1', 'SIT'), ('2', 'EUR'), ('3', NULL)");
        zub().execute("INSERT INTO maticni (Naziv, EURTECAJ) VALUES ('Test', 239.64)");
        vNacinSqlServer();
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        delete okno.data();
        AppFixture::TearDown();
    }
    db::Connection &rv() { return *session.cnRV; }
    db::Connection &partner() { return *session.cnPartner; }
    db::Connection &zub() { return *session.cnZub; }
    double stevilo(db::Connection &cn, const QString &sql) { return cn.scalar(sql).toDouble(); }
    QString ini(const QString &kljuc) { return RWINI1::citajIni("POTI", kljuc, session.potIni); }

    FrmVEUR *odpri()
    {
        // A test may open the window again while an earlier one is still open.
        delete okno.data();
        okno = new FrmVEUR;
        okno->show();
        return okno.data();
    }
    // Answers every question with `odgovor` and returns the texts asked.
    void odgovori(int odgovor)
    {
        sp::nastaviScenarij({[odgovor](const sp::Zahteva &) { return odgovor; }, {}});
    }
    QStringList vsebina()
    {
        QStringList out;
        auto tabela = [&](db::Connection &cn, const QString &sql) {
            for (const auto &r : cn.query(sql).rows) {
                QStringList v;
                for (const QVariant &x : r)
                    v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
                out << sql.section(' ', 3, 3) + ": " + v.join('|');
            }
        };
        tabela(rv(), "SELECT * FROM prometvp ORDER BY kljuc");
        tabela(rv(), "SELECT brutoura, brutolani, pokznesekd FROM sifzaposleni ORDER BY oznaka");
        tabela(rv(), "SELECT * FROM odpk ORDER BY sifra");
        tabela(rv(), "SELECT * FROM davekna ORDER BY zg_meja");
        tabela(rv(), "SELECT * FROM davek ORDER BY zg_meja");
        tabela(rv(), "SELECT * FROM olajsave ORDER BY sifra");
        if (zubs::jeTabela(rv(), "eursit"))
            tabela(rv(), "SELECT * FROM eursit");
        tabela(partner(), "SELECT idepa, valuta FROM partner ORDER BY idepa");
        out << "INI eursit=" + ini("EURSIT") << "INI izpisi=" + ini("Izpisi");
        return out;
    }
    QString izpisi;
    QPointer<FrmVEUR> okno;
};

TEST_F(Euro, OpeningPrefillsTheCompanysRateTableOfCases)
{
    const struct {
        const char *primer;
        const char *pripravi;
        QString besedilo;
    } primeri[] = {
        {"company rate", "UPDATE maticni SET EURTECAJ = 240.5", "240,5"},
        {"Null rate", "UPDATE maticni SET EURTECAJ = NULL", "239,64"},
        {"no company row", "DELETE FROM maticni", "239,64"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        zub().execute(p.pripravi);
        FrmVEUR w;
        EXPECT_EQ(w.Seurtecaj->text(), p.besedilo);
        EXPECT_EQ(w.windowTitle(), "Preračun v EUR");
    }
    zub().execute("DROP TABLE maticni");
    FrmVEUR w;
    EXPECT_EQ(w.Seurtecaj->text(), "239,64");
    EXPECT_EQ(w.Seurtecaj->maxLength(), 7);
    EXPECT_TRUE(w.Seurtecaj->alignment() & Qt::AlignRight);
}

TEST_F(Euro, ATypedPointBecomesACommaAndEnterMovesOn)
{
    FrmVEUR *w = odpri();
    // Typed into once the window manager has made it the active window.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    w->Seurtecaj->setFocus();
    w->Seurtecaj->clear();
    QTest::keyClicks(w->Seurtecaj, "240.5");
    EXPECT_EQ(w->Seurtecaj->text(), "240,5");
    QTest::keyClick(w->Seurtecaj, Qt::Key_Return);
    // Enter moves on by a key sent through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->Command1->hasFocus(); }));
    EXPECT_TRUE(w->Command1->hasFocus());
    EXPECT_TRUE(sp::zgodovina().isEmpty()); // Enter does not press the button
}

TEST_F(Euro, ConversionDividesEveryListedAmountOnceAndMarksTheCompany)
{
    QStringList statusi;
    FrmVEUR *w = odpri();
    QObject::connect(w->StatusBar1, &QStatusBar::messageChanged, [&](const QString &t) {
        if (!t.isEmpty())
            statusi << t;
    });
    odgovori(sp::Da);
    const QDateTime zacetek = QDateTime::currentDateTime().addSecs(-1);
    w->Command1->click();

    EXPECT_EQ(messages(), (QStringList{kPotrditev, kKoncano}));
    EXPECT_TRUE(sp::zgodovina()[1].naslov.isEmpty());
    EXPECT_TRUE(okno.isNull() || !okno->isVisible());

    // Amounts, to two decimals; the employees' rates to four.
    const struct {
        db::Connection *cn;
        const char *sql;
        double pricakovano;
    } zneski[] = {
        {&rv(), "SELECT vrednost FROM prometvp", 10.0},
        {&rv(), "SELECT osnova FROM prometvp", 5.0},
        {&rv(), "SELECT tock FROM prometvp", 1.0},
        {&rv(), "SELECT urna FROM prometvp", 0.05},
        {&rv(), "SELECT ur FROM prometvp", 176.0}, // hours are no amount
        {&rv(), "SELECT brutoura FROM sifzaposleni", 4.1729},
        {&rv(), "SELECT brutolani FROM sifzaposleni", 1000.0},
        {&rv(), "SELECT pokznesekd FROM sifzaposleni", 10.0},
        {&rv(), "SELECT vrednost FROM odpk WHERE sifra='01'", 10.0},
        {&rv(), "SELECT vrednost FROM odpk WHERE sifra='02'", 479.28},
        {&rv(), "SELECT vrednost FROM odpk WHERE sifra='10'", 0.5},
        {&rv(), "SELECT vrednost FROM odpk WHERE sifra='11'", 20.0},
        {&rv(), "SELECT zg_meja FROM davekna", 10000.0},
        {&rv(), "SELECT na_dan FROM dodatki", 100.0},
    };
    for (const auto &z : zneski)
        EXPECT_NEAR(stevilo(*z.cn, z.sql), z.pricakovano, 1e-9) << z.sql;
    EXPECT_TRUE(rv().scalar("SELECT neizplacano FROM prometvp").isNull());

    EXPECT_EQ(partner().scalar("SELECT count(*) FROM partner WHERE valuta = 'EUR'").toInt(), 2);
    EXPECT_TRUE(partner().scalar("SELECT valuta FROM partner WHERE idepa = '3'").isNull());

    const auto davek = rv().query("SELECT zg_meja, procent FROM davek ORDER BY zg_meja").rows;
    ASSERT_EQ(davek.size(), 3);
    const double lestvica[][2] = {{6800, 16}, {13600, 27}, {99999999, 41}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(davek[i][0].toDouble(), lestvica[i][0]);
        EXPECT_DOUBLE_EQ(davek[i][1].toDouble(), lestvica[i][1]);
    }
    const auto olajsave = testsupport::naDatoteki(rv())
                              .query("SELECT sifra, opis, tip, znesek, procent FROM olajsave ORDER BY rowid")
                              .rows;
    ASSERT_EQ(olajsave.size(), 13);
    const char *sifre[] = {"01", "11", "12", "13", "21", "22", "23", "24", "25", "30", "31", "32", "99"};
    const double zneskiOlajsav[] = {2800,  14971, 1205, NAN,  2066,  4312,    8058,
                                    13304, 20050, 7486, 9732, 15152, 99999999};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(olajsave[i][0].toString(), sifre[i]);
        if (std::isnan(zneskiOlajsav[i]))
            EXPECT_TRUE(olajsave[i][3].isNull());
        else
            EXPECT_DOUBLE_EQ(olajsave[i][3].toDouble(), zneskiOlajsav[i]);
    }
    EXPECT_EQ(olajsave[3][1].toString(), "Osebna olajšava od invalidnine");
    EXPECT_DOUBLE_EQ(olajsave[3][4].toDouble(), 13.5);
    EXPECT_TRUE(olajsave[0][4].isNull());

    // The marks: a row in eursit, the INI key, the reports folder and jeEUR.
    const auto eursit = rv().query("SELECT EURSIT, datum, Tecaj FROM eursit").rows;
    ASSERT_EQ(eursit.size(), 1);
    EXPECT_EQ(eursit[0][0].toString(), "EUR");
    const QDateTime datum = eursit[0][1].toDateTime();
    EXPECT_TRUE(datum >= zacetek && datum <= QDateTime::currentDateTime())
        << eursit[0][1].toString().toStdString();
    EXPECT_DOUBLE_EQ(eursit[0][2].toDouble(), 239.64);
    EXPECT_EQ(ini("EURSIT"), "EUR");
    EXPECT_EQ(ini("Izpisi"), program + "/RVizpisieur/");
    EXPECT_TRUE(session.jeEUR);
    EXPECT_EQ(session.potIzpisi, izpisi); // follows at the next opening

    EXPECT_TRUE(statusi.contains("partner valuta"));
    EXPECT_TRUE(statusi.contains("odpk vrednost"));
    EXPECT_TRUE(statusi.contains("sifZaposleni brutoura,brutolani"));
    EXPECT_FALSE(rv().inTransaction());
    EXPECT_FALSE(partner().inTransaction());
}

// The program's end ("Konec") asked while the conversion runs: the conversion has no cancel, so it is
// waited for and ends whole; its window is not deleted under it and goes at its end, the program ends
// after it, and the operator is told the conversion was finished.
TEST_F(Euro, TheProgramsEndDuringTheConversionWaitsForItsEnd)
{
    if (!app::Okna::jeRegistrirano("FrmVEUR"))
        app::Okna::registriraj("FrmVEUR", [] { return new FrmVEUR; });
    auto *w = qobject_cast<FrmVEUR *>(app::Okna::odpri("FrmVEUR"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano));
    odgovori(sp::Da);
    testpomoc::konecMedUkazom({w, [w] { QTest::mouseClick(w->Command1, Qt::LeftButton); }}, ended);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList m = messages();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.last(), "Program se zapira. Ukazi, ki so še tekli:\rPreračun v EUR: dokončano")
        << qPrintable(m.join("\n"));
}

TEST_F(Euro, ConvertedOrEuroCompaniesAreRefusedAndNothingChangesTableOfCases)
{
    const struct {
        const char *primer;
        std::function<void()> pripravi;
        QString sporocilo;
    } primeri[] = {
        {"row with a date",
         [&] {
             rv().execute(
                 "INSERT INTO eursit (EURSIT, datum, Tecaj) VALUES ('EUR', '2007-01-01 10:00:00', 239.64)");
         },
         "Pretvorba po tečaju: 239,64 je že bila narejena dne: 01.01.2007 10:00:00"},
        {"row EUR without a date (kept in euro from the start)",
         [&] { rv().execute("INSERT INTO eursit (EURSIT) VALUES ('EUR')"); },
         "Zneski podjetja so že v EUR, pretvorba iz SIT ni mogoča."},
        {"no row and the INI key in euro",
         [&] { RWINI1::pisiIniNiz("POTI", "EURSIT", session.potIni, "eur"); },
         "Zneski podjetja so že v EUR, pretvorba iz SIT ni mogoča."},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        rv().execute("DELETE FROM eursit");
        RWINI1::pisiIniNiz("POTI", "EURSIT", session.potIni, "");
        p.pripravi();
        const QStringList prej = vsebina();
        sp::pocistiZgodovino();
        odgovori(sp::Da);
        FrmVEUR *w = odpri();
        w->Command1->click();
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(sp::zgodovina()[0].besedilo, p.sporocilo);
        EXPECT_EQ(sp::zgodovina()[0].naslov, "Opozorilo");
        EXPECT_EQ(sp::zgodovina()[0].gumbi & sp::Opozorilo, sp::Opozorilo);
        EXPECT_EQ(vsebina(), prej);
        EXPECT_TRUE(w->Command1->isEnabled());
        EXPECT_TRUE(w->isVisible());
        delete w;
    }
}

TEST_F(Euro, RateQuestionsAndRefusedRatesTableOfCases)
{
    const struct {
        const char *besedilo;
        QStringList vprasanja; // every question answered No
        bool zavrnjen;         // refused before any question
    } primeri[] = {
        {"239,64", {kPotrditev}, false},
        {"240",
         {"izbrani tečaj: 240 se razlikuje od predpisanega (239,640)!\r\n"
          "Ste prepričani, da želite preračun z vnešenim tečajem?"},
         false},
        {"0", {"Tečaj mora biti število, večje od 0!"}, true},
        {"-5", {"Tečaj mora biti število, večje od 0!"}, true},
        {"abc", {"Tečaj mora biti število, večje od 0!"}, true}, // not a number: the rate stays 0
        // Written with three decimals these would divide by 0 and empty every amount.
        {"0,0004",
         {"Tečaj 0,0004 se na tri decimalke zaokroži na 0 ali manj, zato z njim ni mogoče preračunati "
          "zneskov."},
         true},
        {"0,00049",
         {"Tečaj 0,00049 se na tri decimalke zaokroži na 0 ali manj, zato z njim ni mogoče preračunati "
          "zneskov."},
         true},
        {"0,0006",
         {"izbrani tečaj: 0,0006 se razlikuje od predpisanega (239,640)!\r\n"
          "Ste prepričani, da želite preračun z vnešenim tečajem?"},
         false},
    };
    const QStringList prej = vsebina();
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.besedilo);
        sp::pocistiZgodovino();
        odgovori(sp::Ne);
        FrmVEUR *w = odpri();
        w->Seurtecaj->setText(p.besedilo);
        w->Command1->click();
        EXPECT_EQ(messages(), p.vprasanja);
        if (p.zavrnjen)
            EXPECT_EQ(sp::zgodovina()[0].naslov, "Napaka");
        else
            EXPECT_EQ(sp::zgodovina()[0].gumbi & 7, sp::DaNePreklici);
        EXPECT_EQ(vsebina(), prej);
        EXPECT_TRUE(w->Command1->isEnabled());
        delete w;
    }
}

TEST_F(Euro, AnotherRateIsAskedForBeforeTheFinalQuestionAndUsed)
{
    FrmVEUR *w = odpri();
    w->Seurtecaj->setText("200");
    odgovori(sp::Da);
    w->Command1->click();
    ASSERT_EQ(messages().size(), 3);
    EXPECT_TRUE(messages()[0].startsWith("izbrani tečaj: 200 "));
    EXPECT_TRUE(
        messages()[1].startsWith("Izbrali ste preračun vseh zneskov iz SIT v EUR po tečaju: 200\r\n"));
    EXPECT_EQ(messages()[2], kKoncano);
    EXPECT_NEAR(stevilo(rv(), "SELECT vrednost FROM prometvp"), 11.98, 1e-9);
    EXPECT_DOUBLE_EQ(stevilo(rv(), "SELECT Tecaj FROM eursit"), 200.0);
}

TEST_F(Euro, WithoutTheTableEursitTheOperatorIsWarnedAndOnlyTheIniIsMarked)
{
    rv().execute("DROP TABLE eursit");
    const QString vprasanje =
        QStringLiteral("Ni še bila izvedena  zadnja nadgradnja podatkovnih baz. Priporočamo "
                       "nadgradnjo pred pretvorbo v EUR!\r\nSte prepričani, da želite nadaljevati?");
    const QStringList prej = vsebina();
    odgovori(sp::Ne);
    FrmVEUR *w = odpri();
    w->Command1->click();
    EXPECT_EQ(messages(), QStringList{vprasanje});
    EXPECT_EQ(vsebina(), prej);

    sp::pocistiZgodovino();
    odgovori(sp::Da);
    w->Command1->click();
    EXPECT_EQ(messages(), (QStringList{vprasanje, kPotrditev, kKoncano}));
    EXPECT_EQ(ini("EURSIT"), "EUR");
    EXPECT_NEAR(stevilo(rv(), "SELECT vrednost FROM prometvp"), 10.0, 1e-9);
}

TEST_F(Euro, ARowWithoutADateIsUpdatedNotAdded)
{
    rv().execute("INSERT INTO eursit (EURSIT) VALUES ('SIT')");
    odgovori(sp::Da);
    odpri()->Command1->click();
    EXPECT_EQ(messages().last(), kKoncano);
    EXPECT_EQ(rv().scalar("SELECT count(*) FROM eursit").toInt(), 1);
    EXPECT_EQ(rv().scalar("SELECT EURSIT FROM eursit").toString(), "EUR");
    EXPECT_FALSE(rv().scalar("SELECT datum FROM eursit").isNull());
}

TEST_F(Euro, TablesLackingListedColumnsConvertTheOthersAndThoseLackingAllAreSkipped)
{
    rv().execute("INSERT INTO odpp (znesek, b1, b2) VALUES (2396.4, 479.28, 239.64)");
    rv().execute("ALTER TABLE odpp DROP COLUMN b2");
    rv().execute("ALTER TABLE vp DROP COLUMN tock");
    QStringList statusi;
    FrmVEUR *w = odpri();
    QObject::connect(w->StatusBar1, &QStatusBar::messageChanged, [&](const QString &t) { statusi << t; });
    odgovori(sp::Da);
    w->Command1->click();
    EXPECT_EQ(messages().last(), kKoncano);
    EXPECT_NEAR(stevilo(rv(), "SELECT znesek FROM odpp"), 10.0, 1e-9);
    EXPECT_NEAR(stevilo(rv(), "SELECT b1 FROM odpp"), 2.0, 1e-9);
    EXPECT_TRUE(statusi.contains("odpp znesek,b1,b2,r1,r2"));
    EXPECT_FALSE(statusi.contains("vp tock"));
}

TEST_F(Euro, AFailingStatementLeavesEveryDatabaseAndTheIniAsTheyWere)
{
    // rek2promet comes late in the list: partners, payroll lines and codes are converted before it.
    rv().execute("DROP TABLE rek2promet");
    const QStringList prej = vsebina();
    odgovori(sp::Da);
    FrmVEUR *w = odpri();
    w->Command1->click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].startsWith(kNapaka)) << messages()[1].toStdString();
    EXPECT_TRUE(messages()[1].contains("rek2promet", Qt::CaseInsensitive));
    EXPECT_TRUE(sp::zgodovina()[1].naslov.isEmpty());
    EXPECT_EQ(vsebina(), prej);
    EXPECT_FALSE(session.jeEUR);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(rv().inTransaction());
    EXPECT_FALSE(partner().inTransaction());

    // Once the cause is gone, a new run divides each amount exactly once; a third is refused.
    testsupport::naDatoteki(rv()).execute("CREATE TABLE rek2promet (znesek CURRENCY)");
    sp::pocistiZgodovino();
    odpri()->Command1->click();
    EXPECT_EQ(messages().last(), kKoncano);
    EXPECT_NEAR(stevilo(rv(), "SELECT vrednost FROM prometvp"), 10.0, 1e-9);
    EXPECT_NEAR(stevilo(rv(), "SELECT vrednost FROM odpk WHERE sifra='01'"), 10.0, 1e-9);
    sp::pocistiZgodovino();
    odpri()->Command1->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Pretvorba po tečaju: 239,64 je že bila narejena dne: "));
    EXPECT_NEAR(stevilo(rv(), "SELECT vrednost FROM prometvp"), 10.0, 1e-9);
}

TEST_F(Euro, AFailingMarkWriteRestoresTheIniKeysToo)
{
    // The last step fails, after both INI keys were written.
    testsupport::naDatoteki(rv()).execute(
        "CREATE TRIGGER ni_oznake BEFORE INSERT ON eursit BEGIN SELECT RAISE(ABORT, 'oznaka "
        "zavrnjena'); END");
    const QStringList prej = vsebina();
    odgovori(sp::Da);
    odpri()->Command1->click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], kNapaka + "oznaka zavrnjena");
    EXPECT_EQ(vsebina(), prej);
    EXPECT_EQ(ini("Izpisi"), izpisi);
    EXPECT_EQ(ini("EURSIT"), "");
}

TEST_F(Euro, ReportsFolderFollowsItsEuroTwinOnlyWhenTheTwinHasDefinitionsTableOfCases)
{
    const struct {
        const char *primer;
        QString mapa;         // the reports folder in use (and the INI key)
        const char *datoteka; // a file put into the twin; empty: none
        QString pricakovano;
    } primeri[] = {
        {"twin with por*.ini", "/RVizpisi/", "por_x.ini", "/RVizpisieur/"},
        {"twin without definitions", "/MOJEizpisi/", "dok_x.ini", "/MOJEizpisi/"},
        {"capital Izpisi: the folder itself is the twin", "/Izpisi/", "POR_A.INI", "/Izpisi/"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        // Start in tolars again.
        rv().execute("DELETE FROM eursit");
        const QString mapa = program + p.mapa;
        QString dvojcek = mapa;
        dvojcek.replace("izpisi", "izpisieur");
        QDir().mkpath(mapa);
        QDir(dvojcek).removeRecursively();
        QDir().mkpath(dvojcek);
        testsupport::writeIni(dvojcek + p.datoteka, "[Ime]\n");
        session.potIzpisi = mapa;
        testsupport::writeIni(session.potIni, "[POTI]\nIzpisi=" + mapa + "\n");
        sp::pocistiZgodovino();
        odgovori(sp::Da);
        odpri()->Command1->click();
        EXPECT_EQ(messages().last(), kKoncano);
        EXPECT_EQ(ini("Izpisi"), program + p.pricakovano);
    }
}

TEST_F(Euro, Screenshot)
{
    FrmVEUR *w = odpri();
    w->StatusBar1->showMessage("prometvp osnova,tock,vrednost,neizplacano,urna,vnesenaurna");
    QCoreApplication::processEvents();
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/FrmVEUR.png"));
}

} // namespace
