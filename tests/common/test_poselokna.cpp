// The busy helper of a window whose command lets events through: the order in which runs handed to
// it are taken, what the command's end does with the window, and how the window is let go.

#include "TestPomoc.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace
{

using rv::ui::PoselOkna;

// A window taking runs named by a text; a run whose name starts with "!" asks to be printed, one
// with "?" to be previewed, any other to be shown. Its print and preview are commands as the print
// window's are: each holds a scope and lets events through; the print closes the window at its end,
// and the window goes after a preview.
struct ZasedenoOkno {
    QPointer<QWidget> w = new QWidget;
    QStringList dnevnik;
    rv::ui::PoselZVhodi<QString> *posel = new rv::ui::PoselZVhodi<QString>(
        w, [this](const QString &v) { dnevnik << "vzemi " + v; },
        [](const QString &v) { return v.startsWith(u'!') || v.startsWith(u'?'); },
        [this](const QString &v) { izvedi(v); });
    bool preklicano = false;
    ZasedenoOkno()
    {
        posel->opisDejanja = [](const QString &v) { return "Tiskanje " + v; };
    }
    ~ZasedenoOkno() { delete w.data(); }
    void izvedi(const QString &v)
    {
        const bool tisk = v.startsWith(u'!');
        {
            const auto d = posel->zacni(tisk ? "Tiskanje" : "Predogled");
            EXPECT_TRUE(d) << "the run's action starts its command";
            dnevnik << (tisk ? "tiskaj " : "predogled ") + v;
            testpomoc::pump();
            if (tisk)
                posel->zapriNaKoncu();
        }
        if (!tisk)
            w->close();
    }
    // A command of the window: `med` runs while it goes on. With `pogleda`, the command looks at its
    // cancel after `med` and stops on it when raised; without, its work was done before.
    void delo(const std::function<void()> &med, bool sPreklicem = false, bool pogleda = true)
    {
        auto d = posel->zacni("Delo", sPreklicem ? std::function<void()>([this] { preklicano = true; })
                                                 : std::function<void()>());
        ASSERT_TRUE(d);
        EXPECT_TRUE(posel->zaseden());
        if (med)
            med();
        if (pogleda && preklicano)
            d->prekinjeno();
    }
};

TEST(PoselOkna, RunsCommandsAndClosesFollowOneRule)
{
    const struct {
        const char *ime;
        std::function<void(ZasedenoOkno &)> potek;
        QStringList vzeto;
    } primeri[] = {
        {"an idle window takes a run at once", [](ZasedenoOkno &o) { o.posel->sprejmi("A"); }, {"vzemi A"}},
        {"runs handed during a command wait for its end, then the first is taken",
         [](ZasedenoOkno &o) {
             o.delo([&] {
                 o.posel->sprejmi("A");
                 o.posel->sprejmi("B");
                 EXPECT_TRUE(o.dnevnik.isEmpty());
             });
             testpomoc::pump();
             EXPECT_TRUE(o.w->isVisible()) << "shown with the run it took";
             o.delo({});
             testpomoc::pump();
         },
         {"vzemi A", "vzemi B"}},
        // A queue that took the newest run first would pass the rows above.
        {"a run handed while earlier runs still wait goes behind them",
         [](ZasedenoOkno &o) {
             o.delo([&] {
                 o.posel->sprejmi("A");
                 o.posel->sprejmi("B");
             });
             // The command has ended, its next run not yet taken.
             o.posel->sprejmi("C");
             testpomoc::pump();
             // Idle, with B waiting.
             o.posel->sprejmi("D");
             for (int i = 0; i < 3; ++i) {
                 o.delo({});
                 testpomoc::pump();
             }
         },
         {"vzemi A", "vzemi B", "vzemi C", "vzemi D"}},
        {"a run asking for a print is printed once taken, after which the next waiting run is taken",
         [](ZasedenoOkno &o) {
             o.posel->sprejmi("!A");
             o.posel->sprejmi("B");
             EXPECT_EQ(o.dnevnik, QStringList{"vzemi !A"})
                 << "the print is not done before the window shows it";
             testpomoc::pump();
         },
         {"vzemi !A", "tiskaj !A", "vzemi B"}},
        {"a print asked for while the operator's command runs waits for its end",
         [](ZasedenoOkno &o) {
             o.posel->sprejmi("!A");
             o.delo([&] { testpomoc::pump(); });
             EXPECT_EQ(o.dnevnik, QStringList{"vzemi !A"});
             testpomoc::pump();
         },
         {"vzemi !A", "tiskaj !A"}},
        {"a deletion asked while a run's print waits for its turn drops the print with the window",
         [](ZasedenoOkno &o) {
             o.posel->sprejmi("!A");
             o.w->deleteLater();
             // The deletion comes before the print's turn.
             QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             testpomoc::pump();
             EXPECT_TRUE(o.w.isNull());
         },
         {"vzemi !A"}},
        {"a close during a command waits for its end",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.delo([&] {
                 o.w->close();
                 EXPECT_TRUE(o.w->isVisible());
             });
             EXPECT_FALSE(o.w->isVisible());
             EXPECT_FALSE(o.preklicano);
         },
         {}},
        {"a close during a command gives way to a run that waited",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.delo([&] {
                 o.posel->sprejmi("A");
                 o.w->close();
             });
             testpomoc::pump();
             EXPECT_TRUE(o.w->isVisible());
         },
         {"vzemi A"}},
        {"a window whose close cancels: cancelled, closed at the end",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.posel->zapiranjePrekine = true;
             o.delo([&] { o.w->close(); }, true);
             EXPECT_TRUE(o.preklicano);
             EXPECT_FALSE(o.w->isVisible());
         },
         {}},
        {"let go during a command: cancelled through its cancel, stops on it, gone at its end, nothing waits",
         [](ZasedenoOkno &o) {
             o.w->show();
             QList<PoselOkna::Stanje> s;
             o.delo(
                 [&] {
                     o.posel->sprejmi("A");
                     o.posel->izpusti([&](const PoselOkna::Stanje &t) { s << t; });
                     EXPECT_TRUE(s.isEmpty()) << "told at the command's end, not when let go";
                     EXPECT_TRUE(o.preklicano);
                     EXPECT_FALSE(o.w->isVisible());
                     testpomoc::pump();
                     EXPECT_FALSE(o.w.isNull()) << "not deleted under its command";
                 },
                 true);
             ASSERT_EQ(s.size(), 1);
             EXPECT_EQ(s[0].opis, "Delo");
             EXPECT_TRUE(s[0].prekinjen);
             testpomoc::pump();
             EXPECT_TRUE(o.w.isNull());
         },
         {}},
        // Its cancel was raised after the command had last looked at it: its work is done.
        {"let go during a command with a cancel it no longer looks at: told done",
         [](ZasedenoOkno &o) {
             QList<PoselOkna::Stanje> s;
             o.delo([&] { o.posel->izpusti([&](const PoselOkna::Stanje &t) { s << t; }); }, true, false);
             EXPECT_TRUE(o.preklicano);
             ASSERT_EQ(s.size(), 1);
             EXPECT_EQ(s[0].opis, "Delo");
             EXPECT_FALSE(s[0].prekinjen);
             testpomoc::pump();
             EXPECT_TRUE(o.w.isNull());
         },
         {}},
        {"let go during a command without a cancel: waited for",
         [](ZasedenoOkno &o) {
             QList<PoselOkna::Stanje> s;
             o.delo([&] {
                 o.posel->izpusti([&](const PoselOkna::Stanje &t) { s << t; });
                 EXPECT_FALSE(o.w.isNull());
             });
             ASSERT_EQ(s.size(), 1);
             EXPECT_FALSE(s[0].prekinjen);
             testpomoc::pump();
             EXPECT_TRUE(o.w.isNull());
         },
         {}},
        // Runs handed while the operator's command runs, in the order of their intents: one is taken per
        // end, a run to be shown stays until the operator acts (a command of his, or the window's close,
        // which lets the shown run go and takes the next in its place), the runs behind it wait.
        {"T,S,T: the run to be shown stays, the print behind it waits for the operator",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.delo([&] {
                 for (const char *v : {"!1", "S", "!2"})
                     o.posel->sprejmi(v);
             });
             for (int i = 0; i < 3; ++i)
                 testpomoc::pump();
             EXPECT_TRUE(o.w->isVisible());
             EXPECT_TRUE(o.posel->cakajo());
             o.dnevnik << "ukaz";
             o.delo({});
             testpomoc::pump();
             EXPECT_FALSE(o.w->isVisible()) << "closed after the last print";
         },
         {"vzemi !1", "tiskaj !1", "vzemi S", "ukaz", "vzemi !2", "tiskaj !2"}},
        {"T,S,S,T: each run to be shown stays until the operator lets it go",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.delo([&] {
                 for (const char *v : {"!1", "S1", "S2", "!2"})
                     o.posel->sprejmi(v);
             });
             for (int i = 0; i < 3; ++i)
                 testpomoc::pump();
             o.dnevnik << "zapri";
             EXPECT_FALSE(o.w->close()) << "the close lets S1 go and takes S2";
             for (int i = 0; i < 3; ++i)
                 testpomoc::pump();
             EXPECT_TRUE(o.w->isVisible());
             o.dnevnik << "zapri";
             o.w->close();
             testpomoc::pump();
             EXPECT_FALSE(o.w->isVisible());
         },
         {"vzemi !1", "tiskaj !1", "vzemi S1", "zapri", "vzemi S2", "zapri", "vzemi !2", "tiskaj !2"}},
        {"P,T,S,T: the window's close after a preview gives way to the runs behind it, taken one by one",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.delo([&] {
                 for (const char *v : {"?1", "!2", "S", "!3"})
                     o.posel->sprejmi(v);
             });
             for (int i = 0; i < 3; ++i)
                 testpomoc::pump();
             EXPECT_TRUE(o.w->isVisible());
             o.dnevnik << "zapri";
             o.w->close();
             testpomoc::pump();
             EXPECT_FALSE(o.w->isVisible());
         },
         {"vzemi ?1", "predogled ?1", "vzemi !2", "tiskaj !2", "vzemi S", "zapri", "vzemi !3", "tiskaj !3"}},
        {"S,S: the second waits behind the first, which the operator sees",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.delo([&] {
                 o.posel->sprejmi("S1");
                 o.posel->sprejmi("S2");
             });
             for (int i = 0; i < 3; ++i)
                 testpomoc::pump();
             EXPECT_EQ(o.dnevnik.last(), "vzemi S1");
             o.dnevnik << "ukaz";
             o.delo({});
             testpomoc::pump();
         },
         {"vzemi S1", "ukaz", "vzemi S2"}},
        {"T,T handed to an idle window: the second is printed after the first, each once",
         [](ZasedenoOkno &o) {
             o.posel->sprejmi("!1");
             o.posel->sprejmi("!2");
             for (int i = 0; i < 3; ++i)
                 testpomoc::pump();
         },
         {"vzemi !1", "tiskaj !1", "vzemi !2", "tiskaj !2"}},
        {"the idle window closed with no run waiting closes",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.posel->sprejmi("S");
             EXPECT_TRUE(o.w->close());
             EXPECT_FALSE(o.w->isVisible());
         },
         {"vzemi S"}},
        {"a close asked while a print waits for its turn closes the window after the print",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.posel->sprejmi("?1");
             EXPECT_FALSE(o.w->close());
             testpomoc::pump();
             EXPECT_FALSE(o.w->isVisible());
         },
         {"vzemi ?1", "predogled ?1"}},
        // The program's end lets go a window whose run was taken and whose print is still to come: the
        // window is busy until then, the print is not done, the operator is told it was cancelled.
        {"a run whose print is still to come is busy for the program's end and told cancelled",
         [](ZasedenoOkno &o) {
             o.posel->sprejmi("!1");
             o.posel->sprejmi("!2");
             EXPECT_TRUE(o.posel->zaseden());
             EXPECT_TRUE(PoselOkna::tece());
             QList<PoselOkna::Stanje> s;
             o.posel->izpusti([&](const PoselOkna::Stanje &t) { s << t; });
             EXPECT_FALSE(o.w.isNull()) << "not deleted before the print's turn";
             testpomoc::pump();
             ASSERT_EQ(s.size(), 1);
             EXPECT_EQ(s[0].opis, "Tiskanje !1");
             EXPECT_TRUE(s[0].prekinjen);
             EXPECT_TRUE(o.w.isNull());
             EXPECT_FALSE(PoselOkna::tece());
         },
         {"vzemi !1"}},
        // The close of the idle window lets the shown run go and takes the next from the event loop, one
        // per turn: a second close in the same turn adds no second take, which would show the next run
        // and replace it at once with the one behind it.
        {"two closes of the idle window in one turn show the next run, the one behind it still waits",
         [](ZasedenoOkno &o) {
             o.w->show();
             o.delo([&] {
                 for (const char *v : {"S1", "S2", "S3"})
                     o.posel->sprejmi(v);
             });
             testpomoc::pump();
             EXPECT_EQ(o.dnevnik.last(), "vzemi S1");
             EXPECT_FALSE(o.w->close());
             EXPECT_FALSE(o.w->close());
             for (int i = 0; i < 3; ++i)
                 testpomoc::pump();
             EXPECT_TRUE(o.w->isVisible());
             EXPECT_TRUE(o.posel->cakajo()) << "S3 waits for the operator's next act";
         },
         {"vzemi S1", "vzemi S2"}},
        {"what waits for every command runs after the last has ended",
         [](ZasedenoOkno &o) {
             bool poKoncu = false;
             o.delo([&] {
                 EXPECT_TRUE(PoselOkna::tece());
                 PoselOkna::poKoncuVseh([&] { poKoncu = true; });
                 testpomoc::pump();
                 EXPECT_FALSE(poKoncu);
             });
             EXPECT_FALSE(PoselOkna::tece());
             testpomoc::pump();
             EXPECT_TRUE(poKoncu);
         },
         {}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ime);
        ZasedenoOkno o;
        EXPECT_EQ(PoselOkna::od(o.w), o.posel) << "the window's helper is found by its type";
        p.potek(o);
        EXPECT_EQ(o.dnevnik, p.vzeto);
    }
}

