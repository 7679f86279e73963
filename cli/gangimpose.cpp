/*
 * Turns a gang plan into one imposed PDF per form. For each form it lays out a page for every
 * item: the front and, if present, the back from the item's PDF when the form holds that item and
 * a PDF is named, otherwise the page BlankPage gives for the item's size. It then imposes the
 * pages on the form's sheet and writes the result over the path from GangPdfPath. GangPdfProblem
 * looks for an output path that is also the items' file or an item's PDF. Forms are counted from 1
 * in paths and titles but indexed from 0 in plan.Forms.
 */
#include "cli/gangimpose.h"

#include <filesystem>
#include <optional>

#include "engine/impose.h"
#include "engine/imposedsheet.h"
#include "files/error.h"
#include "files/replacefile.h"
#include "files/samefile.h"
#include "pdf/imposedpdf.h"

namespace tavrino {

namespace {

// Keeps every shared setting and swaps in the item's height and width as the piece size, so each
// item is measured against the same press settings.
JobInput JobOf(const GangItem& item, JobInput settings)
{
    settings.PieceHeight = item.Height;
    settings.PieceWidth = item.Width;
    return settings;
}

// "付け合わせ 2/3: A, B on Ａ判半裁 622 x 438 mm", the document's title.
std::string FormTitle(const std::vector<GangItem>& items, const GangPlan& plan, std::size_t f, const SheetSpec& sheet)
{
    // Lists only items with a count above zero on form f, joined by ", ". This expects Counts to
    // have an entry for each item.
    std::string names;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (plan.Forms[f].Counts[i] > 0)
            names.append(names.empty() ? "" : ", ").append(items[i].Name);
    return std::string("付け合わせ ")
        .append(std::to_string(f + 1))
        .append("/")
        .append(std::to_string(plan.Forms.size()))
        .append(": ")
        .append(names)
        .append(" on ")
        .append(sheet.Caption)
        .append(" ")
        .append(std::to_string(sheet.LongSide))
        .append(" x ")
        .append(std::to_string(sheet.ShortSide))
        .append(" mm");
}

}  // namespace

// Puts "-" and the form number before the extension: "jobs/gang.pdf" with form 2 gives
// "jobs/gang-2.pdf", and "gang" with no folder or extension gives "gang-2".
std::string GangPdfPath(const std::string& out, std::size_t form)
{
    const std::filesystem::path path(out);
    std::filesystem::path named = path.parent_path() / path.stem();
    // Appended apart: GCC 12 warns falsely (-Wrestrict) on "-" + std::string.
    named += "-";
    named += std::to_string(form);
    named += path.extension();
    return named.string();
}

// Checks forms 1 to forms in order, comparing each path first with the items' file and then with
// each item's PDF, and returns the first clash as a message. An empty string means no clash. An
// items' file named "-" and items with no PDF are never compared.
std::string GangPdfProblem(const std::string& out, std::size_t forms, const std::string& itemsFile,
                           const std::vector<GangItem>& items)
{
    for (std::size_t f = 1; f <= forms; ++f) {
        const std::string path = GangPdfPath(out, f);
        if (itemsFile != "-" && SameFile(path, itemsFile))
            return "--impose: " + path + " is the items' file";
        for (const GangItem& item : items)
            if (!item.Pdf.empty() && SameFile(path, item.Pdf))
                return "--impose: " + path + " is the PDF of " + item.Name;
    }
    return {};
}

// Returns one output line per written file, in form order. A page that does not fit its item
// throws Error before that form's file is written, and files for earlier forms stay on disk.
std::string WriteGangPdfs(const std::string& out, const std::vector<GangItem>& items, const GangPlan& plan,
                          const Catalogue& sheets, const JobInput& settings, bool colourBar)
{
    std::string lines;
    for (std::size_t f = 0; f < plan.Forms.size(); ++f) {
        const GangForm& form = plan.Forms[f];
        // An entry stays empty when its item is not on this form or names no PDF. The opened PDFs
        // are moved into this form's output, so each form opens its PDFs again.
        std::vector<std::optional<PiecePdf>> pdfs(items.size());
        std::vector<ItemPages> pages;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const JobInput job = JobOf(items[i], settings);
            // By default the item gets a blank page with no turns and no back.
            ItemPages laid{BlankPage(job), 0, std::nullopt, 0};
            if (form.Counts[i] > 0 && !items[i].Pdf.empty()) {
                PiecePdf pdf = PiecePdf::Open(items[i].Pdf);
                const PageTurns turns = TurnsOfPages(pdf.Pages(), job);
                // Mismatched is 1-based: 0 means every page fits, and 3 means the third page does
                // not, read at index 2.
                if (turns.Mismatched != 0)
                    throw Error(items[i].Pdf + ": " +
                                SizeMismatchText(turns.Mismatched, pdf.Pages()[std::size_t(turns.Mismatched - 1)], job));
                laid = {pdf.Pages()[0], turns.Turns[0], std::nullopt, 0};
                // Only the first two pages are laid, as front and back. Every page is still
                // checked against the size above.
                if (pdf.Pages().size() > 1) {
                    laid.Back = pdf.Pages()[1];
                    laid.BackTurns = turns.Turns[1];
                }
                pdfs[i] = std::move(pdf);
            }
            // A page is pushed for every item, present on this form or not, so pages[i] lines up
            // with form.Counts[i].
            pages.push_back(laid);
        }
        const SheetSpec& sheet = sheets[form.Sheet];
        const ImposedSheet imposed = ImposeGangForm(sheet, form, pages);
        const std::string path = GangPdfPath(out, f + 1);
        // The slug names the items' files, without their folders.
        std::string files;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (pdfs[i])
                files.append(files.empty() ? "" : ", ").append(std::filesystem::path(items[i].Pdf).filename().string());
        const SheetLabel label{FormTitle(items, plan, f, sheet), form.Of, files, colourBar};
        // This must come after the loop above, because that loop reads pdfs[i] and the call moves
        // them out.
        ReplaceFile(path, PiecePdf::ImposedGang(std::move(pdfs), imposed, label), NewFile::Shared);
        lines.append("面付け    ").append(path).append("\n");
    }
    return lines;
}

}  // namespace tavrino
