/*
 * RunImpose lays a customer's PDF on one press sheet of the list and writes the imposed PDF for
 * the platesetter, then returns a table of what was laid. JobFor settles the job size and each
 * page's turn, ImposeByMethod places the pieces, and its faults become Errors. Preflight warnings
 * go to `err`, and the cut files come from the same placement. WriteOrExplain turns the thrown
 * Error or WriteError into an exit status. FindSheet resolves a sheet by its number or its caption
 * and refuses when the text is ambiguous.
 */
#include "cli/impose.h"

#include <array>
#include <string>
#include <vector>

#include "cli/formats.h"
#include "cli/output.h"
#include "engine/format.h"
#include "files/error.h"
#include "files/replacefile.h"
#include "pdf/imposedpdf.h"

namespace tavrino {

namespace {

// The preflight warnings' words, in the order of PreflightKind (FillPreflight's keys).
constexpr std::array<std::string_view, PreflightKinds> PreflightTexts{
    "read with a warning: %s",
    "fonts not embedded: %s",
    "RGB content on a CMYK job",
    "Lab content",
    "layers (optional content): printed as their print state says",
    "%l annotations that print painted into the page",
    "%l annotations that do not print left out",
    "no bleed",
    "the page is the job turned a quarter",
    "the back stands turned a quarter against the front",
    "an image at %l ppi as placed, below 200",
    "%m mm of the pieces lie under the grippers and do not print",
    "no room for the slug off the pieces, the marks and the gripper margin on the side %s",
    "no room for the colour bar off the pieces, the marks and the gripper margin on the side %s",
};

// A page of 0 gets no prefix, so page 3 reads "page 3: no bleed". The warning's Kind indexes
// PreflightTexts, whose order must follow PreflightKind.
std::string WarningText(const PreflightWarning& w)
{
    return (w.Page ? "page " + std::to_string(w.Page) + ": " : std::string()) +
           FillPreflight(PreflightTexts[static_cast<std::size_t>(w.Kind)], w);
}

// The job: the sizes given, or the front page's; each page checked against it.
JobInput JobFor(const ImposeRequest& request, const std::vector<PiecePage>& pages, std::array<int, 2>& turns)
{
    // Without sizes on the command line, the job takes the size of the first page.
    const JobInput job = request.SizeGiven ? request.Job : JobOfPage(request.Job, pages.front());
    const PageTurns upright = TurnsOfPages(pages, job);
    // A nonzero Mismatched counts pages from 1, so the page it names is at index Mismatched - 1.
    if (upright.Mismatched != 0)
        throw Error(request.Input + ": " +
                    SizeMismatchText(upright.Mismatched, pages[std::size_t(upright.Mismatched - 1)], job));
    // `turns` is filled only once every page has matched the job.
    turns = upright.Turns;
    if (!IsPlausible(job))
        throw Error("not a job: " + ImplausibleReason());
    return job;
}

std::string Table(const ImposeRequest& request, const SheetSpec& sheet, const ImposedSheet& imposed)
{
    std::string cramped;
    // The cramped sides are joined with ", ", for example "long, short". The line shows なし when
    // there are none.
    for (LayoutSide side : imposed.Cramped)
        cramped += (cramped.empty() ? "" : ", ") + std::string(LayoutSideNames[static_cast<std::size_t>(side)]);
    const bool halves = request.Way && LaysHalves(*request.Way);
    std::string out = SheetLines(sheet, request.Kind, request.Way, imposed.Front.Pieces.size());
    if (halves) {
        // The plate's pieces: the fronts, then as many backs.
        const std::string each = std::to_string(imposed.Front.Pieces.size() / 2);
        out += "印刷面    表 " + each + ", 裏 " + each + " (一つの版で両面)\n";
    } else {
        out += std::string("印刷面    ") + (imposed.Back ? "表, 裏" : "表") + "\n";
    }
    out += "余白不足  " + (cramped.empty() ? std::string("なし") : cramped) + "\n";
    out += "出力      " + request.Output + "\n";
    return out;
}

}  // namespace

std::string SheetLines(const SheetSpec& sheet, Layouts kind, const std::optional<Method>& way, std::size_t pieces)
{
    std::string out;
    out += "用紙      " + sheet.Caption + " " + std::to_string(sheet.LongSide) + " x " +
           std::to_string(sheet.ShortSide) + " mm\n";
    out += "配置      " + std::string(NameOf(kind).Title) + "\n";
    // The method line appears only for methods that lay halves. Other methods, and no method,
    // leave it out.
    if (way && LaysHalves(*way))
        out += "方式      " + std::string(NameOf(*way).Text) + "\n";
    out += "面数      " + std::to_string(pieces) + "\n";
    return out;
}

SheetFound FindSheet(const Catalogue& sheets, std::string_view text)
{
    std::vector<std::size_t> captioned;
    std::optional<std::size_t> numbered;
    // One pass collects every sheet whose caption equals the text and the one sheet whose number
    // from 1 equals it.
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (text == sheets[s].Caption)
            captioned.push_back(s);
        if (text == std::to_string(s + 1))
            numbered = s;
    }
    const auto number = [](std::size_t s) { return std::to_string(s + 1); };
    // Take "2" as the text, with "2" also the caption of sheet 5. The text then names sheet 2 by
    // number and sheet 5 by caption, and is refused. When the caption belongs to the numbered
    // sheet itself, there is no conflict.
    if (numbered && !captioned.empty() && captioned.front() != *numbered)
        return {std::nullopt, std::string(text) + " is sheet " + number(*numbered) + "'s number and sheet " +
                                  number(captioned.front()) + "'s caption: give " + sheets[*numbered].Caption +
                                  " for the one, " + number(captioned.front()) + " for the other"};
    // Otherwise a matching number wins over any captions.
    if (numbered)
        return {numbered, ""};
    // Only the first two sheets that share the caption are named.
    if (captioned.size() > 1)
        return {std::nullopt, std::string(text) + " is the caption of sheets " + number(captioned[0]) + " and " +
                                  number(captioned[1]) + ": give its number"};
    if (captioned.empty())
        return {std::nullopt, "no sheet " + std::string(text) + " in the list: a caption or 1 to " +
                                  std::to_string(sheets.size())};
    return {captioned.front(), ""};
}

