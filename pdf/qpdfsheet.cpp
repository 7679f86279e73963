#include "qpdfsheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include <qpdf/Constants.h>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "files/error.h"
#include "qpdfcontents.h"
#include "qpdftext.h"

namespace tavrino::qpdfsheet {

struct Document::State {
    std::string Bytes;  // a file's, read whole; before Pdf, which reads from them to its end
    QPDF Pdf;
    std::string Name;
    std::vector<PageBoxes> Pages;
    std::vector<PageContents> Contents;
    std::vector<std::string> Warnings;
    bool Layers = false;
    std::string PdfxVersion;
};

namespace {

// The largest magnitude of a PDF real number (ISO 32000-1, Annex C).
constexpr double LargestReal = 3.403e38;
// Page trees are followed this deep.
constexpr int DeepestPageTree = 64;

// What qpdf's words mean for the file, where they name a cause of their own.
const struct {
    const char* Words;
    const char* Cause;
} QpdfCauses[] = {
    {"excessively deeply nested", "nested more than 500 levels deep"},
    {"overflow/underflow converting", "a number out of range"},
};

// qpdf's warnings since the last call added to the list, each once.
void Collect(Document::State& s)
{
    for (const QPDFExc& w : s.Pdf.getWarnings()) {
        const std::string text = w.getMessageDetail();
        if (std::find(s.Warnings.begin(), s.Warnings.end(), text) == s.Warnings.end())
            s.Warnings.push_back(text);
    }
}

// A refusal, with the cause qpdf gave where it gave one.
[[noreturn]] void Refuse(Document::State& s, const std::string& what)
{
    Collect(s);
    if (s.Warnings.empty())
        throw Error(s.Name + ": " + what);
    // The latest warning that names a cause, else the latest.
    for (auto w = s.Warnings.rbegin(); w != s.Warnings.rend(); ++w)
        for (const auto& c : QpdfCauses)
            if (w->find(c.Words) != std::string::npos)
                throw Error(s.Name + ": " + what + ": " + c.Cause + " (" + *w + ")");
    throw Error(s.Name + ": " + what + ": " + s.Warnings.back());
}

Box BoxOf(Document::State& s, QPDFObjectHandle box, const std::string& what)
{
    if (box.isNull())
        Refuse(s, what + " is missing");
    std::vector<double> v;
    if (box.isArray())
        for (QPDFObjectHandle item : box.getArrayAsVector()) {
            if (item.isString()) {
                // Where a number was written as a C program would (1e308), qpdf reads a word.
                const std::string text = item.getStringValue();
                char* end = nullptr;
                std::strtod(text.c_str(), &end);
                if (!text.empty() && end && *end == '\0')
                    Refuse(s, what + " holds " + text + ", not a number a PDF can hold");
            }
            if (!item.isNumber())
                break;
            v.push_back(item.getNumericValue());
        }
    if (v.size() != 4)
        Refuse(s, what + " is not four numbers");
    for (double x : v)
        if (!std::isfinite(x) || std::fabs(x) > LargestReal)
            Refuse(s, what + " holds a number out of range");
    if (v[0] == v[2] || v[1] == v[3])
        Refuse(s, what + " is empty");
    return {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

Box Common(const Box& a, const Box& b)
{
    return {std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1), std::min(a.Y1, b.Y1)};
}

bool Empty(const Box& b)
{
    return b.X0 >= b.X1 || b.Y0 >= b.Y1;
}

bool Beyond(const Box& outer, const Box& inner)
{
    return outer.X0 < inner.X0 || outer.Y0 < inner.Y0 || outer.X1 > inner.X1 || outer.Y1 > inner.Y1;
}

PageBoxes PageOf(Document::State& s, QPDFPageObjectHelper page, const std::string& what)
{
    PageBoxes out;
    const Box media = BoxOf(s, page.getAttribute("/MediaBox", false), what + "'s media box");
    QPDFObjectHandle trim = page.getAttribute("/TrimBox", false);
    QPDFObjectHandle crop = page.getAttribute("/CropBox", false);
    QPDFObjectHandle bleed = page.getAttribute("/BleedBox", false);
    const std::string trimName = !trim.isNull() ? "'s trim box" : !crop.isNull() ? "'s crop box" : "'s media box";
    out.Trim = !trim.isNull()   ? BoxOf(s, trim, what + trimName)
               : !crop.isNull() ? BoxOf(s, crop, what + trimName)
                                : media;
    if (Empty(Common(out.Trim, media)))
        Refuse(s, what + trimName + " lies wholly outside its media box");
    // The bleed: the BleedBox as far as the media reaches, else the CropBox where it is larger
    // than the trim, else none.
    out.Bleed = out.Trim;
    if (!bleed.isNull()) {
        const Box b = Common(BoxOf(s, bleed, what + "'s bleed box"), media);
        if (!Empty(b))
            out.Bleed = b;
    } else if (!crop.isNull() && !trim.isNull()) {
        const Box c = Common(BoxOf(s, crop, what + "'s crop box"), media);
        if (Beyond(c, out.Trim))
            out.Bleed = c;
    }
    out.HasBleed = Beyond(out.Bleed, out.Trim);
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    if (!rotate.isNull()) {
        if (!rotate.isInteger() || rotate.getIntValue() % 90 != 0)
            Refuse(s, what + "'s /Rotate is not a multiple of 90");
        out.Rotate = static_cast<int>(rotate.getIntValue() % 360);
    }
    return out;
}

// The page tree from the catalogue down: every kid a page or a tree of pages.
void CheckPageTree(Document::State& s, QPDFObjectHandle node, int depth, std::set<QPDFObjGen>& seen)
{
    if (depth > DeepestPageTree)
        Refuse(s, "the page tree is broken: deeper than " + std::to_string(DeepestPageTree) + " levels");
    // A page object qpdf cannot read is null, with a warning saying why.
    Collect(s);
    const std::size_t known = s.Warnings.size();
    const bool dictionary = node.isDictionary();
    Collect(s);
    if (!dictionary && s.Warnings.size() > known)
        Refuse(s, "a page cannot be read");
    if (!dictionary)
        Refuse(s, "the page tree is broken: it holds a value of type " + std::string(node.getTypeName()) +
                      " where a page should be");
    if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
        Refuse(s, "the page tree is broken: it holds a page twice or loops");
    QPDFObjectHandle type = node.getKey("/Type");
    const bool leaf = type.isName() && type.getName() == "/Page";
    if (leaf)
        return;
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (!kids.isArray())
        Refuse(s, "the page tree is broken: a node has no /Kids");
    for (QPDFObjectHandle kid : kids.getArrayAsVector())
        CheckPageTree(s, kid, depth + 1, seen);
}

// The output intent's and the document information's PDF/X version, where both say PDF/X.
std::string PdfxVersionOf(QPDF& pdf)
{
    bool intent = false;
    QPDFObjectHandle intents = pdf.getRoot().getKey("/OutputIntents");
    if (intents.isArray())
        for (QPDFObjectHandle i : intents.getArrayAsVector())
            intent = intent || (i.isDictionary() && i.getKey("/S").isName() && i.getKey("/S").getName() == "/GTS_PDFX");
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    QPDFObjectHandle version = info.isDictionary() ? info.getKey("/GTS_PDFXVersion") : QPDFObjectHandle::newNull();
    return intent && version.isString() ? version.getUTF8Value() : std::string();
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

// The customer's own colour space for a spot colourant, where a form's resources name it as a
// Separation, so that the patch previews as the customer's content does; else the colourant
// over black.
QPDFObjectHandle SpotSpace(QPDF& pdf, const std::string& colourant, const std::vector<QPDFObjectHandle>& forms)
{
    const std::string name = "/" + colourant;
    for (QPDFObjectHandle form : forms) {
        QPDFObjectHandle spaces = form.getDict().getKey("/Resources").getKey("/ColorSpace");
        if (!spaces.isDictionary())
            continue;
        for (const std::string& key : spaces.getKeys()) {
            QPDFObjectHandle space = spaces.getKey(key);
            if (space.isArray() && space.getArrayNItems() == 4 && space.getArrayItem(0).isName() &&
                space.getArrayItem(0).getName() == "/Separation" && space.getArrayItem(1).isName() &&
                space.getArrayItem(1).getName() == name)
                return space;
        }
    }
    QPDFObjectHandle tint =
        QPDFObjectHandle::parse("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>");
    return pdf.makeIndirectObject(QPDFObjectHandle::newArray(
        std::vector<QPDFObjectHandle>{QPDFObjectHandle::newName("/Separation"), QPDFObjectHandle::newName(name),
                                      QPDFObjectHandle::newName("/DeviceCMYK"), tint}));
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

// A page of the sheet's size with `resources`, the font as /JP where it sets text.
QPDFObjectHandle NewPage(QPDF& pdf, const SheetPage& side, QPDFObjectHandle resources, QPDFObjectHandle font)
{
    if (side.Text && !font.isNull()) {
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/JP", font);
        resources.replaceKey("/Font", fonts);
    }
    const QPDFObjectHandle::Rectangle sheet{0, 0, side.Width, side.Height};
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(sheet));
    page.replaceKey("/TrimBox", QPDFObjectHandle::newFromRectangle(sheet));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, side.Content));
    return pdf.makeIndirectObject(page);
}

// A side's resources: its forms, the registration colour and its colour bar's spots.
QPDFObjectHandle SideResources(QPDF& pdf, const SheetPage& side, QPDFObjectHandle xobjects,
                               QPDFObjectHandle registration, const std::vector<QPDFObjectHandle>& forms)
{
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    QPDFObjectHandle colours = QPDFObjectHandle::newDictionary();
    colours.replaceKey("/Registration", registration);
    for (std::size_t i = 0; i < side.Spots.size(); ++i)
        colours.replaceKey("/Spot" + std::to_string(i + 1), SpotSpace(pdf, side.Spots[i], forms));
    resources.replaceKey("/ColorSpace", colours);
    return resources;
}

QPDFObjectHandle PageOfSheet(QPDF& pdf, const SheetPage& side, QPDFObjectHandle form, QPDFObjectHandle backForm,
                             QPDFObjectHandle registration, QPDFObjectHandle font,
                             const std::vector<QPDFObjectHandle>& forms)
{
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Piece", form);
    if (side.BothPages)
        xobjects.replaceKey("/BackPiece", backForm);
    return NewPage(pdf, side, SideResources(pdf, side, xobjects, registration, forms), font);
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The XMP packet of a PDF/X sheet: what its document information says.
std::string Xmp(const SheetInfo& info, const std::string& version)
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
           "xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\" xmlns:pdfx=\"http://ns.adobe.com/pdfx/1.3/\">\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           XmlEscaped(info.Title) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "<xmp:CreatorTool>" +
           XmlEscaped(info.Creator) + "</xmp:CreatorTool>\n<xmp:CreateDate>" + info.Date +
           "</xmp:CreateDate>\n<xmp:ModifyDate>" + info.Date +
           "</xmp:ModifyDate>\n"
           "<pdf:Trapped>False</pdf:Trapped>\n"
           "<pdfxid:GTS_PDFXVersion>" +
           XmlEscaped(version) + "</pdfxid:GTS_PDFXVersion>\n<pdfx:GTS_PDFXVersion>" + XmlEscaped(version) +
           "</pdfx:GTS_PDFXVersion>\n"
           "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n";
}

// Whether an optional content group prints: its print usage where the configuration applies it
// when printing (/AS, event /Print), else its state in the configuration.
bool Prints(QPDFObjectHandle group, QPDFObjectHandle config, bool shown)
{
    QPDFObjectHandle as = config.getKey("/AS");
    if (!as.isArray())
        return shown;
    for (QPDFObjectHandle use : as.getArrayAsVector()) {
        if (!use.isDictionary() || !use.getKey("/Event").isName() || use.getKey("/Event").getName() != "/Print")
            continue;
        QPDFObjectHandle groups = use.getKey("/OCGs");
        if (!groups.isArray())
            continue;
        for (QPDFObjectHandle g : groups.getArrayAsVector()) {
            if (!g.isIndirect() || g.getObjGen() != group.getObjGen())
                continue;
            QPDFObjectHandle state = group.getKey("/Usage").getKey("/Print").getKey("/PrintState");
            if (state.isName())
                return state.getName() == "/ON";
        }
    }
    return shown;
}

// The optional content's default configuration made the one that prints, as a RIP or a viewer
// that knows no print usage sees it; the customer's own kept beside it under /Configs.
void PrintConfiguration(QPDF& pdf)
{
    QPDFObjectHandle properties = pdf.getRoot().getKey("/OCProperties");
    if (!properties.isDictionary())
        return;
    QPDFObjectHandle config = properties.getKey("/D");
    QPDFObjectHandle groups = properties.getKey("/OCGs");
    if (!config.isDictionary() || !groups.isArray())
        return;
    const auto listed = [&config](const char* key, QPDFObjectHandle group) {
        QPDFObjectHandle list = config.getKey(key);
        if (list.isArray())
            for (QPDFObjectHandle g : list.getArrayAsVector())
                if (g.isIndirect() && g.getObjGen() == group.getObjGen())
                    return true;
        return false;
    };
    const bool baseOff = config.getKey("/BaseState").isName() && config.getKey("/BaseState").getName() == "/OFF";
    QPDFObjectHandle on = QPDFObjectHandle::newArray(), off = QPDFObjectHandle::newArray();
    for (QPDFObjectHandle group : groups.getArrayAsVector()) {
        if (!group.isDictionary())
            continue;
        const bool shown = baseOff ? listed("/ON", group) : !listed("/OFF", group);
        (Prints(group, config, shown) ? on : off).appendItem(group);
    }
    QPDFObjectHandle printing = config.shallowCopy();
    printing.replaceKey("/Name", QPDFObjectHandle::newUnicodeString("Print"));
    printing.replaceKey("/BaseState", QPDFObjectHandle::newName("/ON"));
    printing.replaceKey("/ON", on);
    printing.replaceKey("/OFF", off);
    QPDFObjectHandle configs = properties.getKey("/Configs");
    QPDFObjectHandle kept = QPDFObjectHandle::newArray();
    kept.appendItem(config);
    if (configs.isArray())
        for (QPDFObjectHandle c : configs.getArrayAsVector())
            kept.appendItem(c);
    properties.replaceKey("/D", printing);
    properties.replaceKey("/Configs", kept);
}

// The sheet's own document information, and for a PDF/X input the same claim made in full.
void Describe(QPDF& pdf, const SheetInfo& info, const std::string& pdfxVersion)
{
    std::string date = "D:" + info.Date;
    date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    dict.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(info.Title));
    dict.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(info.Creator));
    dict.replaceKey("/CreationDate", QPDFObjectHandle::newString(date));
    dict.replaceKey("/ModDate", QPDFObjectHandle::newString(date));
    if (!pdfxVersion.empty()) {
        dict.replaceKey("/GTS_PDFXVersion", QPDFObjectHandle::newString(pdfxVersion));
        dict.replaceKey("/Trapped", QPDFObjectHandle::newName("/False"));
        QPDFObjectHandle xmp = QPDFObjectHandle::newStream(&pdf, Xmp(info, pdfxVersion));
        xmp.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        xmp.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        pdf.getRoot().replaceKey("/Metadata", pdf.makeIndirectObject(xmp));
    }
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(dict));
}

