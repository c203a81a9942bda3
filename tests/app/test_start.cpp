#include "AKazalo.h"
#include "AppFixture.h"
#include "FRMupg.h"
#include "GumbSSliko.h"
#include "Konfiguracija.h"
#include "Meni.h"
#include "Okna.h"
#include "Okvare.h"
#include "PisecPara.h"
#include "Povezave.h"
#include "Prijava.h"
#include "Registracija.h"
#include "TestPomoc.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/RWINI1.h"
#include "ui/PoselOkna.h"
#include "ui/PredZapiranjem.h"
#include "ui/zub_forme.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

using testsupport::AppFixture;

namespace
{

TEST(AppIni, CommandLineNamesTheProgramIni)
{
    const struct {
        const char *cmd;
        const char *ini;
    } cases[] = {
        {"", "rv.ini"},
        {"   ", "rv.ini"},
        {"firma2.ini", "firma2.ini"},
        {"\"moj rv.ini\"", "moj rv.ini"},
        {"a.ini;b.ini", "a.ini"},
        {"a.ini,b.ini", "a.ini"},
        {"moj rv.ini", "moj rv.ini"},
        {";b.ini", "rv.ini"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app::imeProgramskegaIni(c.cmd), c.ini) << c.cmd;
}

TEST(AppIni, FolderRules)
{
    const struct {
        const char *value;
        const char *result;
    } cases[] = {
        {"C:\\PLACE\\", "C:\\PLACE\\"},
        {"\\\\server\\share\\", "\\\\server\\share\\"},
        {"PODJETJE\\", "/opt/rv\\PODJETJE\\"},
        {"..\\PODJETJE\\", "/opt/rv\\PODJETJE\\"},
        {"AB\\", "AB\\"},
        {"podatki", "podatki"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app::absolutnaMapa(c.value, "/opt/rv"), c.result) << c.value;
}

TEST_F(AppFixture, CompanyMenuEntriesFromTheIni)
{
    testsupport::writeIni(program + "/rv.ini",
                          "[PROGRAM]\nfirma=Biro\nIZBRANO=7\n[FIRMA7]\nfirma=Podjetje d.o.o.\n"
                          "[FIRMA3]\nrv=x\n");
    auto m = app::meniPodjetij(program + "/rv.ini");
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].indeks, 0);
    EXPECT_EQ(m[0].naziv, "Biro");
    EXPECT_EQ(m[1].indeks, 7);
    testsupport::writeIni(program + "/prazen.ini", "[PROGRAM]\nfirma=Biro\n[FIRMA1]\nrv=x\n");
    EXPECT_TRUE(app::meniPodjetij(program + "/prazen.ini").isEmpty());
}

TEST_F(AppFixture, ReadingSelectsTheSectionAndShowsTheCompany)
{
    testsupport::writeIni(
        program + "/rv.ini",
        "[PROGRAM]\nfirma=Biro\nIZBRANO= 3 \nOS=xpsp2\nMDBINDEX=ne\nODBCDRIVER=ODBC Driver "
        "18\n[FIRMA3]\nfirma=Podjetje Arhiv 2006\n"
        "rv=R\nrvshape=S\npartner=P\nzubsif=Z\nPOTTELMO=T\nEVD=hov\ndospart=C:\\DOS\\\nkolmar=Trinajst znak\n"
        "EURSIT=eur\n");
    session.potIni = program + "/rv.ini";
    int checked = -1;
    app::PrikazPodjetja p = app::beriKonfiguracijo(session, program, [&](int n) { checked = n; }, {});
    EXPECT_EQ(checked, 3);
    EXPECT_EQ(session.sekcijaFirme, "FIRMA3");
    EXPECT_EQ(session.iniRV, "R");
    EXPECT_EQ(session.iniRVshape, "S");
    EXPECT_TRUE(session.osXPSP2);
    EXPECT_TRUE(session.brezIndeksa);
    EXPECT_TRUE(session.evdHOV);
    EXPECT_TRUE(session.jeEUR);
    EXPECT_TRUE(p.telmoOmogoceno);
    EXPECT_TRUE(p.prisotnostOmogoceno);
    EXPECT_TRUE(p.dbPartVidno);
    EXPECT_TRUE(p.labelarhVidna);
    EXPECT_EQ(p.labelarhBesedilo, "Trinajst znak");
    EXPECT_NEAR(p.labelarhVelikost, 12.0 / 13 * 20, 1e-9);
    EXPECT_EQ(p.napis, QString("Podjetje Arhiv 2006") + QString(23, ' ') + "KOLMAR 2000 SALARION");
    EXPECT_EQ(session.delovniImenik, program + "/");
    EXPECT_EQ(db::Connection::defaultOdbcDriver(), "ODBC Driver 18");
    db::Connection::defaultOdbcDriver() = "FreeTDS";
}

// The start of a company, its login and its log; with RV_SQLSERVER=1 the company is a SQL Server
// company's, started through the mode.
class ZagonPodjetja : public AppFixture
{
};

TEST_F(ZagonPodjetja, StartOpensTheCompanyAndLogsTheRun)
{
    testsupport::createCompanyDatabases(program);
    testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nfirma=Biro\nIZBRANO=0\n[POTI]\n" +
                                                   testsupport::companySection("Podjetje d.o.o.") +
                                                   "EURSIT=EUR\n");
    podjetjeNaStrezniku(program);
    const bool streznik = testsupport::nacinSqlServer();
    AKazalo w;
    ASSERT_TRUE(w.nalozi(QString()));
    EXPECT_TRUE(session.cnRV->isOpen());
    EXPECT_TRUE(session.cnZub->isOpen());
    EXPECT_TRUE(session.cnPartner->isOpen());
    EXPECT_EQ(session.sqlRV, streznik);
    EXPECT_EQ(session.sqlZub && session.sqlPartner, streznik);
    // On the server the payroll and its shaping share one connection.
    EXPECT_EQ(session.cnRV == session.cnRVshape, streznik);
    EXPECT_TRUE(session.jeEUR);
    EXPECT_EQ(session.zaokrZnesek, 2);
    EXPECT_GT(session.ulogKljuc, 0);
    EXPECT_TRUE(w.windowTitle().startsWith("Podjetje d.o.o."));
    db::Recordset rs;
    rs.open("SELECT * FROM ulog", session.cnRV.get());
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("uporabnik"), "marko");
    EXPECT_EQ(rs.text("odprta_baza"), program + (streznik ? "/RV.dbo" : "/RV.MDB"));
    EXPECT_TRUE(rs.value("datum_izstopa").isNull());
    // No company sections with names: no company entries.
    EXPECT_FALSE(w.mnufirma(0)->isVisible());
    zub::izhod();
    EXPECT_TRUE(ended);
    db::Connection c;
    c.openFile(program + "/RV.MDB");
    EXPECT_FALSE(c.scalar("SELECT datum_izstopa FROM ulog").isNull());
}

