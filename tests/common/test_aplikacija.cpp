// The application's guard around every handler: an error a window's handler does not
// catch is shown through the message service, and the program goes on.

#include "Slike.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "ui/Aplikacija.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace sp = rv::sporocilo;

namespace
{

// A window whose save button runs a handler without a try of its own, and a field
// that keeps working after it failed.
struct Okno : QWidget {
    QLineEdit *polje = new QLineEdit(this);
    QPushButton *shrani = new QPushButton(QStringLiteral("Shrani"), this);
    explicit Okno(std::function<void()> shranjevanje)
    {
        setObjectName(QStringLiteral("Okno"));
        setWindowTitle(QStringLiteral("Okno"));
        polje->setObjectName(QStringLiteral("polje"));
        shrani->setObjectName(QStringLiteral("Shrani"));
        auto *l = new QVBoxLayout(this);
        l->addWidget(polje);
        l->addWidget(shrani);
        connect(shrani, &QPushButton::clicked, this, [shranjevanje] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            shranjevanje();
            QApplication::restoreOverrideCursor();
        });
    }
};

TEST(Aplikacija, AnErrorNoHandlerCaughtIsShownAndTheProgramGoesOn)
{
    ASSERT_NE(qobject_cast<rv::ui::Aplikacija *>(QCoreApplication::instance()), nullptr);
    QTemporaryDir dir;
    const QString pot = dir.filePath("RV.MDB");
    testsupport::createDatabase(pot, {"CREATE TABLE t (k INTEGER PRIMARY KEY)"});
    db::Connection cn;
    cn.openFile(pot);

    const struct {
        const char *ime;
        std::function<void()> shranjevanje;
        const char *sporocilo;
    } primeri[] = {
        // The database's own text on a line of its own.
        {"database", [&cn] { cn.execute(QStringLiteral("INSERT INTO manjka (k) VALUES (1)")); },
         "no such table:"},
        {"thrown by the window",
         [] { throw db::DbError(db::ErrNotFound, QStringLiteral("Zapis ni najden: 12")); },
         "Zapis ni najden:\r12"},
        {"any other", [] { throw std::runtime_error("kaj drugega"); }, "kaj drugega"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ime);
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
        sp::pocistiZgodovino();
        Okno w(p.shranjevanje);
        w.show();
        QApplication::setActiveWindow(&w);
        testpomoc::pump();
        QTest::mouseClick(w.shrani, Qt::LeftButton);
        testpomoc::pump();
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_TRUE(sp::zgodovina()[0].besedilo.contains(QString::fromUtf8(p.sporocilo)))
            << sp::zgodovina()[0].besedilo.toStdString();
        EXPECT_EQ(sp::zgodovina()[0].naslov, "Napaka");
        EXPECT_TRUE(sp::zgodovina()[0].gumbi & sp::Kriticno);
        // No hourglass is left behind, and the window still takes the operator's keys.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.polje, Qt::LeftButton);
        QTest::keyClicks(w.polje, "naprej");
        EXPECT_EQ(w.polje->text(), "naprej");
        const auto box = sp::zgradi(sp::zgodovina()[0], &w);
        box->adjustSize();
        EXPECT_TRUE(box->grab().save(testpomoc::slike() + "/Aplikacija_" +
                                     QString::fromUtf8(p.ime).replace(' ', '_') + ".png"));
        EXPECT_TRUE(testpomoc::posnemiNaZaslonu(&w, "Aplikacija_okno.png"));
    }
    sp::ponastaviScenarij();
}

} // namespace
