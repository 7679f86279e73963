#include "qpdfsheet.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "files/error.h"

namespace tavrino::qpdfsheet {

struct Document::State {
    QPDF Pdf;
    std::string Name;
    std::vector<PageBoxes> Pages;
};

namespace {

// The first warning qpdf gave while reading, as the sign of a damaged file.
void RefuseDamaged(QPDF& pdf, const std::string& name)
{
    if (pdf.anyWarnings())
        throw Error(name + ": damaged PDF: " + pdf.getWarnings().front().getMessageDetail());
}

Box BoxOf(QPDFObjectHandle box, const std::string& what)
{
    std::vector<double> v;
    if (box.isRectangle())
        for (QPDFObjectHandle item : box.getArrayAsVector())
            v.push_back(item.getNumericValue());
    if (v.size() != 4 || !std::isfinite(v[0] + v[1] + v[2] + v[3]) || v[0] == v[2] || v[1] == v[3])
        throw Error(what + " is not a rectangle");
    return {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

PageBoxes PageOf(QPDFPageObjectHelper page, const std::string& what)
{
    PageBoxes out;
    out.Trim = BoxOf(page.getTrimBox(), what + "'s trim box");
    QPDFObjectHandle bleed = page.getAttribute("/BleedBox", false);
    out.Bleed = bleed.isNull() ? out.Trim : BoxOf(bleed, what + "'s bleed box");
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    if (!rotate.isNull()) {
        if (!rotate.isInteger() || rotate.getIntValue() % 90 != 0)
            throw Error(what + "'s /Rotate is not a multiple of 90");
        out.Rotate = static_cast<int>(rotate.getIntValue() % 360);
    }
    return out;
}

// /Separation /All: 100 % on every plate, spot plates included.
QPDFObjectHandle Registration(QPDF& pdf)
{
    QPDFObjectHandle tint = pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf, "{dup dup dup}"));
    QPDFObjectHandle dict = tint.getDict();
    dict.replaceKey("/FunctionType", QPDFObjectHandle::newInteger(4));
    dict.replaceKey("/Domain", QPDFObjectHandle::parse("[0 1]"));
    dict.replaceKey("/Range", QPDFObjectHandle::parse("[0 1 0 1 0 1 0 1]"));
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{QPDFObjectHandle::newName("/Separation"),
                                                                    QPDFObjectHandle::newName("/All"),
                                                                    QPDFObjectHandle::newName("/DeviceCMYK"), tint});
}

// The page's content and resources as a form XObject, its box the page's bleed.
QPDFObjectHandle PieceForm(QPDFPageObjectHelper page, const PageBoxes& box)
{
    QPDFObjectHandle form = page.getFormXObjectForPage(false);
    const Box& t = box.Trim;
    const Box& b = box.Bleed;
    form.getDict().replaceKey(
        "/BBox", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                     std::min(t.X0, b.X0), std::min(t.Y0, b.Y0), std::max(t.X1, b.X1), std::max(t.Y1, b.Y1))));
    return form;
}

QPDFObjectHandle PageOfSheet(QPDF& pdf, const SheetPage& side, QPDFObjectHandle form, QPDFObjectHandle backForm,
                             QPDFObjectHandle registration)
{
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Piece", form);
    if (side.BothPages)
        xobjects.replaceKey("/BackPiece", backForm);
    resources.replaceKey("/XObject", xobjects);
    QPDFObjectHandle colours = QPDFObjectHandle::newDictionary();
    colours.replaceKey("/Registration", registration);
    resources.replaceKey("/ColorSpace", colours);

    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, side.Width, side.Height}));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, side.Content));
    return pdf.makeIndirectObject(page);
}

