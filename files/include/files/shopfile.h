// The shop's own press sheets kept for the next run: "tavrino-shop.INI" in the user's
// configuration directory, a profile file a person can read and edit, one section a sheet in
// the list's order, [Sheet1] to [Sheet12], the first number missing ending the list:
//
//     [Sheet1]
//     Caption=四六判半裁
//     Long=788
//     Short=545
//     Gripper=12        ; 咥え代 in mm (default 10)
//     Parent=四六判     ; empty or missing: bought as it is
//     Cuts=2
//     Plate=2400        ; the tariff, all four or none, whole yen: each plate,
//     Base=6500         ;   each colour of a make-ready (its first 1,000 impressions),
//     Run=820           ;   each colour, each further 1,000,
//     Cutting=2000      ;   the job's cutting
//
// Names match without regard to case, blanks around names and values are trimmed, a ";" after a
// blank starts a comment, and the first of a name wins. Writing the list sets the keys that
// changed and keeps every other line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/imposition.h"

namespace tavrino {

std::filesystem::path DefaultShopPath();

// A line of the file that is not what the list needs.
struct ShopFileError {
    std::size_t Line = 0;  // from 1
    std::string Key;       // as the sheet's sections name it: "Long"
    SheetFault Fault = SheetFault::Sides;
    bool Missing = false;   // the key is not in the section: Line is the section's own
    bool OfTariff = false;  // a key of the tariff: not whole yen in range, or missing beside the others
};

// The list a file gives: its sheets, or where it is wrong. A file without [Sheet1] gives no
// sheets and no error.
struct ShopList {
    Catalogue Sheets;
    Tariffs Prices;  // one for each of the sheets
    std::optional<ShopFileError> Error;
};

ShopList ReadShopText(std::string_view text);

// `text` with the list written over its sheets' sections, each sheet with its tariff of `prices`
// (beside `sheets`; a sheet without one loses the tariff's keys): the keys whose values differ
// set, the sections past the list's end removed, every other line kept.
std::string WriteShopText(std::string_view text, const Catalogue& sheets, const Tariffs& prices);

// The file at `path` as ReadShopText reads it; a missing or unreadable file gives no sheets.
ShopList ReadShopFile(const std::filesystem::path& path);

// Writes the list into the file at `path` as WriteShopText does, in one replacement. Throws
// Error "<file name> に書き込めません" when it cannot be written, and, changing nothing, when the
// file has a line ReadShopText finds wrong: the person who wrote it mends it first.
void WriteShopFile(const std::filesystem::path& path, const Catalogue& sheets, const Tariffs& prices);

// What is wrong with the line, in the command's words: "line 7: Long must be whole mm from 1 to
// 2000".
std::string ShopErrorText(const ShopFileError& error);

}  // namespace tavrino
