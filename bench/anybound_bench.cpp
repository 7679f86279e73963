// The bounds on layouts of any kind, one call each: the lines across the raster and the linear
// relaxation, on sheet-sized areas where Barnes' bound leaves a gap, up to the largest models the
// relaxation builds and one beyond them.
// The counters give the model's rows, columns and entries.
#include <cstdint>
#include <iterator>
#include <optional>

#include <benchmark/benchmark.h>

#include "detail/anybound.h"

namespace tavrino {
namespace {

struct Area {
    Micrometres X, Y;
    Footprint Piece;
    unsigned Target;  // the guillotine optimum, which the relaxation is asked to prove
};

// Effective areas and footprints in micrometres; what the relaxation gives beside the guillotine
// optimum and Barnes' bound.
const Area Areas[] = {
    {354000, 247000, {91000, 55000}, 15},    // 15 cut, Barnes 16, relaxation 16
    {464000, 304000, {84000, 58000}, 26},    // 26, 27, 26: proven
    {287000, 200000, {42000, 32000}, 41},    // 41, 42, 41: proven
    {464000, 304000, {61000, 40000}, 55},    // 55, 57, 57
    {618000, 426000, {94000, 58000}, 45},    // 45, 47, 46
    {1070000, 770000, {127000, 92000}, 68},  // 68, 69, 68: proven
    {410000, 287000, {42000, 32000}, 84},    // 84, 87, 86
    {618000, 426000, {61000, 40000}, 105},   // 105, 106, 105: proven
    {1070000, 770000, {42000, 32000}, 610},  // 610, 612, beyond the model's limit
    // The slowest relaxations over jobs of pieces 17–297 mm on the five standard sheets:
    // 17 × 105 mm without gutters on Ａ判４裁, ｷｸ判４裁 and 4/6判４裁, 105 × 17 on 4/6判４裁,
    // 128 × 17 with 3 mm gutters on ｷｸ判半裁 and 4/6判４裁.
    {434000, 299000, {17000, 105000}, 70},   // 70, 71, 70: proven
    {464000, 304000, {17000, 105000}, 74},   // 74, 75, 75
    {540000, 380000, {17000, 105000}, 112},  // 112, 114, 113
    {540000, 380000, {105000, 17000}, 112},  // 112, 114, 113
    {629000, 456000, {131000, 20000}, 105},  // 105, 107, 106
    {540000, 380000, {131000, 20000}, 76},   // 76, 77, 76: proven
};

void SetCounters(benchmark::State& state, const Area& a)
{
    const PackingModelSize size = PackingLpSize(a.X, a.Y, a.Piece);
    state.counters["rows"] = static_cast<double>(size.Rows);
    state.counters["columns"] = static_cast<double>(size.Columns);
    state.counters["entries"] = static_cast<double>(size.Entries);
}

void LineBoundPerCall(benchmark::State& state)
{
    const Area& a = Areas[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(LineBound(a.X, a.Y, a.Piece));
    SetCounters(state, a);
}

// Without a limit, solved to its end; within one far beyond the model, by the dual simplex as far
// as proving the target.
template <bool WithinABudget>
void PackingLpPerCall(benchmark::State& state)
{
    const Area& a = Areas[state.range(0)];
    LpOutcome outcome;
    for (auto _ : state) {
        WorkBudget budget = WithinABudget ? WorkBudget{std::uint64_t{1} << 40} : WorkBudget{};
        benchmark::DoNotOptimize(outcome = PackingLpBound(a.X, a.Y, a.Piece, a.Target, budget));
    }
    SetCounters(state, a);
    state.counters["bound"] = outcome.Bound;
    state.counters["complete"] = outcome.Complete;
}

void PackingLpToItsEnd(benchmark::State& state)
{
    PackingLpPerCall<false>(state);
}
void PackingLpWithinABudget(benchmark::State& state)
{
    PackingLpPerCall<true>(state);
}

}  // namespace

BENCHMARK(LineBoundPerCall)->DenseRange(0, std::size(Areas) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PackingLpToItsEnd)->DenseRange(0, std::size(Areas) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackingLpWithinABudget)->DenseRange(0, std::size(Areas) - 1)->Unit(benchmark::kMillisecond);

}  // namespace tavrino