// The sheet's pages in place of the customer's, whose content the forms keep, the annotations
// that print painted into it; of the catalogue only what the press needs stays: the pages, the
// output intent and the optional content, its default the states it prints in.
// The document's pages as forms, the annotations that print painted into them; its pages then
// taken out.
std::vector<QPDFObjectHandle> FormsOfPages(Document::State& s, bool removePages)
{
    QPDF& pdf = s.Pdf;
    QPDFAcroFormDocumentHelper(pdf).generateAppearancesIfNeeded();
    QPDFPageDocumentHelper pages(pdf);
    pages.flattenAnnotations(an_print);
    const std::vector<QPDFPageObjectHelper> customer = pages.getAllPages();
    std::vector<QPDFObjectHandle> forms;
    for (std::size_t i = 0; i < customer.size(); ++i)
        forms.push_back(PieceForm(customer[i], s.Pages[i]));
    if (removePages)
        for (QPDFPageObjectHelper page : customer)
            pages.removePage(page);
    return forms;
}

// Of the catalogue only what the press needs stays: the pages, the output intent and the optional
// content, its default the states it prints in; the sheet's own document information.
void KeepForPress(QPDF& pdf, const SheetInfo& info, const std::string& pdfxVersion)
{
    QPDFObjectHandle root = pdf.getRoot();
    const std::set<std::string> kept{"/Type", "/Pages", "/OutputIntents", "/OCProperties"};
    for (const std::string& key : root.getKeys())
        if (!kept.count(key))
            root.removeKey(key);
    PrintConfiguration(pdf);
    Describe(pdf, info, pdfxVersion);
}

