#include "Paths.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "VnosFixture.h"
#include "entry/PrenosPrometa.h"
#include "entry/avtodnvp.h"
#include "entry/avtomdod.h"
#include "entry/avtomdvig.h"
#include "entry/avtompris.h"
#include "entry/avtomvp.h"
#include "text/RWINI1.h"
#include "text/codepages.h"
#include "ui/GridR.h"
#include "ui/zub_forme.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using vnostest::M;

namespace
{

using testpomoc::pump;

class Okna : public vnostest::VnosFixture
{
protected:
    void SetUp() override
    {
        VnosFixture::SetUp();
        QDir().mkpath(dir.filePath("win"));
        paths::setWindowsFolder(dir.filePath("win"));
        zaposleni("0001", "Novak", true, "100", "A1");
        zaposleni("0002", "Kos", true, "100", "A2");
        zaposleni("0003", "Zupan", false, "100", "A3");
        zaposleni("0004", "Horvat", true, "100", "A4");
    }
    void TearDown() override
    {
        GridR::instance().close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> okna;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("SkupinskiOkvir") || w->inherits("PrenosPrometa"))
                okna << w;
        for (const QPointer<QWidget> &w : okna)
            delete w.data();
        paths::setWindowsFolder(QString());
        VnosFixture::TearDown();
    }
    template <class T> T *odpri()
    {
        auto *w = new T;
        // Typed into once the window manager has made it the active window.
        EXPECT_TRUE(testpomoc::pokaziAktivno(w));
        return w;
    }
    // Types into a box and leaves it with Enter, as the operator does.
    static void vnesi(QWidget *polje, const QString &besedilo)
    {
        polje->setFocus();
        pump();
        QWidget *f = testpomoc::kamTipke();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, besedilo);
        QTest::keyClick(f, Qt::Key_Return);
        pump();
    }
    QStringList sporocila()
    {
        QStringList out;
        for (const auto &z : rv::sporocilo::zgodovina())
            out << z.naslov + ": " + z.besedilo;
        rv::sporocilo::pocistiZgodovino();
        return out;
    }
    int placil(const char *vp = "01")
    {
        return rv().scalar("select count(*) from prometvp where vp=? and datumo='2024-01-31'", {vp}).toInt();
    }
};

} // namespace

TEST_F(Okna, groupEntryOfPaymentsAndItsMassDelete)
{
    QPointer<avtomvp> w = odpri<avtomvp>();
    vnesi(w->Zap[0], "0001");
    EXPECT_EQ(w->NazivP[0]->text(), "Novak Ana");
    vnesi(w->Zap[1], "0004");
    vnesi(w->Datumod, "31.01.2024");
    vnesi(w->vp, "01");
    EXPECT_EQ(w->Nazivvp->text(), "Redno delo");
    vnesi(w->polje("stur"), "8");
    EXPECT_EQ(w->polje("stur")->text(), "8,00");
    vnesi(w->polje("znesek"), "abc");
    EXPECT_EQ(w->polje("znesek")->text(), "0");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/avtomvp.png"));
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    pump();
    EXPECT_EQ(sporocila(), QStringList{"Opravilo je končano: Število dodanih plačil: 3"});
    EXPECT_TRUE(w.isNull()) << "the window closes";
    EXPECT_EQ(placil(), 3);

    // Reopened the same day it shows the same values; the mass delete asks and deletes the range.
    w = odpri<avtomvp>();
    EXPECT_EQ(w->Zap[0]->currentText(), "0001");
    EXPECT_EQ(w->vp->currentText(), "01");
    odgovori = {rv::sporocilo::Preklici};
    QTest::mouseClick(w->brisi, Qt::LeftButton);
    EXPECT_EQ(placil(), 3);
    EXPECT_FALSE(w.isNull());
    odgovori = {rv::sporocilo::Ok};
    QTest::mouseClick(w->brisi, Qt::LeftButton);
    pump();
    EXPECT_EQ(sporocila(), (QStringList{"Pozor!: Pozor! Res želiš masovno izbrisati vnešena plačila?",
                                        "Pozor!: Pozor! Res želiš masovno izbrisati vnešena plačila?",
                                        "Opravilo je končano: Plačila so izbrisana."}));
    EXPECT_EQ(placil(), 0);
}

