// The imposed press sheet (面付け): where each piece of the customer's page goes, turned how and
// clipped where, and the trim marks around it, for writing as a PDF. Sheet coordinates as in
// geometry.h (x along the long side from its left edge, y from the gripper edge), in PDF points
// (mm × 72 / 25.4), y up: the gripper edge at the bottom of the page.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gang.h"
#include "engine/geometry.h"
#include "engine/job.h"
#include "engine/layouts.h"
#include "engine/methods.h"

namespace tavrino {

constexpr double PointsOf(double mm)
{
    return mm * 72 / 25.4;
}

constexpr double MillimetresOf(double points)
{
    return points * 25.4 / 72;
}

// A length in mm as the size fields hold it: single precision, to 0.01 mm. A page's trim and an
// XJDF's sizes in points come in through it.
float FieldMillimetres(double mm);

// A rectangle of a PDF page in its user space, in points.
struct PageBox {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // lower left, upper right
};

// A page of the customer's PDF as it bears on imposing it: its finished size (the TrimBox, else
// the CropBox, else the MediaBox), its bleed (the BleedBox within the MediaBox, else the CropBox
// where it reaches beyond the trim; else the trim itself, HasBleed false) and its /Rotate, a
// multiple of 90 degrees clockwise.
struct PiecePage {
    PageBox Trim;
    PageBox Bleed;
    int Rotate = 0;
    bool HasBleed = false;
};

// Within this the page's trim is the job's size (mm).
inline constexpr double PageSizeTolerance = 0.1;

// The page's trim as shown (after /Rotate), in mm: たて (height) and よこ (width).
struct PageSize {
    double Height = 0;
    double Width = 0;
};
PageSize ShownSize(const PiecePage& page);

// Quarter turns anticlockwise that stand the page's content upright as the job's piece: the
// /Rotate undone, and one more where the trim is the job turned; none where the trim is neither.
std::optional<int> UprightTurns(const PiecePage& page, const JobInput& job);

// The page's size as the job's, where the command gives none: to 0.01 mm, as the fields hold it.
JobInput JobOfPage(JobInput settings, const PiecePage& page);

// "page 1 is 210 × 297 mm (たて × よこ), the job 297 × 210 mm".
std::string SizeMismatchText(int pageNumber, const PiecePage& page, const JobInput& job);

// The press sheet's title, for its PDF's document information: the job and the sheet,
// "100 x 50 mm, ドブ 3 x 3 mm, 裁ち代 2 mm, on Ａ判半裁 622 x 438 mm".
std::string SheetTitle(const JobInput& job, const SheetSpec& sheet);

// The sides of a layout, for where marks found no room, and their names in the command's table
// and the window's message (余白不足).
enum class LayoutSide { Gripper, Tail, Left, Right };
inline constexpr std::array<std::string_view, 4> LayoutSideNames{"咥え", "咥尻", "左", "右"};

// One piece on a side of the press sheet: the page's content mapped by Matrix (a PDF matrix
// [a b c d e f]: user space to sheet points), painted inside Clip, its trim at Trim.
struct PiecePlacement {
    Rect Trim;  // points
    Rect Clip;  // points: the trim and as much of the bleed as is the piece's own
    std::array<double, 6> Matrix{};
    bool BackPage = false;  // the customer's back page, on a plate that prints both sides; for a
                            // gang, wherever it lays its item's back
    int Number = 0;         // as the drawing numbers it; a back as the front it stands behind
    int Quarters = 0;       // the piece's quarter turns anticlockwise from upright; odd: turned
    std::size_t Source = 0; // a gang's item whose page it lays; 0 for a job alone
};

struct MarkLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // points
};

// The PDF matrix that turns a page `turns` quarter turns anticlockwise and moves it so that its
// trim's centre is the centre of `trim` (sheet points).
std::array<double, 6> PlacementMatrix(const PageBox& pageTrim, int turns, const Rect& trim);

