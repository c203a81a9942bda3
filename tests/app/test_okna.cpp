// The window registry opens a window with its input, so that a caller names the
// window and never its class.

#include "Okna.h"

#include <QApplication>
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
