// A press sheet's record as text — its fields by SheetFields and its tariff's by TariffFields —
// read by the one parser the command's --sheet, the shop's file and 用紙の設定 each hand their
// texts to, so that the three give one verdict; and the record written back as text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tariff.h"
#include "engine/sheetrules.h"

namespace tavrino {

// Each field's text in the order of SheetFields; none where it is not given.
using SheetTexts = std::array<std::optional<std::string_view>, SheetFields.size()>;
// Each price's text in the order of TariffFields; none where it is not given.
using TariffTexts = std::array<std::optional<std::string_view>, TariffFields.size()>;

// The sheet, or the first fault in the order of CheckSheet. Numbers are decimal digits alone.
struct SheetRead {
    std::optional<SheetSpec> Sheet;
    std::optional<SheetError> Error;
};
SheetRead ReadSheetFields(const SheetTexts& texts);

// The tariff: none of its prices given, or Plate and Cutting with Base and Run or with
// RunPerSheet, and any of the others; each in its field's range. None given is a record
// without one.
struct TariffRead {
    std::optional<Tariff> Price;
    std::optional<SheetError> Error;
};
TariffRead ReadTariffFields(const TariffTexts& texts);

// The field's text as the shop's file and the window write it: the caption, the number, the
// parent's name (empty where bought as it is; Cuts then 1).
std::string FieldText(const SheetSpec& sheet, SheetField field);

// What the error says in the command's words, naming the field by its key ("Long must be whole
// mm from 1 to 2000") or, for --sheet, by its grammar's name ("LONG must be …").
enum class FieldNames { Keys, Grammar };
std::string SheetErrorText(const SheetError& error, FieldNames names = FieldNames::Keys);

// The field's or the price's key: "Long", "Plate".
std::string_view KeyOf(const SheetError& error);

}  // namespace tavrino
