/*
 * Reads the text fields of a sheet or a tariff into a SheetSpec or a Tariff, and turns a fault
 * back into words. ReadSheetFields and ReadTariffFields walk the rule tables SheetFields and
 * TariffFields in their order and return at the first fault, so an error always names the earliest
 * bad field. Numbers pass through Digits as integers in units of their last kept place. The same
 * tables give the keys and ranges that SheetErrorText quotes, so a message and the check it
 * reports come from one rule.
 */
#include "engine/sheetrecord.h"

#include <algorithm>

#include "engine/format.h"

namespace tavrino {

namespace {

// Decimal digits alone, no sign, blank or base, with at most `decimals` after a ".", in units
// of their last place; values past the largest range read as one past it, which no range allows.
std::optional<std::int64_t> Digits(std::string_view text, int decimals = 0)
{
    // Each digit added clamps at this value, so a long run of digits can't grow the value past it.
    static constexpr std::int64_t Beyond = std::int64_t{MaxTierFrom} * 100 + 1;
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Rejects an empty whole part ("" or ".5"), a point with nothing after it ("1."), and more
    // fraction digits than allowed; with decimals 0 any "." fails, since its fraction is then
    // either empty or too long.
    if (whole.empty() || (point != std::string_view::npos && (fraction.empty() || int(fraction.size()) > decimals)))
        return std::nullopt;
    std::int64_t value = 0;
    const auto add = [&value](char c) {
        if (c < '0' || c > '9')
            return false;
        value = std::min(Beyond, value * 10 + (c - '0'));
        return true;
    };
    for (const char c : whole)
        if (!add(c))
            return std::nullopt;
    // Pads the fraction with '0' up to `decimals`: Digits("1.2", 2) adds 1, 2, then 0 and returns
    // 120, the same as "1.20".
    for (int d = 0; d < decimals; ++d)
        if (!add(std::size_t(d) < fraction.size() ? fraction[std::size_t(d)] : '0'))
            return std::nullopt;
    return value;
}

// Folds ASCII a to z only and leaves every other byte as it is, so a key holding UTF-8 keeps its
// bytes.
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
    // Parent breaks out of the switch to here: the text lists each ParentSheets name, in table
    // order.
    std::string names = "empty or one of";
    for (const ParentSheet& parent : ParentSheets)
        names.append(" ").append(parent.Name);
    return names;
}

// What a price must be, in the command's words.
std::string TariffRuleText(const TariffField& field)
{
    // Min and Max are in units of the field's last place, so FixedText with the kind's decimals
    // writes them back in the form the user types.
    const auto range = [&field](std::string_view unit) {
        return std::string(unit) + " from " + FixedText(field.Min, DecimalsOf(field.Kind)) + " to " +
               FixedText(field.Max, DecimalsOf(field.Kind));
    };
    switch (field.Kind) {
        case TariffKind::Yen:
            return range("whole yen");
        case TariffKind::Tiers:
            return range("yen to 0.01") + " a sheet, or rising tiers from a run length on: 1.2,5000:0.95";
        case TariffKind::Percent:
            return range("a percentage to 0.01");
        case TariffKind::Sheets:
            return range("whole sheets");
        case TariffKind::Grams:
            break;
    }
    // Grams, the one kind the switch leaves, gets the 0.1 wording.
    return range("g/m² to 0.1");
}

// What makes a tariff, said after a price that is missing.
std::string TariffWholeText()
{
    return "; a tariff gives Plate and Cutting with Base and Run or with RunPerSheet, the other keys "
           "only with them";
}

// 通し単価: a rate, then "," and FROM:RATE for each tier, FROM rising from above 0.
std::optional<std::vector<RunTier>> ReadTiers(std::string_view text, const TariffField& field)
{
    std::vector<RunTier> tiers;
    const int decimals = DecimalsOf(field.Kind);
    // Each pass takes the text up to the next ',' as one tier: the first part is the plain rate
    // with no FROM, each later one must be FROM:RATE. If DecimalsOf gives 2, "1.2,5000:0.95"
    // yields {Sen 120} and {From 5000, Sen 95}.
    for (;;) {
        const std::size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        RunTier tier;
        if (!tiers.empty()) {
            const std::size_t colon = part.find(':');
            const std::optional<std::int64_t> from =
                colon == std::string_view::npos ? std::nullopt : Digits(part.substr(0, colon));
            // FROM is whole digits that must rise strictly over the previous tier's From and stay
            // within MaxTierFrom; a part without ':', or the empty part after a trailing ',',
            // fails here.
            if (!from || *from <= std::int64_t(tiers.back().From) || *from > std::int64_t{MaxTierFrom})
                return std::nullopt;
            tier.From = std::uint64_t(*from);
            part = part.substr(colon + 1);
        }
        const std::optional<std::int64_t> sen = Digits(part, decimals);
        // The count is checked before the push, so at most MaxRunTiers tiers are kept; one part
        // more makes the whole text fail instead of being dropped.
        if (!sen || *sen < field.Min || *sen > field.Max || tiers.size() == MaxRunTiers)
            return std::nullopt;
        tier.Sen = std::uint32_t(*sen);
        tiers.push_back(tier);
        if (comma == std::string_view::npos)
            return tiers;
        text = text.substr(comma + 1);
    }
}

}  // namespace

