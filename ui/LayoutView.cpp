#include "ui/LayoutView.h"

#include "ui/LayoutTexts.h"
#include "ui/EngineText.h"

namespace tavrino {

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
            for (const OrientedBlock& block : geometry.Optimal->Blocks) {
                picture.Blocks.push_back(block.Block);
                picture.Turned.push_back(block.Turned);
            }
            picture.Cuts = geometry.Optimal->Cuts;
            picture.CutOrder = true;
            break;
        case Layouts::Any:
            // A die cuts every piece at once: no cuts to draw.
            for (const OrientedBlock& block : geometry.Any->Blocks) {
                picture.Blocks.push_back(block.Block);
                picture.Turned.push_back(block.Turned);
            }
            break;
    }
    picture.Figures = FigureLines(job, sheet, report, geometry, view, decimalSeparator);
    return picture;
}

}  // namespace tavrino