// A command as a window writes it, with no check of its own: it asks its helper for a scope. A second
// press while the first lets events through is refused by the helper alone; after the end a press
// starts again. The helper is found or made one way, for the window or anything inside it.
TEST(PoselOkna, TheHelperAloneRefusesASecondCommand)
{
    QWidget w;
    auto *gumb = new QPushButton(QStringLiteral("Izračunaj"), &w);
    auto *polje = new QWidget(&w);
    PoselOkna &posel = PoselOkna::zaOkno(polje);
    EXPECT_EQ(&PoselOkna::zaOkno(&w), &posel);
    EXPECT_EQ(PoselOkna::od(&w), &posel);
    int zacetih = 0, zavrnjenih = 0;
    bool znova = true;
    QObject::connect(gumb, &QPushButton::clicked, [&] {
        const auto delo = posel.zacni(QStringLiteral("Izračun"));
        if (!delo) {
            ++zavrnjenih;
            return;
        }
        ++zacetih;
        // The operator presses again while the command lets events through.
        if (std::exchange(znova, false))
            QTest::mouseClick(gumb, Qt::LeftButton);
        EXPECT_TRUE(posel.zaseden());
    });
    w.show();
    QTest::mouseClick(gumb, Qt::LeftButton);
    EXPECT_EQ(zacetih, 1);
    EXPECT_EQ(zavrnjenih, 1);
    EXPECT_FALSE(posel.zaseden());
    EXPECT_FALSE(PoselOkna::tece());
    QTest::mouseClick(gumb, Qt::LeftButton);
    EXPECT_EQ(zacetih, 2) << "the next press after the end starts again";
    EXPECT_EQ(zavrnjenih, 1);
}

