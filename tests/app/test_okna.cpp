// The window registry opens a window with its input, so that a caller names the
// window and never its class.

#include "Okna.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

// A window that keeps every input it was handed.
class Prejemnik : public QWidget
{
public:
    struct Vhod {
        QString skupina;
    };
    void sprejmi(const Vhod &vhod) { prejeto << vhod; }
    QList<Vhod> prejeto;
};
// A window that loads what it shows as it opens: it notes whether it was shown when handed its input.
struct Nalagalnik : QWidget {
    struct Vhod {
        int n = 0;
    };
    static constexpr bool vhodPredPrikazom = true;
    void sprejmi(const Vhod &v) { prejeto << std::pair{v.n, isVisible()}; }
    QList<std::pair<int, bool>> prejeto;
};
// Another window's input, alike in shape.
struct DrugVhod {
    QString skupina;
};

class OknaZVhodom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app::Okna::pocistiRegister();
        app::Okna::registrirajZVhodom("prejemnik", [this] {
            ++ustvarjenih;
            return app::Okna::zVhodom(new Prejemnik);
        });
        app::Okna::registriraj("navadno", [] { return new QWidget; });
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        app::Okna::pocistiRegister();
    }
    int ustvarjenih = 0;
};

TEST_F(OknaZVhodom, TheNewWindowAndTheOpenOneTakeTheInput)
{
    QWidget *w = app::Okna::odpri("Prejemnik", Prejemnik::Vhod{"A"});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto *p = static_cast<Prejemnik *>(w);
    ASSERT_EQ(p->prejeto.size(), 1);
    EXPECT_EQ(p->prejeto[0].skupina, "A");

    // The single instance comes to the front with the next input.
    EXPECT_EQ(app::Okna::odpri("prejemnik", Prejemnik::Vhod{"B"}), w);
    EXPECT_EQ(ustvarjenih, 1);
    ASSERT_EQ(p->prejeto.size(), 2);
    EXPECT_EQ(p->prejeto[1].skupina, "B");

    // Opened by name alone it takes nothing.
    EXPECT_EQ(app::Okna::odpri("prejemnik"), w);
    EXPECT_EQ(p->prejeto.size(), 2);
    EXPECT_TRUE(app::Okna::jeRegistrirano("prejemnik"));
    EXPECT_TRUE(app::Okna::imena().contains("prejemnik"));
}

TEST_F(OknaZVhodom, AWindowThatTakesNoInputIsNotOpenedWithOne)
{
    EXPECT_EQ(app::Okna::odpri("navadno", Prejemnik::Vhod{"A"}), nullptr);
    EXPECT_EQ(app::Okna::odprto("navadno"), nullptr);
    EXPECT_EQ(app::Okna::odpri("neznano", Prejemnik::Vhod{"A"}), nullptr);
    EXPECT_EQ(app::Okna::tipVhoda("navadno"), nullptr);
    EXPECT_NE(app::Okna::odpri("navadno"), nullptr);
    // A registration without input replaces one with it.
    app::Okna::registriraj("prejemnik", [] { return new QWidget; });
    EXPECT_EQ(app::Okna::odpri("prejemnik", Prejemnik::Vhod{"A"}), nullptr);
}

// A window that loads what it shows as it opens takes its input before it is first shown; the
// open instance takes the next one where it stands.
TEST_F(OknaZVhodom, AWindowThatLoadsAsItOpensTakesItsInputBeforeShowing)
{
    app::Okna::registrirajZVhodom("nalagalnik", [] { return app::Okna::zVhodom(new Nalagalnik); });
    auto *w = static_cast<Nalagalnik *>(app::Okna::odpri("nalagalnik", Nalagalnik::Vhod{1}));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(app::Okna::odpri("nalagalnik", Nalagalnik::Vhod{2}), w);
    EXPECT_EQ(w->prejeto, (QList<std::pair<int, bool>>{{1, false}, {2, true}}));
}

