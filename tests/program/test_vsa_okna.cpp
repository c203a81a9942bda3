// Every window of the menu opens wholly inside a 1024 x 768 screen: with the title
// bar and borders a window manager adds, never above the top edge nor below the bottom one.

#include "AKazalo.h"
#include "IzpisFixture.h"
#include "Okna.h"
#include "Registracija.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "RegistracijaPartnerji.h"
#include "RegistracijaPlace.h"
#include "RegistracijaPlacila.h"
#include "RegistracijaSeznami.h"
#include "RegistracijaSifranti.h"
#include "RegistracijaZaposleni.h"
#include "TestPomoc.h"
#include "VsaOkna.h"

#include "Kuverta.h"
#include "Money.h"
#include "OknoZaposlenih.h"
#include "Paths.h"
#include "RegisterVirmanov.h"
#include "Sifrant.h"
#include "TemeljnicaOkna.h"
#include "Virman.h"
#include "frmOTISK.h"
#include "izpis_virmanov.h"
#include "ui/GumbiOrodjarne.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace
{

using testpomoc::posnemiNaZaslonu;
using testpomoc::preveriNaZaslonu;
using testpomoc::pump;

// The list buttons of a window's toolbar show their pictures, not their descriptions, and tell what
// they do in their tool tips; gives back how many such buttons there were.
int preveriGumbe(QWidget *w)
{
    int gumbov = 0;
    for (QToolBar *t : w->findChildren<QToolBar *>(QStringLiteral("Gumbi")))
        for (QAction *a : t->actions()) {
            if (a->isSeparator() || rv::ui::namigGumba(a->objectName()).isEmpty())
                continue;
            SCOPED_TRACE(a->objectName().toStdString());
            ++gumbov;
            EXPECT_FALSE(a->icon().isNull());
            auto *b = qobject_cast<QToolButton *>(t->widgetForAction(a));
            if (!b) {
                ADD_FAILURE() << "no button";
                continue;
            }
            if (!b->property("napis").toBool()) {
                EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
            }
            EXPECT_FALSE(a->toolTip().trimmed().isEmpty());
            for (const char *opis : {"Word", "Excel", "Citapise"}) {
                if (a->objectName().compare(QLatin1String(opis), Qt::CaseInsensitive) == 0) {
                    EXPECT_NE(a->toolTip(), a->objectName());
                }
            }
        }
    return gumbov;
}

// A company made from the shipped templates, every library's windows registered.
class VsaOkna : public testrep::IzpisFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(podjetje.isValid());
        ASSERT_TRUE(
            testsupport::kopirajPredloge(podjetje.path(), {"RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB", "GK.MDB"}));
        IzpisFixture::SetUp();
        // The templates' schema in place of the engine tests' small files.
        seja.closeConnections();
        auto odpri = [this](const char *f) { return testsupport::odpriBazo(podjetje.filePath(f)); };
        seja.cnRV = odpri("RV.MDB");
        seja.cnRVshape = seja.cnRV;
        seja.cnZub = odpri("ZUBSIF.MDB");
        seja.cnPartner = odpri("PARTNER.MDB");
        seja.cnGK = odpri("GK.MDB");
        seja.cnGKshape = seja.cnGK;
        // Windows of the ledger open connections of their own.
        seja.iniGK = testpomoc::jet(podjetje.filePath("GK.MDB"));
        seja.delovniImenik = podjetje.path() + "/";
        seja.uporabnikZapis = "marko";
        // RV_SQLSERVER=1: the templates' files as the server's catalogs, so that every window
        // takes its server branches through the mode, not against plain files.
        if (testsupport::nacinSqlServer()) {
            sqlServer.reset();
            sqlServer = std::make_unique<testsupport::NacinSqlServer>(seja);
        }
        testpomoc::registrirajVsaOkna();
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        app::Okna::pocistiRegister();
        pump();
        IzpisFixture::TearDown();
    }
    QTemporaryDir podjetje;
};