TEST_F(Okna, boxesRefuseWhatDoesNotExistAndRestoredValuesAreCheckedToo)
{
    QPointer<avtomvp> w = odpri<avtomvp>();
    vnesi(w->Zap[0], "9999");
    EXPECT_EQ(QApplication::focusWidget(), w->Zap[0]) << "an unknown employee keeps the focus";
    vnesi(w->Zap[0], "0004");
    vnesi(w->Zap[1], "0001");
    EXPECT_EQ(QApplication::focusWidget(), w->Zap[1]) << "the upper bound may not sort before";
    delete w.data();

    // A remembered range that is no employee is not kept, so it can never reach a statement.
    const QString ini = zub::datotekaForm();
    RWINI1::pisiIni("avtomvp", "FRMDatum", ini, QDate::currentDate());
    RWINI1::pisiIni("avtomvp", "Zap(0)", ini, "x' OR 'a'<'b");
    RWINI1::pisiIni("avtomvp", "Datumod", ini, "31.01.2024");
    w = odpri<avtomvp>();
    EXPECT_EQ(w->Zap[0]->currentText(), "");
    EXPECT_EQ(w->Datumod->text(), "31.01.2024");
}

// A box of the group entry that refuses what was typed keeps the text and the focus, whether it is left
// by Tab, Enter or a click into another box; nothing is added meanwhile.
TEST_F(Okna, aRefusedBoxKeepsItsTextAndTheFocus)
{
    enum class Izhod { Tab, Enter, Klik };
    const struct {
        const char *polje; // "Zap0", "vp"
        const char *besedilo;
        Izhod izhod;
    } primeri[] = {
        {"Zap0", "9999", Izhod::Tab}, {"Zap0", "9999", Izhod::Enter}, {"Zap0", "9999", Izhod::Klik},
        {"vp", "77", Izhod::Tab},     {"vp", "77", Izhod::Enter},     {"vp", "77", Izhod::Klik},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.polje) + " " + p.besedilo + " " + std::to_string(int(p.izhod)));
        QPointer<avtomvp> w = odpri<avtomvp>();
        QComboBox *polje = QString(p.polje) == "vp" ? static_cast<QComboBox *>(w->vp) : w->Zap[0];
        QTest::mouseClick(polje->lineEdit(), Qt::LeftButton);
        pump();
        polje->lineEdit()->selectAll();
        QTest::keyClicks(testpomoc::kamTipke(), p.besedilo);
        switch (p.izhod) {
        case Izhod::Tab:
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab);
            break;
        case Izhod::Enter:
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
            break;
        case Izhod::Klik:
            QTest::mouseClick(w->polje("stur"), Qt::LeftButton);
            break;
        }
        pump();
        EXPECT_TRUE(QApplication::focusWidget() == polje || QApplication::focusWidget() == polje->lineEdit());
        EXPECT_EQ(polje->currentText(), p.besedilo);
        EXPECT_EQ(placil(), 0);
        delete w.data();
        pump();
    }
}

TEST_F(Okna, raiseOfHourlyRates)
{
    sql("update sifzaposleni set brutoura=10");
    QPointer<avtomdvig> w = odpri<avtomdvig>();
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_EQ(sporocila(), QStringList{"Napaka: Za preračun urnih postavk je potreben vnos procenta!"});
    vnesi(w->polje("dvig"), "2.5");
    EXPECT_EQ(w->polje("dvig")->text(), "2,50");
    odgovori = {rv::sporocilo::Ok};
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_EQ(sporocila(), (QStringList{"Pozor!: Res želiš izvršiti dvig urnih  postavk?",
                                        "Opravilo je končano: Število preračunanih urnih postavk: 3"}));
    EXPECT_FALSE(w.isNull()) << "the window stays open";
    EXPECT_EQ(Money::fromVariant(rv().scalar("select brutoura from sifzaposleni where oznaka='0004'")),
              M("10.25"));
    EXPECT_EQ(Money::fromVariant(rv().scalar("select brutoura from sifzaposleni where oznaka='0003'")),
              M("10"));
}

