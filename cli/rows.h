// Each sheet's row as the command writes it: the engine's columns and the command's own, part by
// part in their order, each part where the options ask for it. The table and the TSV write the
// headed columns, JSON the named ones.
#pragma once

#include <array>
#include <span>

#include <nlohmann/json.hpp>

#include "cli/formats.h"
#include "cli/layoutjson.h"

namespace tavrino {

// A layout beside the grid on one sheet: its pieces, and how many more than the grid's.
struct LayoutCount {
    std::size_t Pieces;
    unsigned Gain;
};

// The layouts the options add beside the grid, in the order of their columns: the table and the
// TSV head each with its kind's short name, JSON names it by its key.
struct LayoutColumn {
    bool OutputOptions::*Asked;
    Layouts Kind;
    LayoutCount (*Of)(const SheetGeometry& sheet);
    // JSON: the layout's geometry, the blocks' pieces too where asked
    nlohmann::ordered_json (*Json)(const SheetGeometry& sheet, bool withPieces);
};

inline constexpr std::array<LayoutColumn, 3> LayoutColumns{{
    {&OutputOptions::Mixed, Layouts::Mixed,
     [](const SheetGeometry& sheet) {
         return LayoutCount{MixedCount(sheet), sheet.Mixed ? sheet.Mixed->Gain() : 0};
     },
     [](const SheetGeometry& sheet, bool withPieces) { return MixedJson(sheet.Mixed, withPieces); }},
    {&OutputOptions::Optimal, Layouts::Optimal,
     [](const SheetGeometry& sheet) {
         return LayoutCount{sheet.Optimal->Count, sheet.Optimal->Gain()};
     },
     [](const SheetGeometry& sheet, bool withPieces) { return OptimalJson(*sheet.Optimal, withPieces); }},
    {&OutputOptions::Any, Layouts::Any,
     [](const SheetGeometry& sheet) {
         return LayoutCount{sheet.Any->Count, sheet.Any->Gain()};
     },
     [](const SheetGeometry& sheet, bool) { return AnyJson(*sheet.Any); }},
}};
// Every kind after the grid, which the ten figures give, has its column.
static_assert(
    [] {
        if (LayoutColumns.size() + 1 != LayoutNames.size())
            return false;
        for (std::size_t i = 0; i < LayoutColumns.size(); ++i)
            if (LayoutColumns[i].Kind != static_cast<Layouts>(i + 1))
                return false;
        return true;
    }(),
    "a column in LayoutColumns for every kind of LayoutNames after the grid, in its order");

struct OutputPart {
    bool (*Asked)(const OutputOptions& options);  // none: always
    ColumnPart Part;
    // JSON: one value of its own under the part's name, in place of the cells'.
    nlohmann::ordered_json (*Json)(const SheetRow& row, const OutputOptions& options) = nullptr;
};

// An engine text as a JSON number: integral texts as integers, the others as doubles, so the
// number prints as the text did ("91.57", "618", "1.235E4" as 12350.0).
nlohmann::ordered_json JsonNumber(std::string_view text);

// The parts of a sheet's row that the options ask for, in the order of the columns.
std::vector<const OutputPart*> AskedParts(const OutputOptions& options);

// Their engine parts, for the appenders of the row model.
std::vector<const ColumnPart*> ColumnParts(std::span<const OutputPart* const> parts);

// The sheet's row of a job's output.
SheetRow RowOf(const JobOutput& job, std::size_t sheet);

// Rows of texts aligned in columns two blanks apart, as the table writes them: the first column
// to the left, the others to the right; the first row the heads.
void AppendAligned(std::string& out, const std::vector<std::vector<std::string>>& rows);

// The part's named cells of the row as one JSON object.
nlohmann::ordered_json PartJson(const ColumnPart& part, const SheetRow& row);

}  // namespace tavrino
