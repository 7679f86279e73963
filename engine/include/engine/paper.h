// Paper to order for a job: press sheets with spare, the parent sheets they are cut from, their
// weight and price. Weights are kept in tenths of a kilogram and prices in hundredths of a yen,
// so every figure is an exact integer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/layouts.h"

namespace tavrino {

// The grain of the paper ordered: T目 runs along the parent's long side, Y目 across it.
enum class Grain { T, Y };

// How the pieces lie on the press sheet, for the grain they get.
enum class PieceLie { Upright, Turned, Both };

// Which way the grain runs through the finished piece.
enum class PieceGrain {
    Tate,   // along its height (たて)
    Yoko,   // along its width (よこ)
    Mixed,  // both: the layout has blocks of both orientations
};

// The paper's weight as stated: 連量 (kg per 1,000 parent sheets of a size) or 米坪 (g/m²).
struct PaperWeight {
    enum class Kind { Ream, Basis };
    Kind Of = Kind::Ream;
    std::uint32_t Tenths = 0;  // tenths of a kg (連量) or of a g/m² (米坪)
    std::size_t ReamSize = 0;  // for a 連量: the parent size it is stated for
};

// What an order may say; a weight is more than nothing.
inline constexpr std::uint64_t MaxQuantity = 1'000'000'000;
inline constexpr std::uint32_t MaxSpareSheets = 1'000'000;
inline constexpr std::uint32_t MaxSpareTenthsOfPercent = 1000;  // 100.0 %
inline constexpr std::uint32_t MaxPriceSen = 10'000'000;        // 100,000 円 per kg
inline constexpr std::uint32_t MaxWeightTenths = 100'000;       // 10,000 kg or g/m²

struct PaperOrder {
    std::uint64_t Quantity = 1;              // 部数: finished pieces
    std::uint32_t SpareSheets = 0;           // 予備: press sheets on top
    std::uint32_t SpareTenthsOfPercent = 0;  // 予備: per mille of the net press sheets
    PaperWeight Weight;
    std::optional<std::uint32_t> PriceSen{};  // yen per kg, in hundredths
    Grain Of = Grain::T;
};

// 連量 of the sheets bought (the parent, or the press sheet where it has none) for the stated
// weight: as it stands for the same size, else converted by area and rounded to half a kilogram
// by its first decimal (二捨三入七捨八入). In tenths of a kg.
std::uint32_t ReamWeightTenths(const PaperWeight& weight, const SheetSpec& sheet);

// A weight stated the other way, in tenths: the 米坪 of a 連量 of the parent size `reamSize` to
// the nearest tenth of a g/m² (90 kg of 四六判 is 104.7 g/m²), and the 連量 of a 米坪 for it,
// converted as ReamWeightTenths converts one (104.7 g/m² is 90 kg of 四六判).
std::uint32_t BasisWeightTenths(std::uint32_t reamTenths, std::size_t reamSize);
std::uint32_t ReamWeightOfBasis(std::uint32_t basisTenths, std::size_t reamSize);

// Whether the grain of the paper bought runs along the press sheet's long side: T目 runs along
// the bought sheet's long side, and a press sheet lies in its parent the way more of them fit
// (a half turns, a quarter does not).
bool GrainAlongLongSide(Grain grain, const SheetSpec& sheet);

// One press sheet's paper for the order.
struct PaperFigures {
    std::uint64_t Pieces = 0;            // per press sheet
    std::uint64_t Net = 0;               // press sheets for the pieces
    std::uint64_t Spare = 0;             // press sheets on top
    std::uint64_t PressSheets = 0;       // net and spare
    std::uint64_t ParentCount = 0;       // sheets to order: parents, or the press sheets themselves
    std::uint32_t ReamTenths = 0;        // 連量 of the parent size
    std::uint64_t Decigrams = 0;         // weight, exact: 連量 in tenths of a kg × parent sheets
    std::uint64_t KgTenths = 0;          // weight, to a tenth of a kg, half up
    std::optional<std::uint64_t> Yen{};  // price, to the yen, half up; none without a price
    PieceGrain GrainOfPiece = PieceGrain::Tate;
};

// None where the sheet holds no piece. `tariffSpare` press sheets are spare on top of the
// order's (the tariff's spares of the press).
std::optional<PaperFigures> EvaluatePaper(const PaperOrder& order, const SheetSpec& sheet, std::uint64_t pieces,
                                          PieceLie lie, std::uint64_t tariffSpare = 0);

// The press sheets for the pieces, without spare: one for each `pieces` (more than 0) begun.
std::uint64_t NetSheets(std::uint64_t quantity, std::uint64_t pieces);

// The g/m² of the weight stated, in tenths: as stated, or of its 連量 (BasisWeightTenths).
std::uint32_t BasisOf(const PaperWeight& weight);

// A sheet's pieces in the kind of layout `source` the paper is counted on: the best guillotine
// one, or the mixed one where it beats the grid (its blocks lie both ways), else the grid.
struct SheetPieces {
    std::uint64_t Count = 0;
    PieceLie Lie = PieceLie::Upright;
};
SheetPieces PiecesOf(const SheetGeometry& sheet, Layouts source);

// Every sheet's paper for the order, counted on the kind `source`, from the job's layouts on
// those sheets (which hold that kind).
using JobPaper = std::vector<std::optional<PaperFigures>>;
JobPaper EvaluateJobPaper(const PaperOrder& order, const JobGeometry& geometry, Layouts source,
                          const Catalogue& sheets = SheetCatalogue);

// What stands for a figure a sheet has not: no piece fits, or no price was given.
inline constexpr std::string_view NoPaperText = "—";

// The sheet to order: the lowest price (without one, the least exact weight, not the rounded
// one shown), then fewer parent sheets, then the first. None where no sheet holds a piece.
std::optional<std::size_t> CheapestSheet(std::span<const std::optional<PaperFigures>> sheets);

// 連量 and kg from tenths ("42", "48.5"); 連数, parent sheets in thousands to three decimals
// ("1.250").
std::string TenthsText(std::uint64_t tenths);
std::string ReamsText(std::uint64_t parentSheets);

// The grain's names in PieceGrain order: for scripts, and as the windows write them.
struct PieceGrainName {
    std::string_view Key;
    std::string_view Text;
};
inline constexpr std::array<PieceGrainName, 3> PieceGrainNames{{
    {"tate", "たて"},
    {"yoko", "よこ"},
    {"mixed", "混在"},
}};
constexpr const PieceGrainName& NameOf(PieceGrain grain)
{
    return PieceGrainNames[static_cast<std::size_t>(grain)];
}

}  // namespace tavrino
