// The drawing's texts in its SVG as elements of their own, so that any renderer sets each in a
// font it has without one text running into the next.
#pragma once

#include "ui/LayoutPainter.h"

#include <QByteArray>

#include <vector>

class QFont;

namespace tavrino {

// `svg` as QSvgGenerator wrote it with `texts` added on top: one text element each, at its own
// place and transformation (a centred one anchored at its middle), in `font`'s size, naming
// the family the font resolves to and then a generic one; a red run is a span of its own.
QByteArray WithTexts(const QByteArray& svg, const std::vector<PlacedText>& texts, const QFont& font);

}  // namespace tavrino
