/*
 * Builds the cutting job ticket of one cut sheet as XML text, either as a JDF 1.4 Cutting node or
 * as an XJDF 2.2 document. Both start with the same UTF-8 XML declaration and pass every attribute
 * value through XmlPair. Both write sizes through Dimensions and each knife cut through
 * CutElement. JDF places each piece as a CutBlock with a transform from BlockMatrix, all in one
 * CuttingParams resource, and links the sheet, the parameters and the pieces in a
 * ResourceLinkPool. XJDF gives each piece its trim box, and when the sheet has cuts it puts them
 * in a separate CuttingParams set as the first of two combined Cutting steps.
 */
#include "engine/jdf.h"

#include "detail/xmltext.h"

namespace tavrino {

namespace {

constexpr std::string_view XmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A cut as the JDF Cut element has it: where the knife starts, the path it takes from there, and
// that it comes down from above.
std::string CutElement(const Cut& c, std::string_view indent)
{
    // The path is the cut's end relative to its start: a cut from (10, 0) to (10, 320) starts at
    // (10, 0) and has a path of (0, 320).
    return std::string(indent) + "<Cut" + XmlPair("StartPosition", DecimalsText({c.X1, c.Y1})) +
           XmlPair("WorkingPath", DecimalsText({c.X2 - c.X1, c.Y2 - c.Y1})) + XmlPair("WorkingDirection", "Top") +
           "/>\n";
}

std::string Dimensions(double width, double height)
{
    // JDF Dimensions is a three-value shape, so the third value, depth, is written as 0.
    return DecimalsText({width, height, 0});
}

}  // namespace

std::string JdfText(const CutSheet& sheet)
{
    std::string out(XmlHead);
    out += "<JDF xmlns=\"http://www.CIP4.org/JDFSchema_1_1\"" + XmlPair("ID", "Cutting") + XmlPair("Type", "Cutting") +
           XmlPair("JobID", sheet.Job) + XmlPair("JobPartID", "Cutting") + XmlPair("Status", "Waiting") +
           XmlPair("Version", "1.4") + XmlPair("DescriptiveName", sheet.Sheet) + ">\n";
    out += "  <ResourcePool>\n";
    out += "    <Component" + XmlPair("ID", "Sheet") + XmlPair("Class", "Quantity") + XmlPair("Status", "Available") +
           XmlPair("ComponentType", "Sheet") + XmlPair("Dimensions", Dimensions(sheet.Width, sheet.Height)) + "/>\n";
    out += "    <CuttingParams" + XmlPair("ID", "CuttingParams") + XmlPair("Class", "Parameter") +
           XmlPair("Status", "Available") + XmlPair("SheetLay", SheetLay) + ">\n";
    // Every block gets the same size, the sheet's piece size, and only its six-number matrix
    // differs, placing it on the sheet.
    for (const CutPiece& piece : sheet.Pieces) {
        const std::array<double, 6> m = BlockMatrix(sheet, piece);
        out += "      <CutBlock" + XmlPair("BlockName", piece.Name) +
               XmlPair("BlockSize", DecimalsText({sheet.PieceWidth, sheet.PieceHeight})) +
               XmlPair("BlockTrf", DecimalsText({m.begin(), m.end()})) + XmlPair("BlockType", "CutBlock") + "/>\n";
    }
    // The knife cuts follow all the blocks inside the same CuttingParams element.
    for (const Cut& c : sheet.Cuts)
        out += CutElement(c, "      ");
    out += "    </CuttingParams>\n";
    out += "    <Component" + XmlPair("ID", "Pieces") + XmlPair("Class", "Quantity") +
           XmlPair("Status", "Unavailable") + XmlPair("ComponentType", "Block") +
           XmlPair("Dimensions", Dimensions(sheet.PieceWidth, sheet.PieceHeight)) + "/>\n";
    // The rRef values must match the IDs given above ("Sheet", "CuttingParams", "Pieces"). The
    // sheet and the parameters are inputs and the pieces are the output.
    out += "  </ResourcePool>\n  <ResourceLinkPool>\n";
    out += "    <ComponentLink" + XmlPair("rRef", "Sheet") + XmlPair("Usage", "Input") + "/>\n";
    out += "    <CuttingParamsLink" + XmlPair("rRef", "CuttingParams") + XmlPair("Usage", "Input") + "/>\n";
    out += "    <ComponentLink" + XmlPair("rRef", "Pieces") + XmlPair("Usage", "Output") + "/>\n";
    out += "  </ResourceLinkPool>\n</JDF>\n";
    return out;
}

std::string XjdfText(const CutSheet& sheet)
{
    // When there are cuts, the ticket has two Cutting steps, the cuts and then the blocks.
    // Otherwise it has only the blocks.
    const bool cuts = !sheet.Cuts.empty();
    std::string out(XmlHead);
    // Types names Cutting once for each CuttingParams set written, to match the
    // CombinedProcessIndex values 0 and 1 below.
    out += "<XJDF xmlns=\"http://www.CIP4.org/JDFSchema_2_0\"" + XmlPair("JobID", sheet.Job) +
           XmlPair("Types", cuts ? "Cutting Cutting" : "Cutting") + XmlPair("Version", "2.2") +
           XmlPair("DescriptiveName", sheet.Sheet) + ">\n";
    out += "  <ResourceSet" + XmlPair("Name", "Component") + XmlPair("Usage", "Input") + ">\n";
    out += "    <Resource>\n      <Component" + XmlPair("Dimensions", Dimensions(sheet.Width, sheet.Height)) +
           "/>\n    </Resource>\n  </ResourceSet>\n";
    // An empty step leaves out CombinedProcessIndex, which happens when there is a single Cutting
    // step.
    const auto params = [&out](std::string_view step, const std::string& body) {
        out += "  <ResourceSet" + XmlPair("Name", "CuttingParams") + XmlPair("Usage", "Input");
        if (!step.empty())
            out += XmlPair("CombinedProcessIndex", step);
        out += ">\n    <Resource>\n      <CuttingParams" + XmlPair("SheetLay", SheetLay) + ">\n" + body +
               "      </CuttingParams>\n    </Resource>\n  </ResourceSet>\n";
    };
    if (cuts) {
        std::string body;
        for (const Cut& c : sheet.Cuts)
            body += CutElement(c, "        ");
        // The cuts come first as step 0, so the blocks are step 1.
        params("0", body);
    }
    std::string blocks;
    for (const CutPiece& piece : sheet.Pieces) {
        const Rect& t = piece.Trim;
        // Box is the trim rectangle's two corners: a trim at (5, 5) of 90 × 50 gives 5 5 95 55.
        blocks += "        <CutBlock" + XmlPair("BlockName", piece.Name) +
                  XmlPair("Box", DecimalsText({t.X, t.Y, t.X + t.Width, t.Y + t.Height})) + "/>\n";
    }
    params(cuts ? "1" : "", blocks);
    out += "  <ResourceSet" + XmlPair("Name", "Component") + XmlPair("Usage", "Output") + ">\n";
    out += "    <Resource>\n      <Component" + XmlPair("Dimensions", Dimensions(sheet.PieceWidth, sheet.PieceHeight)) +
           "/>\n    </Resource>\n  </ResourceSet>\n</XJDF>\n";
    return out;
}

}  // namespace tavrino
