/*
 * Reads and writes the shop file, an INI-style profile whose [SheetN] sections hold each sheet's
 * fields and tariff and whose [Shop] section holds the gutter rule. ReadShopText drops a UTF-8
 * byte order mark, SectionsOf checks every line and files the sheets' sections by index, and
 * ReadSection turns each section into a sheet and its tariff. Any error leaves the list empty.
 * WriteShopText and WriteShopRules edit the existing text key by key, so other sections, comments
 * and unchanged values stay where they were. WriteShopFile refuses to rewrite a text that does not
 * read cleanly.
 */
#include "files/shopfile.h"

#include "files/error.h"
#include "files/profilefile.h"
#include "files/profiletext.h"
#include "files/userdirs.h"

#include <array>
#include <vector>

namespace tavrino {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view SheetPrefix = "Sheet";
// The shop's own rules, one section: [Shop], Gutters=after or between.
constexpr std::string_view ShopSection = "Shop";
constexpr std::string_view GuttersKey = "Gutters";

// A sheet's section holds the keys of the sheet's fields, then those of its tariff.
constexpr std::size_t KeyCount = SheetFields.size() + TariffFields.size();

// k counts the sheet's fields first and then the tariff's, so k == SheetFields.size() is the first
// tariff key.
std::string_view KeyAt(std::size_t k)
{
    return k < SheetFields.size() ? SheetFields[k].Key : TariffFields[k - SheetFields.size()].Key;
}

// Keys are compared by SameProfileName, the same comparison used for section names, and the first
// match wins.
std::optional<std::size_t> FindKey(std::string_view name)
{
    for (std::size_t k = 0; k < KeyCount; ++k)
        if (SameProfileName(name, KeyAt(k)))
            return k;
    return std::nullopt;
}

// A value without the comment a ";" after a blank starts, and the blanks before it.
std::string_view WithoutComment(std::string_view value)
{
    // The loop starts at 1, so a ';' in the first place stays part of the value. Example: "after ;
    // note" gives "after", while "a;b" stays whole.
    for (std::size_t i = 1; i < value.size(); ++i) {
        if (value[i] == ';' && (value[i - 1] == ' ' || value[i - 1] == '\t')) {
            value = value.substr(0, i);
            break;
        }
    }
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    return value;
}

std::string SectionOf(std::size_t sheet)
{
    // Sections count from 1, so sheet index 0 is [Sheet1].
    return std::string(SheetPrefix) + std::to_string(sheet + 1);
}

// What a section's name is: another's (not beginning "Sheet"), a sheet's by its index, or a
// sheet's misnamed: "Sheet" and a number from 1 to MaxSheets in decimal digits, no zero first.
struct SectionName {
    bool OfSheet = false;
    std::optional<std::size_t> Index;
};

SectionName NameOf(std::string_view name)
{
    // A name shorter than the prefix, or one that does not begin with it, belongs to no sheet.
    if (name.size() < SheetPrefix.size() || !SameProfileName(name.substr(0, SheetPrefix.size()), SheetPrefix))
        return {};
    const std::string_view number = name.substr(SheetPrefix.size());
    // An empty number, three or more characters, or a leading zero as in "Sheet01" all make a
    // misnamed sheet's section.
    if (number.empty() || number.size() > 2 || number.front() == '0')
        return {true, std::nullopt};
    std::size_t value = 0;
    for (const char c : number) {
        if (c < '0' || c > '9')
            return {true, std::nullopt};
        value = value * 10 + std::size_t(c - '0');
    }
    if (value > MaxSheets)
        return {true, std::nullopt};
    // Example: "Sheet3" gives index 2, as long as 3 is not above MaxSheets.
    return {true, value - 1};
}

// A key's value together with its line number, which error messages use.
struct Value {
    std::size_t Line = 0;
    std::string_view Text;
};

// A sheet's section: its header's line and its keys' values in the order of KeyAt.
struct Section {
    // The header's line is where the error of a missing key is reported.
    std::size_t Line = 0;
    std::array<std::optional<Value>, KeyCount> Keys{};
};

ShopFileError At(ShopFileError::Kind kind, std::size_t line, std::string_view name = {})
{
    return {kind, line, std::string(name)};
}

// The sheet and its tariff of the section, or the error of the field, on the field's line.
struct SheetRecord {
    std::optional<SheetSpec> Sheet;
    std::optional<Tariff> Price;
    std::optional<ShopFileError> Error;
};

// Sorts the section's values into the sheet's texts and the tariff's texts in KeyAt order, leaving
// absent keys empty. The sheet is read before the tariff, and the first error ends the reading.
SheetRecord ReadSection(const Section& section)
{
    SheetTexts sheet;
    TariffTexts tariff;
    for (std::size_t k = 0; k < KeyCount; ++k) {
        const std::optional<std::string_view> text =
            section.Keys[k] ? std::optional(section.Keys[k]->Text) : std::nullopt;
        (k < SheetFields.size() ? sheet[k] : tariff[k - SheetFields.size()]) = text;
    }
    // A tariff fault names a tariff field and any other fault names a sheet field; both map to a
    // KeyAt index. The error is reported on that key's line, or on the header's line when the key
    // is absent.
    const auto fail = [&section](const SheetError& error) {
        const std::size_t k =
            IsTariffFault(error.Fault) ? SheetFields.size() + error.Tariff : std::size_t(error.Field);
        const std::optional<Value>& value = section.Keys[k];
        ShopFileError wrong = At(ShopFileError::Kind::Record, value ? value->Line : section.Line, KeyAt(k));
        wrong.Record = error;
        return SheetRecord{std::nullopt, std::nullopt, std::move(wrong)};
    };
    SheetRead read = ReadSheetFields(sheet);
    if (read.Error)
        return fail(*read.Error);
    const TariffRead price = ReadTariffFields(tariff);
    if (price.Error)
        return fail(*price.Error);
    return {std::move(read.Sheet), price.Price, std::nullopt};
}

// The sheets' sections of the text, each line checked, and the shop's rule; or the first line
// that is wrong.
struct Sections {
    // Indexed by sheet number minus one. Gutters holds a value only after FindGutterRule has
    // accepted it.
    std::array<std::optional<Section>, MaxSheets> Sheets{};
    std::optional<Value> Gutters;
    std::optional<ShopFileError> Error;
};

std::optional<GutterRule> FindGutterRule(std::string_view value)
{
    for (const GutterRuleName& name : GutterRuleNames)
        if (SameProfileName(value, name.Key))
            return name.Of;
    return std::nullopt;
}

Sections SectionsOf(std::string_view text)
{
    Sections found;
    // The whole text is checked first. A single line that is not text ends the reading with no
    // sections at all.
    if (const std::optional<std::size_t> line = FirstLineNotText(text)) {
        // UTF-16 of Latin text has a NUL in its first line, with its byte order mark or not.
        const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
                           (*line == 1 && text.substr(0, text.find('\n')).find('\0') != std::string_view::npos);
        found.Error = At(utf16 ? ShopFileError::Kind::Utf16 : ShopFileError::Kind::NotText, *line);
        return found;
    }
    // inSection turns true at the first header and then stays true. inShop and sheet follow the
    // current section, so each header resets both.
    bool inSection = false;
    bool inShop = false;
    Section* sheet = nullptr;
    for (const ProfileLine& line : ProfileLines(text)) {
        const auto fail = [&found, &line](ShopFileError::Kind kind, std::string_view name = {}) {
            found.Error = At(kind, line.Number, name);
            return found;
        };
        switch (line.Of) {
            case ProfileLine::Kind::None:
                continue;
            case ProfileLine::Kind::Unclosed:
                return fail(ShopFileError::Kind::Unclosed);
            case ProfileLine::Kind::Section: {
                const SectionName name = NameOf(line.Name);
                inSection = true;
                inShop = SameProfileName(line.Name, ShopSection);
                sheet = nullptr;
                // Sections that belong to no sheet, [Shop] among them, are allowed. Their lines
                // are handled below.
                if (!name.OfSheet)
                    continue;
                if (!name.Index)
                    return fail(ShopFileError::Kind::NotASheet, line.Name);
                // Each sheet number may appear only once.
                std::optional<Section>& section = found.Sheets[*name.Index];
                if (section)
                    return fail(ShopFileError::Kind::SectionTwice, line.Name);
                // sheet points into the fixed-size array, so it stays valid when other indexes are
                // filled later.
                sheet = &section.emplace(Section{line.Number, {}});
                continue;
            }
            case ProfileLine::Kind::Key:
            case ProfileLine::Kind::Bare:
                break;
        }
        // Any key or bare line before the first header is an error.
        if (!inSection)
            return fail(ShopFileError::Kind::Outside, line.Name);
        // Under [Shop] only Gutters is checked: it may appear once and must name a known rule.
        // Other lines there fall through to the test of sheet, which is null there, and are
        // skipped.
        if (inShop && line.Of == ProfileLine::Kind::Key && SameProfileName(line.Name, GuttersKey)) {
            if (found.Gutters)
                return fail(ShopFileError::Kind::KeyTwice, line.Name);
            const std::string_view value = WithoutComment(line.Value);
            if (!FindGutterRule(value))
                return fail(ShopFileError::Kind::ShopValue, line.Name);
            found.Gutters = Value{line.Number, value};
            continue;
        }
        // Lines in sections that are not sheets' are skipped without any check.
        if (!sheet)
            continue;
        if (line.Of == ProfileLine::Kind::Bare)
            return fail(ShopFileError::Kind::NotAKey, line.Name);
        const std::optional<std::size_t> key = FindKey(line.Name);
        if (!key)
            return fail(ShopFileError::Kind::UnknownKey, line.Name);
        if (sheet->Keys[*key])
            return fail(ShopFileError::Kind::KeyTwice, line.Name);
        // The comment and the trailing blanks are dropped before the value is stored.
        sheet->Keys[*key] = Value{line.Number, WithoutComment(line.Value)};
    }
    return found;
}

// "line 7: " and what is wrong there.
std::string Said(const ShopFileError& error, const std::string& what)
{
    return "line " + std::to_string(error.Line) + ": " + what;
}

}  // namespace

