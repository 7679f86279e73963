// The imposed press sheet: placements, clips and trim marks, in millimetres until the end.
#include "engine/imposedsheet.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/fit.h"
#include "engine/format.h"

namespace tavrino {

namespace {

// Marks: a line from 3 mm to 13 mm outside the trim, the bleed line 3 mm beyond the trim line.
constexpr double MarkGap = 3;
constexpr double MarkReach = 13;
constexpr double CentreHalfAlong = 10;
constexpr double ShortestMark = 3;
constexpr double TriangleHeight = 5;
constexpr double TriangleHalfBase = 3;
constexpr double ShortestTriangle = 1;
// A mark this near an obstacle's edge (mm) touches it rather than crosses it: the bleed comes
// from points and goes back, a few femtometres off.
constexpr double Touching = 1e-6;

// The four directions on the sheet, anticlockwise from +x: a quarter turn adds one.
enum Direction { PlusX, PlusY, MinusX, MinusY };

int Quarter(int turns)
{
    return ((turns % 4) + 4) % 4;
}

double Width(const PageBox& b)
{
    return b.X1 - b.X0;
}

double Height(const PageBox& b)
{
    return b.Y1 - b.Y0;
}

bool Near(double mm, float wanted)
{
    return std::fabs(mm - static_cast<double>(wanted)) <= PageSizeTolerance;
}

// The PDF matrix of `turns` quarter turns anticlockwise.
std::array<double, 4> Rotation(int turns)
{
    switch (Quarter(turns)) {
        case 1:
            return {0, 1, -1, 0};
        case 2:
            return {-1, 0, 0, -1};
        case 3:
            return {0, -1, 1, 0};
        default:
            return {1, 0, 0, 1};
    }
}

// The bleed beyond the trim toward each sheet direction (mm), the page turned `turns`.
std::array<double, 4> BleedOnSheet(const PiecePage& page, int turns)
{
    const std::array<double, 4> own{page.Bleed.X1 - page.Trim.X1, page.Bleed.Y1 - page.Trim.Y1,
                                    page.Trim.X0 - page.Bleed.X0, page.Trim.Y0 - page.Bleed.Y0};
    std::array<double, 4> onSheet{};
    for (int i = 0; i < 4; ++i)
        onSheet[Quarter(i + turns)] = MillimetresOf(std::max(0.0, own[i]));
    return onSheet;
}

struct Span {
    double Low, High;
};

bool Overlap(Span a, Span b)
{
    return a.Low < b.High && b.Low < a.High;
}

struct Piece {
    Rect Trim;   // mm
    int Turns;   // of the page's content
    Rect Grown;  // the trim with its whole bleed
    Rect Clip;
    int Number;
    int Quarters;  // of the piece itself
};

Rect Grow(const Rect& r, const std::array<double, 4>& by)
{
    return {r.X - by[MinusX], r.Y - by[MinusY], r.Width + by[MinusX] + by[PlusX], r.Height + by[MinusY] + by[PlusY]};
}

// Each piece's bleed toward the sheet's edges in full, toward a piece whose bleed meets its own
// up to half the gap between them: no two clips overlap. Only a piece whose trim comes within
// twice the widest bleed of another's can meet it, so pieces are kept in the cells of a grid,
// each cell as large as a trim and that reach, and each piece is measured against the pieces of
// the cells around it alone.
void ClipPieces(std::vector<Piece>& pieces, double sheetLong, double sheetShort)
{
    double bleed = 0, widest = 0, tallest = 0;
    for (const Piece& p : pieces) {
        const Rect& g = p.Grown;
        const Rect& t = p.Trim;
        bleed = std::max({bleed, t.X - g.X, t.Y - g.Y, g.X + g.Width - t.X - t.Width, g.Y + g.Height - t.Y - t.Height});
        widest = std::max(widest, t.Width);
        tallest = std::max(tallest, t.Height);
    }
    const double reach = 2 * bleed;
    const double cellWidth = std::max(widest + 2 * reach, 1.0);
    const double cellHeight = std::max(tallest + 2 * reach, 1.0);
    using Cell = std::pair<long, long>;
    const auto cellOf = [&](double x, double y) {
        return Cell{std::lround(std::floor(x / cellWidth)), std::lround(std::floor(y / cellHeight))};
    };
    // Each piece by the cell of its trim's corner, in the order of the cells.
    std::vector<std::pair<Cell, std::size_t>> byCell;
    byCell.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        byCell.push_back({cellOf(pieces[i].Trim.X, pieces[i].Trim.Y), i});
    std::sort(byCell.begin(), byCell.end());

    for (Piece& p : pieces) {
        double left = std::max(0.0, p.Grown.X);
        double bottom = std::max(0.0, p.Grown.Y);
        double right = std::min(sheetLong, p.Grown.X + p.Grown.Width);
        double top = std::min(sheetShort, p.Grown.Y + p.Grown.Height);
        const Rect& t = p.Trim;
        const auto measure = [&](const Piece& o) {
            const Rect& u = o.Trim;
            if (Overlap({p.Grown.Y, p.Grown.Y + p.Grown.Height}, {o.Grown.Y, o.Grown.Y + o.Grown.Height})) {
                if (u.X >= t.X + t.Width)
                    right = std::min(right, (t.X + t.Width + u.X) / 2);
                else if (u.X + u.Width <= t.X)
                    left = std::max(left, (u.X + u.Width + t.X) / 2);
            }
            if (Overlap({p.Grown.X, p.Grown.X + p.Grown.Width}, {o.Grown.X, o.Grown.X + o.Grown.Width})) {
                if (u.Y >= t.Y + t.Height)
                    top = std::min(top, (t.Y + t.Height + u.Y) / 2);
                else if (u.Y + u.Height <= t.Y)
                    bottom = std::max(bottom, (u.Y + u.Height + t.Y) / 2);
            }
        };
        // The trims that can come within reach: their corners from a trim's size before the
        // reach around this one to its far side.
        const Cell from = cellOf(t.X - reach - widest, t.Y - reach - tallest);
        const Cell to = cellOf(t.X + t.Width + reach, t.Y + t.Height + reach);
        for (long column = from.first; column <= to.first; ++column) {
            const auto first =
                std::lower_bound(byCell.begin(), byCell.end(), std::pair{Cell{column, from.second}, std::size_t{0}});
            for (auto o = first; o != byCell.end() && o->first.first == column && o->first.second <= to.second; ++o)
                if (&pieces[o->second] != &p)
                    measure(pieces[o->second]);
        }
        p.Clip = {left, bottom, right - left, top - bottom};
    }
}

// Where the back's pieces lie: behind the front's as the sheet turns over, or where none is given
// the front's own.
Rect Behind(Rect r, const std::optional<Turnover>& turnover, const GridGeometry& grid)
{
    if (turnover == Turnover::LeftRight)
        r.X = grid.SheetLong - r.X - r.Width;
    else if (turnover == Turnover::HeadFoot)
        r.Y = grid.SheetShort - r.Y - r.Height;
    return r;
}

// The quarter turns of a page that stands upright on a piece turned or not, or behind it as the
// sheet turns over. Turned pieces lie with their head toward the sheet's left edge. Behind them,
// seen from the back, the head points right after a turn left to right, still left after one head
// to foot; upright pieces stand on their head after one head to foot.
int PieceTurns(int turns, bool turned, const std::optional<Turnover>& turnover)
{
    const int quarter = turned ? 1 : 0;
    if (turnover == Turnover::LeftRight)
        return turns - quarter;
    if (turnover == Turnover::HeadFoot)
        return turns + 2 - quarter;
    return turns + quarter;
}

// The page on every piece of the blocks, or behind each as the sheet turns over; not yet clipped.
std::vector<Piece> LayPieces(const std::vector<OrientedBlock>& blocks, const PiecePage& page, int turns,
                             const std::optional<Turnover>& turnover, const GridGeometry& grid)
{
    std::vector<Piece> pieces;
    int number = 0;
    for (const OrientedBlock& block : blocks) {
        const int pieceTurns = PieceTurns(turns, block.Turned, turnover);
        const std::array<double, 4> bleed = BleedOnSheet(page, pieceTurns);
        const std::vector<int> numbers = NumberRows(block.Block.Pieces, number);
        number += static_cast<int>(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const Rect trim = Behind(block.Block.Pieces[i], turnover, grid);
            pieces.push_back({trim, pieceTurns, Grow(trim, bleed), {}, numbers[i], Quarter(pieceTurns - turns)});
        }
    }
    return pieces;
}

Rect Mirrored(Rect r, double sheetLong)
{
    r.X = sheetLong - r.X - r.Width;
    return r;
}

// A mark as a line from `X, Y` in direction `Towards` for `Length`, on a side of the layout.
struct Ray {
    double X, Y;
    Direction Towards;
    double Length;
    LayoutSide Side;
};

class MarkLayer {
public:
    // `grippers`: the strips the grippers hold, which no mark enters; a mark along one is the
    // loss of its edge's side.
    MarkLayer(double sheetLong, double sheetShort, std::vector<Rect> obstacles, const std::vector<Rect>& grippers)
        : long_(sheetLong), short_(sheetShort), obstacles_(std::move(obstacles)), grippers_(grippers)
    {
        obstacles_.insert(obstacles_.end(), grippers.begin(), grippers.end());
    }

