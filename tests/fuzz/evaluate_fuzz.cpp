// Any floats and integers, also those the window never passes: the engine answers and stays
// within what it promises.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/imposition.h"

namespace {

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T v{};
    const std::size_t n = size < sizeof v ? size : sizeof v;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrino;
    JobInput job;
    job.PieceHeight = Take<float>(data, size);
    job.PieceWidth = Take<float>(data, size);
    job.HeightGutter = Take<std::int32_t>(data, size);
    job.WidthGutter = Take<std::int32_t>(data, size);
    job.TrimAllowance = Take<std::int32_t>(data, size);
    job.GripperBite = Take<std::int32_t>(data, size);

    const auto report = EvaluateJob(job, ",");
    if (report.has_value() != IsPlausible(job)) std::abort();
    if (report) {
        for (const SheetReport& r : *report) {
            if (r.Count.empty() || r.UsageRate.empty() || r.LengthLong.empty()) std::abort();
        }
    }
    // The fit on its own, on arbitrary sides too.
    const std::int32_t es = Take<std::int32_t>(data, size);
    const std::int32_t el = Take<std::int32_t>(data, size);
    const std::int32_t s = Take<std::int32_t>(data, size);
    const std::int32_t l = Take<std::int32_t>(data, size);
    const FitResult r = CalcImposition(job.PieceHeight, job.PieceWidth, es, el, s, l,
                                       job.HeightGutter, job.WidthGutter);
    if (r.CountShort * r.CountLong == 0 && !r.Turned && r.UsageRate != 0) std::abort();
    FormatGeneral4(Take<double>(data, size), ".");
    return 0;
}