TEST_F(Okna, attendanceImportReportsUnknownCodesAndRefusesABadFileWithNothingWritten)
{
    s.iniPrisotnost = "ure.txt";
    auto datoteka = [&](const QStringList &vrstice) {
        QFile f(mapa + "/ure.txt");
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(zubs::encodeWindows1250(vrstice.join("\r\n") + "\r\n"));
    };
    auto vrstica = [](const QString &koda, const QString &ure) {
        QStringList p(52);
        p[0] = koda;
        p[11] = ure;
        return p.join(';');
    };
    datoteka({"glava", vrstica("A1", "8:00"), vrstica("ZZ", "8:00"), vrstica("A4", "x")});
    QPointer<avtompris> w = odpri<avtompris>();
    vnesi(w->Datumod, "31.01.2024");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    pump();
    EXPECT_EQ(sporocila(),
              QStringList{"PRENOS PODATKOV OBRAČUNSKIH PODATKOV: Vrstica 4 ne ustreza obliki datoteke za "
                          "prenos: polje 12 ni čas: x"});
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(w->Dodaj->isEnabled());
    EXPECT_EQ(placil(), 0);

    datoteka({"glava", vrstica("A1", "8:00"), vrstica("ZZ", "8:00"), vrstica("A4", "7:30")});
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    pump();
    EXPECT_EQ(sporocila(),
              QStringList{"PRENOS PODATKOV OBRAČUNSKIH PODATKOV: PRENOS JE KONČAN\r\nVrstic z neznano "
                          "oznako zaposlenega: 1 (ZZ)"});
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(placil(), 2);

    s.iniPrisotnost = "ni.txt";
    w = odpri<avtompris>();
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_EQ(sporocila(), QStringList{"Nepopolni podatki za prenos: Datoteka za prenos ne obstaja. "});
}

TEST_F(Okna, attendanceMassDeleteHonoursTheAnswerAboutSupplements)
{
    s.evdHOV = true;
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',8), "
        "('0004','2024-01-31','01',8)");
    sql("insert into prometd (delavec, datumo, sifra, stdni) values ('0001','2024-01-31','11',1)");
    const struct {
        int drugiOdgovor;
        int dodatkov;
    } cases[] = {{rv::sporocilo::Preklici, 1}, {rv::sporocilo::Ok, 0}};
    for (const auto &c : cases) {
        QPointer<avtompris> w = odpri<avtompris>();
        vnesi(w->Datumod, "31.01.2024");
        odgovori = {rv::sporocilo::Ok, c.drugiOdgovor};
        QTest::mouseClick(w->brisi, Qt::LeftButton);
        pump();
        EXPECT_EQ(placil(), 0);
        EXPECT_EQ(rv().scalar("select count(*) from prometd").toInt(), c.dodatkov);
        sporocila();
    }
}

