// The lists that add to the form: users, group selectors, the recalculations
// of tariff classes and commuting routes; the main menu opening every list.

#include "AKazalo.h"
#include "Meni.h"
#include "Prijava.h"
#include "RegistracijaSifranti.h"
#include "SifrantFixture.h"
#include "db/Recordset.h"
#include "text/Keys.h"
#include "ui/Gridt.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

class Okna : public SifrantFixture
{
protected:
    QStringList uporabniki()
    {
        QStringList out;
        for (const auto &r : testsupport::naDatoteki(cn("Z"))
                                 .query("SELECT uporabnik, nivo, tip FROM uporabniki ORDER BY rowid")
                                 .rows)
            out << r[0].toString() + "/" + r[1].toString() + "/" + r[2].toString();
        return out;
    }
};

TEST_F(Okna, UsersGetLevelsAndHashedPasswordsAndTheLastTopLevelStays)
{
    codelists::Sifrant &w = odpri("sifuporabniki");
    // An empty list warns when the window becomes active.
    w.obAktivirano();
    EXPECT_TRUE(sporocila().startsWith("UPORABNIKI ŠE NISO DEFINIRANI."));
    sp::pocistiZgodovino();

    vnesi(-1, 1, "GESLO"); // a password before the name: refused without a word
    EXPECT_EQ(sporocila(), "");
    EXPECT_TRUE(uporabniki().isEmpty());
    vnesi(-1, 0, "MARKO");
    vnesi(-1, 0, "ANA");
    EXPECT_EQ(uporabniki(), (QStringList{"MARKO/00/RV", "ANA/01/RV"}));
    vnesi(-1, 0, "MARKO"); // the same name for the same program: silent refusal
    EXPECT_EQ(uporabniki().size(), 2);
    cn("Z").execute("INSERT INTO uporabniki (uporabnik, nivo, tip) VALUES ('PETER','00','EV')");

    vnesi(0, 1, "skrivno");
    const QString hash = cn("Z").scalar("SELECT geslo FROM uporabniki WHERE uporabnik='MARKO'").toString();
    EXPECT_NE(hash, "skrivno");
    EXPECT_TRUE(app::preveriGeslo("SKRIVNO", hash));
    EXPECT_EQ(w.model()->index(0, 1).data().toString(), "********");
    EXPECT_EQ(w.model()->index(0, 1).data(Qt::EditRole).toString(), "");
    EXPECT_EQ(w.razsiritev()->skritaPolja(), QStringList{"geslo"});

    struct P {
        int vrstica, stolpec;
        QString vnos;
        QString sporocila;
        QStringList po;
    };
    const QString nivo = "Vsaj en uporabnik mora imeti definiran najvišji nivo (00), sprememba nivoja ni "
                         "dovoljena [Opozorilo]";
    const P primeri[] = {
        {1,
         2,
         "A1",
         "Nivo mora biti dvomestna številka (npr. 00 ali 01)! [Napaka]",
         {"MARKO/00/RV", "ANA/01/RV", "PETER/00/EV"}},
        {1,
         2,
         "1",
         "Nivo mora biti dvomestna številka (npr. 00 ali 01)! [Napaka]",
         {"MARKO/00/RV", "ANA/01/RV", "PETER/00/EV"}},
        {0, 2, "01", nivo, {"MARKO/00/RV", "ANA/01/RV", "PETER/00/EV"}},
        {1, 2, "00", "", {"MARKO/00/RV", "ANA/00/RV", "PETER/00/EV"}},
        {0, 2, "01", "", {"MARKO/01/RV", "ANA/00/RV", "PETER/00/EV"}},
        {1, 2, "02", nivo, {"MARKO/01/RV", "ANA/00/RV", "PETER/00/EV"}},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(p.vnos.toStdString());
        sp::pocistiZgodovino();
        vnesi(p.vrstica, p.stolpec, p.vnos);
        EXPECT_EQ(sporocila(), p.sporocila);
        EXPECT_EQ(uporabniki(), p.po);
    }
    // The only "00" user of the program cannot be deleted while others remain.
    sp::pocistiZgodovino();
    w.Tabela->setCurrentIndex(w.model()->index(1, 0));
    w.gumb("Brisanje");
    EXPECT_EQ(sporocila(), "Vsaj en uporabnik mora imeti definiran najvišji nivo (00), brisanje uporabnika "
                           "ni dovoljena [Opozorilo]");
    EXPECT_EQ(uporabniki().size(), 3);
    // "Novi" and Insert do nothing here.
    w.gumb("Novi");
    QTest::keyClick(w.Tabela, Qt::Key_Insert);
    EXPECT_EQ(urejevalnik(), nullptr);
    w.Tabela->setCurrentIndex(w.model()->index(0, 0));
    w.gumb("Brisanje");
    EXPECT_EQ(uporabniki(), (QStringList{"ANA/00/RV", "PETER/00/EV"}));
    vnesi(-1, 0, "BOJAN");
    vnesi(1, 1, "geslo2");
    EXPECT_EQ(uporabniki(), (QStringList{"ANA/00/RV", "PETER/00/EV", "BOJAN/01/RV"}));
    EXPECT_EQ(w.model()->index(1, 1).data().toString(), "********");
    posnetek("sifuporabniki");
}

