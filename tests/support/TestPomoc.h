// Helpers the tests of files and windows share.
#pragma once

#include "DnevnikFokusa.h"
#include "OkvirNaStrezniku.h"
#include "Pomoc.h"
#include "Slike.h"
#include "ui/Frmstatus.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// Runs `sprozi` (a press whose command lets events through) and `f` once, at the first turn of events
// in which `kdaj` holds. True when `f` ran.
inline bool enkratMed(const std::function<void()> &sprozi, const std::function<bool()> &kdaj,
                      const std::function<void()> &f)
{
    bool tekel = false;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (tekel || !kdaj())
            return;
        tekel = true;
        f();
    });
    t.start(0);
    sprozi();
    t.stop();
    return tekel;
}

// Runs `f` while another window's command, "Vzdrževanje", has the connections closed (as the compaction
// has them), the messages told before cleared.
inline void medStiskanjem(const std::function<void()> &f)
{
    QWidget glavno;
    const auto stiskanje = rv::ui::PoselOkna::za(&glavno).zacni(QStringLiteral("Vzdrževanje"));
    ASSERT_TRUE(stiskanje);
    stiskanje->zapiraPovezave();
    rv::sporocilo::pocistiZgodovino();
    f();
}

// True on a real window system, where a window manager places, frames and activates the windows and
// moves the focus when a box goes (the offscreen platform does all of it at once, itself).
inline bool sUpraviteljemOken()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Whether the window of `w` is the active one as the operator sees it: Qt counts it active and, on a real
// window system, the X server has the keys in it and the window manager names it active. Qt alone is not
// enough there: it reads back its own request to the window manager to activate a window (sent as a window
// is shown) and counts the window active at once, before the window manager has moved the keys. A box
// answered then goes before the keys ever reached it: they stay in the window under it, which is never told
// they came back, and the program is left with no active window. A window the window manager does not manage
// (a popup) is active as Qt counts it.
inline bool jeAktivno(const QWidget *w)
{
    if (!w)
        return false;
    const QWidget *o = w->window();
    if (QApplication::activeWindow() != o)
        return false;
    if (!sUpraviteljemOken() || o->windowType() == Qt::Popup || o->windowType() == Qt::ToolTip ||
        (o->windowFlags() & Qt::BypassWindowManagerHint))
        return true;
    return fokusNaStrezniku(o).value_or(false);
}

// What the test waits for the window manager to have done with a window.
enum class Odziv {
    Prikazano, // mapped and shown on the screen
    Okvirjeno, // framed: its frame drawn and its place on the screen final
    Aktivno,   // framed and the active window, taking the keys
};

// Waits for the window manager's answer about `w`, as an operator waits for a window to appear before
// typing into it: events go through until it is there, polled, never a fixed sleep. Offscreen it is
// there at once (and active as the test made it). False when it did not come within the bound.
inline bool pocakajOkno(QWidget *w, Odziv kaj = Odziv::Aktivno, int najvecMs = 10000)
{
    if (!w)
        return false;
    QWidget *okno = w->window();
    const auto je = [okno, kaj] {
        const QWindow *h = okno->windowHandle();
        if (!okno->isVisible() || !h || !h->isExposed())
            return false;
        if (kaj == Odziv::Prikazano)
            return true;
        // Until the frame is drawn round it, a window's place reads as its place inside the frame;
        // framed, the place Qt holds is the server's.
        if (sUpraviteljemOken() && !(okno->windowFlags() & Qt::FramelessWindowHint) &&
            (!okvirNaStrezniku(okno) || mestoNaStrezniku(okno) != okno->geometry().topLeft()))
            return false;
        // Offscreen nothing activates a window but the test itself.
        return kaj != Odziv::Aktivno || !sUpraviteljemOken() || jeAktivno(okno);
    };
    return QTest::qWaitFor(je, najvecMs);
}

// Waits until `w` is the active window as the window system made it: framed and activated by the window
// manager on a real one; offscreen, where a window shown becomes active a moment later, once the platform
// has made it so. False when it did not come within the bound.
inline bool pocakajAktivno(QWidget *w, int najvecMs = 10000)
{
    return pocakajOkno(w, Odziv::Aktivno, najvecMs) &&
           QTest::qWaitFor([o = w->window()] { return QApplication::activeWindow() == o; }, najvecMs);
}