// One side of the sheet as printed: its pieces, the marks in registration colour (lines of
// MarkWidth) and the triangle at the middle of the gripper edge (none where there is no room).
// Of the rest nothing enters the grippers' margin: the marks stop short of it, the pieces are
// clipped at it.
struct ImposedSide {
    double Width = 0, Height = 0;  // points: the long side, the short side
    std::vector<PiecePlacement> Pieces;
    std::vector<MarkLine> Marks;
    std::optional<std::array<double, 6>> Triangle;  // x, y of its three corners
};

inline constexpr double MarkWidth = PointsOf(0.1);

struct ImposedSheet {
    ImposedSide Front;
    std::optional<ImposedSide> Back;  // the sheet turned over left to right
    std::vector<LayoutSide> Cramped;  // where a mark was shortened or left out, in enum order
    double UnderGrippers = 0;         // mm of the pieces nearest the gripper edge that the bite
                                      // lays under the grippers: clipped, not printed
    std::vector<Rect> Grippers;       // points: the strips the grippers hold, where nothing prints
};

// Each layout of the sheet moved along the long side so that its pieces stand centred across the
// sheet, where the press centres it, within the effective area: its pieces, their blocks' areas
// and leftover strips (cut to the effective area) and its cuts with them; a cut's end at the
// sheet's edge stays there, and so does the grid's area, the effective area itself. The one
// placement the JSON, the drawing, the PDF and the cut data show.
void CentreAcross(SheetGeometry& sheet);

// The blocks of `kind` in the sheet's layouts: the grid's where the two-block layout does not
// beat it; none for the best guillotine layout where it was not laid.
std::optional<std::vector<OrientedBlock>> BlocksOf(const SheetGeometry& sheet, Layouts kind);

// The cuts of `kind` in the sheet's layouts (mm), in the order a cutter makes them, each across the
// paper it divides: the two-block layout's one, the best guillotine layout's; none for the grid,
// which is cut piece by piece, nor for a layout cut with a die.
std::vector<Cut> CutsOf(const SheetGeometry& sheet, Layouts kind);

// How each page turns to stand upright as the job (UprightTurns), or the number, from 1, of the
// first page whose trim is not the job's size.
struct PageTurns {
    std::array<int, 2> Turns{};
    int Mismatched = 0;
};
PageTurns TurnsOfPages(const std::vector<PiecePage>& pages, const JobInput& job);

// The sheet in the layout `kind` of its layouts, the first page on every piece and the second,
// where there is one, behind each; none where that layout holds no piece.
std::optional<ImposedSheet> ImposeLayout(const SheetGeometry& sheet, Layouts kind, const std::vector<PiecePage>& pages,
                                         const std::array<int, 2>& turns);

// The sheet with the front page on every piece of `blocks` and, where given, the back page
// behind each. Each page's turns are its UprightTurns.
ImposedSheet ImposeSheet(const GridGeometry& grid, const std::vector<OrientedBlock>& blocks, const PiecePage& front,
                         int frontTurns, const PiecePage* back, int backTurns);

// One plate for both sides: the front page on every piece of `fronts`, which fill one half of the
// sheet, and the back page on the other half behind each as the sheet turns over. The other side
// prints the same plate, so the sheet has no back of its own; its Pieces are the fronts, then the
// backs in the same order. Each page's turns are its UprightTurns.
ImposedSheet ImposeOnePlate(const GridGeometry& grid, const std::vector<OrientedBlock>& fronts, Turnover turnover,
                            const PiecePage& front, int frontTurns, const PiecePage& back, int backTurns);

// The pages an item of a gang lays, each with the quarter turns that stand it upright as the item
// (UprightTurns): its front, and its back where it has one.
struct ItemPages {
    PiecePage Front;
    int FrontTurns = 0;
    std::optional<PiecePage> Back;
    int BackTurns = 0;
};

// A gang's template on `sheet` as printed, each piece its item's page (Source the item): the
// fronts; on one plate for both sides (turn, tumble) the pieces of the backs' half, the second half
// of the template's as the plan lists them, each its item's back; for sheetwise a back of its own
// with each back behind its front. A piece whose item has no back stays blank behind. Each piece
// has its trim marks as a block of its own; numbered in the plan's order, a back as its front.
ImposedSheet ImposeGangForm(const SheetSpec& sheet, const GangForm& form, const std::vector<ItemPages>& pages);

}  // namespace tavrino
