/*
 * Writes fixed-point prices back as text, and picks the rate a run length pays from rising tiers.
 */
#include "engine/tariff.h"

#include "engine/format.h"

namespace tavrino {

std::string FixedText(std::uint64_t value, int decimals)
{
    // The fraction's digits from the last, those of zero after the last other dropped.
    std::string fraction;
    // Example: 1250 with 2 decimals skips the trailing 0, takes 5 and leaves 12, giving "12.5"; 5
    // gives "0.05" and 1200 gives "12".
    for (int d = 0; d < decimals; ++d, value /= 10)
        if (!fraction.empty() || value % 10 != 0)
            fraction.insert(fraction.begin(), char('0' + value % 10));
    std::string text = IntegerText(value);
    if (!fraction.empty())
        text.append(".").append(fraction);
    return text;
}

std::string TariffText(const Tariff& tariff, const TariffField& field)
{
    // Base and Run are not given beside 通し単価.
    if (field.Need == TariffNeed::Set && !tariff.RunPerSheet.empty())
        return {};
    if (field.Kind != TariffKind::Tiers) {
        const std::optional<std::uint32_t> value = field.Get(tariff);
        return value ? FixedText(*value, DecimalsOf(field.Kind)) : std::string();
    }
    std::string text;
    for (const RunTier& tier : tariff.RunPerSheet) {
        if (!text.empty())
            text.append(",").append(IntegerText(tier.From)).append(":");
        text.append(FixedText(tier.Sen, DecimalsOf(field.Kind)));
    }
    return text;
}

std::uint32_t RateOf(const std::vector<RunTier>& tiers, std::uint64_t run)
{
    std::uint32_t sen = 0;
    // The last tier whose From the run reaches wins, which holds only while From rises; no tiers
    // gives 0.
    for (const RunTier& tier : tiers)
        if (run >= tier.From)
            sen = tier.Sen;
    return sen;
}

}  // namespace tavrino
