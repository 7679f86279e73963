// What the windows say of a press sheet or a tariff that is not one, in 用紙の設定 and of the shop's
// file.
#pragma once

#include "engine/imposition.h"
#include "files/shopfile.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace tavrino {

// The error in the windows' words; `parent` names the parent a sheet is larger than.
QString SheetErrorWords(const SheetError& error, std::optional<std::size_t> parent = std::nullopt);

// What the price of the error must be, or, where one is missing, which prices make a tariff.
QString TariffFaultWords(const SheetError& error);

// What is wrong with the shop's file and what the windows do meanwhile: "tavrino-shop.INI の 7
// 行目 (Long): … 直すまで標準の用紙で計算します。"
QString ShopFileProblem(const QString& fileName, const ShopFileError& error);

}  // namespace tavrino
