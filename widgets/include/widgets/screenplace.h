// Where a top-level window goes on the screens at hand. Rectangles are in the virtual desktop's
// pixels, as QScreen::geometry gives them; a window's rectangle is its frame.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <cstdint>

class QWidget;

namespace tavrino {

// The top-left corner that centres a window of `size` in `area`.
QPoint CentredIn(const QRect& area, const QSize& size);

// A window's top-left corner as remembered from an earlier run: any two integers, held wider
// than a screen's coordinates so that one far off every screen is placed without overflow.
struct SavedCorner {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

// What of a window must show for it to be of use where it stands: one of its controls whole,
// with the strip of the window above it, where the title bar is. The controls' rectangles are
// relative to the window's corner; only their parts inside the window count.
struct WindowParts {
    QSize Size;
    QList<QRect> Controls;
};

// A place remembered from an earlier run may lie off every screen today (a monitor unplugged, a
// resolution lowered), or so far at an edge that only a sliver shows. The window keeps `saved`
// when the screens together show what WindowParts asks; else it goes to `fallback` if that
// shows so; else it is centred in `centreArea`.
QPoint VisiblePlace(SavedCorner saved, const WindowParts& window, QPoint fallback, const QList<QRect>& screens,
                    const QRect& centreArea);

// The same with the application's screens, centring in the primary screen's available area.
QPoint VisiblePlace(SavedCorner saved, const WindowParts& window, QPoint fallback);

// The largest size up to `wanted` for the inside of the top-level `window` that its screen's
// available area holds with the window's frame, as far as the frame is known (from the window's
// first showing).
QSize FittingSize(const QWidget& window, QSize wanted);

// The top-level `window` resized to its contents' size hint as far as FittingSize allows.
void SizeToContents(QWidget& window);

// The top-level `window` moved, where its frame stands out of its screen's available area, to
// the nearest place inside it (the top-left edges first where it is larger).
void KeepInScreen(QWidget& window);

}  // namespace tavrino
