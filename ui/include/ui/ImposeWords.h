// What the drawing window says once 面付けPDF… has written the press sheet: where, the sides
// short of room for marks (余白不足) and the preflight warnings, one a line.
#pragma once

#include "engine/imposedsheet.h"
#include "pdf/imposedpdf.h"

#include <QString>

#include <vector>

namespace tavrino {

// One warning in the window's words: "1 ページ目: 塗り足しがありません".
QString PreflightWords(const PreflightWarning& warning);

QString ImposedWords(const QString& path, const std::vector<LayoutSide>& cramped,
                     const std::vector<PreflightWarning>& warnings);

}  // namespace tavrino