TEST_F(VsaOkna, EveryRegisteredWindowOpensInsideTheScreen)
{
    const QStringList imena = app::Okna::imena();
    ASSERT_GT(imena.size(), 30);
    int odprtih = 0;
    QStringList zGumbi;
    for (const QString &ime : imena) {
        SCOPED_TRACE(ime.toStdString());
        rv::sporocilo::pocistiZgodovino();
        QPointer<QWidget> w = app::Okna::odpri(ime);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano));
        ++odprtih;
        pump();
        // A window that cannot work in this company closes itself, with its reason.
        if (!w) {
            QStringList razlogi;
            for (const auto &z : rv::sporocilo::zgodovina())
                razlogi << z.besedilo;
            FAIL() << "closed itself: " << razlogi.join(QStringLiteral(" / ")).toStdString();
        }
        preveriNaZaslonu(w);
        // A code list stays where it placed itself, centred across the screen, whatever the window
        // manager went through while it framed it.
        if (qobject_cast<codelists::Sifrant *>(w.data())) {
            EXPECT_NEAR(w->geometry().center().x(), w->screen()->availableGeometry().center().x(), 1)
                << w->geometry().x() << "," << w->geometry().y();
        }
        if (preveriGumbe(w) > 0)
            zGumbi << ime.toLower();
        if (ime == "vkadri" || ime.compare("FRMVNOSUR", Qt::CaseInsensitive) == 0) {
            EXPECT_TRUE(posnemiNaZaslonu(w, ime + "_gumbi.png"));
        }
        if (ime == "obracun") {
            EXPECT_TRUE(posnemiNaZaslonu(w, "Obracun_1024x768.png"));
        }
        app::Okna::zapriVse();
        pump();
    }
    EXPECT_EQ(odprtih, imena.size());
    for (const char *ime : {"vkadri", "vdelavci", "FRMVNOSUR", "sifNAL", "izpis_virmanov"})
        EXPECT_TRUE(zGumbi.contains(QString::fromLatin1(ime).toLower())) << ime;
}

// "Kuverta" of both employee windows opens the employee envelope over their own
// list: it starts on their row, moves it, and prints from there to the last one.
TEST_F(VsaOkna, TheEmployeeWindowsEnvelopeWorksOnTheirList)
{
    for (int i = 1; i <= 3; ++i)
        seja.cnRV->execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, ulica, posta, kraj, razmerje, aktiven, "
            "banka, tek_racun, prihod, pog, izravnava) VALUES (?, ?, ' Janez ', 'Trg 1', '2000', "
            "'Maribor', 'D', 1, '12', '02011-0012345678', '2020-01-15', 'K', 'N')",
            {QString::number(i), QString("Novak%1").arg(i)});
    paths::setProgramFolder(podjetje.path());
    reporting::trenutniTiskalnik() = QStringLiteral("PDF");
    seja.pisavaKuverte = QFont(QStringLiteral("Arial CE"), 10);
    for (const char *ime : {"vkadri", "vdelavci"}) {
        SCOPED_TRACE(ime);
        auto *z = qobject_cast<OknoZaposlenih *>(app::Okna::odpri(ime));
        ASSERT_NE(z, nullptr);
        ASSERT_TRUE(testpomoc::pocakajOkno(z, testpomoc::Odziv::Prikazano));
        z->rs.setAbsolutePosition(2);
        QAction *a = z->Gumbi->findChild<QAction *>("Kuverta");
        ASSERT_NE(a, nullptr);
        QTest::mouseClick(z->Gumbi->widgetForAction(a), Qt::LeftButton);
        auto *k = qobject_cast<partners::Kuverta *>(app::Okna::odprto("kuvertadel"));
        ASSERT_NE(k, nullptr);
        ASSERT_TRUE(testpomoc::pocakajOkno(k, testpomoc::Odziv::Prikazano));
        EXPECT_EQ(k->rs(), &z->rs);
        EXPECT_EQ(k->RECPOZ->value(), 2);
        ASSERT_FALSE(k->predogled().isEmpty());
        EXPECT_EQ(k->predogled().at(0).besedilo, "Novak2 Janez");
        k->pdfDatoteka = podjetje.filePath(QString("%1.pdf").arg(ime));
        QTest::mouseClick(k->VSE, Qt::LeftButton);
        EXPECT_EQ(k->RECPOZ->value(), 3);
        EXPECT_EQ(z->rs.absolutePosition(), 3);
        QProcess p;
        p.start("pdftotext", {"-layout", k->pdfDatoteka, "-"});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString besedilo = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(besedilo.contains("Novak3") && besedilo.contains("Janez") && besedilo.contains("Maribor"))
            << besedilo.toStdString();
        app::Okna::zapriVse();
        pump();
    }
    paths::setProgramFolder(QString());
}

