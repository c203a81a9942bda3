// A company switch with work left in a window: the switch asks what the program's end asks, "Ne" keeps
// the company and the work, "Da" goes on without it; a window showing a file of the company left is
// closed; the windows left open come back on the company opened.

#include "AKazalo.h"
#include "MesecFixture.h"
#include "Okna.h"
#include "OknoZaposlenih.h"
#include "Prijava.h"
#include "TestPomoc.h"
#include "Vmaticni.h"
#include "VsaOkna.h"
#include "contracts/vrek2.h"
#include "db/Connection.h"
#include "entry/FRMVNOSUR.h"
#include "frmOXML.h"
#include "rek1/Izpisrek1.h"
#include "text/RWINI1.h"
#include "text/codepages.h"
#include "ui/Sporocilo.h"
#include "ui/frmBrowser.h"
#include "vdrugistroski.h"
#include "vpok.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

namespace zamenjava
{

namespace sp = rv::sporocilo;
using testpomoc::pump;

class ZamenjavaPodjetja;

// What a row leaves in the windows of the first company, and what becomes of it.
struct Primer {
    const char *ime;
    std::function<void(ZamenjavaPodjetja &)> pripravi;
    // The question the switch asks ("<title>: <text>"), with the words of what closes the windows
    // ("Zamenjam podjetje", "Končam program"); none: the switch asks nothing.
    std::function<QString(ZamenjavaPodjetja &, const QString &dejanje)> vprasanje;
    // After "Ne": the work as it was; the row may finish it here.
    std::function<void(ZamenjavaPodjetja &)> poNe;
    // Whether the switch answered "Da" asks again (the work was left as it was).
    bool znova;
    // After the switch has gone through.
    std::function<void(ZamenjavaPodjetja &)> poZamenjavi;
};

inline void PrintTo(const Primer &p, std::ostream *os)
{
    *os << p.ime;
}

class ZamenjavaPodjetja : public mesec::MesecFixture, public ::testing::WithParamInterface<Primer>
{
public:
    // The first company's folder, the second's, the payroll database of the company open, the main window.
    QString mapa() const { return program; }
    QString drugo() const { return program + "/drugo"; }
    db::Connection &baza() { return rv(); }
    AKazalo &glavnoOkno() { return *glavno; }

    // A registered window opened as its menu opens it, on the screen.
    QWidget *odpri(const char *ime)
    {
        QWidget *w = app::Okna::odpri(QString::fromLatin1(ime));
        EXPECT_TRUE(w) << ime;
        if (w) {
            EXPECT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano)) << ime;
        }
        pump();
        return w;
    }
    // A click into a box, its text typed over, Tab out.
    static void vpisi(QLineEdit *e, const QString &t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        pump();
    }
    // Keys typed where the focus is, as the keyboard sends them.
    static void tipke(const QString &t)
    {
        for (QChar c : t) {
            QTest::keyClick(testpomoc::kamTipke(), char(c.unicode()));
            pump();
        }
    }
    QString izbrano() const { return RWINI1::citajIni("PROGRAM", "IZBRANO", session.potIni); }
    // The browser on the screen, however it was opened.
    static frmBrowser *brskalnikNaZaslonu()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<frmBrowser *>(w); b && b->isVisible())
                return b;
        return nullptr;
    }

    // The REK-1 of the month's salary run built for its XML file: the XML window with the return.
    reporting::frmOXML *rek1Pripravljen()
    {
        auto *w = qobject_cast<returns::rek1::Izpisrek1 *>(odpri("Izpisrek1"));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        vpisi(w->Datumod, "31012012");
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        pump();
        auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        EXPECT_TRUE(x && x->Rs0);
        if (x) {
            EXPECT_TRUE(testpomoc::pocakajOkno(x, testpomoc::Odziv::Prikazano));
        }
        return x;
    }

    // What a row keeps between its steps.
    QPointer<FRMVNOSUR> vnos;
    QString delavec;
    int vrsticPrej = 0;
    QPointer<reporting::frmOXML> xml;
    std::shared_ptr<db::Recordset> povratnica;
    QPointer<QWidget> brskalnik;
    QString datoteka;

    // The first company's payroll database, and one of its values read from the file itself (its
    // connection is the second company's after the switch).
    QString prvaBaza;
    QVariant vPrvi(const QString &sql, const QVariantList &p = {}) const
    {
        db::Connection cn;
        cn.openFile(prvaBaza);
        return cn.scalar(sql, p);
    }
    // A window's field by its name; a combo box is typed into through its line.
    static QLineEdit *vrstica(const QWidget *w, const char *ime)
    {
        auto *p = w->findChild<QWidget *>(QString::fromLatin1(ime));
        if (auto *c = qobject_cast<QComboBox *>(p))
            return c->lineEdit();
        return qobject_cast<QLineEdit *>(p);
    }
    // Typed into a box over its text, and not left: the text is on the screen alone.
    static void natipkaj(QLineEdit *e, const QString &t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        pump();
        e->selectAll();
        QTest::keyClicks(e, t);
        pump();
    }
    // The question the record windows ask, under their title.
    static QString zapisNiShranjen(const QString &naslov, const QString &dejanje)
    {
        return naslov + ": Trenuten zapis še ni shranjen!\r" + dejanje + " brez shranjevanja?";
    }

    int vrsticDelavca(db::Connection &cn) const
    {
        return cn
            .scalar("SELECT COUNT(*) FROM prometvp WHERE delavec = ? AND datumo = '2012-01-31'", {delavec})
            .toInt();
    }

