// What a job costs on each press sheet by each way of printing it: the plates, the make-readies
// and impressions at the shop's tariff, the cutting and the paper; and the cheapest sheet. Money
// is kept in whole yen (per piece in hundredths), so every figure is an exact integer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/layouts.h"
#include "engine/methods.h"
#include "engine/paper.h"
#include "engine/report.h"

namespace tavrino {

// A press sheet's printing prices, in whole yen.
struct Tariff {
    std::uint32_t PlateYen = 0;    // 版代: each plate
    std::uint32_t BaseYen = 0;     // 基本料金: each colour of one make-ready, its first 1,000 impressions
    std::uint32_t RunYen = 0;      // 通し料金: each colour, each further 1,000 impressions begun
    std::uint32_t CuttingYen = 0;  // 断裁代: the job

    friend bool operator==(const Tariff&, const Tariff&) = default;
};

inline constexpr std::uint32_t MaxTariffYen = 10'000'000;

// The tariff's prices: the shop's file's key, the windows' name.
struct TariffField {
    std::uint32_t Tariff::*Member;
    std::string_view Key;
    std::string_view Label;
};
inline constexpr std::array<TariffField, 4> TariffFields{{
    {&Tariff::PlateYen, "Plate", "版代"},
    {&Tariff::BaseYen, "Base", "基本料金"},
    {&Tariff::RunYen, "Run", "通し料金"},
    {&Tariff::CuttingYen, "Cutting", "断裁代"},
}};

// One tariff for each sheet of a list, in its order; none for a sheet without one.
using Tariffs = std::vector<std::optional<Tariff>>;

// Impressions a make-ready's base covers, and the step the further ones are charged by.
inline constexpr std::uint64_t ImpressionsPerCharge = 1000;

// A sheet's pieces by method, in the order of Method: the sheet's own count where the method
// prints the whole sheet, else twice that of the half it lays (AreaOf).
using MethodPieces = std::array<SheetPieces, PrintingMethods.size()>;

// Each sheet's, counted on the kind `source`; `geometry` holds that kind for `figures`. The halves'
// die-cut layouts, where that is the kind, within `budget`.
std::vector<MethodPieces> PiecesByMethod(const JobInput& job, const JobFigures& figures, const JobGeometry& geometry,
                                         Layouts source, const Catalogue& sheets = SheetCatalogue,
                                         SearchBudget budget = WindowBudget);

// The printing, at a tariff.
struct PrintCost {
    std::uint64_t PlatesYen = 0;
    std::uint64_t PrintingYen = 0;
    std::uint64_t CuttingYen = 0;
};

// One sheet printed by one method.
struct CostFigures {
    Method Of = Method::OneSided;
    std::uint64_t Pieces = 0;       // per press sheet
    std::uint64_t PressSheets = 0;  // with spare, as the paper counts them for these pieces
    std::uint32_t Plates = 0;
    std::uint64_t Impressions = 0;               // each side of each press sheet
    std::optional<std::uint64_t> PaperYen{};     // none without the paper's price
    std::optional<PrintCost> Print{};            // none without the sheet's tariff
    std::optional<std::uint64_t> TotalYen{};     // none without either
    std::optional<std::uint64_t> PerPieceSen{};  // the total per piece, in hundredths of a yen, half up
};

// None where the sheet holds no piece. The method prints the colours.
std::optional<CostFigures> EvaluateCost(const PaperOrder& order, const SheetSpec& sheet,
                                        const std::optional<Tariff>& tariff, Colours colours, Method method,
                                        SheetPieces pieces);

// The better of two costs: the lower total (a cost without one is never better), then fewer
// plates, then fewer press sheets; a tie keeps `best`.
bool Cheaper(const CostFigures& cost, const CostFigures& best);

// The methods a choice means, in the order of Method: the one chosen, or without one every
// method that prints the colours; none where the one chosen does not print them.
std::vector<Method> MethodsFor(std::optional<Method> chosen, Colours colours);

// The costs the windows show: sheet by sheet, each sheet by each method of the choice
// (MethodsFor); a row's cost none where the sheet holds no piece. The cheapest is the row of the
// lowest total (CheapestCost).
struct MethodCost {
    std::size_t Sheet = 0;
    Method Of = Method::OneSided;
    std::optional<CostFigures> Cost;
};
struct CostsShown {
    std::vector<MethodCost> Rows;
    std::optional<std::size_t> Cheapest;
};
CostsShown CostsByMethod(const PaperOrder& order, std::span<const MethodPieces> pieces, const Catalogue& sheets,
                         const Tariffs& tariffs, Colours colours, std::optional<Method> chosen);

// Each sheet's cost by the method, or, without one, by the cheapest method that prints the
// colours (the first of Method on a tie): the cheapest of its rows of CostsByMethod.
using JobCost = std::vector<std::optional<CostFigures>>;
JobCost EvaluateJobCost(const PaperOrder& order, std::span<const MethodPieces> pieces, const Catalogue& sheets,
                        const Tariffs& tariffs, Colours colours, std::optional<Method> method);

// The sheet to print on: the cheapest with a total, the first on a tie; none where no sheet has
// a total.
std::optional<std::size_t> CheapestCost(std::span<const std::optional<CostFigures>> sheets);

// Hundredths of a yen as text: "12.35".
std::string SenText(std::uint64_t sen);

// The column after the cost that names the cheapest sheet, and the paper window's choice of the cheapest method.
inline constexpr std::string_view CheapestText = "最安";

}  // namespace tavrino