// The main window closed while another window holds work the program's end would drop: that window is
// asked first, and "Ne" keeps the main window and the program as they were (still logged in); "Da"
// ends the program.
TEST_F(ZagonPodjetja, TheMainWindowsCloseAsksAWindowHoldingWorkFirst)
{
    testsupport::createCompanyDatabases(program);
    testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nfirma=Biro\nIZBRANO=0\n[POTI]\n" +
                                                   testsupport::companySection("Podjetje d.o.o.") +
                                                   "EURSIT=EUR\n");
    podjetjeNaStrezniku(program);
    AKazalo w;
    ASSERT_TRUE(w.nalozi(QString()));
    w.show();
    ASSERT_TRUE(testpomoc::pocakajOkno(&w, testpomoc::Odziv::Prikazano));
    struct Delo : QWidget, rv::ui::PredZapiranjem {
        int vprasan = 0;
        bool koncaj = false;
        bool zapriKljub(rv::ui::Zapiranje) override
        {
            ++vprasan;
            return koncaj;
        }
    } delo;
    delo.show();
    ASSERT_TRUE(testpomoc::pocakajOkno(&delo, testpomoc::Odziv::Prikazano));
    EXPECT_FALSE(w.close());
    EXPECT_EQ(delo.vprasan, 1);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(session.cnRV && session.cnRV->isOpen());
    delo.koncaj = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(delo.vprasan, 2);
    EXPECT_TRUE(ended);
}

// The hourglass called outside any command (a window's load, a menu command) lets no events through:
// the program's end asked meanwhile comes once its caller has returned, instead of deleting the caller's
// window under it. Inside the window's command it lets them through and the end waits for the command.
TEST_F(AppFixture, TheHourglassLetsTheProgramsEndInOnlyInsideItsCallersCommand)
{
    app::Okna::registriraj("uraOkno", [] { return new QWidget; });
    for (const bool vUkazu : {false, true}) {
        SCOPED_TRACE(vUkazu ? "inside the window's command" : "outside any command");
        app::ponastaviKonecPrograma();
        app::nastaviKonecPrograma([this] { ended = true; });
        ended = false;
        const QPointer<QWidget> okno = app::Okna::odpri("uraOkno");
        ASSERT_TRUE(okno);
        bool vprasano = false;
        QTimer::singleShot(0, [&vprasano] {
            vprasano = true;
            zub::izhod();
        });
        {
            const auto delo = vUkazu ? rv::ui::PoselOkna::za(okno).zacni("Ura") : std::nullopt;
            ASSERT_EQ(delo.has_value(), vUkazu);
            zubs::uraVklop();
            EXPECT_EQ(vprasano, vUkazu) << "the events passed";
            EXPECT_FALSE(okno.isNull()) << "the caller's window is not deleted under it";
            EXPECT_FALSE(ended);
            zubs::uraIzklop();
        }
        testpomoc::pump();
        EXPECT_TRUE(vprasano);
        EXPECT_TRUE(ended) << "the program ended once the caller had returned";
        EXPECT_TRUE(okno.isNull()) << "the window went with the program";
    }
}

