// The words of the layout drawing and of the panels' marks: the panel's lines repeated beside the
// drawing, the closest misses, the offers of the better layouts and what the one shown is made
// of. Every figure is the engine's.
#pragma once

#include "engine/imposition.h"
#include "ui/LayoutPainter.h"
#include "ui/LayoutView.h"

#include <QString>

#include <string_view>
#include <vector>

namespace tavrino {

// The panel's nine lines, a blank, the closest miss along each side where there is one, then a
// blank and the offers: the mixed layout's where it beats the grid, the best guillotine layout's
// where it beats that. Then what `view` shows beyond the grid: the mixed layout's cut and
// blocks, or the bound's verdict and the best guillotine layout's numbered cuts and blocks.
std::vector<TextLine> FigureLines(const SheetSpec& sheet, const SheetReport& report,
                                  const SheetGeometry& geometry, LayoutView view,
                                  std::string_view decimalSeparator);

// "混合配置なら 22 面 (+2)".
QString MixedOfferText(const MixedLayout& mixed);
// "最大面付けなら 24 面 (+3)".
QString OptimalOfferText(const OptimalLayout& optimal);

}  // namespace tavrino
