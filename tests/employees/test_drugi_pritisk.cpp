// "Shrani" pressed again while the first save lets events through (the renumbering's wait cursor):
// refused by the window's helper, so the number is asked for once and the employee and his rows keep
// one number.

#include "OknoFixture.h"
#include "ui/PoselOkna.h"

#include <QTest>
#include <QTimer>

namespace
{

using testsupport::OknoTest;
namespace sp = rv::sporocilo;

TEST_F(OknoTest, SavePressedAgainDuringTheRenumberingIsRefusedAndTheNumberIsOne)
{
    const struct {
        const char *ime;
        bool kratko;
    } primeri[] = {{"the full window", false}, {"the short window", true}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ime);
        session.cnRV->execute("DELETE FROM sifzaposleni");
        dodajZaposlenega("0001", "Novak");
        for (const auto &t : zaposleni::odvisneTabele()) {
            session.cnRV->execute(QStringLiteral("DELETE FROM %1").arg(t.tabela));
            session.cnRV->execute(
                QStringLiteral("INSERT INTO %1 (%2) VALUES ('0001')").arg(t.tabela, t.stolpec));
        }
        OknoZaposlenih *w = odpriOkno(p.kratko);
        ASSERT_EQ(w->rs.text("oznaka"), "0001");
        // The first question answered OK; one asked again inside it would be cancelled, which would
        // leave the employee under his old number and his rows under the new one.
        int vprasanj = 0;
        sp::nastaviScenarij({[&](const sp::Zahteva &z) {
                                 if (!z.besedilo.startsWith("Res želiš spremeniti številko delavca?"))
                                     return int(sp::Ok);
                                 return int(++vprasanj == 1 ? sp::Ok : sp::Preklici);
                             },
                             {}});
        QWidget *oznaka = w->polje(QStringLiteral("oznaka"));
        oznaka->setFocus(Qt::TabFocusReason);
        pump(1);
        qobject_cast<QLineEdit *>(oznaka)->selectAll();
        QTest::keyClicks(oznaka, QStringLiteral("00019"));
        QTest::keyClick(oznaka, Qt::Key_Tab);
        pump();
        // The operator presses "Shrani" again at the first turn of events inside the save.
        rv::ui::PoselOkna *posel = rv::ui::PoselOkna::od(w);
        ASSERT_TRUE(posel);
        const auto shrani = [w] { QTest::mouseClick(w->shrani, Qt::LeftButton); };
        const bool znova = testpomoc::enkratMed(
            shrani, [posel] { return posel->zaseden(); }, shrani);
        pump();
        EXPECT_TRUE(znova) << "pressed again during the save";
        EXPECT_EQ(vprasanj, 1) << "asked once";
        auto n = [&](const QString &t, const QString &s, const char *st) {
            return session.cnRV
                ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?").arg(t, s),
                         {QString::fromLatin1(st)})
                .toInt();
        };
        EXPECT_EQ(n("sifzaposleni", "oznaka", "00019"), 1);
        EXPECT_EQ(n("sifzaposleni", "oznaka", "0001"), 0);
        for (const auto &t : zaposleni::odvisneTabele()) {
            EXPECT_EQ(n(t.tabela, t.stolpec, "00019"), 1) << t.tabela.toStdString();
            EXPECT_EQ(n(t.tabela, t.stolpec, "0001"), 0) << t.tabela.toStdString();
        }
        EXPECT_FALSE(w->urejanje()) << "saved once, nothing left pending";
        delete w;
        pump();
    }
}

} // namespace
