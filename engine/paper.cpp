/*
 * Turns a layout's piece count into the paper to order for a job: net sheets, spares, press
 * sheets, parent sheets, ream weight, total weight, price and the grain the piece takes.
 * EvaluateJobPaper goes sheet by sheet through the job's geometry, takes each sheet's count and
 * lie through PiecesOf, and hands them to EvaluatePaper with that sheet's spec. CheapestSheet then
 * picks among those figures. Weights stay in tenths of a kg, and 128-bit products keep sides,
 * counts and weights from overflowing before they are divided. The text helpers print those tenths
 * and parent-sheet counts as the user reads them.
 */
#include "engine/paper.h"

#include <algorithm>
#include <utility>

namespace tavrino {

namespace {

__extension__ typedef unsigned __int128 U128;

std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b)
{
    // Rounds up for a nonzero `b`: 10 over 3 is 3 plus 1, so 4.
    return a / b + (a % b != 0);
}

// The sides of the sheets bought: the parent's, or the press sheet's own.
std::pair<std::int64_t, std::int64_t> BoughtSides(const SheetSpec& sheet)
{
    const PaperSource& source = sheet.Source;
    if (source.Parent)
        return {ParentSheets[*source.Parent].LongSide, ParentSheets[*source.Parent].ShortSide};
    return {sheet.LongSide, sheet.ShortSide};
}

// Half a kilogram by the first decimal: .0–.2 down, .3–.7 to .5, .8–.9 up to the next kg.
std::uint32_t RoundToHalfKg(std::uint64_t tenths)
{
    // For example, 1234 tenths is 1230 and a first decimal of 4, so 1235; 1238 goes up to 1240.
    const std::uint64_t whole = tenths / 10 * 10;
    const std::uint64_t first = tenths % 10;
    return static_cast<std::uint32_t>(first <= 2 ? whole : first <= 7 ? whole + 5 : whole + 10);
}

// The 連量 of a 米坪 for sheets of l × s mm: g/m² × m² is kg for 1,000 sheets.
std::uint32_t ReamOfBasis(std::uint32_t basisTenths, std::uint64_t l, std::uint64_t s)
{
    // Tenths of g/m² times mm² over 1,000,000 is tenths of a gram a sheet, which is tenths of a kg
    // for 1,000 sheets. So 100.0 g/m² on 1000 × 1000 mm gives 1000 tenths, 100 kg.
    return RoundToHalfKg(static_cast<std::uint64_t>(U128{basisTenths} * l * s / 1'000'000));
}

std::uint64_t ParentArea(std::size_t parent)
{
    return std::uint64_t(ParentSheets[parent].LongSide) * ParentSheets[parent].ShortSide;
}

// How blocks of pieces lie: all upright, all turned, or some of each.
PieceLie LieOf(const std::vector<OrientedBlock>& blocks)
{
    const auto turned = [](const OrientedBlock& b) { return b.Turned; };
    const bool anyTurned = std::any_of(blocks.begin(), blocks.end(), turned);
    const bool allTurned = std::all_of(blocks.begin(), blocks.end(), turned);
    // Mixed blocks make the two flags differ. An empty list also makes them differ, since all_of
    // holds and any_of fails, so it counts as Both.
    return anyTurned == allTurned ? (allTurned ? PieceLie::Turned : PieceLie::Upright) : PieceLie::Both;
}

}  // namespace

std::uint32_t ReamWeightTenths(const PaperWeight& weight, const SheetSpec& sheet)
{
    const auto [l, s] = BoughtSides(sheet);
    if (weight.Of == PaperWeight::Kind::Basis)
        return ReamOfBasis(weight.Tenths, std::uint64_t(l), std::uint64_t(s));
    // A 連量 quoted for the parent the sheet is cut from is used as given. Otherwise it is scaled by
    // the ratio of the bought area to the quoted size's area and rounded to a half kg.
    if (sheet.Source.Parent == weight.ReamSize)
        return weight.Tenths;
    return RoundToHalfKg(static_cast<std::uint64_t>(U128{weight.Tenths} * l * s / ParentArea(weight.ReamSize)));
}

std::uint32_t BasisWeightTenths(std::uint32_t reamTenths, std::size_t reamSize)
{
    // kg for 1,000 sheets over their m²; the nearest tenth, a half up.
    const U128 area = ParentArea(reamSize);
    // Adding the area and halving the divisor rounds reamTenths × 1,000,000 / area to the nearest
    // tenth of g/m².
    return static_cast<std::uint32_t>((U128{reamTenths} * 2'000'000 + area) / (2 * area));
}

std::uint32_t ReamWeightOfBasis(std::uint32_t basisTenths, std::size_t reamSize)
{
    return ReamOfBasis(basisTenths, ParentSheets[reamSize].LongSide, ParentSheets[reamSize].ShortSide);
}

bool GrainAlongLongSide(Grain grain, const SheetSpec& sheet)
{
    const auto [l, s] = BoughtSides(sheet);
    // The way more press sheets fit in the bought sheet is taken as how the sheet lies, with a tie
    // taken as along. For 788 × 545 from 1091 × 788, along fits 1 and across fits 2.
    const std::int64_t along = (l / sheet.LongSide) * (s / sheet.ShortSide);
    const std::int64_t across = (l / sheet.ShortSide) * (s / sheet.LongSide);
    const bool sheetAlongBought = along >= across;
    return sheetAlongBought == (grain == Grain::T);
}

