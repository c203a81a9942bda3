// The button beside the employee's bank opens the partner list on that bank.

#include "Okna.h"
#include "OknoFixture.h"
#include "VhodiOken.h"

#include <QTest>

using namespace testsupport;

namespace
{

class BankaVPartnerjih : public OknoTest
{
protected:
    void SetUp() override
    {
        OknoTest::SetUp();
        app::Okna::pocistiRegister();
        // The partner list of a higher library: here a window that keeps what it was handed.
        app::Okna::registrirajZVhodom("sifStranke", [this] {
            auto *w = new QWidget;
            return app::Okna::OknoZVhodom<app::VhodStrank>{
                w, [this](const app::VhodStrank &v) { prejeto << v; }};
        });
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        app::Okna::pocistiRegister();
        OknoTest::TearDown();
    }
    QList<app::VhodStrank> prejeto;
};

TEST_F(BankaVPartnerjih, TheListOpensOnTheBankOnScreen)
{
    dodajZaposlenega("1", "Novak"); // bank 12
    const struct {
        QString vpis; // typed into the bank's field first; empty: none typed
        QString banka;
    } primeri[] = {{"", "12"}, {"15", "15"}};
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.banka.toStdString());
        prejeto.clear();
        odpri();
        if (!c.vpis.isEmpty()) {
            vpisiInZapusti(p("Banka"), c.vpis);
            ASSERT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
        }
        auto *gumb = okno->findChild<QToolButton *>("Iscistranko");
        ASSERT_NE(gumb, nullptr);
        QTest::mouseClick(gumb, Qt::LeftButton);
        pump();
        QWidget *seznam = app::Okna::odprto("sifStranke");
        ASSERT_NE(seznam, nullptr);
        EXPECT_TRUE(seznam->isVisible());
        ASSERT_EQ(prejeto.size(), 1);
        EXPECT_EQ(prejeto[0].idepa, c.banka);
        EXPECT_FALSE(prejeto[0].skupina);
        app::Okna::zapriVse();
        okno->findChild<QPushButton *>("opusti")->click();
        delete okno.data();
    }
}

} // namespace
