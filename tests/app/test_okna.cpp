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
    void sprejmi(const app::Okna::Vhod &vhod) { prejeto << vhod; }
    QList<app::Okna::Vhod> prejeto;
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
    QWidget *w = app::Okna::odpri("Prejemnik", app::Okna::Vhod{{"skupina", "A"}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto *p = static_cast<Prejemnik *>(w);
    ASSERT_EQ(p->prejeto.size(), 1);
    EXPECT_EQ(p->prejeto[0].value("skupina").toString(), "A");

    // The single instance comes to the front with the next input.
    EXPECT_EQ(app::Okna::odpri("prejemnik", app::Okna::Vhod{{"skupina", "B"}}), w);
    EXPECT_EQ(ustvarjenih, 1);
    ASSERT_EQ(p->prejeto.size(), 2);
    EXPECT_EQ(p->prejeto[1].value("skupina").toString(), "B");

    // Opened by name alone it takes nothing.
    EXPECT_EQ(app::Okna::odpri("prejemnik"), w);
    EXPECT_EQ(p->prejeto.size(), 2);
    EXPECT_TRUE(app::Okna::jeRegistrirano("prejemnik"));
    EXPECT_TRUE(app::Okna::imena().contains("prejemnik"));
}

TEST_F(OknaZVhodom, AWindowThatTakesNoInputIsNotOpenedWithOne)
{
    EXPECT_EQ(app::Okna::odpri("navadno", app::Okna::Vhod{{"skupina", "A"}}), nullptr);
    EXPECT_EQ(app::Okna::odprto("navadno"), nullptr);
    EXPECT_EQ(app::Okna::odpri("neznano", app::Okna::Vhod{{"skupina", "A"}}), nullptr);
    EXPECT_NE(app::Okna::odpri("navadno"), nullptr);
    // A registration without input replaces one with it.
    app::Okna::registriraj("prejemnik", [] { return new QWidget; });
    EXPECT_EQ(app::Okna::odpri("prejemnik", app::Okna::Vhod{{"skupina", "A"}}), nullptr);
}

} // namespace