protected:
    // The switch closes and opens the company's files: the test runs on files alone.
    bool naStrezniku() const override { return false; }

    void SetUp() override
    {
        MesecFixture::SetUp();
        if (HasFatalFailure())
            return;
        mesec(konec, akontacija);
        if (HasFatalFailure())
            return;
        // A second company as the README adds it: the program closed, the empty databases in a folder
        // of their own, a section in rv.ini, the program started again.
        podjetje.reset();
        glavno.reset();
        session.closeConnections();
        ASSERT_TRUE(QDir().mkpath(drugo()));
        for (const char *f : {"RV.MDB", "PARTNER.MDB", "ZUBSIF.MDB", "GK.MDB"})
            ASSERT_TRUE(QFile::copy(program + "/RVMDB/" + f, drugo() + "/" + f)) << f;
        QFile ini(program + "/rv.ini");
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(zubs::encodeWindows1250(
            "\r\n[FIRMA1]\r\nfirma=Drugo podjetje\r\ndelovni imenik=" + drugo() +
            "/\r\n"
            "partner=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=PARTNER.MDB\r\n"
            "gk=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=GK.MDB\r\n"
            "zubsif=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=ZUBSIF.MDB\r\n"
            "rv=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB\r\n"
            "rvshape=Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB\r\n"
            "EURSIT=EUR\r\n"));
        ini.close();
        testpomoc::registrirajVsaOkna();
        glavno = std::make_unique<AKazalo>();
        ASSERT_TRUE(glavno->nalozi(QString()));
        ASSERT_TRUE(glavno->mnufirma(1)->isVisible());
        session.uporabnikZapis = QStringLiteral("marko");
        // The installation's report and XML definitions.
        session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
        glavno->show();
        ASSERT_TRUE(testpomoc::pocakajOkno(glavno.get(), testpomoc::Odziv::Prikazano));
        // Every question noted and answered as `odgovor` says; until it says, yes (or OK).
        sp::nastaviScenarij({[this](const sp::Zahteva &z) {
                                 vprasanja << z.naslov + ": " + z.besedilo;
                                 if (odgovor >= 0)
                                     return odgovor;
                                 return int(z.gumbi & sp::DaNe ? sp::Da : sp::Ok);
                             },
                             {}});
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        pump();
        MesecFixture::TearDown();
    }

    QStringList vprasanja;
    int odgovor = -1;
};

