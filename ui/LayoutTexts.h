// The words of the layout drawing and of the panels' marks: what the drawing states of the job,
// the panel's lines repeated beside the drawing, the closest misses, and the offer of a mixed
// layout; the drawing's scale and file name. Every figure is the engine's.
#pragma once

#include "engine/imposition.h"
#include "engine/mixed.h"
#include "ui/LayoutPainter.h"

#include <QString>

#include <string_view>
#include <vector>

namespace tavrino {

// The layouts the drawing can show, by the name the drawing states and the word its file names
// carry.
struct LayoutName {
    const char* Title;
    const char* FileWord;
};

inline constexpr LayoutName GridLayoutName{"格子配置", "格子"};
inline constexpr LayoutName MixedLayoutName{"混合配置", "混合"};

// Above the figures: the job in one line, then the sheet and the layout shown
// ("Ａ判半裁 622 x 438 mm  混合配置").
std::vector<TextLine> HeadingLines(const JobInput& job, const SheetSpec& sheet,
                                   const LayoutName& shown, std::string_view decimalSeparator);

// What a page says of its scale, `ofTrueSize` being the sheet drawn over the sheet: "縮尺 1:1"
// at true scale, else "縮小 48%", the percent rounded down.
QString ScaleText(double ofTrueSize);

// The drawing's file name without its suffix: "配置図_Ａ判半裁_91x55_混合" for `title` "配置図". The
// "/" of "4/6判" is written "／", which a file name can hold.
QString DrawingFileName(const QString& title, const JobInput& job, const SheetSpec& sheet,
                        const LayoutName& shown, std::string_view decimalSeparator);

// The panel's nine lines, a blank, "1 面も入りません" where the sheet holds no piece, the closest
// miss along each side where there is one, then the mixed layout's offer where it beats the
// grid, with its cut and blocks when it is the one shown.
std::vector<TextLine> FigureLines(const SheetSpec& sheet, const SheetReport& report,
                                  const GridGeometry& grid, const MixedLayout* mixed,
                                  bool mixedShown, std::string_view decimalSeparator);

// "混合配置なら 22 面 (+2)".
QString MixedOfferText(const MixedLayout& mixed);

}  // namespace tavrino
