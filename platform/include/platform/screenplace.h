// Where a top-level window goes on the screens at hand. Rectangles are in the virtual desktop's
// pixels, as QScreen::geometry gives them; a window's rectangle is its frame.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace tavrino {

// The top-left corner that centres a window of `size` in `area`.
QPoint CentredIn(const QRect& area, const QSize& size);

// A place remembered from an earlier run may lie off every screen today (a monitor unplugged, a
// resolution lowered). The window keeps `saved` when any pixel of it shows on one of `screens`;
// else it goes to `fallback` if that shows; else it is centred in `centreArea`.
QPoint VisiblePlace(const QRect& saved, QPoint fallback, const QList<QRect>& screens, const QRect& centreArea);

// The same with the application's screens, centring in the primary screen's available area.
QPoint VisiblePlace(const QRect& saved, QPoint fallback);

}  // namespace tavrino
