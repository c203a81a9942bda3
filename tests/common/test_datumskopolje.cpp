// A click into a masked date box selects its whole date, as entering it by Tab does, also when
// the box had the focus already: the digits typed next replace the date rather than overwrite it
// from where the cursor fell.

#include "TestPomoc.h"
#include "ui/DatumskoPolje.h"
#include "ui/VnosPolj.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

void pumpDatum()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(DatumskoPoljeKlik, AClickSelectsTheWholeDate)
{
    QDialog okno;
    auto *l = new QVBoxLayout(&okno);
    // The kept box of the parameter windows, a bare masked box and one with the other mask.
    auto *nadzorovano = rv::ui::datumskoPolje(&okno, QStringLiteral("Datumod"));
    rv::ui::nadzorujDatum(nadzorovano);
    auto *golo = rv::ui::datumskoPolje(&okno, QStringLiteral("Datumdo"));
    auto *drugo = new QLineEdit(&okno);
    drugo->setInputMask(QStringLiteral("00.00.0000; "));
    auto *gumb = new QPushButton(QStringLiteral("V redu"), &okno);
    for (QWidget *w : std::initializer_list<QWidget *>{nadzorovano, golo, drugo, gumb})
        l->addWidget(w);
    // The operator clicks and types once the window manager has made the window active.
    ASSERT_TRUE(testpomoc::pokaziAktivno(&okno));
    pumpDatum();

    struct Primer {
        QLineEdit *polje;
        int klik; // the character clicked at
        const char *tipke;
        const char *pricakovano;
    } primeri[] = {
        {nadzorovano, 8, "15032024", "15.03.2024"}, {nadzorovano, 2, "01012025", "01.01.2025"},
        {golo, 9, "15032024", "15.03.2024"},        {golo, 4, "28022023", "28.02.2023"},
        {drugo, 7, "15032024", "15.03.2024"},       {drugo, 1, "31122022", "31.12.2022"},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.polje->objectName().toStdString() + " " + p.tipke);
        const QPoint kje(p.polje->fontMetrics().horizontalAdvance(QStringLiteral("0")) * p.klik + 4,
                         p.polje->height() / 2);
        // Into the box by a click, and a second click into it once it has the focus.
        QTest::mouseClick(p.polje, Qt::LeftButton, {}, kje);
        pumpDatum();
        ASSERT_TRUE(p.polje->hasFocus());
        QTest::mouseClick(p.polje, Qt::LeftButton, {}, kje);
        pumpDatum();
        EXPECT_EQ(p.polje->selectedText(), p.polje->displayText());
        QTest::keyClicks(p.polje, QString::fromLatin1(p.tipke));
        EXPECT_EQ(p.polje->displayText(), QString::fromLatin1(p.pricakovano));
        QTest::mouseClick(gumb, Qt::LeftButton);
        pumpDatum();
    }
}
