// "Opusti" in the employee windows asks before it drops values the operator typed, as a window with
// unsaved changes does; a row begun or shown and not typed into goes without a question.

#include "OknoFixture.h"
#include "Slike.h"
#include "db/AdoTypes.h"

#include <QDir>

using testsupport::besedilo;
using testsupport::OknoTest;
using testsupport::pump;

namespace sp = rv::sporocilo;

namespace
{
enum class Pritisk { Klik, Crka }; // a click, or its access letter Alt+O

const char *const kVprasanje = "Podatki o zaposlenem niso shranjeni.\rOpustim spremembe?";
} // namespace

class OpustiZaposlenega : public OknoTest
{
protected:
    void SetUp() override
    {
        OknoTest::SetUp();
        if (HasFatalFailure())
            return;
        dodajZaposlenega("1", "Novak");
        sp::nastaviScenarij({[this](const sp::Zahteva &z) {
                                 vprasanja << z;
                                 return odgovor;
                             },
                             {}});
    }
    void pritisni(OknoZaposlenih *w, Pritisk k)
    {
        if (k == Pritisk::Klik) {
            QTest::mouseClick(w->opusti, Qt::LeftButton);
        } else {
            // The access letter presses the button once its press is shown.
            bool pritisnjen = false;
            const auto povezava =
                QObject::connect(w->opusti, &QPushButton::clicked, w, [&pritisnjen] { pritisnjen = true; });
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_O, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return pritisnjen; }, 60000));
            QObject::disconnect(povezava);
        }
        pump();
    }
    QList<sp::Zahteva> vprasanja;
    int odgovor = sp::Ne;
};

TEST_F(OpustiZaposlenega, TypedValuesAreDroppedOnlyAfterYes)
{
    const struct {
        bool kratko;
        bool nov;          // a new employee begun by "Novi", else the stored one
        const char *polje; // typed into with the keys, left by Tab when `zapusti`
        const char *tipke; // nothing typed: dropped without a question
        bool zapusti;
        Pritisk pritisk;
    } primeri[] = {
        {false, true, "priimek", "Zupan", false, Pritisk::Klik},
        {false, true, "priimek", "Zupan", true, Pritisk::Klik},
        {false, true, "oznaka", "77", false, Pritisk::Crka},
        {false, false, "priimek", "Kovač", false, Pritisk::Crka},
        {false, false, "priimek", "Kovač", true, Pritisk::Klik},
        {true, true, "priimek", "Zupan", false, Pritisk::Klik},
        {true, false, "priimek", "Kovač", false, Pritisk::Crka},
        {false, true, nullptr, nullptr, false, Pritisk::Klik},
        {false, true, nullptr, nullptr, false, Pritisk::Crka},
        {false, false, nullptr, nullptr, false, Pritisk::Klik},
        {true, true, nullptr, nullptr, false, Pritisk::Klik},
    };
    int n = 0;
    for (const auto &c : primeri) {
        SCOPED_TRACE(QStringLiteral("primer %1").arg(n++).toStdString());
        OknoZaposlenih *w = odpriOkno(c.kratko);
        if (c.nov) {
            w->Gumbi_ButtonClick("Novi");
            pump();
            ASSERT_EQ(w->rs.editMode(), db::adEditAdd);
        }
        QWidget *polje = c.polje ? w->polje(QString::fromLatin1(c.polje)) : nullptr;
        if (polje) {
            auto *e = qobject_cast<QLineEdit *>(polje);
            ASSERT_TRUE(e);
            QTest::mouseClick(e, Qt::LeftButton);
            pump();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            for (const QChar z : QString::fromUtf8(c.tipke))
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(z), Qt::NoModifier);
            if (c.zapusti)
                QTest::keyClick(e, Qt::Key_Tab);
            pump();
        }
        QWidget *fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus);

        vprasanja.clear();
        odgovor = sp::Ne;
        pritisni(w, c.pritisk);
        if (polje) {
            // Asked as the company data ask; No keeps the values, the row and the focus.
            ASSERT_EQ(vprasanja.size(), 1);
            EXPECT_EQ(vprasanja[0].besedilo, kVprasanje);
            EXPECT_EQ(vprasanja[0].naslov, "Opusti");
            EXPECT_EQ(vprasanja[0].gumbi, sp::DaNe | sp::Nevarno);
            EXPECT_EQ(besedilo(polje), QString::fromUtf8(c.tipke));
            EXPECT_EQ(QApplication::focusWidget(), fokus);
            EXPECT_TRUE(w->urejanje());
            EXPECT_EQ(w->rs.editMode() == db::adEditAdd, c.nov);
            if (n == 1 && !c.kratko) {
                QDir().mkpath(testpomoc::slike());
                EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/vkadri_opusti_ne.png"));
            }
            // Yes drops them.
            vprasanja.clear();
            odgovor = sp::Da;
            pritisni(w, c.pritisk);
            EXPECT_EQ(vprasanja.size(), 1);
        } else {
            EXPECT_TRUE(vprasanja.isEmpty()) << vprasanja.value(0).besedilo.toStdString();
        }
        EXPECT_FALSE(w->urejanje());
        EXPECT_EQ(w->rs.editMode(), db::adEditNone);
        EXPECT_EQ(w->rs.recordCount(), 1);
        EXPECT_EQ(besedilo(w->polje("priimek")), "Novak");
        EXPECT_EQ(besedilo(w->polje("oznaka")), "1");
        EXPECT_EQ(session.cnRV->scalar("SELECT COUNT(*) FROM sifzaposleni").toInt(), 1);
        EXPECT_EQ(session.cnRV->scalar("SELECT MAX(priimek) FROM sifzaposleni").toString(), "Novak");
        delete w;
        pump();
    }
}

