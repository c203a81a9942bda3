#include "Session.h"
#include "Slike.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"
#include "ui/Frmstatus.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace
{

class Progress : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (okno)
            okno->close();
    }

    void napolni(int vrstic)
    {
        vrste = std::make_unique<db::Recordset>();
        db::Recordset &rs = *vrste;
        rs.appendField("oznaka", ado::adVarWChar, 10);
        rs.openFabricated();
        for (int i = 1; i <= vrstic; ++i) {
            rs.addNew();
            rs.setValue("oznaka", QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
            rs.update();
        }
    }

    // A long operation as the calculation walks its employees, with a progress window of its own;
    // `vrstica` is the row's work, given the row's number from 1. Returns the rows done.
    int obracun(const std::function<void(int)> &vrstica)
    {
        okno = std::make_unique<Frmstatus>();
        return obracun(*okno, *vrste, vrstica);
    }
    static int obracun(Frmstatus &okno, db::Recordset &rs, const std::function<void(int)> &vrstica)
    {
        rs.moveFirst();
        okno.setRs(&rs);
        okno.setWindowTitle(QStringLiteral("Obračun 31.01.2024"));
        okno.Label2->setVisible(false);
        okno.Label3->setVisible(false);
        okno.show();
        int narejenih = 0;
        while (!rs.eof() && !okno.prekinjeno()) {
            okno.Label1->setText(QStringLiteral("Zaposleni: ") + rs.text("oznaka"));
            QApplication::processEvents();
            vrstica(++narejenih);
            rs.moveNext();
        }
        return narejenih;
    }

    static void klikniPrekini(Frmstatus &okno)
    {
        QTimer::singleShot(0, okno.Command1, [&okno] { QTest::mouseClick(okno.Command1, Qt::LeftButton); });
    }
    void klikniPrekini() { klikniPrekini(*okno); }

    rv::Session session;
    rv::Session::Scope scope{session};
    std::unique_ptr<db::Recordset> vrste;
    std::unique_ptr<Frmstatus> okno;
};

} // namespace

TEST_F(Progress, PrekiniStopsTheLoopBeforeTheNextRow)
{
    for (const int n : {1, 4, 9}) {
        napolni(10);
        const int narejenih = obracun([&](int vrstica) {
            if (vrstica == n)
                klikniPrekini(); // the operator clicks while row n is being worked
        });
        EXPECT_EQ(narejenih, n);
        EXPECT_TRUE(okno->prekinjeno());
        EXPECT_FALSE(okno->isVisible());
        EXPECT_EQ(okno->rs(), nullptr);
        EXPECT_EQ(vrste->absolutePosition(), n + 1); // moved on, but the row was not worked
    }
}

TEST_F(Progress, BarFollowsTheRowsAndTheWindowClosesAtTheEnd)
{
    napolni(200);
    std::map<int, int> vrednosti;
    const int narejenih = obracun([&](int vrstica) {
        if (vrstica == 1 || vrstica == 100 || vrstica == 200)
            vrednosti[vrstica] = okno->ProgressBar1->value();
        if (vrstica == 100) {
            EXPECT_EQ(okno->Label1->text(), "Zaposleni: 00100");
        }
    });
    EXPECT_EQ(narejenih, 200);
    EXPECT_EQ(vrednosti[100], 50);
    EXPECT_EQ(vrednosti[200], 100);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(okno->prekinjeno());
    EXPECT_EQ(okno->rs(), nullptr);
}

TEST_F(Progress, CloseBoxLeavesTheOperationRunning)
{
    napolni(10);
    const int narejenih = obracun([&](int vrstica) {
        if (vrstica == 3)
            QTimer::singleShot(0, okno.get(), [this] { okno->close(); });
        if (vrstica == 5) {
            EXPECT_FALSE(okno->isVisible());
        }
    });
    EXPECT_EQ(narejenih, 10);
    EXPECT_FALSE(okno->prekinjeno());
}

