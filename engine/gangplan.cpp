// Planning a gang: templates for each ink group on each way of laying a sheet, the run lengths
// and templates chosen by the integer programme, the plan's cost at the tariff (or the direct
// costs), its bounds, and each item alone beside it.
#include "engine/gang.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <tuple>

#include "detail/bestlayout.h"
#include "detail/bound.h"
#include "detail/gangprogram.h"
#include "detail/gangtemplates.h"
#include "detail/workbudget.h"
#include "engine/halves.h"
#include "engine/imposedsheet.h"

namespace tavrino {

namespace {

__extension__ typedef unsigned __int128 U128;

// A one-size group's templates are every way of sharing its layout's places, where there are no
// more ways than this.
constexpr std::size_t MostSlotTemplates = 5000;
// Rounds of pricing, tries of a run for a one-template gang, and the steps a search node counts.
constexpr int PricingRounds = 24;
constexpr int RunTries = 32;
// An item alone at each count to this, then at steps of a twelfth of its most, and its most.
constexpr std::uint32_t AloneCounts = 12;
constexpr std::uint64_t NodeSteps = 20'000;
constexpr int LeastNodes = 100;
// The share of the work kept for the programme: one part in this many.
constexpr std::size_t ProgramShare = 4;
// The run at which a tariff's cost a press sheet is read off: far past any make-ready's base.
constexpr std::uint64_t FarRun = 100'000;

double Mm(Micrometres length)
{
    return static_cast<double>(length) / MicrometresPerMm;
}

// The job a gang's item is laid as: the gang's settings, the item's size.
JobInput JobOf(const GangOptions& options, const GangItem& item)
{
    JobInput job = options.Settings;
    job.PieceHeight = item.Height;
    job.PieceWidth = item.Width;
    return job;
}

// One sheet of the list as a gang is costed on it.
struct SheetCost {
    const SheetSpec& Sheet;
    const std::optional<Tariff>& Of;
    const GangOptions& Options;

    // `sheets` net press sheets of `pieces` each by the method.
    std::optional<CostFigures> Run(Method method, Colours inks, std::uint64_t sheets, SheetPieces pieces) const
    {
        if (DirectCost(Options)) {
            CostFigures cost;
            cost.Of = method;
            cost.Pieces = pieces.Count;
            cost.PressSheets = sheets;
            cost.Plates = PlatesOf(method, inks);
            cost.Impressions = NameOf(method).Sides * sheets;
            cost.Print = PrintCost{*Options.FormYen, *Options.SheetYen * sheets, 0};
            cost.TotalYen = *Options.FormYen + *Options.SheetYen * sheets;
            return cost;
        }
        PaperOrder order = Options.Paper;
        order.Quantity = std::max<std::uint64_t>(1, sheets * pieces.Count);
        return EvaluateCost(order, Sheet, Of, inks, method, pieces);
    }

    std::optional<std::uint64_t> Yen(Method method, Colours inks, std::uint64_t sheets, SheetPieces pieces) const
    {
        const std::optional<CostFigures> cost = Run(method, inks, sheets, pieces);
        return cost ? PricedYen(*cost) : std::nullopt;
    }