std::uint64_t NetSheets(std::uint64_t quantity, std::uint64_t pieces)
{
    return CeilDiv(quantity, pieces);
}

std::uint32_t BasisOf(const PaperWeight& weight)
{
    return weight.Of == PaperWeight::Kind::Basis ? weight.Tenths : BasisWeightTenths(weight.Tenths, weight.ReamSize);
}

std::optional<PaperFigures> EvaluatePaper(const PaperOrder& order, const SheetSpec& sheet, std::uint64_t pieces,
                                          PieceLie lie, std::uint64_t tariffSpare)
{
    if (pieces == 0)
        return std::nullopt;
    PaperFigures f;
    f.Pieces = pieces;
    f.Net = NetSheets(order.Quantity, pieces);
    // The percentage is in tenths, rounded up: 1000 net at 25 adds 25 sheets, and 1001 at 25 adds
    // 26.
    f.Spare = order.SpareSheets + CeilDiv(f.Net * order.SpareTenthsOfPercent, 1000) + tariffSpare;
    f.PressSheets = f.Net + f.Spare;
    // Each parent yields `Cuts` press sheets, so a partly used parent still counts whole.
    f.ParentCount = CeilDiv(f.PressSheets, sheet.Source.Cuts);
    f.ReamTenths = ReamWeightTenths(order.Weight, sheet);
    // 連量 is the weight of 1,000 sheets: a tenth of a kg of it is a tenth of a gram a sheet.
    const U128 kgTenthsTimes1000 = U128{f.ReamTenths} * f.ParentCount;
    // Tenths of a gram a sheet times sheets is decigrams. Dividing by 1,000 with 500 added gives
    // tenths of a kg, half up.
    f.Decigrams = static_cast<std::uint64_t>(kgTenthsTimes1000);
    f.KgTenths = static_cast<std::uint64_t>((kgTenthsTimes1000 + 500) / 1000);
    if (order.PriceSen) {
        // tenths of a kg × hundredths of a yen: a yen is 1,000 × that, ÷ 1,000 sheets.
        const U128 yenTimes1e6 = kgTenthsTimes1000 * *order.PriceSen;
        // Decigrams times sen over 1,000,000 is yen, rounded half up.
        f.Yen = static_cast<std::uint64_t>((yenTimes1e6 + 500'000) / 1'000'000);
    }
    if (lie == PieceLie::Both) {
        f.GrainOfPiece = PieceGrain::Mixed;
    } else {
        // Upright, the piece's height lies along the short side.
        const bool alongHeight = GrainAlongLongSide(order.Of, sheet) == (lie == PieceLie::Turned);
        f.GrainOfPiece = alongHeight ? PieceGrain::Tate : PieceGrain::Yoko;
    }
    return f;
}

SheetPieces PiecesOf(const SheetGeometry& sheet, Layouts source)
{
    switch (source) {
        case Layouts::Any:
            if (sheet.Any)
                return {sheet.Any->Count, LieOf(sheet.Any->Blocks)};
            break;
        case Layouts::Optimal:
            if (sheet.Optimal)
                return {sheet.Optimal->Count, LieOf(sheet.Optimal->Blocks)};
            break;
        case Layouts::Mixed:
            if (sheet.Mixed)
                return {sheet.Mixed->Count, PieceLie::Both};
            break;
        case Layouts::Grid:
            break;
    }
    // The grid stands in when the chosen layout was not found for this sheet, and for
    // Layouts::Grid.
    return {sheet.Grid.Block.Pieces.size(), sheet.Grid.Turned ? PieceLie::Turned : PieceLie::Upright};
}

JobPaper EvaluateJobPaper(const PaperOrder& order, const JobGeometry& geometry, Layouts source, const Catalogue& sheets)
{
    JobPaper paper;
    paper.reserve(geometry.size());
    for (std::size_t s = 0; s < geometry.size(); ++s) {
        const SheetPieces pieces = PiecesOf(geometry[s], source);
        paper.push_back(EvaluatePaper(order, sheets[s], pieces.Count, pieces.Lie));
    }
    return paper;
}

std::optional<std::size_t> CheapestSheet(std::span<const std::optional<PaperFigures>> sheets)
{
    std::optional<std::size_t> best;
    // Sheets with no figures are skipped. On equal cost the one needing fewer parents wins, and on
    // a full tie the earlier index stays.
    const auto cost = [](const PaperFigures& f) { return f.Yen ? *f.Yen : f.Decigrams; };
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (!sheets[i])
            continue;
        const PaperFigures& f = *sheets[i];
        if (!best || cost(f) < cost(*sheets[*best]) ||
            (cost(f) == cost(*sheets[*best]) && f.ParentCount < sheets[*best]->ParentCount)) {
            best = i;
        }
    }
    return best;
}

std::string TenthsText(std::uint64_t tenths)
{
    // 125 tenths prints "12.5"; 120 prints "12" with no decimal.
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text;
}

std::string ReamsText(std::uint64_t parentSheets)
{
    // Pads to three digits, so 1234 parents print "1.234" reams and 5 print "0.005".
    std::string fraction = std::to_string(parentSheets % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    std::string text = std::to_string(parentSheets / 1000);
    text += '.';
    text += fraction;
    return text;
}

}  // namespace tavrino