// The log-in and log-out rows of a run, on a file company and (RV_SQLSERVER=1) through the SQL Server
// mode.
class PrijavaVNacinu : public AppFixture
{
};

TEST_F(PrijavaVNacinu, TheRunsLogInAndLogOutRows)
{
    testsupport::createCompanyDatabases(program);
    testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nfirma=Biro\nIZBRANO=0\n[POTI]\n" +
                                                   testsupport::companySection("Podjetje d.o.o.") +
                                                   "EURSIT=EUR\n");
    AKazalo w;
    ASSERT_TRUE(w.nalozi(QString()));
    vNacinSqlServer();
    const int prej = session.ulogKljuc;
    zub::zapisiPrijavo();
    EXPECT_GT(session.ulogKljuc, prej);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    zub::zapisiOdjavo();
    db::Connection &c = testsupport::naDatoteki(*session.cnRV);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM ulog").toInt(), 2);
    EXPECT_EQ(c.scalar("SELECT uporabnik FROM ulog WHERE kljuc = ?", {session.ulogKljuc}).toString(),
              "marko");
    EXPECT_FALSE(c.scalar("SELECT datum_izstopa FROM ulog WHERE kljuc = ?", {session.ulogKljuc}).isNull());
}

TEST_F(ZagonPodjetja, SwitchWritesIzbranoAndANewLogRowAndFailedSwitchReturns)
{
    testsupport::createCompanyDatabases(program);
    testsupport::createCompanyDatabases(program + "/DRUGO");
    testsupport::writeIni(program + "/rv.ini",
                          "[PROGRAM]\nfirma=Biro\nIZBRANO=0\n[POTI]\n" + testsupport::companySection("Prvo") +
                              "[FIRMA2]\n" + testsupport::companySection("Drugo") +
                              "delovni imenik=" + program + "/DRUGO/\n" +
                              "[FIRMA5]\nfirma=Pokvarjeno\nrv=" + testsupport::jetString("NIMA.MDB") +
                              "\nrvshape=" + testsupport::jetString("NIMA.MDB") +
                              "\npartner=" + testsupport::jetString("NIMA.MDB") +
                              "\nzubsif=" + testsupport::jetString("NIMA.MDB") + "\n");
    podjetjeNaStrezniku(program, {{"FIRMA2", program + "/DRUGO"}});
    // The payroll file beneath the session's connection.
    auto placna = [&] {
        return sqlServer ? sqlServer->streznik().file(session.cnRV->connectionString())
                         : session.cnRV->filePath();
    };
    AKazalo w;
    ASSERT_TRUE(w.nalozi(QString()));
    EXPECT_TRUE(w.mnufirma(0)->isVisible());
    EXPECT_TRUE(w.mnufirma(0)->isChecked());
    EXPECT_EQ(w.mnufirma(2)->text(), "Drugo");
    const qlonglong first = session.ulogKljuc;
    ASSERT_TRUE(w.izberiPodjetje(2));
    EXPECT_EQ(RWINI1::citajIni("PROGRAM", "IZBRANO", session.potIni), "2");
    EXPECT_TRUE(w.mnufirma(2)->isChecked());
    EXPECT_FALSE(w.mnufirma(0)->isChecked());
    EXPECT_EQ(placna(), program + "/DRUGO/RV.MDB");
    EXPECT_EQ(session.sqlRV, testsupport::nacinSqlServer());
    EXPECT_GT(session.ulogKljuc, 0);
    // The first company's row got its log-out time.
    db::Connection c;
    c.openFile(program + "/RV.MDB");
    EXPECT_FALSE(c.scalar("SELECT datum_izstopa FROM ulog WHERE KLJUC=?", {first}).isNull());

    // A company whose databases are missing: reported, and the previous one is open again.
    EXPECT_FALSE(w.izberiPodjetje(5));
    EXPECT_TRUE(messages().join("|").contains("Podjetja ni mogoče odpreti"));
    EXPECT_EQ(RWINI1::citajIni("PROGRAM", "IZBRANO", session.potIni), "2");
    EXPECT_TRUE(session.cnRV->isOpen());
    EXPECT_EQ(placna(), program + "/DRUGO/RV.MDB");
    EXPECT_EQ(session.sqlRV, testsupport::nacinSqlServer());
    EXPECT_TRUE(w.mnufirma(2)->isChecked());
    EXPECT_TRUE(w.isEnabled());

    // While a command of another window runs on the connections, the switch is refused with a word
    // and the open company stays, its mark in the menu too.
    rv::sporocilo::pocistiZgodovino();
    {
        QWidget okno;
        rv::ui::PoselOkna posel(&okno);
        const auto delo = posel.zacni(QStringLiteral("Obračun"));
        w.mnufirma(0)->trigger();
        EXPECT_TRUE(messages().join("|").contains("Podjetja ni mogoče zamenjati"))
            << messages().join("|").toStdString();
        EXPECT_EQ(RWINI1::citajIni("PROGRAM", "IZBRANO", session.potIni), "2");
        EXPECT_TRUE(session.cnRV->isOpen());
        EXPECT_EQ(placna(), program + "/DRUGO/RV.MDB");
        EXPECT_TRUE(w.mnufirma(2)->isChecked());
        EXPECT_FALSE(w.mnufirma(0)->isChecked());
    }
}

