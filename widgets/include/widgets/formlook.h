// The look the windows share: their fonts at a pixel height and the button-face background.
#pragma once

#include <QFont>

class QString;
class QWidget;

namespace tavrino {

// "ＭＳ Ｐゴシック", the proportional font every window uses unless told otherwise.
QString ProportionalFontName();
// "ＭＳ ゴシック", the fixed-pitch one.
QString FixedFontName();

QFont PixelFont(const QString& family, int pixels);

// Fills the window's background with the system's button-face colour.
void FillWithButtonFace(QWidget& window);

}  // namespace tavrino
