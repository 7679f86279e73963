// What a press sheet of the shop's own may be: the table of its fields — the shop's file's key,
// the column of 用紙の設定, the unit and the range — and the first thing wrong with one, which the
// command, the shop's file and the window each word from the same error.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/catalogue.h"

namespace tavrino {

// Sides from 1 to MaxSheetSide mm, the short not longer; a gripper margin from 0 to MaxGripper
// mm; cut 1 to MaxCuts from a parent it fits in.
inline constexpr std::int32_t MaxSheetSide = 2000;
inline constexpr std::int32_t MaxGripper = 50;
inline constexpr std::uint32_t MaxCuts = 64;

// A press sheet's fields, in the order of SheetFields.
enum class SheetField { Caption, Long, Short, Gripper, Parent, Cuts };

// How a field is written: a caption (PlainCaption), whole millimetres, a whole number, or a
// parent's name or key (empty: bought as it is).
enum class FieldKind { Text, Millimetres, Count, Parent };

struct SheetFieldRule {
    SheetField Of;
    std::string_view Key;     // the shop's file's key; upper-cased, the --sheet grammar's name
    std::string_view Column;  // 用紙の設定's column head
    std::string_view Name;    // as the windows' messages name the field
    FieldKind Kind;
    std::int64_t Min = 0;  // the range of a number
    std::int64_t Max = 0;
    std::optional<std::int64_t> Default{};  // a number's value where it is not given
    // Where a number is: the sheet's value of it, and setting it.
    std::int64_t (*Get)(const SheetSpec&) = nullptr;
    void (*Set)(SheetSpec&, std::int64_t) = nullptr;
};

// A field not given is wrong, but for a default; Parent not given is bought as it is, and Cuts
// is read only with a parent.
inline constexpr std::array<SheetFieldRule, 6> SheetFields{{
    {SheetField::Caption, "Caption", "用紙名", "用紙名", FieldKind::Text},
    {SheetField::Long, "Long", "長辺 (mm)", "長辺", FieldKind::Millimetres, 1, MaxSheetSide, std::nullopt,
     [](const SheetSpec& s) -> std::int64_t { return s.LongSide; },
     [](SheetSpec& s, std::int64_t v) { s.LongSide = std::int32_t(v); }},
    {SheetField::Short, "Short", "短辺 (mm)", "短辺", FieldKind::Millimetres, 1, MaxSheetSide, std::nullopt,
     [](const SheetSpec& s) -> std::int64_t { return s.ShortSide; },
     [](SheetSpec& s, std::int64_t v) { s.ShortSide = std::int32_t(v); }},
    {SheetField::Gripper, "Gripper", "咥え代 (mm)", "咥え代", FieldKind::Millimetres, 0, MaxGripper, GripperMargin,
     [](const SheetSpec& s) -> std::int64_t { return s.Gripper; },
     [](SheetSpec& s, std::int64_t v) { s.Gripper = std::int32_t(v); }},
    {SheetField::Parent, "Parent", "全紙", "全紙", FieldKind::Parent},
    {SheetField::Cuts, "Cuts", "取り数", "取り数", FieldKind::Count, 1, MaxCuts, std::nullopt,
     [](const SheetSpec& s) -> std::int64_t { return s.Source.Parent ? s.Source.Cuts : 1; },
     [](SheetSpec& s, std::int64_t v) { s.Source.Cuts = std::uint32_t(v); }},
}};
static_assert(
    [] {
        for (std::size_t i = 0; i < SheetFields.size(); ++i)
            if (SheetFields[i].Of != static_cast<SheetField>(i))
                return false;
        return true;
    }(),
    "SheetFields in the order of SheetField");

constexpr const SheetFieldRule& RuleOf(SheetField field)
{
    return SheetFields[static_cast<std::size_t>(field)];
}

// How a record is wrong: a field against its own rule (out of range, not a number, not given),
// the short side longer than the long one (Short), the sheet larger than its parent (Parent),
// or a price of the tariff against its rule (TariffPrice, Tariff the index of TariffFields) or
// given beside the price that takes its place (TariffClash).
enum class SheetFault { Rule, ShortLonger, LargerThanParent, TariffPrice, TariffClash };

constexpr bool IsTariffFault(SheetFault fault)
{
    return fault == SheetFault::TariffPrice || fault == SheetFault::TariffClash;
}

// The one error of a press sheet's record, which says which field.
struct SheetError {
    SheetFault Fault = SheetFault::Rule;
    SheetField Field = SheetField::Caption;
    std::size_t Tariff = 0;
    bool Missing = false;  // the field was not given

    friend bool operator==(const SheetError&, const SheetError&) = default;
};

// A caption stands in a TSV cell, a table column and the shop's file: UTF-8, printable, one
// line, no tab, no blank at either end nor a ";" after a blank (the file's comment).
bool PlainCaption(std::string_view caption);

// Whether the number is in the field's range.
bool Allowed(const SheetFieldRule& rule, std::int64_t value);

// The first fault of the sheet: each field's rule in the order of SheetFields, then the short
// side against the long one, then the sheet against its parent.
std::optional<SheetError> CheckSheet(const SheetSpec& sheet);

// Each parent's full sheet (全判), half (半裁) and quarter (４裁), at the parent's size halved
// (rounded down), with the standard gripper margin: for a shop to start its own from.
Catalogue ReadyMadeSheets();

// The parent sheet of that name (四六判) or key (shiroku): an index of ParentSheets.
std::optional<std::size_t> FindParent(std::string_view name);

}  // namespace tavrino
