#include "ui/OkvirOkna.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace rv::ui
{

namespace
{

xcb_connection_t *povezavaOkvirja()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

// The atom of the frame's property on this connection, asked for once.
xcb_atom_t atomOkvirja(xcb_connection_t *c)
{
    static xcb_connection_t *zaPovezavo = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (c != zaPovezavo) {
        static const char ime[] = "_NET_FRAME_EXTENTS";
        atom = XCB_ATOM_NONE;
        if (xcb_intern_atom_reply_t *r =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(ime) - 1, ime), nullptr)) {
            atom = r->atom;
            std::free(r);
        }
        zaPovezavo = c;
    }
    return atom;
}

// Qt's own reading where the window system is not asked: only a whole frame counts, since a frame read
// while the window manager was still building it has sides of its own size below zero.
std::optional<QMargins> okvirPoQt(const QWidget *okno)
{
    const QRect f = okno->frameGeometry();
    const QRect g = okno->geometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    if (m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return std::nullopt;
    return m;
}

class StrazOkvirja : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit StrazOkvirja(std::function<void(QWidget *)> ob) : QObject(qApp), m_ob(std::move(ob)) {}

    bool nativeEventFilter(const QByteArray &vrsta, void *sporocilo, qintptr *) override
    {
        if (vrsta != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(sporocilo);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
        xcb_connection_t *c = povezavaOkvirja();
        if (!c || p->atom != atomOkvirja(c))
            return false;
        for (QWidget *t : QApplication::topLevelWidgets()) {
            const QWindow *h = t->windowHandle();
            if (!h || h->winId() != WId(p->window))
                continue;
            // After the event: the window's own handling of it comes first.
            QPointer<QWidget> okno = t;
            QMetaObject::invokeMethod(
                this,
                [this, okno] {
                    if (okno)
                        m_ob(okno);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QWidget *)> m_ob;
};

} // namespace

std::optional<QMargins> okvirUpraviteljaOken(const QWidget *okno)
{
    xcb_connection_t *c = povezavaOkvirja();
    const QWindow *h = okno ? okno->window()->windowHandle() : nullptr;
    if (!c || !h)
        return std::nullopt;
    const xcb_atom_t a = atomOkvirja(c);
    if (a == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(h->winId()), a, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (!p)
        return std::nullopt;
    std::optional<QMargins> izid;
    if (p->format == 32 && xcb_get_property_value_length(p) == 16) {
        quint32 v[4];
        std::memcpy(v, xcb_get_property_value(p), sizeof v);
        // left, right, top, bottom
        izid = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(p);
    return izid;
}

std::optional<QMargins> narisanOkvir(const QWidget *okno)
{
    if (!okno || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return std::nullopt;
    // A window manager that does not tell its frame: as Qt read it.
    const std::optional<QMargins> izid = okvirUpraviteljaOken(okno);
    return izid ? izid : okvirPoQt(okno->window());
}

void obOkvirjanju(std::function<void(QWidget *)> ob)
{
    if (!qApp || !povezavaOkvirja())
        return;
    auto *s = new StrazOkvirja(std::move(ob));
    qApp->installNativeEventFilter(s);
}

} // namespace rv::ui
