// Any floats and integers, also those the window never passes: the engine answers and stays
// within what it promises.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/imposition.h"

namespace {

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size)
{
    T v{};
    const std::size_t n = size < sizeof v ? size : sizeof v;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

// Integers of either sign up to about two kilometres: beyond the window's ranges, yet small
// enough that a count of 16 mm pieces stays a short loop.
std::int32_t TakeLength(const std::uint8_t*& data, std::size_t& size)
{
    return Take<std::int32_t>(data, size) % (1 << 21);
}

// The report and the layouts of a job.
void CheckJob(const tavrino::JobInput& job)
{
    using namespace tavrino;
    const auto report = EvaluateJob(job, ",");
    if (report.has_value() != IsPlausible(job))
        std::abort();
    if (!report)
        return;
    for (const SheetReport& r : *report) {
        if (r.Count.empty() || r.UsageRate.empty() || r.LengthLong.empty())
            std::abort();
    }
    // The layouts drawn and written are those of the figures shown.
    const JobGeometry geometry = PlaceSheets(job, EvaluateSheets(job), Layouts::Optimal);
    for (std::size_t s = 0; s < geometry.size(); ++s) {
        const std::size_t grid = geometry[s].Grid.Block.Pieces.size();
        if (IntegerText(grid) != (*report)[s].Count)
            std::abort();
        if (MixedCount(geometry[s]) < grid)
            std::abort();
        // The best guillotine layout, for settings in their ranges: never below the two-block
        // one, never above the bound, and holding the pieces it counts.
        const std::optional<OptimalLayout>& optimal = geometry[s].Optimal;
        if (optimal.has_value() != WithinSettings(job))
            std::abort();
        if (!optimal)
            continue;
        if (optimal->Count < MixedCount(geometry[s]) || optimal->Count > optimal->Bound)
            std::abort();
        std::size_t pieces = 0;
        for (const OrientedBlock& block : optimal->Blocks)
            pieces += block.Block.Pieces.size();
        if (pieces != optimal->Count || optimal->Cuts.size() + 1 != optimal->Blocks.size())
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    JobInput job;
    job.PieceHeight = Take<float>(data, size);
    job.PieceWidth = Take<float>(data, size);
    job.HeightGutter = TakeLength(data, size);
    job.WidthGutter = TakeLength(data, size);
    job.TrimAllowance = TakeLength(data, size);
    job.GripperBite = TakeLength(data, size);

    CheckJob(job);
    // The same sizes with every setting brought into its range, as the window and the command
    // give them.
    JobInput inRange = job;
    for (const Setting& setting : JobSettings) {
        std::int32_t& value = inRange.*setting.Member;
        const std::int64_t span = std::int64_t{setting.Max} - setting.Min + 1;
        value = static_cast<std::int32_t>(setting.Min + ((value % span) + span) % span);
    }
    CheckJob(inRange);
    // The fit on its own, on arbitrary sides too.
    const std::int32_t es = TakeLength(data, size);
    const std::int32_t el = TakeLength(data, size);
    const std::int32_t s = Take<std::int32_t>(data, size);  // only divides
    const std::int32_t l = Take<std::int32_t>(data, size);
    const FitResult r =
        CalcImposition(job.PieceHeight, job.PieceWidth, es, el, s, l, job.HeightGutter, job.WidthGutter);
    if (r.CountShort * r.CountLong == 0 && !r.Turned && r.UsageRate != 0)
        std::abort();
    FormatGeneral4(Take<double>(data, size), ".");
    return 0;
}