// Orders in the register as a preparation leaves them, of today.
void nalogiVRegistru(rv::Session &seja, const QStringList &prejemniki)
{
    seja.cnZub->execute("INSERT INTO maticni (Naziv, Naslov, posta, kraj, ziro, davcna) VALUES "
                        "('Podjetje d.o.o.', 'Cesta 1', '3310', 'Žalec', '12345-6789012345', 'SI12345678')");
    QList<payments::PripravljenNalog> nalogi;
    for (const QString &p : prejemniki) {
        payments::PripravljenNalog n;
        n.dob1 = p;
        n.dob3 = QStringLiteral("Celje");
        n.zrdob = QStringLiteral("12345-6789012345");
        n.namen1 = QStringLiteral("PLAČA");
        n.model1 = n.model2.emplace(QStringLiteral("00"));
        n.saldo = Money::fromDouble(10);
        nalogi << n;
    }
    payments::RegisterVirmanov r(*seja.cnGK, *seja.cnZub, QStringLiteral("marko"));
    r.odpri();
    seja.cnGK->beginTrans();
    r.prenesi(nalogi, QDate::currentDate());
    seja.cnGK->commitTrans();
}

payments::izpis_virmanov *registerNalogov()
{
    auto *w = qobject_cast<payments::izpis_virmanov *>(app::Okna::odpri("izpis_virmanov"));
    if (w) {
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        pump();
    }
    return w;
}

// The order editor's "Partnerji" opens the partner list beside it and takes nothing over from it.
TEST_F(VsaOkna, TheOrderEditorsPartnerButtonOpensThePartnerList)
{
    nalogiVRegistru(seja, {"Prvi"});
    payments::izpis_virmanov *w = registerNalogov();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Gumbi->widgetForAction(w->Gumbi->findChild<QAction *>("Postavke")), Qt::LeftButton);
    pump();
    payments::Virman *v = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<payments::Virman *>(t); x && x->isVisible())
            v = x;
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Partnerji->isVisible());
    ASSERT_TRUE(v->Idepa->isVisible());
    QTest::mouseClick(v->Partnerji, Qt::LeftButton);
    pump();
    QWidget *stranke = app::Okna::odprto("sifStranke");
    ASSERT_NE(stranke, nullptr);
    EXPECT_TRUE(stranke->isVisible());
    EXPECT_TRUE(v->isVisible()) << "the editor stays open beside the list";
    EXPECT_EQ(v->dob1->text(), "Prvi");
    EXPECT_EQ(v->zrdob->text(), "12345-6789012345");
    QTest::mouseClick(v->Preklici, Qt::LeftButton);
    pump();
    EXPECT_EQ(seja.cnGK->scalar("SELECT dob1 FROM virmani").toString(), "Prvi");
}

