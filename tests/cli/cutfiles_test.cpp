// The cut files read back: the PPF's blocks and the JDF's cuts against --layout and the imposed
// PDF, the XJDF against CIP4's schema, the CFF2's calls against the pieces, and the requests
// refused before anything is written.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "command.h"
#include "engine/cutsheet.h"
#include "tests/files/scratch.h"
#include "tests/pdf/testpdf.h"

namespace tavrino::test {
namespace {

using Json = nlohmann::ordered_json;

// Millimetres to points, written with the same helpers that the expected strings use, so results
// compare as text.
std::string Pt(double mm)
{
    return DecimalText(PointsOf(mm));
}

// Splits on any whitespace and drops empty words.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A cut block of the PPF: its matrix and size as written, its name.
struct PpfBlock {
    std::string Trf, Size, Name;
};

// "/CIP3BlockTrf [1 0 0 1 5.669 28.346] def" → "1 0 0 1 5.669 28.346".
std::string Value(const std::string& line)
{
    // Takes the value from the first '[', '(' or '/' after the key up to the last " def". Brackets
    // and parentheses are stripped, but a name keeps its slash: "/CIP3AdmSheetLay /Left def" gives
    // "/Left".
    const std::size_t open = line.find_first_of("[(/", line.find(' '));
    const std::size_t close = line.rfind(" def");
    std::string v = line.substr(open, close - open);
    if (v.front() == '[' || v.front() == '(')
        v = v.substr(1, v.size() - 2);
    return v;
}

struct Ppf {
    std::vector<std::string> Lines;
    std::vector<PpfBlock> Blocks;

    // The trailing space makes the key match whole, so one key is not found as the prefix of a
    // longer one. "(none)" makes a missing key fail visibly in the comparison.
    std::string Def(const std::string& key) const
    {
        for (const std::string& line : Lines)
            if (line.starts_with("/" + key + " "))
                return Value(line);
        return "(none)";
    }
};

// Every line is kept for Def. A new block opens at each CIP3BeginCutBlock, and the matrix, size
// and name lines that follow fill the most recent block.
Ppf ReadPpf(const std::string& path)
{
    Ppf ppf;
    std::istringstream in(ReadFileOrEmpty(path));
    for (std::string line; std::getline(in, line);) {
        ppf.Lines.push_back(line);
        if (line == "CIP3BeginCutBlock")
            ppf.Blocks.emplace_back();
        else if (line.starts_with("/CIP3BlockTrf "))
            ppf.Blocks.back().Trf = Value(line);
        else if (line.starts_with("/CIP3BlockSize "))
            ppf.Blocks.back().Size = Value(line);
        else if (line.starts_with("/CIP3BlockName "))
            ppf.Blocks.back().Name = Value(line);
    }
    return ppf;
}

// The value of each `name="…"` in the lines of `xml` that hold `<element `, in order.
std::vector<std::string> Attributes(const std::string& xml, const std::string& element, const std::string& name)
{
    // One value per line holding the element, with "(none)" where the attribute is absent, so
    // positions stay aligned with the elements. Only the first match on a line is read, so one
    // element per line is assumed.
    std::vector<std::string> values;
    std::istringstream in(xml);
    for (std::string line; std::getline(in, line);) {
        if (line.find("<" + element + " ") == std::string::npos)
            continue;
        const std::size_t at = line.find(" " + name + "=\"");
        if (at == std::string::npos) {
            values.push_back("(none)");
            continue;
        }
        // Skips the leading space, the name, '=' and the opening quote: in ` Cut StartPosition="1
        // 2"` the value starts right after the quote.
        const std::size_t from = at + name.size() + 3;
        values.push_back(line.substr(from, line.find('"', from) - from));
    }
    return values;
}

// A piece of --layout: mm, and whether it lies turned.
struct LayoutPiece {
    double X, Y, Width, Height;
    bool Turned;
};

struct Layout {
    std::vector<LayoutPiece> Pieces;
    Json Sheet;
};

// The layout `kind` of sheet `index` as the command's JSON gives it.
Layout LayoutOf(const std::string& kind, std::size_t index, const std::vector<std::string>& size)
{
    // A run of its own with every layout kind requested, so any kind can be read from the same
    // sheet.
    std::vector<std::string> args{"--format", "json", "--layout", "--mixed", "--optimal", "--any"};
    args.insert(args.end(), size.begin(), size.end());
    const Json sheet = Json::parse(RunCalc(args, "").Out)["sheets"][index];
    // Sheet keeps the layout's sheet box, whose width and height give the PPF extent and the die
    // frame.
    Layout out{{}, sheet["layout"]["sheet"]};
    const auto add = [&out](const Json& p, bool turned) {
        out.Pieces.push_back({p["x"], p["y"], p["width"], p["height"], turned});
    };
    const Json& layout = sheet[kind == "grid" ? "layout" : kind];
    // Pieces of "any" each carry an orientation. A grid, or a kind the sheet lacks, uses the
    // grid's pieces with the sheet's single orientation. Mixed and optimal give blocks, each with
    // one orientation for its pieces.
    if (kind == "any") {
        for (const Json& p : layout["pieces"])
            add(p, p["orientation"] == "turned");
    } else if (kind == "grid" || layout.is_null()) {
        const bool turned = sheet["orientation"] == "turned";
        for (const Json& p : sheet["layout"]["pieces"])
            add(p, turned);
    } else {
        for (const Json& block : layout["blocks"])
            for (const Json& p : block["pieces"])
                add(p, block["orientation"] == "turned");
    }
    return out;
}

int Shell(const std::string& command)
{
    // Output is discarded, and the raw status of std::system is returned, which is 0 on success.
    return std::system((command + " >/dev/null 2>&1").c_str());
}

class CutFiles : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return (scratch_.Path() / name).string(); }
    std::vector<std::string> AllFour() const
    {
        // All four cut-file options at once, each writing into the scratch directory.
        return {"--cut-data", At("cut.ppf"), "--jdf", At("cut.jdf"), "--xjdf", At("cut.xjdf"), "--die", At("cut.cf2")};
    }
    ScratchDirectory scratch_;
};

