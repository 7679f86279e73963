#include "files/shopfile.h"

#include "files/error.h"
#include "files/profilefile.h"
#include "files/profiletext.h"
#include "files/userdirs.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tavrino {

namespace {

// The keys of a sheet's section, in the order they are written.
enum class Key { Caption, Long, Short, Gripper, Parent, Cuts };
constexpr std::array<std::string_view, 6> KeyNames{"Caption", "Long", "Short", "Gripper", "Parent", "Cuts"};

std::string_view NameOf(Key key)
{
    return KeyNames[std::size_t(key)];
}

// A value without the comment a ";" after a blank starts, and the blanks before it.
std::string_view WithoutComment(std::string_view value)
{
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
    return "Sheet" + std::to_string(sheet + 1);
}

struct Value {
    std::size_t Line = 0;
    std::string_view Text;
};

// A section of the text: its header's line and its keys, the first of a name.
struct Section {
    std::size_t Line = 0;
    std::vector<std::pair<std::string_view, Value>> Keys;
};

// The first section of each name in the text.
std::vector<std::pair<std::string_view, Section>> SectionsOf(std::string_view text)
{
    std::vector<std::pair<std::string_view, Section>> sections;
    Section* current = nullptr;
    for (const ProfileLine& line : ProfileLines(text)) {
        if (line.Of == ProfileLine::Kind::Section) {
            const bool seen = std::ranges::any_of(
                sections, [&line](const auto& section) { return SameProfileName(section.first, line.Name); });
            current = seen ? nullptr : &sections.emplace_back(line.Name, Section{line.Number, {}}).second;
        } else if (line.Of == ProfileLine::Kind::Key && current) {
            current->Keys.emplace_back(line.Name, Value{line.Number, WithoutComment(line.Value)});
        }
    }
    return sections;
}

struct SheetRead {
    std::optional<SheetSpec> Sheet;
    std::optional<Tariff> Price;
    std::optional<ShopFileError> Error;
};

const Value* Find(const Section& section, std::string_view key)
{
    for (const auto& [name, value] : section.Keys)
        if (SameProfileName(name, key))
            return &value;
    return nullptr;
}

// The section's tariff: all its keys or none of them, each whole yen from 0 to MaxTariffYen.
SheetRead ReadTariff(const Section& section, SheetRead sheet)
{
    const bool any = std::ranges::any_of(TariffFields, [&](const TariffField& f) { return Find(section, f.Key); });
    if (!any)
        return sheet;
    Tariff tariff;
    for (const TariffField& field : TariffFields) {
        const Value* value = Find(section, field.Key);
        const std::optional<std::int64_t> yen = value ? ParseProfileInteger(value->Text) : std::nullopt;
        if (!yen || *yen < 0 || *yen > std::int64_t{MaxTariffYen}) {
            return {std::nullopt, std::nullopt,
                    ShopFileError{value ? value->Line : section.Line, std::string(field.Key), SheetFault::Sides,
                                  value == nullptr, true}};
        }
        tariff.*field.Member = std::uint32_t(*yen);
    }
    sheet.Price = tariff;
    return sheet;
}

SheetRead ReadSheet(const Section& section)
{
    const auto find = [&section](Key key) { return Find(section, NameOf(key)); };
    const auto fail = [&](Key key, SheetFault fault) {
        const Value* value = find(key);
        return SheetRead{
            std::nullopt, std::nullopt,
            ShopFileError{value ? value->Line : section.Line, std::string(NameOf(key)), fault, value == nullptr}};
    };
    const auto integer = [&](Key key) -> std::optional<std::int64_t> {
        const Value* value = find(key);
        if (!value)
            return std::nullopt;
        return ParseProfileInteger(value->Text);
    };

    SheetSpec sheet;
    const Value* caption = find(Key::Caption);
    if (!caption || !PlainCaption(caption->Text))
        return fail(Key::Caption, SheetFault::Caption);
    sheet.Caption = std::string(caption->Text);
    for (const auto& [key, side] : {std::pair{Key::Long, &sheet.LongSide}, std::pair{Key::Short, &sheet.ShortSide}}) {
        const std::optional<std::int64_t> value = integer(key);
        if (!value || !SideAllowed(*value))
            return fail(key, SheetFault::Sides);
        *side = std::int32_t(*value);
    }
    if (sheet.ShortSide > sheet.LongSide)
        return fail(Key::Short, SheetFault::ShortLonger);
    if (find(Key::Gripper)) {
        const std::optional<std::int64_t> gripper = integer(Key::Gripper);
        if (!gripper || !GripperAllowed(*gripper))
            return fail(Key::Gripper, SheetFault::Gripper);
        sheet.Gripper = std::int32_t(*gripper);
    }
    if (const Value* parent = find(Key::Parent); parent && !parent->Text.empty()) {
        sheet.Source.Parent = FindParent(parent->Text);
        if (!sheet.Source.Parent)
            return fail(Key::Parent, SheetFault::Parent);
        const std::optional<std::int64_t> cuts = integer(Key::Cuts);
        if (!cuts || !CutsAllowed(*cuts))
            return fail(Key::Cuts, SheetFault::Cuts);
        sheet.Source.Cuts = std::uint32_t(*cuts);
        if (CheckSheet(sheet) == SheetFault::LargerThanParent)
            return fail(Key::Parent, SheetFault::LargerThanParent);
    }
    return ReadTariff(section, {sheet, std::nullopt, std::nullopt});
}

// A sheet's keys as the file holds them.
std::array<std::string, KeyNames.size()> ValuesOf(const SheetSpec& sheet)
{
    return {sheet.Caption,
            std::to_string(sheet.LongSide),
            std::to_string(sheet.ShortSide),
            std::to_string(sheet.Gripper),
            sheet.Source.Parent ? std::string(ParentSheets[*sheet.Source.Parent].Name) : std::string(),
            std::to_string(sheet.Source.Parent ? sheet.Source.Cuts : 1)};
}

// "line 7: Long " and what it must be.
std::string Said(const ShopFileError& error, const std::string& what)
{
    return "line " + std::to_string(error.Line) + ": " + error.Key + (error.Missing ? " is missing: it " : " ") + what;
}

}  // namespace

