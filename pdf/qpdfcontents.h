// What a page of the customer's PDF holds that bears on printing it: its fonts, colour spaces,
// inks and images, read from its resources and content streams and those of its forms. Part of
// qpdf's side of the pdf room, C++17.
#pragma once

#include <qpdf/QPDFPageObjectHelper.hh>

#include "qpdfsheet.h"

namespace tavrino::qpdfsheet {

// The page's fonts, colours and images; its annotations are counted apart (CountAnnotations).
PageContents ContentsOf(QPDFPageObjectHelper page);

// The annotations that flattening with the print flag paints into the page, and the others.
void CountAnnotations(QPDFPageObjectHelper page, PageContents& contents);

}  // namespace tavrino::qpdfsheet
