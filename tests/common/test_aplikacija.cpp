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
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
        ASSERT_TRUE(testpomoc::pokaziAktivno(&w));
        testpomoc::pump();
        {
#if defined(__SANITIZE_ADDRESS__)
            // Qt's widget and GUI libraries are built without exception support: an exception that
            // leaves a handler passes their frames without running their destructors, so the copies
            // of the interrupted event and the button's guard count they held are never freed (Qt's
            // own, a few hundred bytes each time). Only this click's allocations are let go.
            // (The program itself cannot free them; its handlers catch what they can.)
            __lsan::ScopedDisabler qtNeSprosti;
#endif
            QTest::mouseClick(w.shrani, Qt::LeftButton);
            testpomoc::pump();
#if defined(__SANITIZE_ADDRESS__)
            // The guards' count of the button stays raised for good: its shared count is kept.
            auto *stevec = QtSharedPointer::ExternalRefCountData::getAndRef(w.shrani);
            __lsan_ignore_object(stevec);
            stevec->weakref.deref();
#endif
        }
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
