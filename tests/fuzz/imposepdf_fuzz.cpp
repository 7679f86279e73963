// Any bytes as the customer's PDF: read and checked, then, where its pages can be laid, imposed
// on the first standard sheet in memory. Every failure is an Error; nothing else escapes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/imposition.h"
#include "files/error.h"
#include "pdf/imposedpdf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    try {
        PiecePdf pdf = PiecePdf::FromBytes({reinterpret_cast<const char*>(data), size}, "fuzz");
        const std::vector<PiecePage>& pages = pdf.Pages();
        const JobInput job = JobOfPage({}, pages.front());
        const std::optional<int> front = UprightTurns(pages.front(), job);
        const std::optional<int> back = UprightTurns(pages.back(), job);
        if (!front || !back || !IsPlausible(job))
            return 0;
        const SheetSpec& sheet = SheetCatalogue.front();
        const SheetGeometry geometry = PlaceSheet(job, sheet, EvaluateSheet(job, sheet), Layouts::Grid);
        const ImposedSheet imposed = ImposeSheet(geometry.Grid, *BlocksOf(geometry, Layouts::Grid), pages.front(),
                                                 *front, pages.size() > 1 ? &pages.back() : nullptr, *back);
        const SheetLabel label = LabelOf(job, sheet, std::nullopt, pages.size(), "fuzz.pdf", true);
        pdf.Preflight(job, imposed, label);
        if (std::move(pdf).Imposed(imposed, label).rfind("%PDF-", 0) != 0)
            std::abort();
    } catch (const Error&) {
    }
    return 0;
}
