// Cut data for cutters and workflows that take JDF: a JDF 1.4 node of type Cutting and the same
// in XJDF 2.2. Both hold a cut block per piece, and the guillotine layout's cuts in the order the
// cutter makes them.
#pragma once

#include <string>

#include "engine/cutsheet.h"

namespace tavrino {

// JDF 1.x: the sheet in, the pieces out, and CuttingParams with a CutBlock per piece (its size
// upright and the matrix that lays it) and the Cuts.
std::string JdfText(const CutSheet& sheet);

// XJDF 2.2, valid against CIP4's xjdf.xsd. Its CuttingParams hold cuts or blocks, not both: with
// cuts, two Cutting steps, the cuts first and then the blocks they leave cut out.
std::string XjdfText(const CutSheet& sheet);

}  // namespace tavrino
