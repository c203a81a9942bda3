#pragma once
// The contract payments' company for the window tests, with typing into their fields.

#include "AppFixture.h"
#include "TestPomoc.h"
#include "contracts/PogodbeNa.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace pogodbetest
{

class PogodbeFixture : public PogodbeNa<testsupport::AppFixture>
{
protected:
    // Clicks into a field, types the text over what it holds and leaves with Tab, as an operator does.
    static void vpisiPolje(QWidget *p, const QString &besedilo)
    {
        if (auto *c = qobject_cast<QComboBox *>(p))
            p = c->lineEdit();
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(4, p->height() / 2));
        testpomoc::pump();
        QTest::keyClick(p, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(p, Qt::Key_Backspace);
        QTest::keyClicks(p, besedilo);
        QTest::keyClick(p, Qt::Key_Tab);
        testpomoc::pump();
    }
};

} // namespace pogodbetest
