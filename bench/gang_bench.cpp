// Gang runs of one template (--max-forms 1, the one-plate gang) of 2 to 8 items on sheets up to
// 2000 mm, at direct costs, with the window's budget: the time a plan takes, and the counters
// "proven" (1 where the plan reaches its bound: a guillotine template holds the copies of the
// one-template area bound's run), "sheets" (the plan's press sheets, 0 where none was found)
// and "bound" (the least press sheets of any plan, the pieces' whole area).
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/gang.h"

namespace tavrino {
namespace {

struct Size {
    float Height, Width;
    std::uint64_t Quantity;
};

// Business cards, postcards, A6, A5, A4 flyers, a DL leaflet, a square card and a label, in the
// order a gang takes them.
constexpr Size Sizes[] = {{55, 91, 2000},    {100, 148, 5000}, {148, 105, 3000}, {210, 148, 8000},
                          {297, 210, 4000},  {99, 210, 6000},  {120, 120, 2500}, {40, 60, 10000}};

const Catalogue Sheets{{"菊全", 939, 636, {1, 1}, 10}, {"1400", 1400, 1000, {}, 12}, {"2000", 2000, 1400, {}, 15}};

void OneTemplateGang(benchmark::State& state)
{
    const auto items = static_cast<std::size_t>(state.range(0));
    const auto sheet = static_cast<std::size_t>(state.range(1));
    std::vector<GangItem> gang;
    for (std::size_t i = 0; i < items; ++i) {
        GangItem item;
        item.Name = "I" + std::to_string(i + 1);
        item.Height = Sizes[i].Height;
        item.Width = Sizes[i].Width;
        item.Quantity = Sizes[i].Quantity;
        // Overs without a limit, as the area bound counts them.
        item.Most = {Allowance::Kind::Unlimited, 0};
        gang.push_back(item);
    }
    GangOptions options;
    options.On = sheet;
    options.MaxForms = 1;
    options.FormYen = 30000;
    options.SheetYen = 15;
    options.Settings.HeightGutter = 3;
    options.Settings.WidthGutter = 3;
    GangPlan plan;
    for (auto _ : state) {
        plan = PlanGang(gang, options, Sheets, Tariffs(Sheets.size()));
        benchmark::DoNotOptimize(plan);
    }
    state.SetLabel(Sheets[sheet].Caption);
    state.counters["proven"] = plan.Proven;
    state.counters["sheets"] = static_cast<double>(plan.PressSheets);
    state.counters["bound"] = static_cast<double>(plan.SheetsBound);
}
BENCHMARK(OneTemplateGang)
    ->ArgsProduct({{2, 3, 4, 5, 6, 7, 8}, {0, 1, 2}})
    ->ArgNames({"items", "sheet"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrino
