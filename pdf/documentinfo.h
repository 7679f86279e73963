// The document information of the program's own PDFs.
#pragma once

#include <string>

#include "qpdfsheet.h"

namespace tavrino {

// Today as YYYY-MM-DD: the local date, or SOURCE_DATE_EPOCH's in UTC where it is set.
std::string Today();

// `title`, the program and its version as the creator, today's date.
qpdfsheet::SheetInfo InfoOf(const std::string& title);

}  // namespace tavrino
