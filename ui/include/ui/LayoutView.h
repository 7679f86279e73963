// The four ways the drawing window shows a sheet: its grid, the best two-block layout, the best
// guillotine layout ("最大面付け") and the best die-cut one, each as a picture of its blocks, cuts
// and figures.
#pragma once

#include "engine/imposition.h"
#include "ui/LayoutPainter.h"

#include <string_view>

namespace tavrino {

// Whether the sheet's layouts hold the one `view` shows.
bool HasView(const SheetGeometry& geometry, Layouts view);

// The picture of `job` on `sheet` in `view`, which its layouts hold, with the panel's texts
// `report` in the figures beside it.
LayoutPicture PictureOf(const JobInput& job, const SheetSpec& sheet, const SheetReport& report,
                        const SheetGeometry& geometry, Layouts view, std::string_view decimalSeparator);

}  // namespace tavrino