std::filesystem::path DefaultShopPath()
{
    return ConfigDirectory() / "tavrino-shop.INI";
}

ShopList ReadShopText(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    ShopList list;
    const Sections sections = SectionsOf(text);
    list.Error = sections.Error;
    // FindGutterRule has a value here, because SectionsOf stored Gutters only once it matched.
    if (sections.Gutters)
        list.Gutters = *FindGutterRule(sections.Gutters->Text);
    std::size_t count = 0;
    // Sheets are read from index 0 up to the first missing one. A record error stops the loop.
    while (!list.Error && count < MaxSheets && sections.Sheets[count]) {
        SheetRecord read = ReadSection(*sections.Sheets[count]);
        list.Error = std::move(read.Error);
        if (read.Sheet) {
            list.Sheets.push_back(std::move(*read.Sheet));
            list.Prices.push_back(read.Price);
        }
        ++count;
    }
    // Any sheet's section after the first missing index is a gap. It is reported on that later
    // section's line and names the missing section. Example: [Sheet1] and [Sheet3] give count 1,
    // and the error names [Sheet2] on [Sheet3]'s line.
    for (std::size_t s = count + 1; !list.Error && s < MaxSheets; ++s)
        if (sections.Sheets[s])
            list.Error = At(ShopFileError::Kind::Gap, sections.Sheets[s]->Line, SectionOf(count));
    // An error empties the list and restores the default rule, so a caller gets either the whole
    // file or nothing from it.
    if (list.Error) {
        list.Sheets.clear();
        list.Prices.clear();
        list.Gutters = GutterRule::AfterEach;
    }
    return list;
}