std::filesystem::path DefaultShopPath()
{
    return ConfigDirectory() / "tavrino-shop.INI";
}

ShopList ReadShopText(std::string_view text)
{
    const std::vector<std::pair<std::string_view, Section>> sections = SectionsOf(text);
    ShopList list;
    for (std::size_t s = 0; s < MaxSheets; ++s) {
        const std::string name = SectionOf(s);
        const auto section = std::ranges::find_if(
            sections, [&name](const auto& section) { return SameProfileName(section.first, name); });
        if (section == sections.end())
            break;
        SheetRead read = ReadSheet(section->second);
        if (read.Error) {
            list.Sheets.clear();
            list.Prices.clear();
            list.Error = std::move(read.Error);
            return list;
        }
        list.Sheets.push_back(std::move(*read.Sheet));
        list.Prices.push_back(read.Price);
    }
    return list;
}

std::string WriteShopText(std::string_view text, const Catalogue& sheets, const Tariffs& prices)
{
    std::string written(text);
    const auto set = [&written](const std::string& section, std::string_view key, const std::string& value) {
        const std::optional<std::string_view> now = FindProfileValue(written, section, key);
        if (!now || WithoutComment(*now) != value)
            written = SetProfileValue(written, section, key, value);
    };
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::string section = SectionOf(s);
        const std::array<std::string, KeyNames.size()> values = ValuesOf(sheets[s]);
        for (std::size_t k = 0; k < KeyNames.size(); ++k)
            set(section, KeyNames[k], values[k]);
        const std::optional<Tariff>& price = s < prices.size() ? prices[s] : std::nullopt;
        for (const TariffField& field : TariffFields) {
            if (price)
                set(section, field.Key, std::to_string((*price).*field.Member));
            else
                written = RemoveProfileKey(written, section, field.Key);
        }
    }
    for (std::size_t s = sheets.size(); s < MaxSheets; ++s)
        written = RemoveProfileSection(written, SectionOf(s));
    return written;
}

ShopList ReadShopFile(const std::filesystem::path& path)
{
    const std::optional<std::string> text = ProfileFile(path).ReadText();
    return text ? ReadShopText(*text) : ShopList{};
}

void WriteShopFile(const std::filesystem::path& path, const Catalogue& sheets, const Tariffs& prices)
{
    ProfileFile(path).Rewrite([&path, &sheets, &prices](std::string_view text) {
        if (ReadShopText(text).Error)
            throw Error(path.filename().string() + " に書き込めません");
        return WriteShopText(text, sheets, prices);
    });
}

std::string ShopErrorText(const ShopFileError& error)
{
    std::string what;
    if (error.OfTariff) {
        what = "must be whole yen from 0 to " + std::to_string(MaxTariffYen) + ", given with";
        for (const TariffField& field : TariffFields)
            what.append(" ").append(field.Key);
        what += " or none of them";
        return Said(error, what);
    }
    switch (error.Fault) {
        case SheetFault::Caption:
            what = "must be printable text on one line";
            break;
        case SheetFault::Sides:
            what = "must be whole mm from 1 to " + std::to_string(MaxSheetSide);
            break;
        case SheetFault::ShortLonger:
            what = "must not be longer than Long";
            break;
        case SheetFault::Gripper:
            what = "must be whole mm from 0 to " + std::to_string(MaxGripper);
            break;
        case SheetFault::Parent:
            what = "must be empty or one of";
            for (const ParentSheet& parent : ParentSheets)
                what.append(" ").append(parent.Name);
            break;
        case SheetFault::Cuts:
            what = "must be a whole number from 1 to " + std::to_string(MaxCuts);
            break;
        case SheetFault::LargerThanParent:
            what = "is smaller than the sheet";
            break;
    }
    return Said(error, what);
}

}  // namespace tavrino
