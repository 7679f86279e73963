// The words of the layout drawing and of the panels' marks: what the drawing states of the job,
// the panel's lines repeated beside the drawing, the closest misses, the offers of the better
// layouts and what the one shown is made of; the drawing's scale and file name. Every figure is
// the engine's.
#pragma once

#include "engine/halves.h"
#include "engine/imposition.h"
#include "ui/TextLine.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrino {

// Above the figures: the job in one line, then the sheet and the layout shown
// ("Ａ判半裁 622 x 438 mm  混合配置").
std::vector<TextLine> HeadingLines(const JobInput& job, const SheetSpec& sheet, const LayoutName& shown,
                                   std::string_view decimalSeparator);

// Under the sheet's gripper edge: "咥え", or "咥え 12 mm" for a gripper margin other than the
// standard one.
QString GripperEdgeText(const SheetSpec& sheet);

// The drawing's file name without its suffix: "配置図_Ａ判半裁_91x55_混合" for `title` "配置図". The
// "/" of "4/6判" is written "／", which a file name can hold.
QString DrawingFileName(const QString& title, const JobInput& job, const SheetSpec& sheet, const LayoutName& shown,
                        std::string_view decimalSeparator);

// The panel's nine lines, the grid's net usage and the rule of the gutters the count took, the
// bite the sheet takes where it is less than the one typed, a blank, "1 面も入りません" where the sheet
// holds no piece, the closest miss along each side where there is one, then a blank and the
// offers: the mixed layout's where it beats the grid, the best guillotine layout's where it
// beats that. Then what `view` shows beyond the grid: the mixed layout's cut and blocks, or the
// bound's verdict and the best guillotine layout's numbered cuts and blocks; last, how the
// pieces' head is drawn. A view other than the grid states first its own count, gain and net
// usage, then the grid's figures under the grid's name.
std::vector<TextLine> FigureLines(const JobInput& job, const SheetSpec& sheet, const SheetReport& report,
                                  const SheetGeometry& geometry, Layouts view, std::string_view decimalSeparator);

// What the drawing of turn or tumble states first: the method and how the sheet turns over,
// the half's size, the pieces on each half and in all ("1 面も入りません" where the half holds
// none), the plates' one set.
std::vector<TextLine> MethodLines(const JobInput& job, const SheetSpec& sheet, Method method, const HalvedSheet* laid,
                                  std::string_view decimalSeparator);

// Where the bite typed is more than the sheet's gripper margin, `taken` the margin the sheet counts
// with: "身咥は咥え代の 6 mm まで（入力 8 mm）".
QString BiteCapText(std::int32_t taken, std::int32_t typed);

// The methods that print the whole sheet, by name: "片面・表裏別版".
QString WholeSheetMethodsText();

// Over the whole sheet's figures where the halves are drawn: "全面では (片面・表裏別版):".
QString WholeSheetHead();

// "混合配置なら 22 面 (+2)".
QString MixedOfferText(const MixedLayout& mixed);
// "最大面付けなら 24 面 (+3)".
QString OptimalOfferText(const OptimalLayout& optimal);
// "抜き型配置なら 25 面 (+1)": the gain over the guillotine layout.
QString AnyOfferText(const AnyLayout& any);

}  // namespace tavrino
