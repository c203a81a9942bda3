#pragma once
// The frame the window manager really drew round a window, asked of the window system itself: Qt keeps
// a window's frame as it read it at the window's last move, which may be before the window manager put
// its frame round the window (then it reads as none, or as a frame narrower than the window).

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

namespace rv::ui
{

// The frame the window manager says it drew round the top-level window of `okno` (_NET_FRAME_EXTENTS);
// none without an X server, or before it has framed the window.
std::optional<QMargins> okvirUpraviteljaOken(const QWidget *okno);

// The frame round the top-level window of `okno` as the window manager drew it; none before it has
// framed the window, or where no window manager draws one (offscreen).
std::optional<QMargins> narisanOkvir(const QWidget *okno);

// Calls `ob` with each top-level window whose frame the window manager has drawn or changed since,
// once the window system tells so (installed once per application object).
void obOkvirjanju(std::function<void(QWidget *)> ob);

} // namespace rv::ui
