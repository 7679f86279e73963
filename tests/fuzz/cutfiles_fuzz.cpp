// The cut files of any job a user can give, laid in any kind and by any method on a standard sheet
// or one of the shop's own: each file holds one block (or die call) per piece the imposed sheet
// lays, every piece lies on the sheet under a name of its own, and every file is whole.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cff2.h"
#include "engine/imposition.h"
#include "engine/jdf.h"
#include "engine/ppf.h"
#include "fuzzinput.h"

namespace {

using namespace tavrino;

// The inputs' bounds (fuzzinput.h's Bounded): no sheet holding more than MostPieces by area, so
// that each run writes its four files quickly.
constexpr double MostPieces = 60;

std::size_t Occurrences(std::string_view text, std::string_view word)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size()))
        ++n;
    return n;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void CheckFiles(const JobInput& job, const Catalogue& sheets, Layouts kind, std::optional<Method> way)
{
    const MethodImposition laid = ImposeByMethod(job, sheets.front(), PlaceInList(job, sheets, 0, kind), kind, way,
                                                 std::vector<PiecePage>(2, BlankPage(job)), {0, 0});
    if (!laid.Sheet)
        return;
    const CutSheet sheet = CutSheetOf(laid, job, sheets.front());
    const std::size_t pieces = sheet.Pieces.size();
    if (pieces == 0)
        std::abort();
    // Pieces are counted on lengths rounded to the micrometre, so a row of them may run past the
    // side by up to half a micrometre a piece: centred, half of that past each edge.
    const double over = PointsOf(0.0005) * static_cast<double>(pieces);
    std::set<std::string> names;
    for (const CutPiece& p : sheet.Pieces) {
        if (p.Trim.X < -over || p.Trim.Y < -over || p.Trim.X + p.Trim.Width > sheet.Width + over ||
            p.Trim.Y + p.Trim.Height > sheet.Height + over)
            std::abort();
        if (!names.insert(p.Name).second)
            std::abort();
    }
    const std::string ppf = PpfText(sheet);
    if (Occurrences(ppf, "CIP3BeginCutBlock") != pieces || !EndsWith(ppf, "%%CIP3EndOfFile\n"))
        std::abort();
    const std::string cff2 = Cff2Text(sheet);
    if (Occurrences(cff2, "\nC,") != pieces || cff2.rfind("$BOF", 0) != 0 || Occurrences(cff2, "\n$EOF") != 1)
        std::abort();
    for (const std::string& xml : {JdfText(sheet), XjdfText(sheet)})
        if (Occurrences(xml, "<CutBlock ") != pieces)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino::fuzz;
    const JobInput job = InRange(TakeJob(data, size));
    if (!IsPlausible(job))
        return 0;
    Catalogue shop = TakeSheets(data, size);
    const auto choice = Take<std::uint8_t>(data, size);
    const auto kind = static_cast<Layouts>(Take<std::uint8_t>(data, size) % LayoutNames.size());
    const std::size_t m = Take<std::uint8_t>(data, size) % (PrintingMethods.size() + 1);
    const std::optional<Method> way =
        m == PrintingMethods.size() ? std::nullopt : std::optional<Method>(PrintingMethods[m].Of);
    Catalogue sheets{SheetCatalogue[choice % SheetCatalogue.size()]};
    if (!shop.empty() && choice >= 128)
        sheets = {shop.front()};
    if (Bounded(job, sheets, 1, MostPieces))
        CheckFiles(job, sheets, kind, way);
    return 0;
}
