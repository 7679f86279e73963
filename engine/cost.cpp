#include "engine/cost.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/format.h"
#include "engine/halves.h"

namespace tavrino {

namespace {

__extension__ typedef unsigned __int128 U128;

std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b)
{
    return a / b + (a % b != 0);
}

// One plate set mounted: its colours and the impressions it prints.
struct MakeReady {
    std::uint32_t Colours = 0;
    std::uint64_t Impressions = 0;
};

// The base for the first 1,000 impressions, the run for each further 1,000 begun, per colour.
std::uint64_t PrintingYen(const Tariff& tariff, const MakeReady& ready)
{
    const std::uint64_t further =
        ready.Impressions > ImpressionsPerCharge ? ready.Impressions - ImpressionsPerCharge : 0;
    return std::uint64_t{ready.Colours} *
           (tariff.BaseYen + std::uint64_t{tariff.RunYen} * CeilDiv(further, ImpressionsPerCharge));
}

// The make-readies of S press sheets by the method: each side its own, or one for both sides.
std::vector<MakeReady> MakeReadies(Method method, Colours colours, std::uint64_t pressSheets)
{
    const PrintingMethod& m = NameOf(method);
    if (m.OnePlateSet)
        return {{PlatesOf(method, colours), m.Sides * pressSheets}};
    std::vector<MakeReady> readies{{colours.Front, pressSheets}};
    if (m.Sides == 2)
        readies.push_back({colours.Back, pressSheets});
    return readies;
}

}  // namespace

std::vector<MethodPieces> PiecesByMethod(const JobInput& job, const JobFigures& figures, const JobGeometry& geometry,
                                         Layouts source, const Catalogue& sheets, SearchBudget budget)
{
    // Each half as a sheet of its own with no margins, all laid in one search.
    Catalogue halves;
    JobFigures halfFigures;
    for (std::size_t s = 0; s < figures.size(); ++s) {
        for (const PrintingMethod& method : PrintingMethods) {
            if (!LaysHalves(method.Of))
                continue;
            HalfSheet half = HalfSheetOf(job, sheets[s], figures[s], method.Of);
            halves.push_back(std::move(half.Sheet));
            halfFigures.push_back(half.Figures);
        }
    }
    const JobGeometry placed = PlaceSheets(HalvesJob(job), halfFigures, source, halves, budget);

    std::vector<MethodPieces> pieces(figures.size());
    std::size_t h = 0;
    for (std::size_t s = 0; s < figures.size(); ++s) {
        const SheetPieces whole = PiecesOf(geometry[s], source);
        for (const PrintingMethod& method : PrintingMethods) {
            SheetPieces& laid = pieces[s][static_cast<std::size_t>(method.Of)];
            if (!LaysHalves(method.Of)) {
                laid = whole;
                continue;
            }
            const SheetPieces half = PiecesOf(placed[h++], source);
            // The other half is this one mirrored: every front has its back behind it.
            laid = {2 * half.Count, half.Lie};
        }
    }
    return pieces;
}

std::optional<CostFigures> EvaluateCost(const PaperOrder& order, const SheetSpec& sheet,
                                        const std::optional<Tariff>& tariff, Colours colours, Method method,
                                        SheetPieces pieces)
{
    const std::optional<PaperFigures> paper = EvaluatePaper(order, sheet, pieces.Count, pieces.Lie);
    if (!paper)
        return std::nullopt;
    CostFigures cost;
    cost.Of = method;
    cost.Pieces = paper->Pieces;
    cost.PressSheets = paper->PressSheets;
    cost.Plates = PlatesOf(method, colours);
    cost.Impressions = NameOf(method).Sides * paper->PressSheets;
    cost.PaperYen = paper->Yen;
    if (tariff) {
        PrintCost print;
        print.PlatesYen = std::uint64_t{cost.Plates} * tariff->PlateYen;
        for (const MakeReady& ready : MakeReadies(method, colours, paper->PressSheets))
            print.PrintingYen += PrintingYen(*tariff, ready);
        print.CuttingYen = tariff->CuttingYen;
        cost.Print = print;
    }
    if (cost.PaperYen && cost.Print) {
        const std::uint64_t total =
            *cost.PaperYen + cost.Print->PlatesYen + cost.Print->PrintingYen + cost.Print->CuttingYen;
        cost.TotalYen = total;
        // Hundredths of a yen, half up: (200 × total + quantity) ÷ (2 × quantity).
        const U128 quantity = order.Quantity;
        cost.PerPieceSen = static_cast<std::uint64_t>((U128{total} * 200 + quantity) / (2 * quantity));
    }
    return cost;
}

bool Cheaper(const CostFigures& cost, const CostFigures& best)
{
    const auto rank = [](const CostFigures& c) {
        return std::tuple(c.TotalYen.value_or(std::numeric_limits<std::uint64_t>::max()), !c.TotalYen, c.Plates,
                          c.PressSheets);
    };
    return rank(cost) < rank(best);
}

std::vector<Method> MethodsFor(std::optional<Method> chosen, Colours colours)
{
    std::vector<Method> methods;
    for (const PrintingMethod& method : PrintingMethods)
        if ((!chosen || method.Of == *chosen) && MethodPrints(method.Of, colours))
            methods.push_back(method.Of);
    return methods;
}

CostsShown CostsByMethod(const PaperOrder& order, std::span<const MethodPieces> pieces, const Catalogue& sheets,
                         const Tariffs& tariffs, Colours colours, std::optional<Method> chosen)
{
    const std::vector<Method> methods = MethodsFor(chosen, colours);
    CostsShown shown;
    std::vector<std::optional<CostFigures>> costs;
    for (std::size_t s = 0; s < pieces.size(); ++s) {
        const std::optional<Tariff> tariff = s < tariffs.size() ? tariffs[s] : std::nullopt;
        for (const Method method : methods) {
            costs.push_back(
                EvaluateCost(order, sheets[s], tariff, colours, method, pieces[s][static_cast<std::size_t>(method)]));
            shown.Rows.push_back({s, method, costs.back()});
        }
    }
    shown.Cheapest = CheapestCost(costs);
    return shown;
}

JobCost EvaluateJobCost(const PaperOrder& order, std::span<const MethodPieces> pieces, const Catalogue& sheets,
                        const Tariffs& tariffs, Colours colours, std::optional<Method> method)
{
    JobCost costs(pieces.size());
    for (const MethodCost& row : CostsByMethod(order, pieces, sheets, tariffs, colours, method).Rows) {
        std::optional<CostFigures>& best = costs[row.Sheet];
        if (row.Cost && (!best || Cheaper(*row.Cost, *best)))
            best = row.Cost;
    }
    return costs;
}

std::optional<std::size_t> CheapestCost(std::span<const std::optional<CostFigures>> sheets)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i] && sheets[i]->TotalYen && (!best || Cheaper(*sheets[i], *sheets[*best])))
            best = i;
    return best;
}

std::string SenText(std::uint64_t sen)
{
    std::string fraction = std::to_string(sen % 100);
    fraction.insert(0, 2 - fraction.size(), '0');
    return std::to_string(sen / 100) + "." + fraction;
}

}  // namespace tavrino