// A working folder given without its closing "/" is the same folder: the names joined to it (the transfer
// marker, the usage log's database) lie inside it, not beside it under a joined name.
TEST_F(ZagonPodjetja, AWorkingFolderWithOrWithoutItsClosingSlashIsTheSameFolder)
{
    const struct {
        const char *mapa, *vnos;
    } primeri[] = {{"brez", ""}, {"s", "/"}};
    for (const auto &pr : primeri) {
        SCOPED_TRACE(pr.mapa);
        const QString mapa = program + "/firma_" + pr.mapa;
        testsupport::createCompanyDatabases(mapa);
        testsupport::writeIni(mapa + "/prenosvp.ini", "[PRENOS]\n");
        testsupport::writeIni(program + "/rv.ini",
                              "[PROGRAM]\nfirma=Biro\nIZBRANO=0\n[POTI]\n" +
                                  testsupport::companySection("Prvo") + "delovni imenik=" + mapa + pr.vnos +
                                  "\nprenosvp=" + testsupport::jetString("RV.MDB") + "\n");
        {
            AKazalo w;
            ASSERT_TRUE(w.nalozi(QString()));
            EXPECT_EQ(session.delovniImenik, mapa + "/");
            EXPECT_EQ(QDir::currentPath(), mapa);
            EXPECT_TRUE(session.jePrenosVP);
            EXPECT_TRUE(w.akcija("mnuPrenosprometa")->isVisible());
            EXPECT_EQ(session.cnRV->scalar("SELECT odprta_baza FROM ulog").toString(), mapa + "/RV.MDB");
            app::zapriPovezave(session);
        }
        QDir::setCurrent(program);
    }
}

TEST_F(ZagonPodjetja, LoginRightsAndAuditName)
{
    testsupport::createCompanyDatabases(program);
    {
        db::Connection z;
        z.openFile(program + "/ZUBSIF.MDB");
        z.execute("INSERT INTO uporabniki VALUES ('Marko', ?, '01', 'RV')", {app::zgostiGeslo("Tajno")});
        z.execute("INSERT INTO uporabniki VALUES ('Ana', 'staro', '00', 'RV')");
        z.execute("INSERT INTO uporabniki VALUES ('Marko', 'x', '00', 'EV')");
    }
    testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nIZBRANO=0\n[POTI]\n" +
                                                   testsupport::companySection("P") +
                                                   "EVD=HOV\ndospart=C:\\DOS\\\n");
    podjetjeNaStrezniku(program);
    // The login dialog is driven from inside its own modal loop.
    int step = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || d->objectName() != "frmLogin")
            return;
        poll.stop();
        auto *user = d->findChild<QLineEdit *>("txtUserName");
        auto *pass = d->findChild<QLineEdit *>("txtPassword");
        auto *ok = d->findChild<QPushButton *>("cmdOK");
        user->setText("nihče");
        ok->click();
        user->setText("marko");
        pass->setText("napak");
        ok->click();
        pass->setText("  TAJNO ");
        d->findChild<QCheckBox *>("Check1")->setChecked(true);
        step = 1;
        ok->click();
    });
    poll.start();
    AKazalo w;
    ASSERT_TRUE(w.nalozi(QString()));
    EXPECT_EQ(step, 1);
    const QStringList msgs = messages();
    EXPECT_TRUE(msgs.contains("Uporabnik ne obstaja, poskusi znova!"));
    EXPECT_TRUE(msgs.contains("Napačno geslo, poskusi znova!"));
    EXPECT_EQ(session.nivoUporabnika, "01");
    EXPECT_EQ(session.imeUporabnika, "marko");
    EXPECT_EQ(session.uporabnikZapis, "marko");
    EXPECT_FALSE(w.akcija("vzdrževanje")->isEnabled());
    EXPECT_FALSE(w.akcija("mnuUporabniki")->isEnabled());
    EXPECT_FALSE(w.akcija("zakljucki")->isEnabled());
    // The remembered login keeps the name, never the password.
    EXPECT_EQ(RWINI1::citajIni("PRIJAVA", "UPORABNIK", "TOSREG"), "marko");
    EXPECT_EQ(RWINI1::citajIni("PRIJAVA", "GESLO", "TOSREG"), "");

    // Level "00" keeps every right; "0", "" and "10" do not. With the windows and
    // commands present, only the rights decide what is greyed.
    for (const char *u : {"vzdrževanje", "ponastavi2012", "DBpart"})
        app::Okna::registrirajUkaz(u, [] {});
    for (const char *o : {"sifuporabniki", "sifuporabnikiEVD", "FrmOTV", "sifvp"})
        app::Okna::registriraj(o, [] { return new QWidget; });
    const struct {
        const char *level;
        bool all;
    } levels[] = {{"00", true}, {"01", false}, {"10", false}, {"A1", false}, {"", false}, {"0", false}};
    for (const auto &l : levels) {
        zub::nastaviPravice(l.level);
        for (const char *entry :
             {"vzdrževanje", "mnuUporabniki", "uporabnikiEVD", "zakljucki", "ponastavi2012", "DBpart"})
            EXPECT_EQ(w.akcija(entry)->isEnabled(), l.all) << l.level << " " << entry;
        EXPECT_TRUE(w.akcija("vrsteprometov")->isEnabled()) << l.level;
        EXPECT_EQ(zub::vsePravice(l.level), l.all) << l.level;
    }
    app::Okna::pocistiRegister();
}

