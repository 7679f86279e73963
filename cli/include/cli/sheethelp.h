// The help's words on --sheet and --shop: the limits, the section names and the keys, printed
// from the tables that rule them (SheetFields, TariffFields, ParentSheets, MaxSheets).
#pragma once

#include <string>

namespace tavrino {

std::string SheetHelp();

}  // namespace tavrino