// The sheet's pages in place of the customer's, whose content the forms keep; of the catalogue
// only what the press needs stays: the pages and the output intent.
void MakeSheet(QPDF& pdf, const std::vector<SheetPage>& sheet, const std::vector<PageBoxes>& boxes)
{
    QPDFPageDocumentHelper pages(pdf);
    const std::vector<QPDFPageObjectHelper> customer = pages.getAllPages();
    std::vector<QPDFObjectHandle> forms;
    for (std::size_t i = 0; i < customer.size(); ++i)
        forms.push_back(PieceForm(customer[i], boxes[i]));
    for (QPDFPageObjectHelper page : customer)
        pages.removePage(page);

    QPDFObjectHandle root = pdf.getRoot();
    const std::set<std::string> kept{"/Type", "/Pages", "/OutputIntents"};
    for (const std::string& key : root.getKeys())
        if (!kept.count(key))
            root.removeKey(key);

    const QPDFObjectHandle registration = pdf.makeIndirectObject(Registration(pdf));
    for (std::size_t i = 0; i < sheet.size(); ++i)
        pages.addPage(
            PageOfSheet(pdf, sheet[i], sheet[i].BothPages ? forms.front() : forms[std::min(i, forms.size() - 1)],
                        forms.back(), registration),
            false);
}

// Runs `work`, turning qpdf's exceptions into the program's Error.
template <typename Work>
auto Guarded(const std::string& name, Work work, const std::string& cause = "")
{
    try {
        return work();
    } catch (const QPDFExc& e) {
        throw Error(name + ": " + cause + e.getMessageDetail());
    } catch (const std::runtime_error& e) {
        if (dynamic_cast<const Error*>(&e))
            throw;
        throw Error(name + ": " + e.what());
    } catch (const std::logic_error& e) {
        throw Error(name + ": " + e.what());
    }
}

template <typename Read>
void Load(Document::State& s, const std::string& name, Read read)
{
    s.Name = name;
    Guarded(
        name,
        [&] {
            s.Pdf.setSuppressWarnings(true);
            read(s.Pdf);
            RefuseDamaged(s.Pdf, name);
            if (s.Pdf.isEncrypted())
                throw Error(name + ": the PDF is encrypted; save it without a password or restrictions first");
            const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(s.Pdf).getAllPages();
            if (pages.empty())
                throw Error(name + ": the PDF has no pages");
            if (pages.size() > 2)
                throw Error(name + ": the PDF has " + std::to_string(pages.size()) +
                            " pages; it should have one (the front) or two (front and back)");
            for (std::size_t i = 0; i < pages.size(); ++i)
                s.Pages.push_back(PageOf(pages[i], name + ": page " + std::to_string(i + 1)));
            RefuseDamaged(s.Pdf, name);
            return 0;
        },
        "not a readable PDF: ");
}

// The sheet written to `out`: the same bytes for the same input.
void WriteSheet(Document::State& s, const std::vector<SheetPage>& sheet, Pipeline& out)
{
    Guarded(s.Name, [&] {
        MakeSheet(s.Pdf, sheet, s.Pages);
        QPDFWriter writer(s.Pdf);
        writer.setOutputPipeline(&out);
        writer.setDeterministicID(true);
        // The customer's streams as they are, filters and all.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        RefuseDamaged(s.Pdf, s.Name);
        return 0;
    });
}

}  // namespace

Document::Document(std::string_view bytes, const std::string& name) : state_(std::make_unique<State>())
{
    Load(*state_, name, [&](QPDF& pdf) { pdf.processMemoryFile(name.c_str(), bytes.data(), bytes.size()); });
}

Document::Document(std::FILE* file, const std::string& name) : state_(std::make_unique<State>())
{
    Load(*state_, name, [&](QPDF& pdf) { pdf.processFile(name.c_str(), file, true); });
}

Document::~Document() = default;

const std::vector<PageBoxes>& Document::Pages() const
{
    return state_->Pages;
}

std::string Document::Write(const std::vector<SheetPage>& sheet)
{
    std::string bytes;
    Pl_String out("imposed", nullptr, bytes);
    WriteSheet(*state_, sheet, out);
    return bytes;
}

}  // namespace tavrino::qpdfsheet
