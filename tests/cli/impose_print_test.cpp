// --impose as a platesetter takes it: the customer's file never written over, what prints kept as
// it prints (layers, form fields, the bleed), the sheet's own document information and PDF/X, the
// layout centred and nothing in the grippers, and the preflight warnings.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "tests/files/scratch.h"
#include "command.h"
#include "tests/pdf/plates.h"
#include "tests/pdf/testpdf.h"

namespace tavrino::test {
namespace {

using Json = nlohmann::ordered_json;

double Pt(double mm)
{
    // Converts millimetres to PDF points, 72 to the inch and 25.4 mm to the inch: Pt(10) is about
    // 28.35, Pt(438) about 1241.6.
    return mm * 72 / 25.4;
}

std::string Stream(const std::string& body, const std::string& keys = "")
{
    // The /Length is the body's byte count alone, so the newlines that "stream" and "endstream"
    // need around it fall outside it; `keys` adds further dictionary entries, such as the form
    // XObject entries used below.
    return "<< /Length " + std::to_string(body.size()) + " " + keys + " >>\nstream\n" + body + "\nendstream";
}

std::string StreamText(QPDFObjectHandle stream)
{
    // qpdf hands back the stream's data with its filters decoded, so a compressed content stream
    // comes back as readable operators.
    const auto data = stream.getStreamData();
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// The matrix of the first piece painted on the sheet's first page.
std::array<double, 6> FirstPlacement(const std::string& pdfPath)
{
    QPDF pdf;
    pdf.processFile(pdfPath.c_str());
    const std::string content =
        StreamText(QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle().getKey("/Contents"));
    // Everything from the first " cm /Piece Do" on is cut away, so the last six tokens left are
    // the operands of the cm that places the piece. If the text is not found, find gives npos and
    // the whole stream is kept.
    std::istringstream in(content.substr(0, content.find(" cm /Piece Do")));
    std::vector<double> numbers;
    // Every token goes through atof, so operators such as q become 0; only the last six tokens are
    // used.
    for (std::string token; in >> token;)
        numbers.push_back(std::atof(token.c_str()));
    std::array<double, 6> m{};
    // With fewer than six tokens the unsigned index wraps and at() throws instead of reading
    // garbage.
    for (std::size_t k = 0; k < 6; ++k)
        m[k] = numbers.at(numbers.size() - 6 + k);
    return m;
}

// Each test gets its own scratch directory; At joins a file name to it, and every input, output
// and plate is kept there.
class ImposePrint : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return (scratch_.Path() / name).string(); }
    // The stream truncates an existing file, so a case that rewrites in.pdf replaces the previous
    // case's input.
    void Write(const std::string& name, const std::string& bytes) const { std::ofstream(At(name)) << bytes; }
    // Ghostscript's ink at a point of the customer's page, placed on the sheet as its first piece.
    int InkAt(const std::string& plateName, double x, double y, const std::string& sheetPdf, double sheetHeight) const
    {
        // The page point goes through the placement matrix [a b c d e f] as (a x + c y + e, b x +
        // d y + f). With [1 0 0 1 100 50], page point (35, 35) lands at sheet point (135, 85),
        // which is then read on the plate at 72 dpi.
        const std::array<double, 6> m = FirstPlacement(sheetPdf);
        const Plate plate = ReadPlate(At("plate(" + plateName + ").tif"));
        return plate.Ink(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5], 72, sheetHeight);
    }
    ScratchDirectory scratch_;
};

