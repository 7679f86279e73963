/*
 * Picks a window's top-left corner so that the window shows on a screen. It tries the saved place
 * first, then the fallback, then centring in an area; the two-argument form first gathers the
 * application's screens.
 */
#include "platform/screenplace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tavrino {

QPoint CentredIn(const QRect& area, const QSize& size)
{
    // Integer halves; a window larger than the area goes left of or above it: area x 0 width 100,
    // window 300 gives x −100.
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

QPoint VisiblePlace(const QRect& saved, QPoint fallback, const QList<QRect>& screens, const QRect& centreArea)
{
    const auto shows = [&screens](const QRect& window) {
        return std::ranges::any_of(screens, [&window](const QRect& screen) { return screen.intersects(window); });
    };
    if (shows(saved))
        return saved.topLeft();
    // The fallback is tested at the saved rectangle's size.
    if (shows(QRect(fallback, saved.size())))
        return fallback;
    return CentredIn(centreArea, saved.size());
}

QPoint VisiblePlace(const QRect& saved, QPoint fallback)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen the area is an empty rectangle at the origin, so the window is
    // centred on the origin.
    return VisiblePlace(saved, fallback, screens, primary ? primary->availableGeometry() : QRect());
}

}  // namespace tavrino