void MakeSheet(Document::State& s, const std::vector<SheetPage>& sheet, const SheetInfo& info, const EmbeddedFont* font)
{
    QPDF& pdf = s.Pdf;
    const std::vector<QPDFObjectHandle> forms = FormsOfPages(s, true);
    KeepForPress(pdf, info, s.PdfxVersion);

    QPDFPageDocumentHelper pages(pdf);
    const QPDFObjectHandle registration = pdf.makeIndirectObject(Registration(pdf));
    const QPDFObjectHandle fontObject = font ? FontObject(pdf, *font) : QPDFObjectHandle::newNull();
    for (std::size_t i = 0; i < sheet.size(); ++i)
        pages.addPage(
            PageOfSheet(pdf, sheet[i], sheet[i].BothPages ? forms.front() : forms[std::min(i, forms.size() - 1)],
                        forms.back(), registration, fontObject, forms),
            false);
}

// A gang's sheet on the first document: every page of every document a form of its own, the
// others' copied in; PDF/X claimed where every document claims the same.
void MakeGangSheet(const std::vector<Document::State*>& documents, const std::vector<SheetPage>& sheet,
                   const SheetInfo& info, const EmbeddedFont* font)
{
    Document::State& base = *documents.front();
    QPDF& pdf = base.Pdf;
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    std::vector<QPDFObjectHandle> all;
    std::string pdfx = base.PdfxVersion;
    for (std::size_t d = 0; d < documents.size(); ++d) {
        Document::State& s = *documents[d];
        if (s.PdfxVersion != pdfx)
            pdfx.clear();
        const std::vector<QPDFObjectHandle> forms = FormsOfPages(s, d == 0);
        for (std::size_t p = 0; p < forms.size(); ++p) {
            all.push_back(d == 0 ? forms[p] : pdf.copyForeignObject(forms[p]));
            xobjects.replaceKey(GangFormName(d, p), all.back());
        }
    }
    KeepForPress(pdf, info, pdfx);

    QPDFPageDocumentHelper pages(pdf);
    const QPDFObjectHandle registration = pdf.makeIndirectObject(Registration(pdf));
    const QPDFObjectHandle fontObject = font ? FontObject(pdf, *font) : QPDFObjectHandle::newNull();
    for (const SheetPage& side : sheet)
        pages.addPage(NewPage(pdf, side, SideResources(pdf, side, xobjects, registration, all), fontObject), false);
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

// The file as qpdf reads it without rebuilding it; a file that only a rebuild of its
// cross-reference table reads is damaged, one that even that cannot read not a PDF.
template <typename Read>
void Open(Document::State& s, const std::string& name, Read read)
{
    try {
        s.Pdf.setSuppressWarnings(true);
        s.Pdf.setAttemptRecovery(false);
        read(s.Pdf);
    } catch (const QPDFExc& e) {
        if (e.getErrorCode() == qpdf_e_password)
            throw Error(name + ": the PDF is encrypted and opens only with its password; save it without one first");
        QPDF rebuilt;
        rebuilt.setSuppressWarnings(true);
        bool readable = true;
        try {
            read(rebuilt);
            QPDFPageDocumentHelper(rebuilt).getAllPages();
        } catch (const std::exception&) {
            readable = false;
        }
        throw Error(
            name +
            (readable ? ": damaged PDF: its cross-reference table must be rebuilt: " : ": not a readable PDF: ") +
            e.getMessageDetail());
    } catch (const std::exception& e) {
        // qpdf throws its own runtime and logic errors too on some broken files.
        throw Error(name + ": not a readable PDF: " + e.what());
    }
}

template <typename Read>
void Load(Document::State& s, const std::string& name, Read read)
{
    s.Name = name;
    Open(s, name, read);
    Guarded(
        name,
        [&] {
            if (s.Pdf.isEncrypted())
                throw Error(name + ": the PDF is encrypted; save it without a password or restrictions first");
            std::set<QPDFObjGen> seen;
            CheckPageTree(s, s.Pdf.getRoot().getKey("/Pages"), 0, seen);
            const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(s.Pdf).getAllPages();
            if (pages.empty())
                throw Error(name + ": the PDF has no pages");
            if (pages.size() > 2)
                throw Error(name + ": the PDF has " + std::to_string(pages.size()) +
                            " pages; it should have one (the front) or two (front and back)");
            for (std::size_t i = 0; i < pages.size(); ++i) {
                s.Pages.push_back(PageOf(s, pages[i], "page " + std::to_string(i + 1)));
                PageContents contents = ContentsOf(pages[i]);
                CountAnnotations(pages[i], contents);
                s.Contents.push_back(std::move(contents));
            }
            s.Layers = s.Pdf.getRoot().hasKey("/OCProperties");
            s.PdfxVersion = PdfxVersionOf(s.Pdf);
            Collect(s);
            return 0;
        },
        "not a readable PDF: ");
}

// `pdf` as bytes: the same bytes for the same document; its streams as they are, filters and
// all, those without a filter compressed.
std::string Written(QPDF& pdf)
{
    std::string bytes;
    Pl_String out("written", nullptr, bytes);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&out);
    writer.setDeterministicID(true);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
    return bytes;
}

}  // namespace

