// The words of the layout drawing and of the panels' marks: the panel's lines repeated beside the
// drawing, the closest misses, and the offer of a mixed layout. Every figure is the engine's.
#pragma once

#include "engine/imposition.h"
#include "engine/mixed.h"
#include "ui/LayoutPainter.h"

#include <QString>

#include <string_view>
#include <vector>

namespace tavrino {

// The panel's nine lines, a blank, "1 面も入りません" where the sheet holds no piece, the closest
// miss along each side where there is one, then the mixed layout's offer where it beats the
// grid, with its cut and blocks when it is the one shown.
std::vector<TextLine> FigureLines(const SheetSpec& sheet, const SheetReport& report,
                                  const GridGeometry& grid, const MixedLayout* mixed,
                                  bool mixedShown, std::string_view decimalSeparator);

// "混合配置なら 22 面 (+2)".
QString MixedOfferText(const MixedLayout& mixed);

}  // namespace tavrino