    // The part of the ray on the sheet clear of every obstacle, from its first clear point to
    // the next obstacle; left out where less than ShortestMark would remain.
    void Add(const Ray& ray)
    {
        const bool alongX = ray.Towards == PlusX || ray.Towards == MinusX;
        const double sign = ray.Towards == PlusX || ray.Towards == PlusY ? 1 : -1;
        const double across = alongX ? ray.Y : ray.X;
        const double from = alongX ? ray.X : ray.Y;
        const double extent = alongX ? long_ : short_;
        // A line along a gripper strip, or beyond it off the sheet; one on its inner edge stays.
        if (alongX)
            for (const Rect& strip : grippers_) {
                const bool atEdge = strip.Y == 0;
                if (atEdge ? across < strip.Height - Touching : across > strip.Y + Touching) {
                    cramped_.insert(atEdge ? LayoutSide::Gripper : LayoutSide::Tail);
                    return;
                }
            }
        if (across < 0 || across > (alongX ? short_ : long_)) {
            cramped_.insert(ray.Side);
            return;
        }
        // Distances along the ray, [start, end): on the sheet first.
        double start = std::max(0.0, sign > 0 ? -from : from - extent);
        double end = std::min(ray.Length, sign > 0 ? extent - from : from);
        std::vector<Span> blocked;
        for (const Rect& r : obstacles_) {
            const Span acrossSpan = alongX ? Span{r.Y, r.Y + r.Height} : Span{r.X, r.X + r.Width};
            if (!(acrossSpan.Low + Touching < across && across < acrossSpan.High - Touching))
                continue;
            const double lo = alongX ? r.X : r.Y;
            const double hi = lo + (alongX ? r.Width : r.Height);
            blocked.push_back(sign > 0 ? Span{lo - from, hi - from} : Span{from - hi, from - lo});
        }
        std::sort(blocked.begin(), blocked.end(), [](Span a, Span b) { return a.Low < b.Low; });
        for (const Span& b : blocked) {
            if (b.High <= start + Touching)
                continue;
            if (b.Low <= start + Touching)
                start = b.High;
            else {
                end = std::min(end, b.Low);
                break;
            }
        }
        if (end - start < ray.Length - Touching)
            cramped_.insert(ray.Side);
        if (end - start < ShortestMark)
            return;
        const double x1 = alongX ? from + sign * start : ray.X;
        const double y1 = alongX ? ray.Y : from + sign * start;
        const double x2 = alongX ? from + sign * end : ray.X;
        const double y2 = alongX ? ray.Y : from + sign * end;
        const MarkLine line{x1, y1, x2, y2};
        // A piece's trim line through the middle of the layout is its centre mark's too.
        for (const MarkLine& drawn : lines_)
            if (drawn.X1 == x1 && drawn.Y1 == y1 && drawn.X2 == x2 && drawn.Y2 == y2)
                return;
        lines_.push_back(line);
    }

