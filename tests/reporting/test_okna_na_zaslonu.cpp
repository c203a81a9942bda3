// Every window of the menu, and the report window with its preview, open wholly
// inside a 1024 x 768 screen: with the title bar and borders a window manager
// adds, never above the top edge nor below the bottom one.

#include "IzpisFixture.h"
#include "Okna.h"
#include "Registracija.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaPlace.h"
#include "RegistracijaSifranti.h"
#include "RegistracijaZaposleni.h"
#include "TestPomoc.h"
#include "Zaslon.h"
#include "entry/FRMVNOSUR.h"
#include "frmOTISK.h"
#include "ui/Namizje.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace
{

using testpomoc::pump;

using testpomoc::posnemiNaZaslonu;
using testpomoc::zOkvirjem;

void preveriNaZaslonu(const QWidget *w)
{
    const QRect prosto = w->screen()->availableGeometry();
    ASSERT_EQ(w->screen()->geometry().size(), QSize(1024, 768)) << "the tests' screen";
    // A maximised window is the window manager's to fit, its title bar inside the screen.
    const QRect z = (w->windowState() & Qt::WindowMaximized) ? w->frameGeometry() : zOkvirjem(w);
    EXPECT_GE(z.top(), prosto.top()) << "title bar above the screen: " << w->geometry().y();
    EXPECT_LE(z.bottom(), prosto.bottom()) << "bottom below the screen: " << w->geometry().height();
    EXPECT_GE(z.left(), prosto.left());
    EXPECT_LE(z.right(), prosto.right()) << w->geometry().width();
}

using OknaNaZaslonu = testrep::IzpisFixture;

// A company made from the shipped templates, every library's windows registered.
class VsaOkna : public testrep::IzpisFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(podjetje.isValid());
        for (const char *f : {"RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB", "GK.MDB"}) {
            ASSERT_TRUE(QFile::copy(QString(RV_PROGRAM_DIR) + "/RVMDB/" + f, podjetje.filePath(f))) << f;
            QFile::setPermissions(podjetje.filePath(f), QFile::ReadOwner | QFile::WriteOwner);
        }
        IzpisFixture::SetUp();
        // The templates' schema in place of the engine tests' small files.
        seja.closeConnections();
        auto odpri = [this](const char *f) {
            auto cn = std::make_shared<db::Connection>();
            cn->openFile(podjetje.filePath(f));
            return cn;
        };
        seja.cnRV = odpri("RV.MDB");
        seja.cnRVshape = seja.cnRV;
        seja.cnZub = odpri("ZUBSIF.MDB");
        seja.cnPartner = odpri("PARTNER.MDB");
        seja.cnGK = odpri("GK.MDB");
        seja.cnGKshape = seja.cnGK;
        seja.delovniImenik = podjetje.path() + "/";
        seja.uporabnikZapis = "marko";
        app::Okna::pocistiRegister();
        app::registrirajOkna();
        codelists::registrirajOkna();
        employees::registrirajOkna();
        payroll::registrirajOkna();
        reporting::registrirajOkna();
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

} // namespace

TEST_F(VsaOkna, EveryRegisteredWindowOpensInsideTheScreen)
{
    const QStringList imena = app::Okna::imena();
    ASSERT_GT(imena.size(), 30);
    int odprtih = 0;
    for (const QString &ime : imena) {
        SCOPED_TRACE(ime.toStdString());
        QWidget *w = app::Okna::odpri(ime);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ++odprtih;
        pump();
        preveriNaZaslonu(w);
        if (ime == "obracun") {
            EXPECT_TRUE(posnemiNaZaslonu(w, "Obracun_1024x768.png"));
        }
        app::Okna::zapriVse();
        pump();
    }
    EXPECT_EQ(odprtih, imena.size());
}

// Dialogs without an owner, of any size, and windows that place themselves near the top.
TEST_F(OknaNaZaslonu, DialogsAndSelfPlacedWindowsStayInside)
{
    const struct {
        const char *primer;
        QSize velikost;
        QPoint kam; // (-1, -1): not placed by its own code
    } primeri[] = {
        {"a small dialog", {300, 120}, {-1, -1}},
        {"a dialog taller than the screen", {900, 900}, {-1, -1}},
        {"a window placed at the top edge", {600, 400}, {200, 0}},
        {"a window placed past the bottom right", {600, 400}, {900, 700}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        QDialog d;
        d.resize(p.velikost);
        if (p.kam.x() >= 0)
            d.move(p.kam);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        preveriNaZaslonu(&d);
    }
}

// A dialog over a shown window of its own stays centred on it, and inside the screen.
TEST_F(OknaNaZaslonu, ADialogOverItsShownOwnerIsCentredOnItAndInside)
{
    const struct {
        const char *primer;
        QRect lastnik;
        QSize velikost;
    } primeri[] = {
        {"in the middle", {200, 200, 600, 400}, {300, 120}},
        {"an owner at the top edge, a tall dialog", {100, 40, 600, 300}, {400, 700}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        QWidget lastnik;
        lastnik.setGeometry(p.lastnik);
        lastnik.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lastnik));
        QDialog d(&lastnik);
        d.resize(p.velikost);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        pump();
        preveriNaZaslonu(&d);
        EXPECT_LE(qAbs(d.geometry().center().x() - lastnik.geometry().center().x()), 40);
    }
}

TEST_F(OknaNaZaslonu, TheReportWindowAndItsPreviewOpenInsideTheScreen)
{
    zaposleni();
    frmOTISK &o = frmOTISK::izpisi("POR_zapstrm", {QVariant(), QVariant()});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
    pump();
    preveriNaZaslonu(&o);
    EXPECT_TRUE(posnemiNaZaslonu(&o, "frmOTISK_1024x768.png"));
    QTest::mouseClick(o.Command2, Qt::LeftButton);
    ASSERT_NE(o.zaslon(), nullptr);
    Zaslon &z = *o.zaslon();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&z));
    pump();
    preveriNaZaslonu(&z);
    EXPECT_TRUE(posnemiNaZaslonu(&z, "Zaslon_1024x768.png"));
    z.close();
    delete &frmOTISK::okno();
}
