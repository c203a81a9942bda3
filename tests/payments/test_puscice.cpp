// Up and Down in the payment dialogs move between the fields, as in every other dialog.
#include "Izpisizpl.h"
#include "Okna.h"
#include "PlacilaFixture.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaPlacila.h"
#include "TemeljnicaOkna.h"
#include "TestPomoc.h"
#include "pripra.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace
{

class PusciceDialogov : public placilatest::PlacilaFixture
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        oknaPlacil();
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        PlacilaFixture::TearDown();
    }
    static void tipka(Qt::Key k)
    {
        QTest::keyClick(testpomoc::kamTipke(), k);
        testpomoc::pump();
    }
};

TEST_F(PusciceDialogov, UpAndDownMoveToThePreviousAndTheNextField)
{
    // Each window with the fields an operator clicks into first.
    const struct {
        const char *okno;
        std::function<QList<QWidget *>(QWidget *)> polja;
    } primeri[] = {
        {"Izpis_tem",
         [](QWidget *w) {
             auto *t = qobject_cast<payments::Izpis_tem *>(w);
             return QList<QWidget *>{t->Datumdo, t->Option4, t->podelavcih};
         }},
        {"Izpisizpl",
         [](QWidget *w) {
             auto *t = qobject_cast<payments::Izpisizpl *>(w);
             return QList<QWidget *>{t->Datumod, t->mdatumizpl, t->Opsort[1], t->Check1};
         }},
        {"pripra",
         [](QWidget *w) {
             auto *t = qobject_cast<payments::pripra *>(w);
             return QList<QWidget *>{t->Datumod, t->Check1, t->vp1};
         }},
    };
    for (const auto &p : primeri) {
        QWidget *w = app::Okna::odpri(QString::fromLatin1(p.okno));
        ASSERT_NE(w, nullptr) << p.okno;
        // Clicked into once the window manager has made it the active window.
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w)) << p.okno;
        for (QWidget *polje : p.polja(w)) {
            SCOPED_TRACE(std::string(p.okno) + "." + polje->objectName().toStdString());
            QTest::mouseClick(polje, Qt::LeftButton, {}, QPoint(4, polje->height() / 2));
            testpomoc::pump();
            ASSERT_EQ(QApplication::focusWidget(), polje);
            // Where Tab goes from the field is where Down goes.
            tipka(Qt::Key_Tab);
            QWidget *naslednje = QApplication::focusWidget();
            ASSERT_NE(naslednje, polje);
            polje->setFocus(Qt::MouseFocusReason);
            testpomoc::pump();
            tipka(Qt::Key_Down);
            EXPECT_EQ(QApplication::focusWidget(), naslednje);
            tipka(Qt::Key_Up);
            EXPECT_EQ(QApplication::focusWidget(), polje);
        }
        w->close();
        testpomoc::pump();
    }
}

} // namespace