    const std::vector<MarkLine>& Lines() const { return lines_; }
    const std::set<LayoutSide>& Cramped() const { return cramped_; }

private:
    double long_, short_;
    std::vector<Rect> obstacles_;
    std::vector<Rect> grippers_;
    std::vector<MarkLine> lines_;
    std::set<LayoutSide> cramped_;
};

struct Bounds {
    double X0, Y0, X1, Y1;
};

Bounds BoundsOf(const std::vector<Rect>& pieces)
{
    Bounds b{pieces[0].X, pieces[0].Y, pieces[0].X, pieces[0].Y};
    for (const Rect& r : pieces) {
        b.X0 = std::min(b.X0, r.X);
        b.Y0 = std::min(b.Y0, r.Y);
        b.X1 = std::max(b.X1, r.X + r.Width);
        b.Y1 = std::max(b.Y1, r.Y + r.Height);
    }
    return b;
}

// The trim lines of a block's pieces across one axis, its outer two left out.
std::vector<double> InnerLines(const std::vector<Rect>& pieces, bool alongX, double low, double high)
{
    std::set<double> lines;
    for (const Rect& r : pieces) {
        const double a = alongX ? r.X : r.Y;
        lines.insert(a);
        lines.insert(a + (alongX ? r.Width : r.Height));
    }
    std::vector<double> inner;
    for (double v : lines)
        if (v > low && v < high)
            inner.push_back(v);
    return inner;
}

// 角トンボ at the block's four corners and a line at every piece's trim line along its sides.
void MarkBlock(MarkLayer& layer, const std::vector<Rect>& pieces)
{
    const Bounds b = BoundsOf(pieces);
    const double inner = MarkReach - MarkGap;
    for (const double cx : {b.X0, b.X1}) {
        for (const double cy : {b.Y0, b.Y1}) {
            const Direction outX = cx == b.X0 ? MinusX : PlusX;
            const Direction outY = cy == b.Y0 ? MinusY : PlusY;
            const double sx = outX == PlusX ? 1 : -1;
            const double sy = outY == PlusY ? 1 : -1;
            const LayoutSide sideX = outX == PlusX ? LayoutSide::Right : LayoutSide::Left;
            const LayoutSide sideY = outY == PlusY ? LayoutSide::Tail : LayoutSide::Gripper;
            layer.Add({cx, cy + sy * MarkGap, outY, inner, sideY});
            layer.Add({cx + sx * MarkGap, cy, outX, inner, sideX});
            layer.Add({cx + sx * MarkGap, cy, outY, MarkReach, sideY});
            layer.Add({cx, cy + sy * MarkGap, outX, MarkReach, sideX});
        }
    }
    for (const double x : InnerLines(pieces, true, b.X0, b.X1)) {
        layer.Add({x, b.Y0 - MarkGap, MinusY, inner, LayoutSide::Gripper});
        layer.Add({x, b.Y1 + MarkGap, PlusY, inner, LayoutSide::Tail});
    }
    for (const double y : InnerLines(pieces, false, b.Y0, b.Y1)) {
        layer.Add({b.X0 - MarkGap, y, MinusX, inner, LayoutSide::Left});
        layer.Add({b.X1 + MarkGap, y, PlusX, inner, LayoutSide::Right});
    }
}

// センタートンボ: on the gripper and tail sides at the sheet's middle `cx`, where the press
// centres it, on the left and right at the layout's; a cross, its line across the side from
// 3 mm to 13 mm outside, its line along the side 20 mm long through the middle of that.
void MarkCentres(MarkLayer& layer, const Bounds& b, double cx)
{
    const double inner = MarkReach - MarkGap;
    const double middle = (MarkGap + MarkReach) / 2;
    const double cy = (b.Y0 + b.Y1) / 2;
    const struct {
        double X, Y;
        Direction Out, Along, Back;
        double OutX, OutY;
        LayoutSide Side;
    } sides[] = {
        {cx, b.Y0, MinusY, PlusX, MinusX, 0, -1, LayoutSide::Gripper},
        {cx, b.Y1, PlusY, PlusX, MinusX, 0, 1, LayoutSide::Tail},
        {b.X0, cy, MinusX, PlusY, MinusY, -1, 0, LayoutSide::Left},
        {b.X1, cy, PlusX, PlusY, MinusY, 1, 0, LayoutSide::Right},
    };
    for (const auto& s : sides) {
        layer.Add({s.X + s.OutX * MarkGap, s.Y + s.OutY * MarkGap, s.Out, inner, s.Side});
        const double x = s.X + s.OutX * middle;
        const double y = s.Y + s.OutY * middle;
        layer.Add({x, y, s.Along, CentreHalfAlong, s.Side});
        layer.Add({x, y, s.Back, CentreHalfAlong, s.Side});
    }
}

// The triangle's height: up to TriangleHeight, below every obstacle over the middle of the edge.
double TriangleRoom(const std::vector<Rect>& obstacles, double middle)
{
    double room = TriangleHeight;
    for (const Rect& r : obstacles)
        if (Overlap({r.X, r.X + r.Width}, {middle - TriangleHalfBase, middle + TriangleHalfBase}))
            room = std::min(room, r.Y);
    return room;
}

Rect InPoints(const Rect& r)
{
    return {PointsOf(r.X), PointsOf(r.Y), PointsOf(r.Width), PointsOf(r.Height)};
}

ImposedSide SideOf(const GridGeometry& grid, const std::vector<Piece>& pieces, const PiecePage& page,
                   const std::vector<MarkLine>& marks, const std::optional<std::array<double, 6>>& triangle)
{
    ImposedSide side{PointsOf(grid.SheetLong), PointsOf(grid.SheetShort), {}, marks, triangle};
    for (const Piece& p : pieces) {
        const Rect trim = InPoints(p.Trim);
        side.Pieces.push_back(
            {trim, InPoints(p.Clip), PlacementMatrix(page.Trim, p.Turns, trim), false, p.Number, p.Quarters});
    }
    return side;
}

MarkLine InPoints(const MarkLine& m)
{
    return {PointsOf(m.X1), PointsOf(m.Y1), PointsOf(m.X2), PointsOf(m.Y2)};
}

std::vector<Rect> InPoints(const std::vector<Rect>& rects)
{
    std::vector<Rect> out;
    for (const Rect& r : rects)
        out.push_back(InPoints(r));
    return out;
}

MarkLine Mirrored(const MarkLine& m, double sheetLong)
{
    return {sheetLong - m.X1, m.Y1, sheetLong - m.X2, m.Y2};
}

}  // namespace

std::array<double, 6> PlacementMatrix(const PageBox& pageTrim, int turns, const Rect& trim)
{
    const auto [a, b, c, d] = Rotation(turns);
    const double cx = (pageTrim.X0 + pageTrim.X1) / 2;
    const double cy = (pageTrim.Y0 + pageTrim.Y1) / 2;
    const double e = trim.X + trim.Width / 2 - (a * cx + c * cy);
    const double f = trim.Y + trim.Height / 2 - (b * cx + d * cy);
    return {a, b, c, d, e, f};
}

float FieldMillimetres(double mm)
{
    return RoundHundredths(static_cast<float>(mm));
}

PageSize ShownSize(const PiecePage& page)
{
    const double w = MillimetresOf(Width(page.Trim));
    const double h = MillimetresOf(Height(page.Trim));
    return Quarter(page.Rotate / 90) % 2 ? PageSize{w, h} : PageSize{h, w};
}

std::optional<int> UprightTurns(const PiecePage& page, const JobInput& job)
{
    const PageSize shown = ShownSize(page);
    const int undoRotate = Quarter(-page.Rotate / 90);
    if (Near(shown.Height, job.PieceHeight) && Near(shown.Width, job.PieceWidth))
        return undoRotate;
    if (Near(shown.Height, job.PieceWidth) && Near(shown.Width, job.PieceHeight))
        return Quarter(undoRotate + 1);
    return std::nullopt;
}

JobInput JobOfPage(JobInput settings, const PiecePage& page)
{
    const PageSize shown = ShownSize(page);
    settings.PieceHeight = FieldMillimetres(shown.Height);
    settings.PieceWidth = FieldMillimetres(shown.Width);
    return settings;
}

std::string SizeMismatchText(int pageNumber, const PiecePage& page, const JobInput& job)
{
    const PageSize shown = ShownSize(page);
    const auto mm = [](double v) { return SizeText(FieldMillimetres(v)); };
    return "page " + std::to_string(pageNumber) + " is " + mm(shown.Height) + " x " + mm(shown.Width) +
           " mm (height x width), the job " + SizeText(job.PieceHeight) + " x " + SizeText(job.PieceWidth) + " mm";
}

std::string SheetTitle(const JobInput& job, const SheetSpec& sheet)
{
    return SizeText(job.PieceHeight) + " x " + SizeText(job.PieceWidth) + " mm, ドブ " +
           std::to_string(job.HeightGutter) + " x " + std::to_string(job.WidthGutter) + " mm, 裁ち代 " +
           std::to_string(job.TrimAllowance) + " mm, on " + sheet.Caption + " " + std::to_string(sheet.LongSide) +
           " x " + std::to_string(sheet.ShortSide) + " mm";
}

PageTurns TurnsOfPages(const std::vector<PiecePage>& pages, const JobInput& job)
{
    PageTurns turns;
    for (std::size_t i = 0; i < pages.size() && i < turns.Turns.size(); ++i) {
        const std::optional<int> upright = UprightTurns(pages[i], job);
        if (!upright) {
            turns.Mismatched = static_cast<int>(i + 1);
            return turns;
        }
        turns.Turns[i] = *upright;
    }
    return turns;
}

std::optional<ImposedSheet> ImposeLayout(const SheetGeometry& sheet, Layouts kind, const std::vector<PiecePage>& pages,
                                         const std::array<int, 2>& turns)
{
    const std::optional<std::vector<OrientedBlock>> blocks = BlocksOf(sheet, kind);
    std::size_t pieces = 0;
    for (const OrientedBlock& block : blocks.value_or(std::vector<OrientedBlock>{}))
        pieces += block.Block.Pieces.size();
    if (pieces == 0 || pages.empty())
        return std::nullopt;
    return ImposeSheet(sheet.Grid, *blocks, pages.front(), turns[0], pages.size() > 1 ? &pages[1] : nullptr, turns[1]);
}

namespace {

double Clamped(double v, double low, double high)
{
    return std::min(std::max(v, low), high);
}

// A rectangle moved `dx` along x and cut to [low, high]; what is left of it, none as no width.
Rect MovedWithin(Rect r, double dx, double low, double high)
{
    const double x0 = Clamped(r.X + dx, low, high);
    const double x1 = Clamped(r.X + r.Width + dx, low, high);
    r.X = x0;
    r.Width = x1 - x0;
    return r;
}

// How far the blocks' pieces move to stand with their middle on the sheet's.
double CentringShift(const std::vector<const PieceBlock*>& blocks, double sheetLong)
{
    double low = 0, high = 0;
    bool any = false;
    for (const PieceBlock* b : blocks)
        for (const Rect& r : b->Pieces) {
            low = any ? std::min(low, r.X) : r.X;
            high = any ? std::max(high, r.X + r.Width) : r.X + r.Width;
            any = true;
        }
    return any ? sheetLong / 2 - (low + high) / 2 : 0;
}

// The block's pieces, leftover strips and, where `moveArea`, its area moved, what lies beyond the
// effective area cut off.
void MoveBlock(PieceBlock& block, double dx, const Rect& effective, bool moveArea)
{
    const double low = effective.X, high = effective.X + effective.Width;
    for (Rect& r : block.Pieces)
        r.X += dx;
    if (moveArea)
        block.Area = MovedWithin(block.Area, dx, low, high);
    block.LeftoverLong = MovedWithin(block.LeftoverLong, dx, low, high);
    block.LeftoverShort = MovedWithin(block.LeftoverShort, dx, low, high);
}

void MoveCut(Cut& cut, double dx, double sheetLong)
{
    for (double* x : {&cut.X1, &cut.X2})
        if (*x != 0 && *x != sheetLong)
            *x += dx;
}

// One kind's blocks and cuts moved together.
void CentreKind(std::vector<OrientedBlock*> blocks, std::vector<Cut*> cuts, const GridGeometry& grid,
                double* cutAt = nullptr)
{
    const double sheetLong = grid.SheetLong;
    std::vector<const PieceBlock*> laid;
    for (const OrientedBlock* b : blocks)
        laid.push_back(&b->Block);
    const double dx = CentringShift(laid, sheetLong);
    if (dx == 0)
        return;
    for (OrientedBlock* b : blocks)
        MoveBlock(b->Block, dx, grid.Effective(), true);
    for (Cut* c : cuts)
        MoveCut(*c, dx, sheetLong);
    if (cutAt)
        *cutAt += dx;
}

}  // namespace

void CentreAcross(SheetGeometry& sheet)
{
    GridGeometry& grid = sheet.Grid;
    // The grid's area is the effective area itself, which stays.
    MoveBlock(grid.Block, CentringShift({&grid.Block}, grid.SheetLong), grid.Effective(), false);
    if (sheet.Mixed) {
        MixedLayout& m = *sheet.Mixed;
        CentreKind({&m.First, &m.Second}, {}, grid, m.Direction == CutDirection::AcrossLong ? &m.CutAt : nullptr);
    }
    const auto pointers = [](std::vector<OrientedBlock>& blocks) {
        std::vector<OrientedBlock*> out;
        for (OrientedBlock& b : blocks)
            out.push_back(&b);
        return out;
    };
    if (sheet.Optimal) {
        std::vector<Cut*> cuts;
        for (Cut& c : sheet.Optimal->Cuts)
            cuts.push_back(&c);
        CentreKind(pointers(sheet.Optimal->Blocks), cuts, grid);
    }
    if (sheet.Any)
        CentreKind(pointers(sheet.Any->Blocks), {}, grid);
}

std::optional<std::vector<OrientedBlock>> BlocksOf(const SheetGeometry& sheet, Layouts kind)
{
    const std::vector<OrientedBlock> grid{
        {sheet.Grid.Block, sheet.Grid.Turned, sheet.Grid.Long.Count, sheet.Grid.Short.Count}};
    switch (kind) {
        case Layouts::Mixed:
            if (sheet.Mixed)
                return std::vector<OrientedBlock>{sheet.Mixed->First, sheet.Mixed->Second};
            return grid;
        case Layouts::Optimal:
            if (sheet.Optimal)
                return sheet.Optimal->Blocks;
            return std::nullopt;
        case Layouts::Any:
            if (sheet.Any)
                return sheet.Any->Blocks;
            return std::nullopt;
        case Layouts::Grid:
            break;
    }
    return grid;
}

std::vector<Cut> CutsOf(const SheetGeometry& sheet, Layouts kind)
{
    if (kind == Layouts::Mixed && sheet.Mixed)
        return {SheetCut(*sheet.Mixed, sheet.Grid)};
    if (kind == Layouts::Optimal && sheet.Optimal)
        return sheet.Optimal->Cuts;
    return {};
}

namespace {

// The marks of a plate: clear of the obstacles (the pieces' clips, both sides' seen through the
// sheet), around each group of pieces and the layout of them all, and the triangle.
struct PlateMarks {
    std::vector<MarkLine> Marks;  // points
    std::optional<std::array<double, 6>> Triangle;
    std::vector<LayoutSide> Cramped;
};

PlateMarks MarkPlate(const GridGeometry& grid, std::vector<Rect> obstacles,
                     const std::vector<std::vector<Rect>>& groups, const std::vector<Rect>& grippers)
{
    // The triangle marks the gripper edge at the sheet's middle, in the grippers' margin, which
    // no other mark enters.
    const double middle = static_cast<double>(grid.SheetLong) / 2;
    const double room = TriangleRoom(obstacles, middle);
    PlateMarks plate;
    if (room >= ShortestTriangle) {
        const double half = TriangleHalfBase * room / TriangleHeight;
        plate.Triangle = {PointsOf(middle), 0, PointsOf(middle + half), PointsOf(room), PointsOf(middle - half),
                          PointsOf(room)};
        obstacles.push_back({middle - half, 0, 2 * half, room});
    }

    MarkLayer layer(grid.SheetLong, grid.SheetShort, obstacles, grippers);
    std::vector<Rect> all;
    for (const std::vector<Rect>& group : groups) {
        if (group.empty())
            continue;
        MarkBlock(layer, group);
        all.insert(all.end(), group.begin(), group.end());
    }
    if (!all.empty())
        MarkCentres(layer, BoundsOf(all), middle);
    for (const MarkLine& m : layer.Lines())
        plate.Marks.push_back(InPoints(m));
    std::set<LayoutSide> cramped = layer.Cramped();
    if (!plate.Triangle)
        cramped.insert(LayoutSide::Gripper);
    plate.Cramped.assign(cramped.begin(), cramped.end());
    return plate;
}

// The strips the grippers hold: along the gripper edge, and for a sheet turned head to foot
// along the tail too, which grips its other side.
std::vector<Rect> GripperStrips(const GridGeometry& grid, bool tailToo)
{
    const double l = grid.SheetLong, s = grid.SheetShort, g = grid.Grippers;
    if (g <= 0)
        return {};
    std::vector<Rect> strips{{0, 0, l, g}};
    if (tailToo)
        strips.push_back({0, s - g, l, g});
    return strips;
}

// Each piece's clip cut off at the grippers' strips; how far the deepest piece lies under them.
double ClipAtGrippers(std::vector<Piece>& pieces, const std::vector<Rect>& strips)
{
    double under = 0;
    for (Piece& p : pieces)
        for (const Rect& strip : strips) {
            const bool atEdge = strip.Y == 0;
            Rect& c = p.Clip;
            if (atEdge) {
                under = std::max(under, strip.Height - p.Trim.Y);
                const double top = c.Y + c.Height;
                c.Y = std::max(c.Y, strip.Height);
                c.Height = std::max(0.0, top - c.Y);
            } else {
                under = std::max(under, p.Trim.Y + p.Trim.Height - strip.Y);
                c.Height = std::max(0.0, std::min(c.Y + c.Height, strip.Y) - c.Y);
            }
        }
    return under;
}

}  // namespace

ImposedSheet ImposeSheet(const GridGeometry& grid, const std::vector<OrientedBlock>& blocks, const PiecePage& front,
                         int frontTurns, const PiecePage* back, int backTurns)
{
    const std::vector<Rect> grippers = GripperStrips(grid, false);
    std::vector<Piece> fronts = LayPieces(blocks, front, frontTurns, std::nullopt, grid);
    ClipPieces(fronts, grid.SheetLong, grid.SheetShort);
    double under = ClipAtGrippers(fronts, grippers);
    std::vector<Piece> backs;
    if (back) {
        backs = LayPieces(blocks, *back, backTurns, Turnover::LeftRight, grid);
        ClipPieces(backs, grid.SheetLong, grid.SheetShort);
        under = std::max(under, ClipAtGrippers(backs, grippers));
    }

    // The marks stand clear of the pieces on both sides, the back's seen through the sheet.
    std::vector<Rect> obstacles;
    for (const Piece& p : fronts)
        obstacles.push_back(p.Clip);
    for (const Piece& p : backs)
        obstacles.push_back(Mirrored(p.Clip, grid.SheetLong));
    std::vector<std::vector<Rect>> groups;
    for (const OrientedBlock& block : blocks)
        groups.push_back(block.Block.Pieces);
    const PlateMarks plate = MarkPlate(grid, std::move(obstacles), groups, grippers);

    ImposedSheet sheet{SideOf(grid, fronts, front, plate.Marks, plate.Triangle), std::nullopt, plate.Cramped, under,
                       InPoints(grippers)};
    if (back) {
        std::vector<MarkLine> mirrored;
        for (const MarkLine& m : plate.Marks)
            mirrored.push_back(Mirrored(m, sheet.Front.Width));
        // The triangle stands at the middle of the edge: the same on both sides.
        sheet.Back = SideOf(grid, backs, *back, mirrored, plate.Triangle);
    }
    return sheet;
}

ImposedSheet ImposeOnePlate(const GridGeometry& grid, const std::vector<OrientedBlock>& fronts, Turnover turnover,
                            const PiecePage& front, int frontTurns, const PiecePage& back, int backTurns)
{
    std::vector<Piece> pieces = LayPieces(fronts, front, frontTurns, std::nullopt, grid);
    const std::size_t frontCount = pieces.size();
    const std::vector<Piece> backs = LayPieces(fronts, back, backTurns, turnover, grid);
    pieces.insert(pieces.end(), backs.begin(), backs.end());
    // One plate: the backs' bleed meets the fronts' as any neighbour's does.
    ClipPieces(pieces, grid.SheetLong, grid.SheetShort);
    const std::vector<Rect> grippers = GripperStrips(grid, turnover == Turnover::HeadFoot);
    const double under = ClipAtGrippers(pieces, grippers);

    // The other side prints the same plate, so its pieces stand where this side's do.
    std::vector<Rect> obstacles;
    for (const Piece& p : pieces)
        obstacles.push_back(p.Clip);
    std::vector<std::vector<Rect>> groups;
    for (const OrientedBlock& block : fronts) {
        groups.push_back(block.Block.Pieces);
        std::vector<Rect> behind;
        for (const Rect& r : block.Block.Pieces)
            behind.push_back(Behind(r, turnover, grid));
        groups.push_back(std::move(behind));
    }
    const PlateMarks plate = MarkPlate(grid, std::move(obstacles), groups, grippers);

    // Each piece's content by its own page: the fronts first, then the backs.
    ImposedSide side{PointsOf(grid.SheetLong), PointsOf(grid.SheetShort), {}, plate.Marks, plate.Triangle};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const Rect trim = InPoints(p.Trim);
        const PiecePage& page = i < frontCount ? front : back;
        side.Pieces.push_back(
            {trim, InPoints(p.Clip), PlacementMatrix(page.Trim, p.Turns, trim), i >= frontCount, p.Number, p.Quarters});
    }
    return {std::move(side), std::nullopt, plate.Cramped, under, InPoints(grippers)};
}

