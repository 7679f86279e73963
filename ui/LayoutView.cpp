/*
 * Builds the pictures the layout drawing shows, one per view, from the engine's sheet geometry and
 * report. PictureOf fills the grid, the effective sizes and the gripper edge, then the chosen
 * view's blocks and cuts and the figure lines. MethodPictureOf starts from that picture, drops its
 * blocks and cuts and puts in their place the front and back halves a printing method lays,
 * placing each half's cuts on both halves. Its figure lines are the method's own lines, then the
 * whole sheet's. MethodViews lists the views a user can pick: the whole sheet first, then one per
 * method that lays halves.
 */
#include "ui/LayoutView.h"

#include "engine/halves.h"
#include "ui/EngineText.h"
#include "ui/LayoutTexts.h"

#include <algorithm>
#include <cmath>

namespace tavrino {

namespace {

// Blocks of one orientation each, drawn as they lie.
void AddBlocks(LayoutPicture& picture, const std::vector<OrientedBlock>& blocks)
{
    // Blocks and Turned stay parallel: the flag at an index belongs to the block at the same
    // index.
    for (const OrientedBlock& block : blocks) {
        picture.Blocks.push_back(block.Block);
        picture.Turned.push_back(block.Turned);
    }
}

// "TurnView" of "turn": each word of the key capitalised, the hyphens left out, "View" after.
QString ViewButton(std::string_view key)
{
    // Example: "two-up" gives 't'→'T', "wo", the hyphen skipped and sets word, 'u'→'U', "p", then
    // "TwoUpView".
    QString name;
    bool word = true;
    for (const char c : key) {
        if (c == '-') {
            word = true;
            continue;
        }
        name += word ? QChar(c).toUpper() : QChar(c);
        word = false;
    }
    return name + QStringLiteral("View");
}

}  // namespace

const std::vector<MethodView>& MethodViews()
{
    // Built on the first call only. Index 0 is the whole sheet, with no method.
    static const std::vector<MethodView> views = [] {
        std::vector<MethodView> all{{std::nullopt, WholeSheetMethodsText(), QStringLiteral("WholeSheetView")}};
        for (const PrintingMethod& method : PrintingMethods)
            if (LaysHalves(method.Of))
                all.push_back({method.Of, EngineText(method.Text), ViewButton(method.Key)});
        return all;
    }();
    return views;
}

// Only the grid view is always there; the other views exist only where the engine produced that
// layout.
bool HasView(const SheetGeometry& geometry, Layouts view)
{
    switch (view) {
        case Layouts::Mixed:
            return geometry.Mixed.has_value();
        case Layouts::Optimal:
            return geometry.Optimal.has_value();
        case Layouts::Any:
            return geometry.Any.has_value();
        case Layouts::Grid:
            break;
    }
    return true;
}

LayoutPicture PictureOf(const JobInput& job, const SheetSpec& sheet, const SheetReport& report,
                        const SheetGeometry& geometry, Layouts view, std::string_view decimalSeparator)
{
    LayoutPicture picture;
    picture.Grid = geometry.Grid;
    picture.EffectiveLong = EngineText(report.EffectiveLong);
    picture.EffectiveShort = EngineText(report.EffectiveShort);
    picture.GripperEdge = GripperEdgeText(sheet);
    // Mixed, Optimal and Any read the geometry's optional layout directly, so the view should be
    // one HasView accepts.
    switch (view) {
        case Layouts::Grid:
            picture.Blocks = {geometry.Grid.Block};
            picture.Turned = {geometry.Grid.Turned};
            break;
        case Layouts::Mixed:
            picture.Blocks = {geometry.Mixed->First.Block, geometry.Mixed->Second.Block};
            picture.Turned = {geometry.Mixed->First.Turned, geometry.Mixed->Second.Turned};
            picture.Cuts = {SheetCut(*geometry.Mixed, geometry.Grid)};
            break;
        case Layouts::Optimal:
            AddBlocks(picture, geometry.Optimal->Blocks);
            picture.Cuts = geometry.Optimal->Cuts;
            picture.CutOrder = true;
            break;
        case Layouts::Any:
            // A die cuts every piece at once: no cuts to draw.
            AddBlocks(picture, geometry.Any->Blocks);
            break;
    }
    picture.Figures = FigureLines(job, sheet, report, geometry, view, decimalSeparator);
    return picture;
}

LayoutPicture MethodPictureOf(const JobInput& job, const SheetSpec& sheet, const SheetReport& report,
                              const SheetGeometry& geometry, Layouts view, Method method,
                              std::string_view decimalSeparator)
{
    LayoutPicture picture = PictureOf(job, sheet, report, geometry, view, decimalSeparator);
    // The whole sheet's blocks, cuts and cut numbering make no sense on a halved sheet; only the
    // grid frame and figures are kept.
    picture.Blocks.clear();
    picture.Turned.clear();
    picture.Cuts.clear();
    picture.CutOrder = false;
    const SheetFigures figures = EvaluateSheet(job, sheet);
    const Rect front = FrontHalfOf(job, sheet, figures, method);
    if (GripsTail(method)) {
        // Gripped at both long edges: the effective area between the two margins.
        Rect& effective = picture.Grid.Block.Area;
        effective.Y = front.Y;
        // The same margin comes off both long edges. Example: short side 636 with front.Y 12
        // leaves 636 − 24 = 612.
        effective.Height = sheet.ShortSide - 2 * front.Y;
        picture.Grid.GripperMargin = front.Y;
        picture.Grid.TailMargin = front.Y;
        picture.EffectiveShort = EngineText(FormatGeneral4(effective.Height, decimalSeparator));
        picture.TailGripped = true;
    }
    const std::optional<HalvedSheet> laid = LayHalves(job, sheet, figures, method, view);
    if (laid) {
        for (const std::vector<OrientedBlock>* side : {&laid->Fronts, &laid->Backs}) {
            for (const OrientedBlock& block : *side) {
                picture.Blocks.push_back(block.Block);
                picture.Turned.push_back(block.Turned);
                // Back runs parallel to Blocks and Turned and marks the blocks of the back half.
                picture.Back.push_back(side == &laid->Backs);
            }
        }
        // The half's own cuts on both halves, unnumbered: the figures number the whole sheet's.
        std::vector<Cut> cuts;
        if (view == Layouts::Mixed && laid->Half.Mixed)
            cuts = {SheetCut(*laid->Half.Mixed, laid->Half.Grid)};
        else if (view == Layouts::Optimal && laid->Half.Optimal)
            cuts = laid->Half.Optimal->Cuts;
        for (const Cut& c : cuts) {
            // Turns a cut from half coordinates into a rectangle on the sheet, whatever the
            // direction of its end points; a cut across the long side has width 0. Example: X1 =
            // X2 = 100, Y from 0 to 300, front at (10, 12) gives the cut (110, 12) to (110, 312).
            const Rect moved{front.X + std::min(c.X1, c.X2), front.Y + std::min(c.Y1, c.Y2), std::fabs(c.X2 - c.X1),
                             std::fabs(c.Y2 - c.Y1)};
            for (const Rect& r : {moved, BehindOf(moved, sheet, method)})
                picture.Cuts.push_back({r.X, r.Y, r.X + r.Width, r.Y + r.Height});
        }
    }
    picture.Mirror = MirrorLineOf(sheet, method);
    // Each half is labelled with its side.
    picture.Halves = {{front, QStringLiteral("表")}, {BehindOf(front, sheet, method), QStringLiteral("裏")}};
    std::vector<TextLine> lines = MethodLines(job, sheet, method, laid ? &*laid : nullptr, decimalSeparator);
    // Method lines, a blank, the whole-sheet heading and then the whole sheet's figures, in that
    // order.
    lines.emplace_back();
    lines.push_back({{WholeSheetHead()}});
    lines.insert(lines.end(), picture.Figures.begin(), picture.Figures.end());
    picture.Figures = std::move(lines);
    return picture;
}

}  // namespace tavrino
