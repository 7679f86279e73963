// CIP3 PPF 3.0 cut data: the file programmable guillotine cutters are preset from. One sheet, its
// extent and the paper's in points, the lay, and a cut block per piece.
#pragma once

#include <string>

#include "engine/cutsheet.h"

namespace tavrino {

std::string PpfText(const CutSheet& sheet);

}  // namespace tavrino