// A command that also runs inside another of its window (a save inside "Novi") joins the one that runs:
// it is part of it and told under its name; alone it is a command of its own.
TEST(PoselOkna, AJoinedCommandIsPartOfTheRunningOne)
{
    const struct {
        const char *ime;
        bool vZunanjem;  // joined inside a running command
        bool prekinjeno; // the joined part stops on its cancel
        QStringList povedano;
    } primeri[] = {
        {"joined: told once, under the running command's name, done", true, false, {"Novi: dokončano"}},
        {"joined and stopped on its cancel: the running command is told stopped",
         true,
         true,
         {"Novi: prekinjeno"}},
        {"alone: a command of its own", false, false, {"Shrani: dokončano"}},
        {"alone and stopped on its cancel", false, true, {"Shrani: prekinjeno"}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ime);
        auto *w = new QWidget;
        const QPointer<QWidget> ziv(w);
        PoselOkna &posel = PoselOkna::zaOkno(w);
        QStringList povedano;
        bool preklicano = false;
        const auto izpusti = [&] {
            posel.izpusti([&](const PoselOkna::Stanje &s) {
                povedano << s.opis + (s.prekinjen ? ": prekinjeno" : ": dokončano");
            });
        };
        const auto shrani = [&] {
            auto d = posel.pridruzi(QStringLiteral("Shrani"), [&] { preklicano = true; });
            EXPECT_TRUE(posel.zaseden());
            if (!p.vZunanjem)
                izpusti();
            if (p.prekinjeno)
                d.prekinjeno();
        };
        if (p.vZunanjem) {
            auto novi = posel.zacni(QStringLiteral("Novi"), [&] { preklicano = true; });
            ASSERT_TRUE(novi);
            shrani();
            EXPECT_TRUE(posel.zaseden()) << "the joined part's end is not the command's";
            EXPECT_FALSE(posel.zacni(QStringLiteral("Novi"))) << "a second start is still refused";
            izpusti();
            EXPECT_TRUE(povedano.isEmpty());
        } else {
            shrani();
        }
        EXPECT_TRUE(preklicano) << "cancelled through the command's own cancel";
        EXPECT_FALSE(posel.zaseden());
        EXPECT_EQ(povedano, p.povedano);
        testpomoc::pump();
        EXPECT_TRUE(ziv.isNull());
        delete ziv.data();
    }
}