// "Kontrola vsakega virmana pred izpisom": "Izpis virmanov" shows every chosen order in the editor, one
// after another, without its partner field and button; what is saved there is saved, nothing is printed.
TEST_F(VsaOkna, CheckingEveryOrderShowsEachInTheEditorInsteadOfPrinting)
{
    nalogiVRegistru(seja, {"Prvi", "Drugi", "Tretji"});
    payments::izpis_virmanov *w = registerNalogov();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command4, Qt::LeftButton); // every order chosen
    pump();
    QTest::mouseClick(w->Check2, Qt::LeftButton);
    ASSERT_TRUE(w->Check2->isChecked());
    ASSERT_EQ(w->Check2->text(), "Kontrola vsakega virmana pred izpisom");
    QStringList prikazani;
    bool skrita = true;
    // Each editor is modal: the operator saves the second with a new purpose, cancels the others.
    QTimer operater;
    QObject::connect(&operater, &QTimer::timeout, [&] {
        auto *v = qobject_cast<payments::Virman *>(QApplication::activeModalWidget());
        if (!v || !v->isVisible())
            return;
        prikazani << v->dob1->text();
        skrita = skrita && v->Idepa->isHidden() && v->Partnerji->isHidden();
        if (prikazani.size() == 2) {
            v->namen1->setFocus();
            v->namen1->selectAll();
            QTest::keyClicks(v->namen1, "REGRES");
            QTest::mouseClick(v->Zapri, Qt::LeftButton);
        } else {
            QTest::mouseClick(v->Preklici, Qt::LeftButton);
        }
    });
    operater.start(10);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    operater.stop();
    pump();
    EXPECT_EQ(prikazani, QStringList({"Prvi", "Drugi", "Tretji"}));
    EXPECT_TRUE(skrita);
    EXPECT_EQ(app::Okna::odprto("frmOTISK"), nullptr) << "nothing is printed";
    QStringList nameni;
    for (const auto &r : seja.cnGK->query("SELECT namen1 FROM virmani ORDER BY KLJUC").rows)
        nameni << r[0].toString();
    EXPECT_EQ(nameni, QStringList({"PLAČA", "REGRES", "PLAČA"}));
    EXPECT_EQ(w->reg()->rs().text("dob1"), "Tretji");
}

// "Priprava temeljnice" opened again by the main window's repeat button opens as its menu entry opens it:
// centred on the main window, in front and active.
TEST_F(VsaOkna, TheRepeatButtonOpensTheVoucherAsItsMenuEntryDoes)
{
    AKazalo glavno;
    glavno.move(100, 80);
    glavno.resize(800, 400);
    ASSERT_TRUE(testpomoc::pokaziAktivno(&glavno));
    QAction *meni = glavno.akcija("priptem");
    ASSERT_TRUE(meni && meni->isEnabled());
    for (const bool gumb : {false, true}) {
        SCOPED_TRACE(gumb ? "the repeat button" : "the menu entry");
        if (gumb) {
            ASSERT_TRUE(glavno.pisigumb()->isVisible());
            ASSERT_EQ(glavno.pisigumb()->text(), "Priprava temeljnice");
            QTest::mouseClick(glavno.pisigumb(), Qt::LeftButton);
        } else {
            meni->trigger();
        }
        pump();
        QPointer<QWidget> w = app::Okna::odprto("Izpis_tem");
        ASSERT_TRUE(qobject_cast<payments::Izpis_tem *>(w));
        ASSERT_TRUE(testpomoc::pocakajOkno(w));
        pump();
        EXPECT_EQ(QApplication::activeWindow(), w.data());
        EXPECT_TRUE(w->isActiveWindow());
        // The frames the window manager drew; offscreen, the one the program foresaw round the voucher.
        const QRect okvir = testpomoc::sUpraviteljemOken() ? testpomoc::zOkvirjem(w)
                                                           : w->geometry().marginsAdded(rv::ui::okvirOkna(w));
        const QRect okvirGlavnega =
            testpomoc::sUpraviteljemOken() ? testpomoc::zOkvirjem(&glavno) : glavno.frameGeometry();
        EXPECT_LE((okvir.center() - okvirGlavnega.center()).manhattanLength(), 4)
            << okvir.x() << "," << okvir.y() << " on " << okvirGlavnega.x() << "," << okvirGlavnega.y();
        QTest::mouseClick(qobject_cast<payments::Izpis_tem *>(w)->Preklici, Qt::LeftButton);
        pump();
        EXPECT_TRUE(w.isNull()) << "closed";
    }
}

} // namespace
