// --impose: the slug and the colour bar of each side, read back by pdftotext and found on
// Ghostscript's plates: each patch on its own ink's plate, the slug on every plate, neither on
// a piece nor in the grippers' strips.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.h"
#include "tests/files/scratch.h"
#include "tests/pdf/plates.h"
#include "tests/pdf/testpdf.h"

namespace tavrino::test {
namespace {

constexpr double Pt(double mm)
{
    return mm * 72 / 25.4;
}

// A card of 100 × 50 mm with 3 mm of bleed: its front in process and the spot Gold, its back in
// black alone, so that the two sides print different inks.
std::string TwoInkCard()
{
    const double w = Pt(56), h = Pt(106), b = Pt(3);
    const std::string boxes = "/MediaBox [0 0 " + std::to_string(w) + " " + std::to_string(h) + "] /TrimBox [" +
                              std::to_string(b) + " " + std::to_string(b) + " " + std::to_string(w - b) + " " +
                              std::to_string(h - b) + "] /BleedBox [0 0 " + std::to_string(w) + " " +
                              std::to_string(h) + "]";
    const std::string gold =
        "/Gold [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
        "/C1 [0 0.2 0.8 0.1] /N 1 >>]";
    const auto stream = [](const std::string& body) {
        return "<< /Length " + std::to_string(body.size()) + " >>\nstream\n" + body + "\nendstream";
    };
    return HandMadePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R " + boxes + " /Resources << /ColorSpace << " + gold + " >> >> /Contents 4 0 R >>",
        stream("0.3 0 0 0 k 20 20 40 40 re f /Gold cs 1 scn 70 20 40 40 re f"),
        "<< /Type /Page /Parent 2 0 R " + boxes + " /Contents 6 0 R >>",
        stream("0 0 0 1 k 20 20 40 40 re f"),
    });
}

// The lines a command prints, empty ones and form feeds left out.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of('\f'));
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::string Output(const std::string& command)
{
    std::string out;
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return out;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out.append(chunk, got);
    pclose(pipe);
    return out;
}

struct Box {
    double X0, Y0, X1, Y1;  // points, y up from the gripper edge
};

bool Overlap(const Box& a, const Box& b)
{
    return a.X0 < b.X1 && b.X0 < a.X1 && a.Y0 < b.Y1 && b.Y0 < a.Y1;
}

// A rectangle `x y w h re` of the sheet's first page's content: the words just before it back
// to the `q` that opens its group, and its box.
struct Found {
    std::string Words;
    Box At;
    std::string Size;  // its width and height as written
};

// Each rectangle followed by `ending` ("f Q": a fill, "W n": a clip).
std::vector<Found> Rectangles(const std::string& pdfPath, const std::vector<std::string>& ending)
{
    const std::vector<std::string> t = FirstPageTokens(pdfPath);
    std::vector<Found> out;
    for (std::size_t i = 4; i + ending.size() < t.size(); ++i) {
        if (t[i] != "re" || !std::equal(ending.begin(), ending.end(), t.begin() + std::ptrdiff_t(i) + 1))
            continue;
        std::size_t open = i - 4;
        while (open > 0 && t[open - 1] != "q")
            --open;
        std::string words;
        for (std::size_t w = open; w < i - 4; ++w)
            words += (words.empty() ? "" : " ") + t[w];
        const double x = std::stod(t[i - 4]), y = std::stod(t[i - 3]);
        out.push_back({words, {x, y, x + std::stod(t[i - 2]), y + std::stod(t[i - 1])}, t[i - 2] + " " + t[i - 1]});
    }
    return out;
}

// The colour bar's patches: their colours as Words ("/DeviceCMYK cs 1 0 0 0 sc", "/Spot1 cs 0.5
// sc"); the pieces' clips.
std::vector<Found> Patches(const std::string& pdfPath)
{
    std::vector<Found> fills = Rectangles(pdfPath, {"f", "Q"}), patches;
    for (const Found& f : fills)
        if (f.Words.find(" cs ") != std::string::npos)
            patches.push_back(f);
    return patches;
}

std::vector<Found> Clips(const std::string& pdfPath)
{
    return Rectangles(pdfPath, {"W", "n"});
}

// The slug's box on the first page, from pdftotext's word boxes (y down from the top there).
Box SlugBox(const std::string& pdfPath, double sheetHeight)
{
    const auto number = [](const std::string& line, const char* key) {
        const std::size_t at = line.find(key);
        return std::stod(line.substr(at + std::strlen(key)));
    };
    Box box{1e9, 1e9, -1e9, -1e9};
    for (const std::string& line : Lines(Output("pdftotext -l 1 -bbox '" + pdfPath + "' -"))) {
        if (line.find("<word ") == std::string::npos)
            continue;
        box.X0 = std::min(box.X0, number(line, "xMin=\""));
        box.X1 = std::max(box.X1, number(line, "xMax=\""));
        box.Y0 = std::min(box.Y0, sheetHeight - number(line, "yMax=\""));
        box.Y1 = std::max(box.Y1, sheetHeight - number(line, "yMin=\""));
    }
    return box;
}

