// Reading a job and press sheets from a fuzzer's bytes, shared by the engine's targets. Missing
// bytes read as zeros.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/imposition.h"

namespace tavrino::fuzz {

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size)
{
    T v{};
    const std::size_t n = size < sizeof v ? size : sizeof v;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

// Integers of either sign up to about two kilometres: beyond the window's ranges.
inline std::int32_t LengthOf(std::int32_t taken)
{
    return taken % (1 << 21);
}

inline std::int32_t TakeLength(const std::uint8_t*& data, std::size_t& size)
{
    return LengthOf(Take<std::int32_t>(data, size));
}

// Any sizes and settings, also those the window never passes, under either rule of the gutters.
inline JobInput TakeJob(const std::uint8_t*& data, std::size_t& size)
{
    JobInput job;
    job.PieceHeight = Take<float>(data, size);
    job.PieceWidth = Take<float>(data, size);
    job.HeightGutter = TakeLength(data, size);
    job.WidthGutter = TakeLength(data, size);
    job.TrimAllowance = TakeLength(data, size);
    const std::int32_t bite = Take<std::int32_t>(data, size);
    job.GripperBite = LengthOf(bite);
    // A bit the length leaves out picks the rule of the gutters, so that every input keeps the
    // sizes and settings it had.
    job.Gutters = (bite >> 29) & 1 ? GutterRule::Between : GutterRule::AfterEach;
    return job;
}

// The same sizes with every setting brought into its range, as the window and the command give
// them.
inline JobInput InRange(JobInput job)
{
    for (const Setting& setting : JobSettings) {
        std::int32_t& value = job.*setting.Member;
        const std::int64_t span = std::int64_t{setting.Max} - setting.Min + 1;
        value = static_cast<std::int32_t>(setting.Min + ((value % span) + span) % span);
    }
    return job;
}

// From 1 to MaxSheets press sheets of the shop's own as --sheet takes them, of every size: whole
// millimetres from 1 to MaxSheetSide, the short side not longer, a gripper margin from 0 to
// MaxGripper.
inline Catalogue TakeSheets(const std::uint8_t*& data, std::size_t& size)
{
    Catalogue sheets(1 + Take<std::uint8_t>(data, size) % MaxSheets);
    for (SheetSpec& sheet : sheets) {
        sheet.Caption = "S";
        sheet.LongSide = 1 + Take<std::uint16_t>(data, size) % MaxSheetSide;
        sheet.ShortSide = 1 + Take<std::uint16_t>(data, size) % sheet.LongSide;
        sheet.Gripper = Take<std::uint8_t>(data, size) % (MaxGripper + 1);
    }
    return sheets;
}

// A whole tariff of any prices in their ranges: Base and Run, or up to three tiers of 通し単価;
// each optional price given or not.
inline Tariff TakeTariff(const std::uint8_t*& data, std::size_t& size)
{
    const auto take = [&](std::uint32_t min, std::uint32_t max) {
        return min + Take<std::uint32_t>(data, size) % (max - min + 1);
    };
    Tariff tariff;
    std::uint64_t from = 0;
    for (std::uint8_t tiers = Take<std::uint8_t>(data, size) % 4; tiers > 0; --tiers) {
        tariff.RunPerSheet.push_back({from, take(0, MaxRateSen)});
        from += 1 + Take<std::uint16_t>(data, size);
    }
    for (const TariffField& field : TariffFields) {
        const bool given = field.Need == TariffNeed::Needed ||
                           (field.Need == TariffNeed::Set && tariff.RunPerSheet.empty()) ||
                           (field.Need == TariffNeed::Optional && Take<std::uint8_t>(data, size) % 2 != 0);
        if (given && field.Set)
            field.Set(tariff, take(field.Min, field.Max));
    }
    return tariff;
}

// The searches' inputs kept small: at most `most` sheets, none holding by area more than
// `pieces` pieces of the job with their gutters. A larger one is the same search over more
// raster points; bounded, each run is quick and the fuzzer tries many more.
inline bool Bounded(const JobInput& job, Catalogue& sheets, std::size_t most, double pieces)
{
    if (sheets.size() > most)
        sheets.resize(most);
    const double piece = (double{job.PieceHeight} + std::max(0, job.HeightGutter)) *
                         (double{job.PieceWidth} + std::max(0, job.WidthGutter));
    for (const SheetSpec& sheet : sheets)
        if (double(sheet.LongSide) * sheet.ShortSide > pieces * piece)
            return false;
    return true;
}

}  // namespace tavrino::fuzz