const Primer primeri[] = {
    // "Vnos obračunskih podatkov": a new line "01", Enter, "8" typed into the hours and not yet left.
    {"NapolVtipkanaVrstica",
     [](ZamenjavaPodjetja &t) {
         t.vnos = qobject_cast<FRMVNOSUR *>(t.odpri("FRMVNOSUR"));
         ASSERT_TRUE(t.vnos);
         FRMVNOSUR &w = *t.vnos;
         ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(&w));
         ZamenjavaPodjetja::vpisi(w.datum, "31012012");
         QTest::mouseClick(w.Tabela->viewport(), Qt::LeftButton, {},
                           w.Tabela->visualRect(w.Tabela->model()->index(0, 1)).center());
         pump();
         t.delavec = w.rs->text("oznaka");
         t.vrsticPrej = t.vrsticDelavca(t.baza());
         ASSERT_GT(t.vrsticPrej, 0);
         payroll::VrsticnaTabela &vp = *w.Tabelavp;
         QTest::mouseClick(vp.viewport(), Qt::LeftButton, {},
                           vp.visualRect(vp.model_()->index(vp.model_()->rowCount() - 1, 0)).center());
         pump();
         ASSERT_TRUE(testpomoc::pocakajFokus(&vp));
         ZamenjavaPodjetja::tipke("01");
         QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
         pump();
         ZamenjavaPodjetja::tipke("8");
         auto *urejevalnik = qobject_cast<QLineEdit *>(QApplication::focusWidget());
         ASSERT_TRUE(urejevalnik && vp.isAncestorOf(urejevalnik));
         ASSERT_EQ(urejevalnik->text(), "8");
     },
     [](ZamenjavaPodjetja &t, const QString &dejanje) {
         return "VNOS OBRAČUNSKIH PODATKOV: Vnesena vrstica zaposlenega " + t.delavec +
                " še ni shranjena.\r" + dejanje + " brez nje?";
     },
     [](ZamenjavaPodjetja &t) {
         // The line as it was, the hours still in their cell: Enter and "Posodobi" store it in the first
         // company.
         ASSERT_TRUE(t.vnos && t.vnos->isVisible());
         payroll::VrsticnaTabela &vp = *t.vnos->Tabelavp;
         EXPECT_EQ(vp.rs()->text("vp"), "01");
         auto *urejevalnik = qobject_cast<QLineEdit *>(QApplication::focusWidget());
         ASSERT_TRUE(urejevalnik && vp.isAncestorOf(urejevalnik));
         EXPECT_EQ(urejevalnik->text(), "8");
         EXPECT_EQ(t.vrsticDelavca(t.baza()), t.vrsticPrej);
         QTest::keyClick(urejevalnik, Qt::Key_Return);
         pump();
         QTest::mouseClick(t.vnos->Posodobi, Qt::LeftButton);
         pump();
         EXPECT_EQ(t.vrsticDelavca(t.baza()), t.vrsticPrej + 1);
         EXPECT_EQ(t.baza()
                       .scalar("SELECT COUNT(*) FROM prometvp WHERE delavec = ? AND datumo = '2012-01-31' "
                               "AND vp = '01' AND ur = 8",
                               {t.delavec})
                       .toInt(),
                   1);
     },
     false,
     [](ZamenjavaPodjetja &t) {
         // The window is open afresh on the company opened.
         EXPECT_TRUE(t.vnos.isNull());
         auto *w = qobject_cast<FRMVNOSUR *>(app::Okna::odprto("FRMVNOSUR"));
         ASSERT_TRUE(w);
         EXPECT_TRUE(w->isVisible());
         EXPECT_FALSE(w->imaNeshranjenoVrstico());
     }},
    // A REK-1 built for its XML file and not yet written: asked as the program's end asks.
    {"Rek1NiZapisan",
     [](ZamenjavaPodjetja &t) {
         t.xml = t.rek1Pripravljen();
         ASSERT_TRUE(t.xml);
         t.povratnica = t.xml->Rs0;
     },
     [](ZamenjavaPodjetja &t, const QString &dejanje) {
         return "Zapis v XML formatu: Podatki za datoteko XML " + t.xml->XMLime->text().trimmed() +
                " so pripravljeni, datoteka pa še ni zapisana.\r" + dejanje + " brez zapisa?";
     },
     [](ZamenjavaPodjetja &t) {
         ASSERT_TRUE(t.xml);
         EXPECT_TRUE(t.xml->isVisible());
         EXPECT_EQ(t.xml->Rs0, t.povratnica);
     },
     true,
     [](ZamenjavaPodjetja &t) {
         // The return of the company left is not offered in the one opened.
         EXPECT_TRUE(t.xml.isNull());
         EXPECT_FALSE(app::Okna::odprto("frmOXML"));
         EXPECT_TRUE(app::Okna::odprto("Izpisrek1"));
     }},
    // The company data typed and not saved: the window's own question, asked once.
    {"PodatkiOPodjetju",
     [](ZamenjavaPodjetja &t) {
         auto *w = qobject_cast<Vmaticni *>(t.odpri("Vmaticni"));
         ASSERT_TRUE(w);
         ZamenjavaPodjetja::vpisi(w->Naziv, "Novo ime d.o.o.");
     },
     [](ZamenjavaPodjetja &, const QString &) {
         return QStringLiteral("Opusti: Podatki o podjetju niso shranjeni.\rOpustim spremembe?");
     },
     [](ZamenjavaPodjetja &) {
         auto *w = qobject_cast<Vmaticni *>(app::Okna::odprto("Vmaticni"));
         ASSERT_TRUE(w);
         EXPECT_EQ(w->Naziv->text(), "Novo ime d.o.o.");
     },
     true,
     [](ZamenjavaPodjetja &) {
         auto *w = qobject_cast<Vmaticni *>(app::Okna::odprto("Vmaticni"));
         ASSERT_TRUE(w);
         EXPECT_NE(w->Naziv->text(), "Novo ime d.o.o.");
     }},
    // "Vnos podatkov o zaposlenih": the employee's surname typed and left, his name typed and not left.
    {"ZaposleniNeshranjen",
     [](ZamenjavaPodjetja &t) {
         auto *w = qobject_cast<OknoZaposlenih *>(t.odpri("vkadri"));
         ASSERT_TRUE(w);
         ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
         t.prvaBaza = t.baza().filePath();
         t.delavec = w->rs.text("oznaka");
         ASSERT_FALSE(t.delavec.isEmpty());
         t.vrsticPrej = t.baza().scalar("SELECT COUNT(*) FROM sifzaposleni").toInt();
         ZamenjavaPodjetja::vpisi(ZamenjavaPodjetja::vrstica(w, "priimek"), "Zupan");
         ZamenjavaPodjetja::natipkaj(ZamenjavaPodjetja::vrstica(w, "ime"), "Tine");
         ASSERT_TRUE(w->urejanje());
     },
     [](ZamenjavaPodjetja &, const QString &dejanje) {
         return ZamenjavaPodjetja::zapisNiShranjen("Vnos podatkov o zaposlenih", dejanje);
     },
     [](ZamenjavaPodjetja &t) {
         // The values as typed, the edit open, nothing stored.
         auto *w = qobject_cast<OknoZaposlenih *>(app::Okna::odprto("vkadri"));
         ASSERT_TRUE(w);
         EXPECT_EQ(w->rs.text("oznaka"), t.delavec);
         EXPECT_EQ(ZamenjavaPodjetja::vrstica(w, "priimek")->text(), "Zupan");
         EXPECT_EQ(ZamenjavaPodjetja::vrstica(w, "ime")->text(), "Tine");
         EXPECT_EQ(w->rs.editMode(), db::adEditInProgress);
         EXPECT_EQ(t.baza().scalar("SELECT COUNT(*) FROM sifzaposleni WHERE priimek = 'Zupan'").toInt(), 0);
     },
     true,
     [](ZamenjavaPodjetja &t) {
         // Not saved in the company left, none added.
         EXPECT_EQ(t.vPrvi("SELECT COUNT(*) FROM sifzaposleni").toInt(), t.vrsticPrej);
         EXPECT_EQ(
             t.vPrvi("SELECT COUNT(*) FROM sifzaposleni WHERE priimek = 'Zupan' OR ime = 'Tine'").toInt(), 0);
         auto *w = qobject_cast<OknoZaposlenih *>(app::Okna::odprto("vkadri"));
         ASSERT_TRUE(w);
         EXPECT_NE(ZamenjavaPodjetja::vrstica(w, "priimek")->text(), "Zupan");
         EXPECT_NE(ZamenjavaPodjetja::vrstica(w, "ime")->text(), "Tine");
     }},
    // "Vnos podatkov zavarovancev", a record editor: the worker's amount typed and left, the contract
    // typed and not left.
    {"ZavarovanecNeshranjen",
     [](ZamenjavaPodjetja &t) {
         auto *w = qobject_cast<vpok *>(t.odpri("vpok"));
         ASSERT_TRUE(w);
         ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
         t.prvaBaza = t.baza().filePath();
         t.delavec = w->rs.text("oznaka");
         ASSERT_FALSE(t.delavec.isEmpty());
         ZamenjavaPodjetja::vpisi(ZamenjavaPodjetja::vrstica(w, "pokznesekd"), "25");
         ZamenjavaPodjetja::natipkaj(ZamenjavaPodjetja::vrstica(w, "pokpogodba"), "POG-7");
         ASSERT_TRUE(w->urejanje());
     },
     [](ZamenjavaPodjetja &, const QString &dejanje) {
         return ZamenjavaPodjetja::zapisNiShranjen("Vnos podatkov zavarovancev", dejanje);
     },
     [](ZamenjavaPodjetja &t) {
         auto *w = qobject_cast<vpok *>(app::Okna::odprto("vpok"));
         ASSERT_TRUE(w);
         EXPECT_EQ(w->rs.text("oznaka"), t.delavec);
         EXPECT_EQ(ZamenjavaPodjetja::vrstica(w, "pokznesekd")->text(), "25");
         EXPECT_EQ(ZamenjavaPodjetja::vrstica(w, "pokpogodba")->text(), "POG-7");
         EXPECT_EQ(w->rs.editMode(), db::adEditInProgress);
     },
     true,
     [](ZamenjavaPodjetja &t) {
         EXPECT_EQ(t.vPrvi("SELECT COUNT(*) FROM sifzaposleni WHERE pokznesekd = 25 OR pokpogodba = 'POG-7'")
                       .toInt(),
                   0);
         auto *w = qobject_cast<vpok *>(app::Okna::odprto("vpok"));
         ASSERT_TRUE(w);
         EXPECT_NE(ZamenjavaPodjetja::vrstica(w, "pokpogodba")->text(), "POG-7");
     }},
    // "Vnos drugih stroškov dela", the record editor on a row it begins: its date typed and left. An entry
    // begun by "Vnos izplačil po pogodbi" and not typed into asks nothing.
    {"DrugiStroskiNeshranjeni",
     [](ZamenjavaPodjetja &t) {
         ASSERT_TRUE(t.odpri("vrek2"));
         auto *w = qobject_cast<vdrugistroski *>(t.odpri("vdrugistroski"));
         ASSERT_TRUE(w);
         ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
         t.prvaBaza = t.baza().filePath();
         ASSERT_EQ(t.baza().scalar("SELECT COUNT(*) FROM drugistroski").toInt(), 0);
         ASSERT_EQ(w->rs.editMode(), db::adEditAdd);
         ZamenjavaPodjetja::vpisi(ZamenjavaPodjetja::vrstica(w, "datumo"), "31012012");
     },
     [](ZamenjavaPodjetja &, const QString &dejanje) {
         return ZamenjavaPodjetja::zapisNiShranjen("Vnos drugih stroškov dela", dejanje);
     },
     [](ZamenjavaPodjetja &) {
         auto *w = qobject_cast<vdrugistroski *>(app::Okna::odprto("vdrugistroski"));
         ASSERT_TRUE(w);
         EXPECT_EQ(w->rs.editMode(), db::adEditAdd);
         EXPECT_EQ(ZamenjavaPodjetja::vrstica(w, "datumo")->text(), "31.01.2012");
     },
     true,
     [](ZamenjavaPodjetja &t) {
         EXPECT_EQ(t.vPrvi("SELECT COUNT(*) FROM drugistroski").toInt(), 0);
         auto *w = qobject_cast<vdrugistroski *>(app::Okna::odprto("vdrugistroski"));
         ASSERT_TRUE(w);
         EXPECT_NE(ZamenjavaPodjetja::vrstica(w, "datumo")->text(), "31.01.2012");
         EXPECT_TRUE(app::Okna::odprto("vrek2"));
     }},
    // "Vnos izplačil po pogodbi": the entry the window begins, its date typed and left, its gross typed
    // and not left.
    {"IzplaciloPoPogodbiNeshranjeno",
     [](ZamenjavaPodjetja &t) {
         auto *w = qobject_cast<returns::vrek2 *>(t.odpri("vrek2"));
         ASSERT_TRUE(w);
         ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
         t.prvaBaza = t.baza().filePath();
         t.vrsticPrej = t.baza().scalar("SELECT COUNT(*) FROM rek2").toInt();
         ZamenjavaPodjetja::vpisi(ZamenjavaPodjetja::vrstica(w, "datumo"), "31012012");
         ZamenjavaPodjetja::natipkaj(ZamenjavaPodjetja::vrstica(w, "bruto"), "1000");
     },
     [](ZamenjavaPodjetja &, const QString &dejanje) {
         return ZamenjavaPodjetja::zapisNiShranjen("Vnos izplačil po pogodbi", dejanje);
     },
     [](ZamenjavaPodjetja &t) {
         auto *w = qobject_cast<returns::vrek2 *>(app::Okna::odprto("vrek2"));
         ASSERT_TRUE(w);
         EXPECT_EQ(ZamenjavaPodjetja::vrstica(w, "datumo")->text(), "31.01.2012");
         EXPECT_EQ(ZamenjavaPodjetja::vrstica(w, "bruto")->text(), "1000");
         ASSERT_TRUE(w->recordset());
         EXPECT_NE(w->recordset()->editMode(), db::adEditNone);
         EXPECT_EQ(t.baza().scalar("SELECT COUNT(*) FROM rek2").toInt(), t.vrsticPrej);
     },
     true,
     [](ZamenjavaPodjetja &t) {
         EXPECT_EQ(t.vPrvi("SELECT COUNT(*) FROM rek2").toInt(), t.vrsticPrej);
         auto *w = qobject_cast<returns::vrek2 *>(app::Okna::odprto("vrek2"));
         ASSERT_TRUE(w);
         EXPECT_NE(ZamenjavaPodjetja::vrstica(w, "bruto")->text(), "1000");
     }},
    // The REK-1 written: the XML viewer shows the file of the company left, and goes with it.
    {"PregledovalnikXml",
     [](ZamenjavaPodjetja &t) {
         reporting::frmOXML *x = t.rek1Pripravljen();
         ASSERT_TRUE(x);
         ZamenjavaPodjetja::vpisi(x->XMLpot, t.mapa() + "/");
         ZamenjavaPodjetja::vpisi(x->XMLime, "REK1.XML");
         t.datoteka = t.mapa() + "/REK1.XML";
         QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
         pump();
         ASSERT_TRUE(QFileInfo(t.datoteka).size() > 0);
         frmBrowser *b = ZamenjavaPodjetja::brskalnikNaZaslonu();
         ASSERT_TRUE(b);
         t.brskalnik = b;
         EXPECT_TRUE(testpomoc::pocakajOkno(b, testpomoc::Odziv::Prikazano));
         EXPECT_EQ(b->StartingAddress, t.datoteka);
     },
     nullptr, nullptr, false,
     [](ZamenjavaPodjetja &t) {
         EXPECT_TRUE(t.brskalnik.isNull() || !t.brskalnik->isVisible());
         EXPECT_FALSE(ZamenjavaPodjetja::brskalnikNaZaslonu());
     }},
    // The help holds nothing of a company: it stays as it is.
    {"Pomoc",
     [](ZamenjavaPodjetja &t) {
         if (!QFileInfo::exists(t.mapa() + "/ZEP.htm")) {
             ASSERT_TRUE(QFile::copy(QStringLiteral(RV_PROGRAM_DIR) + "/ZEP.htm", t.mapa() + "/ZEP.htm"));
         }
         t.glavnoOkno().izvedi("TemePomoci");
         pump();
         t.brskalnik = ZamenjavaPodjetja::brskalnikNaZaslonu();
         ASSERT_TRUE(t.brskalnik);
         EXPECT_TRUE(testpomoc::pocakajOkno(t.brskalnik, testpomoc::Odziv::Prikazano));
     },
     nullptr, nullptr, false,
     [](ZamenjavaPodjetja &t) {
         ASSERT_FALSE(t.brskalnik.isNull());
         EXPECT_TRUE(t.brskalnik->isVisible());
         EXPECT_EQ(ZamenjavaPodjetja::brskalnikNaZaslonu(), t.brskalnik.data());
     }},
};

