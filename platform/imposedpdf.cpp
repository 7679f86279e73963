/*
 * Reads a customer PDF of one or two pages with qpdf, refusing damaged, encrypted or wrongly paged
 * files and recording each page's trim, bleed and rotation. Writing then replaces the page tree
 * with one or two sheet pages, each painting the first or last customer page as a clipped form
 * XObject per piece, with marks in a registration colour. Writing consumes the document, hence the
 * rvalue-qualified Imposed and WriteImposed. Guarded turns qpdf's exceptions into Error, and the
 * output's bytes depend only on the input.
 */
#include "platform/imposedpdf.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include <qpdf/Pl_StdioFile.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/error.h"

namespace tavrino {

// Pages holds one entry per page in getAllPages order, and MakeSheet pairs them with the pages by
// index.
struct PiecePdf::Document {
    QPDF Pdf;
    std::string Name;
    std::vector<PiecePage> Pages;
};

namespace {

// The first warning qpdf gave while reading, as the sign of a damaged file.
void RefuseDamaged(QPDF& pdf, const std::string& name)
{
    // Load suppresses printing, so warnings are only collected; any one counts, and the first is
    // reported.
    if (pdf.anyWarnings())
        throw Error(name + ": damaged PDF: " + pdf.getWarnings().front().getMessageDetail());
}

PageBox BoxOf(QPDFObjectHandle box, const std::string& what)
{
    std::vector<double> v;
    if (box.isRectangle())
        for (QPDFObjectHandle item : box.getArrayAsVector())
            v.push_back(item.getNumericValue());
    // One sum tests all four: an infinite or NaN item makes it non-finite. A zero width or height
    // is refused as well.
    if (v.size() != 4 || !std::isfinite(v[0] + v[1] + v[2] + v[3]) || v[0] == v[2] || v[1] == v[3])
        throw Error(what + " is not a rectangle");
    // Corners are put in order: [612 792 0 0] gives {0, 0, 612, 792}.
    return {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

PiecePage PageOf(QPDFPageObjectHelper page, const std::string& what)
{
    PiecePage out;
    out.Trim = BoxOf(page.getTrimBox(), what + "'s trim box");
    QPDFObjectHandle bleed = page.getAttribute("/BleedBox", false);
    // Without a BleedBox the bleed is the trim, so the form's box adds nothing beyond it.
    out.Bleed = bleed.isNull() ? out.Trim : BoxOf(bleed, what + "'s bleed box");
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    if (!rotate.isNull()) {
        // Any integer multiple of 90 passes, negatives included; 45 or 90.5 is refused.
        if (!rotate.isInteger() || rotate.getIntValue() % 90 != 0)
            throw Error(what + "'s /Rotate is not a multiple of 90");
        // C++ remainder keeps the sign: 450 becomes 90, -90 stays -90.
        out.Rotate = static_cast<int>(rotate.getIntValue() % 360);
    }
    return out;
}

// The numbers of a content stream: at most four decimals, no trailing zeros.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s = text;
    // "%.4f" always has a point, so trimming stops there: 100.0000 gives "100.", then "100";
    // 12.5000 gives "12.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.00001 prints "-0.0000", trimmed to "-0".
    return s == "-0" ? "0" : s;
}

// Each number is followed by a space, so an operator can be appended directly: {1, 2} gives "1 2
// ".
std::string Numbers(std::initializer_list<double> values)
{
    std::string s;
    for (double v : values)
        s += Number(v) + ' ';
    return s;
}

// /Separation /All: 100 % on every plate, spot plates included.
QPDFObjectHandle Registration(QPDF& pdf)
{
    // A Type 4 function that copies tint t to four outputs, so the alternate is CMYK t t t t.
    QPDFObjectHandle tint = pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf, "{dup dup dup}"));
    QPDFObjectHandle dict = tint.getDict();
    dict.replaceKey("/FunctionType", QPDFObjectHandle::newInteger(4));
    dict.replaceKey("/Domain", QPDFObjectHandle::parse("[0 1]"));
    dict.replaceKey("/Range", QPDFObjectHandle::parse("[0 1 0 1 0 1 0 1]"));
    // Returned direct; MakeSheet makes it indirect so both sides share one object.
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{QPDFObjectHandle::newName("/Separation"),
                                                                    QPDFObjectHandle::newName("/All"),
                                                                    QPDFObjectHandle::newName("/DeviceCMYK"), tint});
}

