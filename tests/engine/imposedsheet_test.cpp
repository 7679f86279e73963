#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/imposition.h"

namespace tavrino {
namespace {

constexpr double Tolerance = 0.001;  // points

// A page of `height` × `width` mm (as shown before /Rotate), its bleed `bleed` mm all round.
PiecePage Page(double height, double width, double bleed = 0, int rotate = 0)
{
    const double b = PointsOf(bleed);
    PiecePage page;
    page.Trim = {b, b, b + PointsOf(width), b + PointsOf(height)};
    page.Bleed = {0, 0, 2 * b + PointsOf(width), 2 * b + PointsOf(height)};
    page.Rotate = rotate;
    return page;
}

JobInput Job(float height, float width, std::int32_t gutter, std::int32_t trim, std::int32_t bite = 0)
{
    JobInput job;
    job.PieceHeight = height;
    job.PieceWidth = width;
    job.HeightGutter = gutter;
    job.WidthGutter = gutter;
    job.TrimAllowance = trim;
    job.GripperBite = bite;
    return job;
}

struct Laid {
    SheetGeometry Geometry;
    std::vector<OrientedBlock> Blocks;
    ImposedSheet Sheet;
};

Laid Lay(const JobInput& job, const SheetSpec& sheet, Layouts kind, const PiecePage& front,
         const PiecePage* back = nullptr)
{
    Laid laid{PlaceSheet(job, sheet, EvaluateSheet(job, sheet), kind), {}, {}};
    laid.Blocks = *BlocksOf(laid.Geometry, kind);
    const int frontTurns = *UprightTurns(front, job);
    const int backTurns = back ? *UprightTurns(*back, job) : 0;
    laid.Sheet = ImposeSheet(laid.Geometry.Grid, laid.Blocks, front, frontTurns, back, backTurns);
    return laid;
}

bool SameLine(const MarkLine& a, const MarkLine& b)
{
    return std::fabs(a.X1 - b.X1) < Tolerance && std::fabs(a.Y1 - b.Y1) < Tolerance &&
           std::fabs(a.X2 - b.X2) < Tolerance && std::fabs(a.Y2 - b.Y2) < Tolerance;
}

bool HasLine(const ImposedSide& side, double x1, double y1, double x2, double y2)
{
    const MarkLine wanted{PointsOf(x1), PointsOf(y1), PointsOf(x2), PointsOf(y2)};
    return std::any_of(side.Marks.begin(), side.Marks.end(), [&](const MarkLine& m) { return SameLine(m, wanted); });
}

bool Overlaps(const Rect& a, const Rect& b)
{
    return a.X < b.X + b.Width - Tolerance && b.X < a.X + a.Width - Tolerance && a.Y < b.Y + b.Height - Tolerance &&
           b.Y < a.Y + a.Height - Tolerance;
}

// A line of width zero crossing the inside of a rectangle.
bool Crosses(const MarkLine& m, const Rect& r)
{
    const Rect line{std::min(m.X1, m.X2), std::min(m.Y1, m.Y2), std::fabs(m.X2 - m.X1), std::fabs(m.Y2 - m.Y1)};
    const bool vertical = line.Width == 0;
    if (vertical)
        return line.X > r.X + Tolerance && line.X < r.X + r.Width - Tolerance && line.Y < r.Y + r.Height - Tolerance &&
               r.Y < line.Y + line.Height - Tolerance;
    return line.Y > r.Y + Tolerance && line.Y < r.Y + r.Height - Tolerance && line.X < r.X + r.Width - Tolerance &&
           r.X < line.X + line.Width - Tolerance;
}

// No mark over a piece or its bleed, none off the sheet, no two clips over each other.
void ExpectClear(const ImposedSide& side)
{
    for (const MarkLine& m : side.Marks) {
        for (const double x : {m.X1, m.X2})
            EXPECT_TRUE(x >= -Tolerance && x <= side.Width + Tolerance) << x;
        for (const double y : {m.Y1, m.Y2})
            EXPECT_TRUE(y >= -Tolerance && y <= side.Height + Tolerance) << y;
        EXPECT_GE(std::hypot(m.X2 - m.X1, m.Y2 - m.Y1), PointsOf(3) - Tolerance);
        for (const PiecePlacement& p : side.Pieces)
            EXPECT_FALSE(Crosses(m, p.Clip)) << m.X1 << " " << m.Y1 << " " << m.X2 << " " << m.Y2;
    }
    for (std::size_t i = 0; i < side.Pieces.size(); ++i) {
        const PiecePlacement& p = side.Pieces[i];
        EXPECT_LE(p.Clip.X, p.Trim.X + Tolerance);
        EXPECT_LE(p.Clip.Y, p.Trim.Y + Tolerance);
        EXPECT_GE(p.Clip.X + p.Clip.Width, p.Trim.X + p.Trim.Width - Tolerance);
        EXPECT_GE(p.Clip.Y + p.Clip.Height, p.Trim.Y + p.Trim.Height - Tolerance);
        for (std::size_t j = i + 1; j < side.Pieces.size(); ++j)
            EXPECT_FALSE(Overlaps(p.Clip, side.Pieces[j].Clip)) << i << " " << j;
    }
}

// A sheet with room for every mark with 20 mm of trim allowance: 400 × 300, a 20 mm gripper margin.
const SheetSpec Roomy{"roomy", 400, 300, {}, 20};
// The same with a 10 mm gripper margin, for a bite that takes it all.
const SheetSpec Bitten{"bitten", 400, 300, {}, 10};

struct TurnsCase {
    double Height, Width;  // the page's trim as shown, mm
    int Rotate;
    std::optional<int> Turns;
};

TEST(ImposedSheet, PagesStandUprightOrTurnedWithinATenthOfAMillimetre)
{
    const JobInput job = Job(100, 50, 0, 2);
    const TurnsCase cases[] = {
        {100, 50, 0, 0},
        {100.09, 49.91, 0, 0},
        {50, 100, 0, 1},
        {100, 50, 90, 3},
        {100, 50, 180, 2},
        {100, 50, 270, 1},
        {50, 100, 90, 0},
        {100.2, 50, 0, std::nullopt},
        {60, 100, 0, std::nullopt},
    };
    for (const TurnsCase& c : cases) {
        // A page shown turned by /Rotate has its media the other way round.
        const bool across = c.Rotate % 180 != 0;
        const PiecePage page = Page(across ? c.Width : c.Height, across ? c.Height : c.Width, 0, c.Rotate);
        EXPECT_EQ(UprightTurns(page, job), c.Turns) << c.Height << " x " << c.Width << " /Rotate " << c.Rotate;
    }
}

TEST(ImposedSheet, JobOfPageIsItsShownTrimToAHundredth)
{
    const JobInput job = JobOfPage(Job(0, 0, 3, 4), Page(148, 100.004, 3, 90));
    EXPECT_EQ(job.PieceHeight, 100.0f);
    EXPECT_EQ(job.PieceWidth, 148.0f);
    EXPECT_EQ(job.HeightGutter, 3);
    EXPECT_EQ(SizeMismatchText(2, Page(60, 100), Job(100, 50, 0, 2)),
              "page 2 is 60 x 100 mm (height x width), the job 100 x 50 mm");
}

TEST(ImposedSheet, CornerSideAndCentreMarksWhereThereIsRoom)
{
    const Laid laid = Lay(Job(100, 50, 6, 20), Roomy, Layouts::Grid, Page(100, 50, 3));
    const ImposedSide& side = laid.Sheet.Front;
    EXPECT_TRUE(laid.Sheet.Cramped.empty());
    EXPECT_FALSE(laid.Sheet.Back);
    EXPECT_EQ(side.Width, PointsOf(400));
    EXPECT_EQ(side.Height, PointsOf(300));
    const std::vector<Rect>& pieces = laid.Blocks.front().Block.Pieces;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Rect& r : pieces) {
        x0 = std::min(x0, r.X);
        y0 = std::min(y0, r.Y);
        x1 = std::max(x1, r.X + r.Width);
        y1 = std::max(y1, r.Y + r.Height);
    }
    for (const double cx : {x0, x1}) {
        for (const double cy : {y0, y1}) {
            const double sx = cx == x0 ? -1 : 1;
            const double sy = cy == y0 ? -1 : 1;
            EXPECT_TRUE(HasLine(side, cx, cy + 3 * sy, cx, cy + 13 * sy));           // 内トンボ
            EXPECT_TRUE(HasLine(side, cx + 3 * sx, cy, cx + 13 * sx, cy));           // 内トンボ
            EXPECT_TRUE(HasLine(side, cx + 3 * sx, cy, cx + 3 * sx, cy + 13 * sy));  // 外トンボ
            EXPECT_TRUE(HasLine(side, cx, cy + 3 * sy, cx + 13 * sx, cy + 3 * sy));  // 外トンボ
        }
    }
    for (const Rect& r : pieces) {
        for (const double x : {r.X, r.X + r.Width}) {
            if (x == x0 || x == x1)
                continue;
            EXPECT_TRUE(HasLine(side, x, y0 - 3, x, y0 - 13));
            EXPECT_TRUE(HasLine(side, x, y1 + 3, x, y1 + 13));
        }
        for (const double y : {r.Y, r.Y + r.Height}) {
            if (y == y0 || y == y1)
                continue;
            EXPECT_TRUE(HasLine(side, x0 - 3, y, x0 - 13, y));
            EXPECT_TRUE(HasLine(side, x1 + 3, y, x1 + 13, y));
        }
    }
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;
    EXPECT_TRUE(HasLine(side, cx, y0 - 3, cx, y0 - 13));
    EXPECT_TRUE(HasLine(side, cx, y0 - 8, cx + 10, y0 - 8));
    EXPECT_TRUE(HasLine(side, cx, y0 - 8, cx - 10, y0 - 8));
    EXPECT_TRUE(HasLine(side, x1 + 3, cy, x1 + 13, cy));
    EXPECT_TRUE(HasLine(side, x1 + 8, cy, x1 + 8, cy + 10));
    EXPECT_TRUE(HasLine(side, x0 - 8, cy, x0 - 8, cy - 10));
    EXPECT_TRUE(HasLine(side, cx, y1 + 8, cx - 10, y1 + 8));
    ExpectClear(side);
    // The gripper margin holds the whole triangle at the middle of the edge.
    ASSERT_TRUE(side.Triangle);
    EXPECT_EQ(*side.Triangle,
              (std::array<double, 6>{PointsOf(200), 0, PointsOf(203), PointsOf(5), PointsOf(197), PointsOf(5)}));
}

TEST(ImposedSheet, BleedShowsTowardTheEdgesAndHalfTheGutterTowardNeighbours)
{
    const Laid laid = Lay(Job(100, 50, 4, 20), Roomy, Layouts::Grid, Page(100, 50, 3));
    const std::vector<Rect>& pieces = laid.Blocks.front().Block.Pieces;
    ASSERT_EQ(laid.Sheet.Front.Pieces.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Rect& r = pieces[i];
        const auto has = [&](double dx, double dy) {
            return std::any_of(pieces.begin(), pieces.end(), [&](const Rect& o) {
                return std::fabs(o.X - (r.X + dx)) < 1e-9 && std::fabs(o.Y - (r.Y + dy)) < 1e-9;
            });
        };
        const double stepX = r.Width + 4, stepY = r.Height + 4;
        const double left = has(-stepX, 0) ? 2 : 3, right = has(stepX, 0) ? 2 : 3;
        const double below = has(0, -stepY) ? 2 : 3, above = has(0, stepY) ? 2 : 3;
        const Rect& clip = laid.Sheet.Front.Pieces[i].Clip;
        EXPECT_NEAR(clip.X, PointsOf(r.X - left), Tolerance);
        EXPECT_NEAR(clip.Y, PointsOf(r.Y - below), Tolerance);
        EXPECT_NEAR(clip.Width, PointsOf(r.Width + left + right), Tolerance);
        EXPECT_NEAR(clip.Height, PointsOf(r.Height + below + above), Tolerance);
        const auto& m = laid.Sheet.Front.Pieces[i].Matrix;
        // The upright page as it is, its trim's corner on the piece's.
        EXPECT_EQ((std::array<double, 4>{m[0], m[1], m[2], m[3]}), (std::array<double, 4>{1, 0, 0, 1}));
        EXPECT_NEAR(m[4], PointsOf(r.X) - PointsOf(3), Tolerance);
        EXPECT_NEAR(m[5], PointsOf(r.Y) - PointsOf(3), Tolerance);
    }
}

struct CrampedCase {
    const char* Name;
    JobInput Job;
    SheetSpec Sheet;
    Layouts Kind;
    std::vector<LayoutSide> Cramped;
    bool Triangle;
};

TEST(ImposedSheet, NarrowMarginsShortenOrLeaveOutMarksAndSaySo)
{
    // Ａ判半裁's 2 mm side margins: the left marks shortened, and the tail's bleed line beyond
    // the left corner off the sheet; on the right and at the tail the grid leaves room.
    const std::vector<CrampedCase> cases{
        {"standard trim",
         Job(91, 55, 0, 2),
         SheetCatalogue[0],
         Layouts::Grid,
         {LayoutSide::Gripper, LayoutSide::Tail, LayoutSide::Left},
         true},
        // Pieces on the gripper edge: the bleed lines below their lower corners fall off the sheet.
        {"no gripper margin",
         Job(100, 50, 6, 20, 10),
         Bitten,
         Layouts::Grid,
         {LayoutSide::Gripper, LayoutSide::Left, LayoutSide::Right},
         false},
        // The lower block's marks at its upper right corner run into the wider block above it.
        {"two blocks",
         Job(120, 90, 0, 2),
         SheetCatalogue[0],
         Layouts::Mixed,
         {LayoutSide::Gripper, LayoutSide::Tail, LayoutSide::Left, LayoutSide::Right},
         true},
        {"best guillotine",
         Job(100, 148, 4, 5),
         SheetCatalogue[4],
         Layouts::Optimal,
         {LayoutSide::Gripper, LayoutSide::Tail, LayoutSide::Left, LayoutSide::Right},
         true},
    };
    for (const CrampedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PiecePage page = Page(c.Job.PieceHeight, c.Job.PieceWidth, 3);
        const Laid laid = Lay(c.Job, c.Sheet, c.Kind, page, &page);
        EXPECT_EQ(laid.Sheet.Cramped, c.Cramped);
        EXPECT_EQ(laid.Sheet.Front.Triangle.has_value(), c.Triangle);
        ExpectClear(laid.Sheet.Front);
        ExpectClear(*laid.Sheet.Back);
        std::size_t pieces = 0;
        for (const OrientedBlock& b : laid.Blocks)
            pieces += b.Block.Pieces.size();
        EXPECT_EQ(laid.Sheet.Front.Pieces.size(), pieces);
    }
}

TEST(ImposedSheet, TheBackLiesBehindItsFrontTurnedOverLeftToRight)
{
    const JobInput job = Job(100, 148, 3, 20);
    const PiecePage front = Page(100, 148, 3);
    const PiecePage back = Page(148, 100, 2);  // trimmed the other way: stood upright by a turn
    const Laid laid = Lay(job, Roomy, Layouts::Mixed, front, &back);
    ASSERT_TRUE(laid.Sheet.Back);
    const ImposedSide& f = laid.Sheet.Front;
    const ImposedSide& b = *laid.Sheet.Back;
    ASSERT_EQ(f.Pieces.size(), b.Pieces.size());
    bool turnedSeen = false, uprightSeen = false;
    for (std::size_t i = 0; i < f.Pieces.size(); ++i) {
        const Rect& ft = f.Pieces[i].Trim;
        const Rect& bt = b.Pieces[i].Trim;
        EXPECT_NEAR(bt.X, f.Width - ft.X - ft.Width, Tolerance);
        EXPECT_EQ(bt.Y, ft.Y);
        const auto& fm = f.Pieces[i].Matrix;
        const auto& bm = b.Pieces[i].Matrix;
        const bool turned = ft.Width < ft.Height;  // the height, 100, along the long side
        (turned ? turnedSeen : uprightSeen) = true;
        // The front turned a quarter anticlockwise, head to the left; the back the other way, so
        // that its head lies behind the front's. The back page needs one turn more to stand.
        const std::array<double, 4> frontRotation =
            turned ? std::array<double, 4>{0, 1, -1, 0} : std::array<double, 4>{1, 0, 0, 1};
        const std::array<double, 4> backRotation =
            turned ? std::array<double, 4>{1, 0, 0, 1} : std::array<double, 4>{0, 1, -1, 0};
        EXPECT_EQ((std::array<double, 4>{fm[0], fm[1], fm[2], fm[3]}), frontRotation);
        EXPECT_EQ((std::array<double, 4>{bm[0], bm[1], bm[2], bm[3]}), backRotation);
    }
    EXPECT_TRUE(turnedSeen && uprightSeen);
    ASSERT_EQ(f.Marks.size(), b.Marks.size());
    for (std::size_t i = 0; i < f.Marks.size(); ++i)
        EXPECT_TRUE(
            SameLine(b.Marks[i], {f.Width - f.Marks[i].X1, f.Marks[i].Y1, f.Width - f.Marks[i].X2, f.Marks[i].Y2}));
}

// Imposed by a method: each page on a side of the whole sheet, or, by a method that lays halves,
// both pages on one plate, each back behind its front as the sheet turns over; a file of one page
// for such a method, or a layout without a piece, says why. A6 on Ａ判半裁 (effective 618 × 426):
// 16 on the whole sheet, 8 on turn's half 309 × 426, 5 on tumble's 618 × 209.
TEST(ImposedSheet, ByMethodAsTheMethodPrints)
{
    const JobInput job = Job(148, 105, 0, 2);
    const SheetSpec& sheet = SheetCatalogue[0];
    const SheetGeometry geometry = PlaceSheet(job, sheet, EvaluateSheet(job, sheet), Layouts::Grid);
    const std::vector<PiecePage> both{Page(148, 105, 3), Page(105, 148, 3)};
    const std::vector<PiecePage> one{both[0]};
    const std::array<int, 2> turns{*UprightTurns(both[0], job), *UprightTurns(both[1], job)};
    struct Case {
        std::optional<Method> Of;
        bool TwoPages;
        ImposeFault Fault;
        std::size_t FrontPieces;
        bool Back;
    };
    const Case cases[] = {
        {std::nullopt, true, ImposeFault::None, 16, true},
        {std::nullopt, false, ImposeFault::None, 16, false},
        {Method::OneSided, false, ImposeFault::None, 16, false},
        {Method::Sheetwise, true, ImposeFault::None, 16, true},
        {Method::Turn, true, ImposeFault::None, 16, false},
        {Method::Tumble, true, ImposeFault::None, 10, false},
        {Method::Turn, false, ImposeFault::NoBackPage, 0, false},
        {Method::Tumble, false, ImposeFault::NoBackPage, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Of ? NameOf(*c.Of).Key : "none") + (c.TwoPages ? ", two pages" : ", one page"));
        const MethodImposition imposed =
            ImposeByMethod(job, sheet, geometry, Layouts::Grid, c.Of, c.TwoPages ? both : one, turns);
        EXPECT_EQ(imposed.Fault, c.Fault);
        ASSERT_EQ(imposed.Sheet.has_value(), c.Fault == ImposeFault::None);
        if (!imposed.Sheet)
            continue;
        const ImposedSide& front = imposed.Sheet->Front;
        ASSERT_EQ(front.Pieces.size(), c.FrontPieces);
        EXPECT_EQ(imposed.Sheet->Back.has_value(), c.Back);
        if (!c.Of || !LaysHalves(*c.Of))
            continue;
        // The plate's fronts, then as many backs, each behind its front as the method turns over.
        const std::size_t half = front.Pieces.size() / 2;
        const bool headFoot = NameOf(*c.Of).Back == Turnover::HeadFoot;
        for (std::size_t i = 0; i < half; ++i) {
            const Rect& f = front.Pieces[i].Trim;
            const Rect& b = front.Pieces[half + i].Trim;
            EXPECT_FALSE(front.Pieces[i].BackPage);
            EXPECT_TRUE(front.Pieces[half + i].BackPage);
            EXPECT_NEAR(b.X, headFoot ? f.X : front.Width - f.X - f.Width, Tolerance);
            EXPECT_NEAR(b.Y, headFoot ? front.Height - f.Y - f.Height : f.Y, Tolerance);
        }
    }
    // A4 needs a millimetre more than tumble's half of 209; 700 × 500 fits no sheet at all.
    const JobInput a4 = Job(297, 210, 0, 2);
    const SheetGeometry a4Geometry = PlaceSheet(a4, sheet, EvaluateSheet(a4, sheet), Layouts::Grid);
    const std::vector<PiecePage> a4Pages{Page(297, 210), Page(297, 210)};
    EXPECT_EQ(ImposeByMethod(a4, sheet, a4Geometry, Layouts::Grid, Method::Tumble, a4Pages, {0, 0}).Fault,
              ImposeFault::NoPiece);
    EXPECT_EQ(ImposeByMethod(a4, sheet, a4Geometry, Layouts::Grid, Method::Turn, a4Pages, {0, 0}).Fault,
              ImposeFault::None);
    const JobInput large = Job(700, 500, 0, 2);
    const SheetGeometry none = PlaceSheet(large, sheet, EvaluateSheet(large, sheet), Layouts::Grid);
    EXPECT_EQ(ImposeByMethod(large, sheet, none, Layouts::Grid, std::nullopt, {Page(700, 500)}, {0, 0}).Fault,
              ImposeFault::NoPiece);
}

TEST(ImposedSheet, BlocksOfEachKind)
{
    // Ａ判半裁: the grid holds 20, two blocks 22.
    const JobInput job = Job(120, 90, 0, 2);
    const SheetGeometry optimal =
        PlaceSheet(job, SheetCatalogue[0], EvaluateSheet(job, SheetCatalogue[0]), Layouts::Optimal);
    ASSERT_TRUE(optimal.Mixed);
    EXPECT_EQ(BlocksOf(optimal, Layouts::Grid)->front().Block.Pieces.size(), optimal.Grid.Block.Pieces.size());
    EXPECT_EQ(BlocksOf(optimal, Layouts::Mixed)->size(), 2u);
    EXPECT_EQ(BlocksOf(optimal, Layouts::Optimal)->size(), optimal.Optimal->Blocks.size());
    const SheetGeometry mixed =
        PlaceSheet(job, SheetCatalogue[0], EvaluateSheet(job, SheetCatalogue[0]), Layouts::Mixed);
    EXPECT_FALSE(BlocksOf(mixed, Layouts::Optimal));
}

}  // namespace
}  // namespace tavrino