// Waits until `polje` has the focus in the active window: after a box goes, the window manager gives the
// keys back to the window under it, and only then the field's focus counts. False when it did not come.
inline bool pocakajFokus(QWidget *polje, int najvecMs = 10000)
{
    if (!polje || !pocakajOkno(polje, Odziv::Aktivno, najvecMs))
        return false;
    return QTest::qWaitFor([polje] { return QApplication::focusWidget() == polje; }, najvecMs);
}

// The modal window shown now, of type `T`, once it is on the screen with its buttons in their places, as
// an operator sees it before answering it; none while it is still being shown (a click then misses a
// button that has no place yet) or when another kind of window is modal.
template <class T = QWidget> T *modalnoNaZaslonu()
{
    auto *m = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!m || !m->isVisible() || !m->windowHandle() || !m->windowHandle()->isExposed())
        return nullptr;
    return m;
}

// Makes `okno` the active window through the window manager, as a click on its title bar does, and waits
// until the X server has the keys in it and Qt knows it active. Qt is not told first: a window that Qt
// counts active before the window manager's answer would let an activation still on its way (of a window
// mapped a moment before, or the one left when another went) come after the wait and take the keys from
// under the test. Offscreen, where no window manager answers, the test makes it active itself.
inline bool aktivirajPriUpravitelju(QWidget *okno)
{
    if (!okno)
        return false;
    if (!sUpraviteljemOken()) {
        okno->activateWindow();
        QApplication::setActiveWindow(okno->window());
        return pocakajOkno(okno, Odziv::Aktivno);
    }
    QWidget *o = okno->window();
    // A window asked active before the server had mapped it is activated when Qt learns of the map: each
    // window shown is waited for until then, so that no such activation comes after this one.
    (void)QTest::qWaitFor(
        [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen) && w->windowHandle() &&
                    !w->windowHandle()->isExposed())
                    return false;
            return true;
        },
        10000);
    if (pocakajOkno(o, Odziv::Okvirjeno)) {
        o->activateWindow();
        if (QTest::qWaitFor([o] { return jeAktivno(o); }, 10000))
            return true;
    }
    // What stood in the way, for the failure's report.
    const QWidget *aktivno = QApplication::activeWindow();
    const QWindow *fw = QGuiApplication::focusWindow();
    qWarning(
        "%s not activated: %s; active in Qt: %s (counted active %d; focus window's transient parent %s)\n%s",
        qPrintable(o->objectName()), qPrintable(stanjeNaStrezniku(o)),
        aktivno ? qPrintable(aktivno->objectName()) : "none",
        int(o->windowHandle() && o->windowHandle()->isActive()),
        fw && fw->transientParent() ? qPrintable(fw->transientParent()->objectName()) : "none",
        qPrintable(dnevnikFokusa()));
    return false;
}

// Closes a pick list as the operator does once it is on the screen with the keys, and has the window
// manager give the keys back to `okno` under it. A list closed before the window manager activated it
// leaves that activation on its way, to come after the list has gone and take the keys from the next
// field typed into. A list not shown is left alone; the window gets the keys back all the same.
inline bool zapriIzbirnik(QWidget *izbirnik, QWidget *okno)
{
    bool aktiven = true;
    if (izbirnik->isVisible()) {
        aktiven = pocakajOkno(izbirnik, Odziv::Aktivno);
        izbirnik->close();
    }
    pump();
    return aktivirajPriUpravitelju(okno) && aktiven;
}

// Makes `okno` the active window as an operator does, and waits until it is so: on a real window system
// the window manager makes it so (aktivirajPriUpravitelju).
inline bool aktiviraj(QWidget *okno)
{
    return aktivirajPriUpravitelju(okno);
}

// Shows `okno` and has the window manager make it the active window, as it does with a window the operator
// opens, so that the boxes shown over it give the keys back to it when they go. False when it did not
// become active.
inline bool pokaziAktivno(QWidget *okno)
{
    if (!okno)
        return false;
    okno->show();
    return aktivirajPriUpravitelju(okno);
}