namespace {

// A gang's piece with its page, not yet clipped.
struct GangLaid {
    Piece Laid;
    const PiecePage* Page;
    std::size_t Item;
    bool Back;
};

GangLaid LayGangPiece(const GangPiece& piece, const Rect& trim, const PiecePage& page, int upright,
                      const std::optional<Turnover>& turnover, int number, bool back)
{
    const int turns = PieceTurns(upright, piece.Turned, turnover);
    return {{trim, turns, Grow(trim, BleedOnSheet(page, turns)), {}, number, Quarter(turns - upright)},
            &page,
            piece.Item,
            back};
}

void ClipGang(std::vector<GangLaid>& laid, const GridGeometry& grid)
{
    std::vector<Piece> pieces;
    for (const GangLaid& l : laid)
        pieces.push_back(l.Laid);
    ClipPieces(pieces, grid.SheetLong, grid.SheetShort);
    for (std::size_t i = 0; i < laid.size(); ++i)
        laid[i].Laid.Clip = pieces[i].Clip;
}

double ClipGangAtGrippers(std::vector<GangLaid>& laid, const std::vector<Rect>& strips)
{
    double under = 0;
    for (GangLaid& l : laid) {
        std::vector<Piece> one{l.Laid};
        under = std::max(under, ClipAtGrippers(one, strips));
        l.Laid.Clip = one.front().Clip;
    }
    return under;
}

ImposedSide GangSide(const GridGeometry& grid, const std::vector<GangLaid>& laid, std::vector<MarkLine> marks,
                     const std::optional<std::array<double, 6>>& triangle)
{
    ImposedSide side{PointsOf(grid.SheetLong), PointsOf(grid.SheetShort), {}, std::move(marks), triangle};
    for (const GangLaid& l : laid) {
        const Rect trim = InPoints(l.Laid.Trim);
        side.Pieces.push_back({trim, InPoints(l.Laid.Clip), PlacementMatrix(l.Page->Trim, l.Laid.Turns, trim), l.Back,
                               l.Laid.Number, l.Laid.Quarters, l.Item});
    }
    return side;
}

}  // namespace

