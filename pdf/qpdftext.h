// qpdf's side of the program's Japanese text: the embedded font as PDF objects. C++17.
#pragma once

#include <qpdf/QPDF.hh>

#include "qpdfsheet.h"

namespace tavrino::qpdfsheet {

// The Type0 font under Identity-H over a CIDFontType2 font with the program embedded, CIDs
// the glyph ids, and its ToUnicode map: an indirect object of `pdf`.
QPDFObjectHandle FontObject(QPDF& pdf, const EmbeddedFont& font);

}  // namespace tavrino::qpdfsheet