// A command of its own started inside a running one (an upgrade inside the company's opening) is told apart,
// under its own name, as it ended, before the one it ran inside.
TEST(PoselOkna, ANestedCommandIsToldApart)
{
    auto *w = new QWidget;
    const QPointer<QWidget> ziv(w);
    PoselOkna &posel = PoselOkna::zaOkno(w);
    QStringList povedano;
    {
        auto odpiranje = posel.zacni(QStringLiteral("Odpiranje podjetja"));
        ASSERT_TRUE(odpiranje);
        {
            auto posodobitev = posel.vgnezdi(QStringLiteral("Posodobitev"));
            posel.izpusti([&](const PoselOkna::Stanje &s) {
                povedano << s.opis + (s.prekinjen ? ": prekinjeno" : ": dokončano");
            });
            posodobitev.prekinjeno();
        }
        EXPECT_TRUE(posel.zaseden());
    }
    EXPECT_EQ(povedano, (QStringList{"Posodobitev: prekinjeno", "Odpiranje podjetja: dokončano"}));
    testpomoc::pump();
    EXPECT_TRUE(ziv.isNull());
    delete ziv.data();
}

// While a command runs, the window's commands are off however the operator reaches them: its buttons,
// its menu's items and their shortcuts, its own shortcuts; at the end they are on again, and what was
// off before stays off.
TEST(PoselOkna, TheWindowsCommandsAreOffWhileItIsBusy)
{
    QWidget w;
    auto *plast = new QVBoxLayout(&w);
    auto *meni = new QMenuBar(&w);
    plast->setMenuBar(meni);
    QMenu *datoteka = meni->addMenu(QStringLiteral("&Datoteka"));
    QAction *natisni = datoteka->addAction(QStringLiteral("&Natisni"));
    natisni->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *izklopljena = datoteka->addAction(QStringLiteral("&Izvozi"));
    izklopljena->setEnabled(false);
    auto *gumb = new QPushButton(QStringLiteral("Izračunaj"), &w);
    plast->addWidget(gumb);
    auto *osvezi = new QShortcut(QKeySequence(Qt::Key_F5), &w);
    PoselOkna &posel = PoselOkna::zaOkno(&w);
    posel.onemogociUkaze = true;
    QStringList sprozeno;
    QObject::connect(natisni, &QAction::triggered, [&] { sprozeno << "natisni"; });
    QObject::connect(gumb, &QPushButton::clicked, [&] { sprozeno << "gumb"; });
    QObject::connect(osvezi, &QShortcut::activated, [&] { sprozeno << "osvezi"; });
    ASSERT_TRUE(testpomoc::pokaziAktivno(&w));
    const auto pritisni = [&] {
        QTest::mouseClick(gumb, Qt::LeftButton);
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_F5);
        testpomoc::pump();
    };
    {
        const auto delo = posel.zacni(QStringLiteral("Izračun"));
        ASSERT_TRUE(delo);
        EXPECT_FALSE(gumb->isEnabled());
        EXPECT_FALSE(natisni->isEnabled());
        EXPECT_FALSE(osvezi->isEnabled());
        pritisni();
        EXPECT_TRUE(sprozeno.isEmpty()) << sprozeno.join(',').toStdString();
    }
    EXPECT_TRUE(gumb->isEnabled());
    EXPECT_TRUE(natisni->isEnabled());
    EXPECT_TRUE(osvezi->isEnabled());
    EXPECT_FALSE(izklopljena->isEnabled()) << "off before the command, off after it";
    pritisni();
    EXPECT_EQ(sprozeno, (QStringList{"gumb", "natisni", "osvezi"}));
}

