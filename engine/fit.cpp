// Fit of pieces on one sheet: counts on whole micrometres, rests and rates with the exact
// float/extended steps the figures rest on.
#include "engine/fit.h"

#include "detail/extended.h"
#include "detail/fitsteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrino {

namespace {

// A 32-bit signed product that wraps as the hardware does, without overflow.
constexpr std::int32_t Mul32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

Micrometres StepMicrometres(float piece, std::int32_t gutter)
{
    // `!(piece > 0)` also takes NaN.
    if (!(piece > 0))
        return 0;
    // Longer than any axis of 2^31 mm, and far from overflow once the gutter is added.
    constexpr Micrometres Longest = Micrometres{1} << 50;
    const double rounded = std::round(static_cast<double>(piece) * MicrometresPerMm);
    const Micrometres length = rounded < static_cast<double>(Longest) ? static_cast<Micrometres>(rounded) : Longest;
    const Micrometres step = length + Micrometres{gutter} * MicrometresPerMm;
    return step > 0 ? step : 0;
}

unsigned CountSteps(Micrometres length, Micrometres step)
{
    if (step <= 0 || length < step)
        return 0;
    return static_cast<unsigned>(std::min<Micrometres>(length / step, std::numeric_limits<unsigned>::max()));
}

Micrometres CountingLength(std::int32_t axisLength, std::int32_t gutter, GutterRule rule)
{
    const Micrometres slack = rule == GutterRule::Between ? Micrometres{gutter} : 0;
    return (Micrometres{axisLength} + slack) * MicrometresPerMm;
}

unsigned CountAlong(std::int32_t axisLength, float piece, std::int32_t gutter, GutterRule rule)
{
    return CountSteps(CountingLength(axisLength, gutter, rule), StepMicrometres(piece, gutter));
}

float RestAlong(std::int32_t axisLength, float piece, std::int32_t gutter, unsigned count)
{
    if (count == 0)
        return static_cast<float>(axisLength);
    const std::int32_t innerGutters = Mul32(static_cast<std::int32_t>(count) - 1, gutter);
    return static_cast<float>(static_cast<long double>(axisLength) - static_cast<long double>(count) * piece -
                              static_cast<long double>(innerGutters));
}

namespace {

struct Axis {
    unsigned Count;
    float Rest;
};

// Counts one axis; a non-positive piece length then counts as 0 with a zero gutter
// for every later step of the same fit.
Axis FitAxis(std::int32_t axisLength, float& piece, std::int32_t& gutter, GutterRule rule)
{
    const unsigned n = CountAlong(axisLength, piece, gutter, rule);
    if (!(piece > 0)) {
        piece = 0;
        gutter = 0;
    }
    return {n, RestAlong(axisLength, piece, gutter, n)};
}

// Area the layout takes, gutters between pieces included, in mm².
long double UsedArea(float a, float b, std::int32_t g, std::int32_t h, unsigned s, unsigned l)
{
    const std::int32_t s1 = static_cast<std::int32_t>(s) - 1;
    const std::int32_t l1 = static_cast<std::int32_t>(l) - 1;
    const std::int32_t shortGutters = Mul32(s1, g);
    const std::int32_t longGutters = Mul32(l1, h);
    const std::int32_t crossings = Mul32(Mul32(shortGutters, h), l1);
    return (static_cast<long double>(a) + g) * s * (static_cast<long double>(b) + h) * l -
           static_cast<long double>(shortGutters) * b - static_cast<long double>(longGutters) * a +
           static_cast<long double>(crossings);
}

// Thousandths of a percent, truncated to a 32-bit integer; a share that cannot be held
// (a degenerate sheet) counts as nothing.
std::int32_t UsageThousandths(long double used, std::int32_t sheetArea)
{
    const long double p = used / sheetArea * 100000;
    if (!(std::fabs(p) < 9.2e18L))
        return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(p));
}

// The rate of an area on the sheet: thousandths of a percent stored as a float, then two
// decimals.
float UsageRate(long double used, std::int32_t sheetShort, std::int32_t sheetLong)
{
    const std::int32_t p = UsageThousandths(used, Mul32(sheetShort, sheetLong));
    const float thousandths = static_cast<float>(static_cast<std::uint32_t>(p));
    const float percent = static_cast<float>(thousandths * 0.001L);
    return RoundHundredths(percent);
}

}  // namespace

FitResult CalcImposition(float pieceHeight, float pieceWidth, std::int32_t effectiveShort, std::int32_t effectiveLong,
                         std::int32_t sheetShort, std::int32_t sheetLong, std::int32_t heightGutter,
                         std::int32_t widthGutter, GutterRule rule)
{
    float a = pieceHeight;
    float b = pieceWidth;
    std::int32_t g = heightGutter;
    std::int32_t h = widthGutter;

    const Axis uprightShort = FitAxis(effectiveShort, a, g, rule);
    const Axis uprightLong = FitAxis(effectiveLong, b, h, rule);
    const Axis turnedLong = FitAxis(effectiveLong, a, g, rule);
    const Axis turnedShort = FitAxis(effectiveShort, b, h, rule);

    const std::uint64_t upright = std::uint64_t{uprightShort.Count} * uprightLong.Count;
    const std::uint64_t turned = std::uint64_t{turnedShort.Count} * turnedLong.Count;

    FitResult r;
    r.Turned = turned > upright;
    const Axis& alongShort = r.Turned ? turnedShort : uprightShort;
    const Axis& alongLong = r.Turned ? turnedLong : uprightLong;
    r.CountShort = alongShort.Count;
    r.CountLong = alongLong.Count;
    r.RestShort = alongShort.Rest;
    r.RestLong = alongLong.Rest;

    if (!r.Turned && upright == 0) {
        r.UsageRate = 0;
        return r;
    }
    r.UsageRate = UsageRate(UsedArea(a, b, g, h, r.CountShort, r.CountLong), sheetShort, sheetLong);
    return r;
}

float NetUsageRate(float pieceHeight, float pieceWidth, std::uint64_t pieces, std::int32_t sheetShort,
                   std::int32_t sheetLong)
{
    if (pieces == 0 || !(pieceHeight > 0) || !(pieceWidth > 0))
        return 0;
    return UsageRate(static_cast<long double>(pieceHeight) * pieceWidth * pieces, sheetShort, sheetLong);
}

float RoundHundredths(float x)
{
    // x × 1000 and x × 100 are exact in double as in extended precision.
    const double thousandths = static_cast<double>(x) * 1000;
    const double hundredths = static_cast<double>(x) * 100;
    float r;
    bool up;
    if (std::fabs(thousandths) < 0x1p62) {
        r = static_cast<float>(static_cast<std::int64_t>(hundredths));
        up = static_cast<std::int64_t>(thousandths) % 10 >= 5;
    } else {
        // Beyond 64-bit integers, and for inf and NaN, trunc and fmod give the same.
        r = static_cast<float>(std::trunc(hundredths));
        up = std::fmod(std::trunc(thousandths), 10.0) >= 5;
    }
    if (up)
        r = static_cast<float>(static_cast<long double>(r) + 1);
    return static_cast<float>(r * 0.01L);
}

}  // namespace tavrino