// A new operation opens a window of its own with a flag of its own: the earlier operation's stop stays
// with it, and opening its window again (a report's next block) does not take the stop back.
TEST_F(Progress, EachOperationHasItsOwnFlag)
{
    napolni(6);
    EXPECT_EQ(obracun([&](int vrstica) {
                  if (vrstica == 2)
                      klikniPrekini();
              }),
              2);
    const std::unique_ptr<Frmstatus> prvo = std::move(okno);
    ASSERT_TRUE(prvo->prekinjeno());
    EXPECT_TRUE(prvo->Label2->isVisibleTo(prvo.get()));
    EXPECT_EQ(obracun([](int) {}), 6);
    EXPECT_FALSE(okno->prekinjeno());
    EXPECT_TRUE(prvo->prekinjeno()) << "the later operation's opening leaves it";
    prvo->show();
    EXPECT_TRUE(prvo->prekinjeno()) << "opening again keeps a stop given";
    prvo->close();
    // A flag the caller's cores hold already is the window's.
    const rv::Preklic preklic;
    Frmstatus tretje(nullptr, preklic);
    EXPECT_TRUE(tretje.preklic() == preklic);
    preklic.prekinitev()();
    EXPECT_TRUE(tretje.prekinjeno());
    EXPECT_FALSE(okno->prekinjeno());
}

// Two operations at once, the second started while the first lets events through (as another window
// starts its job): each window follows its own rows, and each "Prekini" stops only its own operation.
TEST_F(Progress, TwoOperationsAtOnceKeepTheirOwnWindowAndStop)
{
    for (const bool prekiniDrugo : {false, true}) {
        SCOPED_TRACE(prekiniDrugo ? "the second is stopped" : "the first is stopped during the second");
        napolni(10);
        db::Recordset druge;
        druge.appendField("oznaka", ado::adVarWChar, 10);
        druge.openFabricated();
        for (int i = 1; i <= 4; ++i) {
            druge.addNew();
            druge.setValue("oznaka", QStringLiteral("D%1").arg(i));
            druge.update();
        }
        Frmstatus drugo;
        int drugih = 0;
        bool prvoVidnoMed = false, prvoVidnoPo = false;
        int prvaVrednost = -1;
        const int prvih = obracun([&](int vrstica) {
            if (vrstica != 3)
                return;
            prvaVrednost = okno->ProgressBar1->value();
            drugih = obracun(drugo, druge, [&](int v) {
                if (v != 2)
                    return;
                prvoVidnoMed = okno->isVisible();
                klikniPrekini(prekiniDrugo ? drugo : *okno);
            });
            prvoVidnoPo = okno->isVisible();
            if (prekiniDrugo) {
                EXPECT_EQ(okno->ProgressBar1->value(), prvaVrednost)
                    << "the second's rows leave the first's bar";
            }
        });
        EXPECT_TRUE(prvoVidnoMed);
        EXPECT_EQ(drugih, prekiniDrugo ? 2 : 4);
        EXPECT_EQ(drugo.prekinjeno(), prekiniDrugo);
        EXPECT_EQ(okno->prekinjeno(), !prekiniDrugo);
        EXPECT_EQ(prvoVidnoPo, prekiniDrugo) << "the second's end leaves the first's window shown";
        EXPECT_EQ(prvih, prekiniDrugo ? 10 : 3);
        EXPECT_EQ(prvaVrednost, 30);
    }
}

TEST_F(Progress, ScreenshotDuringACalculation)
{
    napolni(10);
    obracun([&](int vrstica) {
        if (vrstica != 4)
            return;
        okno->Label1->setText(QStringLiteral("Zaposleni: 00042"));
        QApplication::processEvents();
        EXPECT_EQ(okno->ProgressBar1->value(), 40);
        QDir().mkpath(testpomoc::slike());
        EXPECT_TRUE(okno->grab().save(testpomoc::slike() + "/Frmstatus.png"));
        // The same window with the two boxes some callers leave showing.
        okno->Label2->setText(QStringLiteral("Januar 2024"));
        okno->Label3->setText(QStringLiteral("Redno delo"));
        okno->Label2->show();
        okno->Label3->show();
        QApplication::processEvents();
        EXPECT_TRUE(okno->grab().save(testpomoc::slike() + "/Frmstatus_oznake.png"));
    });
}
