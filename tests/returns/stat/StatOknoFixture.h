#pragma once
// The statistical-form windows opened from the registry and driven as an
// operator does: typing into a box after a click, clicking a control.

#include "Okna.h"
#include "ParametriTiska.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "StatFixture.h"
#include "TestPomoc.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "ui/GridR.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace stattest
{

class StatOknoFixture : public StatFixture
{
protected:
    void SetUp() override
    {
        StatFixture::SetUp();
        reporting::registrirajOkna();
        returns::registrirajOkna();
        reporting::registrirajTisk();
        nalog("100", "5000000001");
    }
    void TearDown() override
    {
        if (QWidget *x = app::Okna::odprto("frmOXML"))
            x->close();
        testpomoc::zapriTisk();
        GridR::instance().hide();
        testpomoc::pump();
        StatFixture::TearDown();
    }
    template <class Okno> Okno *odpri(const QString &ime)
    {
        auto *w = qobject_cast<Okno *>(app::Okna::odpri(ime));
        EXPECT_NE(w, nullptr);
        // The operator types once the window manager has given the window the keys.
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
        testpomoc::pump();
        return w;
    }
    void vpisi(QWidget *polje, const QString &t)
    {
        QWidget *e = polje;
        if (auto *c = qobject_cast<QComboBox *>(polje))
            e = c->lineEdit();
        QTest::mouseClick(e, Qt::LeftButton);
        polje->setFocus(Qt::MouseFocusReason);
        if (auto *l = qobject_cast<QLineEdit *>(e))
            l->selectAll();
        QTest::keyClicks(e, t);
    }
    void klikni(QWidget *w)
    {
        w->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(w, Qt::LeftButton);
        testpomoc::pump();
    }
};

} // namespace stattest