// Kind feeds --count and On feeds --on; Index must be that sheet's position in the command's JSON,
// and Size is height then width.
struct LayoutCase {
    const char* Kind;
    const char* On;
    std::size_t Index;
    std::vector<std::string> Size;
};

// Covers a plain grid, a mixed layout, optimal layouts on two sheets and a free layout, by number
// or by caption.
const std::vector<LayoutCase> LayoutCases{
    {"grid", "1", 0, {"100", "50"}},
    {"mixed", "Ａ判４裁", 2, {"91", "55"}},
    {"optimal", "ｷｸ判半裁", 1, {"91", "55"}},
    {"optimal", "3", 2, {"91", "55"}},
    {"any", "4", 3, {"91", "55"}},
};

TEST_F(CutFiles, PpfBlocksAreTheLayoutsPiecesNumberedOnce)
{
    for (const LayoutCase& c : LayoutCases) {
        SCOPED_TRACE(std::string(c.Kind) + " on " + c.On);
        std::vector<std::string> args{"--on", c.On, "--count", c.Kind, "--cut-data", At("cut.ppf")};
        args.insert(args.end(), c.Size.begin(), c.Size.end());
        const CommandResult run = RunCalc(args, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        const Layout layout = LayoutOf(c.Kind, c.Index, c.Size);
        const Ppf ppf = ReadPpf(At("cut.ppf"));

        EXPECT_EQ(ppf.Lines.front(), "%!PS-Adobe-3.0");
        EXPECT_EQ(ppf.Lines[1], "%%CIP3-File Version 3.0");
        EXPECT_EQ(ppf.Lines.back(), "%%CIP3EndOfFile");
        // The extent is the layout sheet's width and height in points, and the job name is height
        // x width, for example 100x50.
        const std::string extent = Pt(layout.Sheet["width"]) + " " + Pt(layout.Sheet["height"]);
        EXPECT_EQ(ppf.Def("CIP3AdmPSExtent"), extent);
        EXPECT_EQ(ppf.Def("CIP3AdmPaperExtent"), extent);
        EXPECT_EQ(ppf.Def("CIP3AdmPaperTrf"), "1 0 0 1 0 0");
        EXPECT_EQ(ppf.Def("CIP3AdmSheetLay"), "/Left");
        EXPECT_EQ(ppf.Def("CIP3AdmJobName"), c.Size[0] + "x" + c.Size[1]);
        EXPECT_NE(run.Out.find("面数      " + std::to_string(layout.Pieces.size()) + "\n"), std::string::npos);

        // One block per piece, in the layout's order, so the i-th block is compared with the i-th
        // piece.
        ASSERT_EQ(ppf.Blocks.size(), layout.Pieces.size());
        std::vector<std::string> names;
        for (std::size_t i = 0; i < ppf.Blocks.size(); ++i) {
            const LayoutPiece& p = layout.Pieces[i];
            // Upright at its corner; turned a quarter anticlockwise, its origin at the lower right.
            const std::string trf =
                p.Turned ? "0 1 -1 0 " + Pt(p.X + p.Width) + " " + Pt(p.Y) : "1 0 0 1 " + Pt(p.X) + " " + Pt(p.Y);
            EXPECT_EQ(ppf.Blocks[i].Trf, trf) << "piece " << i;
            // The size is given in the block's own unturned space, so a turned piece's width and
            // height swap.
            EXPECT_EQ(ppf.Blocks[i].Size, p.Turned ? Pt(p.Height) + " " + Pt(p.Width) : Pt(p.Width) + " " + Pt(p.Height));
            names.push_back(ppf.Blocks[i].Name);
        }
        // Block names must be 1 to n, each used once. Both lists are sorted as strings, so their
        // order agrees without numeric sorting.
        std::vector<std::string> numbers;
        for (std::size_t n = 1; n <= names.size(); ++n)
            numbers.push_back(std::to_string(n));
        std::sort(names.begin(), names.end());
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(names, numbers);
        // Every block must be a plain cut block.
        EXPECT_EQ(std::count(ppf.Lines.begin(), ppf.Lines.end(), "/CIP3BlockType /CutBlock def"),
                  std::ptrdiff_t(layout.Pieces.size()));
    }
}

TEST_F(CutFiles, JdfCutsAreTheLayoutsCutsInOrder)
{
    for (const LayoutCase& c : LayoutCases) {
        SCOPED_TRACE(std::string(c.Kind) + " on " + c.On);
        std::vector<std::string> args{"--on", c.On, "--count", c.Kind, "--jdf", At("cut.jdf")};
        args.insert(args.end(), c.Size.begin(), c.Size.end());
        ASSERT_EQ(RunCalc(args, "").Status, 0);
        const std::string jdf = ReadFileOrEmpty(At("cut.jdf"));
        std::vector<std::string> starts, paths;
        std::vector<Json> cuts;
        // Expected cuts: optimal takes its own list, and mixed makes one cut across the whole
        // sheet. Grid and any give none, so their JDF must hold no Cut element.
        std::vector<std::string> args2{"--format", "json", "--mixed", "--optimal"};
        args2.insert(args2.end(), c.Size.begin(), c.Size.end());
        const Json sheet = Json::parse(RunCalc(args2, "").Out)["sheets"][c.Index];
        if (std::string(c.Kind) == "optimal")
            cuts = sheet["optimal"]["cuts"].get<std::vector<Json>>();
        else if (std::string(c.Kind) == "mixed") {
            const Json& m = sheet["mixed"];
            // The sheet box comes from LayoutOf, whose run includes --layout.
            const Json& box = LayoutOf("grid", c.Index, c.Size).Sheet;
            // across_long makes the vertical line x = cut_at from y 0 to the sheet height;
            // otherwise the horizontal line y = cut_at from x 0 to the width.
            const bool acrossLong = m["direction"] == "across_long";
            const double at = m["cut_at"];
            cuts = {acrossLong ? Json{{"x1", at}, {"y1", 0}, {"x2", at}, {"y2", box["height"]}}
                               : Json{{"x1", 0}, {"y1", at}, {"x2", box["width"]}, {"y2", at}}};
        }
        for (const Json& cut : cuts) {
            const double x1 = cut["x1"], y1 = cut["y1"], x2 = cut["x2"], y2 = cut["y2"];
            starts.push_back(Pt(x1) + " " + Pt(y1));
            // The working path is end minus start, with each end converted to points before
            // subtracting.
            paths.push_back(DecimalText(PointsOf(x2) - PointsOf(x1)) + " " + DecimalText(PointsOf(y2) - PointsOf(y1)));
        }
        EXPECT_EQ(Attributes(jdf, "Cut", "StartPosition"), starts);
        EXPECT_EQ(Attributes(jdf, "Cut", "WorkingPath"), paths);
        // One CutBlock per layout piece.
        EXPECT_EQ(Attributes(jdf, "CutBlock", "BlockType").size(), LayoutOf(c.Kind, c.Index, c.Size).Pieces.size());
        // The JDF must hold exactly one CuttingParams, laid Left, and one Cutting node.
        EXPECT_EQ(Attributes(jdf, "CuttingParams", "SheetLay"), std::vector<std::string>{"Left"});
        EXPECT_EQ(Attributes(jdf, "JDF", "Type"), std::vector<std::string>{"Cutting"});
    }
}

TEST_F(CutFiles, XjdfIsValidAgainstCip4sSchema)
{
    const std::string card = At("card.pdf");
    WriteTestCard({100, 148, 3, 0, 2}, card);
    const std::vector<std::vector<std::string>> runs{
        {"--on", "1", "--count", "grid", "100", "50"},
        {"--on", "3", "--count", "optimal", "91", "55"},
        {"--on", "Ａ判４裁", "--count", "mixed", "91", "55"},
        {"--on", "5", "--count", "optimal", "--method", "turn", "100", "148"},
        {"--on", "5", "--count", "optimal", "--method", "tumble", "--impose", card, "--output", At("out.pdf")},
    };
    // Includes turn, tumble and an --impose run, so every kind of plate the command writes is
    // checked against the schema.
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run[1] + " " + run[3]);
        std::vector<std::string> args{"--xjdf", At("cut.xjdf")};
        args.insert(args.end(), run.begin(), run.end());
        const CommandResult result = RunCalc(args, "");
        ASSERT_EQ(result.Status, 0) << result.Err;
        // The schema directory macro is spliced into the literal, and single quotes keep paths
        // intact in the shell.
        EXPECT_EQ(Shell("xmllint --noout --schema '" TAVRINO_SCHEMA_DIR "/xjdf.xsd' '" + At("cut.xjdf") + "'"), 0)
            << ReadFileOrEmpty(At("cut.xjdf"));
    }
}

