/*
 * Makes PDFs for tests and reads them back. WriteTestCard builds real cards with qpdf: spot-colour
 * patches, trim and bleed boxes, rotation and encryption. HandMadePdf and OnePageObjects assemble
 * raw files byte by byte, so a test can shape objects exactly. StreamText, ContentTokens,
 * FirstPageTokens and Placements read content streams back as whitespace tokens, so tests can
 * check the operators written.
 */
#include "tests/pdf/testpdf.h"

#include <cstdio>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <sstream>

namespace tavrino::test {

// Paper white over the bleed, a 30 % cyan patch, a patch of the spot colour, black text-like bars.
const std::string TestCardContent =
    "0 0 0 0 k 0 0 2000 2000 re f\n"
    "0.3 0 0 0 k 20 20 40 40 re f\n"
    "/Gold cs 1 scn 70 20 40 40 re f\n"
    "0 0 0 1 k 20 80 80 10 re f\n";

// The same card with a 30 % magenta patch in place of cyan, used for the second page when
// MagentaBack is set, so the two pages can be told apart.
const std::string MagentaBackContent =
    "0 0 0 0 k 0 0 2000 2000 re f\n"
    "0 0.3 0 0 k 20 20 40 40 re f\n"
    "/Gold cs 1 scn 70 20 40 40 re f\n"
    "0 0 0 1 k 20 80 80 10 re f\n";

namespace {

// Millimetres to points at 72 per inch, so 25.4 mm gives 72 pt.
constexpr double Pt(double mm)
{
    return mm * 72 / 25.4;
}

}  // namespace

void WriteTestCard(const TestCard& card, const std::string& path)
{
    QPDF pdf;
    pdf.emptyPDF();
    const double b = Pt(card.Bleed);
    // The media box is the trim grown by the bleed on every side: a 3 mm bleed adds about 8.5 pt
    // at each edge.
    const double w = Pt(card.Width) + 2 * b, h = Pt(card.Height) + 2 * b;
    // The Gold spot's tint function runs from no ink at tint 0 to its CMYK alternate at tint 1.
    QPDFObjectHandle tint = QPDFObjectHandle::parse(
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
        "/C1 [0 0.2 1 0] /N 1 >>");
    QPDFObjectHandle gold = QPDFObjectHandle::newArray();
    gold.appendItem(QPDFObjectHandle::newName("/Separation"));
    gold.appendItem(QPDFObjectHandle::newName("/Gold"));
    gold.appendItem(QPDFObjectHandle::newName("/DeviceCMYK"));
    gold.appendItem(pdf.makeIndirectObject(tint));
    // One resources dictionary holds the Gold colour space and is given to every page.
    QPDFObjectHandle resources = QPDFObjectHandle::parse("<< /ColorSpace << >> >>");
    resources.getKey("/ColorSpace").replaceKey("/Gold", gold);
    QPDFPageDocumentHelper pages(pdf);
    for (int i = 0; i < card.Pages; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, w, h}));
        page.replaceKey("/TrimBox", QPDFObjectHandle::newFromRectangle({b, b, w - b, h - b}));
        // The bleed box is written only when there is a bleed; a zero rotation leaves /Rotate out.
        if (card.Bleed > 0)
            page.replaceKey("/BleedBox", QPDFObjectHandle::newFromRectangle({0, 0, w, h}));
        if (card.Rotate)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(card.Rotate));
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                         &pdf, card.MagentaBack && i == 1 ? MagentaBackContent : TestCardContent));
        pages.addPage(pdf.makeIndirectObject(page), false);
    }
    pdf.getRoot().replaceKey("/OutputIntents",
                             QPDFObjectHandle::parse("[<< /Type /OutputIntent /S /GTS_PDFX "
                                                     "/OutputConditionIdentifier (Japan Color 2001 Coated) >>]"));
    QPDFWriter writer(pdf, path.c_str());
    // A static ID keeps the bytes the same from one run to the next.
    writer.setStaticID(true);
    if (card.Encrypted)
        writer.setR6EncryptionParameters("user", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
    writer.write();
}

std::string HandMadePdf(const std::vector<std::string>& objects, const std::string& trailer)
{
    std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    // Objects are numbered from 1 in the order given, and the trailer's /Root is object 1, so
    // objects[0] must be the catalogue.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Entry 0 is the head of the free list; every entry is 20 bytes, a ten-digit offset followed
    // by generation 00000.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + trailer +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::vector<std::string> OnePageObjects(double width, double height, const std::string& pageKeys,
                                        const std::string& content)
{
    // Objects are fixed: 1 catalogue, 2 page tree, 3 the page, 4 its content. std::to_string
    // writes six decimals, so 595.276 becomes 595.276000.
    return {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height) +
                "] " + pageKeys + " /Contents 4 0 R >>",
            "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
}

// A stream's data, its filters undone.
std::string StreamText(QPDFObjectHandle stream)
{
    const auto data = stream.getStreamData();
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// Splits on whitespace only; a string holding spaces becomes several tokens.
std::vector<std::string> ContentTokens(const std::string& content)
{
    std::vector<std::string> tokens;
    std::istringstream in(content);
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

std::vector<std::string> FirstPageTokens(const std::string& path)
{
    QPDF pdf;
    pdf.processFile(path.c_str());
    // The first page's /Contents is read as a single stream.
    return ContentTokens(
        StreamText(QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle().getKey("/Contents")));
}

// The `cm` matrices of a content stream's `/Piece Do`s, in order, and the number of its `Do`s.
std::vector<std::array<double, 6>> Placements(const std::string& content, std::size_t& dos)
{
    const std::vector<std::string> tokens = ContentTokens(content);
    std::vector<std::array<double, 6>> out;
    dos = 0;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t] != "Do")
            continue;
        ++dos;
        // In "1 0 0 1 10 20 cm /Piece Do" the six numbers sit eight to three tokens before Do,
        // giving {1, 0, 0, 1, 10, 20}. Every Do still counts toward dos, whether it draws /Piece
        // or not.
        if (t >= 8 && tokens[t - 1] == "/Piece" && tokens[t - 2] == "cm") {
            std::array<double, 6> m{};
            for (std::size_t k = 0; k < 6; ++k)
                m[k] = std::stod(tokens[t - 8 + k]);
            out.push_back(m);
        }
    }
    return out;
}

}  // namespace tavrino::test