TEST_F(Okna, GroupSelectorsFilterFillAndShowRelatedNames)
{
    izvedi("RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ'),('02','ZZ'),('03','Zaposlovanje');"
                 "INSERT INTO sk_prisp VALUES ('01','01','D'),('01','03','N'),('02','01','D')");
    codelists::Sifrant &w = odpri("sifskprisp");
    ASSERT_EQ(w.model()->steviloZapisov(), 3);
    const int naz = w.stolpec("naz");
    const int sifraP = w.stolpec("sifra_p");
    EXPECT_EQ(w.model()->index(0, naz).data().toString(), "PIZ");
    EXPECT_EQ(w.model()->index(1, naz).data().toString(), "Zaposlovanje");
    EXPECT_EQ(w.Tabela->horizontalHeader()->visualIndex(sifraP), 0);
    auto *skp = w.findChild<QComboBox *>("Skp");
    ASSERT_NE(skp, nullptr);
    auto enter = [&](const QString &t) {
        skp->setFocus();
        skp->setEditText(t);
        QTest::keyClick(skp, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            keys::flush();
            QApplication::processEvents();
        }
    };
    enter("01");
    EXPECT_EQ(w.model()->steviloZapisov(), 2);
    EXPECT_EQ(w.naslovTiska(), "SKUPINE PRISPEVKOV   sifra='01'");
    // Insert, then the contribution code: saved in group 01, paid.
    QTest::keyClick(w.Tabela, Qt::Key_Insert);
    ASSERT_NE(urejevalnik(), nullptr);
    QTest::keyClick(urejevalnik(), Qt::Key_Escape);
    vnesi(-1, sifraP, "02");
    EXPECT_EQ(testsupport::naDatoteki(cn())
                  .scalar("SELECT sifra || '/' || placan FROM sk_prisp WHERE sifra_p='02'")
                  .toString(),
              "01/D");
    // An apostrophe in the selector is a value, not a broken filter.
    enter("O'X");
    EXPECT_EQ(w.model()->steviloZapisov(), 0);
    // With an empty selector a new row goes to group "00".
    enter("");
    vnesi(-1, sifraP, "03");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM sk_prisp WHERE sifra='00' AND sifra_p='03'").toInt(), 1);
    w.ponovnoBeri();
    posnetek("sifskprisp");

    izvedi("RV", "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo'),('02','Nadure');"
                 "INSERT INTO sk_osnov (sifra, vp, tip) VALUES ('A','01','1')");
    codelists::Sifrant &o = odpri("sifskosnov");
    EXPECT_EQ(o.model()->index(0, o.stolpec("naz")).data().toString(), "Redno delo");
    vnesi(-1, o.stolpec("vp"), "02");
    EXPECT_EQ(testsupport::naDatoteki(cn())
                  .scalar("SELECT sifra || '/' || tip FROM sk_osnov WHERE vp='02'")
                  .toString(),
              "00/1");
}