TEST_F(AppFixture, LegacyPasswordIsHashedAtFirstLogin)
{
    bool legacy = false;
    EXPECT_TRUE(app::preveriGeslo(" STARO ", "staro", &legacy));
    EXPECT_TRUE(legacy);
    EXPECT_FALSE(app::preveriGeslo("staro", "staro ", &legacy));
    const QString h = app::zgostiGeslo("Geslo1");
    EXPECT_TRUE(h.startsWith("$argon2"));
    EXPECT_NE(h, app::zgostiGeslo("Geslo1")); // salted
    EXPECT_TRUE(app::preveriGeslo("  geslo1 ", h, &legacy));
    EXPECT_FALSE(legacy);
    EXPECT_FALSE(app::preveriGeslo("geslo2", h));
}

TEST_F(ZagonPodjetja, UnreadableUserListRefusesTheLogin)
{
    testsupport::createCompanyDatabases(program);
    {
        db::Connection z;
        z.openFile(program + "/ZUBSIF.MDB");
        z.execute("DROP TABLE uporabniki");
    }
    testsupport::writeIni(program + "/rv.ini",
                          "[PROGRAM]\nIZBRANO=0\n[POTI]\n" + testsupport::companySection("P"));
    podjetjeNaStrezniku(program);
    AKazalo w;
    EXPECT_FALSE(w.nalozi(QString()));
    EXPECT_TRUE(ended);
    EXPECT_EQ(session.ulogKljuc, 0);
}

TEST_F(AppFixture, MenuHasItsFiveMenusAndRepeatButton)
{
    AKazalo w;
    QStringList menus;
    for (QAction *a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Datoteka", "&Šifranti", "&Vnosi in obračun", "&Izpisi", "&Pomoč"}));
    EXPECT_FALSE(w.pisigumb()->isVisible());
    // A registered report window: its command opens it and sets the repeat button.
    int created = 0;
    app::Okna::registriraj("Izpisizpl", [&] {
        ++created;
        auto *x = new QWidget;
        x->setObjectName("Izpisizpl");
        return x;
    });
    w.show();
    app::Okna::registriraj("Obracun", [] { return new QWidget; });
    AKazalo w2;
    w2.show();
    ASSERT_TRUE(w2.akcija("izplacilne_list")->isEnabled());
    EXPECT_FALSE(w2.akcija("rek1")->isEnabled());
    w2.akcija("izplacilne_list")->trigger();
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(w2.pisigumb()->isVisible());
    EXPECT_EQ(w2.pisigumb()->text(), "&Izplačilne liste");
    w2.akcija("obracuni")->trigger();
    EXPECT_EQ(w2.pisigumb()->text(), "&Izplačilne liste");
    w2.pisigumb()->click();
    EXPECT_EQ(created, 1); // the single instance came to the front
    app::Okna::pocistiRegister();
}

// The repeat button takes every report caption whole: broken between words, in a smaller letter
// where needed, never cut off at its edges.
TEST_F(AppFixture, TheRepeatButtonShowsEveryReportCaptionWhole)
{
    for (const app::MeniVnos &v : app::meniVnosi())
        if (v.ponovi)
            app::Okna::registriraj(QString::fromLatin1(v.okno), [] { return new QWidget; });
    AKazalo w;
    w.show();
    auto *g = dynamic_cast<app::GumbSSliko *>(w.pisigumb());
    ASSERT_NE(g, nullptr);
    int dvovrsticnih = 0;
    for (const app::MeniVnos &v : app::meniVnosi()) {
        if (!v.ponovi)
            continue;
        QAction *a = w.akcija(QString::fromLatin1(v.kontrola));
        ASSERT_NE(a, nullptr) << v.kontrola;
        if (!a->isEnabled())
            continue;
        a->trigger();
        SCOPED_TRACE(g->text().toStdString());
        ASSERT_TRUE(g->isVisible());
        const QStringList vrstice = g->vrstice();
        const QFontMetrics fm(g->pisava());
        for (const QString &t : vrstice)
            EXPECT_LE(fm.horizontalAdvance(QString(t).remove('&')), g->prostor().width()) << t.toStdString();
        EXPECT_LE(g->visina(), g->prostor().height());
        EXPECT_EQ(vrstice.join(' ').remove('&'), g->text().simplified().remove('&'));
        dvovrsticnih += vrstice.size() > 1;
        app::Okna::zapriVse();
    }
    EXPECT_GT(dvovrsticnih, 0);
    testpomoc::posnemiNaZaslonu(&w, "AKazalo_ponovi.png");
    app::Okna::pocistiRegister();
}

} // namespace

