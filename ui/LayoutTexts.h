// The words of the layout drawing: the panel's lines repeated beside the drawing and the closest
// misses. Every figure is the engine's.
#pragma once

#include "engine/imposition.h"
#include "ui/LayoutPainter.h"

#include <QString>

#include <vector>

namespace tavrino {

// The panel's nine lines, a blank, and the closest miss along each side where there is one.
std::vector<TextLine> FigureLines(const SheetSpec& sheet, const SheetReport& report,
                                  const SheetLayout& grid);

}  // namespace tavrino
