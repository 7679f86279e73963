/*
 * Prices a job on every press sheet and printing method. PiecesByMethod lays the half sheets of
 * the methods that print halves in one shared search and doubles their counts. EvaluateCost then
 * works out net sheets, make-readies and spares, takes the paper figures, and charges plates,
 * printing, surcharges, imposition and cutting into Lines. Lines keeps each amount exact in
 * millionths of a yen and rounds it once when written. CostsByMethod costs every sheet and method
 * pair. EvaluateJobCost keeps the cheapest per sheet, and CheapestCost picks one across sheets,
 * both ranking with Cheaper.
 */
#include "engine/cost.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <tuple>

#include "engine/format.h"
#include "engine/halves.h"

namespace tavrino {

namespace {

__extension__ typedef unsigned __int128 U128;

std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b)
{
    // b must be non-zero; CeilDiv(7, 2) is 3 + 1 = 4.
    return a / b + (a % b != 0);
}

// A line's amount is kept exact in millionths of a yen (a surcharge's percentage to 0.01 of an
// amount in sen) and rounded to the yen half up once.
constexpr U128 MicroPerSen = 10'000;
// A sen is a hundredth of a yen, so 10,000 millionths, and a yen is 1,000,000.
constexpr U128 MicroPerYen = 100 * MicroPerSen;
std::uint64_t YenOf(U128 micro)
{
    // Half up: 1,500,000 gives (1,500,000 + 500,000) ÷ 1,000,000 = 2 yen, while 1,499,999 gives 1.
    return static_cast<std::uint64_t>((micro + MicroPerYen / 2) / MicroPerYen);
}

// One plate set mounted: its colours, those in special inks, and the net press sheets it
// prints (each side of a sheet a pass where one plate set prints both).
struct MakeReady {
    std::uint32_t Colours = 0;
    std::uint32_t Special = 0;
    std::uint64_t Passes = 0;
};

// The make-readies of the net press sheets by the method: each side its own, or one for both.
std::vector<MakeReady> MakeReadies(Method method, Colours colours, Colours special, std::uint64_t net)
{
    const PrintingMethod& m = NameOf(method);
    if (m.OnePlateSet) {
        const std::uint32_t plates = PlatesOf(method, colours);
        // One plate set makes a single make-ready that runs both sides: 500 net sheets on a
        // two-sided method give 1,000 passes, with its special colours capped at its plates.
        return {{plates, std::min(plates, std::max(special.Front, special.Back)), m.Sides * net}};
    }
    // Otherwise each side has a make-ready of its own, running the net once, the back only where
    // the method prints two sides.
    std::vector<MakeReady> readies{{colours.Front, std::min(colours.Front, special.Front), net}};
    if (m.Sides == 2)
        readies.push_back({colours.Back, std::min(colours.Back, special.Back), net});
    return readies;
}

// The tariff's spares: a colour's per make-ready and the percentages of the net, each rounded
// up, together rounded up to the unit.
std::uint64_t TariffSpare(const Tariff& tariff, const std::vector<MakeReady>& readies, std::uint64_t net)
{
    std::uint64_t colours = 0;
    for (const MakeReady& ready : readies)
        colours += ready.Colours;
    const auto percent = [net](const std::optional<std::uint32_t>& hundredths) {
        // Hundredths of a percent over 10,000: 1,000 net at 150 (1.5 %) is CeilDiv(150,000,
        // 10,000) = 15.
        return CeilDiv(net * hundredths.value_or(0), 10'000);
    };
    const std::uint64_t spare =
        colours * tariff.SparePerColour.value_or(0) + percent(tariff.SpareHundredths) + percent(tariff.FinishSpareHundredths);
    const std::uint64_t unit = tariff.SpareUnit.value_or(1);
    // Rounding up to the unit: 8 colours at 10 each plus 15 make 95, which a unit of 10 takes to
    // 100.
    return CeilDiv(spare, unit) * unit;
}

// The estimate's lines in the order of LineItem, added up as they are charged.
class Lines {
public:
    void Add(LineItem item, std::uint64_t quantity, std::uint64_t unitSen, std::optional<std::uint32_t> percent = {})
    {
        // The array is indexed by LineItem, so lines come out in that enum's order.
        Line& line = Of[static_cast<std::size_t>(item)];
        line.Used = true;
        // Repeated calls add their quantities; the unit price and percentage of the last call are
        // kept.
        line.Quantity += quantity;
        line.UnitSen = unitSen;
        line.Percent = percent;
    }
    // An amount that is not the quantity at the unit price: the paper's, a surcharge's.
    void AddMicro(LineItem item, U128 micro)
    {
        std::optional<U128>& amount = Of[static_cast<std::size_t>(item)].Micro;
        // This does not mark the line used, so a line only appears if Add was also called for it.
        amount = amount.value_or(0) + micro;
    }
    // A rate a sheet per tier: a line for each rate charged.
    void AddRate(std::uint64_t quantity, std::uint32_t sen)
    {
        auto found = std::ranges::find(Rates, sen, &Rate::Sen);
        if (found == Rates.end())
            found = Rates.insert(Rates.end(), Rate{sen, 0});
        found->Quantity += quantity;
    }
    std::vector<EstimateLine> Written() const
    {
        std::vector<EstimateLine> lines;
        for (std::size_t i = 0; i < Of.size(); ++i) {
            const Line& line = Of[i];
            const auto item = static_cast<LineItem>(i);
            // PerSheet lines come from Rates alone, one per rate, whether or not Add marked the
            // slot.
            if (item == LineItem::PerSheet) {
                for (const Rate& rate : Rates)
                    lines.push_back({item, rate.Quantity, rate.Sen, YenOf(U128{rate.Quantity} * rate.Sen * MicroPerSen)});
                continue;
            }
            if (!line.Used)
                continue;
            // An amount set through AddMicro replaces quantity × unit.
            const std::uint64_t yen = YenOf(line.Micro.value_or(U128{line.Quantity} * line.UnitSen * MicroPerSen));
            // A lump's price is its amount.
            const bool lump = NameOf(item).Unit == LumpUnit;
            // A lump line shows its rounded amount, in sen, as its unit price.
            lines.push_back({item, line.Quantity, lump ? yen * 100 : line.UnitSen, yen, line.Percent});
        }
        return lines;
    }

private:
    struct Line {
        bool Used = false;
        std::uint64_t Quantity = 0;
        std::uint64_t UnitSen = 0;
        std::optional<U128> Micro;  // the amount where it is not quantity × unit
        std::optional<std::uint32_t> Percent;
    };
    struct Rate {
        std::uint32_t Sen;
        std::uint64_t Quantity;
    };
    std::array<Line, LineNames.size()> Of{};
    std::vector<Rate> Rates;
};

// A surcharge of `hundredths` % on `sen`, as a lump; none of 0 %.
void Surcharge(Lines& lines, LineItem item, U128 sen, std::optional<std::uint32_t> hundredths)
{
    // A missing, zero percentage or a zero base adds no line at all.
    if (!hundredths || *hundredths == 0 || sen == 0)
        return;
    lines.Add(item, 1, 0, hundredths);
    // sen × hundredths of a percent is in millionths of a yen.
    lines.AddMicro(item, sen * *hundredths);
}

// The printing's lines of the make-readies: each colour at its rate or the minimum, then the
// surcharges on what the colours cost.
void AddPrinting(Lines& lines, const Tariff& tariff, const std::vector<MakeReady>& readies, std::uint32_t gsmTenths)
{
    U128 printed = 0;
    U128 special = 0;
    for (const MakeReady& ready : readies) {
        // A side with no colours runs no press and is not charged.
        if (ready.Colours == 0)
            continue;
        const std::uint64_t further = ready.Passes > ImpressionsPerCharge ? ready.Passes - ImpressionsPerCharge : 0;
        // Passes up to ImpressionsPerCharge are covered by the base; each started block of further
        // passes adds a run charge, so 2.5 blocks of passes charge 2 runs.
        const std::uint64_t thousands = CeilDiv(further, ImpressionsPerCharge);
        // With per-sheet tiers the charge is the tier's rate for this pass count times the passes;
        // otherwise base plus runs, in yen made sen.
        const std::uint32_t rate = RateOf(tariff.RunPerSheet, ready.Passes);
        // A colour's charge, in sen.
        const U128 charge = tariff.RunPerSheet.empty()
                                ? (U128{tariff.BaseYen} + U128{tariff.RunYen} * thousands) * 100
                                : U128{rate} * ready.Passes;
        const U128 least = U128{tariff.MinimumYen.value_or(0)} * 100;
        U128 paid = charge;
        // Where the colour would cost less than the minimum, the minimum replaces the whole charge
        // and is booked on the Minimum line instead of base, runs or tier.
        if (tariff.MinimumYen && charge < least) {
            paid = least;
            lines.Add(LineItem::Minimum, ready.Colours, std::uint64_t(least));
        } else if (tariff.RunPerSheet.empty()) {
            lines.Add(LineItem::Base, ready.Colours, std::uint64_t{tariff.BaseYen} * 100);
            if (thousands > 0)
                lines.Add(LineItem::Run, ready.Colours * thousands, std::uint64_t{tariff.RunYen} * 100);
        } else {
            lines.AddRate(ready.Colours * ready.Passes, rate);
        }
        // Each colour pays the same amount, and the special colours' share is the base of the
        // special-ink surcharge.
        printed += paid * ready.Colours;
        special += paid * ready.Special;
    }
    Surcharge(lines, LineItem::SpecialInk, special, tariff.SpecialInkHundredths);
    // Both thresholds are inclusive, and each paper surcharge is taken on the whole printing
    // charge.
    if (tariff.ThinPaperTenths && gsmTenths <= *tariff.ThinPaperTenths)
        Surcharge(lines, LineItem::ThinPaper, printed, tariff.ThinHundredths);
    if (tariff.ThickPaperTenths && gsmTenths >= *tariff.ThickPaperTenths)
        Surcharge(lines, LineItem::ThickPaper, printed, tariff.ThickHundredths);
}

}  // namespace

std::vector<MethodPieces> PiecesByMethod(const JobInput& job, const JobFigures& figures, const JobGeometry& geometry,
                                         Layouts source, const Catalogue& sheets, SearchBudget budget)
{
    // Each half as a sheet of its own with no margins, all laid in one search.
    Catalogue halves;
    JobFigures halfFigures;
    // The halves are pushed sheet by sheet, method by method, in the same order the loop below
    // reads placed with h, so the two loops must keep that order.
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

    // Every method's slot is filled for every sheet, including those that lay no halves, which
    // take the whole sheet's pieces.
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
                                        SheetPieces pieces, Colours special)
{
    // A sheet that holds no piece gets no cost at all.
    if (pieces.Count == 0)
        return std::nullopt;
    const std::uint64_t net = NetSheets(order.Quantity, pieces.Count);
    const std::vector<MakeReady> readies = MakeReadies(method, colours, special, net);
    const std::optional<PaperFigures> paper =
        EvaluatePaper(order, sheet, pieces.Count, pieces.Lie, tariff ? TariffSpare(*tariff, readies, net) : 0);
    CostFigures cost;
    cost.Of = method;
    cost.Pieces = paper->Pieces;
    cost.NetSheets = paper->Net;
    cost.PressSheets = paper->PressSheets;
    cost.ParentSheets = paper->ParentCount;
    cost.Plates = PlatesOf(method, colours);
    cost.Impressions = NameOf(method).Sides * paper->PressSheets;
    cost.PaperYen = paper->Yen;
    Lines lines;
    if (paper->Yen) {
        // The quantity is the paper's weight in tenths of a kilogram at the order's price, but the
        // amount is the paper's own yen, set exactly below.
        lines.Add(LineItem::Paper, paper->KgTenths, *order.PriceSen);
        lines.AddMicro(LineItem::Paper, U128{*paper->Yen} * MicroPerYen);
    }
    if (tariff) {
        lines.Add(LineItem::Plates, cost.Plates, std::uint64_t{tariff->PlateYen} * 100);
        AddPrinting(lines, *tariff, readies, BasisOf(order.Weight));
        if (tariff->ImpositionYen)
            lines.Add(LineItem::Imposition, cost.Pieces * readies.size(), std::uint64_t{*tariff->ImpositionYen} * 100);
        lines.Add(LineItem::Cutting, 1, std::uint64_t{tariff->CuttingYen} * 100);
    }
    cost.Lines = lines.Written();
    if (tariff) {
        PrintCost print;
        for (const EstimateLine& line : cost.Lines) {
            // Paper lines are skipped because PaperYen already holds the paper's cost.
            switch (NameOf(line.Of).Sum) {
                case LineSum::Paper:
                    continue;
                case LineSum::Plates:
                    print.PlatesYen += line.Yen;
                    continue;
                case LineSum::Printing:
                    print.PrintingYen += line.Yen;
                    continue;
                case LineSum::Fees:
                    print.FeesYen += line.Yen;
                    continue;
                case LineSum::Cutting:
                    print.CuttingYen += line.Yen;
                    continue;
            }
        }
        // Print is set only with a tariff, so a sheet without one has no total and no per-piece
        // price.
        cost.Print = print;
    }
    if (cost.PaperYen && cost.Print) {
        const std::uint64_t total = *cost.PaperYen + cost.Print->PlatesYen + cost.Print->PrintingYen +
                                    cost.Print->FeesYen + cost.Print->CuttingYen;
        cost.TotalYen = total;
        // Hundredths of a yen, half up: (200 × total + quantity) ÷ (2 × quantity).
        const U128 quantity = order.Quantity;
        // Per-piece price rounded half up: a total of 1,234 yen over 500 gives (246,800 + 500) ÷
        // 1,000 = 247 sen.
        cost.PerPieceSen = static_cast<std::uint64_t>((U128{total} * 200 + quantity) / (2 * quantity));
    }
    return cost;
}

std::string LineLabel(const EstimateLine& line)
{
    const std::string label(NameOf(line.Of).Label);
    // Only surcharge lines carry a percentage, shown after the label.
    return line.PercentHundredths ? label + " " + FixedText(*line.PercentHundredths, 2) + "%" : label;
}

bool Cheaper(const CostFigures& cost, const CostFigures& best)
{
    const auto rank = [](const CostFigures& c) {
        // A cost with no total ranks after any with one, even one at the largest total. Ties then
        // go to fewer plates, then fewer press sheets.
        return std::tuple(c.TotalYen.value_or(std::numeric_limits<std::uint64_t>::max()), !c.TotalYen, c.Plates,
                          c.PressSheets);
    };
    // The comparison is strict, so under a full tie the earlier best is kept.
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
                         const Tariffs& tariffs, Colours colours, std::optional<Method> chosen, Colours special)
{
    const std::vector<Method> methods = MethodsFor(chosen, colours);
    CostsShown shown;
    std::vector<std::optional<CostFigures>> costs;
    for (std::size_t s = 0; s < pieces.size(); ++s) {
        // Sheets past the end of the tariffs are costed for paper alone.
        const std::optional<Tariff> tariff = s < tariffs.size() ? tariffs[s] : std::nullopt;
        for (const Method method : methods) {
            costs.push_back(
                EvaluateCost(order, sheets[s], tariff, colours, method, pieces[s][static_cast<std::size_t>(method)], special));
            // Rows run sheet by sheet, the methods within each, and Cheapest indexes this flat
            // list.
            shown.Rows.push_back({s, method, costs.back()});
        }
    }
    shown.Cheapest = CheapestCost(costs);
    return shown;
}

JobCost EvaluateJobCost(const PaperOrder& order, std::span<const MethodPieces> pieces, const Catalogue& sheets,
                        const Tariffs& tariffs, Colours colours, std::optional<Method> method, Colours special)
{
    JobCost costs(pieces.size());
    for (const MethodCost& row : CostsByMethod(order, pieces, sheets, tariffs, colours, method, special).Rows) {
        std::optional<CostFigures>& best = costs[row.Sheet];
        // A missing cost never replaces one already kept.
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
    // The sen are padded to two digits: 1205 gives "12.05" and 7 gives "0.07".
    fraction.insert(0, 2 - fraction.size(), '0');
    return std::to_string(sen / 100) + "." + fraction;
}

}  // namespace tavrino
