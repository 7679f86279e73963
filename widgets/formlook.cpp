/*
 * Names the two font families, builds fonts at a pixel height, and paints a window's background in
 * the palette's button colour.
 */
#include "widgets/formlook.h"

#include <QPalette>
#include <QString>
#include <QWidget>

namespace tavrino {

QString ProportionalFontName()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

QString FixedFontName()
{
    return QStringLiteral("ＭＳ ゴシック");
}

QFont PixelFont(const QString& family, int pixels)
{
    QFont font(family);
    // A pixel size keeps the same height on screens of any dpi, unlike a point size.
    font.setPixelSize(pixels);
    return font;
}

void FillWithButtonFace(QWidget& window)
{
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    window.setPalette(colours);
    // Without this the Window colour just set is not filled in behind the widget.
    window.setAutoFillBackground(true);
}

}  // namespace tavrino