SheetRead ReadSheetFields(const SheetTexts& texts)
{
    SheetSpec sheet;
    const auto fault = [](SheetField field, bool missing) {
        return SheetRead{std::nullopt, SheetError{SheetFault::Rule, field, 0, missing}};
    };
    // Rules run in SheetFields order and the first bad field returns; its fault is marked missing
    // when the field's text is absent.
    for (const SheetFieldRule& rule : SheetFields) {
        const std::optional<std::string_view>& text = texts[std::size_t(rule.Of)];
        switch (rule.Kind) {
            case FieldKind::Text:
                if (!text || !PlainCaption(*text))
                    return fault(rule.Of, !text);
                sheet.Caption = std::string(*text);
                continue;
            case FieldKind::Parent:
                // An absent or empty parent means the sheet has none; a non-empty one must match a
                // ParentSheets Name or Key.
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
        // Cuts is read only for a sheet with a parent, which needs the Parent rule to come before
        // Cuts in SheetFields; otherwise Cuts keeps SheetSpec's own value.
        if (rule.Of == SheetField::Cuts && !sheet.Source.Parent)
            continue;
        // An absent field with a Default takes it without a range check here; an absent field
        // without one fails as missing.
        if (!text && rule.Default) {
            rule.Set(sheet, *rule.Default);
            continue;
        }
        const std::optional<std::int64_t> value = text ? Digits(*text) : std::nullopt;
        if (!value || !Allowed(rule, *value))
            return fault(rule.Of, !text);
        rule.Set(sheet, *value);
    }
    // CheckSheet repeats the per-field ranges, which also covers the defaults set above, and adds
    // the rules across fields: Short no longer than Long, and the sheet within its parent.
    if (const std::optional<SheetError> error = CheckSheet(sheet))
        return {std::nullopt, error};
    return {std::move(sheet), std::nullopt};
}

TariffRead ReadTariffFields(const TariffTexts& texts)
{
    // No price given at all is no tariff and no error: both parts of the result stay empty.
    if (std::ranges::none_of(texts, [](const auto& text) { return text.has_value(); }))
        return {};
    // Giving the 通し単価 field turns the Set prices from required into forbidden.
    const bool perSheet = texts[TiersField].has_value();
    Tariff tariff;
    for (std::size_t f = 0; f < TariffFields.size(); ++f) {
        const TariffField& field = TariffFields[f];
        // A tariff fault is told apart by the price's index f, which KeyOf and SheetErrorText use
        // to find its key and rule.
        const auto fault = [f](SheetFault kind, bool missing) {
            return TariffRead{std::nullopt, SheetError{kind, SheetField::Caption, f, missing}};
        };
        const std::optional<std::string_view>& text = texts[f];
        if (!text) {
            // A Needed price must always be there; a Set price must be there unless 通し単価 is given.
            if (field.Need == TariffNeed::Needed || (field.Need == TariffNeed::Set && !perSheet))
                return fault(SheetFault::TariffPrice, true);
            continue;
        }
        if (field.Need == TariffNeed::Set && perSheet)
            return fault(SheetFault::TariffClash, false);
        if (field.Kind == TariffKind::Tiers) {
            std::optional<std::vector<RunTier>> tiers = ReadTiers(*text, field);
            if (!tiers)
                return fault(SheetFault::TariffPrice, false);
            tariff.RunPerSheet = std::move(*tiers);
            continue;
        }
        const std::optional<std::int64_t> value = Digits(*text, DecimalsOf(field.Kind));
        if (!value || *value < field.Min || *value > field.Max)
            return fault(SheetFault::TariffPrice, false);
        field.Set(tariff, std::uint32_t(*value));
    }
    return {std::move(tariff), std::nullopt};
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
    // Millimetres and counts print as whole numbers through rule.Get, the form ReadSheetFields
    // reads back.
    return IntegerText(std::uint64_t(rule.Get(sheet)));
}

std::string_view KeyOf(const SheetError& error)
{
    return IsTariffFault(error.Fault) ? TariffFields[error.Tariff].Key : RuleOf(error.Field).Key;
}

std::string SheetErrorText(const SheetError& error, FieldNames names)
{
    const auto name = [names](std::string_view key) {
        // Grammar names print keys in upper case, the way the --sheet grammar writes its
        // placeholders.
        return names == FieldNames::Grammar ? Upper(key) : std::string(key);
    };
    const std::string field = name(KeyOf(error));
    switch (error.Fault) {
        case SheetFault::Rule:
            break;
        case SheetFault::TariffPrice: {
            const TariffField& price = TariffFields[error.Tariff];
            // A missing price's message also says which prices make up a whole tariff.
            return error.Missing ? field + " is missing: it must be " + TariffRuleText(price) + TariffWholeText()
                                 : field + " must be " + TariffRuleText(price);
        }
        case SheetFault::TariffClash:
            return field + " goes without " + name(TariffFields[TiersField].Key) +
                   ", which takes its place";
        case SheetFault::ShortLonger:
            return field + " must not be longer than " + name(RuleOf(SheetField::Long).Key);
        case SheetFault::LargerThanParent:
            return field + " is smaller than the sheet";
    }
    // Rule faults leave the switch and end here with the wording of the field's rule.
    return field + (error.Missing ? " is missing: it must be " : " must be ") + RuleText(RuleOf(error.Field));
}

}  // namespace tavrino
