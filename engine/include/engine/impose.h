// Imposing a job by a method: the customer's pages laid on the press sheet as the method prints
// them, a side for each page, or for a method that lays halves one plate of the half's layout and
// its mirror. The command and the drawing window both impose through it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/catalogue.h"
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
    // Points: the guillotine layout's cuts in the order a cutter makes them, each across the paper
    // it divides (CutsOf); for a method that lays halves first the line between them, then the
    // half's cuts in the fronts' half and in the backs'.
    std::vector<Cut> Cuts;
};

// `geometry` is the sheet's layouts for the job, holding `kind`; `turns` each page's UprightTurns.
// Without a method, or by one that prints the whole sheet, each page on a side of the layout.
MethodImposition ImposeByMethod(const JobInput& job, const SheetSpec& sheet, const SheetGeometry& geometry,
                                Layouts kind, std::optional<Method> method, const std::vector<PiecePage>& pages,
                                const std::array<int, 2>& turns);

// The sheet's layouts laid with the whole list, as the table and the windows lay it: the die-cut
// search shares its budget among the sheets.
SheetGeometry PlaceInList(const JobInput& job, const Catalogue& sheets, std::size_t sheet, Layouts kind);

// A page of the job's size exactly, upright, without bleed: what the cut files lay where no
// customer's page is given.
PiecePage BlankPage(const JobInput& job);

// "ｷｸ判半裁 holds no piece of 900 x 900 mm".
std::string NoPieceText(const SheetSpec& sheet, const JobInput& job);

}  // namespace tavrino
