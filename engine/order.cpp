#include "engine/order.h"

#include "engine/format.h"

namespace tavrino {

namespace {

// A limit in the field's units as the user writes it: 1000 tenths is "100".
std::string LimitText(std::uint64_t units, int decimals)
{
    for (int i = 0; i < decimals; ++i)
        units /= 10;
    return IntegerText(units);
}

}  // namespace

std::string WantedText(const OrderField& field)
{
    std::string text(field.Decimals == 0 ? "a whole number of " : "");
    text.append(field.Counts);
    if (field.OverZero) {
        text.append(" over 0");
    } else {
        text.append(" from ").append(LimitText(field.Min, field.Decimals));
        text.append(" to ").append(LimitText(field.Max, field.Decimals));
    }
    if (field.Decimals == 1)
        text.append(" with at most one decimal");
    if (field.Decimals == 2)
        text.append(" with at most two decimals");
    return text;
}

std::string ProblemText(const OrderField& field)
{
    std::string text(field.Subject);
    text.append("は ");
    if (field.OverZero) {
        text.append("0 より大きい数");
    } else {
        text.append(LimitText(field.Min, field.Decimals)).append(" から ");
        text.append(LimitText(field.Max, field.Decimals)).append(" ").append(field.Unit).append("まで");
    }
    if (field.Decimals == 0)
        text.append("の整数");
    else
        text.append("（小数 ").append(IntegerText(static_cast<std::uint64_t>(field.Decimals))).append(" 桁）");
    text.append("で入れましょう。");
    return text;
}

}  // namespace tavrino
