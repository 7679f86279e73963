// The customer's PDF and the imposed press sheet written from it, through qpdf. The pages are
// painted as form XObjects of the customer's own content and resources, as they are: nothing
// converted, nothing rasterised; the annotations that print are painted into them, optional
// content keeps its states. Qt-free.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/imposedsheet.h"
#include "engine/methods.h"

namespace tavrino {

// What a printer should know before sending the sheet to plate, each said in one line.
enum class PreflightKind {
    Reading,        // qpdf read the file with a warning: Detail
    NotEmbedded,    // fonts not embedded: Detail, their names
    Rgb,            // RGB content on a CMYK job
    Lab,            // Lab content
    Layers,         // optional content, printed as its print state says
    Flattened,      // Count annotations painted into the page
    Dropped,        // Count annotations that do not print, left out
    NoBleed,        // the page has no bleed
    PageTurned,     // the page's trim is the job turned
    BackTurned,     // the back stands turned against the front
    LowResolution,  // an image at Count pixels per inch as placed, below LeastResolution
    UnderGrippers,  // Millimetres of each piece under the grippers, not printed
    NoRoomForSlug,  // no room off the pieces and the grippers for the slug on the side Detail
    NoRoomForBar,   // nor for the colour bar asked for
};

inline constexpr std::size_t PreflightKinds = static_cast<std::size_t>(PreflightKind::NoRoomForBar) + 1;

struct PreflightWarning {
    PreflightKind Kind;
    int Page = 0;  // from 1; 0: the file or the sheet
    std::string Detail;
    long Count = 0;
    double Millimetres = 0;
};

// A warning's words from `pattern`: %s its detail, %l its count, %m its millimetres to 0.01.
std::string FillPreflight(std::string_view pattern, const PreflightWarning& warning);

// What the sheet's slug says of it, besides each side's inks and the date, and whether a colour
// bar goes beside it.
struct SheetLabel {
    std::string Title;  // the job and the sheet (SheetTitle), the PDF's title too
    Method Way = Method::OneSided;
    std::string File;  // the customer's file, by its name without the folders
    bool ColourBar = false;
};

// The label of `job` laid on `sheet` from the file at `path` of `pages` pages: printed by `way`,
// or without one a page a side.
SheetLabel LabelOf(const JobInput& job, const SheetSpec& sheet, std::optional<Method> way, std::size_t pages,
                   const std::string& path, bool colourBar);

// Images below this, in pixels per inch at their placed size, print soft.
inline constexpr double LeastResolution = 200;

// The customer's PDF of one page (the front) or two (front and back), read and checked. Every
// failure is an Error whose message names the cause, in English.
class PiecePdf {
public:
    // Only a regular file is read: anything else is refused at once (files/regularfile.h).
    static PiecePdf Open(const std::string& path);
    // The same from bytes in memory; `name` for the messages.
    static PiecePdf FromBytes(std::string_view bytes, const std::string& name);

    PiecePdf(PiecePdf&&) noexcept;
    PiecePdf& operator=(PiecePdf&&) noexcept;
    ~PiecePdf();

    const std::vector<PiecePage>& Pages() const;

    // What the file and the sheet laid from it hold that a printer should know, in the order
    // of PreflightKind, page by page.
    std::vector<PreflightWarning> Preflight(const JobInput& job, const ImposedSheet& sheet,
                                            const SheetLabel& label) const;

    // The sheet as a PDF: a page for the front and one for the back where it has one, each
    // piece the page's form XObject, the marks and the slug in registration
    // colour, the colour bar's patches in each ink the side prints; its own document
    // information, the label's title, the date today's (SOURCE_DATE_EPOCH's where set), PDF/X
    // as the input where the input is. The same bytes for the same input on the same day.
    // Consumes the document.
    std::string Imposed(const ImposedSheet& sheet, const SheetLabel& label) &&;
    // The same written to `path` by ReplaceFile: a failure to write throws WriteError and leaves
    // the file there was, or none. Never over the customer's file (an Error).
    void WriteImposed(const ImposedSheet& sheet, const SheetLabel& label, const std::string& path) &&;

    // A gang's template (ImposeGangForm) as a PDF: `pdfs[i]` item i's PDF, whose pages its pieces
    // paint; an item without one leaves its pieces blank, their marks drawn. The slug, colour bar
    // and document information as Imposed writes them, each side's inks those of the pages it
    // paints, PDF/X claimed where every PDF claims the same. Consumes the PDFs; an Error where
    // none is given.
    static std::string ImposedGang(std::vector<std::optional<PiecePdf>>&& pdfs, const ImposedSheet& sheet,
                                   const SheetLabel& label);

private:
    struct Document;
    explicit PiecePdf(std::unique_ptr<Document> document);
    std::unique_ptr<Document> document_;
};

}  // namespace tavrino