ImposedSheet ImposeGangForm(const SheetSpec& sheet, const GangForm& form, const std::vector<ItemPages>& pages)
{
    GridGeometry grid;
    grid.SheetLong = sheet.LongSide;
    grid.SheetShort = sheet.ShortSide;
    grid.Grippers = sheet.Gripper;
    const PrintingMethod& method = NameOf(form.Of);
    const bool onePlate = LaysHalves(form.Of);
    const std::size_t fronts = onePlate ? form.Pieces.size() / 2 : form.Pieces.size();

    std::vector<GangLaid> front, back;
    for (std::size_t i = 0; i < fronts; ++i) {
        const GangPiece& piece = form.Pieces[i];
        const ItemPages& item = pages[piece.Item];
        front.push_back(
            LayGangPiece(piece, piece.Place, item.Front, item.FrontTurns, std::nullopt, static_cast<int>(i) + 1, false));
        if (!item.Back)
            continue;
        if (onePlate) {
            const GangPiece& behind = form.Pieces[fronts + i];
            front.push_back(LayGangPiece(behind, behind.Place, *item.Back, item.BackTurns, method.Back,
                                         static_cast<int>(i) + 1, true));
        } else if (method.Back) {
            back.push_back(LayGangPiece(piece, Behind(piece.Place, Turnover::LeftRight, grid), *item.Back,
                                        item.BackTurns, Turnover::LeftRight, static_cast<int>(i) + 1, true));
        }
    }
    const std::vector<Rect> grippers = GripperStrips(grid, GripsTail(form.Of));
    ClipGang(front, grid);
    double under = ClipGangAtGrippers(front, grippers);
    ClipGang(back, grid);
    under = std::max(under, ClipGangAtGrippers(back, grippers));

    // Marks clear of both sides' pieces, around each piece of the plate, the back's seen through
    // the sheet.
    std::vector<Rect> obstacles;
    std::vector<std::vector<Rect>> groups;
    for (const GangLaid& l : front) {
        obstacles.push_back(l.Laid.Clip);
        groups.push_back({l.Laid.Trim});
    }
    for (const GangLaid& l : back)
        obstacles.push_back(Mirrored(l.Laid.Clip, grid.SheetLong));
    const PlateMarks plate = MarkPlate(grid, std::move(obstacles), groups, grippers);

    ImposedSheet imposed{GangSide(grid, front, plate.Marks, plate.Triangle), std::nullopt, plate.Cramped, under,
                         InPoints(grippers)};
    if (!back.empty()) {
        std::vector<MarkLine> mirrored;
        for (const MarkLine& m : plate.Marks)
            mirrored.push_back(Mirrored(m, imposed.Front.Width));
        imposed.Back = GangSide(grid, back, std::move(mirrored), plate.Triangle);
    }
    return imposed;
}

}  // namespace tavrino
