/*
 * Turns a job and one press sheet into an imposed plate and its cut lines. ImposeJob lays out the
 * sheet and passes the geometry to ImposeLaid. Methods that lay halves get this sheet's own grid
 * layout; other methods place the whole catalogue and take the indexed sheet. ImposeLaid either
 * imposes that layout directly or, for half-laying methods, goes through ImposeHalves. Every cut
 * is converted with PointsOf only as it is stored.
 */
#include "engine/imposejob.h"

#include "engine/format.h"
#include "engine/halves.h"

namespace tavrino {

namespace {

// Converts all four coordinates through PointsOf; every cut stored in an ImposedJob passes through
// here.
Cut InPoints(const Cut& c)
{
    return {PointsOf(c.X1), PointsOf(c.Y1), PointsOf(c.X2), PointsOf(c.Y2)};
}

// A cut of the half's layout on the press sheet: moved into the fronts' half, and where it reaches
// an edge of the half, out to the edge of the paper the first cut left (the sheet's edge or the
// line between the halves).
Cut OnFrontsPaper(const Cut& c, const Rect& half, const Rect& paper)
{
    // Exact comparison: a coordinate of 0 or of the half's full width goes out to the paper's
    // edge, others shift by the half's origin; e.g. half.X 5, width 300, paper width 311 gives
    // 0→0, 300→311, 100→105.
    const auto x = [&](double v) {
        return v == 0 ? paper.X : v == half.Width ? paper.X + paper.Width : half.X + v;
    };
    const auto y = [&](double v) {
        return v == 0 ? paper.Y : v == half.Height ? paper.Y + paper.Height : half.Y + v;
    };
    return {x(c.X1), y(c.Y1), x(c.X2), y(c.Y2)};
}

// Mirrors a front cut onto the other half: tumble flips Y about the short side, other methods flip
// X about the long side; e.g. long side 622 turns X 100 into 522.
Cut Behind(const Cut& c, const SheetSpec& sheet, Method method)
{
    if (method == Method::Tumble)
        return {c.X1, sheet.ShortSide - c.Y1, c.X2, sheet.ShortSide - c.Y2};
    return {sheet.LongSide - c.X1, c.Y1, sheet.LongSide - c.X2, c.Y2};
}

std::optional<ImposedJob> ImposeHalves(const JobInput& job, const SheetSpec& sheet, const GridGeometry& grid,
                                       Layouts kind, Method way, const std::vector<PiecePage>& pages,
                                       const std::array<int, 2>& turns)
{
    const std::optional<HalvedSheet> halves = LayHalves(job, sheet, EvaluateSheet(job, sheet), way, kind);
    // Two pages are needed, one per face of the fronts' plate; fewer yields nothing.
    if (!halves || pages.size() < 2)
        return std::nullopt;
    // Tumble turns head to foot, other methods left to right; pages[0] with turns[0] and pages[1]
    // with turns[1] go in that order.
    ImposedJob imposed{ImposeOnePlate(grid, halves->Fronts,
                                      way == Method::Tumble ? Turnover::HeadFoot : Turnover::LeftRight, pages[0],
                                      turns[0], pages[1], turns[1]),
                       {}};
    const Cut between = MirrorLineOf(sheet, way);
    // The fronts' paper: for tumble the full long side from 0 up to the line's Y1, otherwise
    // everything from 0 to its X1.
    const Rect paper = way == Method::Tumble ? Rect{0, 0, double(sheet.LongSide), between.Y1}
                                             : Rect{0, 0, between.X1, double(sheet.ShortSide)};
    std::vector<Cut> fronts;
    for (const Cut& c : CutsOf(halves->Half, kind))
        fronts.push_back(OnFrontsPaper(c, halves->FrontHalf, paper));
    // Cuts are stored as the mirror line first, then the fronts' cuts, then their mirrored copies
    // in the same order.
    imposed.Cuts.push_back(InPoints(between));
    for (const Cut& c : fronts)
        imposed.Cuts.push_back(InPoints(c));
    for (const Cut& c : fronts)
        imposed.Cuts.push_back(InPoints(Behind(c, sheet, way)));
    return imposed;
}

}  // namespace

std::optional<ImposedJob> ImposeJob(const JobInput& job, const Catalogue& sheets, std::size_t sheet, Layouts kind,
                                    const std::optional<Method>& way, const std::vector<PiecePage>& pages,
                                    const std::array<int, 2>& turns)
{
    // Turn and tumble lay the half's layouts of their own, on the sheet's grid.
    const bool halves = way && LaysHalves(*way);
    // Only the half-laying branch places this sheet alone; the other indexes the placed catalogue,
    // so sheet must be in range for both.
    const SheetGeometry geometry =
        halves ? PlaceSheet(job, sheets[sheet], EvaluateSheet(job, sheets[sheet]), Layouts::Grid)
               : PlaceSheets(job, EvaluateSheets(job, sheets), kind, sheets)[sheet];
    return ImposeLaid(job, sheets[sheet], geometry, kind, way, pages, turns);
}

std::optional<ImposedJob> ImposeLaid(const JobInput& job, const SheetSpec& sheet, const SheetGeometry& geometry,
                                     Layouts kind, const std::optional<Method>& way,
                                     const std::vector<PiecePage>& pages, const std::array<int, 2>& turns)
{
    if (way && LaysHalves(*way))
        return ImposeHalves(job, sheet, geometry.Grid, kind, *way, pages, turns);
    std::optional<ImposedSheet> laid = ImposeLayout(geometry, kind, pages, turns);
    if (!laid)
        return std::nullopt;
    ImposedJob imposed{std::move(*laid), {}};
    for (const Cut& c : CutsOf(geometry, kind))
        imposed.Cuts.push_back(InPoints(c));
    return imposed;
}

std::string NoPieceText(const SheetSpec& sheet, const JobInput& job)
{
    // The message gives height before width.
    return sheet.Caption + " holds no piece of " + SizeText(job.PieceHeight) + " x " + SizeText(job.PieceWidth) +
           " mm";
}

PiecePage BlankPage(const JobInput& job)
{
    // A trim box at the origin with the piece's size, used for both boxes.
    const PageBox trim{0, 0, PointsOf(job.PieceWidth), PointsOf(job.PieceHeight)};
    return {trim, trim, 0};
}

}  // namespace tavrino