// The page's content and resources as a form XObject, its box the page's bleed.
QPDFObjectHandle PieceForm(QPDFPageObjectHelper page, const PiecePage& box)
{
    // With false, the page's /Rotate is not built into the form, leaving any turning to each
    // piece's matrix.
    QPDFObjectHandle form = page.getFormXObjectForPage(false);
    const PageBox& t = box.Trim;
    const PageBox& b = box.Bleed;
    // The union of trim and bleed: where the bleed falls inside the trim on some side, the trim
    // still shows.
    form.getDict().replaceKey(
        "/BBox", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                     std::min(t.X0, b.X0), std::min(t.Y0, b.Y0), std::max(t.X1, b.X1), std::max(t.Y1, b.Y1))));
    return form;
}

std::string Content(const ImposedSide& side)
{
    std::string s;
    for (const PiecePlacement& p : side.Pieces) {
        const auto& m = p.Matrix;
        // The clip is set before cm, so it stays in sheet coordinates; W n clips without painting,
        // and Q drops both clip and matrix.
        s += "q " + Numbers({p.Clip.X, p.Clip.Y, p.Clip.Width, p.Clip.Height}) + "re W n " +
             Numbers({m[0], m[1], m[2], m[3], m[4], m[5]}) + "cm /Piece Do Q\n";
    }
    // Full-tint registration for stroke and fill, butt caps, miter joins and a solid line, for all
    // marks and the triangle.
    s += "q /Registration CS /Registration cs 1 SC 1 sc " + Number(MarkWidth) + " w 0 J 0 j [] 0 d\n";
    for (const MarkLine& l : side.Marks)
        s += Numbers({l.X1, l.Y1}) + "m " + Numbers({l.X2, l.Y2}) + "l\n";
    // All mark segments form one path, stroked once.
    s += "S\n";
    if (side.Triangle) {
        const auto& t = *side.Triangle;
        s += Numbers({t[0], t[1]}) + "m " + Numbers({t[2], t[3]}) + "l " + Numbers({t[4], t[5]}) + "l h f\n";
    }
    return s + "Q\n";
}

QPDFObjectHandle SheetPage(QPDF& pdf, const ImposedSide& side, QPDFObjectHandle form, QPDFObjectHandle registration)
{
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Piece", form);
    resources.replaceKey("/XObject", xobjects);
    QPDFObjectHandle colours = QPDFObjectHandle::newDictionary();
    colours.replaceKey("/Registration", registration);
    resources.replaceKey("/ColorSpace", colours);

    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, side.Width, side.Height}));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, Content(side)));
    return pdf.makeIndirectObject(page);
}

// The sheet's pages in place of the customer's, whose content the forms keep; of the catalogue
// only what the press needs stays: the pages and the output intent.
void MakeSheet(QPDF& pdf, const ImposedSheet& sheet, const std::vector<PiecePage>& boxes)
{
    QPDFPageDocumentHelper pages(pdf);
    // Forms are made from every customer page before any is removed from the page tree.
    const std::vector<QPDFPageObjectHelper> customer = pages.getAllPages();
    std::vector<QPDFObjectHandle> forms;
    for (std::size_t i = 0; i < customer.size(); ++i)
        forms.push_back(PieceForm(customer[i], boxes[i]));
    for (QPDFPageObjectHelper page : customer)
        pages.removePage(page);

    QPDFObjectHandle root = pdf.getRoot();
    // Outlines, forms, names and the like go, and objects reachable only through them are not
    // written.
    const std::set<std::string> kept{"/Type", "/Pages", "/OutputIntents"};
    for (const std::string& key : root.getKeys())
        if (!kept.count(key))
            root.removeKey(key);

    const QPDFObjectHandle registration = pdf.makeIndirectObject(Registration(pdf));
    // The back uses the last form: page 2 of two, or the same page again when there is one.
    pages.addPage(SheetPage(pdf, sheet.Front, forms.front(), registration), false);
    if (sheet.Back)
        pages.addPage(SheetPage(pdf, *sheet.Back, forms.back(), registration), false);
}

// Runs `work`, turning qpdf's exceptions into the program's Error.
template <typename Work>
auto Guarded(const std::string& name, Work work, const std::string& cause = "")
{
    try {
        return work();
    } catch (const QPDFExc& e) {
        // Only qpdf's own errors get `cause`; an Error thrown inside passes unchanged, so its
        // message is not prefixed twice.
        throw Error(name + ": " + cause + e.getMessageDetail());
    } catch (const std::runtime_error& e) {
        if (dynamic_cast<const Error*>(&e))
            throw;
        throw Error(name + ": " + e.what());
    } catch (const std::logic_error& e) {
        throw Error(name + ": " + e.what());
    }
}

}  // namespace

