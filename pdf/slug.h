// The slug line and the colour bar of a side of the imposed sheet, in points: placed clear of
// the pieces, the marks, the triangle and the grippers' strips, as near the tail edge as they
// go, else turned upright beside the pieces; what finds no room is left out, never laid on a
// piece.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/imposedsheet.h"
#include "pdf/imposedpdf.h"
#include "pdf/pdftext.h"

namespace tavrino {

// The inks a side prints besides registration: the four process inks or none, and the spots.
struct SideInks {
    bool Process = false;
    std::vector<std::string> Spots;  // colourant names, each once
};

struct SideSlug {
    std::string_view Side;           // 表, 裏 or 表裏
    TextDrawing Drawing;             // the spots' colour spaces as /Spot1, /Spot2…
    std::vector<std::string> Spots;  // the colourants of /Spot1…, in order
    bool NoRoomForSlug = false;
    bool NoRoomForBar = false;  // a colour bar was asked for and inks found, but no room
};

// The slug's one line: the job and the sheet, the side (表, 裏, 表裏), the method, the file,
// the inks and the date.
std::string SlugLine(const SheetLabel& label, std::string_view side, const SideInks& inks);

SideSlug SlugOfSide(const ImposedSide& side, const std::vector<Rect>& grippers, const SheetLabel& label,
                    std::string_view sideName, const SideInks& inks, const JapaneseFont& font);

}  // namespace tavrino