    bool Priced() const { return DirectCost(Options) || Of.has_value(); }
};

// An area a group's templates lie in: a method's laid area on the sheet (mm), the size its
// pieces are laid in and the size no footprints pass, for the bounds (µm; with gutters only
// between pieces a gutter longer a side than the area, as the single-item searches take it).
struct Place {
    Rect Front;
    bool Halves = false;
    Micrometres Width = 0, Height = 0;
    Micrometres BoundWidth = 0, BoundHeight = 0;
    std::vector<Method> Methods;  // of the group's, those that lay this area
};

struct Group {
    InkGroup Of;
    std::vector<GangShape> Shapes;  // in the order of Of.Items
    bool OneSize = false;           // every item of one size, each free to turn
    std::vector<Place> Places;
};

// A template of a group on a place, its pieces on the front area.
struct Candidate {
    std::size_t Group = 0, Place = 0;
    std::vector<std::uint32_t> Front;  // per item of the group, on the front area
    AreaTemplate Layout;               // where laid in strips
    bool Slots = false;                // in the one-size layout's places, in their order
};

// The places a one-size group's layout holds, on the sheet, and its cuts.
struct SlotLayout {
    std::vector<Rect> Pieces;
    std::vector<bool> Turned;
    std::vector<Cut> Cuts;
};

SlotLayout SlotsOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method,
                   Layouts kind, const GangOptions& options)
{
    SlotLayout slots;
    std::vector<OrientedBlock> blocks;
    if (LaysHalves(method)) {
        const std::optional<HalvedSheet> halves = LayHalves(job, sheet, figures, method, kind);
        if (!halves)
            return slots;
        blocks = halves->Fronts;
        for (Cut cut : CutsOf(halves->Half, kind)) {
            cut.X1 += halves->FrontHalf.X;
            cut.X2 += halves->FrontHalf.X;
            cut.Y1 += halves->FrontHalf.Y;
            cut.Y2 += halves->FrontHalf.Y;
            slots.Cuts.push_back(cut);
        }
    } else {
        const SheetGeometry geometry =
            PlaceSheet(job, sheet, figures, kind, options.Prove ? SearchBudget{} : SearchBudget{WindowBudget});
        blocks = BlocksOf(geometry, kind).value_or(std::vector<OrientedBlock>{});
        slots.Cuts = CutsOf(geometry, kind);
    }
    for (const OrientedBlock& block : blocks) {
        for (const Rect& piece : block.Block.Pieces) {
            slots.Pieces.push_back(piece);
            slots.Turned.push_back(block.Turned);
        }
    }
    return slots;
}

// Every vector of `parts` counts with a sum of at most `most`, where there are no more than
// MostSlotTemplates; none where there are.
std::optional<std::vector<std::vector<std::uint32_t>>> Shares(std::size_t parts, std::uint32_t most)
{
    // C(most + parts, parts) vectors, counted without overflow.
    long double ways = 1;
    for (std::size_t k = 1; k <= parts; ++k)
        ways = ways * (most + k) / k;
    if (ways > MostSlotTemplates)
        return std::nullopt;
    std::vector<std::vector<std::uint32_t>> all;
    std::vector<std::uint32_t> v(parts, 0);
    const auto next = [&](auto& self, std::size_t at, std::uint32_t left) -> void {
        if (at == parts) {
            if (std::any_of(v.begin(), v.end(), [](std::uint32_t c) { return c > 0; }))
                all.push_back(v);
            return;
        }
        for (std::uint32_t c = 0; c <= left; ++c) {
            v[at] = c;
            self(self, at + 1, left - c);
        }
        v[at] = 0;
    };
    next(next, 0, most);
    return all;
}

// The counts an item alone is laid at, up to the most a template holds: each to AloneCounts,
// then steps of a twelfth of the most, and the most.
std::vector<std::uint32_t> AloneSteps(std::uint32_t most)
{
    std::vector<std::uint32_t> counts;
    for (std::uint32_t c = 1; c < most; c = c < AloneCounts ? c + 1 : c + std::max(1u, most / AloneCounts))
        counts.push_back(c);
    if (most > 0)
        counts.push_back(most);
    return counts;
}

// A rectangle mirrored into the backs' half, kept as a cut.
Cut BehindCut(const Cut& cut, const SheetSpec& sheet, Method method)
{
    const Rect a = BehindOf({cut.X1, cut.Y1, 0, 0}, sheet, method);
    const Rect b = BehindOf({cut.X2, cut.Y2, 0, 0}, sheet, method);
    return {a.X, a.Y, b.X, b.Y};
}

class SheetPlanner {
public:
    SheetPlanner(const std::vector<GangItem>& items, const std::vector<DeliveryRange>& ranges,
                 const GangOptions& options, const SheetSpec& sheet, std::size_t index, const SheetCost& cost,
                 WorkBudget& budget)
        : items_(items), ranges_(ranges), options_(options), sheet_(sheet), index_(index), cost_(cost),
          budget_(budget)
    {
    }

    GangPlan Plan(const std::vector<InkGroup>& groups);

private:
    bool Lay(const InkGroup& of);
    void Seed(std::size_t g);
    void OneTemplate(std::size_t g, std::size_t p, WorkBudget& budget);
    void Price(std::size_t g);
    void Add(std::size_t g, std::size_t p, std::vector<std::uint32_t> front, AreaTemplate layout, bool slots);
    void Add(std::size_t g, std::size_t p, AreaTemplate layout)
    {
        std::vector<std::uint32_t> front = layout.Counts;
        Add(g, p, std::move(front), std::move(layout), false);
    }
    ProgramColumn ColumnOf(const Candidate& c, Method method) const;
    GangForm FormOf(const Candidate& c, Method method, std::uint64_t sheets) const;
    void Bound(GangPlan& plan) const;
    std::uint32_t Factor(const Place& place) const { return place.Halves ? 2 : 1; }
    SheetPieces PiecesOf(const Candidate& c) const;

