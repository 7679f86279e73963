#include "engine/order.h"

#include "engine/format.h"

#include <algorithm>
#include <array>

namespace tavrino {

namespace {

// A limit in the field's units as the user writes it: 1000 tenths is "100".
std::string LimitText(std::uint64_t units, int decimals)
{
    for (int i = 0; i < decimals; ++i)
        units /= 10;
    return IntegerText(units);
}

// The messages of a field, by whether it is said as over 0 and by its decimals. The holes: %1
// what it is, %2 and %3 its limits, %4 its unit, %5 its decimals.
struct FieldMessages {
    std::array<std::string_view, 3> Wanted;   // the command's, by decimals 0, 1, 2
    std::array<std::string_view, 2> Problem;  // the paper window's, whole or with decimals
};

constexpr FieldMessages InRange{
    {"a whole number of %1 from %2 to %3", "%1 from %2 to %3 with at most one decimal",
     "%1 from %2 to %3 with at most two decimals"},
    {"%1は %2 から %3 %4までの整数で入れましょう。", "%1は %2 から %3 %4まで（小数 %5 桁）で入れましょう。"},
};
constexpr FieldMessages OverZero{
    {"a whole number of %1 over 0", "%1 over 0 with at most one decimal", "%1 over 0 with at most two decimals"},
    {"%1は 0 より大きい数の整数で入れましょう。", "%1は 0 より大きい数（小数 %5 桁）で入れましょう。"},
};
static_assert(std::ranges::all_of(OrderFields, [](const OrderField& f) { return f.Decimals >= 0 && f.Decimals <= 2; }),
              "a message for the decimals of every field");

const FieldMessages& MessagesOf(const OrderField& field)
{
    return field.OverZero ? OverZero : InRange;
}

}  // namespace

std::string WantedText(const OrderField& field)
{
    return FillText(MessagesOf(field).Wanted[static_cast<std::size_t>(field.Decimals)],
                    {field.Counts, LimitText(field.Min, field.Decimals), LimitText(field.Max, field.Decimals)});
}

std::string ProblemText(const OrderField& field)
{
    return FillText(MessagesOf(field).Problem[field.Decimals == 0 ? 0 : 1],
                    {field.Subject, LimitText(field.Min, field.Decimals), LimitText(field.Max, field.Decimals),
                     field.Unit, IntegerText(static_cast<std::uint64_t>(field.Decimals))});
}

}  // namespace tavrino
