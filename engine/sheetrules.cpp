/*
 * Checks the fields of a sheet one by one and as a whole, builds the ready-made catalogue from
 * ParentSheets, and finds a parent by name or key. CheckSheet applies the same per-field rules as
 * the text readers, then the rules across fields, and returns the first fault.
 */
#include "engine/sheetrules.h"

#include <string>

#include "engine/utf8.h"

namespace tavrino {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

bool PlainCaption(std::string_view caption)
{
    // A space or tab at either end fails; bytes from 0x80 up pass the loop below because IsUtf8
    // has checked them.
    if (caption.empty() || !IsUtf8(caption) || IsBlank(caption.front()) || IsBlank(caption.back()))
        return false;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const auto c = static_cast<unsigned char>(caption[i]);
        // A ';' is refused only straight after a blank: "A ;B" fails, "A; B" passes.
        if (c < 0x20 || c == 0x7f || (c == ';' && i > 0 && IsBlank(caption[i - 1])))
            return false;
    }
    return true;
}

bool Allowed(const SheetFieldRule& rule, std::int64_t value)
{
    return value >= rule.Min && value <= rule.Max;
}

std::optional<SheetError> CheckSheet(const SheetSpec& sheet)
{
    for (const SheetFieldRule& rule : SheetFields) {
        bool fits = true;
        switch (rule.Kind) {
            case FieldKind::Text:
                fits = PlainCaption(sheet.Caption);
                break;
            case FieldKind::Parent:
                fits = !sheet.Source.Parent || *sheet.Source.Parent < ParentSheets.size();
                break;
            case FieldKind::Millimetres:
            case FieldKind::Count:
                // Without a parent, Cuts goes unchecked, matching ReadSheetFields, which leaves it
                // unread.
                fits = (rule.Of == SheetField::Cuts && !sheet.Source.Parent) || Allowed(rule, rule.Get(sheet));
                break;
        }
        if (!fits)
            return SheetError{SheetFault::Rule, rule.Of};
    }
    if (sheet.ShortSide > sheet.LongSide)
        return SheetError{SheetFault::ShortLonger, SheetField::Short};
    if (sheet.Source.Parent) {
        const ParentSheet& from = ParentSheets[*sheet.Source.Parent];
        if (sheet.LongSide > from.LongSide || sheet.ShortSide > from.ShortSide)
            return SheetError{SheetFault::LargerThanParent, SheetField::Parent};
    }
    return std::nullopt;
}

Catalogue ReadyMadeSheets()
{
    Catalogue sheets;
    for (std::size_t p = 0; p < ParentSheets.size(); ++p) {
        const ParentSheet& parent = ParentSheets[p];
        const std::string name(parent.Name);
        // Three sheets for each parent, with the cut count as the second part of the source;
        // halving rounds down, so a 1000 by 701 parent gives 701 by 500 and 500 by 350.
        sheets.push_back({name + "全判", parent.LongSide, parent.ShortSide, {p, 1}});
        sheets.push_back({name + "半裁", parent.ShortSide, parent.LongSide / 2, {p, 2}});
        sheets.push_back({name + "４裁", parent.LongSide / 2, parent.ShortSide / 2, {p, 4}});
    }
    return sheets;
}

std::optional<std::size_t> FindParent(std::string_view name)
{
    for (std::size_t p = 0; p < ParentSheets.size(); ++p)
        if (name == ParentSheets[p].Name || name == ParentSheets[p].Key)
            return p;
    return std::nullopt;
}

}  // namespace tavrino