// The trim of a matrix's box [0, w] x [0, h] on the sheet, in points.
std::array<double, 4> MappedBox(const std::array<double, 6>& m, double x0, double y0, double x1, double y1)
{
    // Maps the four corners through the PDF matrix [a b c d e f] (x' = a x + c y + e, y' = b x + d
    // y + f) and returns the bounding box as {min x, min y, max x, max y}. The ±1e9 seeds are
    // replaced by the first corner.
    std::array<double, 4> r{1e9, 1e9, -1e9, -1e9};
    for (const double x : {x0, x1})
        for (const double y : {y0, y1}) {
            const double sx = m[0] * x + m[2] * y + m[4], sy = m[1] * x + m[3] * y + m[5];
            r = {std::min(r[0], sx), std::min(r[1], sy), std::max(r[2], sx), std::max(r[3], sy)};
        }
    return r;
}

std::array<double, 6> Matrix(const std::string& text)
{
    std::array<double, 6> m{};
    const std::vector<std::string> words = Words(text);
    // words.at throws when the text holds fewer than six numbers.
    for (std::size_t k = 0; k < 6; ++k)
        m[k] = std::stod(words.at(k));
    return m;
}

TEST_F(CutFiles, EveryFileCoincidesWithTheImposedPdf)
{
    struct Case {
        std::vector<std::string> Method;
        std::size_t Backs;  // pieces named with B: the backs on one plate
    };
    // The bleed in points: each placed page's trim starts this far in from its own origin.
    const double b = PointsOf(3);
    // Front and back carries no backs. With turn and tumble, half the pieces on the one plate are
    // backs.
    for (const Case& c : std::vector<Case>{{{}, 0}, {{"--method", "turn"}, 1}, {{"--method", "tumble"}, 1}}) {
        SCOPED_TRACE(c.Method.empty() ? "front and back" : c.Method[1]);
        const std::string card = At("card.pdf");
        WriteTestCard({100, 148, 3, 0, 2}, card);
        std::vector<std::string> args{"--impose", card, "--output", At("out.pdf"), "--on", "5", "--count", "optimal"};
        args.insert(args.end(), c.Method.begin(), c.Method.end());
        const std::vector<std::string> files = AllFour();
        args.insert(args.end(), files.begin(), files.end());
        const CommandResult run = RunCalc(args, "");
        ASSERT_EQ(run.Status, 0) << run.Err;

        // The front page's pieces, and on the plate of turn and tumble the back page's after them,
        // painted from a form of its own.
        QPDF pdf;
        pdf.processFile(At("out.pdf").c_str());
        std::string content =
            StreamText(QPDFPageDocumentHelper(pdf).getAllPages()[0].getObjectHandle().getKey("/Contents"));
        for (std::size_t at; (at = content.find("/BackPiece Do")) != std::string::npos;)
            content.replace(at, 13, "/Piece Do");
        std::size_t dos = 0;
        const std::vector<std::array<double, 6>> all = Placements(content, dos);
        const Ppf ppf = ReadPpf(At("cut.ppf"));
        // Placements, PPF blocks and die calls are compared index by index, so all three must list
        // the pieces in the same order.
        ASSERT_EQ(ppf.Blocks.size(), all.size());
        const std::string cff2 = ReadFileOrEmpty(At("cut.cf2"));
        std::vector<std::vector<std::string>> calls;  // C, ONEUP, x, y, angle, 1, 1
        // A call line holds no whitespace, so Words returns it whole; commas then become spaces to
        // split its fields.
        for (std::string line : Words(cff2))
            if (line.starts_with("C,")) {
                std::replace(line.begin(), line.end(), ',', ' ');
                calls.push_back(Words(line));
            }
        ASSERT_EQ(calls.size(), all.size());
        std::size_t backs = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The page's trim at (b, b) in its own space, the block's at its origin: the same place
            // on the sheet, to 0.01 mm.
            const std::array<double, 4> page = MappedBox(all[i], b, b, b + PointsOf(148), b + PointsOf(100));
            const std::array<double, 4> block =
                MappedBox(Matrix(ppf.Blocks[i].Trf), 0, 0, PointsOf(148), PointsOf(100));
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_LE(std::fabs(page[k] - block[k]), PointsOf(0.01)) << "piece " << i << " corner " << k;
            backs += ppf.Blocks[i].Name.ends_with("B");
            // The die's call puts the one-up's corner at the lower left of an upright piece, at the
            // lower right of a turned one.
            const bool turned = std::fabs(all[i][1]) == 1;
            ASSERT_EQ(calls[i].size(), 7u);
            // The call's x is the trim's right edge for a turned piece and its left edge for an
            // upright one; y is always the bottom. Both are compared in mm to 0.01.
            EXPECT_LE(std::fabs(std::stod(calls[i][2]) - MillimetresOf(turned ? page[2] : page[0])), 0.01);
            EXPECT_LE(std::fabs(std::stod(calls[i][3]) - MillimetresOf(page[1])), 0.01);
            EXPECT_EQ(calls[i][4], turned ? "90" : "0");
        }
        // 0 backs expected for front and back, half the placements for turn and tumble.
        EXPECT_EQ(backs, c.Backs * all.size() / 2);
        // Knife length is each piece's perimeter, 2 x (100 + 148) = 496 mm, times the pieces: 8
        // pieces give 3968 mm.
        EXPECT_NE(run.Out.find("刃長      " + DecimalText(2 * (100.0 + 148) * double(all.size())) + " mm\n"),
                  std::string::npos)
            << run.Out;
    }
}