class ImposeSlug : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return (scratch_.Path() / name).string(); }
    CommandResult Impose(std::vector<std::string> args) const
    {
        std::vector<std::string> all{"--impose", At("in.pdf"), "--output", At("out.pdf")};
        all.insert(all.end(), args.begin(), args.end());
        return RunCalc(all, "");
    }
    ScratchDirectory scratch_;
    ScopedEnvironment epoch_{"SOURCE_DATE_EPOCH", "1798156800"};  // 2026-12-25
};

TEST_F(ImposeSlug, EachSideSaysTheJobTheSheetTheSideTheMethodTheFileItsInksAndTheDate)
{
    const std::string job = "100 x 50 mm, ドブ 0 x 0 mm, 裁ち代 2 mm, on Ａ判４裁 438 x 311 mm";
    const struct {
        const char* Name;
        std::vector<std::string> Method;
        std::vector<std::string> Slugs;  // page by page
    } cases[] = {
        {"a page a side",
         {},
         {job + " / 表 / 表裏別版 / in.pdf / CMYK, Gold / 2026-12-25",
          job + " / 裏 / 表裏別版 / in.pdf / CMYK / 2026-12-25"}},
        {"turned left to right", {"--method", "turn"}, {job + " / 表裏 / 打ち返し / in.pdf / CMYK, Gold / 2026-12-25"}},
        {"turned head to foot",
         {"--method", "tumble"},
         {job + " / 表裏 / くわえ返し / in.pdf / CMYK, Gold / 2026-12-25"}},
    };
    Write(At("in.pdf"), TwoInkCard());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args{"--on", "3"};
        args.insert(args.end(), c.Method.begin(), c.Method.end());
        const CommandResult run = Impose(args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err.find("no room"), std::string::npos) << run.Err;
        EXPECT_EQ(std::system(("qpdf --check '" + At("out.pdf") + "' >/dev/null").c_str()), 0);
        EXPECT_EQ(Lines(Output("pdftotext -raw '" + At("out.pdf") + "' -")), c.Slugs);
    }
}

// On every method's first plate: each patch at 100 % and 50 % on its own ink's plate and on no
// other, the slug the same on every plate; both off the pieces, nothing in a gripper strip but
// the triangle.
TEST_F(ImposeSlug, PatchesOnTheirOwnPlatesTheSlugOnEveryPlateNeitherOnAPieceNorInTheGrippers)
{
    const char* plates[] = {"Cyan", "Magenta", "Yellow", "Black", "Gold"};
    // The patches' colours in the bar's order and the plate each should ink, at 255 or 127
    // (Ghostscript rounds 127.5 down).
    const struct {
        const char* Colour;
        const char* Plate;
        int Ink;
    } expected[] = {
        {"/DeviceCMYK cs 1 0 0 0 sc", "Cyan", 255},
        {"/DeviceCMYK cs 0.5 0 0 0 sc", "Cyan", 127},
        {"/DeviceCMYK cs 0 1 0 0 sc", "Magenta", 255},
        {"/DeviceCMYK cs 0 0.5 0 0 sc", "Magenta", 127},
        {"/DeviceCMYK cs 0 0 1 0 sc", "Yellow", 255},
        {"/DeviceCMYK cs 0 0 0.5 0 sc", "Yellow", 127},
        {"/DeviceCMYK cs 0 0 0 1 sc", "Black", 255},
        {"/DeviceCMYK cs 0 0 0 0.5 sc", "Black", 127},
        {"/Spot1 cs 1 sc", "Gold", 255},
        {"/Spot1 cs 0.5 sc", "Gold", 127},
    };
    Write(At("in.pdf"), TwoInkCard());
    for (const char* method : {"sheetwise", "turn", "tumble"}) {
        SCOPED_TRACE(method);
        ASSERT_EQ(Impose({"--on", "3", "--colour-bar", "--method", method}).Status, 0);
        ASSERT_TRUE(RenderPlates(At("out.pdf"), scratch_.Path().string(), 72));
        const double height = Pt(311);

        const std::vector<Found> patches = Patches(At("out.pdf"));
        ASSERT_EQ(patches.size(), std::size(expected));
        const Box slug = SlugBox(At("out.pdf"), height);
        std::vector<Box> drawn{slug};
        for (std::size_t i = 0; i < patches.size(); ++i) {
            EXPECT_EQ(patches[i].Words, expected[i].Colour);
            const Box& b = patches[i].At;
            EXPECT_EQ(patches[i].Size, "14.1732 14.1732");  // 5 mm
            drawn.push_back(b);
            for (const char* name : plates)
                EXPECT_EQ(ReadPlate(At("plate(" + std::string(name) + ").tif"))
                              .Ink((b.X0 + b.X1) / 2, (b.Y0 + b.Y1) / 2, 72, height),
                          name == std::string(expected[i].Plate) ? expected[i].Ink : 0)
                    << name << ", patch " << i;
        }

        // The slug in registration: the same ink on every plate.
        std::vector<long> slugInk;
        for (const char* name : plates) {
            const Plate plate = ReadPlate(At("plate(" + std::string(name) + ").tif"));
            long sum = 0;
            for (double y = slug.Y0 + 0.5; y < slug.Y1; ++y)
                for (double x = slug.X0 + 0.5; x < slug.X1; ++x)
                    sum += plate.Ink(x, y, 72, height);
            slugInk.push_back(sum);
        }
        EXPECT_GT(slugInk.front(), 0);
        EXPECT_EQ(slugInk, std::vector<long>(std::size(plates), slugInk.front()));

        // Off every piece: the clip each is painted in, its bleed included.
        const std::vector<Found> pieces = Clips(At("out.pdf"));
        ASSERT_FALSE(pieces.empty());
        for (const Found& piece : pieces)
            for (const Box& d : drawn)
                EXPECT_FALSE(Overlap(d, piece.At));

        // No ink in the gripper margin but the triangle; for tumble none in the tail's either.
        const auto margin = static_cast<std::uint32_t>(std::floor(Pt(10)));
        const double triangleLow = Pt(219 - 3) - 1, triangleHigh = Pt(219 + 3) + 1;
        for (const char* name : plates) {
            const Plate plate = ReadPlate(At("plate(" + std::string(name) + ").tif"));
            int gripper = 0, tail = 0;
            for (std::uint32_t row = 0; row < margin; ++row)
                for (std::uint32_t col = 0; col < plate.Width; ++col) {
                    if ((col < triangleLow || col > triangleHigh) && plate.Ink(col + 0.5, row + 0.5, 72, height) != 0)
                        ++gripper;
                    if (plate.Ink(col + 0.5, height - row - 0.5, 72, height) != 0)
                        ++tail;
                }
            EXPECT_EQ(gripper, 0) << name;
            if (std::string(method) == "tumble") {
                EXPECT_EQ(tail, 0) << name;
            }
        }
    }
}

