// The four ways the drawing window shows a sheet: its grid, the best two-block layout, the best
// guillotine layout ("最大面付け") and the best die-cut one, each as a picture of its blocks, cuts
// and figures.
#pragma once

#include "engine/imposition.h"
#include "ui/LayoutPainter.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tavrino {

// Whether the sheet's layouts hold the one `view` shows.
bool HasView(const SheetGeometry& geometry, Layouts view);

// The picture of `job` on `sheet` in `view`, which its layouts hold, with the panel's texts
// `report` in the figures beside it.
LayoutPicture PictureOf(const JobInput& job, const SheetSpec& sheet, const SheetReport& report,
                        const SheetGeometry& geometry, Layouts view, std::string_view decimalSeparator);

// The views of the sheet as a method prints it, in the order of the drawing's choice: the whole
// sheet, named by the methods that print it ("片面・表裏別版"), then the halves of each method
// that lays them, by its name; the choice's object name the method's key in capitals
// ("TurnView").
struct MethodView {
    std::optional<Method> Of;  // none: the whole sheet
    QString Text;
    QString Button;
};
const std::vector<MethodView>& MethodViews();

// The picture of `job` on `sheet` as `method`, which lays halves, lays it in `view`: the half's
// layout of that kind, the fronts; its mirror the backs, each numbered as its front; the mirror
// line, the halves named 表 and 裏; where the tail is gripped too (GripsTail), the effective area
// within both margins. The figures state the method, its
// half and its pieces on each half first, then the sheet's as PictureOf writes them.
LayoutPicture MethodPictureOf(const JobInput& job, const SheetSpec& sheet, const SheetReport& report,
                              const SheetGeometry& geometry, Layouts view, Method method,
                              std::string_view decimalSeparator);

}  // namespace tavrino
