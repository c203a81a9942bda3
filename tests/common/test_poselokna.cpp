// The busy helper of a window whose command lets events through: the order in which runs handed to
// it are taken, what the command's end does with the window, and how the window is let go.

#include "TestPomoc.h"
#include "ui/PoselOkna.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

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
            PoselOkna::Delo d(*posel, tisk ? "Tiskanje" : "Predogled");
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
        PoselOkna::Delo d(*posel, "Delo",
                          sPreklicem ? std::function<void()>([this] { preklicano = true; })
                                     : std::function<void()>());
        EXPECT_TRUE(posel->zaseden());
        if (med)
            med();
        if (pogleda && preklicano)
            d.prekinjeno();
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
                     o.posel->opusti([&](const PoselOkna::Stanje &t) { s << t; });
                     EXPECT_TRUE(s.isEmpty()) << "told at the command's end, not when let go";
                     EXPECT_TRUE(o.preklicano);
                     EXPECT_FALSE(o.w->isVisible());
                     testpomoc::pump();
                     EXPECT_FALSE(o.w.isNull()) << "not deleted under its command";
                 },
                 true);
             ASSERT_EQ(s.size(), 1);
             EXPECT_EQ(s[0].opis, "Delo");
             EXPECT_TRUE(s[0].preklican);
             testpomoc::pump();
             EXPECT_TRUE(o.w.isNull());
         },
         {}},
        // Its cancel was raised after the command had last looked at it: its work is done.
        {"let go during a command with a cancel it no longer looks at: told done",
         [](ZasedenoOkno &o) {
             QList<PoselOkna::Stanje> s;
             o.delo([&] { o.posel->opusti([&](const PoselOkna::Stanje &t) { s << t; }); }, true, false);
             EXPECT_TRUE(o.preklicano);
             ASSERT_EQ(s.size(), 1);
             EXPECT_EQ(s[0].opis, "Delo");
             EXPECT_FALSE(s[0].preklican);
             testpomoc::pump();
             EXPECT_TRUE(o.w.isNull());
         },
         {}},
        {"let go during a command without a cancel: waited for",
         [](ZasedenoOkno &o) {
             QList<PoselOkna::Stanje> s;
             o.delo([&] {
                 o.posel->opusti([&](const PoselOkna::Stanje &t) { s << t; });
                 EXPECT_FALSE(o.w.isNull());
             });
             ASSERT_EQ(s.size(), 1);
             EXPECT_FALSE(s[0].preklican);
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
             o.posel->opusti([&](const PoselOkna::Stanje &t) { s << t; });
             EXPECT_FALSE(o.w.isNull()) << "not deleted before the print's turn";
             testpomoc::pump();
             ASSERT_EQ(s.size(), 1);
             EXPECT_EQ(s[0].opis, "Tiskanje !1");
             EXPECT_TRUE(s[0].preklican);
             EXPECT_TRUE(o.w.isNull());
             EXPECT_FALSE(PoselOkna::tece());
         },
         {"vzemi !1"}},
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

} // namespace
