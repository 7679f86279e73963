// One job on every catalogue sheet: the figures as numbers, once, and the panels' texts of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/fit.h"
#include "engine/job.h"

namespace tavrino {

// One sheet's figures as numbers, before formatting.
struct SheetFigures {
    std::int32_t EffectiveShort = 0;
    std::int32_t EffectiveLong = 0;
    FitResult Fit;
    float TopBottom = 0;  // left over across the short side, margins included
    float LeftRight = 0;  // left over across the long side, margins included
    float NetUsage = 0;   // the grid's pieces alone, gutters left out, percent of the sheet
};

SheetFigures EvaluateSheet(const JobInput& job, const SheetSpec& sheet);

// Every sheet's figures, in the order of the list.
using JobFigures = std::vector<SheetFigures>;

JobFigures EvaluateSheets(const JobInput& job, const Catalogue& sheets = SheetCatalogue);

// The ten texts of one sheet panel.
struct SheetReport {
    std::string Count;
    std::string TopBottom;
    std::string LeftRight;
    std::string UsageRate;
    std::string EffectiveLong;
    std::string EffectiveShort;
    std::string CountLong;
    std::string CountShort;
    std::string LengthLong;   // piece size lying along the long side
    std::string LengthShort;  // piece size lying along the short side
};

SheetReport ReportSheet(const JobInput& job, const SheetFigures& figures, std::string_view decimalSeparator);

// One report per sheet of the figures.
using JobReport = std::vector<SheetReport>;

JobReport ReportSheets(const JobInput& job, const JobFigures& figures, std::string_view decimalSeparator);

// The sheet the job uses best: the highest net usage (the pieces' own area, which the usage
// rate overstates by the gutters), then more pieces, then catalogue order. None where no sheet
// holds a piece.
std::optional<std::size_t> BestSheet(std::span<const SheetFigures> figures);

}  // namespace tavrino