TEST_F(Okna, TariffRecalculations)
{
    izvedi(
        "RV",
        "INSERT INTO razredi VALUES ('0','Osnova',1,850),('1','Prvi',1.2,0),('2','Drugi',1.15,0),"
        "('5','Peti',NULL,1000);"
        "INSERT INTO enote VALUES ('01','Proizvodnja',176,0),('02','Brez fonda',0,0);"
        "INSERT INTO sifzaposleni (oznaka, priimek, ime, razmerje, razred, usposobljenost, brutoura) VALUES "
        "('000001','Novak','Ana','D','5','01',1),('000002','Kos','Bor','D','5','02',2),"
        "('000003','Zupan','Cene','P','5','01',3),('000004','Horvat','Dea','D',NULL,'01',4)");
    codelists::Sifrant &w = odpri("sifrazredi");
    // A row the database refuses undoes the whole recalculation.
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER zavrni BEFORE UPDATE ON razredi WHEN NEW.razred='2' BEGIN SELECT "
        "RAISE(ABORT, 'zaklenjeno'); END");
    w.findChild<QPushButton *>("Command2")->click();
    EXPECT_TRUE(sporocila().startsWith("Preračun ni uspel; podatki so ostali nespremenjeni."));
    EXPECT_DOUBLE_EQ(cn().scalar("SELECT vrednost FROM razredi WHERE razred='1'").toDouble(), 0.0);
    EXPECT_EQ(w.model()->index(1, 3).data().toString(), "0,00");
    testsupport::naDatoteki(cn()).execute("DROP TRIGGER zavrni");
    sp::pocistiZgodovino();
    auto brutoura = [&](const char *o) {
        return cn()
            .scalar(QStringLiteral("SELECT brutoura FROM sifzaposleni WHERE oznaka='%1'").arg(o))
            .toDouble();
    };
    w.findChild<QPushButton *>("Command2")->click();
    EXPECT_DOUBLE_EQ(cn().scalar("SELECT vrednost FROM razredi WHERE razred='1'").toDouble(), 1020.0);
    EXPECT_DOUBLE_EQ(cn().scalar("SELECT vrednost FROM razredi WHERE razred='2'").toDouble(), 977.5);
    // Hourly rates by the monthly hours: rounded up to the next ten-thousandth.
    auto *mur = w.findChild<QComboBox *>("Mur");
    struct U {
        QString ure;
        double pricakovano;
        QString sporocilo;
    };
    cn().execute("UPDATE razredi SET vrednost=1000 WHERE razred='5'");
    const U primeri[] = {
        {"176", 5.6819, "Število preračunanih urnih postavk: 2 [Opravilo je končano]"},
        {"160", 6.25, "Število preračunanih urnih postavk: 2 [Opravilo je končano]"},
        {"168 ur", 5.9524, "Število preračunanih urnih postavk: 2 [Opravilo je končano]"},
        {"abc", 5.9524, "Število preračunanih urnih postavk: 0 [Opravilo je končano]"},
        {"", 5.9524, "Za preračun urnih postavk je potreben vnos mesečnega števila ur! [Napaka]"}};
    for (const U &u : primeri) {
        SCOPED_TRACE(u.ure.toStdString());
        sp::pocistiZgodovino();
        mur->setEditText(u.ure);
        w.findChild<QPushButton *>("Command1")->click();
        EXPECT_DOUBLE_EQ(brutoura("000001"), u.pricakovano);
        EXPECT_EQ(sporocila(), u.sporocilo);
    }
    EXPECT_DOUBLE_EQ(brutoura("000003"), 3.0); // not employed: never changed
    // By the work unit's hour fund: rounded; a unit without a fund is skipped with its message.
    sp::pocistiZgodovino();
    w.findChild<QPushButton *>("Command3")->click();
    EXPECT_DOUBLE_EQ(brutoura("000001"), 5.6818);
    EXPECT_DOUBLE_EQ(brutoura("000002"), 5.9524);
    EXPECT_EQ(sporocila(), "Za zaposlenega: Kos Bor ni fonda ur [Napaka] | "
                           "Za zaposlenega: Horvat Dea izračun ni možen [Opozorilo] | "
                           "Število preračunanih urnih postavk: 1 [Opravilo je končano]");
    // Each message keeps the icon of what it is about: a missing fund stops that employee, a
    // missing class or unit only warns, the count informs.
    {
        QList<int> znaki;
        for (const auto &z : sp::zgodovina())
            znaki << z.gumbi;
        EXPECT_EQ(znaki, (QList<int>{sp::Kriticno, sp::Opozorilo, sp::Informacija}));
    }
    // Without class "0" the class values stay.
    cn().execute("DELETE FROM razredi WHERE razred='0'");
    sp::pocistiZgodovino();
    w.findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(sporocila(), "Osnova - tarifni razred '0' ne obstaja v šifrantu! [Napaka]");
    posnetek("sifrazredi");
}

