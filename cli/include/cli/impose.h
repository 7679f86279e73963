// --impose: the customer's PDF laid on a press sheet of the list in use, written as a PDF for
// the platesetter, and the table of what was laid.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cutfiles.h"
#include "engine/cost.h"
#include "engine/imposition.h"

namespace tavrino {

struct ImposeRequest {
    std::string Input;
    std::string Output;
    std::size_t Sheet = 0;  // in `Sheets`
    Layouts Kind = Layouts::Grid;
    JobInput Job;  // the settings, and the size where `SizeGiven`
    bool SizeGiven = false;
    Catalogue Sheets = SheetCatalogue;
    // --method: turn and tumble lay both pages on one plate; the others, and none, a page per side.
    std::optional<Method> Way;
    CutPaths Cuts;  // the cut files written beside the PDF, from the same placement
    bool ColourBar = false;
};

// The sheet of `sheets` that `text` names, by its number from 1 or its caption; where it names
// none, or two (one sheet's number and another's caption, or a caption two sheets have), no
// index and the problem in the command's words. The command never guesses between them.
struct SheetFound {
    std::optional<std::size_t> Index;
    std::string Problem;
};
SheetFound FindSheet(const Catalogue& sheets, std::string_view text);

// The head of what --impose and the cut files print: the sheet, the layout, the method where it
// lays halves, the pieces.
std::string SheetLines(const SheetSpec& sheet, Layouts kind, const std::optional<Method>& way, std::size_t pieces);

// Runs `step` and writes the text it returns to `out`: 0; or, where it throws, with the cause
// on `err` ("tavrino-calc: …"), WriteFailureExit for a WriteError, else 1.
int WriteOrExplain(const std::function<std::string()>& step, std::FILE* out, std::FILE* err);

// Writes the PDF and the table to `out`; 0, or with the cause on `err` ("tavrino-calc: …") 1
// where the PDF cannot be imposed as asked, WriteFailureExit where it cannot be written.
int RunImpose(const ImposeRequest& request, std::FILE* out, std::FILE* err);

}  // namespace tavrino
