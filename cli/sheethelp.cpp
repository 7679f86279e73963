/*
 * Writes the help for --sheet and --shop from the engine's rule, parent-sheet and field tables, so
 * the ranges, defaults and names it prints are the ones the code checks. Each paragraph is wrapped
 * to HelpWidth on its own.
 */
#include "cli/sheethelp.h"

#include <algorithm>
#include <string_view>

#include "engine/imposition.h"

namespace tavrino {

namespace {

// "A, B and C".
template <typename Range, typename Name>
std::string Listed(const Range& items, Name name, std::string_view last = " and ")
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == items.size() ? last : ", ").append(name(items[i]));
    return text;
}

// The words in lines of at most HelpWidth characters, as the rest of the help stands.
constexpr std::size_t HelpWidth = 92;

std::string Wrapped(std::string_view text)
{
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a kanji counts once
    // rather than three times.
    const auto width = [](std::string_view word) {
        std::size_t characters = 0;
        for (const char c : word)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return characters;
    };
    std::string lines;
    std::size_t column = 0;
    while (!text.empty()) {
        // find gives npos when no blank is left, and min then makes the rest of the text the last
        // word.
        const std::size_t blank = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, blank);
        // A word longer than HelpWidth on an empty line is never broken, since a break only
        // happens after some text.
        if (column > 0 && column + 1 + width(word) > HelpWidth) {
            lines += '\n';
            column = 0;
        } else if (column > 0) {
            lines += ' ';
            ++column;
        }
        lines += word;
        column += width(word);
        // min keeps the last word, with no blank after it, from removing past the end of the text.
        text.remove_prefix(std::min(blank + 1, text.size()));
    }
    return lines;
}

std::string RangeOf(SheetField field)
{
    // A rule of Min 1 and Max 64 would read "1 to 64".
    return std::to_string(RuleOf(field).Min) + " to " + std::to_string(RuleOf(field).Max);
}

}  // namespace

std::string SheetHelp()
{
    const auto key = [](const auto& entry) { return entry.Key; };
    const auto keyOf = [](const ParentSheet& parent) { return parent.Key; };
    const auto nameOf = [](const ParentSheet& parent) { return parent.Name; };
    // Its Default is dereferenced below, so the gripper's rule must carry a default.
    const SheetFieldRule& gripper = RuleOf(SheetField::Gripper);
    const std::string sheet = "--sheet: LONGxSHORT in whole mm (" + RangeOf(SheetField::Long) +
                              ", short not longer), cut from PARENT (" + Listed(ParentSheets, keyOf, ", ") + " or " +
                              Listed(ParentSheets, nameOf, ", ") + ") in CUTS (" + RangeOf(SheetField::Cuts) +
                              "); without a parent the paper is bought as the press sheets themselves; GRIPPER the "
                              "gripper margin in whole mm (" +
                              RangeOf(SheetField::Gripper) + ", default " + std::to_string(*gripper.Default) +
                              "); the gripper bite takes at most a sheet's gripper margin. Up to " +
                              std::to_string(MaxSheets) +
                              " sheets, which every format then lists in their order.";
    const std::string shop = "--shop: the list the windows' 用紙の設定 keeps, [Sheet1] to [Sheet" +
                             std::to_string(MaxSheets) + "] with " + Listed(SheetFields, key) + ", and the tariff's " +
                             Listed(TariffFields, key) +
                             " (Plate and Cutting with Base and Run or with RunPerSheet, the others optional; "
                             "see the manual), and the shop's rules in [Shop]: Gutters=between as "
                             "--gutters-between. Without --sheet, --shop or --standard the command uses "
                             "$XDG_CONFIG_HOME/tavrino-shop.INI (~/.config/tavrino-shop.INI) where it exists, as the "
                             "windows do; a line in it that is not the list's is a usage error that names the line.";
    // The two paragraphs are wrapped apart and joined by one newline, with none at the end.
    return Wrapped(sheet) + "\n" + Wrapped(shop);
}

}  // namespace tavrino