TEST_F(CutFiles, DieLayoutIsTheSheetWithACallAPiece)
{
    for (const LayoutCase& c : LayoutCases) {
        SCOPED_TRACE(std::string(c.Kind) + " on " + c.On);
        std::vector<std::string> args{"--on", c.On, "--count", c.Kind, "--die", At("cut.cf2")};
        args.insert(args.end(), c.Size.begin(), c.Size.end());
        const CommandResult run = RunCalc(args, "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        const Layout layout = LayoutOf(c.Kind, c.Index, c.Size);
        std::vector<std::string> lines;
        std::istringstream in(ReadFileOrEmpty(At("cut.cf2")));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        const std::string job = c.Size[0] + "x" + c.Size[1];
        ASSERT_GE(lines.size(), 5u);
        // A fixed header names the job's main block, and the file ends in $EOF.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
                  (std::vector<std::string>{"$BOF", "V2", "ORDER", "MAIN," + job, "END"}));
        EXPECT_EQ(lines.back(), "$EOF");
        // The search starts past the header, so it finds the main block's own definition, whose
        // next four lines are its frame at the sheet's size in mm.
        const auto main = std::find(lines.begin() + 5, lines.end(), "MAIN," + job);
        ASSERT_NE(main, lines.end());
        const std::vector<std::string> frame(main + 1, main + 5);
        const double w = layout.Sheet["width"], h = layout.Sheet["height"];
        EXPECT_EQ(frame, (std::vector<std::string>{"UM", "LL,0,0", "UR," + DecimalText(w) + "," + DecimalText(h),
                                                   "SCALE,1,1"}));
        std::size_t calls = 0, rules = 0;
        for (const std::string& line : lines) {
            calls += line.starts_with("C,ONEUP,");
            rules += line.starts_with("L,2,1,");
        }
        EXPECT_EQ(calls, layout.Pieces.size());
        EXPECT_EQ(rules, 4u);
        // Size[0] is the height; for example 10 calls of 91 x 55 give 2 x 146 x 10 = 2920 mm.
        const double height = std::stod(c.Size[0]), width = std::stod(c.Size[1]);
        EXPECT_NE(run.Out.find("刃長      " + DecimalText(2 * (height + width) * double(calls)) + " mm\n"),
                  std::string::npos)
            << run.Out;
    }
}

