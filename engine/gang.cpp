// The gang's model: the items' ranges and the bounds any plan of them meets.
#include "engine/gang.h"

#include <algorithm>

namespace tavrino {

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr std::int64_t WholePercent = 10'000;  // 100 % in hundredths

// The quantity moved by a percentage, rounded up for the least and down for the most.
std::uint64_t Scaled(std::uint64_t quantity, std::int64_t hundredths, bool up)
{
    const std::int64_t factor = std::max<std::int64_t>(0, WholePercent + hundredths);
    const U128 product = U128{quantity} * static_cast<std::uint64_t>(factor);
    return static_cast<std::uint64_t>(product / WholePercent + (up && product % WholePercent != 0));
}

}  // namespace

std::optional<DeliveryRange> RangeOf(const GangItem& item)
{
    const auto value = [&item](const Allowance& a, bool up) -> std::optional<std::uint64_t> {
        switch (a.Of) {
            case Allowance::Kind::Count:
                return static_cast<std::uint64_t>(std::max<std::int64_t>(0, a.Value));
            case Allowance::Kind::Percent:
                return Scaled(item.Quantity, a.Value, up);
            case Allowance::Kind::Unlimited:
                break;
        }
        return std::nullopt;
    };
    DeliveryRange range{value(item.Least, true).value_or(0), value(item.Most, false)};
    if (range.Most && (*range.Most < range.Least || *range.Most == 0))
        return std::nullopt;
    return range;
}

bool DirectCost(const GangOptions& options)
{
    return options.FormYen && options.SheetYen;
}

std::optional<std::uint64_t> AreaBound(const std::vector<AreaDemand>& demands, std::uint64_t area)
{
    const auto fits = [&](std::uint64_t sheets) {
        U128 used = 0;
        for (const AreaDemand& d : demands)
            used += U128{(d.Demand + sheets - 1) / sheets} * d.FootprintArea;
        return used <= area;
    };
    std::uint64_t most = 1;
    for (const AreaDemand& d : demands)
        most = std::max(most, d.Demand);
    if (!fits(most))
        return std::nullopt;
    // The area used falls as the sheets grow: the least that fits, by halving.
    std::uint64_t low = 1;
    while (low < most) {
        const std::uint64_t mid = low + (most - low) / 2;
        if (fits(mid))
            most = mid;
        else
            low = mid + 1;
    }
    return most;
}

}  // namespace tavrino