TEST_F(ImposePrint, TheCustomersFileIsNeverWrittenOver)
{
    WriteTestCard({100, 50, 3, 0, 1}, At("in.pdf"));
    std::filesystem::create_hard_link(At("in.pdf"), At("hard.pdf"));
    std::filesystem::create_symlink(At("in.pdf"), At("soft.pdf"));
    // The input's bytes and the directory listing are taken before any run, so a partial write or
    // a leftover temporary file in any of the four cases would show as a difference.
    const std::string bytes = ReadFileOrEmpty(At("in.pdf"));
    const std::set<std::string> names = ScratchDirectory::Names(scratch_.Path());
    // Each output names the input by another route: the same path, a hard link, a symbolic link,
    // and a path through "./".
    for (const std::string& out : {At("in.pdf"), At("hard.pdf"), At("soft.pdf"), scratch_.Path().string() + "/./in.pdf"}) {
        SCOPED_TRACE(out);
        const CommandResult run = RunCalc({"--impose", At("in.pdf"), "--output", out, "--on", "1"}, "");
        EXPECT_EQ(run.Status, 2);
        // Only the first line of standard error is compared, so any lines after it do not affect
        // the test.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')),
                  "tavrino-calc: --output: is the PDF given to --impose; the sheet goes to a file of its own");
        EXPECT_EQ(ReadFileOrEmpty(At("in.pdf")), bytes);
        EXPECT_EQ(ScratchDirectory::Names(scratch_.Path()), names);
    }
}

// A page of 200 x 300 pt, white, with patches 50 pt square whose middles are named below.
constexpr double PageWidth = 200, PageHeight = 300;