// "Brisanje" on a row with unsaved changes is the Cancel action without its question: a new row goes,
// an edited one returns to its stored values, and nothing stored is deleted.
TEST_F(OpustiZaposlenega, DeletionDropsAnUnsavedRowUnasked)
{
    const struct {
        bool kratko;
        bool nov; // a new employee begun by "Novi" and typed into, else the stored one edited
    } primeri[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    int n = 0;
    for (const auto &c : primeri) {
        SCOPED_TRACE(QStringLiteral("primer %1").arg(n++).toStdString());
        OknoZaposlenih *w = odpriOkno(c.kratko);
        if (c.nov) {
            w->Gumbi_ButtonClick("Novi");
            pump();
            ASSERT_EQ(w->rs.editMode(), db::adEditAdd);
        }
        auto *e = qobject_cast<QLineEdit *>(w->polje("priimek"));
        ASSERT_TRUE(e);
        QTest::mouseClick(e, Qt::LeftButton);
        pump();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        for (const QChar z : QStringLiteral("Zupan"))
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(z), Qt::NoModifier);
        QTest::keyClick(e, Qt::Key_Tab);
        pump();
        ASSERT_TRUE(w->urejanje());

        // Any box would be answered Yes, so that one shown cannot pass unseen.
        vprasanja.clear();
        odgovor = sp::Da;
        QAction *a = w->Gumbi->findChild<QAction *>(QStringLiteral("Brisanje"));
        ASSERT_TRUE(a);
        QTest::mouseClick(w->Gumbi->widgetForAction(a), Qt::LeftButton);
        pump();
        EXPECT_TRUE(vprasanja.isEmpty()) << vprasanja.value(0).besedilo.toStdString();
        EXPECT_FALSE(w->urejanje());
        EXPECT_EQ(w->rs.editMode(), db::adEditNone);
        EXPECT_EQ(w->rs.recordCount(), 1);
        EXPECT_EQ(besedilo(w->polje("oznaka")), "1");
        EXPECT_EQ(besedilo(e), "Novak");
        EXPECT_EQ(QApplication::focusWidget(), w->Tabela);
        EXPECT_EQ(session.cnRV->scalar("SELECT COUNT(*) FROM sifzaposleni").toInt(), 1);
        EXPECT_EQ(session.cnRV->scalar("SELECT MAX(priimek) FROM sifzaposleni").toString(), "Novak");
        delete w;
        pump();
    }
}

// "Opusti" answered Yes on an edited employee drops the change and stays on him, whichever of the
// employees he is; a new employee dropped leaves the last row in view.
TEST_F(OpustiZaposlenega, YesStaysOnTheEmployeeWhoseChangeItDropped)
{
    dodajZaposlenega("2", "Kos");
    dodajZaposlenega("3", "Zupan");
    const struct {
        bool kratko;
        int vrstica; // the row clicked in the grid and edited
    } primeri[] = {{false, 0}, {false, 1}, {true, 0}};
    for (const auto &c : primeri) {
        SCOPED_TRACE(std::to_string(c.kratko) + " " + std::to_string(c.vrstica));
        OknoZaposlenih *w = odpriOkno(c.kratko);
        const QModelIndex celica = w->Tabela->model()->index(c.vrstica, 1);
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, w->Tabela->visualRect(celica).center());
        pump();
        const QString oznaka = besedilo(w->polje("oznaka")), priimek = besedilo(w->polje("priimek"));
        ASSERT_NE(oznaka, "3");
        auto *e = qobject_cast<QLineEdit *>(w->polje("priimek"));
        ASSERT_TRUE(e);
        QTest::mouseClick(e, Qt::LeftButton);
        pump();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, "Spremenjen");
        QTest::keyClick(e, Qt::Key_Tab);
        pump();
        ASSERT_TRUE(w->urejanje());
        vprasanja.clear();
        odgovor = sp::Da;
        pritisni(w, Pritisk::Klik);
        pump();
        EXPECT_EQ(vprasanja.size(), 1);
        EXPECT_FALSE(w->urejanje());
        EXPECT_EQ(besedilo(w->polje("oznaka")), oznaka);
        EXPECT_EQ(besedilo(e), priimek);
        EXPECT_EQ(w->rs.absolutePosition(), c.vrstica + 1);
        EXPECT_EQ(
            session.cnRV->scalar("SELECT COUNT(*) FROM sifzaposleni WHERE priimek = 'Spremenjen'").toInt(),
            0);

        // A new employee dropped: the last row is shown.
        w->Gumbi_ButtonClick("Novi");
        pump();
        QTest::mouseClick(e, Qt::LeftButton);
        pump();
        QTest::keyClicks(e, "Nov");
        QTest::keyClick(e, Qt::Key_Tab);
        pump();
        pritisni(w, Pritisk::Klik);
        pump();
        EXPECT_FALSE(w->urejanje());
        EXPECT_EQ(w->rs.recordCount(), 3);
        EXPECT_EQ(besedilo(w->polje("oznaka")), "3");
        delete w;
        pump();
    }
}
