#pragma once
// The windows of cost-centre shares, pension fields and other labour costs on
// the test company, and typing into their fields as an operator does.

#include "Slike.h"
#include "ZaposleniFixture.h"
#include "ui/Sporocilo.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace testsupport
{

class EvidenceBFixture : public ZaposleniFixture
{
protected:
    // Puts the focus into a field, replaces its text by typing and leaves it with Tab.
    static void vpisi(QWidget *w, const QString &t, bool zapusti = true)
    {
        w->setFocus(Qt::TabFocusReason);
        pump(1);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->selectAll();
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->lineEdit()->selectAll();
            w = c->lineEdit();
        }
        QTest::keyClick(w, Qt::Key_Delete);
        for (QChar c : t)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (zapusti)
            QTest::keyClick(w, Qt::Key_Tab);
        pump();
    }
    static QString prikaz(QWidget *w)
    {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->inputMask().isEmpty() ? e->text() : e->displayText();
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
        return QString();
    }
    // The last message as "title | text".
    // The field (or a part of it, the line of a combo box) holds the focus.
    static bool imaFokus(QWidget *w)
    {
        QWidget *f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    static QString zadnje()
    {
        const auto &z = rv::sporocilo::zgodovina();
        return z.isEmpty() ? QString() : z.last().naslov + QStringLiteral(" | ") + z.last().besedilo;
    }
    static void posnetek(QWidget *w, const QString &ime)
    {
        QDir().mkpath(testpomoc::slike());
        EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/" + ime + ".png"));
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 768);
    }
    template <typename T> T *pokazi(T *w)
    {
        w->show();
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        pump();
        return w;
    }
};

} // namespace testsupport
