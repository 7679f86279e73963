// 付け合わせ (gang runs): several items laid together on shared press sheets, the plan of
// templates and run lengths that costs least within each item's allowed overs, the bound beside
// it (proven where the plan reaches it) and each item printed alone for comparison.
//
// A template is one press sheet's layout of pieces of several items, inside the sheet's effective
// area with the job's gutters, trim and bite, as the single-item layouts lay one. Money in whole
// yen, lengths on the sheet in millimetres, counts exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anylayout.h"
#include "engine/catalogue.h"
#include "engine/cost.h"
#include "engine/geometry.h"
#include "engine/job.h"
#include "engine/layouts.h"
#include "engine/methods.h"
#include "engine/paper.h"

namespace tavrino {

// The least or the most of an item to deliver: a count of pieces, a percentage of its quantity
// in hundredths of a percent (-500 for "-5%"), or, for the most, no limit at all.
struct Allowance {
    enum class Kind { Count, Percent, Unlimited };
    Kind Of = Kind::Percent;
    std::int64_t Value = 0;

    friend bool operator==(const Allowance&, const Allowance&) = default;
};

// Without MIN and MAX an item is delivered from its quantity to 10 % over it.
inline constexpr Allowance DefaultLeast{Allowance::Kind::Percent, 0};
inline constexpr Allowance DefaultMost{Allowance::Kind::Percent, 1000};

// One item of a gang. Sizes as the work window takes them (たて × よこ, mm).
struct GangItem {
    std::string Name;
    float Height = 0;
    float Width = 0;
    std::uint64_t Quantity = 0;
    Allowance Least = DefaultLeast;
    Allowance Most = DefaultMost;
    bool MayTurn = true;          // false: the grain holds it upright
    std::optional<Colours> Inks;  // none: the gang's colours
    std::string Pdf;              // its PDF (one page or front and back), carried as given; empty for none