    const std::vector<GangItem>& items_;
    const std::vector<DeliveryRange>& ranges_;
    const GangOptions& options_;
    const SheetSpec& sheet_;
    std::size_t index_;
    const SheetCost& cost_;
    WorkBudget& budget_;
    std::vector<Group> groups_;
    std::vector<SlotLayout> slotLayouts_;  // per group and place, in that order (slotOf_)
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> slotOf_;
    std::vector<Candidate> candidates_;
    std::map<std::tuple<std::size_t, std::size_t, std::vector<std::uint32_t>>, std::size_t> seen_;
    bool complete_ = true;  // every group's templates are all there are
};

bool SheetPlanner::Lay(const InkGroup& of)
{
    Group group{of, {}, true, {}};
    const GangItem& first = items_[of.Items.front()];
    for (const std::size_t i : of.Items) {
        const GangItem& item = items_[i];
        const Footprint f = FootprintOf(JobOf(options_, item));
        group.Shapes.push_back({f.Width, f.Height, item.MayTurn});
        group.OneSize = group.OneSize && item.Height == first.Height && item.Width == first.Width && item.MayTurn;
    }
    const JobInput job = JobOf(options_, first);
    const SheetFigures figures = EvaluateSheet(job, sheet_);
    const std::size_t g = groups_.size();
    for (const Method method : MethodsFor(options_.Way, of.Inks)) {
        const Rect front = FrontHalfOf(job, sheet_, figures, method);
        const auto same = [&](const Place& p) {
            return p.Halves == LaysHalves(method) && p.Front.X == front.X && p.Front.Y == front.Y &&
                   p.Front.Width == front.Width && p.Front.Height == front.Height;
        };
        auto place = std::find_if(group.Places.begin(), group.Places.end(), same);
        if (place == group.Places.end()) {
            // The halves count with the gutter after each piece, to the mirror line too.
            const Micrometres width = std::llround(front.Width * MicrometresPerMm);
            const Micrometres height = std::llround(front.Height * MicrometresPerMm);
            PlanSides laid{width, height}, bounding{width, height};
            if (!LaysHalves(method)) {
                const GridGeometry grid = PlaceGrid(job, sheet_, figures);
                laid = CountingArea(job, grid);
                bounding = BoundingArea(job, grid);
            }
            group.Places.push_back(
                {front, LaysHalves(method), laid.Width, laid.Height, bounding.Width, bounding.Height, {}});
            place = std::prev(group.Places.end());
            if (group.OneSize) {
                slotOf_[{g, group.Places.size() - 1}] = slotLayouts_.size();
                slotLayouts_.push_back(SlotsOf(job, sheet_, figures, method, options_.Kind, options_));
            }
        }
        place->Methods.push_back(method);
    }
    groups_.push_back(std::move(group));
    return !groups_.back().Places.empty();
}

void SheetPlanner::Add(std::size_t g, std::size_t p, std::vector<std::uint32_t> front, AreaTemplate layout,
                       bool slots)
{
    if (std::all_of(front.begin(), front.end(), [](std::uint32_t c) { return c == 0; }))
        return;
    if (!seen_.emplace(std::tuple(g, p, front), candidates_.size()).second)
        return;
    candidates_.push_back({g, p, std::move(front), std::move(layout), slots});
}

// Each item alone at every count up to its most, the one-size shares, and the templates that
// carry a one-template gang.
void SheetPlanner::Seed(std::size_t g)
{
    Group& group = groups_[g];
    const std::size_t n = group.Of.Items.size();
    for (std::size_t p = 0; p < group.Places.size(); ++p) {
        const Place& place = group.Places[p];
        if (group.OneSize) {
            const SlotLayout& slots = slotLayouts_[slotOf_.at({g, p})];
            const auto shares = Shares(n, static_cast<std::uint32_t>(slots.Pieces.size()));
            if (shares) {
                for (const std::vector<std::uint32_t>& share : *shares)
                    Add(g, p, share, {}, true);
                continue;
            }
            // Too many shares to list: each item alone in the layout's places, at the counts below.
            for (std::size_t k = 0; k < n; ++k)
                for (const std::uint32_t c : AloneSteps(static_cast<std::uint32_t>(slots.Pieces.size()))) {
                    std::vector<std::uint32_t> share(n, 0);
                    share[k] = c;
                    Add(g, p, share, {}, true);
                }
        }
        complete_ = false;
        const StripTemplates strips(group.Shapes, place.Width, place.Height);
        for (std::size_t k = 0; k < n; ++k) {
            std::vector<double> values(n, 0.0);
            values[k] = 1;
            std::optional<AreaTemplate> alone = strips.Best(values, budget_);
            if (!alone)
                continue;
            for (const std::uint32_t c : AloneSteps(alone->Counts[k])) {
                std::vector<std::uint32_t> caps(n, 0);
                caps[k] = c;
                AreaTemplate t = Trimmed(*alone, caps);
                Add(g, p, std::move(t));
            }
        }
        // Half of what is left at the most for the search of one template.
        WorkBudget share = budget_.Share(2);
        OneTemplate(g, p, share);
        budget_.Return(share);
    }
}

// A run one template of the group could take from the least the area allows, each item's copies
// within its range, held in the layout's places for a one-size group, else in strips: the least
// found by steps that double and then by halving.
void SheetPlanner::OneTemplate(std::size_t g, std::size_t p, WorkBudget& budget)
{
    const Group& group = groups_[g];
    const Place& place = group.Places[p];
    const std::size_t n = group.Of.Items.size();
    const U128 room = U128{static_cast<std::uint64_t>(place.Width)} * static_cast<std::uint64_t>(place.Height);
    std::vector<AreaDemand> demands;
    std::uint64_t longest = 1;
    for (std::size_t k = 0; k < n; ++k) {
        demands.push_back({ranges_[group.Of.Items[k]].Least,
                           static_cast<std::uint64_t>(group.Shapes[k].X) * group.Shapes[k].Y});
        longest = std::max(longest, demands.back().Demand);
    }
    const std::optional<std::uint64_t> least = AreaBound(demands, static_cast<std::uint64_t>(room * Factor(place)));
    if (!least)
        return;
    const StripTemplates strips(group.Shapes, place.Width, place.Height);
    int tries = 0;
    // The template that holds the copies a front needs at `run`, each item within its range.
    const auto attempt = [&](std::uint64_t run) -> std::optional<AreaTemplate> {
        std::vector<std::uint32_t> want(n);
        U128 used = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint64_t perSheet = (demands[k].Demand + run - 1) / run;
            want[k] = static_cast<std::uint32_t>((perSheet + Factor(place) - 1) / Factor(place));
            used += U128{want[k]} * demands[k].FootprintArea;
            const std::optional<std::uint64_t>& most = ranges_[group.Of.Items[k]].Most;
            if (most && std::uint64_t{want[k]} * Factor(place) * run > *most)
                return std::nullopt;
        }
        if (used > room)
            return std::nullopt;
        if (group.OneSize) {
            if (std::accumulate(want.begin(), want.end(), std::uint64_t{0}) >
                slotLayouts_[slotOf_.at({g, p})].Pieces.size())
                return std::nullopt;
            AreaTemplate slots;
            slots.Counts = want;
            return slots;
        }
        ++tries;
        return strips.Fill(want, budget);
    };
    // Runs growing by doubling steps until one holds, then halving back toward the last that did not.
    std::optional<AreaTemplate> found;
    std::uint64_t failed = *least - 1, run = *least;
    for (std::uint64_t step = 1; run <= longest && tries < RunTries && !budget.Spent(); run += step, step *= 2) {
        found = attempt(run);
        if (found)
            break;
        failed = run;
    }
    if (!found)
        return;
    for (std::uint64_t low = failed + 1, high = run; low < high && tries < RunTries && !budget.Spent();) {
        const std::uint64_t mid = low + (high - low) / 2;
        if (std::optional<AreaTemplate> better = attempt(mid)) {
            found = std::move(better);
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    if (group.OneSize)
        Add(g, p, found->Counts, {}, true);
    else
        Add(g, p, std::move(*found));
}

SheetPieces SheetPlanner::PiecesOf(const Candidate& c) const
{
    const Group& group = groups_[c.Group];
    const Place& place = group.Places[c.Place];
    std::uint64_t count = 0;
    bool upright = false, turned = false;
    if (c.Slots) {
        const SlotLayout& slots = slotLayouts_[slotOf_.at({c.Group, c.Place})];
        const std::uint32_t used = std::accumulate(c.Front.begin(), c.Front.end(), 0u);
        for (std::uint32_t s = 0; s < used; ++s)
            (slots.Turned[s] ? turned : upright) = true;
        count = used;
    } else {
        for (const TemplatePiece& piece : c.Layout.Pieces)
            (piece.Turned ? turned : upright) = true;
        count = c.Layout.Pieces.size();
    }
    const PieceLie lie = upright && turned ? PieceLie::Both : turned ? PieceLie::Turned : PieceLie::Upright;
    return {count * Factor(place), lie};
}

ProgramColumn SheetPlanner::ColumnOf(const Candidate& c, Method method) const
{
    const Group& group = groups_[c.Group];
    const std::uint32_t factor = Factor(group.Places[c.Place]);
    ProgramColumn column;
    for (std::size_t k = 0; k < c.Front.size(); ++k) {
        if (c.Front[k] == 0)
            continue;
        const std::size_t item = group.Of.Items[k];
        const std::uint64_t pieces = std::uint64_t{c.Front[k]} * factor;
        column.Pieces.push_back({item, pieces});
        const std::uint64_t perLot = pieces * options_.Lot;
        column.MostLots = std::max(column.MostLots, (ranges_[item].Least + perLot - 1) / perLot);
    }
    const SheetPieces pieces = PiecesOf(c);
    const auto yen = [&](std::uint64_t sheets) {
        return static_cast<double>(cost_.Yen(method, group.Of.Inks, sheets, pieces).value_or(0));
    };
    // A line through the cost of one sheet with the slope far along: fixed and per-sheet cost
    // exactly for the direct costs, the tariff's steps smoothed.
    column.SheetYen = (yen(FarRun + 1) - yen(1)) / static_cast<double>(FarRun);
    column.FixedYen = yen(1) - column.SheetYen;
    return column;
}

// Pricing: the relaxation's duals value the pieces; a template of strips of more value than the
// sheet costs is added, round by round, until none is.
void SheetPlanner::Price(std::size_t g)
{
    const Group& group = groups_[g];
    std::vector<std::unique_ptr<StripTemplates>> strips;
    for (const Place& place : group.Places)
        strips.push_back(std::make_unique<StripTemplates>(group.Shapes, place.Width, place.Height));
    for (int round = 0; round < PricingRounds && !budget_.Spent(); ++round) {
        std::vector<ProgramRow> rows;
        for (const DeliveryRange& r : ranges_)
            rows.push_back({r.Least, r.Most});
        std::vector<ProgramColumn> columns;
        for (const Candidate& c : candidates_)
            if (c.Group == g)
                columns.push_back(ColumnOf(c, group.Places[c.Place].Methods.front()));
        const std::optional<std::vector<double>> duals = RelaxationDuals(rows, columns);
        if (!duals)
            return;
        bool added = false;
        for (std::size_t p = 0; p < group.Places.size(); ++p) {
            std::vector<double> values;
            for (const std::size_t item : group.Of.Items)
                values.push_back((*duals)[item] * Factor(group.Places[p]));
            std::optional<AreaTemplate> t = strips[p]->Best(values, budget_);
            if (!t)
                continue;
            Candidate probe{g, p, t->Counts, *t, false};
            const ProgramColumn column = ColumnOf(probe, group.Places[p].Methods.front());
            double worth = 0;
            for (std::size_t k = 0; k < t->Counts.size(); ++k)
                worth += values[k] * t->Counts[k];
            const std::size_t before = candidates_.size();
            if (worth > column.SheetYen * (1 + 1e-9) + 1e-9)
                Add(g, p, std::move(*t));
            added = added || candidates_.size() > before;
        }
        if (!added)
            return;
    }
}

GangForm SheetPlanner::FormOf(const Candidate& c, Method method, std::uint64_t sheets) const
{
    const Group& group = groups_[c.Group];
    const Place& place = group.Places[c.Place];
    GangForm form;
    form.Sheet = index_;
    form.Of = method;
    form.Inks = group.Of.Inks;
    form.Counts.assign(items_.size(), 0);
    form.PressSheets = sheets;
    std::vector<GangPiece> fronts;
    std::vector<Cut> cuts;
    if (c.Slots) {
        const SlotLayout& slots = slotLayouts_[slotOf_.at({c.Group, c.Place})];
        std::size_t s = 0;
        for (std::size_t k = 0; k < c.Front.size(); ++k)
            for (std::uint32_t copy = 0; copy < c.Front[k]; ++copy, ++s)
                fronts.push_back({group.Of.Items[k], slots.Pieces[s], slots.Turned[s]});
        cuts = slots.Cuts;
    } else {
        for (const TemplatePiece& piece : c.Layout.Pieces) {
            const GangItem& item = items_[group.Of.Items[piece.Shape]];
            const double along = piece.Turned ? item.Height : item.Width;
            const double across = piece.Turned ? item.Width : item.Height;
            fronts.push_back({group.Of.Items[piece.Shape],
                              {place.Front.X + Mm(piece.X), place.Front.Y + Mm(piece.Y), along, across},
                              piece.Turned});
        }
        for (const TemplateCut& cut : c.Layout.Cuts) {
            const double at = Mm(cut.At), from = Mm(cut.From), to = Mm(cut.To);
            cuts.push_back(cut.AcrossLong ? Cut{place.Front.X + at, place.Front.Y + from, place.Front.X + at,
                                                place.Front.Y + to}
                                          : Cut{place.Front.X + from, place.Front.Y + at, place.Front.X + to,
                                                place.Front.Y + at});
        }
    }
    if (place.Halves) {
        form.Cuts.push_back(MirrorLineOf(sheet_, method));
        for (const Cut& cut : cuts)
            form.Cuts.push_back(cut);
        for (const Cut& cut : cuts)
            form.Cuts.push_back(BehindCut(cut, sheet_, method));
        form.Pieces = fronts;
        for (const GangPiece& piece : fronts)
            form.Pieces.push_back({piece.Item, BehindOf(piece.Place, sheet_, method), piece.Turned});
    } else {
        form.Cuts = std::move(cuts);
        form.Pieces = std::move(fronts);
    }
    for (const GangPiece& piece : form.Pieces)
        ++form.Counts[piece.Item];
    form.Cost = *cost_.Run(method, group.Of.Inks, sheets, PiecesOf(c));
    return form;
}

// The least any plan of the groups on this sheet can cost: for each group the fewest templates
// (⌈m/t⌉) and the fewest press sheets the areas allow (one template: the least run whose
// rounded-up copies fit; more: the pieces' whole area), a cost that grows with the run and with
// the templates as it does at the tariff.
void SheetPlanner::Bound(GangPlan& plan) const
{
    plan.BoundYen = 0;
    plan.FormsBound = 0;
    plan.SheetsBound = 0;
    for (const Group& group : groups_) {
        std::optional<std::uint64_t> groupBound;
        std::optional<std::uint64_t> groupSheets;
        std::uint32_t groupForms = 0;
        for (const Place& place : group.Places) {
            const std::uint64_t area = static_cast<std::uint64_t>(place.BoundWidth) *
                                       static_cast<std::uint64_t>(place.BoundHeight) * Factor(place);
            std::vector<AreaDemand> demands;
            std::vector<std::uint64_t> areas;
            U128 whole = 0;
            for (std::size_t k = 0; k < group.Shapes.size(); ++k) {
                const std::uint64_t a = static_cast<std::uint64_t>(group.Shapes[k].X) * group.Shapes[k].Y;
                demands.push_back({ranges_[group.Of.Items[k]].Least, a});
                areas.push_back(a);
                whole += U128{a} * ranges_[group.Of.Items[k]].Least;
            }
            // The most items one template can hold: the smallest first.
            std::sort(areas.begin(), areas.end());
            std::uint64_t used = 0;
            std::uint32_t most = 0;
            for (const std::uint64_t a : areas)
                if ((used += a) <= area)
                    ++most;
            if (most == 0)
                continue;
            const auto forms = static_cast<std::uint32_t>((areas.size() + most - 1) / most);
            const std::uint64_t sheets = std::max<std::uint64_t>(1, static_cast<std::uint64_t>((whole + area - 1) / area));
            const std::optional<std::uint64_t> one = forms <= 1 ? AreaBound(demands, area) : std::nullopt;
            groupSheets = std::min(groupSheets.value_or(sheets), sheets);
            groupForms = groupForms == 0 ? forms : std::min(groupForms, forms);
            const std::uint32_t mostForms = options_.MaxForms.value_or(static_cast<std::uint32_t>(MaxGangItems));
            for (const Method method : place.Methods) {
                const auto yen = [&](std::uint64_t s) {
                    return cost_.Yen(method, group.Of.Inks, std::max<std::uint64_t>(1, s), {1, PieceLie::Upright});
                };
                for (std::uint32_t t = std::max<std::uint32_t>(1, forms); t <= std::max(forms, mostForms); ++t) {
                    const std::optional<std::uint64_t> run = t == 1 ? one : (sheets + t - 1) / t;
                    if (!run)
                        continue;
                    const std::optional<std::uint64_t> first = yen(*run), rest = yen(1);
                    if (!first || !rest)
                        continue;
                    // The direct costs add up: t templates and the press sheets of them all; a
                    // tariff's steps only grow, the longest run at least its share of them.
                    const std::uint64_t b =
                        DirectCost(options_)
                            ? t * *options_.FormYen + *options_.SheetYen * (t == 1 ? *run : sheets)
                            : *first + (t - 1) * *rest;
                    groupBound = std::min(groupBound.value_or(b), b);
                }
            }
        }
        plan.BoundYen += groupBound.value_or(0);
        plan.SheetsBound += groupSheets.value_or(0);
        plan.FormsBound += groupForms;
    }
}

GangPlan SheetPlanner::Plan(const std::vector<InkGroup>& groups)
{
    GangPlan plan;
    plan.Groups = groups;
    plan.Sheet = index_;
    for (const InkGroup& group : groups) {
        if (!Lay(group)) {
            plan.Fault = GangFault::MethodColours;
            plan.Faulty = group.Items.front();
            return plan;
        }
    }
    // A part of the work kept for the programme's search, whatever the templates take.
    WorkBudget program = budget_.Share(ProgramShare);
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        Seed(g);
        if (!complete_)
            Price(g);
        // An item no template holds does not fit this sheet.
        for (const std::size_t item : groups_[g].Of.Items) {
            const bool held = std::any_of(candidates_.begin(), candidates_.end(), [&](const Candidate& c) {
                return c.Group == g &&
                       c.Front[static_cast<std::size_t>(std::find(groups_[g].Of.Items.begin(),
                                                                  groups_[g].Of.Items.end(), item) -
                                                        groups_[g].Of.Items.begin())] > 0;
            });
            if (!held) {
                plan.Fault = GangFault::DoesNotFit;
                plan.Faulty = item;
                return plan;
            }
        }
    }

    std::vector<ProgramRow> rows;
    for (const DeliveryRange& r : ranges_)
        rows.push_back({r.Least, r.Most});
    std::vector<ProgramColumn> columns;
    std::vector<std::pair<std::size_t, Method>> of;
    for (std::size_t j = 0; j < candidates_.size(); ++j) {
        for (const Method method : groups_[candidates_[j].Group].Places[candidates_[j].Place].Methods) {
            columns.push_back(ColumnOf(candidates_[j], method));
            of.push_back({j, method});
        }
    }
    budget_.Return(program);
    std::optional<int> nodes;
    if (budget_.Limited())
        nodes = static_cast<int>(std::clamp<std::uint64_t>(*budget_.Left() / NodeSteps, LeastNodes, INT_MAX));
    ProgramPlan solved = SolveProgram(rows, columns, options_.Lot, options_.MaxForms, nodes);
    // No plan in so few nodes: the search to its end, which says whether there is one.
    if (!solved.Found && nodes)
        solved = SolveProgram(rows, columns, options_.Lot, options_.MaxForms, std::nullopt);
    Bound(plan);
    if (!solved.Found) {
        plan.Fault = GangFault::TooFewForms;
        return plan;
    }
    plan.Items.assign(items_.size(), {});
    std::uint64_t produced = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (solved.Lots[c] == 0)
            continue;
        GangForm form = FormOf(candidates_[of[c].first], of[c].second, solved.Lots[c] * options_.Lot);
        for (std::size_t i = 0; i < items_.size(); ++i)
            plan.Items[i].Produced += std::uint64_t{form.Counts[i]} * form.PressSheets;
        plan.PressSheets += form.Cost.PressSheets;
        plan.Plates += form.Cost.Plates;
        plan.Forms.push_back(std::move(form));
    }
    // The sums of the templates' costs.
    CostFigures& total = plan.Cost;
    total.Of = plan.Forms.front().Of;
    bool paper = true, print = true;
    std::uint64_t yen = 0;
    for (const GangForm& form : plan.Forms) {
        const CostFigures& c = form.Cost;
        total.Pieces += c.Pieces;
        total.PressSheets += c.PressSheets;
        total.Plates += c.Plates;
        total.Impressions += c.Impressions;
        paper = paper && c.PaperYen;
        print = print && c.Print;
        if (c.PaperYen)
            total.PaperYen = total.PaperYen.value_or(0) + *c.PaperYen;
        if (c.Print) {
            PrintCost& p = total.Print ? *total.Print : total.Print.emplace();
            p.PlatesYen += c.Print->PlatesYen;
            p.PrintingYen += c.Print->PrintingYen;
            p.CuttingYen += c.Print->CuttingYen;
        }
        yen += PricedYen(c).value_or(0);
    }
    if (!paper)
        total.PaperYen.reset();
    if (!print)
        total.Print.reset();
    total.TotalYen = yen;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        plan.Items[i].Overs = static_cast<std::int64_t>(plan.Items[i].Produced) -
                              static_cast<std::int64_t>(items_[i].Quantity);
        produced += plan.Items[i].Produced;
    }
    if (produced > 0) {
        const U128 q = produced;
        total.PerPieceSen = static_cast<std::uint64_t>((U128{yen} * 200 + q) / (2 * q));
    }
    // The programme's own bound holds where its templates are every template there is and its
    // costs are the plan's own.
    if (complete_ && DirectCost(options_) && solved.Optimal)
        plan.BoundYen = std::max(plan.BoundYen, static_cast<std::uint64_t>(std::ceil(solved.Bound - 1e-6)));
    plan.BoundYen = std::min(plan.BoundYen, yen);
    plan.Proven = plan.BoundYen == yen;
    return plan;
}

