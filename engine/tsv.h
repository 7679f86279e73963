// Tab-separated lines of a job's figures, the form a spreadsheet takes pasted text in: the
// columns of `tavrino-calc --format tsv`, shared by the command and the work window's copy.
#pragma once

#include <string>
#include <string_view>

#include "engine/imposition.h"

namespace tavrino {

// The column heads: the sheet caption, then the ten SheetReport texts in their order.
std::string TsvHeader();

// One sheet: its caption and the ten texts, tab-separated, without a line end.
std::string TsvRow(std::string_view caption, const SheetReport& report);

// The job as name and value cells: the two sizes as their shortest exact decimal text with
// `decimalSeparator`, the four settings as integers. No line end.
std::string TsvJobLine(const JobInput& job, std::string_view decimalSeparator);

}  // namespace tavrino
