// Any order, tariff, colours and pieces within what the command and the windows pass: each
// sheet's cost adds up to the yen, counts enough press sheets, never falls as the quantity
// grows, and the cheapest method and sheet are those no other beats.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/columns.h"
#include "engine/cost.h"
#include "fuzzinput.h"

namespace {

using namespace tavrino;
using namespace tavrino::fuzz;
using U128 = unsigned __int128;

template <typename T>
T TakeUpTo(const std::uint8_t*& data, std::size_t& size, T most)
{
    return static_cast<T>(Take<std::uint64_t>(data, size) % (std::uint64_t{most} + 1));
}

PaperOrder TakeOrder(const std::uint8_t*& data, std::size_t& size)
{
    PaperOrder order;
    order.Quantity = 1 + TakeUpTo<std::uint64_t>(data, size, MaxQuantity - 1);
    order.SpareSheets = TakeUpTo(data, size, MaxSpareSheets);
    order.SpareTenthsOfPercent = TakeUpTo(data, size, MaxSpareTenthsOfPercent);
    const std::uint8_t flags = Take<std::uint8_t>(data, size);
    order.Weight.Of = flags & 1 ? PaperWeight::Kind::Basis : PaperWeight::Kind::Ream;
    order.Weight.Tenths = 1 + TakeUpTo(data, size, MaxWeightTenths - 1);
    order.Weight.ReamSize = (flags >> 1) % ParentSheets.size();
    if (flags & 8)
        order.PriceSen = TakeUpTo(data, size, MaxPriceSen);
    order.Of = flags & 16 ? Grain::Y : Grain::T;
    return order;
}

std::optional<Tariff> MaybeTariff(const std::uint8_t*& data, std::size_t& size)
{
    if (Take<std::uint8_t>(data, size) & 1)
        return std::nullopt;
    return fuzz::TakeTariff(data, size);
}

SheetPieces TakePieces(const std::uint8_t*& data, std::size_t& size)
{
    // Up to the most a sheet of 2000 mm holds of the smallest piece, and beyond.
    return {TakeUpTo<std::uint64_t>(data, size, 1'000'000), static_cast<PieceLie>(Take<std::uint8_t>(data, size) % 3)};
}

void CheckCost(const PaperOrder& order, const SheetSpec& sheet, const std::optional<Tariff>& tariff, Colours colours,
               Method method, SheetPieces pieces)
{
    const std::optional<CostFigures> cost = EvaluateCost(order, sheet, tariff, colours, method, pieces);
    if (cost.has_value() != (pieces.Count > 0))
        std::abort();
    if (!cost)
        return;
    const CostFigures& c = *cost;
    if (c.Of != method || c.Plates != PlatesOf(method, colours) ||
        c.Impressions != (method == Method::OneSided ? 1u : 2u) * c.PressSheets)
        std::abort();
    if (c.Pieces == 0 || U128{c.PressSheets} * c.Pieces < order.Quantity)
        std::abort();
    if (c.Print.has_value() != tariff.has_value() || c.PaperYen.has_value() != order.PriceSen.has_value())
        std::abort();
    if (c.Print && (c.Print->PlatesYen != std::uint64_t{c.Plates} * tariff->PlateYen ||
                    c.Print->CuttingYen != tariff->CuttingYen))
        std::abort();
    if (c.TotalYen.has_value() != (c.PaperYen && c.Print) || c.PerPieceSen.has_value() != c.TotalYen.has_value())
        std::abort();
    if (c.TotalYen) {
        const U128 total =
            U128{*c.PaperYen} + c.Print->PlatesYen + c.Print->PrintingYen + c.Print->FeesYen + c.Print->CuttingYen;
        // The estimate's lines add up to the total.
        U128 lines = 0;
        for (const EstimateLine& line : c.Lines)
            lines += line.Yen;
        if (lines != total)
            std::abort();
        const U128 q = order.Quantity;
        const U128 twice = total * 200 + q;  // 2 × 100 × total / q, half up
        if (total != *c.TotalYen || U128{*c.PerPieceSen} * 2 * q > twice || (U128{*c.PerPieceSen} + 1) * 2 * q <= twice)
            std::abort();
        // The text of the hundredths, its point taken out, is their number.
        std::string sen = SenText(*c.PerPieceSen);
        if (sen.size() < 4 || sen[sen.size() - 3] != '.')
            std::abort();
        sen.erase(sen.size() - 3, 1);
        if (std::stoull(sen) != *c.PerPieceSen)
            std::abort();
    }
    // Every cost column writes its cell from the figures.
    const SheetRow row{.Cost = &c};
    for (const Column& column : CostColumns)
        CellOf(CostPart, column, row);
    // One more piece never needs fewer press sheets, nor costs less but where a longer run earns
    // a lower 通し単価 on every sheet.
    if (order.Quantity < MaxQuantity) {
        PaperOrder more = order;
        ++more.Quantity;
        const std::optional<CostFigures> next = EvaluateCost(more, sheet, tariff, colours, method, pieces);
        const bool tiered = tariff && tariff->RunPerSheet.size() > 1;
        if (!next || next->PressSheets < c.PressSheets || (c.TotalYen && !tiered && *next->TotalYen < *c.TotalYen))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PaperOrder order = TakeOrder(data, size);
    const Colours colours{Take<std::uint8_t>(data, size) % (MaxColours + 1u),
                          Take<std::uint8_t>(data, size) % (MaxColours + 1u)};
    if (!ColoursAllowed(colours))
        return 0;
    const std::uint8_t choice = Take<std::uint8_t>(data, size);
    const std::optional<Method> method =
        choice % 5 == 4 ? std::nullopt : std::optional(static_cast<Method>(choice % 5));
    if (method && !MethodPrints(*method, colours))
        return 0;
    const Catalogue sheets = TakeSheets(data, size);
    Tariffs tariffs;
    std::vector<MethodPieces> pieces(sheets.size());
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        tariffs.push_back(MaybeTariff(data, size));
        for (SheetPieces& p : pieces[s])
            p = TakePieces(data, size);
    }
    for (std::size_t s = 0; s < sheets.size(); ++s)
        for (const PrintingMethod& name : PrintingMethods)
            if (MethodPrints(name.Of, colours))
                CheckCost(order, sheets[s], tariffs[s], colours, name.Of, pieces[s][static_cast<std::size_t>(name.Of)]);

    const JobCost costs = EvaluateJobCost(order, pieces, sheets, tariffs, colours, method);
    if (costs.size() != sheets.size())
        std::abort();
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (!costs[s])
            continue;
        if (method && costs[s]->Of != *method)
            std::abort();
        // Without a method, no method that prints the colours is cheaper than the one chosen.
        for (const PrintingMethod& name : PrintingMethods) {
            if (method || !MethodPrints(name.Of, colours))
                continue;
            const std::optional<CostFigures> other = EvaluateCost(order, sheets[s], tariffs[s], colours, name.Of,
                                                                  pieces[s][static_cast<std::size_t>(name.Of)]);
            if (other && Cheaper(*other, *costs[s]))
                std::abort();
        }
    }
    if (const std::optional<std::size_t> best = CheapestCost(costs)) {
        if (!costs[*best] || !costs[*best]->TotalYen)
            std::abort();
        for (const std::optional<CostFigures>& cost : costs)
            if (cost && cost->TotalYen && Cheaper(*cost, *costs[*best]))
                std::abort();
    } else {
        for (const std::optional<CostFigures>& cost : costs)
            if (cost && cost->TotalYen)
                std::abort();
    }
    return 0;
}
