// The items of a gang as the command reads them: one a line,
// "NAME HEIGHT WIDTH QUANTITY [MIN MAX [TURN [COLOURS [PDF]]]]", fields parted by blanks or tabs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/linereader.h"
#include "engine/gang.h"

namespace tavrino {

// A count of pieces ("9500") or a signed percentage of the quantity to two decimals ("0%",
// "-5%", "+10%", "2.5%"); for the most, "*" is no upper limit too.
std::optional<Allowance> ReadAllowance(std::string_view text, bool most);

struct GangLine {
    enum class Kind { Skip, Item, Malformed };
    Kind What = Kind::Skip;
    GangItem Item;        // for Kind::Item
    std::string Problem;  // for Kind::Malformed
};

// A line of blanks only, or whose first field starts with "#", is skipped. Sizes read as the
// window reads them, "." the decimal separator, and must be a job (IsPlausible); QUANTITY as
// --quantity; TURN "1" (may turn) or "0"; COLOURS as --colours.
GangLine ParseGangLine(std::string_view line);

// The items of a whole file, or the first line that is not one: its number and what is wrong,
// a name given twice and more than MaxGangItems items among them.
struct GangItems {
    std::vector<GangItem> Items;
    unsigned long long BadLine = 0;  // 0: none
    std::string Problem;
};
GangItems ReadGangItems(const LineReader::Source& source);

}  // namespace tavrino
