// A gang from XJDF 2.x: the items and press sheets of a SheetOptimizingParams, read with libxml2 as
// hostile input. Lengths in XJDF are points; they come in as the size fields hold millimetres
// (FieldMillimetres). The plan goes out as engine/gangxjdf.h writes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/cost.h"
#include "engine/gang.h"

namespace tavrino {

// Whether the file is XML rather than lines of items: its first character, after a byte order
// mark and blanks, is "<".
bool IsXmlText(std::string_view bytes);

// The gang of an XJDF's SheetOptimizingParams: a GangElement per item (GangElementID its name,
// or the IDValue of its GeneralID IDUsage="ItemName"; OrderQuantity; MinQuantity and MaxQuantity
// as counts, else the default overs; PageDimension the finished width and height; RotationPolicy
// "Exact" upright, "Free" or none may turn; SeparationListFront/Back its colours, counted), and a
// press sheet per ConvertingConfig (its SheetWidth and SheetHeight, the Max where given, else
// the Min; both where they differ), cut down to the whole mm. The first fault found, with the
// line it is on (an element's: where its start tag ends; 0 for the file as a whole), clears the
// rest. The document is read with no
// network, no DTD and no entity replaced: one with a DTD is refused.
struct GangXjdf {
    std::vector<GangItem> Items;
    Catalogue Sheets;  // empty: the list in use
    unsigned long long BadLine = 0;
    std::string Problem;  // empty: read
};
GangXjdf ReadGangXjdf(std::string_view bytes);

// A gang's file as its content says: XJDF, or lines of items (cli/gangitems.h), whose faults come
// the same way.
GangXjdf ReadGangFile(std::string_view bytes);

// The list a gang is planned on: without the XJDF's sheets the list in use; else each of them as
// the list's sheet of the same sides (its caption, gripper margin, parent and tariff) where the
// list has one, else as the XJDF gives it, bought as it is and without a tariff.
struct GangSheets {
    Catalogue Sheets;
    Tariffs Prices;
};
GangSheets SheetsOfGang(const Catalogue& fromXjdf, const Catalogue& list, const Tariffs& prices);

}  // namespace tavrino