TEST_P(ZamenjavaPodjetja, TheSwitchAsksAsTheEndDoesAndClosesWhatShowsTheCompanyLeft)
{
    const Primer &p = GetParam();
    // Four other windows of the first company open beside the row's.
    const char *druga[] = {"Obracun", "vkadri", "sifNAL", "sifprisp"};
    std::map<QString, QPointer<QWidget>> prej;
    for (const char *ime : druga) {
        prej[ime] = odpri(ime);
        ASSERT_TRUE(prej[ime]) << ime;
    }
    ASSERT_NO_FATAL_FAILURE(p.pripravi(*this));
    const QString prvo = session.cnRV->filePath();
    const QStringList konca = p.vprasanje ? QStringList{p.vprasanje(*this, "Končam program")} : QStringList();
    const QStringList zamenja =
        p.vprasanje ? QStringList{p.vprasanje(*this, "Zamenjam podjetje")} : QStringList();

    if (p.vprasanje) {
        // The program's end asks about the same work; "Ne" keeps the program.
        odgovor = sp::Ne;
        vprasanja.clear();
        ASSERT_FALSE(zub::izhod());
        EXPECT_EQ(vprasanja, konca);
        // The switch asks it too; "Ne" keeps the first company open and every window as it was.
        vprasanja.clear();
        glavno->mnufirma(1)->trigger();
        pump();
        EXPECT_EQ(vprasanja, zamenja);
        EXPECT_EQ(izbrano(), "0");
        EXPECT_EQ(session.cnRV->filePath(), prvo);
        EXPECT_TRUE(glavno->mnufirma(0)->isChecked());
        EXPECT_FALSE(glavno->mnufirma(1)->isChecked());
        for (const char *ime : druga) {
            EXPECT_EQ(app::Okna::odprto(ime), prej[ime].data()) << ime;
            EXPECT_TRUE(prej[ime] && prej[ime]->isVisible()) << ime;
        }
        ASSERT_NO_FATAL_FAILURE(p.poNe(*this));
    }

    // "Da": the switch goes on without the work.
    odgovor = sp::Da;
    vprasanja.clear();
    glavno->mnufirma(1)->trigger();
    pump();
    EXPECT_EQ(vprasanja, p.znova ? zamenja : QStringList()) << vprasanja.join("\n").toStdString();
    EXPECT_EQ(izbrano(), "1");
    EXPECT_EQ(session.cnRV->filePath(), drugo() + "/RV.MDB");
    EXPECT_TRUE(glavno->mnufirma(1)->isChecked());
    // The other windows come back, each read again from the company opened.
    for (const char *ime : druga) {
        QWidget *w = app::Okna::odprto(ime);
        ASSERT_TRUE(w) << ime;
        EXPECT_TRUE(w->isVisible()) << ime;
        EXPECT_TRUE(prej[ime].isNull()) << ime;
    }
    ASSERT_NO_FATAL_FAILURE(p.poZamenjavi(*this));
}

INSTANTIATE_TEST_SUITE_P(Delo, ZamenjavaPodjetja, ::testing::ValuesIn(primeri),
                         [](const ::testing::TestParamInfo<Primer> &i) { return std::string(i.param.ime); });

} // namespace zamenjava