// A scope ends its own entry, whichever of the window's commands ended before it: a command that ends
// while one started inside it still runs is told as it ended itself, the inner one as it did.
TEST(PoselOkna, AScopeEndsItsOwnEntry)
{
    auto *w = new QWidget;
    const QPointer<QWidget> ziv(w);
    PoselOkna &posel = PoselOkna::zaOkno(w);
    QStringList povedano;
    auto zunanji = posel.zacni(QStringLiteral("Odpiranje podjetja"));
    ASSERT_TRUE(zunanji);
    auto notranji = std::make_optional(posel.vgnezdi(QStringLiteral("Posodobitev")));
    posel.izpusti([&](const PoselOkna::Stanje &s) {
        povedano << s.opis + (s.prekinjen ? ": prekinjeno" : ": dokončano");
    });
    notranji->prekinjeno();
    // The outer one ends first; the inner one still runs.
    zunanji.reset();
    EXPECT_TRUE(posel.zaseden());
    EXPECT_FALSE(posel.zacni(QStringLiteral("Drugo"))) << "the inner one is still a command";
    notranji.reset();
    EXPECT_FALSE(posel.zaseden());
    EXPECT_EQ(povedano, (QStringList{"Odpiranje podjetja: dokončano", "Posodobitev: prekinjeno"}));
    testpomoc::pump();
    EXPECT_TRUE(ziv.isNull());
    delete ziv.data();
}

