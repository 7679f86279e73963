#include "engine/impose.h"

#include "engine/format.h"
#include "engine/halves.h"

namespace tavrino {

namespace {

Cut InPoints(const Cut& c)
{
    return {PointsOf(c.X1), PointsOf(c.Y1), PointsOf(c.X2), PointsOf(c.Y2)};
}

// A cut of the half's layout on the press sheet: moved into the fronts' half, and where it reaches
// an edge of the half, out to the edge of the paper the first cut left (the sheet's edge or the
// line between the halves).
Cut OnFrontsPaper(const Cut& c, const Rect& half, const Rect& paper)
{
    const auto x = [&](double v) { return v == 0 ? paper.X : v == half.Width ? paper.X + paper.Width : half.X + v; };
    const auto y = [&](double v) {
        return v == 0 ? paper.Y : v == half.Height ? paper.Y + paper.Height : half.Y + v;
    };
    return {x(c.X1), y(c.Y1), x(c.X2), y(c.Y2)};
}

// The cuts of the halves: the line between them, then the half's in the fronts' half and, mirrored,
// in the backs'.
std::vector<Cut> HalvesCuts(const SheetSpec& sheet, const HalvedSheet& halves, Method method, Layouts kind)
{
    const Cut between = MirrorLineOf(sheet, method);
    const Rect paper = method == Method::Tumble ? Rect{0, 0, double(sheet.LongSide), between.Y1}
                                                : Rect{0, 0, between.X1, double(sheet.ShortSide)};
    std::vector<Cut> fronts;
    for (const Cut& c : CutsOf(halves.Half, kind))
        fronts.push_back(OnFrontsPaper(c, halves.FrontHalf, paper));
    std::vector<Cut> cuts{InPoints(between)};
    for (const Cut& c : fronts)
        cuts.push_back(InPoints(c));
    for (const Cut& c : fronts) {
        const Cut behind = method == Method::Tumble
                               ? Cut{c.X1, sheet.ShortSide - c.Y1, c.X2, sheet.ShortSide - c.Y2}
                               : Cut{sheet.LongSide - c.X1, c.Y1, sheet.LongSide - c.X2, c.Y2};
        cuts.push_back(InPoints(behind));
    }
    return cuts;
}

}  // namespace

MethodImposition ImposeByMethod(const JobInput& job, const SheetSpec& sheet, const SheetGeometry& geometry,
                                Layouts kind, std::optional<Method> method, const std::vector<PiecePage>& pages,
                                const std::array<int, 2>& turns)
{
    MethodImposition imposed;
    if (!method || !LaysHalves(*method)) {
        imposed.Sheet = ImposeLayout(geometry, kind, pages, turns);
        for (const Cut& c : CutsOf(geometry, kind))
            imposed.Cuts.push_back(InPoints(c));
    } else if (pages.size() < 2) {
        imposed.Fault = ImposeFault::NoBackPage;
        return imposed;
    } else if (const std::optional<HalvedSheet> halves =
                   LayHalves(job, sheet, EvaluateSheet(job, sheet), *method, kind)) {
        imposed.Sheet = ImposeOnePlate(geometry.Grid, halves->Fronts, *NameOf(*method).Back, pages[0], turns[0],
                                       pages[1], turns[1]);
        imposed.Cuts = HalvesCuts(sheet, *halves, *method, kind);
    }
    if (!imposed.Sheet) {
        imposed.Fault = ImposeFault::NoPiece;
        imposed.Cuts.clear();
    }
    return imposed;
}

SheetGeometry PlaceInList(const JobInput& job, const Catalogue& sheets, std::size_t sheet, Layouts kind)
{
    return PlaceSheets(job, EvaluateSheets(job, sheets), kind, sheets)[sheet];
}

PiecePage BlankPage(const JobInput& job)
{
    const PageBox trim{0, 0, PointsOf(job.PieceWidth), PointsOf(job.PieceHeight)};
    return {trim, trim, 0};
}

std::string NoPieceText(const SheetSpec& sheet, const JobInput& job)
{
    return sheet.Caption + " holds no piece of " + SizeText(job.PieceHeight) + " x " + SizeText(job.PieceWidth) +
           " mm";
}

}  // namespace tavrino
