// The numbers of a paper order as the paper window's fields and the command's options take
// them: what each is called, what it counts, its decimals and range, and what is said of a text
// that is not such a number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/paper.h"

namespace tavrino {

// In the order of OrderFields.
enum class OrderNumber { Quantity, SpareSheets, SparePercent, ReamWeight, BasisWeight, Price };

// A decimal of at most `Decimals` places, held in units of 10^-Decimals from Min to Max.
struct OrderField {
    OrderNumber Number;
    std::string_view Option;   // the command's: "--spare-percent"
    std::string_view Label;    // before the window's field: "予備（％）"
    std::string_view Subject;  // what the window's message calls it: "予備の割合"
    std::string_view Counts;   // what the command's message says it is: "a percentage"
    std::string_view Unit;     // after the upper limit in the window's message: "円"
    int Decimals;
    std::uint64_t Min;
    std::uint64_t Max;
    bool OverZero;  // said as "over 0": Min is the least step above it, Max a guard left unsaid
    bool Optional;  // the window's field may be left empty: no such figure (no price, no cost)
    // Puts the value in the order; a 連量 as stated for 四六判 until its size is set.
    void (*Store)(PaperOrder& order, std::uint64_t value);

    constexpr bool Allows(std::uint64_t value) const { return value >= Min && value <= Max; }
};

// Names first, then decimals, range and where the value goes.
inline constexpr std::array<OrderField, 6> OrderFields{{
    {OrderNumber::Quantity, "--quantity", "部数", "部数", "pieces", "", 0, 1, MaxQuantity, false, false,
     [](PaperOrder& order, std::uint64_t value) { order.Quantity = value; }},
    {OrderNumber::SpareSheets, "--spare", "予備（枚）", "予備の枚数", "sheets", "", 0, 0, MaxSpareSheets, false, false,
     [](PaperOrder& order, std::uint64_t value) { order.SpareSheets = static_cast<std::uint32_t>(value); }},
    {OrderNumber::SparePercent, "--spare-percent", "予備（％）", "予備の割合", "a percentage", "", 1, 0,
     MaxSpareTenthsOfPercent, false, false,
     [](PaperOrder& order, std::uint64_t value) { order.SpareTenthsOfPercent = static_cast<std::uint32_t>(value); }},
    {OrderNumber::ReamWeight, "--ream-weight", "紙の重さ", "紙の重さ", "kg", "", 1, 1, MaxWeightTenths, true, false,
     [](PaperOrder& order, std::uint64_t value) {
         order.Weight = {PaperWeight::Kind::Ream, static_cast<std::uint32_t>(value), 0};
     }},
    {OrderNumber::BasisWeight, "--basis-weight", "紙の重さ", "紙の重さ", "g/m²", "", 1, 1, MaxWeightTenths, true, false,
     [](PaperOrder& order, std::uint64_t value) {
         order.Weight = {PaperWeight::Kind::Basis, static_cast<std::uint32_t>(value), 0};
     }},
    {OrderNumber::Price, "--price-per-kg", "kg 単価（円）", "kg 単価", "yen", "円", 2, 0, MaxPriceSen, false, true,
     [](PaperOrder& order, std::uint64_t value) { order.PriceSen = static_cast<std::uint32_t>(value); }},
}};

constexpr const OrderField& FieldOf(OrderNumber number)
{
    return OrderFields[static_cast<std::size_t>(number)];
}

// In their order; the messages write whole limits, with up to two decimals.
static_assert(
    [] {
        std::uint64_t scale[] = {1, 10, 100};
        for (std::size_t i = 0; i < OrderFields.size(); ++i) {
            const OrderField& field = OrderFields[i];
            if (field.Number != static_cast<OrderNumber>(i))
                return false;
            if (field.Decimals < 0 || field.Decimals > 2)
                return false;
            const std::uint64_t per = scale[field.Decimals];
            if (field.OverZero ? field.Min != 1 : field.Min % per != 0 || field.Max % per != 0)
                return false;
        }
        return true;
    }(),
    "OrderFields in the order of OrderNumber, each limit its messages state whole");

// What the command says the value must be: "a whole number of pieces from 1 to 1000000000",
// "a percentage from 0 to 100 with at most one decimal".
std::string WantedText(const OrderField& field);

// What the paper window says of a text that is not such a value: "部数は 1 から 1000000000 までの
// 整数で入れましょう。", "紙の重さは 0 より大きい数（小数 1 桁）で入れましょう。".
std::string ProblemText(const OrderField& field);

}  // namespace tavrino