PiecePdf::PiecePdf(std::unique_ptr<Document> document) : document_(std::move(document)) {}
PiecePdf::PiecePdf(PiecePdf&&) noexcept = default;
PiecePdf& PiecePdf::operator=(PiecePdf&&) noexcept = default;
PiecePdf::~PiecePdf() = default;

std::unique_ptr<PiecePdf::Document> PiecePdf::Load(const std::string& name, const std::function<void(QPDF&)>& read)
{
    auto d = std::make_unique<PiecePdf::Document>();
    d->Name = name;
    Guarded(
        name,
        [&] {
            // Warnings are collected for RefuseDamaged rather than printed.
            d->Pdf.setSuppressWarnings(true);
            read(d->Pdf);
            RefuseDamaged(d->Pdf, name);
            if (d->Pdf.isEncrypted())
                throw Error(name + ": the PDF is encrypted; save it without a password or restrictions first");
            const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(d->Pdf).getAllPages();
            if (pages.empty())
                throw Error(name + ": the PDF has no pages");
            if (pages.size() > 2)
                throw Error(name + ": the PDF has " + std::to_string(pages.size()) +
                            " pages; it should have one (the front) or two (front and back)");
            for (std::size_t i = 0; i < pages.size(); ++i)
                d->Pages.push_back(PageOf(pages[i], name + ": page " + std::to_string(i + 1)));
            // Checked again: reading the pages' boxes resolves objects that may only now raise
            // warnings.
            RefuseDamaged(d->Pdf, name);
            // Guarded returns work's value, so the lambda must return something; the 0 is unused.
            return 0;
        },
        "not a readable PDF: ");
    return d;
}

// The sheet written to `out`: the same bytes for the same input.
void PiecePdf::WriteSheet(Document& d, const ImposedSheet& sheet, Pipeline& out)
{
    Guarded(d.Name, [&] {
        MakeSheet(d.Pdf, sheet, d.Pages);
        QPDFWriter writer(d.Pdf);
        writer.setOutputPipeline(&out);
        // The /ID is derived from the content rather than time, so the same input gives the same
        // bytes.
        writer.setDeterministicID(true);
        // The customer's streams as they are, filters and all.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        // Warnings raised while writing also refuse the result.
        RefuseDamaged(d.Pdf, d.Name);
        return 0;
    });
}

PiecePdf PiecePdf::Open(const std::string& path)
{
    return PiecePdf(Load(path, [&](QPDF& pdf) { pdf.processFile(path.c_str()); }));
}

PiecePdf PiecePdf::FromBytes(std::string_view bytes, const std::string& name)
{
    return PiecePdf(Load(name, [&](QPDF& pdf) { pdf.processMemoryFile(name.c_str(), bytes.data(), bytes.size()); }));
}

const std::vector<PiecePage>& PiecePdf::Pages() const
{
    return document_->Pages;
}

std::string PiecePdf::Imposed(const ImposedSheet& sheet) &&
{
    std::string bytes;
    // The pipeline appends the written PDF to `bytes`.
    Pl_String out("imposed", nullptr, bytes);
    WriteSheet(*document_, sheet, out);
    return bytes;
}

void PiecePdf::WriteImposed(const ImposedSheet& sheet, const std::string& path) &&
{
    // The temporary file sits beside `path`, so rename replaces the target in one step on the same
    // file system.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        throw Error("cannot write " + path + ": " + std::strerror(errno));
    // As an ordinary new file would be: the umask's permissions, not mkstemp's 0600.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "wb");
    if (!file)
        close(fd);
    try {
        if (!file)
            throw Error("cannot write " + path + ": " + std::strerror(errno));
        Pl_StdioFile out("imposed", file);
        WriteSheet(*document_, sheet, out);
        // `file` is nulled before fclose, so the catch never closes it a second time, even when
        // fclose fails.
        const bool closed = std::fclose(std::exchange(file, nullptr)) == 0;
        if (!closed || std::rename(temp.c_str(), path.c_str()) != 0)
            throw Error("cannot write " + path + ": " + std::strerror(errno));
    } catch (...) {
        if (file)
            std::fclose(file);
        // On any failure the temporary file is removed and `path` is left as it was.
        std::remove(temp.c_str());
        throw;
    }
}

}  // namespace tavrino