TEST_F(Okna, transferOfPostedLinesAsksYesOrNo)
{
    QFile::copy(mapa + "/RV.MDB", mapa + "/VIR.MDB");
    s.cnPrenos = std::make_shared<db::Connection>();
    s.cnPrenos->openFile(mapa + "/VIR.MDB");
    s.cnPrenos->execute(
        "insert into prometvp (delavec, datumo, vp, ur, nalog) values ('0001','2024-01-31','01',160,'100')");
    sql("insert into prometvp (delavec, datumo, vp, ur, nalog) values ('0002','2024-01-31','01',1,'100')");
    const struct {
        int odgovor;
        QStringList sporocila;
        int vrstic;
    } cases[] = {
        {rv::sporocilo::Ne, {"Prenos prometa: Promet že obstaja. Zbrišem?"}, 1},
        {rv::sporocilo::Da,
         {"Prenos prometa: Promet že obstaja. Zbrišem?",
          "Prenos prometa: Prenesenih vrstic: 1\r\nIzbrisanih vrstic: 1"},
         1},
    };
    for (const auto &c : cases) {
        QPointer<PrenosPrometa> w = odpri<PrenosPrometa>();
        w->mStrm->setText("100");
        w->Datumobr->setText("31.01.2024");
        odgovori = {c.odgovor};
        QTest::mouseClick(w->Potrdi, Qt::LeftButton);
        pump();
        EXPECT_EQ(sporocila(), c.sporocila);
        EXPECT_EQ(placil(), c.vrstic);
        delete w.data();
    }
    EXPECT_EQ(rv().scalar("select delavec from prometvp").toString(), "0001");
}

// The group-entry frame's keys and its window memory, on the group entry of payments.
TEST_F(Okna, groupEntryKeysAndTheValuesOfAnEarlierDay)
{
    QPointer<avtomvp> w = odpri<avtomvp>();
    QWidget *stur = w->polje("stur");
    QWidget *znesek = w->polje("znesek");
    ASSERT_TRUE(stur && znesek);
    const struct {
        const char *opis;
        QWidget *od;
        Qt::Key tipka;
        QWidget *kam; // where the focus goes; nullptr: it stays and the employee list opens
    } koraki[] = {
        {"Down in stur", stur, Qt::Key_Down, znesek},
        {"Up in znesek", znesek, Qt::Key_Up, stur},
        {"Down in Zap(0)", w->Zap[0], Qt::Key_Down, nullptr},
    };
    for (const auto &k : koraki) {
        SCOPED_TRACE(k.opis);
        // Back from the list, the operator clicks the window again.
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        k.od->setFocus();
        pump();
        QTest::keyClick(k.od, k.tipka);
        pump();
        if (k.kam) {
            EXPECT_EQ(QApplication::focusWidget(), k.kam);
        } else {
            EXPECT_TRUE(GridR::instance().isVisible());
            // Closed once the window manager has shown and activated it.
            EXPECT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), w));
        }
    }

    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    pump();
    // The values of an addition are remembered; saved on an earlier day, only a double-click brings them
    // back.
    vnesi(w->Zap[0], "0001");
    vnesi(w->Zap[1], "0002");
    vnesi(w->Datumod, "31.01.2024");
    vnesi(w->vp, "01");
    vnesi(stur, "8");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    pump();
    ASSERT_TRUE(w.isNull());
    RWINI1::pisiIni("avtomvp", "FRMDatum", zub::datotekaForm(), QDate::currentDate().addDays(-1));
    w = odpri<avtomvp>();
    EXPECT_NE(w->vp->currentText(), "01");
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(3, 3));
    pump();
    EXPECT_EQ(w->Zap[0]->currentText(), "0001");
    EXPECT_EQ(w->vp->currentText(), "01");
    EXPECT_EQ(w->Nazivvp->text(), "Redno delo");
}

