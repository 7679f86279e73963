// A press sheet's tariff as the shop writes it: plates, printing (set charge and per-1,000, or a
// rate a sheet, tiered by run length), the least a colour costs, cutting, the spare sheets, the
// imposition fee and the surcharges; and the table of its fields, the shop's file's keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrino {

// 通し単価 from a run length on: a make-ready of `From` press sheets through the press or more
// is charged `Sen` a sheet a colour, every sheet of it.
struct RunTier {
    std::uint64_t From = 0;
    std::uint32_t Sen = 0;

    friend bool operator==(const RunTier&, const RunTier&) = default;
};

// A press sheet's prices. Whole yen, sen (1/100 yen), hundredths of a percent, tenths of a g/m².
struct Tariff {
    std::uint32_t PlateYen = 0;    // 版代: each plate
    std::uint32_t BaseYen = 0;     // 基本料金: each colour of one make-ready, its first 1,000 impressions
    std::uint32_t RunYen = 0;      // 通し料金: each colour, each further 1,000 impressions begun
    std::uint32_t CuttingYen = 0;  // 断裁代: the job
    // 通し単価 in place of Base and Run, the first tier from 0; empty: Base and Run.
    std::vector<RunTier> RunPerSheet{};
    std::optional<std::uint32_t> MinimumYen{};            // 最低料金: the least a colour of a make-ready costs
    std::optional<std::uint32_t> SparePerColour{};        // 予備紙: sheets a colour a make-ready
    std::optional<std::uint32_t> SpareHundredths{};       // printing spares, % of the net press sheets
    std::optional<std::uint32_t> FinishSpareHundredths{}; // finishing spares (加工予備), likewise
    std::optional<std::uint32_t> SpareUnit{};             // the spares together rounded up to a multiple
    std::optional<std::uint32_t> ImpositionYen{};         // 面付代: each piece on the sheet, once a plate set
    std::optional<std::uint32_t> SpecialInkHundredths{};  // 特色割増: % on the printing of each special ink
    std::optional<std::uint32_t> ThinPaperTenths{};       // paper of at most this g/m² is thin
    std::optional<std::uint32_t> ThinHundredths{};        // 薄紙割増: % on the printing of thin paper
    std::optional<std::uint32_t> ThickPaperTenths{};      // paper of at least this g/m² is thick
    std::optional<std::uint32_t> ThickHundredths{};       // 厚紙割増: % on the printing of thick paper

    friend bool operator==(const Tariff&, const Tariff&) = default;
};

inline constexpr std::uint32_t MaxTariffYen = 10'000'000;
inline constexpr std::uint32_t MaxRateSen = 100'000'000;  // 1,000,000 円 a sheet
inline constexpr std::uint32_t MaxPercentHundredths = 10'000;  // 100 %
inline constexpr std::uint32_t MaxTariffSheets = 1'000'000;
inline constexpr std::uint32_t MaxPaperTenths = 100'000;  // 10,000 g/m²
inline constexpr std::uint64_t MaxTierFrom = 1'000'000'000;
inline constexpr std::size_t MaxRunTiers = 12;

// How a price is written: whole yen; yen to 0.01 (tiers: "1.20,5000:0.95,20000:0.82", each
// after the first from its run length on); a percentage to 0.01; whole sheets; g/m² to 0.1.
enum class TariffKind { Yen, Tiers, Percent, Sheets, Grams };

// Which prices make a tariff: Plate and Cutting with Base and Run or with RunPerSheet (Needed);
// Base and Run none beside RunPerSheet (Set); the rest optional, only with the others.
enum class TariffNeed { Needed, Set, PerSheet, Optional };

// A price: the shop's file's key, the windows' name, how it is written, its range (in its units;
// the least 1 where 0 means nothing), where it is in a Tariff.
struct TariffField {
    std::string_view Key;
    std::string_view Label;
    TariffKind Kind;
    TariffNeed Need;
    std::uint32_t Min;
    std::uint32_t Max;
    std::optional<std::uint32_t> (*Get)(const Tariff&) = nullptr;  // none for the tiers
    void (*Set)(Tariff&, std::uint32_t) = nullptr;
};