// Four A4 fill Ａ判半裁 to the tail's marks: the slug reads upward in a side margin, off the
// pieces and clear of the grippers.
TEST_F(ImposeSlug, WhereTheTailHasNoRoomTheSlugReadsUpwardBesideThePieces)
{
    WriteTestCard({297, 210, 3, 0, 1}, At("in.pdf"));
    const CommandResult run = Impose({"--on", "1"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err.find("no room"), std::string::npos) << run.Err;
    std::string words;
    for (const std::string& word : Lines(Output("pdftotext -raw '" + At("out.pdf") + "' -")))
        words += (words.empty() ? "" : " ") + word;
    EXPECT_EQ(words,
              "297 x 210 mm, ドブ 0 x 0 mm, 裁ち代 2 mm, on Ａ判半裁 622 x 438 mm / 表 / 片面 / in.pdf / CMYK, "
              "Gold / 2026-12-25");
    const Box slug = SlugBox(At("out.pdf"), Pt(438));
    EXPECT_GT(slug.Y1 - slug.Y0, slug.X1 - slug.X0);
    EXPECT_GE(slug.Y0, Pt(10));
    for (const Found& piece : Clips(At("out.pdf")))
        EXPECT_FALSE(Overlap(slug, piece.At));
}

TEST_F(ImposeSlug, WithoutRoomAWarningAndNothingDrawn)
{
    Write(At("in.pdf"), TwoInkCard());
    const CommandResult run = Impose({"--on", "2", "--colour-bar"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string warning = "tavrino-calc: warning: " + At("in.pdf") + ": no room for the ";
    // The back's bar of black alone is shorter: it finds room where the front's does not.
    const std::string where = " off the pieces, the marks and the gripper margin on the side ";
    EXPECT_NE(run.Err.find(warning + "slug" + where + "表\n" + warning + "slug" + where + "裏\n" + warning +
                           "colour bar" + where + "表\n"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(Lines(Output("pdftotext '" + At("out.pdf") + "' -")), std::vector<std::string>{});
    EXPECT_EQ(run.Err.find("colour bar" + where + "裏"), std::string::npos) << run.Err;
    EXPECT_EQ(Patches(At("out.pdf")).size(), 0u);
    EXPECT_EQ(Lines(Output("pdffonts '" + At("out.pdf") + "'")).size(), 2u);  // the heading alone
}

}  // namespace
}  // namespace tavrino::test
