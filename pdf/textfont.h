// The program's Japanese font embedded in a PDF: a subset of the glyphs its drawings use.
#pragma once

#include <span>

#include "pdf/pdftext.h"
#include "qpdfsheet.h"

namespace tavrino {

// The font subset to the glyphs of `drawings` (glyph ids kept), its widths and its ToUnicode
// map; its tag the same for the same glyphs.
qpdfsheet::EmbeddedFont EmbedFont(const JapaneseFont& font, std::span<const TextDrawing* const> drawings);

}  // namespace tavrino
