// Helpers the tests of files and windows share.
#pragma once

#include "Pomoc.h"
#include "Slike.h"
#include "ui/Frmstatus.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace testpomoc
{

// Types `tekst` over what a combo box's field holds, as an operator selects it all and types; an empty
// text deletes it.
inline void vtipkajCez(QComboBox *box, const QString &tekst)
{
    box->setFocus();
    box->lineEdit()->selectAll();
    if (tekst.isEmpty())
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    else
        QTest::keyClicks(box->lineEdit(), tekst);
}

// The progress window shown now with the caption `naslov` (any caption when empty), or none. Each job
// opens a window of its own, so two can be shown at once.
inline Frmstatus *napredek(const QString &naslov = QString())
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Frmstatus *>(w);
            f && f->isVisible() && (naslov.isEmpty() || f->windowTitle() == naslov))
            return f;
    return nullptr;
}

// Calls `ob` with every progress window as it opens, for as long as it lives.
class ObNapredku : public QObject
{
public:
    explicit ObNapredku(std::function<void(Frmstatus &)> ob) : m_ob(std::move(ob))
    {
        qApp->installEventFilter(this);
    }
    ~ObNapredku() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *f = qobject_cast<Frmstatus *>(o))
                m_ob(*f);
        return false;
    }

private:
    std::function<void(Frmstatus &)> m_ob;
};

// The texts of the messages shown so far.
inline QStringList besedilaSporocil()
{
    QStringList out;
    for (const auto &z : rv::sporocilo::zgodovina())
        out << z.besedilo;
    return out;
}

// The messages shown so far, each with its title: "text [title] | text [title]".
inline QString sporocilaZNaslovi()
{
    QStringList out;
    for (const auto &z : rv::sporocilo::zgodovina())
        out << z.besedilo + " [" + z.naslov + "]";
    return out.join(" | ");
}

// Lets queued work and deferred deletes run.
inline void pump()
{
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The frame every desktop at 1024 x 768 draws at least: a title bar and thin borders.
inline const QMargins najmanjsiOkvir(2, 24, 2, 2);

// What the screen must hold of a window: the larger of the frame it has and that one.
inline QRect zOkvirjem(const QWidget *w)
{
    const QRect g = w->geometry();
    const QRect f = w->frameGeometry();
    const QMargins m(qMax(g.left() - f.left(), najmanjsiOkvir.left()),
                     qMax(g.top() - f.top(), najmanjsiOkvir.top()),
                     qMax(f.right() - g.right(), najmanjsiOkvir.right()),
                     qMax(f.bottom() - g.bottom(), najmanjsiOkvir.bottom()));
    return g.marginsAdded(m);
}

// The whole screen with the window where it stands, its frame and title drawn
// round it, saved as build/screenshots/<ime>.
inline bool posnemiNaZaslonu(QWidget *w, const QString &ime)
{
    const QRect zaslon = w->screen()->geometry();
    QPixmap slika(zaslon.size());
    slika.fill(QColor(90, 110, 130));
    QPainter p(&slika);
    const QRect okvir = zOkvirjem(w).translated(-zaslon.topLeft());
    p.fillRect(okvir, QColor(60, 60, 60));
    p.setPen(Qt::white);
    p.drawText(okvir.topLeft() + QPoint(8, najmanjsiOkvir.top() - 8), w->windowTitle());
    p.end();
    w->render(&slika, w->geometry().topLeft() - zaslon.topLeft());
    QDir().mkpath(testpomoc::slike());
    return slika.save(testpomoc::slike() + "/" + ime);
}

// The window with its frame lies wholly inside the available part of the 1024 x 768 screen.
inline void preveriNaZaslonu(const QWidget *w)
{
    const QRect prosto = w->screen()->availableGeometry();
    ASSERT_EQ(w->screen()->geometry().size(), QSize(1024, 768)) << "the tests' screen";
    // A maximised window is the window manager's to fit, its title bar inside the screen.
    const QRect z = (w->windowState() & Qt::WindowMaximized) ? w->frameGeometry() : zOkvirjem(w);
    EXPECT_GE(z.top(), prosto.top()) << "title bar above the screen: " << w->geometry().y();
    EXPECT_LE(z.bottom(), prosto.bottom()) << "bottom below the screen: " << w->geometry().height();
    EXPECT_GE(z.left(), prosto.left());
    EXPECT_LE(z.right(), prosto.right()) << w->geometry().width();
}

} // namespace testpomoc
