// The shop's own press sheets kept for the next run: "tavrino-shop.INI" in the user's
// configuration directory, a profile file a person can read and edit, UTF-8 (a byte order mark
// allowed), one section a sheet in the list's order, [Sheet1] to [Sheet12]:
//
//     [Sheet1]
//     Caption=四六判半裁
//     Long=788
//     Short=545
//     Gripper=12        ; 咥え代 in mm (default 10)
//     Parent=四六判     ; empty or missing: bought as it is
//     Cuts=2
//     Plate=2400        ; the tariff, whole yen: each plate,
//     Base=6500         ;   each colour of a make-ready (its first 1,000 impressions),
//     Run=820           ;   each colour, each further 1,000,
//     Cutting=2000      ;   the job's cutting
//     RunPerSheet=0.82  ; or in place of Base and Run, yen to 0.01 a sheet a colour
//     Minimum=5500      ; and the other prices of TariffFields, each optional
//
// and the shop's own rules in a section [Shop]:
//
//     [Shop]
//     Gutters=between   ; ドブ only between pieces; after (the default): after each, the last too
//
// Names match without regard to case, blanks around names and values are trimmed, a ";" after a
// blank starts a comment, numbers are decimal. A sheet's section holds the keys of SheetFields
// and TariffFields, each once; [Shop]'s Gutters is read once, its other keys kept; a section of
// another name is the person's own and is kept as it is. Anything else — a line that is not UTF-8, a key before the first section, a sheet's section
// twice or misnamed ([Sheet01], [Sheet 1], [Sheet13]), a number after a missing one — is an error
// naming its line. Writing the list sets the keys that changed and keeps every other line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/imposition.h"

namespace tavrino {

std::filesystem::path DefaultShopPath();

// What is wrong with the file, and where.
struct ShopFileError {
    enum class Kind {
        Record,        // a field of a sheet: Record says which and how
        NotText,       // a line that is not UTF-8 text
        Utf16,         // the file is UTF-16
        Unreadable,    // the file is there but cannot be read: a directory, a FIFO, no permission
        Unclosed,      // a section's header without its "]"
        NotASheet,     // a section named as a sheet's that is none of [Sheet1] to [Sheet12]
        SectionTwice,  // a sheet's section again
        KeyTwice,      // a key again in its sheet's section
        UnknownKey,    // a key no sheet has
        NotAKey,       // a line of a sheet's section that is not KEY=VALUE
        ShopValue,     // a rule of [Shop] of no value it takes: Name the key
        Outside,       // a key before the first section
        Gap,           // a sheet's section after a number missing: Name the missing one's
    };
    Kind Of = Kind::Record;
    std::size_t Line = 0;  // from 1; 0 where the file cannot be read
    std::string Name;      // the section or key the line names
    SheetError Record{};   // Missing: the key is not in the section, Line the section's own
};

// The list a file gives: its sheets, or where it is wrong. A file without [Sheet1] gives no
// sheets and no error.
struct ShopList {
    Catalogue Sheets;
    Tariffs Prices;  // one for each of the sheets
    std::optional<ShopFileError> Error;
    GutterRule Gutters = GutterRule::AfterEach;  // [Shop] Gutters
};

// In one pass over the text.
ShopList ReadShopText(std::string_view text);

// `text` with the list written over its sheets' sections, each sheet with its tariff of `prices`
// (beside `sheets`; a sheet without one loses the tariff's keys): the keys whose values differ
// set, the sections past the list's end removed, every other line kept. Of a text ReadShopText
// takes, a text it takes again, with that list.
std::string WriteShopText(std::string_view text, const Catalogue& sheets, const Tariffs& prices);

// `text` with [Shop]'s Gutters set to the rule where it says another (a missing key is the
// default), every other line kept.
std::string WriteShopRules(std::string_view text, GutterRule gutters);

// The file at `path` as ReadShopText reads it; a missing file gives no sheets, one that cannot
// be read the error Unreadable.
ShopList ReadShopFile(const std::filesystem::path& path);

// Writes the list and the rule into the file at `path` as WriteShopText and WriteShopRules do, in
// one replacement. Throws
// Error "<file name> に書き込めません" when it cannot be written, and, changing nothing, when the
// file has a line ReadShopText finds wrong: the person who wrote it mends it first.
void WriteShopFile(const std::filesystem::path& path, const Catalogue& sheets, const Tariffs& prices,
                   GutterRule gutters);

// What is wrong with the file, in the command's words: "line 7: Long must be whole mm from 1 to
// 2000".
std::string ShopErrorText(const ShopFileError& error);

}  // namespace tavrino