// The byte order mark is set aside and put back at the end. set rewrites a key only when its
// value, without the comment, differs, so a comment after an unchanged value survives.
std::string WriteShopText(std::string_view text, const Catalogue& sheets, const Tariffs& prices)
{
    const bool marked = text.starts_with(ByteOrderMark);
    std::string written(marked ? text.substr(ByteOrderMark.size()) : text);
    const auto set = [&written](const std::string& section, std::string_view key, const std::string& value) {
        const std::optional<std::string_view> now = FindProfileValue(written, section, key);
        if (!now || WithoutComment(*now) != value)
            written = SetProfileValue(written, section, key, value);
    };
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::string section = SectionOf(s);
        for (const SheetFieldRule& rule : SheetFields)
            set(section, rule.Key, FieldText(sheets[s], rule.Of));
        // A sheet with no tariff, or one beyond the end of prices, has its tariff keys removed. So
        // does any tariff field whose text is empty.
        const std::optional<Tariff>& price = s < prices.size() ? prices[s] : std::nullopt;
        for (const TariffField& field : TariffFields) {
            const std::string value = price ? TariffText(*price, field) : std::string();
            if (!value.empty())
                set(section, field.Key, value);
            else
                written = RemoveProfileKey(written, section, field.Key);
        }
    }
    // Sections past the catalogue's size are removed, so a shorter catalogue leaves no gap for the
    // reader to refuse.
    for (std::size_t s = sheets.size(); s < MaxSheets; ++s)
        written = RemoveProfileSection(written, SectionOf(s));
    return marked ? std::string(ByteOrderMark) + written : written;
}

