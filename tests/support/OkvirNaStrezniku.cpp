#include "OkvirNaStrezniku.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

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
    xcb_connection_t *c = povezavaX();
    const xcb_window_t okno = oknoX(w);
    if (!c || !okno)
        return std::nullopt;
    static const char ime[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof(ime) - 1, ime), nullptr);
    if (!atom)
        return std::nullopt;
    const xcb_atom_t a = atom->atom;
    std::free(atom);
    if (a == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, okno, a, XCB_ATOM_CARDINAL, 0, 4), nullptr);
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
    return je;
}

} // namespace testpomoc