namespace
{

class OpeningFlags : public AppFixture
{
protected:
    void open(const QString &rvString, const QString &program_ = QString())
    {
        testsupport::createCompanyDatabases(program);
        QString poti = testsupport::companySection("P");
        if (!rvString.isEmpty())
            poti.replace(QRegularExpression("^rv=.*$", QRegularExpression::MultilineOption),
                         "rv=" + rvString);
        testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nIZBRANO=0\n" + program_ + "[POTI]\n" + poti);
        session.potIni = program + "/rv.ini";
        w = std::make_unique<AKazalo>();
        w->odpribaze();
    }
    std::unique_ptr<AKazalo> w;
};

TEST_F(OpeningFlags, WithoutIndexesThePayrollConnectionIsTheShapingOne)
{
    open(QString(), "MDBINDEX=ne\n");
    EXPECT_TRUE(session.brezIndeksa);
    EXPECT_EQ(session.cnRV, session.cnRVshape);
    EXPECT_TRUE(session.osXPSP2);
    EXPECT_FALSE(session.sqlRV);
}

TEST_F(OpeningFlags, ServerPayrollWithFileShapingStringSharesTheShapingConnection)
{
    QFile ini(QStringLiteral("/etc/odbcinst.ini"));
    if (!ini.open(QIODevice::ReadOnly) || !ini.readAll().contains("[SQLite3]"))
        GTEST_SKIP() << "no SQLite3 ODBC driver";
    open("Provider=sqlncli11;Driver=SQLite3;Database=" + program + "/RV.MDB");
    EXPECT_TRUE(session.sqlRV);
    EXPECT_EQ(session.cnRV, session.cnRVshape);
    EXPECT_EQ(session.cnRV->commandTimeout(), 2000);
    EXPECT_FALSE(session.cnRV->isSqlServer()); // opened with the shaping string, a file
}

// A kill between the renames of a bank file and its XML leaves one new beside one old; the next
// start puts both old ones back and says so.
TEST_F(OpeningFlags, AKillBetweenTwoFilesPutInPlaceTogetherIsUndoneAtTheNextStart)
{
    open(QString());
    const QString mapa = QDir::cleanPath(paths::host(session.delovniImenik));
    const QString a = mapa + "/DO12345678.txt", b = mapa + "/ZbsMnozicnaPlacila_12345678.xml";
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
    session.closeConnections();
    w.reset();
    ASSERT_TRUE(
        pisecpara::ubit(pisecpara::pisiPar(a, b, [] { okvare::ubij(okvare::Vrsta::Preimenovanje, 2); })));
    ASSERT_EQ(testpomoc::bytesOf(a), "novo") << "the kill left the first file new";

    rv::sporocilo::pocistiZgodovino();
    w = std::make_unique<AKazalo>();
    w->odpribaze();
    EXPECT_EQ(testpomoc::bytesOf(a), "staro");
    EXPECT_EQ(testpomoc::bytesOf(b), "staro");
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    EXPECT_TRUE(rv::sporocilo::zgodovina().first().besedilo.contains(a));
    EXPECT_TRUE(rv::sporocilo::zgodovina().first().besedilo.contains("prejšnje datoteke"));
    // A second start has nothing to put back.
    session.closeConnections();
    rv::sporocilo::pocistiZgodovino();
    w = std::make_unique<AKazalo>();
    w->odpribaze();
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
}

TEST_F(OpeningFlags, CurrencyTableDecidesBeforeTheIniSwitch)
{
    const struct {
        const char *row; // nullptr: the table exists but is empty
        const char *ini;
        bool euro;
    } cases[] = {{"EUR", "SIT", true},
                 {"eur", "EUR", false},
                 {"SIT", "EUR", false},
                 {nullptr, "eur", true},
                 {nullptr, "", false}};
    for (const auto &c : cases) {
        for (const char *f : {"RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB"})
            QFile::remove(program + "/" + f);
        testsupport::createCompanyDatabases(program);
        {
            db::Connection rv;
            rv.openFile(program + "/RV.MDB");
            rv.execute("CREATE TABLE eursit (eursit TEXT(3), datum DATETIME, Tecaj DOUBLE)");
            if (c.row)
                rv.execute("INSERT INTO eursit (eursit) VALUES (?)", {QString(c.row)});
        }
        testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nIZBRANO=0\n[POTI]\n" +
                                                       testsupport::companySection("P") + "EURSIT=" + c.ini +
                                                       "\n");
        podjetjeNaStrezniku(program);
        session.potIni = program + "/rv.ini";
        AKazalo k;
        k.odpribaze();
        EXPECT_EQ(session.sqlRV, testsupport::nacinSqlServer());
        EXPECT_EQ(session.jeEUR, c.euro) << (c.row ? c.row : "(empty)") << " " << c.ini;
        EXPECT_EQ(session.zaokrZnesek, c.euro ? 2 : 1);
        EXPECT_EQ(session.zaokrObrazec, c.euro ? 2 : 0);
        session.closeConnections();
    }
}

} // namespace

