#pragma once
// The employee windows opened on the test company, and typing into their fields.

#include "RegistracijaZaposleni.h"
#include "TestPomoc.h"
#include "Zaposleni.h"
#include "ZaposleniFixture.h"
#include "db/DbError.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "vdelavci.h"
#include "vkadri.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace testsupport
{

inline QString besedilo(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->inputMask().isEmpty() ? e->text() : e->displayText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return QString();
}

class OknoTest : public ZaposleniFixture
{
protected:
    void TearDown() override
    {
        for (QWidget *w : {static_cast<QWidget *>(okno.data()), static_cast<QWidget *>(kratko.data())})
            delete w;
        ZaposleniFixture::TearDown();
    }
    vkadri *odpri()
    {
        okno = new vkadri;
        EXPECT_TRUE(testpomoc::pokaziAktivno(okno));
        pump();
        return okno;
    }
    // Either employee window, the long one or the short list, shown and active.
    OknoZaposlenih *odpriOkno(bool kratkoOkno)
    {
        OknoZaposlenih *w = nullptr;
        if (kratkoOkno)
            w = kratko = new vdelavci;
        else
            w = okno = new vkadri;
        EXPECT_TRUE(testpomoc::pokaziAktivno(w));
        pump();
        return w;
    }
    QWidget *p(const char *ime) { return okno->polje(QString::fromLatin1(ime)); }
    // Puts the focus into a field, replaces its text by typing, and leaves it with Tab.
    void vpisiInZapusti(QWidget *w, const QString &t)
    {
        w->setFocus(Qt::TabFocusReason);
        pump(1);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            c->lineEdit()->selectAll();
        if (t.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        for (QChar c : t)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(w, Qt::Key_Tab);
        pump();
    }
    QString zadnje() const
    {
        const auto &z = rv::sporocilo::zgodovina();
        return z.isEmpty() ? QString() : z.last().naslov + QStringLiteral(" | ") + z.last().besedilo;
    }
    QPointer<vkadri> okno;
    QPointer<vdelavci> kratko;
};

} // namespace testsupport