TEST_F(CutFiles, RefusedRequestsWriteNothing)
{
    const std::string card = At("card.pdf");
    WriteTestCard({100, 50, 3, 0, 1}, card);
    const std::string link = At("link.pdf");
    // A link to the input must be recognised as the input itself.
    std::filesystem::create_symlink(card, link);
    const std::string before = ReadFileOrEmpty(card);
    std::filesystem::create_directory(At("locked"));
    // Read and execute only, so writing inside fails for an ordinary user. Root bypasses
    // permissions, so that case is added only when not root.
    std::filesystem::permissions(At("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool root = geteuid() == 0;
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        int Status;
        std::string Err;
    };
    // Status 2 for a refused request, 1 for a sheet that holds no piece.
    const std::vector<Case> cases{
        {"into a directory that is not there",
         {"--on", "1", "--cut-data", At("none/cut.ppf"), "100", "50"},
         2,
         "tavrino-calc: --cut-data: cannot write " + At("none/cut.ppf") + ": no directory " + At("none") + "\n"},
        {"the input itself",
         {"--impose", card, "--output", At("out.pdf"), "--on", "1", "--jdf", card},
         2,
         "tavrino-calc: --jdf: " + card + " is the input file itself\n"},
        {"the input through a link",
         {"--impose", card, "--output", At("out.pdf"), "--on", "1", "--die", link},
         2,
         "tavrino-calc: --die: " + link + " is the input file itself\n"},
        {"the PDF's own output",
         {"--impose", card, "--output", At("out.pdf"), "--on", "1", "--xjdf", At("out.pdf")},
         2,
         "tavrino-calc: --xjdf: " + At("out.pdf") + " is written by another option of this run\n"},
        {"two files in one",
         {"--on", "1", "--jdf", At("same"), "--xjdf", At("same"), "100", "50"},
         2,
         "tavrino-calc: --xjdf: " + At("same") + " is written by another option of this run\n"},
        {"a directory",
         {"--on", "1", "--die", At("locked"), "100", "50"},
         2,
         "tavrino-calc: --die: " + At("locked") + " is a directory\n"},
        {"a sheet that holds no piece",
         {"--on", "ｷｸ判半裁", "--cut-data", At("cut.ppf"), "--die", At("cut.cf2"), "900", "900"},
         1,
         "tavrino-calc: ｷｸ判半裁 holds no piece of 900 x 900 mm\n"},
        {"the same beside --impose",
         {"--impose", card, "--output", At("out.pdf"), "--sheet", "小=100x60", "--on", "小", "--cut-data",
          At("cut.ppf")},
         1,
         "tavrino-calc: 小 holds no piece of 100 x 50 mm\n"},
        {"no sheet",
         {"--cut-data", At("cut.ppf"), "100", "50"},
         2,
         "tavrino-calc: the cut files need --on\nRun 'tavrino-calc --help' for the options.\n"},
    };
    std::vector<Case> all = cases;
    if (!root)
        all.push_back({"into a directory that cannot be written",
                       {"--on", "1", "--cut-data", At("locked/cut.ppf"), "100", "50"},
                       2,
                       "tavrino-calc: --cut-data: cannot write " + At("locked/cut.ppf") + ": Permission denied\n"});
    // The directory listing before any run. After each refused run it must be unchanged, so no
    // output, not even out.pdf, may be left behind.
    const std::set<std::string> names = ScratchDirectory::Names(scratch_.Path());
    for (const Case& c : all) {
        SCOPED_TRACE(c.Name);
        const CommandResult run = RunCalc(c.Args, "");
        EXPECT_EQ(run.Status, c.Status);
        // Only the expected length is compared, so a trailing hint after the message is accepted.
        EXPECT_EQ(run.Err.substr(0, c.Err.size()), c.Err);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(ScratchDirectory::Names(scratch_.Path()), names);
        EXPECT_TRUE(ScratchDirectory::Names(At("locked")).empty());
        // The input card must be byte for byte as before.
        EXPECT_EQ(ReadFileOrEmpty(card), before);
    }
}

}  // namespace
}  // namespace tavrino::test