namespace
{

TEST_F(AppFixture, TransferMarkerIsFoundInsideAWorkingFolderWithoutItsFinalSeparator)
{
    QDir().mkpath(program + "/DRUGO");
    testsupport::writeIni(program + "/DRUGO/prenosvp.ini", "[x]\n");
    testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nIZBRANO=0\n[POTI]\nfirma=P\ndelovni imenik=" +
                                                   program + "/DRUGO\nprenosvp=Data Source=X.MDB\n");
    session.potIni = program + "/rv.ini";
    const app::PrikazPodjetja p = app::beriKonfiguracijo(session, program, {}, {});
    EXPECT_TRUE(p.prenosVP);
    EXPECT_TRUE(session.jePrenosVP);
    EXPECT_EQ(session.iniPrenosvp, "Data Source=X.MDB");
    EXPECT_EQ(QDir::currentPath(), program + "/DRUGO");
}

} // namespace

namespace
{

// The program's end, or a second switch, asked while a company is being opened (at the start, at a
// switch, in the upgrade the opening offers): the opening runs to its end on the connections it
// opened, the program ends after it and names what ran, a second switch is refused.
struct OdpiranjeVrstica {
    const char *ime;
    bool zamenjava;      // a switch from the first company to the second; else the start
    bool posodobitev;    // an upgrade template waits in the working folder
    bool drugaZamenjava; // a switch to the first company is asked instead of the end
    const char *tekli;   // the commands the end names in the order they ended, each "dokončano"
};

void PrintTo(const OdpiranjeVrstica &u, std::ostream *os)
{
    *os << u.ime;
}

class OdpiranjeMedKoncem : public ZagonPodjetja, public ::testing::WithParamInterface<OdpiranjeVrstica>
{
};

TEST_P(OdpiranjeMedKoncem, TheOpeningRunsToItsEndOnItsOwnConnectionsAndTheProgramEndsAfterIt)
{
    const OdpiranjeVrstica &u = GetParam();
    testsupport::createCompanyDatabases(program);
    testsupport::createCompanyDatabases(program + "/DRUGO");
    testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nfirma=Biro\nIZBRANO=0\n[POTI]\n" +
                                                   testsupport::companySection("Prvo") + "[FIRMA2]\n" +
                                                   testsupport::companySection("Drugo") +
                                                   "delovni imenik=" + program + "/DRUGO/\n");
    podjetjeNaStrezniku(program, {{"FIRMA2", program + "/DRUGO"}});
    auto placna = [&] {
        return sqlServer ? sqlServer->streznik().file(session.cnRV->connectionString())
                         : session.cnRV->filePath();
    };
    const bool datoteke = !testsupport::nacinSqlServer();
    if (u.posodobitev)
        // The live payroll file's tables, and one more.
        testsupport::createDatabase(
            program + "/RV.upg",
            {"CREATE TABLE ulog (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, uporabnik TEXT(50) COLLATE SL, "
             "datum_vstopa DATETIME, odprta_baza TEXT(255) COLLATE SL, datum_izstopa DATETIME)",
             "CREATE TABLE rv_links (name TEXT PRIMARY KEY COLLATE SL, target TEXT)",
             "CREATE TABLE novatabela (sifra TEXT(5) COLLATE SL)"});
    app::registrirajOkna();
    AKazalo w;
    if (u.zamenjava) {
        ASSERT_TRUE(w.nalozi(QString()));
    }
    QWidget *nosilec = qobject_cast<QWidget *>(app::Okna::poselUkazov().parent());
    ASSERT_NE(nosilec, nullptr);
    const QPointer<QWidget> ziv(nosilec);
    rv::sporocilo::pocistiZgodovino();

