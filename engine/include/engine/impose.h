// Imposing a job by a method: the customer's pages laid on the press sheet as the method prints
// them, a side for each page, or for a method that lays halves one plate of the half's layout and
// its mirror. The command and the drawing window both impose through it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/imposedsheet.h"
#include "engine/layouts.h"
#include "engine/methods.h"

namespace tavrino {

// Why the job cannot be imposed: the method prints a front and a back and the file has one page,
// or the layout holds no piece.
enum class ImposeFault { None, NoBackPage, NoPiece };

struct MethodImposition {
    std::optional<ImposedSheet> Sheet;  // none where Fault says why
    ImposeFault Fault = ImposeFault::None;
};

// `geometry` is the sheet's layouts for the job, holding `kind`; `turns` each page's UprightTurns.
// Without a method, or by one that prints the whole sheet, each page on a side of the layout.
MethodImposition ImposeByMethod(const JobInput& job, const SheetSpec& sheet, const SheetGeometry& geometry,
                                Layouts kind, std::optional<Method> method, const std::vector<PiecePage>& pages,
                                const std::array<int, 2>& turns);

}  // namespace tavrino