TEST_F(Okna, CommutingRouteRecalculations)
{
    izvedi("RV", "INSERT INTO relacije VALUES "
                 "('A','Kranj',330,0,12.5),('B','Bled',250,0,0),('C','Jesenice',25,0,NULL)");
    codelists::Sifrant &w = odpri("sifrelacije");
    auto dnevni = [&] {
        QStringList out;
        for (const auto &r : cn().query("SELECT znesekdan FROM relacije ORDER BY relacija").rows)
            out << QString::number(r[0].toDouble(), 'f', 2);
        return out.join(' ');
    };
    struct P {
        const char *kombo, *gumb;
        QString vnos;
        QString dnevni;
        QString sporocilo;
    };
    const P primeri[] = {
        {"mdni", "Command1", "22", "15.00 11.36 1.14", "Preračun je končan! [Opravljeno]"},
        {"mdni", "Command1", "21 dni", "15.71 11.90 1.19", "Preračun je končan! [Opravljeno]"},
        {"mdni", "Command1", "8", "41.25 31.25 3.12", "Preračun je končan! [Opravljeno]"},
        {"mdni", "Command1", "abc", "41.25 31.25 3.12", ""},
        {"mdni", "Command1", "", "41.25 31.25 3.12",
         "Za preračun je potreben vnos števila dni v mesecu! [Napaka]"},
        {"mkm", "Command2", "21", "262.50 0.00 0.00", "Preračun je končan! [Opravljeno]"},
        {"mkm", "Command2", "0,09", "1.12 0.00 0.00", "Preračun je končan! [Opravljeno]"},
        {"mkm", "Command2", "abc", "1.12 0.00 0.00",
         "Za preračun je potreben vnos zneska kilometrine! [Napaka]"},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(p.vnos.toStdString());
        sp::pocistiZgodovino();
        w.findChild<QComboBox *>(p.kombo)->setEditText(p.vnos);
        w.findChild<QPushButton *>(p.gumb)->click();
        EXPECT_EQ(dnevni(), p.dnevni);
        EXPECT_EQ(sporocila(), p.sporocilo);
    }
    // A new route saved with its code and description gets zeros.
    vnesi(-1, 0, "D");
    EXPECT_EQ(
        cn().scalar(
                "SELECT count(*) FROM relacije WHERE relacija='D' AND znesekmes = 0 AND znesekdan = 0 AND "
                "km = 0")
            .toInt(),
        1);
}

TEST_F(Okna, CostCentreTotalsAreBlueAtOneAndRedOtherwise)
{
    izvedi(
        "Z",
        "INSERT INTO nalogi (nalog, Faktor, Faktor2, Faktor3) VALUES ('1', 0.5, 1, 0.2),('2', 0.5, 0, 0.2)");
    codelists::Sifrant &w = odpri("sifNAL");
    auto *f1 = w.findChild<QLabel *>("F1");
    auto *f3 = w.findChild<QLabel *>("F3");
    EXPECT_TRUE(f1->styleSheet().contains("0,0,255"));
    EXPECT_TRUE(f3->styleSheet().contains("255,0,0"));
    vnesi(1, 4, "0,8");
    EXPECT_TRUE(f3->styleSheet().contains("0,0,255"));
}