Document::Document(std::string_view bytes, const std::string& name) : state_(std::make_unique<State>())
{
    Load(*state_, name, [&](QPDF& pdf) { pdf.processMemoryFile(name.c_str(), bytes.data(), bytes.size()); });
}

Document::Document(std::FILE* file, const std::string& name) : state_(std::make_unique<State>())
{
    // Read whole, so that a file qpdf cannot take as it is can be tried again to say why.
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        state_->Bytes.append(chunk, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        throw Error(name + ": cannot be read");
    const std::string& bytes = state_->Bytes;
    Load(*state_, name, [&](QPDF& pdf) { pdf.processMemoryFile(name.c_str(), bytes.data(), bytes.size()); });
}

Document::~Document() = default;

const std::vector<PageBoxes>& Document::Pages() const
{
    return state_->Pages;
}

const std::vector<PageContents>& Document::Contents() const
{
    return state_->Contents;
}

const std::vector<std::string>& Document::Warnings() const
{
    return state_->Warnings;
}

bool Document::HasLayers() const
{
    return state_->Layers;
}

const std::string& Document::PdfxVersion() const
{
    return state_->PdfxVersion;
}

std::string GangFormName(std::size_t document, std::size_t page)
{
    return std::string("/D").append(std::to_string(document)).append("P").append(std::to_string(page));
}

std::string Document::WriteGang(const std::vector<Document*>& others, const std::vector<SheetPage>& sheet,
                                const SheetInfo& info, const EmbeddedFont* font)
{
    std::vector<State*> documents{state_.get()};
    for (Document* other : others)
        documents.push_back(other->state_.get());
    return Guarded(state_->Name, [&] {
        MakeGangSheet(documents, sheet, info, font);
        return Written(state_->Pdf);
    });
}

std::string Document::Write(const std::vector<SheetPage>& sheet, const SheetInfo& info, const EmbeddedFont* font)
{
    State& s = *state_;
    return Guarded(s.Name, [&] {
        MakeSheet(s, sheet, info, font);
        return Written(s.Pdf);
    });
}

std::string WriteDrawn(const std::vector<SheetPage>& pages, const EmbeddedFont* font, const SheetInfo& info)
{
    return Guarded("the PDF", [&] {
        QPDF pdf;
        pdf.emptyPDF();
        Describe(pdf, info, "");
        const QPDFObjectHandle fontObject = font ? FontObject(pdf, *font) : QPDFObjectHandle::newNull();
        QPDFPageDocumentHelper document(pdf);
        for (const SheetPage& page : pages)
            document.addPage(NewPage(pdf, page, QPDFObjectHandle::newDictionary(), fontObject), false);
        return Written(pdf);
    });
}

}  // namespace tavrino::qpdfsheet