    friend bool operator==(const GangItem&, const GangItem&) = default;
};

// Pieces to deliver of an item: the least rounded up, the most rounded down.
struct DeliveryRange {
    std::uint64_t Least = 0;
    std::optional<std::uint64_t> Most;  // none: no upper limit
};

// None where the range is empty (the most below the least) or asks for nothing at all.
std::optional<DeliveryRange> RangeOf(const GangItem& item);

// The most items a gang takes, and the steps of work a window's plan may take: counted, never
// timed, so that one gang gives one plan on any machine; about 200 ms on a desktop core of today
// (make bench's one-template gangs).
inline constexpr std::size_t MaxGangItems = 64;
inline constexpr std::uint64_t GangWindowBudget = 150'000'000;

// What a gang is planned with. The cost is the shop's tariff through the cost model, unless
// both FormYen and SheetYen are given: then a plan costs templates × FormYen + press sheets ×
// SheetYen exactly, no tariff and no spares (one of them alone is not read).
struct GangOptions {
    JobInput Settings;                  // gutters, trim allowance, bite; the sizes are the items'
    std::optional<std::size_t> On;      // one sheet of the list; none: every sheet, the cheapest named
    Colours Inks{4, 0};                 // for items without their own
    std::optional<Method> Way;          // none: the cheapest method per template
    PaperOrder Paper;                   // weight, price and spares; its quantity is not read
    Layouts Kind = Layouts::Optimal;    // Optimal: guillotine templates; Any: the die-cut search too
    std::optional<std::uint32_t> MaxForms;  // at most this many templates a plan
    std::uint64_t Lot = 1;                  // run lengths a multiple of this
    std::optional<std::uint64_t> FormYen;   // what one more plate set costs
    std::optional<std::uint64_t> SheetYen;  // what one more press sheet costs
    bool Prove = false;                     // no budget: the solver runs to its end
    std::uint64_t Budget = GangWindowBudget;
};

// What a cost counts in a gang: its total, or without the paper's price the printing alone.
std::optional<std::uint64_t> PricedYen(const CostFigures& cost);

// Whether FormYen and SheetYen together replace the tariff.
bool DirectCost(const GangOptions& options);

// A piece of a template, on the press sheet (mm, sheet coordinates as geometry.h's).
struct GangPiece {
    std::size_t Item = 0;  // index in the gang's items
    Rect Place;
    bool Turned = false;   // the piece's height along the sheet's long side
};

// One template and its run.
struct GangForm {
    std::size_t Sheet = 0;  // index in the list in use
    Method Of = Method::OneSided;
    Colours Inks;
    std::vector<std::uint32_t> Counts;  // per item of the gang, pieces on one press sheet
    std::vector<GangPiece> Pieces;      // the whole press sheet: a halving method's backs too
    std::vector<Cut> Cuts;              // in the order a cutter makes them
    std::uint64_t PressSheets = 0;      // net: the run
    CostFigures Cost;                   // this template's run at the tariff (or the direct costs)
};

// An item in the plan: how many the plan makes, and the overs against its quantity.
struct GangOutcome {
    std::uint64_t Produced = 0;
    std::int64_t Overs = 0;  // produced less quantity
};

// Items of different inks are planned apart: one group per ink set, in the order of first use.
struct InkGroup {
    Colours Inks;
    std::vector<std::size_t> Items;
};

// Each item printed alone on its best sheet and method.
struct AloneFigures {
    std::uint32_t Plates = 0;
    std::uint64_t PressSheets = 0;
    std::optional<std::uint64_t> TotalYen;  // none where some item has no cost
};

// Why a gang has no plan.
enum class GangFault {
    None,
    NoItems,
    EmptyRange,    // an item whose range holds nothing (Faulty names it)
    DoesNotFit,    // an item that no sheet of the choice holds (Faulty names it)
    NoCost,        // no sheet with a tariff, and not both direct costs
    MethodColours, // the method chosen does not print an item's colours (Faulty names it)
    TooFewForms,   // MaxForms below the ink groups, or no plan within it
};

struct GangPlan {
    GangFault Fault = GangFault::None;
    std::size_t Faulty = 0;          // the item the fault is about
    std::optional<std::size_t> Sheet;  // where one sheet carries every template
    std::vector<InkGroup> Groups;
    std::vector<GangForm> Forms;
    std::vector<GangOutcome> Items;  // in the gang's order
    std::uint64_t PressSheets = 0;   // net and spare, all templates
    std::uint32_t Plates = 0;
    CostFigures Cost;                // the sums of the templates' costs; TotalYen what is priced:
                                     // the printing, and the paper where it has a price
    AloneFigures Alone;
    std::uint64_t BoundYen = 0;      // no plan costs less
    bool Proven = false;             // the plan's cost reaches the bound

    // The least templates, and the least press sheets, any plan needs (⌈m/t⌉, the area bound).
    std::uint32_t FormsBound = 0;
    std::uint64_t SheetsBound = 0;

    std::optional<std::uint64_t> SavingYen() const
    {
        if (!Alone.TotalYen || !Cost.TotalYen || *Alone.TotalYen < *Cost.TotalYen)
            return std::nullopt;
        return *Alone.TotalYen - *Cost.TotalYen;
    }
};

// How the plan stands against its bound, as the windows and the command say it: proven, or the
// gap in yen (%1).
inline constexpr std::string_view ProvenText = "最適（証明済み）";
inline constexpr std::string_view GapPattern = "下限との差 %1 円";

// The plan of least cost for the items on the list's sheets (one of them with `On`), each
// sheet's tariff from `tariffs` in its order.
GangPlan PlanGang(const std::vector<GangItem>& items, const GangOptions& options, const Catalogue& sheets,
                  const Tariffs& tariffs);

// The area bound on one area for a set of demands: the least S with Σ⌈dᵢ/S⌉ · wᵢhᵢ ≤ the area
// (footprints and area in µm²); none where an item fits no way.
struct AreaDemand {
    std::uint64_t Demand = 0;
    std::uint64_t FootprintArea = 0;  // µm², the piece with its gutters
};
std::optional<std::uint64_t> AreaBound(const std::vector<AreaDemand>& demands, std::uint64_t area);

}  // namespace tavrino
