#include "OkvirNaStrezniku.h"
#include "ui/OkvirOkna.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>

namespace testpomoc
{

namespace
{

xcb_connection_t *povezavaX()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x ? x->connection() : nullptr;
}

xcb_window_t oknoX(const QWidget *w)
{
    const QWindow *h = w ? w->window()->windowHandle() : nullptr;
    return h ? xcb_window_t(h->winId()) : xcb_window_t(0);
}

} // namespace

std::optional<QMargins> okvirNaStrezniku(const QWidget *w)
{
    return rv::ui::okvirUpraviteljaOken(w);
}

std::optional<QPoint> mestoNaStrezniku(const QWidget *w)
{
    xcb_connection_t *c = povezavaX();
    const xcb_window_t okno = oknoX(w);
    if (!c || !okno)
        return std::nullopt;
    const xcb_screen_t *zaslon = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!zaslon)
        return std::nullopt;
    xcb_translate_coordinates_reply_t *r =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, okno, zaslon->root, 0, 0), nullptr);
    if (!r)
        return std::nullopt;
    const QPoint p(r->dst_x, r->dst_y);
    std::free(r);
    return p;
}

std::optional<QRect> obsegNaStrezniku(const QWidget *w)
{
    const std::optional<QPoint> mesto = mestoNaStrezniku(w);
    if (!mesto)
        return std::nullopt;
    xcb_connection_t *c = povezavaX();
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, oknoX(w)), nullptr);
    if (!g)
        return std::nullopt;
    const QRect r(*mesto, QSize(g->width, g->height));
    std::free(g);
    return r;
}

std::optional<quint32> kazalecNaStrezniku(const QWidget *v)
{
    if (!povezavaX())
        return std::nullopt;
    std::optional<QPoint> kam;
    if (v) {
        kam = mestoNaStrezniku(v);
        if (!kam)
            return std::nullopt;
        *kam += QPoint(v->window()->width() / 2, v->window()->height() / 2);
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return std::nullopt;
    }
    const xcb_screen_t *zaslon = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (kam && zaslon)
        xcb_warp_pointer(c, XCB_NONE, zaslon->root, 0, 0, 0, 0, qint16(kam->x()), qint16(kam->y()));
    // The fixes extension (no header of its own here): its version first, as it asks, then the image of
    // the cursor shown, whose serial is all that is read.
    static xcb_extension_t xfixes = {"XFIXES", 0};
    const auto zahtevaj = [c](quint8 opcode, const void *telo, size_t dolzina) -> std::optional<quint32> {
        const xcb_protocol_request_t zahteva = {1, &xfixes, opcode, 0};
        iovec deli[3] = {};
        deli[2].iov_base = const_cast<void *>(telo);
        deli[2].iov_len = dolzina;
        const unsigned int st = xcb_send_request(c, XCB_REQUEST_CHECKED, deli + 2, &zahteva);
        xcb_generic_error_t *napaka = nullptr;
        void *odgovor = xcb_wait_for_reply(c, st, &napaka);
        std::free(napaka);
        if (!odgovor)
            return std::nullopt;
        quint32 serijska = 0;
        std::memcpy(&serijska, static_cast<const char *>(odgovor) + 20, sizeof serijska);
        std::free(odgovor);
        return serijska;
    };
    std::optional<quint32> izid;
    const quint32 verzija[3] = {0, 4, 0}; // the request's head (filled in by xcb), major 4, minor 0
    if (zahtevaj(0, verzija, sizeof verzija)) {
        const quint32 glava = 0;
        izid = zahtevaj(4, &glava, sizeof glava);
    }
    xcb_disconnect(c);
    return izid;
}

// The window the window manager names active (its _NET_ACTIVE_WINDOW on the root); none when it names none.
static std::optional<xcb_window_t> aktivnoPriUpravitelju(xcb_connection_t *c)
{
    const xcb_screen_t *zaslon = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    static const char ime[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof ime - 1, ime), nullptr);
    std::optional<xcb_window_t> v;
    if (a && zaslon) {
        if (xcb_get_property_reply_t *p = xcb_get_property_reply(
                c, xcb_get_property(c, 0, zaslon->root, a->atom, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
            if (xcb_get_property_value_length(p) == 4) {
                quint32 id = 0;
                std::memcpy(&id, xcb_get_property_value(p), sizeof id);
                v = id;
            }
            std::free(p);
        }
    }
    std::free(a);
    return v;
}

std::optional<bool> fokusNaStrezniku(const QWidget *w)
{
    xcb_connection_t *c = povezavaX();
    const xcb_window_t okno = oknoX(w);
    if (!c || !okno)
        return std::nullopt;
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r)
        return std::nullopt;
    const bool je = r->focus == okno;
    std::free(r);
    // The keys can reach the window before the window manager has done with it (the server gives them
    // back as a window above goes); until it names the window active itself, its own move may still
    // come and take them.
    return je && aktivnoPriUpravitelju(c) == okno;
}

QString stanjeNaStrezniku(const QWidget *w)
{
    xcb_connection_t *c = povezavaX();
    const xcb_window_t okno = oknoX(w);
    if (!c || !okno)
        return {};
    QString s = QStringLiteral("window 0x%1").arg(okno, 0, 16);
    if (xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
        s += QStringLiteral(", keys in 0x%1").arg(r->focus, 0, 16);
        std::free(r);
    }
    if (const auto v = aktivnoPriUpravitelju(c))
        s += QStringLiteral(", active by the window manager 0x%1").arg(*v, 0, 16);
    const auto okvir = okvirNaStrezniku(w);
    s += okvir ? QStringLiteral(", framed") : QStringLiteral(", not framed");
    if (const auto m = mestoNaStrezniku(w))
        s += QStringLiteral(", at %1,%2 (Qt: %3,%4)")
                 .arg(m->x())
                 .arg(m->y())
                 .arg(w->window()->geometry().x())
                 .arg(w->window()->geometry().y());
    return s;
}

} // namespace testpomoc
