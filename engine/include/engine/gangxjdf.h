// A gang's plan as XJDF 2.2, valid against CIP4's xjdf.xsd: the items as a SheetOptimizingParams,
// a Layout per template and a SheetOptimizingReport of the whole run. Lengths in points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/gang.h"

namespace tavrino {

inline constexpr std::string_view XjdfNamespace = "http://www.CIP4.org/JDFSchema_2_0";

// The GeneralID's IDUsage that carries an item's name where its GangElementID cannot (an ID is an
// NMTOKEN: the name when it is of letters, digits and ". - _ :" in ASCII, else "Item" and the
// item's number).
inline constexpr std::string_view ItemNameUsage = "ItemName";

// The items with their delivery range, finished size, turn and the separations they print (the
// process inks first, then "Spot1"…); the press sheets the templates use as ConvertingConfigs; a
// Layout resource per template (its net press sheets the amount, its sheet "S1"…, a Position per
// piece with its box and turn); and the report: AreaUse the pieces' finished area over the press
// sheets' area, VolumeUse the ordered pieces made over all pieces made, PrintedWaste the pieces
// made beyond the orders over all made, each to four decimals. An item without an upper limit
// has no MaxQuantity: XJDF has no word for it, and a reader takes its own default.
std::string GangXjdfText(const std::vector<GangItem>& items, const Catalogue& sheets, const GangPlan& plan);

}  // namespace tavrino
