// Properties every job in the window's ranges keeps, over a large deterministic set of jobs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "detail/fitsteps.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

std::vector<JobInput> Jobs()
{
    std::vector<JobInput> jobs;
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> gutter(0, 30), trim(0, 50), bite(0, 12), tenths(151, 6500);
    // Whole, quarter and tenth millimetres, the way staff type sizes.
    const float steps[] = {1.0f, 0.25f, 0.1f};
    for (int i = 0; i < 45000; ++i) {
        const float h = (tenths(rng) / 10) * steps[i % 3];
        const float w = (tenths(rng) / 10) * steps[(i / 3) % 3];
        jobs.push_back({h, w, gutter(rng), gutter(rng), trim(rng), bite(rng)});
    }
    return jobs;
}

// Length n pieces take with the gutters between them.
long double Block(unsigned n, float piece, int gutter)
{
    return n == 0 ? 0 : n * static_cast<long double>(piece) + (n - 1) * static_cast<long double>(gutter);
}

struct Along {
    float piece;
    int gutter;
};

TEST(EngineInvariants, HoldForEveryJob)
{
    int checked = 0;
    for (const JobInput& job : Jobs()) {
        if (!IsPlausible(job))
            continue;
        ++checked;
        for (const SheetSpec& sheet : SheetCatalogue) {
            SCOPED_TRACE(testing::Message() << job.PieceHeight << " x " << job.PieceWidth << " g " << job.HeightGutter
                                            << "/" << job.WidthGutter << " trim " << job.TrimAllowance << " bite "
                                            << job.GripperBite << " on " << sheet.Caption);
            const SheetFigures f = EvaluateSheet(job, sheet);
            const FitResult& r = f.Fit;
            const Along height{job.PieceHeight, job.HeightGutter};
            const Along width{job.PieceWidth, job.WidthGutter};
            const Along alongShort = r.Turned ? width : height;
            const Along alongLong = r.Turned ? height : width;

            for (const auto& [axis, along, count, rest] :
                 {std::tuple{f.EffectiveShort, alongShort, r.CountShort, r.RestShort},
                  std::tuple{f.EffectiveLong, alongLong, r.CountLong, r.RestLong}}) {
                ASSERT_EQ(rest, static_cast<float>(axis - Block(count, along.piece, along.gutter)));
                // Counts are maximal: what is left after the last piece's gutter holds no other,
                // in whole micrometres of the size as typed.
                const std::int64_t step = std::llround(along.piece * 1000.0) + along.gutter * 1000;
                const std::int64_t left = std::int64_t{axis} * 1000 - count * step;
                ASSERT_GE(left, 0);
                ASSERT_LT(left, step);
                // Rests are never negative where the float is the size itself (quarter
                // millimetres); a tenth may sit a hair over it (5 × 55.2f on 276 leaves
                // -0.0000038).
                if (std::fmod(along.piece * 4, 1.0f) != 0)
                    continue;
                ASSERT_GE(rest, 0);
            }

            // The totals are the full sides less the layout.
            ASSERT_EQ(f.TopBottom, RoundHundredths(static_cast<float>(
                                       sheet.ShortSide - Block(r.CountShort, alongShort.piece, alongShort.gutter))));
            ASSERT_EQ(f.LeftRight, RoundHundredths(static_cast<float>(
                                       sheet.LongSide - Block(r.CountLong, alongLong.piece, alongLong.gutter))));
            ASSERT_LE(f.EffectiveShort, sheet.ShortSide);

            // Turned only when turning holds strictly more.
            const unsigned upright = CountAlong(f.EffectiveShort, height.piece, height.gutter) *
                                     CountAlong(f.EffectiveLong, width.piece, width.gutter);
            const unsigned turned = CountAlong(f.EffectiveShort, width.piece, width.gutter) *
                                    CountAlong(f.EffectiveLong, height.piece, height.gutter);
            ASSERT_EQ(r.Turned, turned > upright);
            ASSERT_EQ(r.CountShort * r.CountLong, std::max(upright, turned));

            // The rate is nothing exactly when nothing fits.
            if (r.CountShort * r.CountLong == 0) {
                ASSERT_EQ(r.UsageRate, 0.0f);
            } else {
                ASSERT_GT(r.UsageRate, 0.0f);
            }
        }
    }
    EXPECT_GT(checked, 30000);
}

// The usage formula weighs the inner gutters by the other side's piece length, so the rate
// is the same only without gutters; every other text is the same with equal gutters.
TEST(EngineInvariants, ExchangingHeightAndWidthKeepsTheTexts)
{
    for (JobInput job : Jobs()) {
        job.WidthGutter = job.HeightGutter;
        JobInput exchanged = job;
        std::swap(exchanged.PieceHeight, exchanged.PieceWidth);
        ASSERT_EQ(IsPlausible(job), IsPlausible(exchanged));
        if (!IsPlausible(job))
            continue;
        const JobReport a = ReportSheets(job, EvaluateSheets(job), ".");
        const JobReport b = ReportSheets(exchanged, EvaluateSheets(exchanged), ".");
        for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
            const SheetFigures f = EvaluateSheet(job, SheetCatalogue[s]);
            const unsigned upright = CountAlong(f.EffectiveShort, job.PieceHeight, job.HeightGutter) *
                                     CountAlong(f.EffectiveLong, job.PieceWidth, job.WidthGutter);
            const unsigned turned = CountAlong(f.EffectiveShort, job.PieceWidth, job.WidthGutter) *
                                    CountAlong(f.EffectiveLong, job.PieceHeight, job.HeightGutter);
            // A tie keeps each job upright, and the two uprights may differ in shape.
            if (upright == turned)
                continue;
            const SheetReport& x = a[s];
            const SheetReport& y = b[s];
            ASSERT_EQ(x.Count, y.Count);
            ASSERT_EQ(x.TopBottom, y.TopBottom);
            ASSERT_EQ(x.LeftRight, y.LeftRight);
            if (job.HeightGutter == 0) {
                ASSERT_EQ(x.UsageRate, y.UsageRate);
            }
            ASSERT_EQ(x.CountLong, y.CountLong);
            ASSERT_EQ(x.CountShort, y.CountShort);
            ASSERT_EQ(x.LengthLong, y.LengthLong);
            ASSERT_EQ(x.LengthShort, y.LengthShort);
        }
    }
}

}  // namespace
}  // namespace tavrino