// The group entry of supplements and the transfer from work orders: what each says it added, and the
// supplements' mass delete.
TEST_F(Okna, supplementsAndWorkOrderHoursSayWhatTheyAddedAndDeleted)
{
    const QString telmo = dir.filePath("TELMO.MDB");
    {
        db::Connection c;
        c.openFile(telmo, true);
        c.execute("CREATE TABLE TELMOOPERACIJE (DELAVEC TEXT, DATUM DATETIME, NORMAUR DOUBLE, OP TEXT, NALOG "
                  "TEXT)");
        c.execute("INSERT INTO TELMOOPERACIJE VALUES ('0001','2024-01-03',4,'01','DN1'), "
                  "('0001','2024-01-04',8,'01','DN1'), ('0002','2024-01-04',6,'01','DN2')");
    }
    rv::Session::current().iniPottelmo = telmo;
    const auto dodatkov = [&] {
        return rv().scalar("select count(*) from prometd where sifra='15' and datumo='2024-01-31'").toInt();
    };
    const struct Primer {
        const char *okno;
        std::function<SkupinskiOkvir *()> odpri;
        const char *vp;
        QStringList sporocila;
        std::function<int()> dodanih;
        int pricakovano;
    } primeri[] = {
        {"avtomdod",
         [&] { return odpri<avtomdod>(); },
         "15",
         {"Opravilo je končano: Število dodanih dodatkov: 2"},
         dodatkov,
         2},
        {"avtodnvp",
         [&] { return odpri<avtodnvp>(); },
         "01",
         {"Opravilo je končano: Število dodanih plačil: 3"},
         [&] { return placil(); },
         3},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.okno);
        QPointer<SkupinskiOkvir> w = p.odpri();
        vnesi(w->Zap[0], "0001");
        vnesi(w->Zap[1], "0002");
        vnesi(w->Datumod, "31.01.2024");
        vnesi(w->vp, p.vp);
        if (QWidget *dni = w->polje("dni"))
            vnesi(dni, "3");
        sporocila();
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        pump();
        EXPECT_EQ(sporocila(), p.sporocila);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(p.dodanih(), p.pricakovano);
    }

    // The supplements' mass delete asks, and says when it is done.
    QPointer<avtomdod> w = odpri<avtomdod>();
    ASSERT_EQ(w->vp->currentText(), "15");
    odgovori = {rv::sporocilo::Ok};
    QTest::mouseClick(w->brisi, Qt::LeftButton);
    pump();
    EXPECT_EQ(sporocila(), (QStringList{"Pozor!: Res želiš masovno izbrisati vnešene dodatke?",
                                        "Opravilo je končano: Dodatki so izbrisani."}));
    EXPECT_EQ(dodatkov(), 0);
}

// A company whose attendance program keeps its tables in the payroll file: "Dodaj" adds the hours of
// the employees of the range typed, closes the window and says how many lines it added.
TEST_F(Okna, attendanceTablesImportTellsHowManyLinesItAdded)
{
    s.evdHOV = true;
    sql("insert into evdvrsteur (sifra, vp, oznaka) values ('VP01','01',NULL)");
    sql("insert into evdure (datum, delavec, vp01, strm) values ('2024-01-08','0001',8,'100'), "
        "('2024-01-09','0001',6,'200'), ('2024-01-08','0002',7,'100'), ('2024-01-08','0004',5,'100')");
    const struct {
        const char *od, *do_;
        int dodanih;
        QStringList delavci;
    } primeri[] = {
        {"", "", 4, {"0001", "0001", "0002", "0004"}},
        {"0002", "", 1, {"0002"}},
        {"0001", "0002", 3, {"0001", "0001", "0002"}},
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(std::string(c.od) + "-" + c.do_);
        sql("delete from prometvp");
        QPointer<avtompris> w = odpri<avtompris>();
        vnesi(w->Datumod, "31.01.2024");
        vnesi(w->Zap[0], QString::fromLatin1(c.od));
        if (w->Zap[1]->isEnabled())
            vnesi(w->Zap[1], QString::fromLatin1(c.do_));
        sporocila();
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        pump();
        EXPECT_EQ(sporocila(),
                  QStringList{"Opravilo je končano: Število dodanih zapisov: " + QString::number(c.dodanih)});
        EXPECT_TRUE(w.isNull());
        QStringList delavci;
        for (const auto &v : rv().query("select delavec from prometvp where vp='01' and datumo='2024-01-31' "
                                        "order by delavec, nalog")
                                 .rows)
            delavci << v[0].toString();
        EXPECT_EQ(delavci, c.delavci);
    }
}
