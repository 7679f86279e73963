// The program icon, the hen, for every window.
#pragma once

#include <QIcon>

namespace tavrino {

// The bitmaps the build renders from resources/hen.svg and compiles in as the bare pixels
// ":/icons/<pixels>.rgba" (pixels x pixels, four bytes red, green, blue, alpha each), smallest
// first: shown as they are, with nothing to decode at start. Empty where the program does not
// link the resources.
QIcon ProgramIcon();

}  // namespace tavrino