// Optional content: a die line set not to print, a layer that starts hidden, one shown; black
// outside any. Form fields: a filled-in text field and a ticked box that print, a field that does
// not.
TEST_F(ImposePrint, LayersAndFieldsPrintAsTheyWouldOnTheirOwn)
{
    // Each 50 pt patch has one ink, so a probe at its middle tests one group on one plate: black
    // at (35, 35) outside any group, magenta under Die at (125, 35), cyan under Hidden at (35,
    // 125), yellow under Shown at (125, 125).
    const std::string layers = "0 0 0 1 k 10 10 50 50 re f\n"
                               "/OC /Die BDC 0 1 0 0 k 100 10 50 50 re f EMC\n"
                               "/OC /Hidden BDC 1 0 0 0 k 10 100 50 50 re f EMC\n"
                               "/OC /Shown BDC 0 0 1 0 k 100 100 50 50 re f EMC";
    std::vector<std::string> ocg =
        OnePageObjects(PageWidth, PageHeight, "/Resources << /Properties << /Die 5 0 R /Hidden 6 0 R /Shown 7 0 R >> >>",
                       layers);
    // The default configuration turns Hidden off. /AS ties the Print event to all three groups'
    // usage, so Die's /PrintState /OFF decides it when printing: only black and yellow should
    // reach the plates.
    ocg[0] = "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R 7 0 R] /D << /Order [5 0 R 6 0 R "
             "7 0 R] /OFF [6 0 R] /AS [<< /Event /Print /OCGs [5 0 R 6 0 R 7 0 R] /Category [/Print] >>] >> >> >>";
    ocg.push_back("<< /Type /OCG /Name (Die line) /Usage << /Print << /PrintState /OFF >> >> >>");
    ocg.push_back("<< /Type /OCG /Name (Hidden) >>");
    ocg.push_back("<< /Type /OCG /Name (Shown) >>");
    Write("layers.pdf", HandMadePdf(ocg));

    // The page itself is filled with 0 0 0 0 k, so every ink the probes find comes from a widget's
    // appearance.
    std::vector<std::string> form = OnePageObjects(PageWidth, PageHeight, "/Annots [5 0 R 7 0 R 9 0 R]",
                                                   "0 0 0 0 k 0 0 200 300 re f");
    form[0] = "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 7 0 R 9 0 R] >> >>";
    const std::string widget = "<< /Type /Annot /Subtype /Widget /P 3 0 R ";
    // /F 4 is the annotation's Print flag, so this black appearance at [10 200 60 250] should
    // print; the probe at (35, 225) is its middle.
    form.push_back(widget + "/FT /Tx /T (name) /V (Hello) /F 4 /Rect [10 200 60 250] /AP << /N 6 0 R >> >>");
    form.push_back(Stream("0 0 0 1 k 0 0 50 50 re f", "/Type /XObject /Subtype /Form /BBox [0 0 50 50]"));
    // /F 0 leaves the Print flag clear, so this magenta appearance should be left out; the probe
    // at (125, 225) expects 0.
    form.push_back(widget + "/FT /Tx /T (note) /V (x) /F 0 /Rect [100 200 150 250] /AP << /N 8 0 R >> >>");
    form.push_back(Stream("0 1 0 0 k 0 0 50 50 re f", "/Type /XObject /Subtype /Form /BBox [0 0 50 50]"));
    // /AS /Yes selects object 10, the cyan appearance, from the two states; its middle is (35,
    // 125).
    form.push_back(widget + "/FT /Btn /T (tick) /V /Yes /AS /Yes /F 4 /Rect [10 100 60 150] "
                            "/AP << /N << /Yes 10 0 R /Off 11 0 R >> >> >>");
    form.push_back(Stream("1 0 0 0 k 0 0 50 50 re f", "/Type /XObject /Subtype /Form /BBox [0 0 50 50]"));
    // The Off appearance is empty, so only the selected Yes state could put ink on the page.
    form.push_back(Stream("", "/Type /XObject /Subtype /Form /BBox [0 0 50 50]"));
    Write("form.pdf", HandMadePdf(form));

    // Each file lists the warnings that must appear on standard error and probes at page points
    // with the ink expected there: 255 for a full patch, 0 for none.
    const struct {
        const char* File;
        std::vector<std::string> Warnings;
        struct Probe {
            const char* Plate;
            double X, Y;
            int Ink;
        };
        std::vector<Probe> Probes;
    } cases[] = {
        {"layers.pdf",
         {"layers (optional content): printed as their print state says"},
         {{"Black", 35, 35, 255}, {"Magenta", 125, 35, 0}, {"Cyan", 35, 125, 0}, {"Yellow", 125, 125, 255}}},
        {"form.pdf",
         {"page 1: 2 annotations that print painted into the page", "page 1: 1 annotations that do not print left out"},
         {{"Black", 35, 225, 255}, {"Magenta", 125, 225, 0}, {"Cyan", 35, 125, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const CommandResult run = RunCalc({"--impose", At(c.File), "--output", At("out.pdf"), "--on", "1"}, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        for (const std::string& w : c.Warnings)
            EXPECT_NE(run.Err.find("tavrino-calc: warning: " + At(c.File) + ": " + w + "\n"), std::string::npos)
                << run.Err;
        // Exit status 0 from qpdf --check means qpdf found the sheet's structure sound.
        EXPECT_EQ(std::system(("qpdf --check '" + At("out.pdf") + "' >/dev/null").c_str()), 0);
        ASSERT_TRUE(RenderPlates(At("out.pdf"), scratch_.Path().string(), 72));
        // Pt(438) is passed as the sheet height so the plate reader can turn y measured up from
        // the bottom into image rows.
        for (const auto& p : c.Probes)
            EXPECT_EQ(InkAt(p.Plate, p.X, p.Y, At("out.pdf"), Pt(438)), p.Ink) << p.Plate << " at " << p.X << ", " << p.Y;
    }
    // The layers go with the sheet, their print states its default.
    QPDF pdf;
    // The loop's last run imposed form.pdf over out.pdf, so the layers file is imposed again
    // before its output is inspected.
    ASSERT_EQ(RunCalc({"--impose", At("layers.pdf"), "--output", At("out.pdf"), "--on", "1"}, "").Status, 0);
    pdf.processFile(At("out.pdf").c_str());
    QPDFObjectHandle properties = pdf.getRoot().getKey("/OCProperties");
    ASSERT_TRUE(properties.isDictionary());
    // The sheet's default turns two groups off, Die for its print state and Hidden. The
    // configuration kept in /Configs still turns off one.
    EXPECT_EQ(properties.getKey("/D").getKey("/OFF").getArrayNItems(), 2);
    EXPECT_EQ(properties.getKey("/Configs").getArrayItem(0).getKey("/OFF").getArrayNItems(), 1);
}

// The page's trim box 10 pt in from its media box; its bleed as it says.
TEST_F(ImposePrint, TheBleedIsTheBleedBoxWithinTheMediaElseTheCropBox)
{
    // The trim box lies 10 pt inside the 200 x 300 media. The cases expect a bleed box beyond the
    // media to be cut to the media, a crop box wider than the trim to be used as it is, and with
    // neither, the trim itself plus a "no bleed" warning.
    const std::string trim = "/TrimBox [10 10 190 290]";
    const struct {
        const char* Name;
        std::string Keys;
        std::vector<double> Form;  // the piece's BBox
        bool Warned;
    } cases[] = {
        {"a bleed box beyond the media", trim + " /BleedBox [-20 -20 220 320]", {0, 0, 200, 300}, false},
        {"a crop box larger than the trim", trim + " /CropBox [5 5 195 295]", {5, 5, 195, 295}, false},
        {"neither", trim, {10, 10, 190, 290}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write("in.pdf", HandMadePdf(OnePageObjects(PageWidth, PageHeight, c.Keys, "0 0 0 1 k 0 0 200 300 re f")));
        const CommandResult run = RunCalc({"--impose", At("in.pdf"), "--output", At("out.pdf"), "--on", "1"}, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err.find("page 1: no bleed") != std::string::npos, c.Warned) << run.Err;
        QPDF pdf;
        pdf.processFile(At("out.pdf").c_str());
        // The piece is painted as the form XObject /Piece in the first page's resources, and its
        // BBox bounds what of the page can print.
        QPDFObjectHandle bbox = QPDFPageDocumentHelper(pdf)
                                    .getAllPages()
                                    .at(0)
                                    .getObjectHandle()
                                    .getKey("/Resources")
                                    .getKey("/XObject")
                                    .getKey("/Piece")
                                    .getDict()
                                    .getKey("/BBox");
        std::vector<double> box;
        for (QPDFObjectHandle v : bbox.getArrayAsVector())
            box.push_back(v.getNumericValue());
        // An exact comparison of doubles works here because every box value in these files is a
        // whole number.
        EXPECT_EQ(box, c.Form);
    }
}

// The customer's Info and XMP stay behind; PDF/X is claimed in full where the input claims it
// (an output intent GTS_PDFX and a GTS_PDFXVersion), and not at all otherwise. This input is read
// with a warning, a duplicated key, and imposed.
TEST_F(ImposePrint, TheSheetsOwnInfoAndPdfxInFullOrNotAtAll)
{
    // A fixed SOURCE_DATE_EPOCH makes the sheet's dates reproducible, so the exact /CreationDate
    // and xmp:CreateDate strings below can be compared.
    const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1704153600");  // 2024-01-02
    const std::string intent = "/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX "
                               "/OutputConditionIdentifier (Japan Color 2001 Coated) >>]";
    const std::string xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">customer's</x:xmpmeta>";
    for (const bool pdfx : {false, true}) {
        SCOPED_TRACE(pdfx ? "PDF/X-4" : "no PDF/X");
        std::vector<std::string> objects =
            OnePageObjects(PageWidth, PageHeight, "/TrimBox [10 10 190 290]", "0 0 0 1 k 0 0 200 300 re f");
        // /Lang appears twice on purpose, which qpdf reads with a warning (checked at 226). The
        // catalog names the customer's XMP as object 5 and the output intent that makes up half of
        // a PDF/X claim.
        objects[0] = "<< /Type /Catalog /Pages 2 0 R /Lang (ja) /Lang (en) /Metadata 5 0 R " + intent + " >>";
        objects.push_back(Stream(xmp, "/Type /Metadata /Subtype /XML"));
        objects.push_back(std::string("<< /Title (Customer's) /Producer (theirs) ") +
                          (pdfx ? "/GTS_PDFXVersion (PDF/X-4) " : "") + ">>");
        // The customer's Info, object 6, carries /GTS_PDFXVersion only when pdfx is true, so only
        // that pass claims PDF/X in full.
        Write("in.pdf", HandMadePdf(objects, "/Info 6 0 R"));
        const CommandResult run = RunCalc({"--impose", At("in.pdf"), "--output", At("out.pdf"), "--on", "1"}, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_NE(run.Err.find(": read with a warning: dictionary has duplicated key /Lang"), std::string::npos);
        // In the pdffonts check after this, awk skips the two heading lines. It reads "emb" as the
        // fifth field from the end, because the object ID takes two fields, and it exits 0 only
        // for exactly one font that is embedded.
        EXPECT_EQ(std::system(("qpdf --check '" + At("out.pdf") + "' >/dev/null").c_str()), 0);
        // The slug's font embedded, as PDF/X has every font: pdffonts' "emb" column.
        EXPECT_EQ(std::system(("pdffonts '" + At("out.pdf") + "' | awk 'NR > 2 { n++; if ($(NF-4) != \"yes\") bad++ } "
                               "END { exit !(n == 1 && !bad) }'")
                                  .c_str()),
                  0);

        QPDF pdf;
        pdf.processFile(At("out.pdf").c_str());
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        // 180 x 280 pt of trim is 63.5 x 98.78 mm, since 280 × 25.4 / 72 ≈ 98.78; the title gives
        // the longer side first.
        const std::string title = "98.78 x 63.5 mm, ドブ 0 x 0 mm, 裁ち代 2 mm, on Ａ判半裁 622 x 438 mm";
        EXPECT_EQ(info.getKey("/Title").getUTF8Value(), title);
        // The customer's /Producer and /Title do not carry over; the Info dictionary is the
        // sheet's own.
        EXPECT_FALSE(info.hasKey("/Producer"));
        EXPECT_EQ(info.getKey("/CreationDate").getUTF8Value(), "D:20240102");
        QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
        // The sheet's trim box equals its media box, so the sheet itself reports no trim inside
        // it.
        EXPECT_EQ(page.getKey("/TrimBox").unparse(), page.getKey("/MediaBox").unparse());
        QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
        // Without the full claim the sheet carries neither a version key nor any catalog XMP, not
        // even the customer's.
        if (!pdfx) {
            EXPECT_FALSE(info.hasKey("/GTS_PDFXVersion"));
            EXPECT_TRUE(metadata.isNull());
            continue;
        }
        EXPECT_EQ(info.getKey("/GTS_PDFXVersion").getUTF8Value(), "PDF/X-4");
        EXPECT_EQ(info.getKey("/Trapped").getName(), "/False");
        ASSERT_TRUE(metadata.isStream());
        const std::string packet = StreamText(metadata);
        EXPECT_NE(packet.find("<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>"), std::string::npos);
        EXPECT_NE(packet.find("<rdf:li xml:lang=\"x-default\">" + title + "</rdf:li>"), std::string::npos);
        EXPECT_NE(packet.find("<xmp:CreateDate>2024-01-02</xmp:CreateDate>"), std::string::npos);
        EXPECT_NE(packet.find("<pdf:Trapped>False</pdf:Trapped>"), std::string::npos);
        // The customer's XMP text must be absent: the packet is written afresh rather than edited.
        EXPECT_EQ(packet.find("customer's"), std::string::npos);
    }
}

// The block's middle is the sheet's, in the --layout JSON and on the plates; no plate has ink in
// the 10 mm gripper margin but the triangle at its middle; the bite's pieces under the grippers
// are clipped there, and said.
TEST_F(ImposePrint, CentredAcrossTheSheetNothingInTheGrippers)
{
    // Each case gives the test card, extra arguments, where the --layout JSON keeps the pieces
    // ("grid" or "mixed"), and the warning expected, if any.
    const struct {
        const char* Name;
        TestCard Card;
        std::vector<std::string> Args;
        const char* Kind;
        std::string Warning;
    } cases[] = {
        {"the grid", {91, 55, 3, 0, 1}, {"--colour-bar"}, "grid", ""},
        {"two blocks", {120, 90, 3, 0, 1}, {"--count", "mixed", "--colour-bar"}, "mixed", ""},
        {"a bite past the margin",
         {91, 55, 3, 0, 1},
         {"--bite", "12"},
         "grid",
         "10 mm of the pieces lie under the grippers and do not print"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteTestCard(c.Card, At("in.pdf"));
        std::vector<std::string> args{"--impose", At("in.pdf"), "--output", At("out.pdf"), "--on", "1"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const CommandResult run = RunCalc(args, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        if (!c.Warning.empty()) {
            EXPECT_NE(run.Err.find(c.Warning), std::string::npos) << run.Err;
        }

        // The same job is asked for as a JSON layout so its coordinates can be checked
        // numerically. --bite is passed along only when it is the case's whole extra argument
        // list, so both runs place the block the same way.
        std::vector<std::string> layout{"--format", "json", "--layout", "--mixed"};
        if (c.Args.size() == 2 && c.Args[0] == "--bite")
            layout.insert(layout.end(), c.Args.begin(), c.Args.end());
        layout.insert(layout.end(), {std::to_string(int(c.Card.Height)), std::to_string(int(c.Card.Width))});
        const Json sheet = Json::parse(RunCalc(layout, "").Out)["sheets"][0];
        std::vector<Json> pieces;
        // Grid layouts list their pieces under layout.pieces; mixed ones split them across blocks,
        // which are flattened here.
        if (std::string(c.Kind) == "grid")
            pieces = sheet["layout"]["pieces"].get<std::vector<Json>>();
        else
            for (const Json& block : sheet["mixed"]["blocks"])
                for (const Json& p : block["pieces"])
                    pieces.push_back(p);
        ASSERT_FALSE(pieces.empty());
        // The block's extent across the sheet runs from the leftmost x to the rightmost x + width,
        // and its middle must be 311 mm, the same x at which the triangle is checked below.
        double low = 1e9, high = -1e9;
        for (const Json& p : pieces) {
            low = std::min(low, p["x"].get<double>());
            high = std::max(high, p["x"].get<double>() + p["width"].get<double>());
        }
        EXPECT_EQ((low + high) / 2, 311.0);

        ASSERT_TRUE(RenderPlates(At("out.pdf"), scratch_.Path().string(), 72));
        for (const char* name : {"Cyan", "Magenta", "Yellow", "Black", "Gold"}) {
            const Plate plate = ReadPlate(At("plate(" + std::string(name) + ").tif"));
            // At 72 dpi a pixel is one point, so the margin is floor(28.35) = 28 pixel rows.
            const auto margin = static_cast<std::uint32_t>(std::floor(Pt(10)));
            // Pt(308) − 1 ≈ 872.1 and Pt(314) + 1 ≈ 891.1. Columns between them are skipped, which
            // lets the triangle, 3 mm each side of 311 mm with a point of slack, stay inked.
            const double triangleLow = Pt(311 - 3) - 1, triangleHigh = Pt(311 + 3) + 1;
            int inked = 0;
            // Image rows count down from the top, so the last 28 rows form the bottom edge. Each
            // pixel is read at its centre, converted to points up from the bottom: row Height − 1
            // gives y = 0.5.
            for (std::uint32_t row = plate.Height - margin; row < plate.Height; ++row)
                for (std::uint32_t col = 0; col < plate.Width; ++col)
                    if ((col < triangleLow || col > triangleHigh) &&
                        plate.Ink(col + 0.5, plate.Height - row - 0.5, 72, plate.Height) != 0)
                        ++inked;
            EXPECT_EQ(inked, 0) << name;
            // The triangle, in registration colour, on every plate.
            EXPECT_EQ(plate.Ink(Pt(311), Pt(2), 72, plate.Height), 255) << name;
        }
    }
}

// One input per preflight warning. Size holds extra command-line arguments, used only where the
// page's own size is not to be taken as the job.
struct WarningCase {
    const char* Name;
    std::vector<std::string> Objects;
    std::vector<std::string> Size;  // given to the command, where the page is not the job
    std::string Warning;
};

TEST_F(ImposePrint, PreflightWarningsOnStandardErrorExitZero)
{
    // The bleed box equals the media, so a "no bleed" warning cannot mix into these cases (checked
    // at 379).
    const std::string trim = "/TrimBox [10 10 190 290] /BleedBox [0 0 200 300]";
    // The 10 × 10 image is drawn 100 pt square, that is 100/72 ≈ 1.39 inches, which gives 7.2 ppi,
    // reported as 7.
    std::vector<std::string> image =
        OnePageObjects(PageWidth, PageHeight, trim + " /Resources << /XObject << /I 5 0 R >> >>",
                       "q 100 0 0 100 50 50 cm /I Do Q");
    // The 100 bytes are exactly 10 × 10 samples of 8-bit grey.
    image.push_back(Stream(std::string(100, '\x80'),
                           "/Type /XObject /Subtype /Image /Width 10 /Height 10 /ColorSpace /DeviceGray "
                           "/BitsPerComponent 8"));
    // Helvetica is named without any font file, so the font is not embedded.
    std::vector<std::string> font = OnePageObjects(
        PageWidth, PageHeight, trim + " /Resources << /Font << /F1 5 0 R >> >>", "BT /F1 12 Tf 20 20 Td (x) Tj ET");
    font.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    // A front upright and a back turned a quarter, trimmed 180 x 280 pt (63.5 x 98.78 mm).
    std::vector<std::string> turned =
        OnePageObjects(PageWidth, PageHeight, trim, "0 0 0 1 k 0 0 200 300 re f");
    // A second page, object 5, is added with the media turned to 300 x 200 and sharing content
    // stream 4, so the two sides differ only in orientation.
    turned[1] = "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>";
    turned.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /TrimBox [10 10 290 190] "
                     "/BleedBox [0 0 300 200] /Contents 4 0 R >>");
    const std::vector<WarningCase> cases{
        {"fonts not embedded", font, {}, "page 1: fonts not embedded: Helvetica"},
        {"RGB", OnePageObjects(PageWidth, PageHeight, trim, "1 0 0 rg 0 0 10 10 re f"), {},
         "page 1: RGB content on a CMYK job"},
        {"Lab",
         OnePageObjects(PageWidth, PageHeight,
                        trim + " /Resources << /ColorSpace << /L [/Lab << /WhitePoint [0.95 1 1.09] >>] >> >>",
                        "/L cs 50 0 0 sc 0 0 10 10 re f"),
         {}, "page 1: Lab content"},
        {"a coarse image", image, {}, "page 1: an image at 7 ppi as placed, below 200"},
        {"a page turned against the job", OnePageObjects(PageWidth, PageHeight, trim, ""), {"63.5", "98.78"},
         "page 1: the page is the job turned a quarter"},
        {"a back turned against its front", turned, {}, "page 2: the back stands turned a quarter against the front"},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Write("in.pdf", HandMadePdf(c.Objects));
        std::vector<std::string> args{"--impose", At("in.pdf"), "--output", At("out.pdf"), "--on", "1"};
        args.insert(args.end(), c.Size.begin(), c.Size.end());
        const CommandResult run = RunCalc(args, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        // The run's usual output still appears, so each warning leaves the job running and the
        // exit status at 0.
        EXPECT_NE(run.Out.find("出力      "), std::string::npos);
        EXPECT_NE(run.Err.find("tavrino-calc: warning: " + At("in.pdf") + ": " + c.Warning + "\n"), std::string::npos)
            << run.Err;
        // No case may trigger the bleed warning, so each run's standard error reflects only the
        // warning under test.
        EXPECT_EQ(run.Err.find("no bleed"), std::string::npos) << run.Err;
    }
}

}  // namespace
}  // namespace tavrino::test
