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
    void TearDown() override { okno.close(); }

    void napolni(int vrstic)
    {
        okno.setRs(nullptr);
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

    // A long operation as the calculation walks its employees; `vrstica` is the
    // row's work, given the row's number from 1. Returns the rows done.
    int obracun(const std::function<void(int)> &vrstica)
    {
        db::Recordset &rs = *vrste;
        rs.moveFirst();
        okno.setRs(&rs);
        okno.setWindowTitle(QStringLiteral("Obračun 31.01.2024"));
        okno.Label2->setVisible(false);
        okno.Label3->setVisible(false);
        okno.show();
        int narejenih = 0;
        while (!rs.eof() && !rv::Session::current().prekinjeno) {
            okno.Label1->setText(QStringLiteral("Zaposleni: ") + rs.text("oznaka"));
            QApplication::processEvents();
            vrstica(++narejenih);
            rs.moveNext();
        }
        return narejenih;
    }

    void klikniPrekini()
    {
        QTimer::singleShot(0, okno.Command1, [this] { QTest::mouseClick(okno.Command1, Qt::LeftButton); });
    }

    rv::Session session;
    rv::Session::Scope scope{session};
    std::unique_ptr<db::Recordset> vrste;
    Frmstatus okno;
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
        EXPECT_TRUE(session.prekinjeno);
        EXPECT_FALSE(okno.isVisible());
        EXPECT_EQ(okno.rs(), nullptr);
        EXPECT_EQ(vrste->absolutePosition(), n + 1); // moved on, but the row was not worked
    }
}

TEST_F(Progress, BarFollowsTheRowsAndTheWindowClosesAtTheEnd)
{
    napolni(200);
    std::map<int, int> vrednosti;
    const int narejenih = obracun([&](int vrstica) {
        if (vrstica == 1 || vrstica == 100 || vrstica == 200)
            vrednosti[vrstica] = okno.ProgressBar1->value();
        if (vrstica == 100) {
            EXPECT_EQ(okno.Label1->text(), "Zaposleni: 00100");
        }
    });
    EXPECT_EQ(narejenih, 200);
    EXPECT_EQ(vrednosti[100], 50);
    EXPECT_EQ(vrednosti[200], 100);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_FALSE(session.prekinjeno);
    EXPECT_EQ(okno.rs(), nullptr);
}

TEST_F(Progress, CloseBoxLeavesTheOperationRunning)
{
    napolni(10);
    const int narejenih = obracun([&](int vrstica) {
        if (vrstica == 3)
            QTimer::singleShot(0, &okno, [this] { okno.close(); });
        if (vrstica == 5) {
            EXPECT_FALSE(okno.isVisible());
        }
    });
    EXPECT_EQ(narejenih, 10);
    EXPECT_FALSE(session.prekinjeno);
}

TEST_F(Progress, OpeningAgainAfterAStopClearsTheFlag)
{
    napolni(6);
    EXPECT_EQ(obracun([&](int vrstica) {
                  if (vrstica == 2)
                      klikniPrekini();
              }),
              2);
    ASSERT_TRUE(session.prekinjeno);
    // The flag outlives the window until the next opening.
    EXPECT_TRUE(session.prekinjeno);
    EXPECT_TRUE(okno.Label2->isVisibleTo(&okno));
    EXPECT_EQ(obracun([](int) {}), 6);
    EXPECT_FALSE(session.prekinjeno);
}

TEST_F(Progress, ScreenshotDuringACalculation)
{
    napolni(10);
    EXPECT_EQ(&Frmstatus::instance(), &Frmstatus::instance());
    obracun([&](int vrstica) {
        if (vrstica != 4)
            return;
        okno.Label1->setText(QStringLiteral("Zaposleni: 00042"));
        QApplication::processEvents();
        EXPECT_EQ(okno.ProgressBar1->value(), 40);
        QDir().mkpath(testpomoc::slike());
        EXPECT_TRUE(okno.grab().save(testpomoc::slike() + "/Frmstatus.png"));
        // The same window with the two boxes some callers leave showing.
        okno.Label2->setText(QStringLiteral("Januar 2024"));
        okno.Label3->setText(QStringLiteral("Redno delo"));
        okno.Label2->show();
        okno.Label3->show();
        QApplication::processEvents();
        EXPECT_TRUE(okno.grab().save(testpomoc::slike() + "/Frmstatus_oznake.png"));
    });
}