// The groups of one ink set each, in the order of their first item.
std::vector<InkGroup> GroupsOf(const std::vector<GangItem>& items, const GangOptions& options)
{
    std::vector<InkGroup> groups;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Colours inks = items[i].Inks.value_or(options.Inks);
        auto g = std::find_if(groups.begin(), groups.end(), [&](const InkGroup& x) { return x.Inks == inks; });
        if (g == groups.end())
            g = groups.insert(groups.end(), {inks, {}});
        g->Items.push_back(i);
    }
    return groups;
}

// Each item alone on its best sheet and method of those tried: the cost table's rows.
AloneFigures Alone(const std::vector<GangItem>& items, const GangOptions& options, const Catalogue& sheets,
                   const Tariffs& tariffs, const std::vector<std::size_t>& tried)
{
    AloneFigures alone;
    alone.TotalYen = 0;
    Catalogue list;
    Tariffs prices;
    for (const std::size_t s : tried) {
        list.push_back(sheets[s]);
        prices.push_back(s < tariffs.size() ? tariffs[s] : std::nullopt);
    }
    const Layouts kind = std::max(options.Kind, Layouts::Optimal);
    for (const GangItem& item : items) {
        const JobInput job = JobOf(options, item);
        const Colours inks = item.Inks.value_or(options.Inks);
        const JobFigures figures = EvaluateSheets(job, list);
        const JobGeometry geometry = PlaceSheets(job, figures, kind, list);
        const std::vector<MethodPieces> pieces = PiecesByMethod(job, figures, geometry, kind, list);
        std::optional<CostFigures> best;
        std::optional<std::uint64_t> bestYen;
        for (std::size_t s = 0; s < list.size(); ++s) {
            const SheetCost cost{list[s], prices[s], options};
            for (const Method method : MethodsFor(options.Way, inks)) {
                const SheetPieces laid = pieces[s][static_cast<std::size_t>(method)];
                if (laid.Count == 0 || !cost.Priced())
                    continue;
                const std::uint64_t run = (item.Quantity + laid.Count - 1) / laid.Count;
                const std::optional<CostFigures> c = cost.Run(method, inks, run, laid);
                const std::optional<std::uint64_t> yen = c ? PricedYen(*c) : std::nullopt;
                if (yen && (!bestYen || *yen < *bestYen)) {
                    best = c;
                    bestYen = yen;
                }
            }
        }
        if (!best) {
            alone.TotalYen.reset();
            continue;
        }
        alone.Plates += best->Plates;
        alone.PressSheets += best->PressSheets;
        if (alone.TotalYen)
            *alone.TotalYen += *bestYen;
    }
    return alone;
}

}  // namespace