// While a command that closes the connections runs (the compaction, the archive, a company switch),
// every other start, in any window, is refused with a word; a command inside it is not. Another
// window's ordinary command refuses nothing elsewhere.
TEST(PoselOkna, WhileTheConnectionsAreClosedEveryOtherStartIsRefusedWithAWord)
{
    namespace sp = rv::sporocilo;
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    QWidget glavno, drugo;
    PoselOkna &ukazi = PoselOkna::zaOkno(&glavno);
    PoselOkna &okno = PoselOkna::zaOkno(&drugo);
    const QString beseda = QStringLiteral("Ukaza ni mogoče začeti, dokler teče »Vzdrževanje«.\r"
                                          "Počakajte, da se konča, in ga izberite znova.");
    {
        const auto navaden = ukazi.zacni(QStringLiteral("Uvoz"));
        ASSERT_TRUE(navaden);
        sp::pocistiZgodovino();
        EXPECT_TRUE(okno.zacni(QStringLiteral("Obračun"))) << "another window's ordinary command";
        EXPECT_TRUE(sp::zgodovina().isEmpty());
    }
    {
        const auto stiskanje = ukazi.zacni(QStringLiteral("Vzdrževanje"));
        ASSERT_TRUE(stiskanje);
        stiskanje->zapiraPovezave();
        sp::pocistiZgodovino();
        EXPECT_FALSE(okno.zacni(QStringLiteral("Obračun")));
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(sp::zgodovina().first().besedilo, beseda);
        EXPECT_EQ(sp::zgodovina().first().naslov, "Obračun") << "named by the refused command";
        EXPECT_FALSE(okno.zaseden());
        EXPECT_FALSE(ukazi.zacni(QStringLiteral("Ponastavitev")));
        EXPECT_EQ(sp::zgodovina().size(), 2) << "the closing window's own second start too";
        EXPECT_TRUE(PoselOkna::zavrnjenoBrezPovezav(QStringLiteral("Okna ni mogoče odpreti"),
                                                    QStringLiteral("ga izberite"), QString(), nullptr));
        EXPECT_EQ(sp::zgodovina().last().besedilo,
                  QStringLiteral("Okna ni mogoče odpreti, dokler teče »Vzdrževanje«.\r"
                                 "Počakajte, da se konča, in ga izberite znova."));
        // Code of the command itself runs inside it.
        const auto posodobitev = ukazi.vgnezdi(QStringLiteral("Posodobitev"));
        EXPECT_EQ(sp::zgodovina().size(), 3);
    }
    sp::pocistiZgodovino();
    EXPECT_FALSE(PoselOkna::zavrnjenoBrezPovezav(QStringLiteral("Okna ni mogoče odpreti"),
                                                 QStringLiteral("ga izberite"), QString(), nullptr));
    EXPECT_TRUE(okno.zacni(QStringLiteral("Obračun"))) << "after its end";
    EXPECT_TRUE(sp::zgodovina().isEmpty());
    sp::ponastaviScenarij();
}

} // namespace

