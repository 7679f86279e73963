/*
 * Builds the cut sheet a drawing is made from: the front side's size, the piece size in points,
 * one labelled entry per piece placed on the front, and the imposition's cuts. It also formats
 * numbers for the writers. BlockMatrix places a piece's box by its quarter turns and trim.
 * DecimalText prints a value fixed to three places and drops trailing zeros, and DecimalsText
 * joins several such values.
 */
#include "engine/cutsheet.h"

#include <charconv>

#include "engine/format.h"

namespace tavrino {

CutSheet CutSheetOf(const MethodImposition& imposed, const JobInput& job, const SheetSpec& sheet)
{
    const ImposedSide& front = imposed.Sheet->Front;
    // The title is height by width in SizeText form. Pieces starts empty and is filled from the
    // front side below.
    CutSheet cut{SizeText(job.PieceHeight) + "x" + SizeText(job.PieceWidth),
                 sheet.Caption,
                 front.Width,
                 front.Height,
                 PointsOf(job.PieceWidth),
                 PointsOf(job.PieceHeight),
                 {},
                 imposed.Cuts};
    for (const PiecePlacement& p : front.Pieces)
        cut.Pieces.push_back({p.Trim, p.Quarters, std::to_string(p.Number) + (p.BackPage ? "B" : "")});
    return cut;
}

std::array<double, 6> BlockMatrix(const CutSheet& sheet, const CutPiece& piece)
{
    // The piece's own box at the origin, the sheet's piece size, turned by its quarters and moved
    // by its trim.
    return PlacementMatrix({0, 0, sheet.PieceWidth, sheet.PieceHeight}, piece.Quarters, piece.Trim);
}

std::string DecimalText(double value)
{
    std::array<char, 64> digits{};
    // Adding 0 makes -0 (from a turned matrix) +0.
    const auto [end, ec] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value + 0.0, std::chars_format::fixed, 3);
    // If to_chars fails, end is taken as the buffer start, so the text is empty.
    std::string text(digits.data(), ec == std::errc() ? end : digits.data());
    // Trims only while a point remains, so whole digits survive: "3.000" → "3.00" → "3.0" → "3." →
    // "3", and "2.500" → "2.5".
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.'))
        text.pop_back();
    // A small negative such as -0.0004 prints "-0.000" and trims to "-0", which becomes "0".
    return text == "-0" ? "0" : text;
}

std::string DecimalsText(const std::vector<double>& values, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text.append(i == 0 ? "" : separator).append(DecimalText(values[i]));
    return text;
}

}  // namespace tavrino
