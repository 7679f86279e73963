#include "engine/ppf.h"

#include <cstdio>

namespace tavrino {

namespace {

// A PostScript string: ( ) and \ escaped, every byte outside printable ASCII in octal, so that
// the file stays seven-bit text as its comments promise.
std::string PsString(const std::string& text)
{
    std::string out(1, '(');
    for (const unsigned char c : text) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
    return out;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "/" + std::string.
std::string Def(std::string_view key, std::string_view value)
{
    std::string def(1, '/');
    def.append(key).append(" ").append(value).append(" def\n");
    return def;
}

std::string Array(const std::vector<double>& values)
{
    std::string array(1, '[');
    array.append(DecimalsText(values)).append("]");
    return array;
}

}  // namespace

std::string PpfText(const CutSheet& sheet)
{
    std::string out = "%!PS-Adobe-3.0\n%%CIP3-File Version 3.0\n%%EndComments\nCIP3BeginSheet\n";
    out += Def("CIP3AdmJobName", PsString(sheet.Job));
    out += Def("CIP3AdmSheetName", PsString(sheet.Sheet));
    // The sheet is the page of the imposed PDF: the paper fills the extent, untransformed.
    out += Def("CIP3AdmPSExtent", Array({sheet.Width, sheet.Height}));
    out += Def("CIP3AdmPaperTrf", Array({1, 0, 0, 1, 0, 0}));
    out += Def("CIP3AdmPaperExtent", Array({sheet.Width, sheet.Height}));
    out += Def("CIP3AdmSheetLay", std::string(1, '/').append(SheetLay));
    out += "CIP3BeginCutData\n";
    for (const CutPiece& piece : sheet.Pieces) {
        const std::array<double, 6> m = BlockMatrix(sheet, piece);
        out += "CIP3BeginCutBlock\n";
        out += Def("CIP3BlockTrf", Array({m.begin(), m.end()}));
        out += Def("CIP3BlockSize", Array({sheet.PieceWidth, sheet.PieceHeight}));
        out += Def("CIP3BlockType", "/CutBlock");
        out += Def("CIP3BlockName", PsString(piece.Name));
        out += "CIP3EndCutBlock\n";
    }
    out += "CIP3EndCutData\nCIP3EndSheet\n%%CIP3EndOfFile\n";
    return out;
}

}  // namespace tavrino