TEST_F(Okna, EveryCodeListEntryOfTheMenuOpensItsWindow)
{
    // The company of this fixture, started by the main window as the program starts.
    session.closeConnections();
    paths::setProgramFolder(dir.path());
    paths::setWindowsUserName("marko");
    QFile ini(dir.filePath("rv.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    const QString jet = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
    ini.write(QStringLiteral(
                  "[PROGRAM]\r\nfirma=Biro\r\nIZBRANO=0\r\n[POTI]\r\nfirma=Podjetje\r\nrv=%1RV.MDB\r\n"
                  "rvshape=Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB\r\n"
                  "partner=%1PARTNER.MDB\r\nzubsif=%1ZUBSIF.MDB\r\nEVD=HOV\r\n")
                  .arg(jet)
                  .toLatin1());
    ini.close();
    app::Okna::pocistiRegister();
    codelists::registrirajOkna();
    AKazalo k;
    ASSERT_TRUE(k.nalozi(QString()));
    EXPECT_EQ(session.nivoUporabnika, "00");
    const QStringList moja = codelists::imenaSeznamov();
    // Every entry below "Šifranti" that names one of these windows.
    QSet<QString> podmeniji{"Sifranti"};
    int odprtih = 0;
    for (const app::MeniVnos &v : app::meniVnosi()) {
        const QString stars = QString::fromUtf8(v.stars);
        if (!podmeniji.contains(stars))
            continue;
        if (!*v.okno) {
            podmeniji.insert(QString::fromUtf8(v.kontrola));
            continue;
        }
        const QString okno = QString::fromUtf8(v.okno);
        if (!moja.contains(okno))
            continue;
        SCOPED_TRACE(okno.toStdString());
        QAction *a = k.findChild<QAction *>(QString::fromUtf8(v.kontrola));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        QWidget *w = app::Okna::odprto(okno);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), codelists::nastavitveSeznama(okno).naslov);
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 768);
        ++odprtih;
    }
    EXPECT_EQ(odprtih, 21);
    app::Okna::zapriVse();
}

TEST_F(Okna, PayTypeScreenshot)
{
    izvedi("RV",
           "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače');"
           "INSERT INTO vp (sifra, Naziv, ure_proc, procent, sk_za_doh, sk_prisp, tip, prehrana, prevoz, "
           "dopust, "
           "bon, pretmes, m4, tock) VALUES ('01','Redno delo','U',100,'10','01','R',1,1,0,'N','N','R',0),"
           "('02','Nadure','N',130,'10','01','R',1,1,0,'N','N','P',0),"
           "('10','Regres za letni dopust','V',100,'10','01','D',0,0,0,'N','N','N',0)");
    codelists::Sifrant &w = odpri("sifvp");
    EXPECT_EQ(w.model()->index(0, 8).data().toString(), "D");
    EXPECT_EQ(w.model()->index(0, 10).data().toString(), "N");
    EXPECT_EQ(w.model()->headerData(2, Qt::Horizontal).toString(), "Obra\nčun");
    posnetek("sifvp");
}

TEST_F(Okna, VoucherSettingsOfferAnAccountPickerInTheCell)
{
    izvedi("Z", "INSERT INTO konti (Konto, Naziv) VALUES ('1','Sredstva'),('100','Blagajna'),('4','Stroški'),"
                "('400','Plače'),('402','Prispevki')");
    izvedi("RV", "INSERT INTO deftem (sifra) VALUES ('01')");
    codelists::Sifrant &w = odpri("siftem");
    struct P {
        QString vnos;
        QString konto;
    };
    const P primeri[] = {{"#401", "402"}, {"?Pl", "400"}, {"4", "4"}, {"O'X", "402"}};
    for (const P &p : primeri) {
        SCOPED_TRACE(p.vnos.toStdString());
        const QModelIndex i = w.model()->index(0, 2);
        w.Tabela->setCurrentIndex(i);
        w.Tabela->edit(i);
        QLineEdit *e = urejevalnik();
        ASSERT_NE(e, nullptr);
        e->setText(p.vnos);
        w.razsiritev()->gumbCelice(w, 2);
        Gridt &g = Gridt::instance();
        ASSERT_TRUE(g.rs);
        EXPECT_EQ(g.rs->text("Konto"), p.konto);
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&g, &w));
    }
    EXPECT_EQ(urejevalnik(), nullptr);
}
