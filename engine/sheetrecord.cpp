#include "engine/sheetrecord.h"

#include <algorithm>

#include "engine/format.h"

namespace tavrino {

namespace {

// Decimal digits alone, no sign, blank or base; values past the largest range read as one
// past it, which no range allows.
std::optional<std::int64_t> Digits(std::string_view text)
{
    constexpr std::int64_t Beyond = std::int64_t{MaxTariffYen} + 1;
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(Beyond, value * 10 + (c - '0'));
    }
    return value;
}

std::string Upper(std::string_view key)
{
    std::string name(key);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return name;
}

// What the field must be, in the command's words.
std::string RuleText(const SheetFieldRule& rule)
{
    switch (rule.Kind) {
        case FieldKind::Text:
            return "printable UTF-8 text on one line, no blank at its ends nor before a ';'";
        case FieldKind::Millimetres:
            return "whole mm from " + IntegerText(std::uint64_t(rule.Min)) + " to " + IntegerText(std::uint64_t(rule.Max));
        case FieldKind::Count:
            return "a whole number from " + IntegerText(std::uint64_t(rule.Min)) + " to " +
                   IntegerText(std::uint64_t(rule.Max));
        case FieldKind::Parent:
            break;
    }
    std::string names = "empty or one of";
    for (const ParentSheet& parent : ParentSheets)
        names.append(" ").append(parent.Name);
    return names;
}

std::string TariffRuleText()
{
    std::string what = "whole yen from 0 to " + IntegerText(MaxTariffYen) + ", given with";
    for (const TariffField& field : TariffFields)
        what.append(" ").append(field.Key);
    return what + " or none of them";
}

}  // namespace

SheetRead ReadSheetFields(const SheetTexts& texts)
{
    SheetSpec sheet;
    const auto fault = [](SheetField field, bool missing) {
        return SheetRead{std::nullopt, SheetError{SheetFault::Rule, field, 0, missing}};
    };
    for (const SheetFieldRule& rule : SheetFields) {
        const std::optional<std::string_view>& text = texts[std::size_t(rule.Of)];
        switch (rule.Kind) {
            case FieldKind::Text:
                if (!text || !PlainCaption(*text))
                    return fault(rule.Of, !text);
                sheet.Caption = std::string(*text);
                continue;
            case FieldKind::Parent:
                if (text && !text->empty()) {
                    sheet.Source.Parent = FindParent(*text);
                    if (!sheet.Source.Parent)
                        return fault(rule.Of, false);
                }
                continue;
            case FieldKind::Millimetres:
            case FieldKind::Count:
                break;
        }
        if (rule.Of == SheetField::Cuts && !sheet.Source.Parent)
            continue;
        if (!text && rule.Default) {
            rule.Set(sheet, *rule.Default);
            continue;
        }
        const std::optional<std::int64_t> value = text ? Digits(*text) : std::nullopt;
        if (!value || !Allowed(rule, *value))
            return fault(rule.Of, !text);
        rule.Set(sheet, *value);
    }
    if (const std::optional<SheetError> error = CheckSheet(sheet))
        return {std::nullopt, error};
    return {std::move(sheet), std::nullopt};
}

TariffRead ReadTariffFields(const TariffTexts& texts)
{
    if (std::ranges::none_of(texts, [](const auto& text) { return text.has_value(); }))
        return {};
    Tariff tariff;
    for (std::size_t f = 0; f < TariffFields.size(); ++f) {
        const std::optional<std::int64_t> yen = texts[f] ? Digits(*texts[f]) : std::nullopt;
        if (!yen || *yen > std::int64_t{MaxTariffYen})
            return {std::nullopt, SheetError{SheetFault::TariffPrice, SheetField::Caption, f, !texts[f]}};
        tariff.*TariffFields[f].Member = std::uint32_t(*yen);
    }
    return {tariff, std::nullopt};
}

std::string FieldText(const SheetSpec& sheet, SheetField field)
{
    const SheetFieldRule& rule = RuleOf(field);
    switch (rule.Kind) {
        case FieldKind::Text:
            return sheet.Caption;
        case FieldKind::Parent:
            return sheet.Source.Parent ? std::string(ParentSheets[*sheet.Source.Parent].Name) : std::string();
        case FieldKind::Millimetres:
        case FieldKind::Count:
            break;
    }
    return IntegerText(std::uint64_t(rule.Get(sheet)));
}

std::string_view KeyOf(const SheetError& error)
{
    return error.Fault == SheetFault::TariffPrice ? TariffFields[error.Tariff].Key : RuleOf(error.Field).Key;
}

std::string SheetErrorText(const SheetError& error, FieldNames names)
{
    const auto name = [names](std::string_view key) {
        return names == FieldNames::Grammar ? Upper(key) : std::string(key);
    };
    const std::string field = name(KeyOf(error));
    switch (error.Fault) {
        case SheetFault::Rule:
        case SheetFault::TariffPrice:
            break;
        case SheetFault::ShortLonger:
            return field + " must not be longer than " + name(RuleOf(SheetField::Long).Key);
        case SheetFault::LargerThanParent:
            return field + " is smaller than the sheet";
    }
    const std::string rule = error.Fault == SheetFault::TariffPrice ? TariffRuleText() : RuleText(RuleOf(error.Field));
    return field + (error.Missing ? " is missing: it must be " : " must be ") + rule;
}

}  // namespace tavrino