    bool vUkazu = false, vPosodobitvi = false, kliknjeno = false, vprasano = false;
    bool konecMed = true, zivMed = false;
    QTimer med;
    QObject::connect(&med, &QTimer::timeout, [&] {
        if (!vUkazu || vprasano || (u.posodobitev && !vPosodobitvi))
            return;
        vprasano = true;
        if (u.drugaZamenjava) {
            w.mnufirma(0)->trigger();
        } else {
            zub::izhod();
            konecMed = ended;
        }
        zivMed = !ziv.isNull();
    });
    // The upgrade's window is answered from inside its own modal loop, as the operator answers it.
    QTimer gumb;
    QObject::connect(&gumb, &QTimer::timeout, [&] {
        auto *d = qobject_cast<FRMupg *>(QApplication::activeModalWidget());
        if (!d || kliknjeno)
            return;
        kliknjeno = true;
        vPosodobitvi = true;
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        vPosodobitvi = false;
    });
    med.start(0);
    gumb.start(0);
    vUkazu = true;
    const bool odprto =
        u.zamenjava ? (w.mnufirma(2)->trigger(), w.mnufirma(2)->isChecked()) : w.nalozi(QString());
    vUkazu = false;
    med.stop();
    gumb.stop();
    ASSERT_TRUE(vprasano);
    EXPECT_EQ(kliknjeno, u.posodobitev);
    EXPECT_TRUE(zivMed);
    if (u.drugaZamenjava) {
        // Refused: the first switch went through whole, on the second company's own connections.
        EXPECT_TRUE(odprto);
        EXPECT_TRUE(messages().join("|").contains("Podjetja ni mogoče zamenjati"))
            << messages().join("|").toStdString();
        EXPECT_EQ(RWINI1::citajIni("PROGRAM", "IZBRANO", session.potIni), "2");
        EXPECT_TRUE(session.cnRV->isOpen() && session.cnZub->isOpen() && session.cnPartner->isOpen());
        EXPECT_EQ(placna(), program + "/DRUGO/RV.MDB");
        EXPECT_TRUE(w.mnufirma(2)->isChecked());
        EXPECT_FALSE(w.mnufirma(0)->isChecked());
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(ended);
        app::Okna::pocistiRegister();
        AKazalo::nastaviPosodobitev({});
        return;
    }
    EXPECT_FALSE(konecMed) << "the program waits for the opening";
    EXPECT_TRUE(odprto);
    testpomoc::pump();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(ziv.isNull());
    // Closed by the end, after the opening: none was opened after it.
    EXPECT_FALSE(session.cnRV->isOpen() || session.cnZub->isOpen() || session.cnPartner->isOpen());
    EXPECT_EQ(RWINI1::citajIni("PROGRAM", "IZBRANO", session.potIni), u.zamenjava ? "2" : "0");
    if (u.posodobitev && datoteke) {
        EXPECT_TRUE(QFileInfo::exists(program + "/RV.OLD"));
        EXPECT_FALSE(QFileInfo::exists(program + "/RV.upg"));
    }
    QString besedilo = QStringLiteral("Program se zapira. Ukazi, ki so še tekli:");
    for (const QString &t : QString::fromUtf8(u.tekli).split('|'))
        besedilo += "\r" + t + ": dokončano";
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), besedilo) << messages().join("\n").toStdString();
    app::Okna::pocistiRegister();
    AKazalo::nastaviPosodobitev({});
}

const OdpiranjeVrstica odpiranja[] = {
    {"Zagon", false, false, false, "Odpiranje podjetja"},
    // Each told as it ended: the upgrade inside the opening first.
    {"ZagonSPosodobitvijo", false, true, false, "POSODOBITEV PODATKOVNE BAZE RV.upg|Odpiranje podjetja"},
    {"Zamenjava", true, false, false, "Zamenjava podjetja"},
    {"DrugaZamenjava", true, false, true, ""},
};

INSTANTIATE_TEST_SUITE_P(Odpiranje, OdpiranjeMedKoncem, ::testing::ValuesIn(odpiranja),
                         [](const ::testing::TestParamInfo<OdpiranjeVrstica> &i) { return i.param.ime; });

} // namespace
