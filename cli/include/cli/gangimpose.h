// --impose with --gang: a PDF per template for the platesetter, each piece its item's page.
#pragma once

#include <string>
#include <vector>

#include "engine/gang.h"

namespace tavrino {

// Template k's file (from 1): OUT with "-k" before its extension ("sheet.pdf": "sheet-1.pdf").
std::string GangPdfPath(const std::string& out, std::size_t form);

// Why the files cannot be written as asked, in the command's words, or empty: a template's file
// that is the items' file or an item's PDF by any name.
std::string GangPdfProblem(const std::string& out, std::size_t forms, const std::string& itemsFile,
                           const std::vector<GangItem>& items);

// Writes template k's PDF for each k: on its sheet with the gang's settings, each item's PDF (one
// page or front and back, its trim the item's size upright or turned, within PageSizeTolerance)
// where its pieces lie, an item without one left blank, with the single job's marks and slug, and
// with `colourBar` its colour bar. The lines
// the command prints of them ("面付け    sheet-1.pdf"). Throws Error where a PDF cannot be read or
// is not its item's size, WriteError where a file cannot be written.
std::string WriteGangPdfs(const std::string& out, const std::vector<GangItem>& items, const GangPlan& plan,
                          const Catalogue& sheets, const JobInput& settings, bool colourBar);

}  // namespace tavrino
