// A command that closes the connections (the compaction "Vzdrževanje", the archive) asked while the month's
// calculation runs in its window: refused with a word, as the company switch is, and the calculation
// goes on to its end on the connections it started with.

#include "FrmOTV.h"
#include "MesecZUkazi.h"
#include "Okna.h"
#include "TestPomoc.h"
#include "VsaOkna.h"
#include "calc/Obracun.h"
#include "ui/Sporocilo.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sqlite3.h>

namespace
{

namespace sp = rv::sporocilo;

class PovezaveMedUkazom : public mesec::MesecZUkazi
{
protected:
    // The runs window on January's run, clicked in its list as the operator picks it.
    Obracun *odpriObracun()
    {
        auto *w = qobject_cast<Obracun *>(app::Okna::odpri(QStringLiteral("Obracun")));
        if (!w || !testpomoc::pocakajOkno(w))
            return nullptr;
        const auto najdeni = w->Tabela->findItems(QStringLiteral("31.01.2012"), Qt::MatchExactly);
        if (najdeni.isEmpty())
            return nullptr;
        const QRect r = w->Tabela->visualItemRect(najdeni.first());
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, r.center());
        return w->Tabela->currentRow() == najdeni.first()->row() ? w : nullptr;
    }
};

TEST_F(PovezaveMedUkazom, CompactionAndArchiveAreRefusedWhileTheCalculationRunsWhichCompletesWhole)
{
    const struct {
        const char *ime;
        std::function<void(FrmOTV *)> vprasaj;
        QString zavrnjeno;
    } primeri[] = {
        {"the compaction from the main window's menu",
         [this](FrmOTV *) {
             QAction *a = glavno->akcija("vzdrževanje");
             ASSERT_TRUE(a && a->isEnabled());
             a->trigger();
         },
         "Vzdrževanje: Vzdrževanja ni mogoče izvesti, dokler v drugem oknu teče ukaz.\r"
         "Počakajte, da se konča, in ga izberite znova."},
        {"the archive's confirmation", [](FrmOTV *a) { QTest::mouseClick(a->OKButton, Qt::LeftButton); },
         "BRISANJE PODATKOV: Arhiva ni mogoče narediti, dokler v drugem oknu teče ukaz.\r"
         "Počakajte, da se konča, in ga potrdite znova."},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ime);
        // The archive's window readied as the operator readies it, before the calculation starts.
        auto *arhiv = qobject_cast<FrmOTV *>(app::Okna::odpri(QStringLiteral("FrmOTV")));
        ASSERT_TRUE(arhiv);
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(arhiv));
        QTest::mouseClick(arhiv->Mdatumotv, Qt::LeftButton);
        QTest::keyClick(arhiv->Mdatumotv, Qt::Key_Home);
        QTest::keyClicks(arhiv->Mdatumotv, QStringLiteral("31122011"));
        ASSERT_EQ(arhiv->Mdatumotv->text(), QStringLiteral("31.12.2011"));
        Obracun *w = odpriObracun();
        ASSERT_TRUE(w);
        obvestila.clear();
        // Asked at the calculation's second turn of events.
        bool vUkazu = false, vprasano = false;
        int obratov = 0;
        QTimer med;
        QObject::connect(&med, &QTimer::timeout, [&] {
            if (!vUkazu || vprasano || ++obratov < 2)
                return;
            vprasano = true;
            p.vprasaj(arhiv);
        });
        med.start(0);
        vUkazu = true;
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        vUkazu = false;
        med.stop();
        testpomoc::pump();
        ASSERT_TRUE(vprasano);
        EXPECT_TRUE(obvestila.contains(p.zavrnjeno)) << qPrintable(obvestila.join("\n"));
        EXPECT_FALSE(obvestila.join("\n").contains("OPTIMIZACIJO")) << "refused before it is asked";
        EXPECT_FALSE(obvestila.join("\n").contains("Nadaljevanje bo povzročilo brisanje"));
        EXPECT_FALSE(obvestila.join("\n").contains("Napaka")) << qPrintable(obvestila.join("\n"));
        ASSERT_FALSE(obvestila.isEmpty());
        EXPECT_TRUE(
            obvestila.last().contains(QStringLiteral("Obračunanih zaposlenih: %1").arg(delavci().size())))
            << qPrintable(obvestila.join("\n"));
        EXPECT_TRUE(session.cnRV->isOpen() && session.cnZub->isOpen() && session.cnPartner->isOpen());
        app::Okna::zapriVse();
        testpomoc::pump();
    }
}

// Should the connections still be closed and opened again under the calculation (by a path that asks no
// helper), an employee's failure is told with the database's own reason, never the reopened
// connection's "not an error".
TEST_F(PovezaveMedUkazom, AConnectionClosedUnderTheCalculationIsToldWithTheDatabasesOwnReason)
{
    if (naStrezniku())
        GTEST_SKIP() << "the prepared statements of the calculation are SQLite's";
    // Each failure answered No: the run stops at the first.
    sp::nastaviScenarij({[this](const sp::Zahteva &z) {
                             obvestila << z.naslov + ": " + z.besedilo;
                             return int(sp::Ne);
                         },
                         {}});
    Obracun *w = odpriObracun();
    ASSERT_TRUE(w);
    obvestila.clear();
    bool vUkazu = false, zaprto = false;
    int obratov = 0;
    sqlite3 *stari = nullptr;
    QTimer med;
    QObject::connect(&med, &QTimer::timeout, [&] {
        if (!vUkazu || zaprto || ++obratov < 2)
            return;
        zaprto = true;
        // The statements the calculation prepared keep the old handle open past the close.
        stari = session.cnRV->sqliteHandle();
        const QString cs = session.cnRV->connectionString();
        session.cnRV->close();
        session.cnRV->open(cs);
    });
    med.start(0);
    vUkazu = true;
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    vUkazu = false;
    med.stop();
    ASSERT_TRUE(zaprto);
    // Its statements are gone with the calculation: the handle the close could not free goes now.
    ASSERT_TRUE(stari);
    sqlite3_close_v2(stari);
    const QString vse = obvestila.join("\n");
    EXPECT_FALSE(vse.contains("not an error")) << qPrintable(vse);
    ASSERT_FALSE(obvestila.isEmpty());
    EXPECT_TRUE(obvestila.first().startsWith("Napaka pri obračunu: Zaposleni ")) << qPrintable(vse);
    EXPECT_TRUE(obvestila.first().contains(": database is locked\r")) << qPrintable(vse);
    EXPECT_TRUE(obvestila.last().contains("Vzrok: database is locked")) << qPrintable(vse);
}

} // namespace
