/*
 * Imposes the pages of piece PDFs onto a printing sheet and writes the result. PiecePdf owns a
 * parsed qpdfsheet document and copies each page's trim and bleed boxes when it opens. Preflight
 * turns what the parser found in each page into warnings. Imposed and ImposedGang build the
 * content of the front page and, when there is one, the back page: the pieces placed as forms, the
 * marks, the triangle and each side's slug, with a font embedded only when a slug draws text.
 * Imposed and WriteImposed are rvalue-qualified, so they use up the object.
 */
#include "pdf/imposedpdf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include <unistd.h>

#include "engine/fit.h"
#include "engine/format.h"
#include "files/error.h"
#include "files/regularfile.h"
#include "files/replacefile.h"
#include "files/samefile.h"
#include "documentinfo.h"
#include "pdfnumber.h"
#include "qpdfsheet.h"
#include "slug.h"
#include "textfont.h"

namespace tavrino {

// The parsed PDF and its pages' boxes. The boxes are copied once here, so Pages() does not ask the
// PDF again.
struct PiecePdf::Document {
    qpdfsheet::Document Pdf;
    std::vector<PiecePage> Pages;
    std::string Path;  // where it was read from; empty: from memory

    // The remaining arguments go to qpdfsheet::Document: a FILE and a name from Open, or bytes and
    // a name from FromBytes.
    template <typename... Args>
    explicit Document(std::string path, Args&&... args) : Pdf(std::forward<Args>(args)...), Path(std::move(path))
    {
        // Pages keeps the order of Pdf.Pages(), so index i is page i + 1 in every warning.
        for (const qpdfsheet::PageBoxes& p : Pdf.Pages())
            Pages.push_back({{p.Trim.X0, p.Trim.Y0, p.Trim.X1, p.Trim.Y1},
                             {p.Bleed.X0, p.Bleed.Y0, p.Bleed.X1, p.Bleed.Y1},
                             p.Rotate,
                             p.HasBleed});
    }
};

namespace {

// The side's content, each piece the form `formOf` names (none: the piece left blank).
std::string Content(const ImposedSide& side, const std::function<std::string(const PiecePlacement&)>& formOf)
{
    std::string s;
    // Each piece is clipped and then drawn as a form under its matrix, inside q/Q, so neither the
    // clip nor the matrix carries over to the next piece. The clip comes before cm, so it is in
    // the sheet's coordinates.
    for (const PiecePlacement& p : side.Pieces) {
        const std::string form = formOf(p);
        if (form.empty())
            continue;
        const auto& m = p.Matrix;
        s += "q " + PdfNumbers({p.Clip.X, p.Clip.Y, p.Clip.Width, p.Clip.Height}) + "re W n " +
             PdfNumbers({m[0], m[1], m[2], m[3], m[4], m[5]}) + "cm " + form + " Do Q\n";
    }
    // All mark lines form one path, which the single S below strokes with these settings.
    s += "q /Registration CS /Registration cs 1 SC 1 sc " + PdfNumber(MarkWidth) + " w 0 J 0 j [] 0 d\n";
    for (const MarkLine& l : side.Marks)
        s += PdfNumbers({l.X1, l.Y1}) + "m " + PdfNumbers({l.X2, l.Y2}) + "l\n";
    s += "S\n";
    // The triangle is filled in the same colour, still inside the q opened for the marks.
    if (side.Triangle) {
        const auto& t = *side.Triangle;
        s += PdfNumbers({t[0], t[1]}) + "m " + PdfNumbers({t[2], t[3]}) + "l " + PdfNumbers({t[4], t[5]}) + "l h f\n";
    }
    // This Q closes the q opened for the marks.
    return s + "Q\n";
}

qpdfsheet::SheetPage PageOf(const ImposedSide& side, const SideSlug& slug)
{
    // both is true when any front piece shows a back page, meaning one side carries both pages.
    // Pieces then use /BackPiece or /Piece.
    const bool both =
        std::any_of(side.Pieces.begin(), side.Pieces.end(), [](const PiecePlacement& p) { return p.BackPage; });
    const auto formOf = [](const PiecePlacement& p) { return std::string(p.BackPage ? "/BackPiece" : "/Piece"); };
    return {side.Width, side.Height, Content(side, formOf) + slug.Drawing.Content(), both, slug.Drawing.UsesFont(),
            slug.Spots};
}

// The side names of the slug: the front and the back, or one plate for both.
constexpr std::string_view FrontName = "表", BackName = "裏", BothName = "表裏";

void AddInks(SideInks& inks, const qpdfsheet::PageContents& page)
{
    // RGB and Lab content count as process ink. Spot names are added once each, in the order first
    // seen.
    inks.Process = inks.Process || page.Process || page.Rgb || page.Lab;
    for (const std::string& spot : page.Spots)
        if (std::find(inks.Spots.begin(), inks.Spots.end(), spot) == inks.Spots.end())
            inks.Spots.push_back(spot);
}

// Each side's slug and colour bar: the front's inks those of the first page (and of the second
// where one plate prints both), the back's those of the second.
std::vector<SideSlug> Slugs(const ImposedSheet& sheet, const std::vector<qpdfsheet::PageContents>& contents,
                            const SheetLabel& label, const JapaneseFont& font)
{
    // When the front shows back pages, its inks include the last page's and its slug takes the
    // name for both sides.
    const bool both = std::any_of(sheet.Front.Pieces.begin(), sheet.Front.Pieces.end(),
                                  [](const PiecePlacement& p) { return p.BackPage; });
    SideInks front;
    // contents must not be empty: front() and back() are read without a check.
    AddInks(front, contents.front());
    if (both)
        AddInks(front, contents.back());
    std::vector<SideSlug> out{SlugOfSide(sheet.Front, sheet.Grippers, label, both ? BothName : FrontName, front, font)};
    if (sheet.Back) {
        SideInks back;
        AddInks(back, contents.back());
        out.push_back(SlugOfSide(*sheet.Back, sheet.Grippers, label, BackName, back, font));
    }
    return out;
}

// The page's trim is the job turned: the page stands upright only with a quarter turn more than
// its /Rotate gives.
bool Turned(const PiecePage& page, int turns)
{
    // The job's quarter turns and the page's /Rotate in quarter turns are added, and the sum is
    // tested for being odd. The extra +2 and %2 correct C++'s negative remainder. Example: turns
    // -1 with /Rotate 0 gives -1 % 2 = -1, then 1, so the page is turned.
    return ((turns + page.Rotate / 90) % 2 + 2) % 2 != 0;
}

}  // namespace

std::string FillPreflight(std::string_view pattern, const PreflightWarning& warning)
{
    std::string text(pattern);
    // Only the first occurrence of each key is replaced, in the order %s, %l, %m.
    const auto put = [&text](std::string_view key, const std::string& value) {
        if (const std::size_t at = text.find(key); at != std::string::npos)
            text.replace(at, key.size(), value);
    };
    put("%s", warning.Detail);
    put("%l", std::to_string(warning.Count));
    // Millimetres are rounded to hundredths before SizeText formats them.
    put("%m", SizeText(RoundHundredths(static_cast<float>(warning.Millimetres))));
    return text;
}

SheetLabel LabelOf(const JobInput& job, const SheetSpec& sheet, std::optional<Method> way, std::size_t pages,
                   const std::string& path, bool colourBar)
{
    // With no method given, more than one page means sheetwise and a single page means one-sided.
    const Method method = way ? *way : pages > 1 ? Method::Sheetwise : Method::OneSided;
    // The label keeps what follows the last '/'. With no '/', npos + 1 wraps to 0 and the whole
    // path is kept.
    return {SheetTitle(job, sheet), method, path.substr(path.find_last_of('/') + 1), colourBar};
}

PiecePdf::PiecePdf(std::unique_ptr<Document> document) : document_(std::move(document)) {}
PiecePdf::PiecePdf(PiecePdf&&) noexcept = default;
PiecePdf& PiecePdf::operator=(PiecePdf&&) noexcept = default;
PiecePdf::~PiecePdf() = default;

PiecePdf PiecePdf::Open(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    // On success fdopen takes over fd. On failure fd is closed here before throwing.
    std::FILE* const file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        throw Error(path + ": " + std::strerror(errno));
    }
    // The path is kept so that WriteImposed can refuse to overwrite this file.
    return PiecePdf(std::make_unique<Document>(path, file, path));
}

