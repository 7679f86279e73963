/*
 * Picks how many lots of each cutting template to run so that each item row's piece count stays
 * within its bounds at least cost, as an all-integer program solved by CBC branch and bound.
 * Per-lot sheet cost and a fixed cost for each template used make up the objective, and the number
 * of templates used can be capped. RelaxationDuals solves a continuous version counted in sheets
 * and returns the row prices. Both build the item rows first through RowBounds, so row i of the
 * solver is rows[i] and the Pieces row indices of each ProgramColumn address it directly.
 */
#include "detail/gangprogram.h"

#include <cmath>

#include <CbcModel.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

namespace tavrino {

namespace {

// The rows' bounds as the solver takes them: the least, and the most or no limit.
void RowBounds(const std::vector<ProgramRow>& rows, std::vector<double>& lower, std::vector<double>& upper,
               double infinity)
{
    // Appends rather than assigns, so callers can add bounds for further rows after the item rows.
    // An absent Most becomes the solver's infinity, which leaves the row with only a floor.
    for (const ProgramRow& r : rows) {
        lower.push_back(static_cast<double>(r.Least));
        upper.push_back(r.Most ? static_cast<double>(*r.Most) : infinity);
    }
}

}  // namespace

ProgramPlan SolveProgram(const std::vector<ProgramRow>& rows, const std::vector<ProgramColumn>& columns,
                         std::uint64_t lot, std::optional<std::uint32_t> maxForms, std::optional<int> nodes)
{
    // Columns: the lots of each template, then whether each is made. Rows: the items, each
    // template's lots against its being made, then the count of templates.
    OsiClpSolverInterface solver;
    const double infinity = solver.getInfinity();
    const int n = static_cast<int>(columns.size());
    CoinPackedMatrix matrix(false, 0, 0);
    // The matrix is row-ordered with 2n columns: lots of template j at j, and whether it is made
    // at n + j. Rows are then appended one at a time.
    matrix.setDimensions(0, 2 * n);
    std::vector<double> rowLower, rowUpper;
    RowBounds(rows, rowLower, rowUpper, infinity);
    // Pieces is regrouped by row because a row-ordered matrix takes whole rows, so every row index
    // in Pieces must be below rows.size(). A column counts lots, so 3 pieces a sheet in lots of
    // 100 adds 300 to its row per lot.
    std::vector<std::vector<std::pair<int, double>>> itemRows(rows.size());
    for (int j = 0; j < n; ++j)
        for (const auto& [row, pieces] : columns[static_cast<std::size_t>(j)].Pieces)
            itemRows[row].push_back({j, static_cast<double>(pieces * lot)});
    // Every item row is appended, even one no template makes, so matrix rows stay aligned with
    // rowLower and rowUpper.
    for (const auto& entries : itemRows) {
        CoinPackedVector v;
        for (const auto& [j, a] : entries)
            v.insert(j, a);
        matrix.appendRow(v);
    }
    // lots_j − MostLots_j·made_j ≤ 0 forces made_j to 1 whenever any lots run, so FixedYen is
    // paid. With MostLots 5 and 3 lots, made_j = 0 would leave 3 > 0.
    for (int j = 0; j < n; ++j) {
        CoinPackedVector v;
        v.insert(j, 1.0);
        v.insert(n + j, -static_cast<double>(columns[static_cast<std::size_t>(j)].MostLots));
        matrix.appendRow(v);
        rowLower.push_back(-infinity);
        rowUpper.push_back(0);
    }
    if (maxForms) {
        CoinPackedVector v;
        for (int j = 0; j < n; ++j)
            v.insert(n + j, 1.0);
        matrix.appendRow(v);
        rowLower.push_back(-infinity);
        rowUpper.push_back(*maxForms);
    }
    // Bounds and costs follow the column order: first the n lot columns (0 to MostLots, costing
    // SheetYen times the sheets in a lot), then the n made columns (0 to 1, costing FixedYen).
    std::vector<double> colLower(2 * static_cast<std::size_t>(n), 0.0), colUpper, cost;
    for (const ProgramColumn& c : columns) {
        colUpper.push_back(static_cast<double>(c.MostLots));
        cost.push_back(c.SheetYen * static_cast<double>(lot));
    }
    for (const ProgramColumn& c : columns) {
        colUpper.push_back(1.0);
        cost.push_back(c.FixedYen);
    }
    solver.loadProblem(matrix, colLower.data(), colUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
    for (int j = 0; j < 2 * n; ++j)
        solver.setInteger(j);
    solver.messageHandler()->setLogLevel(0);

    CbcModel model(solver);
    model.setLogLevel(0);
    model.setNumberThreads(0);
    // With a node limit the search may stop early, and then a solution it found need not be
    // optimal.
    if (nodes)
        model.setMaximumNodes(*nodes);
    model.branchAndBound();

    // Found means CBC holds any feasible solution, and Bound is its best lower bound on cost,
    // taken even when none was found. Only the lot columns are returned, rounded to the nearest
    // whole number.
    ProgramPlan plan;
    const double* solution = model.bestSolution();
    plan.Found = solution != nullptr;
    plan.Optimal = plan.Found && model.isProvenOptimal();
    plan.Bound = model.getBestPossibleObjValue();
    if (plan.Found)
        for (int j = 0; j < n; ++j)
            plan.Lots.push_back(static_cast<std::uint64_t>(std::llround(solution[j])));
    return plan;
}

std::optional<std::vector<double>> RelaxationDuals(const std::vector<ProgramRow>& rows,
                                                   const std::vector<ProgramColumn>& columns)
{
    // Continuous covering in sheets: one column per template with pieces per sheet as coefficients
    // and SheetYen as cost, with no lots, fixed costs or linking rows. The column-ordered matrix
    // is sized to rows.size() rows first so that columns can be appended.
    OsiClpSolverInterface solver;
    const double infinity = solver.getInfinity();
    CoinPackedMatrix matrix(true, 0, 0);
    matrix.setDimensions(static_cast<int>(rows.size()), 0);
    std::vector<double> colLower, colUpper, cost;
    for (const ProgramColumn& c : columns) {
        CoinPackedVector v;
        for (const auto& [row, pieces] : c.Pieces)
            v.insert(static_cast<int>(row), static_cast<double>(pieces));
        matrix.appendCol(v);
        colLower.push_back(0);
        colUpper.push_back(infinity);
        cost.push_back(c.SheetYen);
    }
    std::vector<double> rowLower, rowUpper;
    RowBounds(rows, rowLower, rowUpper, infinity);
    solver.loadProblem(matrix, colLower.data(), colUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
    solver.messageHandler()->setLogLevel(0);
    solver.initialSolve();
    // Row prices mean nothing without a proven optimum, so none are returned, for example when no
    // mix of templates can meet the bounds.
    if (!solver.isProvenOptimal())
        return std::nullopt;
    // Gives one price per item row, in the rows' order.
    const double* prices = solver.getRowPrice();
    return std::vector<double>(prices, prices + rows.size());
}

}  // namespace tavrino