// A record of another type, however alike, opens nothing and reaches no window: neither a
// new one nor the instance already open.
TEST_F(OknaZVhodom, AnInputOfAnotherTypeOpensNothing)
{
    ASSERT_NE(app::Okna::tipVhoda("prejemnik"), nullptr);
    EXPECT_TRUE(*app::Okna::tipVhoda("prejemnik") == typeid(Prejemnik::Vhod));
    EXPECT_EQ(app::Okna::odpri("prejemnik", DrugVhod{"A"}), nullptr);
    EXPECT_EQ(app::Okna::odprto("prejemnik"), nullptr);
    EXPECT_EQ(ustvarjenih, 0);

    auto *p = static_cast<Prejemnik *>(app::Okna::odpri("prejemnik", Prejemnik::Vhod{"A"}));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(app::Okna::odpri("prejemnik", DrugVhod{"B"}), nullptr);
    ASSERT_EQ(p->prejeto.size(), 1);
    EXPECT_EQ(p->prejeto[0].skupina, "A");
}

} // namespace

namespace
{

// A window whose close keeps it open while it holds unsaved input.
struct Neshranjeno : QWidget {
    bool neshranjeno = false;
    void closeEvent(QCloseEvent *e) override
    {
        if (neshranjeno)
            e->ignore();
        else
            e->accept();
    }
};

// At a company switch every window of the company's data is closed and opened afresh, in its place; one
// handed a record of the company left is closed only, one without company data stays; a window that keeps
// its unsaved input refuses the switch and the windows closed before it come back.
TEST_F(OknaZVhodom, ACompanySwitchOpensEachWindowAfreshAndAWindowWithUnsavedInputRefusesIt)
{
    app::Okna::registriraj("pomoc", [] {
        auto *w = new QWidget;
        w->setProperty(app::Okna::lastnostBrezPodjetja, true);
        return w;
    });
    app::Okna::registriraj("neshranjeno", [] { return new Neshranjeno; });
    const struct {
        bool neshranjeno;
        bool zamenjano;
    } primeri[] = {{false, true}, {true, false}};
    for (const auto &pr : primeri) {
        SCOPED_TRACE(pr.neshranjeno);
        app::Okna::zapriVse();
        QPointer<QWidget> navadno = app::Okna::odpri("navadno");
        navadno->setGeometry(40, 50, 300, 200);
        const QRect mesto = navadno->geometry();
        QPointer<QWidget> zVhodom = app::Okna::odpri("prejemnik", Prejemnik::Vhod{"A"});
        QPointer<QWidget> pomoc = app::Okna::odpri("pomoc");
        QPointer<Neshranjeno> okno = static_cast<Neshranjeno *>(app::Okna::odpri("neshranjeno"));
        okno->neshranjeno = pr.neshranjeno;
        const auto zaprta = app::Okna::zapriZaZamenjavo();
        EXPECT_EQ(zaprta.has_value(), pr.zamenjano);
        // The help is left alone either way; the unsaved window stays as it is.
        EXPECT_EQ(app::Okna::odprto("pomoc"), pomoc.data());
        EXPECT_EQ(!okno.isNull(), pr.neshranjeno);
        if (zaprta)
            app::Okna::odpriPoZamenjavi(*zaprta);
        // Every other window stands where it stood; switched, it is a new one reading the company now open.
        QWidget *novo = app::Okna::odprto("navadno");
        ASSERT_NE(novo, nullptr);
        EXPECT_TRUE(novo->isVisible());
        EXPECT_EQ(novo->geometry(), mesto);
        if (pr.zamenjano) {
            EXPECT_TRUE(navadno.isNull());
            ASSERT_NE(app::Okna::odprto("neshranjeno"), nullptr);
            EXPECT_TRUE(app::Okna::odprto("neshranjeno")->isVisible());
        }
        // The record of the company left is not shown in the new one: its window is closed. Refused,
        // the switch leaves it as it was.
        EXPECT_EQ(zVhodom.isNull(), pr.zamenjano);
        EXPECT_EQ(app::Okna::odprto("prejemnik") != nullptr, !pr.zamenjano);
    }
}

} // namespace