int WriteOrExplain(const std::function<std::string()>& step, std::FILE* out, std::FILE* err)
{
    try {
        const std::string text = step();
        std::fwrite(text.data(), 1, text.size(), out);
        return 0;
    } catch (const WriteError& error) {
        std::fprintf(err, "tavrino-calc: %s\n", error.what());
        return WriteFailureExit;
    } catch (const Error& error) {
        std::fprintf(err, "tavrino-calc: %s\n", error.what());
        return 1;
    }
}

int RunImpose(const ImposeRequest& request, std::FILE* out, std::FILE* err)
{
    return WriteOrExplain(
        [&request, err] {
            PiecePdf pdf = PiecePdf::Open(request.Input);
            const std::vector<PiecePage>& pages = pdf.Pages();
            // JobFor fills this with each page's quarter turns.
            std::array<int, 2> turns{};
            const JobInput job = JobFor(request, pages, turns);
            const SheetSpec& sheet = request.Sheets[request.Sheet];
            const MethodImposition laid =
                ImposeByMethod(job, sheet, PlaceInList(job, request.Sheets, request.Sheet, request.Kind), request.Kind,
                               request.Way, pages, turns);
            switch (laid.Fault) {
                case ImposeFault::None:
                    break;
                // A method that prints a front and a back needs a second page. A one-page file
                // cannot give one.
                case ImposeFault::NoBackPage:
                    throw Error(request.Input + ": " + std::string(NameOf(*request.Way).Key) +
                                " prints a front and a back: the file has one page");
                case ImposeFault::NoPiece:
                    throw Error(NoPieceText(sheet, job));
            }
            // Sheet is read only after Fault is None.
            const ImposedSheet& imposed = *laid.Sheet;
            const SheetLabel label = LabelOf(job, sheet, request.Way, pages.size(), request.Input, request.ColourBar);
            // Preflight runs before WriteImposed because WriteImposed takes the pdf by move.
            const std::vector<PreflightWarning> warnings = pdf.Preflight(job, imposed, label);
            std::move(pdf).WriteImposed(imposed, label, request.Output);
            // The warnings are printed only after the PDF has been written, so a failed write
            // shows no warnings.
            for (const PreflightWarning& w : warnings)
                std::fprintf(err, "tavrino-calc: warning: %s: %s\n", request.Input.c_str(), WarningText(w).c_str());
            // The cut files are written after the PDF, and their lines follow the table.
            return Table(request, sheet, imposed) + WriteCutFiles(request.Cuts, laid, job, sheet);
        },
        out, err);
}

}  // namespace tavrino
