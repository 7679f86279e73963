// The run lengths and the choice of templates as an integer programme, solved by COIN-OR's CBC:
// each template's press sheets (in lots) and whether it is made at all, every item's pieces
// within its range, at most so many templates, least cost. And its linear relaxation without
// the fixed costs, whose duals price the templates worth adding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tavrino {

struct ProgramRow {
    std::uint64_t Least = 0;
    std::optional<std::uint64_t> Most;
};

struct ProgramColumn {
    std::vector<std::pair<std::size_t, std::uint64_t>> Pieces;  // (row, pieces a press sheet)
    double FixedYen = 0;   // once, where the template is made
    double SheetYen = 0;   // each press sheet
    std::uint64_t MostLots = 0;  // runs beyond this cover every item on it already
};

struct ProgramPlan {
    bool Found = false;
    bool Optimal = false;             // solved to its end: no plan of these templates costs less
    std::vector<std::uint64_t> Lots;  // per column
    double Bound = 0;                 // no plan of these templates costs less
};

// `nodes`: at most so many nodes of the search; none: to its end. One thread: one answer.
ProgramPlan SolveProgram(const std::vector<ProgramRow>& rows, const std::vector<ProgramColumn>& columns,
                         std::uint64_t lot, std::optional<std::uint32_t> maxForms, std::optional<int> nodes);

// The relaxation's duals, one a row (what one more piece of it is worth a press sheet); none
// where it has no solution.
std::optional<std::vector<double>> RelaxationDuals(const std::vector<ProgramRow>& rows,
                                                   const std::vector<ProgramColumn>& columns);

}  // namespace tavrino
