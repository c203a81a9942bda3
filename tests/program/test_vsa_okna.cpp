// Every window of the menu opens wholly inside a 1024 x 768 screen: with the title
// bar and borders a window manager adds, never above the top edge nor below the bottom one.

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

#include "ui/Sporocilo.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using testpomoc::posnemiNaZaslonu;
using testpomoc::preveriNaZaslonu;
using testpomoc::pump;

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
        // Windows of the ledger open connections of their own.
        seja.iniGK = testpomoc::jet(podjetje.filePath("GK.MDB"));
        seja.delovniImenik = podjetje.path() + "/";
        seja.uporabnikZapis = "marko";
        app::Okna::pocistiRegister();
        app::registrirajOkna();
        codelists::registrirajOkna();
        employees::registrirajOkna();
        payroll::registrirajOkna();
        reporting::registrirajOkna();
        payments::registrirajOkna();
        returns::registrirajOkna();
        reports::registrirajOkna();
        partners::registrirajOkna();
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
        rv::sporocilo::pocistiZgodovino();
        QPointer<QWidget> w = app::Okna::odpri(ime);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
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
        if (ime == "obracun") {
            EXPECT_TRUE(posnemiNaZaslonu(w, "Obracun_1024x768.png"));
        }
        app::Okna::zapriVse();
        pump();
    }
    EXPECT_EQ(odprtih, imena.size());
}