std::optional<std::uint64_t> PricedYen(const CostFigures& cost)
{
    if (cost.TotalYen)
        return cost.TotalYen;
    if (!cost.Print)
        return std::nullopt;
    return cost.Print->PlatesYen + cost.Print->PrintingYen + cost.Print->CuttingYen;
}

GangPlan PlanGang(const std::vector<GangItem>& items, const GangOptions& options, const Catalogue& sheets,
                  const Tariffs& tariffs)
{
    GangPlan plan;
    if (items.empty()) {
        plan.Fault = GangFault::NoItems;
        return plan;
    }
    std::vector<DeliveryRange> ranges;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::optional<DeliveryRange> range = RangeOf(items[i]);
        if (!range) {
            plan.Fault = GangFault::EmptyRange;
            plan.Faulty = i;
            return plan;
        }
        ranges.push_back(*range);
    }
    const std::vector<InkGroup> groups = GroupsOf(items, options);
    plan.Groups = groups;
    if (options.MaxForms && *options.MaxForms < groups.size()) {
        plan.Fault = GangFault::TooFewForms;
        return plan;
    }
    std::vector<std::size_t> tried;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const SheetCost cost{sheets[s], s < tariffs.size() ? tariffs[s] : std::nullopt, options};
        if ((!options.On || *options.On == s) && cost.Priced())
            tried.push_back(s);
    }
    if (tried.empty()) {
        plan.Fault = GangFault::NoCost;
        return plan;
    }
    WorkBudget budget(options.Prove ? std::nullopt : std::optional<std::uint64_t>(options.Budget));
    std::optional<GangPlan> best;
    std::optional<std::uint64_t> bound;
    GangPlan failed;
    failed.Fault = GangFault::DoesNotFit;
    for (std::size_t t = 0; t < tried.size(); ++t) {
        const std::size_t s = tried[t];
        const std::optional<Tariff> tariff = s < tariffs.size() ? tariffs[s] : std::nullopt;
        const SheetCost cost{sheets[s], tariff, options};
        WorkBudget share = budget.Share(tried.size() - t);
        SheetPlanner planner(items, ranges, options, sheets[s], s, cost, share);
        GangPlan onSheet = planner.Plan(groups);
        budget.Return(share);
        // A sheet without a plan in the budget may still hold a cheaper one than found: its bound stays.
        if (onSheet.Fault == GangFault::TooFewForms)
            bound = std::min(bound.value_or(onSheet.BoundYen), onSheet.BoundYen);
        if (onSheet.Fault != GangFault::None) {
            // The most telling fault: a method that prints no colours over an item that fits nowhere.
            if (failed.Fault == GangFault::DoesNotFit || onSheet.Fault == GangFault::MethodColours)
                failed = onSheet;
            continue;
        }
        bound = std::min(bound.value_or(onSheet.BoundYen), onSheet.BoundYen);
        if (!best || *onSheet.Cost.TotalYen < *best->Cost.TotalYen)
            best = std::move(onSheet);
    }
    if (!best) {
        failed.Groups = groups;
        return failed;
    }
    best->BoundYen = *bound;
    best->Proven = best->BoundYen == *best->Cost.TotalYen;
    best->Alone = Alone(items, options, sheets, tariffs, tried);
    return *best;
}

}  // namespace tavrino
