// The range frame driven as an operator does: codes typed into its boxes and left with Tab.

#include "Slike.h"
#include "TestPomoc.h"
#include "ui/ObsegOkvir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

void pump()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

bool vBoxu(QComboBox *c, QWidget *f)
{
    return f && (f == c || f == c->lineEdit());
}

// A lower bound typed above the upper one and unknown: the lower box refuses and takes the focus
// back from the upper box, which had it only in passing and is not checked on giving it back.
TEST(ObsegOkvirTest, ARefusedBoundDoesNotBounceTheFocusWithTheOtherBox)
{
    QDialog okno;
    auto *l = new QVBoxLayout(&okno);
    const QStringList znane = {"0001", "0002", "0003"};
    auto *okvir = new rv::ui::ObsegOkvir(
        QStringLiteral("Zaposleni:"), "Zap", "NazivP", znane,
        [znane](const QString &t) { return znane.contains(t) ? QStringLiteral("Ime ") + t : QString(); },
        &okno);
    l->addWidget(okvir);
    auto *gumb = new QPushButton(QStringLiteral("Izpis"), &okno);
    l->addWidget(gumb);
    // The operator clicks and types once the window manager has made the window active.
    ASSERT_TRUE(testpomoc::pokaziAktivno(&okno));
    pump();
    const auto tipkaj = [&](int i, const QString &t) {
        QLineEdit *e = okvir->box[i]->lineEdit();
        QTest::mouseClick(e, Qt::LeftButton);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        pump();
    };
    tipkaj(0, "0001");
    tipkaj(1, "0002");
    ASSERT_EQ(okvir->naziv[1]->text(), "Ime 0002");
    ASSERT_FALSE(vBoxu(okvir->box[1], QApplication::focusWidget()));
    int vSpodnjega = 0, vZgornjega = 0;
    const auto povezava = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *nov) {
        vSpodnjega += vBoxu(okvir->box[0], nov);
        vZgornjega += vBoxu(okvir->box[1], nov);
    });
    tipkaj(0, "0009");
    for (int i = 0; i < 10; ++i)
        pump();
    QObject::disconnect(povezava);
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(okno.grab().save(testpomoc::slike() + "/ObsegOkvir_zavrnjeno.png"));
    EXPECT_TRUE(vBoxu(okvir->box[0], QApplication::focusWidget()));
    // Clicked in, Tab into the upper box and straight back: no more moves.
    EXPECT_EQ(vSpodnjega, 2);
    EXPECT_EQ(vZgornjega, 1);
    EXPECT_EQ(okvir->od(), "0009");
    EXPECT_EQ(okvir->do_(), "0002");
}

} // namespace