PiecePdf PiecePdf::FromBytes(std::string_view bytes, const std::string& name)
{
    // The empty path marks a document read from memory, which WriteImposed never compares.
    return PiecePdf(std::make_unique<Document>(std::string(), bytes, name));
}

const std::vector<PiecePage>& PiecePdf::Pages() const
{
    return document_->Pages;
}

std::vector<PreflightWarning> PiecePdf::Preflight(const JobInput& job, const ImposedSheet& sheet,
                                                  const SheetLabel& label) const
{
    using K = PreflightKind;
    const qpdfsheet::Document& pdf = document_->Pdf;
    // contents is indexed like pages, one entry for each page.
    const std::vector<qpdfsheet::PageContents>& contents = pdf.Contents();
    const std::vector<PiecePage>& pages = document_->Pages;
    const PageTurns turns = TurnsOfPages(pages, job);
    std::vector<PreflightWarning> out;
    const auto add = [&out](K kind, int page, std::string detail = {}, long count = 0, double mm = 0) {
        out.push_back({kind, page, std::move(detail), count, mm});
    };
    // Page 0 in a warning means the whole document rather than one page.
    for (const std::string& w : pdf.Warnings())
        add(K::Reading, 0, w);
    // Each kind page by page.
    const auto pageByPage = [&](K kind, auto warn) {
        // Page numbers passed to each check start at 1.
        for (std::size_t i = 0; i < pages.size(); ++i)
            warn(kind, static_cast<int>(i + 1), contents[i], pages[i]);
    };
    pageByPage(K::NotEmbedded, [&](K k, int page, const qpdfsheet::PageContents& c, const PiecePage&) {
        std::string names;
        for (const std::string& f : c.UnembeddedFonts)
            names += (names.empty() ? "" : ", ") + f;
        if (!names.empty())
            add(k, page, names);
    });
    pageByPage(K::Rgb, [&](K k, int page, const qpdfsheet::PageContents& c, const PiecePage&) {
        if (c.Rgb)
            add(k, page);
    });
    pageByPage(K::Lab, [&](K k, int page, const qpdfsheet::PageContents& c, const PiecePage&) {
        if (c.Lab)
            add(k, page);
    });
    if (pdf.HasLayers())
        add(K::Layers, 0);
    pageByPage(K::Flattened, [&](K k, int page, const qpdfsheet::PageContents& c, const PiecePage&) {
        if (c.Flattened)
            add(k, page, {}, c.Flattened);
    });
    pageByPage(K::Dropped, [&](K k, int page, const qpdfsheet::PageContents& c, const PiecePage&) {
        if (c.Dropped)
            add(k, page, {}, c.Dropped);
    });
    pageByPage(K::NoBleed, [&](K k, int page, const qpdfsheet::PageContents&, const PiecePage& p) {
        if (!p.HasBleed)
            add(k, page);
    });
    // Turn warnings are given only when turns.Mismatched is zero. BackTurned compares only the
    // first two pages, the front and the back.
    if (turns.Mismatched == 0) {
        pageByPage(K::PageTurned, [&](K k, int page, const qpdfsheet::PageContents&, const PiecePage& p) {
            if (Turned(p, turns.Turns[std::size_t(page - 1)]))
                add(k, page);
        });
        if (pages.size() > 1 && Turned(pages[0], turns.Turns[0]) != Turned(pages[1], turns.Turns[1]))
            add(K::BackTurned, 2);
    }
    pageByPage(K::LowResolution, [&](K k, int page, const qpdfsheet::PageContents& c, const PiecePage&) {
        // A least resolution of zero is not reported. The count is the resolution rounded down.
        if (c.LeastResolution > 0 && c.LeastResolution < LeastResolution)
            add(k, page, {}, static_cast<long>(std::floor(c.LeastResolution)));
    });
    if (sheet.UnderGrippers > 0)
        add(K::UnderGrippers, 0, {}, 0, sheet.UnderGrippers);
    // The slugs are built here only to learn whether each side has room for its slug and its
    // colour bar.
    const std::vector<SideSlug> slugs = Slugs(sheet, contents, label, JapaneseFont::Load());
    for (const SideSlug& s : slugs)
        if (s.NoRoomForSlug)
            add(K::NoRoomForSlug, 0, std::string(s.Side));
    for (const SideSlug& s : slugs)
        if (s.NoRoomForBar)
            add(K::NoRoomForBar, 0, std::string(s.Side));
    return out;
}