template <std::uint32_t Tariff::*Member>
constexpr TariffField PriceField(std::string_view key, std::string_view label, TariffNeed need)
{
    return {key,
            label,
            TariffKind::Yen,
            need,
            0,
            MaxTariffYen,
            [](const Tariff& t) { return std::optional(t.*Member); },
            [](Tariff& t, std::uint32_t v) { t.*Member = v; }};
}
template <std::optional<std::uint32_t> Tariff::*Member>
constexpr TariffField ExtraField(std::string_view key, std::string_view label, TariffKind kind, std::uint32_t min,
                                 std::uint32_t max)
{
    return {key,
            label,
            kind,
            TariffNeed::Optional,
            min,
            max,
            [](const Tariff& t) { return t.*Member; },
            [](Tariff& t, std::uint32_t v) { t.*Member = v; }};
}

inline constexpr std::array<TariffField, 16> TariffFields{{
    PriceField<&Tariff::PlateYen>("Plate", "版代", TariffNeed::Needed),
    PriceField<&Tariff::BaseYen>("Base", "基本料金", TariffNeed::Set),
    PriceField<&Tariff::RunYen>("Run", "通し料金", TariffNeed::Set),
    PriceField<&Tariff::CuttingYen>("Cutting", "断裁代", TariffNeed::Needed),
    {"RunPerSheet", "通し単価", TariffKind::Tiers, TariffNeed::PerSheet, 0, MaxRateSen},
    ExtraField<&Tariff::MinimumYen>("Minimum", "最低料金", TariffKind::Yen, 0, MaxTariffYen),
    ExtraField<&Tariff::SparePerColour>("SparePerColour", "予備紙/色", TariffKind::Sheets, 0, MaxTariffSheets),
    ExtraField<&Tariff::SpareHundredths>("SparePercent", "予備率 (%)", TariffKind::Percent, 0,
                                         MaxPercentHundredths),
    ExtraField<&Tariff::FinishSpareHundredths>("FinishSparePercent", "加工予備率 (%)", TariffKind::Percent, 0,
                                               MaxPercentHundredths),
    ExtraField<&Tariff::SpareUnit>("SpareUnit", "予備の単位", TariffKind::Sheets, 1, MaxTariffSheets),
    ExtraField<&Tariff::ImpositionYen>("Imposition", "面付代", TariffKind::Yen, 0, MaxTariffYen),
    ExtraField<&Tariff::SpecialInkHundredths>("SpecialInkPercent", "特色割増 (%)", TariffKind::Percent, 0,
                                              MaxPercentHundredths),
    ExtraField<&Tariff::ThinPaperTenths>("ThinPaper", "薄紙 (g/m²)", TariffKind::Grams, 1, MaxPaperTenths),
    ExtraField<&Tariff::ThinHundredths>("ThinPaperPercent", "薄紙割増 (%)", TariffKind::Percent, 0,
                                        MaxPercentHundredths),
    ExtraField<&Tariff::ThickPaperTenths>("ThickPaper", "厚紙 (g/m²)", TariffKind::Grams, 1, MaxPaperTenths),
    ExtraField<&Tariff::ThickHundredths>("ThickPaperPercent", "厚紙割増 (%)", TariffKind::Percent, 0,
                                         MaxPercentHundredths),
}};

// Where 通し単価 stands in TariffFields: the one field of tiers.
inline constexpr std::size_t TiersField = [] {
    std::size_t f = 0;
    while (TariffFields[f].Kind != TariffKind::Tiers)
        ++f;
    return f;
}();

// Decimals a kind is written with.
constexpr int DecimalsOf(TariffKind kind)
{
    switch (kind) {
        case TariffKind::Yen:
        case TariffKind::Sheets:
            return 0;
        case TariffKind::Grams:
            return 1;
        case TariffKind::Tiers:
        case TariffKind::Percent:
            break;
    }
    return 2;
}

// A number of `decimals` places as text, the trailing zeros of the fraction dropped
// ("0.82", "1.8", "2400").
std::string FixedText(std::uint64_t value, int decimals);

// The price as the shop's file and 用紙の設定 write it; empty where it is not given (Base and Run
// beside 通し単価).
std::string TariffText(const Tariff& tariff, const TariffField& field);

// The rate a make-ready of `run` press sheets through the press is charged, in sen.
std::uint32_t RateOf(const std::vector<RunTier>& tiers, std::uint64_t run);

}  // namespace tavrino
