/*
 * Decides where a top-level window stands and how large it may be. A remembered corner is kept
 * only if the screens show the strip above one whole control; otherwise the fallback is tried, and
 * last the centre of an area. Corners are held in 64 bits and checked against int's range before
 * any QRect is built. FittingSize and KeepInScreen read the available area of the window's screen
 * and count the frame only once the window has a native handle.
 */
#include "widgets/screenplace.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace tavrino {

namespace {

// The coordinates a screen can have.
bool OnScreenScale(std::int64_t v)
{
    // A value outside int cannot be a QRect coordinate, so such a part fails instead of wrapping
    // when narrowed.
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Whether all of `part` of a window at `corner` lies on `screens`.
bool ShowsWhole(SavedCorner corner, const QRect& part, const QRegion& screens)
{
    const std::int64_t left = corner.X + part.left();
    const std::int64_t top = corner.Y + part.top();
    // QRect's right and bottom are inclusive: a part 10 wide starting at left 5 ends at 14.
    const std::int64_t right = left + part.width() - 1;
    const std::int64_t bottom = top + part.height() - 1;
    if (!OnScreenScale(left) || !OnScreenScale(top) || !OnScreenScale(right) || !OnScreenScale(bottom))
        return false;
    const QRect placed(QPoint(static_cast<int>(left), static_cast<int>(top)),
                       QPoint(static_cast<int>(right), static_cast<int>(bottom)));
    // Whole means nothing is left after every screen is taken away; a part spanning two adjacent
    // screens still counts.
    return QRegion(placed).subtracted(screens).isEmpty();
}

bool Reachable(SavedCorner corner, const WindowParts& window, const QRegion& screens)
{
    // Checked first, so the casts in VisiblePlace never narrow an out-of-range corner.
    if (!OnScreenScale(corner.X) || !OnScreenScale(corner.Y))
        return false;
    const QRect whole(QPoint(0, 0), window.Size);
    return std::ranges::any_of(window.Controls, [&](const QRect& control) {
        // From the window's top down to the control's bottom, over the control's width, clipped to
        // the window: a control at (10, 40) of 80x25 in a 300x200 window gives (10, 0) of 80x65.
        const QRect column = QRect(control.left(), 0, control.width(), control.bottom() + 1) & whole;
        // A control wholly outside the window leaves an empty column and never counts.
        return !column.isEmpty() && ShowsWhole(corner, column, screens);
    });
}

// The frame's thickness on each side of the window, none before the window has a native one.
QMargins FrameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect AvailableTo(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

QPoint CentredIn(const QRect& area, const QSize& size)
{
    // Integer halves: for an area 1000 wide and a window 400 wide, x is the area's left plus 300.
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

QPoint VisiblePlace(SavedCorner saved, const WindowParts& window, QPoint fallback, const QList<QRect>& screens,
                    const QRect& centreArea)
{
    QRegion area;
    for (const QRect& screen : screens)
        area += screen;
    if (Reachable(saved, window, area))
        return {static_cast<int>(saved.X), static_cast<int>(saved.Y)};
    if (Reachable({fallback.x(), fallback.y()}, window, area))
        return fallback;
    // The last resort, taken without any check.
    return CentredIn(centreArea, window.Size);
}

QPoint VisiblePlace(SavedCorner saved, const WindowParts& window, QPoint fallback)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    return VisiblePlace(saved, window, fallback, screens, primary ? primary->availableGeometry() : QRect());
}

QSize FittingSize(const QWidget& window, QSize wanted)
{
    const QRect area = AvailableTo(window);
    // With no screen there is nothing to bound, so the wanted size stands.
    if (area.isEmpty())
        return wanted;
    const QMargins frame = FrameOf(window);
    // Before the first showing the frame is zero, so the bound is the whole available area.
    return wanted.boundedTo(area.size().shrunkBy(frame));
}

void SizeToContents(QWidget& window)
{
    window.resize(FittingSize(window, window.sizeHint()));
}

void KeepInScreen(QWidget& window)
{
    const QRect area = AvailableTo(window);
    if (area.isEmpty())
        return;
    // The whole frame must fit, not only the inside.
    const QRect frame = window.geometry().marginsAdded(FrameOf(window));
    // The min keeps the right edge in, and the max then keeps the left edge in where the frame is
    // wider than the area. For an area from 0 to 1919 and a frame 300 wide at 1800, the result is
    // min(1800, 1620) = 1620.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1));
    // The window moves only when a clamp changed its corner.
    if (x != frame.left() || y != frame.top())
        window.move(x, y);
}

}  // namespace tavrino