// Writes from the source's own document, so the object is spent afterwards. The back page exists
// only when the sheet has a back.
std::string PiecePdf::Imposed(const ImposedSheet& sheet, const SheetLabel& label) &&
{
    const JapaneseFont font = JapaneseFont::Load();
    const std::vector<SideSlug> slugs = Slugs(sheet, document_->Pdf.Contents(), label, font);
    std::vector<qpdfsheet::SheetPage> pages{PageOf(sheet.Front, slugs.front())};
    std::vector<const TextDrawing*> drawings{&slugs.front().Drawing};
    if (sheet.Back) {
        pages.push_back(PageOf(*sheet.Back, slugs.back()));
        drawings.push_back(&slugs.back().Drawing);
    }
    // EmbedFont receives every drawing when any one of them draws text, so a single embedded font
    // serves both pages.
    const bool text = std::any_of(drawings.begin(), drawings.end(), [](const TextDrawing* d) { return d->UsesFont(); });
    const std::optional<qpdfsheet::EmbeddedFont> embedded =
        text ? std::optional(EmbedFont(font, drawings)) : std::nullopt;
    return document_->Pdf.Write(pages, InfoOf(label.Title), embedded ? &*embedded : nullptr);
}

// Each template item may have its own PDF or none. The first present PDF becomes the base that
// writes, and the others are passed to it. documentOf maps an item's index to its document number,
// with 0 for the base. Example: {none, A, B} gives {None, 0, 1}.
std::string PiecePdf::ImposedGang(std::vector<std::optional<PiecePdf>>&& pdfs, const ImposedSheet& sheet,
                                  const SheetLabel& label)
{
    constexpr std::size_t None = std::size_t(-1);
    std::vector<std::size_t> documentOf(pdfs.size(), None);
    qpdfsheet::Document* base = nullptr;
    std::vector<qpdfsheet::Document*> others;
    for (std::size_t i = 0; i < pdfs.size(); ++i) {
        if (!pdfs[i])
            continue;
        documentOf[i] = others.size() + (base ? 1 : 0);
        qpdfsheet::Document* document = &pdfs[i]->document_->Pdf;
        if (base)
            others.push_back(document);
        else
            base = document;
    }
    if (!base)
        throw Error("no item of the template has a PDF to impose");
    // A piece whose item has no PDF gets an empty form, and Content leaves it blank.
    const auto formOf = [&documentOf, None](const PiecePlacement& p) {
        const std::size_t d = p.Source < documentOf.size() ? documentOf[p.Source] : None;
        return d == None ? std::string() : qpdfsheet::GangFormName(d, p.BackPage ? 1 : 0);
    };
    // Each side's inks those of the pages it paints.
    const auto inksOf = [&](const ImposedSide& side) {
        SideInks inks;
        for (const PiecePlacement& p : side.Pieces)
            if (p.Source < pdfs.size() && pdfs[p.Source]) {
                const std::vector<qpdfsheet::PageContents>& contents = pdfs[p.Source]->document_->Pdf.Contents();
                // A back piece from a one-page PDF takes the inks of that PDF's only page.
                AddInks(inks, contents[std::min<std::size_t>(p.BackPage ? 1 : 0, contents.size() - 1)]);
            }
        return inks;
    };
    const JapaneseFont font = JapaneseFont::Load();
    const bool both = std::any_of(sheet.Front.Pieces.begin(), sheet.Front.Pieces.end(),
                                  [](const PiecePlacement& p) { return p.BackPage; });
    std::vector<SideSlug> slugs{
        SlugOfSide(sheet.Front, sheet.Grippers, label, both ? BothName : FrontName, inksOf(sheet.Front), font)};
    if (sheet.Back)
        slugs.push_back(SlugOfSide(*sheet.Back, sheet.Grippers, label, BackName, inksOf(*sheet.Back), font));
    std::vector<qpdfsheet::SheetPage> pages;
    std::vector<const TextDrawing*> drawings;
    for (std::size_t k = 0; k < slugs.size(); ++k) {
        const ImposedSide& side = k == 0 ? sheet.Front : *sheet.Back;
        // Every gang page is built with false for both sides on one side, unlike PageOf.
        pages.push_back({side.Width, side.Height, Content(side, formOf) + slugs[k].Drawing.Content(), false,
                         slugs[k].Drawing.UsesFont(), slugs[k].Spots});
        drawings.push_back(&slugs[k].Drawing);
    }
    const bool text = std::any_of(drawings.begin(), drawings.end(), [](const TextDrawing* d) { return d->UsesFont(); });
    const std::optional<qpdfsheet::EmbeddedFont> embedded =
        text ? std::optional(EmbedFont(font, drawings)) : std::nullopt;
    return base->WriteGang(others, pages, InfoOf(label.Title), embedded ? &*embedded : nullptr);
}

void PiecePdf::WriteImposed(const ImposedSheet& sheet, const SheetLabel& label, const std::string& path) &&
{
    // A PDF read from memory has no path and skips this check.
    if (!document_->Path.empty() && SameFile(document_->Path, path))
        throw Error("cannot write " + path + ": it is the PDF being imposed");
    // ReplaceFile gives a new file mode 0666, still subject to the umask, while an existing file
    // keeps its own mode.
    ReplaceFile(path, std::move(*this).Imposed(sheet, label), NewFile::Shared);
}

}  // namespace tavrino
