// The die layout for the die maker (抜型): CFF2, the plain-text format die-making CAD and laser
// cutters read. In millimetres on the sheet: the one-up's trim as four cutting rules, placed once
// for each piece.
#pragma once

#include <string>

#include "engine/cutsheet.h"

namespace tavrino {

std::string Cff2Text(const CutSheet& sheet);

// The length of cutting rule the layout takes, in mm: the one-up's perimeter once a piece, as a
// die maker prices it.
double RuleLength(const CutSheet& sheet);

}  // namespace tavrino
