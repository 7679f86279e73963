// --cut-data, --jdf, --xjdf and --die: the layout on the sheet --on for the guillotine cutter and
// the die maker, each file from the placement the imposed PDF takes (ImposeByMethod).
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cost.h"
#include "engine/cutsheet.h"
#include "engine/impose.h"

namespace tavrino {

struct CutFileKind {
    std::string_view Option;
    std::string_view TypeName;
    std::string_view Help;
    std::string_view Label;  // its line in what the command prints
    std::string (*Text)(const CutSheet&);
};

// The files, in the order the command writes them.
extern const std::array<CutFileKind, 4> CutFileKinds;

// A path for each of CutFileKinds; empty where that file is not asked for.
using CutPaths = std::array<std::string, 4>;

bool AnyCutFile(const CutPaths& paths);

// Why the files cannot be written as asked, in the command's words ("--jdf: cut.jdf is the
// input file itself"), or empty: a path that is `input`'s own file by any name, or another file's
// of this run (`others`, the PDF's among them), or a directory, or in a directory that is not
// there or cannot be written.
std::string CutPathsProblem(const CutPaths& paths, const std::string& input, const std::vector<std::string>& others);

// Writes each file asked for; the lines the command prints of them, the die's rule length with
// it. Throws WriteError.
std::string WriteCutFiles(const CutPaths& paths, const MethodImposition& imposed, const JobInput& job,
                          const SheetSpec& sheet);

// The same without a customer's PDF: the job laid on sheet `index` of `sheets` with blank pages of
// its size, and before the files' lines the sheet, the layout and the pieces. 0, or with the cause
// on `err` ("tavrino-calc: …") 1 where the sheet holds no piece, WriteFailureExit where a file
// cannot be written.
int RunCutFiles(const CutPaths& paths, const JobInput& job, const Catalogue& sheets, std::size_t index, Layouts kind,
                const std::optional<Method>& way, std::FILE* out, std::FILE* err);

}  // namespace tavrino
