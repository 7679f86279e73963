// --impose: the sheet's PDF against the engine's --layout positions, qpdf's and Ghostscript's
// view of it, and every way a PDF can fail to be imposed.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <set>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <nlohmann/json.hpp>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "tests/files/fulldisk.h"
#include "tests/files/scratch.h"
#include "command.h"
#include "tests/pdf/plates.h"
#include "tests/pdf/testpdf.h"

namespace tavrino::test {
namespace {

using Json = nlohmann::ordered_json;
// Tolerance for comparing positions in points. Same needs each edge to differ by strictly less
// than this, so a gap of exactly 0.001 pt counts as a mismatch.
constexpr double Tolerance = 0.001;  // points

// Converts millimetres to points at 72 points per inch and 25.4 mm per inch. For example, 100 mm
// gives 7200 / 25.4 = 283.46 pt, and 50 mm gives 141.73 pt, the sizes the hand-made PDFs below
// use.
double Pt(double mm)
{
    return mm * 72 / 25.4;
}

// Runs the command through the shell with stdout and stderr thrown away. It returns std::system's
// raw status, so callers can only treat 0 as success.
int Shell(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// A rectangle held by its lower-left corner (X0, Y0) and its upper-right corner (X1, Y1), in
// points once built by LayoutPieces or Mapped.
struct Rect {
    double X0, Y0, X1, Y1;
};

// The pieces of `kind` in the command's --layout JSON for sheet `index`, in points.
std::vector<Rect> LayoutPieces(const std::vector<std::string>& size, const std::string& kind, std::size_t index)
{
    // One run with --mixed and --optimal beside --layout, so the JSON carries the grid, mixed and
    // optimal sections together and one parse serves any kind.
    std::vector<std::string> args{"--format", "json", "--layout", "--mixed", "--optimal"};
    args.insert(args.end(), size.begin(), size.end());
    // Index picks the zero-based sheet in the "sheets" array, the same sheet --on names in the
    // imposing run.
    const Json sheet = Json::parse(RunCalc(args, "").Out)["sheets"][index];
    std::vector<Json> pieces;
    // For grid the pieces sit straight under "layout"; for mixed or optimal the section named by
    // kind holds them grouped into blocks.
    const Json& layout = sheet[kind == "grid" ? "layout" : kind];
    // A sheet whose mixed or optimal section is null falls back to the grid pieces. Otherwise the
    // blocks are flattened in their JSON order, the order the placements are compared in.
    if (kind == "grid" || layout.is_null())
        pieces = sheet["layout"]["pieces"].get<std::vector<Json>>();
    else
        for (const Json& block : layout["blocks"])
            for (const Json& p : block["pieces"])
                pieces.push_back(p);
    std::vector<Rect> out;
    for (const Json& p : pieces) {
        // The engine gives each piece's corner and size in millimetres. Both corners are
        // converted, e.g. x 10, width 100 gives X0 28.35 pt and X1 311.81 pt.
        const double x = p["x"], y = p["y"], w = p["width"], h = p["height"];
        out.push_back({Pt(x), Pt(y), Pt(x + w), Pt(y + h)});
    }
    return out;
}

// The trim box mapped by the matrix, as a rectangle of the sheet.
Rect Mapped(const std::array<double, 6>& m, const Rect& trim)
{
    // Starts with inverted extremes so the first mapped corner sets all four edges.
    Rect r{1e9, 1e9, -1e9, -1e9};
    // Maps all four trim corners with the PDF matrix [a b c d e f], where x' = a·x + c·y + e and
    // y' = b·x + d·y + f. It then keeps their bounding box, because a rotation changes which
    // corner ends up lowest. For example, {0, 1, -1, 0, 300, 0} maps (0, 0)–(10, 20) to x' in
    // 280..300 and y' in 0..10.
    for (const double x : {trim.X0, trim.X1})
        for (const double y : {trim.Y0, trim.Y1}) {
            const double sx = m[0] * x + m[2] * y + m[4], sy = m[1] * x + m[3] * y + m[5];
            r = {std::min(r.X0, sx), std::min(r.Y0, sy), std::max(r.X1, sx), std::max(r.Y1, sy)};
        }
    return r;
}

// Two rectangles match when all four edges agree within Tolerance.
bool Same(const Rect& a, const Rect& b)
{
    return std::fabs(a.X0 - b.X0) < Tolerance && std::fabs(a.Y0 - b.Y0) < Tolerance &&
           std::fabs(a.X1 - b.X1) < Tolerance && std::fabs(a.Y1 - b.Y1) < Tolerance;
}

// Reads every item of a PDF array as a number. getNumericValue accepts integers and reals alike,
// so "0" and "283.46" both come back as doubles.
std::vector<double> Numbers(QPDFObjectHandle array)
{
    std::vector<double> v;
    for (QPDFObjectHandle item : array.getArrayAsVector())
        v.push_back(item.getNumericValue());
    return v;
}

// One imposing scenario for EveryPieceIsThePageOnceAtTheEnginesPosition.
struct ImposeCase {
    const char* Name;
    TestCard Card;
    std::vector<std::string> Size;  // HEIGHT WIDTH given, or none: the page's trim
    // Passed to --count and used to pick which layout section LayoutPieces reads: "grid", "mixed"
    // or "optimal".
    const char* Kind;
    const char* Sheet;  // --on
    // Zero-based position in the JSON "sheets" array of the sheet --on names. In the numbered
    // cases it is the number minus one, e.g. "5" gives 4.
    std::size_t SheetIndex;
};

// Gives each test its own scratch directory. In and Out are fixed names inside it, so successive
// runs in one test overwrite the same output.
class Impose : public ::testing::Test {
protected:
    std::string In() const { return (scratch_.Path() / "in.pdf").string(); }
    std::string Out() const { return (scratch_.Path() / "out.pdf").string(); }
    ScratchDirectory scratch_;
};

// The die-cut plate is the same bytes however busy the machine, and lays what --any counts on
// the sheet.
TEST_F(Impose, TheDieCutPlateTheSameHoweverBusyTheMachine)
{
    // The lambda returns the count line plus the whole output file, so one comparison checks both
    // the report and the PDF bytes. Each run gets its own output path so concurrent runs never
    // write the same file.
    WriteTestCard({24, 58, 0, 0, 1}, In());
    const auto impose = [&](int run) {
        const std::string out = (scratch_.Path() / ("any" + std::to_string(run) + ".pdf")).string();
        const CommandResult result =
            RunCalc({"--impose", In(), "--output", out, "--on", "1", "--count", "any", "24", "58"}, "");
        EXPECT_EQ(result.Status, 0) << result.Err;
        const std::size_t count = result.Out.find("面数");
        // The substring runs from the start of the count line through its newline inclusive.
        return result.Out.substr(count, result.Out.find('\n', count) - count + 1) + ReadFileOrEmpty(out);
    };
    // A reference run made before any load is added.
    const std::string alone = impose(0);
    std::vector<std::future<std::string>> busy;
    // Twelve runs started at once on their own threads load the machine. Each must still equal the
    // run made alone.
    for (int run = 1; run <= 12; ++run)
        busy.push_back(std::async(std::launch::async, impose, run));
    for (std::future<std::string>& run : busy)
        EXPECT_TRUE(run.get() == alone);
    // The --any count for the same 24 x 58 size must be the number the imposing run reported.
    const Json any = Json::parse(RunCalc({"--any", "--format", "json", "24", "58"}, "").Out);
    const std::string count = std::to_string(unsigned(any["sheets"][0]["any"]["count"]));
    // The first line of alone is the count line without its newline: the label, six spaces, the
    // number.
    EXPECT_EQ(alone.substr(0, alone.find('\n')), "面数      " + count);
}

TEST_F(Impose, EveryPieceIsThePageOnceAtTheEnginesPosition)
{
    // Cases cover a size read from the page, a given size, two-sided output (index 4 for sheet
    // "5"), a page with a rotation of 90, and a job given turned against the card.
    const std::vector<ImposeCase> cases{
        {"grid, size from the page", {100, 50, 3, 0, 1}, {}, "grid", "1", 0},
        {"two-block, size given", {120, 90, 2, 0, 1}, {"120", "90"}, "mixed", "Ａ判半裁", 0},
        {"best guillotine, front and back", {100, 148, 3, 0, 2}, {"100", "148"}, "optimal", "5", 4},
        {"a page shown turned", {50, 100, 3, 90, 1}, {"100", "50"}, "grid", "3", 2},
        {"a page trimmed the job turned", {148, 100, 0, 0, 2}, {"100", "148"}, "mixed", "2", 1},
    };
    for (const ImposeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteTestCard(c.Card, In());
        // The --output file is overwritten each case. Size arguments are appended only when the
        // case gives them.
        std::vector<std::string> args{"--impose", In(), "--output", Out(), "--on", c.Sheet, "--count", c.Kind};
        args.insert(args.end(), c.Size.begin(), c.Size.end());
        const CommandResult run = RunCalc(args, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        // qpdf --check exits 0 only for a structurally sound file.
        EXPECT_EQ(Shell("qpdf --check '" + Out() + "'"), 0);

        // With no size given, the engine is asked for 100 x 50, the card's trim, so the expected
        // pieces match what --impose derived from the page.
        const std::vector<std::string> size =
            c.Size.empty() ? std::vector<std::string>{"100", "50"} : c.Size;  // the card's trim
        const std::vector<Rect> expected = LayoutPieces(size, c.Kind, c.SheetIndex);
        ASSERT_FALSE(expected.empty());
        // The report's count line must equal the number of pieces the engine lays.
        EXPECT_NE(run.Out.find("面数      " + std::to_string(expected.size()) + "\n"), std::string::npos) << run.Out;

        QPDF pdf;
        pdf.processFile(Out().c_str());
        EXPECT_FALSE(pdf.anyWarnings());
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        // One output page per input page, so front and back each become a sheet side.
        ASSERT_EQ(pages.size(), std::size_t(c.Card.Pages));
        // A plain --layout run supplies the sheet's dimensions for the media box check.
        const Json sheet = Json::parse(RunCalc({"--format", "json", "--layout", size[0], size[1]}, "").Out);
        const Json& box = sheet["sheets"][c.SheetIndex]["layout"]["sheet"];
        const double b = Pt(c.Card.Bleed);
        // The card's trim in its own user space sits one bleed in from the origin on each side.
        // Every placement matrix is applied to this rectangle.
        const Rect trim{b, b, b + Pt(c.Card.Width), b + Pt(c.Card.Height)};
        // Side 0 is the front and side 1 the back; each must carry every expected piece.
        for (std::size_t side = 0; side < pages.size(); ++side) {
            QPDFPageObjectHelper page = pages[side];
            const std::vector<double> media = Numbers(page.getMediaBox());
            EXPECT_EQ(media[0], 0);
            EXPECT_EQ(media[1], 0);
            EXPECT_NEAR(media[2], Pt(box["width"]), Tolerance);
            EXPECT_NEAR(media[3], Pt(box["height"]), Tolerance);
            std::size_t dos = 0;
            const std::vector<std::array<double, 6>> placed =
                Placements(StreamText(page.getObjectHandle().getKey("/Contents")), dos);
            // Placements must find exactly one matrix per expected piece, and the Do count
            // returned in dos must match as well.
            ASSERT_EQ(placed.size(), expected.size());
            EXPECT_EQ(dos, expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                Rect want = expected[i];
                // The back side mirrors the front left to right: X0' = W − X1 and X1' = W − X0.
                // For example, W 1000 and a piece at 100..300 give 700..900.
                if (side == 1)  // the back, turned over left to right
                    want = {media[2] - expected[i].X1, want.Y0, media[2] - expected[i].X0, want.Y1};
                EXPECT_TRUE(Same(Mapped(placed[i], trim), want)) << "piece " << i;
            }
            // The piece is the page's own content and resources, in a form as large as its bleed.
            QPDFObjectHandle form = page.getObjectHandle().getKey("/Resources").getKey("/XObject").getKey("/Piece");
            // The form's stream must equal the card's content exactly, so the page was wrapped
            // without rewriting.
            EXPECT_EQ(StreamText(form), TestCardContent);
            // The /Gold colour space's second array item, its colorant name, must survive into the
            // form's resources.
            EXPECT_EQ(
                form.getDict().getKey("/Resources").getKey("/ColorSpace").getKey("/Gold").getArrayItem(1).getName(),
                "/Gold");
            // The form's bounding box is the trim plus a bleed on both sides, from 0 to trim.X1 +
            // b and trim.Y1 + b.
            const std::vector<double> bbox = Numbers(form.getDict().getKey("/BBox"));
            ASSERT_EQ(bbox.size(), 4u);
            EXPECT_TRUE(Same({bbox[0], bbox[1], bbox[2], bbox[3]}, {0, 0, trim.X1 + b, trim.Y1 + b}));
        }
        // The output must carry an output intent whose condition identifier is that exact text.
        EXPECT_EQ(
            pdf.getRoot().getKey("/OutputIntents").getArrayItem(0).getKey("/OutputConditionIdentifier").getUTF8Value(),
            "Japan Color 2001 Coated");

        // The same input, the same bytes.
        const std::string first = ReadFileOrEmpty(Out());
        // A second run with the same arguments must reproduce the file byte for byte.
        ASSERT_EQ(RunCalc(args, "").Status, 0);
        EXPECT_EQ(ReadFileOrEmpty(Out()), first);
    }
}

TEST_F(Impose, MarksOnEveryPlateTheCyanPatchOnCyanAlone)
{
    WriteTestCard({100, 50, 3, 0, 1}, In());
    // --trim 20 is given again to the layout query below so both describe the same sheet.
    ASSERT_EQ(RunCalc({"--impose", In(), "--output", Out(), "--on", "3", "--trim", "20"}, "").Status, 0);
    // Matches -r72 in the Ghostscript call, so one raster pixel is one point.
    constexpr double dpi = 72;
    const std::string plates = (scratch_.Path() / "plate.tif").string();
    // Ghostscript's tiffsep device writes one TIFF per separation beside the composite, named
    // after the output with the colorant in parentheses. The ReadPlate paths below rely on that
    // naming.
    ASSERT_EQ(Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -sCompression=none -r72 -sOutputFile='" + plates +
                    "' '" + Out() + "'"),
              0);
    const Json sheet = Json::parse(RunCalc({"--format", "json", "--layout", "--trim", "20", "100", "50"}, "").Out);
    // The sheet's height in points, handed to Plate::Ink with every point read.
    const double height = Pt(sheet["sheets"][2]["layout"]["sheet"]["height"]);
    QPDF pdf;
    pdf.processFile(Out().c_str());
    std::size_t dos = 0;
    // The first piece's placement matrix maps card coordinates to sheet coordinates for the probe
    // points.
    const std::array<double, 6> m =
        Placements(StreamText(QPDFPageDocumentHelper(pdf).getAllPages()[0].getObjectHandle().getKey("/Contents")), dos)
            .at(0);
    // Points of the first piece, in the card's user space: its patches and its paper white. The
    // cyan patch's 30 % is 76.5 of 255, which Ghostscript rounds down.
    const struct {
        const char* Plate;
        double X, Y;
        int Ink;
    } points[] = {
        {"Cyan", 40, 40, 76},  {"Magenta", 40, 40, 0}, {"Yellow", 40, 40, 0}, {"Black", 40, 40, 0},
        {"Gold", 40, 40, 0},   {"Gold", 90, 40, 255},  {"Cyan", 90, 40, 0},   {"Black", 60, 85, 255},
        {"Cyan", 130, 130, 0}, {"Gold", 130, 130, 0},
    };
    // Each point is mapped through the first piece's matrix and read on one plate. For example,
    // (40, 40) is the cyan patch: 76 on Cyan and 0 on the other four. (90, 40) is full on Gold and
    // empty on Cyan, and (130, 130) is paper, empty everywhere.
    for (const auto& p : points) {
        const Plate plate = ReadPlate((scratch_.Path() / ("plate(" + std::string(p.Plate) + ").tif")).string());
        const double x = m[0] * p.X + m[2] * p.Y + m[4], y = m[1] * p.X + m[3] * p.Y + m[5];
        EXPECT_EQ(plate.Ink(x, y, dpi, height), p.Ink) << p.Plate << " at " << p.X << ", " << p.Y;
    }
    // The registration colour: the gripper triangle, 5 mm high, full on every plate.
    const double middle = Pt(sheet["sheets"][2]["layout"]["sheet"]["width"]) / 2;
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black", "Gold"}) {
        const Plate plate = ReadPlate((scratch_.Path() / ("plate(" + std::string(name) + ").tif")).string());
        EXPECT_EQ(plate.Ink(middle, Pt(4), dpi, height), 255) << name;
    }
}

// Turn and tumble: one page, one plate. The fronts fill the half the cost counts, as many as its
// pieces' half; each back the mirror of its front across the sheet's middle, its content upright
// behind it once the sheet is turned over (turn: as the front; tumble: on its head). Ghostscript
// finds the front page's cyan patch on the fronts, the back page's magenta on the backs.
TEST_F(Impose, TurnAndTumbleLayBothPagesOnOnePlate)
{
    // A two-page card. Its seventh value differs from the cards elsewhere; the second page is
    // expected to be the magenta back content checked below.
    WriteTestCard({100, 50, 3, 0, 2, false, true}, In());
    const struct {
        const char* Method;
        bool AcrossLong;     // the mirror line across the long side (turn), else along it (tumble)
        // Turn keeps the backs upright (the identity), tumble turns them half round: a = d = −1, b
        // = c = 0.
        double Rotation[4];  // the backs' a b c d, the fronts' being upright
    } cases[] = {
        {"turn", true, {1, 0, 0, 1}},
        {"tumble", false, {-1, 0, 0, -1}},
    };
    const double b = Pt(3);
    // Trim in card space with 50 mm across and 100 mm up, one bleed in from the origin.
    const Rect trim{b, b, b + Pt(50), b + Pt(100)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Method);
        const CommandResult run = RunCalc({"--impose", In(), "--output", Out(), "--on", "1", "--method", c.Method}, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(Shell("qpdf --check '" + Out() + "'"), 0);
        // The cost calculation for 1000 copies with the same method gives the sheet's total piece
        // count. Half of it is the fronts.
        const Json cost = Json::parse(RunCalc({"--format", "json", "--quantity", "1000", "--ream-weight", "42",
                                               "--colours", "4/4", "--method", c.Method, "100", "50"},
                                              "")
                                          .Out)["sheets"][0]["cost"];
        const std::size_t half = cost["pieces"].get<std::size_t>() / 2;
        ASSERT_GT(half, 0u);
        // The count line reports fronts and backs together, 2 × half. The sides line reports half
        // each and that both share one plate.
        EXPECT_NE(run.Out.find("面数      " + std::to_string(2 * half) + "\n"), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("印刷面    表 " + std::to_string(half) + ", 裏 " + std::to_string(half) +
                               " (一つの版で両面)\n"),
                  std::string::npos)
            << run.Out;

        QPDF pdf;
        pdf.processFile(Out().c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        ASSERT_EQ(pages.size(), 1u);
        // The sheet is taken as 622 x 438 mm for the mirror lines below.
        const double width = Pt(622), height = Pt(438);
        const std::string content = StreamText(pages[0].getObjectHandle().getKey("/Contents"));
        std::size_t dos = 0;
        // On the raw content only the /Piece draws are counted, so this holds the fronts alone.
        const std::vector<std::array<double, 6>> fronts = Placements(content, dos);
        ASSERT_EQ(fronts.size(), half);
        // Every /BackPiece (10 characters) is renamed to /Piece so Placements counts the backs
        // too. Since the backs follow the fronts in the stream, entries from half onward are the
        // backs.
        std::string backContent = content;
        for (std::size_t at; (at = backContent.find("/BackPiece")) != std::string::npos;)
            backContent.replace(at, 10, "/Piece");
        std::vector<std::array<double, 6>> all = Placements(backContent, dos);
        ASSERT_EQ(all.size(), 2 * half);
        EXPECT_EQ(dos, 2 * half);
        const std::vector<std::array<double, 6>> backs(all.begin() + long(half), all.end());
        for (std::size_t i = 0; i < half; ++i) {
            const Rect f = Mapped(fronts[i], trim);
            const Rect k = Mapped(backs[i], trim);
            // Turn mirrors across the vertical centre line, tumble across the horizontal one. For
            // example, with width 1763.15 pt a front at 0..300 gives a back at 1463.15..1763.15.
            const Rect behind = c.AcrossLong ? Rect{width - f.X1, f.Y0, width - f.X0, f.Y1}
                                             : Rect{f.X0, height - f.Y1, f.X1, height - f.Y0};
            EXPECT_TRUE(Same(k, behind)) << "piece " << i;
            // Every front lies in the first half of the sheet along the mirrored axis, so fronts
            // and backs never overlap.
            EXPECT_LE(c.AcrossLong ? f.X1 : f.Y1, (c.AcrossLong ? width : height) / 2 + Tolerance) << "piece " << i;
            // Compares only a b c d; the translation e f was already checked through Mapped.
            EXPECT_EQ(std::vector<double>(fronts[i].begin(), fronts[i].begin() + 4), (std::vector<double>{1, 0, 0, 1}));
            EXPECT_EQ(std::vector<double>(backs[i].begin(), backs[i].begin() + 4),
                      std::vector<double>(std::begin(c.Rotation), std::end(c.Rotation)));
        }
        // The forms: the first page as /Piece, the second as /BackPiece.
        QPDFObjectHandle xobjects = pages[0].getObjectHandle().getKey("/Resources").getKey("/XObject");
        EXPECT_EQ(StreamText(xobjects.getKey("/Piece")), TestCardContent);
        EXPECT_EQ(StreamText(xobjects.getKey("/BackPiece")), MagentaBackContent);

        // The patch's middle, 40 pt in from the card's corner: on the fronts from the trim's lower
        // left, on the backs turned about as the method says.
        const std::string plates = (scratch_.Path() / "plate.tif").string();
        ASSERT_EQ(Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -sCompression=none -r72 -sOutputFile='" +
                        plates + "' '" + Out() + "'"),
                  0);
        const Plate cyan = ReadPlate((scratch_.Path() / "plate(Cyan).tif").string());
        const Plate magenta = ReadPlate((scratch_.Path() / "plate(Magenta).tif").string());
        // The patch's middle is 40 pt from the card's corner, and the trim starts one bleed in. So
        // it lies 40 − b, about 31.50 pt, inside the trim's lower left.
        const double in = 40 - b;
        for (std::size_t i = 0; i < half; ++i) {
            const Rect f = Mapped(fronts[i], trim);
            const Rect k = Mapped(backs[i], trim);
            const double fx = f.X0 + in, fy = f.Y0 + in;
            // Tumble turns the back half round, so its patch is measured from the trim's upper
            // right instead.
            const double kx = c.AcrossLong ? k.X0 + in : k.X1 - in;
            const double ky = c.AcrossLong ? k.Y0 + in : k.Y1 - in;
            // Cyan reads 76 only on fronts and magenta only on backs. Each plate is empty where
            // the other page lies.
            EXPECT_EQ(cyan.Ink(fx, fy, 72, height), 76) << "front " << i;
            EXPECT_EQ(magenta.Ink(fx, fy, 72, height), 0) << "front " << i;
            EXPECT_EQ(magenta.Ink(kx, ky, 72, height), 76) << "back " << i;
            EXPECT_EQ(cyan.Ink(kx, ky, 72, height), 0) << "back " << i;
        }
    }
}

// The other methods impose as without one, byte for byte: a page for each page of the PDF. Turn
// and tumble want the back page; --method cheapest names no way to lay the sheet.
TEST_F(Impose, OtherMethodsAsBeforeAndWhatTurnWants)
{
    WriteTestCard({100, 50, 3, 0, 2}, In());
    // The reference: the two-page card imposed with no --method.
    ASSERT_EQ(RunCalc({"--impose", In(), "--output", Out(), "--on", "2"}, "").Status, 0);
    const std::string plain = ReadFileOrEmpty(Out());
    for (const char* method : {"one-sided", "sheetwise"}) {
        SCOPED_TRACE(method);
        ASSERT_EQ(RunCalc({"--impose", In(), "--output", Out(), "--on", "2", "--method", method}, "").Status, 0);
        EXPECT_EQ(ReadFileOrEmpty(Out()), plain);
    }
    // A one-page card, so tumble has no back page: status 1 with the file named.
    WriteTestCard({100, 50, 3, 0, 1}, In());
    const CommandResult one = RunCalc({"--impose", In(), "--output", Out(), "--on", "2", "--method", "tumble"}, "");
    EXPECT_EQ(one.Status, 1);
    EXPECT_EQ(one.Err, "tavrino-calc: " + In() + ": tumble prints a front and a back: the file has one page\n");
    const CommandResult cheapest =
        RunCalc({"--impose", In(), "--output", Out(), "--on", "2", "--method", "cheapest"}, "");
    // cheapest is refused as usage, status 2. Only the first line of the message is compared.
    EXPECT_EQ(cheapest.Status, 2);
    EXPECT_EQ(cheapest.Err.substr(0, cheapest.Err.find('\n')),
              "tavrino-calc: --method: with --impose one of one-sided, sheetwise, turn or tumble");
    // --method without --impose or --colours is refused as usage.
    const CommandResult alone = RunCalc({"--method", "turn", "100", "50"}, "");
    EXPECT_EQ(alone.Status, 2);
    EXPECT_EQ(alone.Err.substr(0, alone.Err.find('\n')), "tavrino-calc: --method: goes with --colours or --impose");
}

struct BadCase {
    const char* Name;
    std::vector<std::string> Args;  // IN and OUT stand for the paths
    std::string Message;            // a part of the error
    // 1 for input that cannot be imposed; cases about the output set 3.
    int Status = 1;
};

TEST_F(Impose, PdfsThatCannotBeImposedSayWhyAndLeaveNoFile)
{
    WriteTestCard({100, 50, 3, 0, 1}, (scratch_.Path() / "card.pdf").string());
    // A card whose sixth value is set; the case below expects it to be encrypted.
    WriteTestCard({100, 50, 3, 0, 1, true}, (scratch_.Path() / "locked.pdf").string());
    const std::string card = ReadFileOrEmpty((scratch_.Path() / "card.pdf").string());
    std::ofstream(scratch_.Path() / "text.pdf") << "hello, not a PDF\n";
    // Half of a valid card, cut mid-file.
    std::ofstream(scratch_.Path() / "cut.pdf") << card.substr(0, card.size() / 2);
    // Its cross-reference table pointed elsewhere: qpdf reads it only by rebuilding the table.
    std::string damaged = card;
    // "startxref\n" is 10 characters, so this overwrites the first digit of the cross-reference
    // offset, pointing it elsewhere.
    damaged.at(damaged.rfind("startxref\n") + 10) = '9';
    std::ofstream(scratch_.Path() / "damaged.pdf") << damaged;
    // A card with zero pages.
    WriteTestCard({100, 50, 3, 0, 0}, (scratch_.Path() / "empty.pdf").string());
    // Hand-made: what qpdf reads with a warning, or not at all, that no page of them can be laid.
    const auto page = [&](const char* name, const std::string& media, const std::string& keys) {
        std::vector<std::string> objects = OnePageObjects(283.46, 141.73, keys, "");
        objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox " + media + " " + keys + " /Contents 4 0 R >>";
        return std::pair<std::string, std::vector<std::string>>{name, objects};
    };
    // Six hundred nested arrays, a /Rotate too large for an integer, a media box of 1e308, and a
    // trim box placed wholly beyond the media box.
    std::vector<std::pair<std::string, std::vector<std::string>>> handMade{
        page("deep.pdf", "[0 0 283.46 141.73]", "/Deep " + std::string(600, '[') + std::string(600, ']')),
        page("rotate.pdf", "[0 0 283.46 141.73]", "/Rotate 99999999999999999999"),
        page("huge.pdf", "[0 0 1e308 141.73]", ""),
        page("outside.pdf", "[0 0 283.46 141.73]", "/TrimBox [500 500 783.46 641.73]"),
        page("kids.pdf", "[0 0 283.46 141.73]", ""),
    };
    // The page tree's /Kids holds the integer 5 rather than a reference, the broken tree the
    // "kids" case expects.
    handMade.back().second[1] = "<< /Type /Pages /Kids [5] /Count 1 >>";
    for (const auto& [name, objects] : handMade)
        std::ofstream(scratch_.Path() / name) << HandMadePdf(objects);
    // A FIFO and a directory both named .pdf, used as input and as output.
    ASSERT_EQ(mkfifo((scratch_.Path() / "fifo.pdf").c_str(), 0600), 0);
    std::filesystem::create_directory(scratch_.Path() / "folder.pdf");
    const std::string dir = scratch_.Path().string() + "/";
    const std::vector<BadCase> cases{
        {"not a PDF", {"--impose", dir + "text.pdf"}, "text.pdf: not a readable PDF: "},
        {"cut short", {"--impose", dir + "cut.pdf"}, "cut.pdf: not a readable PDF: "},
        {"encrypted",
         {"--impose", dir + "locked.pdf"},
         "locked.pdf: the PDF is encrypted and opens only with its password"},
        {"nested too deep", {"--impose", dir + "deep.pdf"}, "deep.pdf: a page cannot be read: nested more than 500"},
        {"a broken page tree",
         {"--impose", dir + "kids.pdf"},
         "kids.pdf: the page tree is broken: it holds a value of type integer where a page should be"},
        {"a number out of range",
         {"--impose", dir + "rotate.pdf"},
         "rotate.pdf: a page cannot be read: a number out of range"},
        {"a number PDF has not",
         {"--impose", dir + "huge.pdf"},
         "huge.pdf: page 1's media box holds 1e308, not a number a PDF can hold"},
        {"a trim outside the media",
         {"--impose", dir + "outside.pdf"},
         "outside.pdf: page 1's trim box lies wholly outside its media box"},
        {"damaged", {"--impose", dir + "damaged.pdf"}, "damaged.pdf: damaged PDF: "},
        {"no pages", {"--impose", dir + "empty.pdf"}, "empty.pdf: the PDF has no pages"},
        {"another size",
         {"--impose", dir + "card.pdf", "90", "50"},
         "card.pdf: page 1 is 100 x 50 mm (height x width), the job 90 x 50 mm"},
        {"a sheet too small",
         {"--impose", dir + "card.pdf", "--sheet", "tiny=60x40"},
         "tiny holds no piece of 100 x 50 mm"},
        {"a FIFO nobody writes to", {"--impose", dir + "fifo.pdf"}, "fifo.pdf: not a regular file (a FIFO)"},
        {"an endless device", {"--impose", "/dev/zero"}, "/dev/zero: not a regular file (a device)"},
        {"a folder", {"--impose", dir + "folder.pdf"}, "folder.pdf: not a regular file (a directory)"},
        {"an output that cannot be written",
         {"--impose", dir + "card.pdf", "--output", dir + "missing/out.pdf"},
         "cannot write " + dir + "missing/out.pdf: No such file or directory",
         3},
        {"an output that is a FIFO",
         {"--impose", dir + "card.pdf", "--output", dir + "fifo.pdf"},
         "cannot write " + dir + "fifo.pdf: not a regular file",
         3},
        {"an output that is a folder",
         {"--impose", dir + "card.pdf", "--output", dir + "folder.pdf"},
         "cannot write " + dir + "folder.pdf: not a regular file",
         3},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = c.Args;
        // Cases that name no output get the fixture's Out(). Every case gets --on 1, so the
        // failure comes from the case itself.
        if (std::find(args.begin(), args.end(), "--output") == args.end())
            args.insert(args.end(), {"--output", Out()});
        args.insert(args.end(), {"--on", "1"});
        // The directory's names are compared before and after each run. A refused run must leave
        // no output or temporary file.
        const std::set<std::string> before = ScratchDirectory::Names(scratch_.Path());
        const CommandResult run = RunCalc(args, "");
        EXPECT_EQ(run.Status, c.Status);
        // Every message starts with the program's prefix and the run writes nothing to stdout.
        EXPECT_EQ(run.Err.rfind("tavrino-calc: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(ScratchDirectory::Names(scratch_.Path()), before);
    }
    // The FIFO refused as output is still a FIFO, not replaced by a file.
    EXPECT_EQ(std::filesystem::status(scratch_.Path() / "fifo.pdf").type(), std::filesystem::file_type::fifo);
    // Usage: exit status 2.
    for (const std::vector<std::string>& usage : std::vector<std::vector<std::string>>{
             {"--impose", dir + "card.pdf", "--output", Out()},
             {"--impose", dir + "card.pdf", "--output", Out(), "--on", "6"},
             {"--impose", dir + "card.pdf", "--output", Out(), "--on", "1", "--quantity", "100"},
             {"--impose", dir + "card.pdf", "--output", Out(), "--on", "1", "100"},
         })
        EXPECT_EQ(RunCalc(usage, "").Status, 2);
}

// A full disk: exit status 3 with the system's words, the earlier output as it was, nothing
// left beside it (a real tmpfs where this process may mount one).
TEST_F(Impose, AFullDiskGivesStatus3AndLeavesTheEarlierOutput)
{
    // FullDisk mounts a small tmpfs; where that is impossible the test is skipped.
    const FullDisk disk(scratch_.Path() / "small");
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    WriteTestCard({100, 50, 3, 0, 2}, In());
    const std::string out = (disk.Folder() / "x.pdf").string();
    std::ofstream(out) << "an earlier output";
    // Fills the disk after the earlier output is in place, so the new write is the one that fails.
    disk.Fill();
    const CommandResult run = RunCalc({"--impose", In(), "--output", out, "--on", "1"}, "");
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Err, "tavrino-calc: cannot write " + out + ": No space left on device\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadFileOrEmpty(out), "an earlier output");
    // Only the filler and the untouched earlier output remain, so no temporary file is left
    // behind.
    EXPECT_EQ(ScratchDirectory::Names(disk.Folder()), (std::set<std::string>{"filler", "x.pdf"}));
}

// A device at --output (as root it could be the system's /dev/null) is refused, never replaced;
// an output name as long as the system allows is written.
TEST_F(Impose, ADeviceIsNeverReplacedAndLongNamesAreWritten)
{
    WriteTestCard({100, 50, 3, 0, 1}, In());
    const auto null = scratch_.Path() / "null";
    // mknod for a character device usually needs privilege. When it fails, that half is skipped
    // with a note on stdout.
    if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        const CommandResult run = RunCalc({"--impose", In(), "--output", null.string(), "--on", "1"}, "");
        EXPECT_EQ(run.Status, 3);
        EXPECT_EQ(run.Err, "tavrino-calc: cannot write " + null.string() + ": not a regular file\n");
        // The device node is still a character device after the refused run.
        EXPECT_EQ(std::filesystem::status(null).type(), std::filesystem::file_type::character);
    } else {
        std::cout << "no device node can be made here\n";
    }
    // The name is length − 4 letters plus ".pdf", so exactly 254 or 255 characters.
    for (std::size_t length : {254u, 255u}) {
        const auto out = scratch_.Path() / (std::string(length - 4, 'n') + ".pdf");
        EXPECT_EQ(RunCalc({"--impose", In(), "--output", out.string(), "--on", "1"}, "").Status, 0) << length;
        // Each long-named output must begin with the PDF header.
        EXPECT_EQ(ReadFileOrEmpty(out.string()).substr(0, 5), "%PDF-") << length;
    }
}

// Runs killed (SIGKILL) or ended (SIGTERM) at random moments leave the earlier output or the
// whole new one, and after the next run nothing but the input and the output.
TEST_F(Impose, AKilledRunLeavesTheEarlierOutputOrTheNewOne)
{
    WriteTestCard({100, 50, 3, 0, 2}, In());
    const std::vector<std::string> args{"--impose", In(), "--output", Out(), "--on", "1"};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunCalc(args, "").Status, 0);
    // The measured duration sets the range of the random delays.
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const std::string whole = ReadFileOrEmpty(Out());
    // A fixed seed gives the same delays on every run of the test.
    std::mt19937 rng(28);
    // Delays span up to one and a half times a full run, so some signals land after the run has
    // finished.
    std::uniform_int_distribution<long> delay(0, took.count() * 3 / 2);
    for (int round = 0; round < 30; ++round) {
        // Each round starts from a known earlier output.
        std::ofstream(Out()) << "earlier";
        // Odd rounds send SIGTERM and even rounds SIGKILL.
        SignalCalcAfter(args, std::chrono::microseconds(delay(rng)), round % 2 ? SIGTERM : SIGKILL);
        const std::string left = ReadFileOrEmpty(Out());
        // After any signal the file is either the earlier text or the complete new PDF, never a
        // part.
        ASSERT_TRUE(left == "earlier" || left == whole) << "round " << round << ": " << left.size() << " bytes";
    }
    // One full run afterwards must leave only the input and the output, with nothing from the
    // killed runs.
    ASSERT_EQ(RunCalc(args, "").Status, 0);
    EXPECT_EQ(ScratchDirectory::Names(scratch_.Path()), (std::set<std::string>{"in.pdf", "out.pdf"}));
}

// --on never guesses: a number is a sheet's number, a caption a sheet's caption, and a text that
// is one sheet's number and another's caption, or two sheets' caption, is refused. Options that
// --impose would ignore are refused too.
TEST_F(Impose, OnNamesOneSheetAndIgnoredOptionsAreRefused)
{
    WriteTestCard({100, 50, 3, 0, 1}, In());
    const std::vector<std::string> base{"--impose", In(), "--output", Out()};
    const auto run = [&base](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return RunCalc(args, "");
    };
    const auto firstLine = [](const CommandResult& r) { return r.Err.substr(0, r.Err.find('\n')); };
    // Sheet 1 is captioned "2" and sheet 2 is X, so "2" names both sheet 2 by number and sheet 1
    // by caption.
    const CommandResult both = run({"--sheet", "2=788x545", "--sheet", "X=600x400", "--on", "2"});
    EXPECT_EQ(both.Status, 2);
    EXPECT_EQ(firstLine(both), "tavrino-calc: --on: 2 is sheet 2's number and sheet 1's caption: give X for the one, "
                               "1 for the other");
    // Two sheets share the caption A, so only a number can choose.
    const CommandResult twice = run({"--sheet", "A=788x545", "--sheet", "A=600x400", "--on", "A"});
    EXPECT_EQ(twice.Status, 2);
    EXPECT_EQ(firstLine(twice), "tavrino-calc: --on: A is the caption of sheets 1 and 2: give its number");
    // "1" picks sheet 1, captioned 2; "X" picks sheet 2 by caption. "2" picks sheet 2 once the
    // captions are 1 and X, since no caption is "2". The line checked is the sheet line of the
    // report.
    for (const auto& [on, caption] : std::vector<std::pair<std::string, std::string>>{
             {"1", "2 788 x 545"}, {"X", "X 600 x 400"}, {"2", "X 600 x 400"}}) {
        std::vector<std::string> args{"--sheet", "2=788x545", "--sheet", "X=600x400", "--on", on};
        if (on == "2")
            args = {"--sheet", "1=788x545", "--sheet", "X=600x400", "--on", "2"};
        const CommandResult r = run(args);
        EXPECT_EQ(r.Status, 0) << on << r.Err;
        EXPECT_NE(r.Out.find("用紙      " + caption + " mm\n"), std::string::npos) << on << r.Out;
    }
    // Each option --impose would not use is refused as usage. --format gets its own message, since
    // only its table value is allowed.
    for (const std::vector<std::string>& ignored : std::vector<std::vector<std::string>>{
             {"--format", "json"}, {"--colours", "4/4"}, {"--optimal"}, {"--mixed"}, {"--any"}, {"--net-usage"}}) {
        std::vector<std::string> args{"--on", "1"};
        args.insert(args.end(), ignored.begin(), ignored.end());
        const CommandResult r = run(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(firstLine(r), "tavrino-calc: " + ignored[0] +
                                    (ignored[0] == "--format" ? ": with --impose table only"
                                                              : ": does not go with --impose"));
    }
    // --format table, --count and --gutter-height are accepted with --impose.
    EXPECT_EQ(run({"--on", "1", "--format", "table", "--count", "optimal", "--gutter-height", "3"}).Status, 0);
}

}  // namespace
}  // namespace tavrino::test
