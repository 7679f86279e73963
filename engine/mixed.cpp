// Search over every cut where a block's count can change: the first block always ends
// exactly after its last piece and gutter, the second takes what is left.
#include "engine/mixed.h"

#include "detail/extended.h"
#include "detail/fitsteps.h"

#include <array>

#include "engine/fit.h"
#include "engine/format.h"
#include "detail/orientation.h"

namespace tavrino {

namespace {

// A piece in one orientation, seen along the divided side and across it.
struct Oriented {
    bool Turned;
    float Along;
    std::int32_t AlongGutter;
    float Across;
    std::int32_t AcrossGutter;
};

// Both orientations of the piece, upright first, for a cut that divides the long side or the
// short one.
std::array<Oriented, 2> Orientations(const JobInput& job, bool alongIsLong)
{
    const auto oriented = [&](bool turned) {
        const PieceSides sides = SidesOnSheet(job, turned);
        const PieceSide& along = alongIsLong ? sides.AlongLong : sides.AlongShort;
        const PieceSide& across = alongIsLong ? sides.AlongShort : sides.AlongLong;
        return Oriented{turned, along.Length, along.Gutter, across.Length, across.Gutter};
    };
    return {{oriented(false), oriented(true)}};
}

struct Candidate {
    unsigned Count = 0;
    unsigned TurnedCount = 0;
    CutDirection Direction = CutDirection::AcrossLong;
    unsigned FirstAlong = 0;  // pieces of the first block along the divided side
    const Oriented* First = nullptr;
    const Oriented* Second = nullptr;
};

// Before any split is kept, `best` holds the grid, which only more pieces beat.
bool Better(const Candidate& a, const Candidate& best)
{
    if (a.Count != best.Count || best.First == nullptr)
        return a.Count > best.Count;
    return a.TurnedCount < best.TurnedCount;
}

// Length that n pieces with their gutters take along a side.
long double Extent(unsigned n, float piece, std::int32_t gutter)
{
    return n * (static_cast<long double>(piece) + gutter);
}

// The second block ends the divided side, so its gutter decides what the rule gives that side.
void Search(CutDirection direction, std::int32_t divided, std::int32_t across,
            const std::array<Oriented, 2>& orientations, GutterRule rule, Candidate& best)
{
    for (const Oriented& first : orientations) {
        const Oriented& second = orientations[first.Turned ? 0 : 1];
        const unsigned firstAcross = CountAlong(across, first.Across, first.AcrossGutter, rule);
        const unsigned secondAcross = CountAlong(across, second.Across, second.AcrossGutter, rule);
        const Micrometres length = CountingLength(divided, second.AlongGutter, rule);
        const Micrometres firstStep = StepMicrometres(first.Along, first.AlongGutter);
        const Micrometres secondStep = StepMicrometres(second.Along, second.AlongGutter);
        // More first pieces than its own side holds leave no room for a second block.
        const unsigned firstMax = CountSteps(CountingLength(divided, first.AlongGutter, rule), firstStep);
        for (unsigned n = 1; n <= firstMax; ++n) {
            const unsigned secondAlong = CountSteps(length - n * firstStep, secondStep);
            const unsigned firstCount = n * firstAcross;
            const unsigned secondCount = secondAlong * secondAcross;
            if (firstCount == 0 || secondCount == 0)
                continue;
            Candidate c;
            c.Count = firstCount + secondCount;
            c.TurnedCount = first.Turned ? firstCount : secondCount;
            c.Direction = direction;
            c.FirstAlong = n;
            c.First = &first;
            c.Second = &second;
            if (Better(c, best))
                best = c;
        }
    }
}

// A block's grid from the corner of its area; `alongIsLong` tells which sheet side is divided.
// Blocks across the long side are laid row by row, the others column by column.
OrientedBlock FillBlock(const JobInput& job, const Rect& area, const Oriented& o, unsigned along, unsigned across,
                        bool alongIsLong)
{
    return alongIsLong ? LayOriented(job, area, o.Turned, along, across, PieceOrder::RowByRow)
                       : LayOriented(job, area, o.Turned, across, along, PieceOrder::ColumnByColumn);
}

}  // namespace

std::optional<MixedLayout> BestMixedLayout(const JobInput& job, const GridGeometry& grid)
{
    if (!(job.PieceHeight > 0) || !(job.PieceWidth > 0))
        return std::nullopt;
    const auto effLong = static_cast<std::int32_t>(grid.Effective().Width);
    const auto effShort = static_cast<std::int32_t>(grid.Effective().Height);

    const std::array<Oriented, 2> alongLong = Orientations(job, true);
    const std::array<Oriented, 2> alongShort = Orientations(job, false);

    Candidate best;
    best.Count = static_cast<unsigned>(grid.Block.Pieces.size());
    Search(CutDirection::AcrossLong, effLong, effShort, alongLong, job.Gutters, best);
    Search(CutDirection::AcrossShort, effShort, effLong, alongShort, job.Gutters, best);
    if (best.First == nullptr)
        return std::nullopt;

    MixedLayout m;
    m.Count = best.Count;
    m.GridCount = static_cast<unsigned>(grid.Block.Pieces.size());
    m.Direction = best.Direction;
    const bool alongIsLong = best.Direction == CutDirection::AcrossLong;
    const std::int32_t across = alongIsLong ? effShort : effLong;
    const Oriented& f = *best.First;
    const Oriented& s = *best.Second;
    const double cut = static_cast<double>(Extent(best.FirstAlong, f.Along, f.AlongGutter));
    const Rect& e = grid.Effective();
    Rect firstArea = e;
    Rect secondArea = e;
    if (alongIsLong) {
        firstArea.Width = cut;
        secondArea.X = e.X + cut;
        secondArea.Width = e.Width - cut;
        m.CutAt = e.X + cut;
    } else {
        firstArea.Height = cut;
        secondArea.Y = e.Y + cut;
        secondArea.Height = e.Height - cut;
        m.CutAt = e.Y + cut;
    }
    const Micrometres secondLength = CountingLength(alongIsLong ? effLong : effShort, s.AlongGutter, job.Gutters) -
                                     best.FirstAlong * StepMicrometres(f.Along, f.AlongGutter);
    m.First = FillBlock(job, firstArea, f, best.FirstAlong, CountAlong(across, f.Across, f.AcrossGutter, job.Gutters),
                        alongIsLong);
    m.Second = FillBlock(job, secondArea, s, CountSteps(secondLength, StepMicrometres(s.Along, s.AlongGutter)),
                         CountAlong(across, s.Across, s.AcrossGutter, job.Gutters), alongIsLong);
    return m;
}

Cut SheetCut(const MixedLayout& mixed, const GridGeometry& grid)
{
    if (mixed.Direction == CutDirection::AcrossLong)
        return {mixed.CutAt, 0, mixed.CutAt, static_cast<double>(grid.SheetShort)};
    return {0, mixed.CutAt, static_cast<double>(grid.SheetLong), mixed.CutAt};
}

std::string GainText(unsigned gain)
{
    std::string text(1, '+');
    text += IntegerText(gain);
    return text;
}

}  // namespace tavrino