namespace
{

// A dialog whose command lets events through; it goes when it is closed, as the registry's do.
struct DialogZUkazom {
    QPointer<QDialog> d = new QDialog;
    QPushButton *gumb = new QPushButton(QStringLiteral("Pripravi"), d);
    PoselOkna &posel = PoselOkna::za(d);
    DialogZUkazom()
    {
        d->setAttribute(Qt::WA_DeleteOnClose);
        posel.onemogociUkaze = true;
        d->show();
    }
    ~DialogZUkazom() { delete d.data(); }
    // The command: events go through before and after `med`; `ostal` and `viden` say whether the
    // dialog still stood there, and was shown, when its code came to its end.
    void delo(const std::function<void(QDialog &)> &med, bool &ostal, bool &viden)
    {
        QObject::connect(gumb, &QPushButton::clicked, [this, med, &ostal, &viden] {
            const auto ukaz = posel.zacni(QStringLiteral("Priprava"));
            ASSERT_TRUE(ukaz);
            const QPointer<QDialog> ziv(d);
            testpomoc::pump();
            med(*d);
            testpomoc::pump();
            ostal = !ziv.isNull();
            viden = ostal && ziv->isVisible();
        });
    }
};

} // namespace

// Whatever road asks a dialog to go while its command runs (Esc with the focus on no field, its
// reject or done, a close, a deletion asked after a hide), it stays for the command's end and goes
// after it, once.
TEST(PoselOkna, NoRoadDeletesADialogUnderItsCommand)
{
    const struct {
        const char *ime;
        std::function<void(QDialog &)> med;
        bool skrit = false; // the road hid it itself
    } primeri[] = {
        {"Esc reaching the dialog itself", [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"its reject", [](QDialog &d) { d.reject(); }},
        {"its done", [](QDialog &d) { d.done(QDialog::Accepted); }},
        {"its close", [](QDialog &d) { d.close(); }},
        {"a hide and a deletion asked",
         [](QDialog &d) {
             d.hide();
             d.deleteLater();
         },
         true},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ime);
        DialogZUkazom o;
        bool ostal = false, viden = false;
        int zbrisan = 0;
        QObject::connect(o.d, &QObject::destroyed, [&] { ++zbrisan; });
        o.delo(p.med, ostal, viden);
        // The focus on no field, as a command's start leaves it: a key goes to the dialog itself.
        QTest::mouseClick(o.gumb, Qt::LeftButton);
        EXPECT_TRUE(ostal) << "not deleted under its command";
        EXPECT_EQ(viden, !p.skrit) << "shown until the command's end";
        testpomoc::pump();
        EXPECT_TRUE(o.d.isNull()) << "it went at the command's end";
        EXPECT_EQ(zbrisan, 1);
    }
}
