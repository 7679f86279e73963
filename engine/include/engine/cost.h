// What a job costs on each press sheet by each way of printing it: the plates, the make-readies
// and impressions at the shop's tariff, the cutting, the fees and the paper, as the lines of an
// estimate; and the cheapest sheet. Money is worked in sen (1/100 yen) where a rate has
// decimals and each line rounded to the yen half up once, so every figure is an exact integer.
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
#include "engine/tariff.h"

namespace tavrino {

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

// What a line of the estimate is, in the order the estimate lists them: its key for scripts,
// its label, its unit, and which of the cost's sums it counts in.
enum class LineItem { Paper, Plates, Base, Run, PerSheet, Minimum, SpecialInk, ThinPaper, ThickPaper, Imposition, Cutting };
enum class LineSum { Paper, Plates, Printing, Fees, Cutting };
struct LineName {
    LineItem Of;
    LineSum Sum;
    std::string_view Key;
    std::string_view Label;
    std::string_view Unit;
    int QuantityDecimals = 0;  // the quantity's, in units of their last place
};
inline constexpr std::string_view LumpUnit = "式";
inline constexpr std::array<LineName, 11> LineNames{{
    {LineItem::Paper, LineSum::Paper, "paper", "用紙代", "kg", 1},
    {LineItem::Plates, LineSum::Plates, "plates", "刷版", "版"},
    {LineItem::Base, LineSum::Printing, "base", "印刷 基本料金", "色"},
    {LineItem::Run, LineSum::Printing, "run", "印刷 通し料金", "千通"},
    {LineItem::PerSheet, LineSum::Printing, "per_sheet", "印刷", "通"},
    {LineItem::Minimum, LineSum::Printing, "minimum", "印刷 最低料金", "色"},
    {LineItem::SpecialInk, LineSum::Printing, "special_ink", "特色割増", LumpUnit},
    {LineItem::ThinPaper, LineSum::Printing, "thin_paper", "薄紙割増", LumpUnit},
    {LineItem::ThickPaper, LineSum::Printing, "thick_paper", "厚紙割増", LumpUnit},
    {LineItem::Imposition, LineSum::Fees, "imposition", "面付代", "面"},
    {LineItem::Cutting, LineSum::Cutting, "cutting", "断裁代", LumpUnit},
}};
static_assert(
    [] {
        for (std::size_t i = 0; i < LineNames.size(); ++i)
            if (LineNames[i].Of != static_cast<LineItem>(i))
                return false;
        return true;
    }(),
    "LineNames in the order of LineItem");
constexpr const LineName& NameOf(LineItem item)
{
    return LineNames[static_cast<std::size_t>(item)];
}

// One line of the estimate: how many of its unit (with its name's decimals) at what price each,
// and the amount. A surcharge is one lump (式) at its amount, its percentage beside.
struct EstimateLine {
    LineItem Of = LineItem::Paper;
    std::uint64_t Quantity = 0;
    std::uint64_t UnitSen = 0;
    std::uint64_t Yen = 0;
    std::optional<std::uint32_t> PercentHundredths{};

    friend bool operator==(const EstimateLine&, const EstimateLine&) = default;
};

// The line's label as the estimate writes it: "印刷", "特色割増 20%".
std::string LineLabel(const EstimateLine& line);

// The printing, at a tariff: the lines' amounts summed by LineSum.
struct PrintCost {
    std::uint64_t PlatesYen = 0;
    std::uint64_t PrintingYen = 0;
    std::uint64_t FeesYen = 0;
    std::uint64_t CuttingYen = 0;
};

// One sheet printed by one method.
struct CostFigures {
    Method Of = Method::OneSided;
    std::uint64_t Pieces = 0;       // per press sheet
    std::uint64_t NetSheets = 0;    // press sheets for the pieces: what the run charges count
    std::uint64_t PressSheets = 0;  // with spare, as the paper counts them for these pieces
    std::uint64_t ParentSheets = 0;  // the sheets bought for them
    std::uint32_t Plates = 0;
    std::uint64_t Impressions = 0;               // each side of each press sheet
    std::optional<std::uint64_t> PaperYen{};     // none without the paper's price
    std::optional<PrintCost> Print{};            // none without the sheet's tariff
    std::optional<std::uint64_t> TotalYen{};     // none without either
    std::optional<std::uint64_t> PerPieceSen{};  // the total per piece, in hundredths of a yen, half up
    // The estimate: the paper's line where it has a price, the tariff's where there is one.
    std::vector<EstimateLine> Lines{};
};

// None where the sheet holds no piece. The method prints the colours, `special` of them on each
// side in special inks (特色・金銀・蛍光).
std::optional<CostFigures> EvaluateCost(const PaperOrder& order, const SheetSpec& sheet,
                                        const std::optional<Tariff>& tariff, Colours colours, Method method,
                                        SheetPieces pieces, Colours special = {});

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
                         const Tariffs& tariffs, Colours colours, std::optional<Method> chosen,
                         Colours special = {});

// Each sheet's cost by the method, or, without one, by the cheapest method that prints the
// colours (the first of Method on a tie): the cheapest of its rows of CostsByMethod.
using JobCost = std::vector<std::optional<CostFigures>>;
JobCost EvaluateJobCost(const PaperOrder& order, std::span<const MethodPieces> pieces, const Catalogue& sheets,
                        const Tariffs& tariffs, Colours colours, std::optional<Method> method,
                        Colours special = {});

// The sheet to print on: the cheapest with a total, the first on a tie; none where no sheet has
// a total.
std::optional<std::size_t> CheapestCost(std::span<const std::optional<CostFigures>> sheets);

// Hundredths of a yen as text: "12.35".
std::string SenText(std::uint64_t sen);

// The column after the cost that names the cheapest sheet, and the paper window's choice of the cheapest method.
inline constexpr std::string_view CheapestText = "最安";

}  // namespace tavrino