// Where the keys are, for a failure's report: Qt's active window and focus widget, every window shown with
// the X server's keys, the window manager's active window, frame and place, and what moved the keys before.
inline QString kjeSoTipke()
{
    const QWidget *aktivno = QApplication::activeWindow();
    const QWidget *fokus = QApplication::focusWidget();
    QString s = QStringLiteral("active in Qt: %1, focus widget: %2; windows shown:")
                    .arg(aktivno ? aktivno->objectName() : QStringLiteral("none"),
                         fokus ? fokus->objectName() : QStringLiteral("none"));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            s += QStringLiteral(" [%1 \"%2\": %3]")
                     .arg(w->objectName(), w->windowTitle(), stanjeNaStrezniku(w));
    const QString dnevnik = dnevnikFokusa();
    if (!dnevnik.isEmpty())
        s += QStringLiteral("\nthe moves of the keys before:\n") + dnevnik;
    return s;
}

// The widget the operator's next key reaches: the focus widget of the program's active window. While the
// activation moves (a window goes and the window manager has not yet given the keys to the next one, or takes
// them a moment for a move of its own) the program has no active window and so no focus widget: the operator
// waits for the cursor before typing, and so does this, within a generous bound. When the keys never come
// back, a failure says where they are, and the key goes to a widget of no window (never to none, which
// aborts).
inline QWidget *kamTipke(int najvecMs = 10000)
{
    if (QWidget *f = QApplication::focusWidget())
        return f;
    if (QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, najvecMs))
        return QApplication::focusWidget();
    ADD_FAILURE() << "no widget of the program has the keys; " << qPrintable(kjeSoTipke());
    static QWidget *nikamor = new QWidget;
    return nikamor;
}

// A click of the left button at `kje` in `w`. On a real window system it goes through the X server
// (xdotool), as a click of the mouse does, so that the window manager sees it too and activates an
// inactive window; the call returns once `w` has had the button's release. Offscreen, QTest's click.
inline bool klikNaZaslonu(QWidget *w, const QPoint &kje)
{
    if (!sUpraviteljemOken()) {
        QTest::mouseClick(w, Qt::LeftButton, {}, kje);
        return true;
    }
    struct Spust : QObject {
        bool prisel = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                prisel = true;
            return false;
        }
    } spust;
    w->installEventFilter(&spust);
    const QPoint p = w->mapToGlobal(kje);
    const int izid =
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                           QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
    const bool ok = izid == 0 && QTest::qWaitFor([&spust] { return spust.prisel; }, 10000);
    w->removeEventFilter(&spust);
    return ok;
}

// The frame every desktop at 1024 x 768 draws at least, where no window manager draws one (offscreen):
// a title bar and thin borders.
inline const QMargins najmanjsiOkvir(2, 24, 2, 2);

// What the screen must hold of a window: the frame the window manager drew round it, or, where none
// draws one, the larger of the frame Qt reports and that one.
inline QRect zOkvirjem(const QWidget *w)
{
    const QRect g = w->geometry();
    const QRect f = w->frameGeometry();
    if (const auto okvir = okvirNaStrezniku(w))
        return g.marginsAdded(*okvir);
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

// The window with its frame lies wholly inside the available part of the 1024 x 768 screen, once the
// window manager has placed and framed it.
inline void preveriNaZaslonu(QWidget *w)
{
    ASSERT_TRUE(pocakajOkno(w, Odziv::Okvirjeno)) << "the window manager did not frame the window";
    const QRect prosto = w->screen()->availableGeometry();
    // A window that the program moves once it sees its real frame gets there when the window
    // manager has done the move: waited for as well.
    if (sUpraviteljemOken())
        (void)QTest::qWaitFor(
            [w, &prosto] { return pocakajOkno(w, Odziv::Okvirjeno) && prosto.contains(zOkvirjem(w)); },
            10000);
    ASSERT_EQ(w->screen()->geometry().size(), QSize(1024, 768)) << "the tests' screen";
    // A maximised window is the window manager's to fit, its title bar inside the screen.
    const QRect z = (w->windowState() & Qt::WindowMaximized) ? w->frameGeometry() : zOkvirjem(w);
    EXPECT_GE(z.top(), prosto.top()) << "title bar above the screen: " << w->geometry().y();
    EXPECT_LE(z.bottom(), prosto.bottom()) << "bottom below the screen: " << w->geometry().height();
    EXPECT_GE(z.left(), prosto.left());
    EXPECT_LE(z.right(), prosto.right()) << w->geometry().width();
}

} // namespace testpomoc
