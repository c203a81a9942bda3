#pragma once
// What the X server and its window manager say of a window, asked directly: Qt keeps a window's frame
// as it first read it, which may be before the window manager put its frame round the window.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace testpomoc
{

// The frame the window manager drew round the window of `w` (its _NET_FRAME_EXTENTS); none where
// there is no X server or the window manager has not framed the window (yet).
std::optional<QMargins> okvirNaStrezniku(const QWidget *w);

// Where the X server has the client area of the window of `w` on the screen; none without an X server.
std::optional<QPoint> mestoNaStrezniku(const QWidget *w);

// The client area of the window of `w` as the X server has it on the screen: its place and its size; none
// without an X server.
std::optional<QRect> obsegNaStrezniku(const QWidget *w);

// The pointer the X server shows now (its cursor's serial, which changes with the cursor shown), asked
// over a connection of its own, so that nothing the program has not sent yet is sent by the asking; none
// without an X server. With `v`, the pointer is first moved into the middle of that window.
std::optional<quint32> kazalecNaStrezniku(const QWidget *v = nullptr);

// Whether the X server has its keyboard focus in the window of `w` and the window manager names that window
// active, its activation done; none without an X server.
std::optional<bool> fokusNaStrezniku(const QWidget *w);

// What the X server and its window manager say of the keys and `w`'s window, for a test's failure: the
// window's id, the window holding the keyboard focus, the window manager's active window, its frame and
// place; empty without an X server.
QString stanjeNaStrezniku(const QWidget *w);

} // namespace testpomoc