std::string WriteShopRules(std::string_view text, GutterRule gutters)
{
    const std::optional<std::string_view> now = FindProfileValue(text, ShopSection, GuttersKey);
    // An absent or unknown value counts as AfterEach. Asking for AfterEach therefore leaves such a
    // text as it is and adds no key.
    const GutterRule read = now ? FindGutterRule(WithoutComment(*now)).value_or(GutterRule::AfterEach)
                                : GutterRule::AfterEach;
    if (read == gutters)
        return std::string(text);
    return SetProfileValue(text, ShopSection, GuttersKey, NameOf(gutters).Key);
}

ShopList ReadShopFile(const std::filesystem::path& path)
{
    int error = 0;
    const std::optional<std::string> text = ProfileFile(path).ReadText(error);
    if (error != 0)
        return {{}, {}, At(ShopFileError::Kind::Unreadable, 0)};
    return text ? ReadShopText(*text) : ShopList{};
}

void WriteShopFile(const std::filesystem::path& path, const Catalogue& sheets, const Tariffs& prices,
                   GutterRule gutters)
{
    // The check runs inside Rewrite on the text the file holds at that moment. Throwing leaves a
    // file that does not read cleanly untouched.
    ProfileFile(path).Rewrite([&path, &sheets, &prices, gutters](std::string_view text) {
        if (ReadShopText(text).Error)
            throw Error(path.filename().string() + " に書き込めません");
        return WriteShopRules(WriteShopText(text, sheets, prices), gutters);
    });
}

// Each message begins with the error's line, except Unreadable, which has no line.
std::string ShopErrorText(const ShopFileError& error)
{
    using Kind = ShopFileError::Kind;
    switch (error.Of) {
        case Kind::Record:
            return Said(error, SheetErrorText(error.Record));
        case Kind::NotText:
            return Said(error, "not UTF-8 text");
        case Kind::Utf16:
            return Said(error, "the file is UTF-16: save it as UTF-8");
        case Kind::Unreadable:
            return "cannot be read (--standard for the standard sheets)";
        case Kind::Unclosed:
            return Said(error, "a section's name without its ']'");
        case Kind::NotASheet:
            // The message names the allowed range, from [Sheet1] to the last section MaxSheets
            // allows.
            return Said(error, "[" + error.Name + "] is not a sheet's section: [" + SectionOf(0) + "] to [" +
                                   SectionOf(MaxSheets - 1) + "]");
        case Kind::SectionTwice:
            return Said(error, "[" + error.Name + "] comes twice");
        case Kind::KeyTwice:
            return Said(error, error.Name + " comes twice in its section");
        case Kind::UnknownKey: {
            std::string keys;
            // The message lists every key a sheet's section accepts, in KeyAt order.
            for (std::size_t k = 0; k < KeyCount; ++k)
                keys.append(" ").append(KeyAt(k));
            return Said(error, error.Name + " is not a key of a sheet:" + keys);
        }
        case Kind::NotAKey:
            return Said(error, "not KEY=VALUE");
        case Kind::ShopValue: {
            std::string said(1, '[');
            said.append(ShopSection).append("] ").append(error.Name).append(" is");
            // The rule names are joined with " or ", and the first one comes after a space.
            for (std::size_t r = 0; r < GutterRuleNames.size(); ++r) {
                said += r == 0 ? " " : " or ";
                said += GutterRuleNames[r].Key;
            }
            return Said(error, said);
        }
        case Kind::Outside:
            return Said(error, error.Name + " stands before the first section");
        case Kind::Gap:
            return Said(error, "a sheet's section after a missing [" + error.Name + "]");
    }
    // Reached only for a Kind value that none of the cases names.
    return {};
}

}  // namespace tavrino
