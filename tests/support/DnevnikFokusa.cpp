#include "DnevnikFokusa.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <deque>

namespace testpomoc
{

namespace
{

constexpr std::size_t najvec = 80;

QElapsedTimer &ura()
{
    static QElapsedTimer u;
    return u;
}

std::deque<QString> &vrstice()
{
    static std::deque<QString> v;
    return v;
}

QString imeOkna(quint32 id)
{
    for (QWindow *w : QGuiApplication::allWindows())
        if (w->handle() && quint32(w->winId()) == id)
            return QStringLiteral("0x%1 %2").arg(id, 0, 16).arg(w->objectName());
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

// Qt's side at the moment of an event: its focus window and the modal window that blocks the others.
QString stanjeQt()
{
    const QWindow *f = QGuiApplication::focusWindow();
    const QWidget *m = QApplication::activeModalWidget();
    return QStringLiteral("Qt focus %1, modal %2")
        .arg(f ? f->objectName() : QStringLiteral("none"), m ? m->objectName() : QStringLiteral("none"));
}

void zapisi(const QString &s)
{
    auto &v = vrstice();
    v.push_back(QStringLiteral("%1 ms %2").arg(ura().elapsed()).arg(s));
    if (v.size() > najvec)
        v.pop_front();
}

const char *nacin(quint8 m)
{
    static const char *const imena[] = {"Normal", "Grab", "Ungrab", "WhileGrabbed"};
    return m < 4 ? imena[m] : "?";
}

const char *podrobnost(quint8 d)
{
    static const char *const imena[] = {"Ancestor",         "Virtual", "Inferior",    "Nonlinear",
                                        "NonlinearVirtual", "Pointer", "PointerRoot", "None"};
    return d < 8 ? imena[d] : "?";
}

xcb_atom_t atom(xcb_connection_t *c, const char *ime)
{
    xcb_intern_atom_reply_t *a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(ime), ime), nullptr);
    const xcb_atom_t v = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(a);
    return v;
}

class Filter : public QAbstractNativeEventFilter
{
public:
    explicit Filter(xcb_connection_t *c)
        : m_c(c), m_aktivno(atom(c, "_NET_ACTIVE_WINDOW")), m_protokoli(atom(c, "WM_PROTOCOLS")),
          m_fokus(atom(c, "WM_TAKE_FOCUS"))
    {
    }

    bool nativeEventFilter(const QByteArray &vrsta, void *sporocilo, qintptr *) override
    {
        if (vrsta != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(sporocilo);
        switch (e->response_type & 0x7f) {
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            const auto *f = reinterpret_cast<const xcb_focus_in_event_t *>(e);
            zapisi(QStringLiteral("%1 %2 %3 %4; %5")
                       .arg((e->response_type & 0x7f) == XCB_FOCUS_IN ? "FocusIn" : "FocusOut",
                            imeOkna(f->event), nacin(f->mode), podrobnost(f->detail), stanjeQt()));
            break;
        }
        case XCB_MAP_NOTIFY:
            zapisi(QStringLiteral("Map %1").arg(
                imeOkna(reinterpret_cast<const xcb_map_notify_event_t *>(e)->window)));
            break;
        case XCB_UNMAP_NOTIFY:
            zapisi(QStringLiteral("Unmap %1")
                       .arg(imeOkna(reinterpret_cast<const xcb_unmap_notify_event_t *>(e)->window)));
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
            if (p->atom == m_aktivno && m_aktivno != XCB_ATOM_NONE)
                zapisi(QStringLiteral("window manager's active window: %1").arg(aktivno(p->window)));
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(e);
            if (m->format == 32 && m->type == m_protokoli && m->data.data32[0] == m_fokus)
                zapisi(QStringLiteral("WM_TAKE_FOCUS %1; %2").arg(imeOkna(m->window), stanjeQt()));
            else
                zapisi(QStringLiteral("message %1 to %2; %3")
                           .arg(imeAtoma(m->type), imeOkna(m->window), stanjeQt()));
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QString imeAtoma(xcb_atom_t a) const
    {
        QString s = QString::number(a);
        if (xcb_get_atom_name_reply_t *r = xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, a), nullptr)) {
            s = QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
            std::free(r);
        }
        return s;
    }

    QString aktivno(xcb_window_t koren) const
    {
        QString s = QStringLiteral("?");
        if (xcb_get_property_reply_t *p = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, koren, m_aktivno, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
            if (xcb_get_property_value_length(p) == 4) {
                quint32 id = 0;
                std::memcpy(&id, xcb_get_property_value(p), sizeof id);
                s = imeOkna(id);
            }
            std::free(p);
        }
        return s;
    }

    xcb_connection_t *m_c;
    xcb_atom_t m_aktivno, m_protokoli, m_fokus;
};

} // namespace

void zacniDnevnikFokusa()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x || !x->connection())
        return;
    ura().start();
    static Filter filter(x->connection());
    qApp->installNativeEventFilter(&filter);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow *w) {
        zapisi(QStringLiteral("Qt's focus window now %1").arg(w ? w->objectName() : QStringLiteral("none")));
    });
}

QString dnevnikFokusa()
{
    return QStringList(vrstice().begin(), vrstice().end()).join(QLatin1Char('\n'));
}

} // namespace testpomoc
