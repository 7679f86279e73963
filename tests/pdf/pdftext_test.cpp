// Japanese text in the program's own PDFs, read back by poppler's tools and checked by qpdf.
#include "pdf/pdftext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "files/error.h"
#include "tests/files/scratch.h"

namespace tavrino::test {
namespace {

// What a command prints on its standard output, and whether it ended with 0.
struct Output {
    std::string Text;
    bool Ok = false;
};

Output Shell(const std::string& command)
{
    Output out;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return out;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out.Text.append(chunk, got);
    out.Ok = pclose(pipe) == 0;
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line != "\f")
            lines.push_back(line);
    return lines;
}

const PdfColour Black = PdfColour::Gray(0);

// An estimate's head on A4: a title centred, lines left and right, a rule and a box.
std::vector<DrawnPage> Estimate(const JapaneseFont& font)
{
    DrawnPage page{595.276, 841.89, TextDrawing(font)};
    TextDrawing& d = page.Drawing;
    d.Text("御見積書", 297.638, 780, 20, Black, TextAlign::Centre);
    d.Text("株式会社テスト印刷 様", 56, 720, 12, Black);
    d.Text("No. 2026-0129", 539, 720, 10.5, PdfColour::Cmyk(0, 0, 0, 1), TextAlign::Right);
    d.Text("合計金額 ¥1,234,567-", 56, 690, 12, Black);
    d.Rule(56, 684, 300, 684, 0.5, Black);
    d.Box(56, 600, 483, 60, 0.75, Black);
    d.Fill(56, 560, 10, 10, PdfColour::Cmyk(0, 1, 1, 0));
    return {page};
}

class PdfTextTest : public ::testing::Test {
protected:
    std::string Written(const std::vector<DrawnPage>& pages)
    {
        const std::string path = (scratch_.Path() / "drawn.pdf").string();
        Write(path, DrawnPdf(pages, "御見積書"));
        return path;
    }

    JapaneseFont font_ = JapaneseFont::Load();
    ScratchDirectory scratch_;
    ScopedEnvironment date_{"SOURCE_DATE_EPOCH", "1798156800"};
};

TEST_F(PdfTextTest, PdftotextReadsTheJapaneseAndTheDigitsBack)
{
    const Output text = Shell("pdftotext -raw '" + Written(Estimate(font_)) + "' -");
    ASSERT_TRUE(text.Ok) << text.Text;
    EXPECT_EQ(Lines(text.Text),
              (std::vector<std::string>{"御見積書", "株式会社テスト印刷 様 No. 2026-0129", "合計金額 ¥1,234,567-"}));
}

TEST_F(PdfTextTest, TheFontIsEmbeddedAsASubsetWithAToUnicodeMap)
{
    const Output fonts = Shell("pdffonts '" + Written(Estimate(font_)) + "'");
    ASSERT_TRUE(fonts.Ok) << fonts.Text;
    const std::vector<std::string> lines = Lines(fonts.Text);
    ASSERT_EQ(lines.size(), 3u) << fonts.Text;
    std::istringstream row(lines[2]);
    std::string name, cid, truetype, encoding, emb, sub, uni;
    row >> name >> cid >> truetype >> encoding >> emb >> sub >> uni;
    EXPECT_EQ(name.size(), 16u) << name;
    EXPECT_EQ(name.substr(6), "+IPAGothic");
    EXPECT_EQ(cid + " " + truetype + " " + encoding + " " + emb + " " + sub + " " + uni,
              "CID TrueType Identity-H yes yes yes");
}

TEST_F(PdfTextTest, QpdfFindsNothingToSayAndTheBytesAreTheSameTwice)
{
    const std::string path = Written(Estimate(font_));
    const Output check = Shell("qpdf --check '" + path + "'");
    EXPECT_TRUE(check.Ok) << check.Text;
    EXPECT_EQ(check.Text.find("WARNING"), std::string::npos) << check.Text;
    const std::string first = Read(path);
    EXPECT_EQ(DrawnPdf(Estimate(JapaneseFont::Load()), "御見積書"), first);
    // A subset of a few glyphs, not the whole font of several megabytes.
    EXPECT_LT(first.size(), 100000u);
}

TEST_F(PdfTextTest, WidthsAreTheFontsAdvances)
{
    // IPAGothic: a full-width character one em, a half-width one half an em.
    const std::pair<std::string, double> cases[] = {
        {"", 0}, {"御見積書", 40}, {"2026", 20}, {"面付け 12", 45}, {"\xF0\x9F\x93\x84", 5},
    };
    for (const auto& [text, width] : cases)
        EXPECT_EQ(font_.Width(text, 10), width) << text;
}

TEST_F(PdfTextTest, AlignedTextEndsWhereAsked)
{
    // Each word's left and right ends as pdftotext -bbox gives them, to 0.000001 pt.
    DrawnPage page{300, 200, TextDrawing(font_)};
    page.Drawing.Text("左寄せ", 20, 150, 10, Black, TextAlign::Left);
    page.Drawing.Text("中央", 150, 100, 10, Black, TextAlign::Centre);
    page.Drawing.Text("右寄せ12", 280, 50, 10, Black, TextAlign::Right);
    const Output boxes = Shell("pdftotext -bbox '" + Written({page}) + "' -");
    ASSERT_TRUE(boxes.Ok) << boxes.Text;
    std::vector<std::string> words;
    for (const std::string& line : Lines(boxes.Text)) {
        const std::size_t x0 = line.find("xMin=\""), y0 = line.find(" yMin"), x1 = line.find("xMax=\""),
                          y1 = line.find(" yMax"), word = line.find("\">");
        if (x0 != std::string::npos && line.find("<word") != std::string::npos)
            words.push_back(line.substr(x0, y0 - x0) + " " + line.substr(x1, y1 - x1) + " " +
                            line.substr(word + 2, line.find("</word>") - word - 2));
    }
    EXPECT_EQ(words, (std::vector<std::string>{
                         "xMin=\"20.000000\" xMax=\"50.000000\" 左寄せ",
                         "xMin=\"140.000000\" xMax=\"160.000000\" 中央",
                         "xMin=\"240.000000\" xMax=\"280.000000\" 右寄せ12",
                     }));
}

TEST_F(PdfTextTest, TextReadingUpwardStandsBesideItsBaseline)
{
    // pdftotext's boxes of words turned a quarter, y down the page: the first ends at the start
    // (300 - 50), each reaches up by its width; across, the ascent (0.88 em) lies left of the
    // baseline and the descent (0.12 em) right of it. It reads each word on a line of its own.
    DrawnPage page{200, 300, TextDrawing(font_)};
    page.Drawing.TextUp("縦書き 2026", 100, 50, 10, Black);
    const std::string path = Written({page});
    const Output text = Shell("pdftotext -raw '" + path + "' -");
    ASSERT_TRUE(text.Ok) << text.Text;
    EXPECT_EQ(Lines(text.Text), (std::vector<std::string>{"縦書き", "2026"}));
    const Output boxes = Shell("pdftotext -bbox '" + path + "' -");
    std::vector<std::string> words;
    for (const std::string& line : Lines(boxes.Text))
        if (line.find("<word") != std::string::npos)
            words.push_back(line.substr(line.find("<word")));
    EXPECT_EQ(words,
              (std::vector<std::string>{
                  "<word xMin=\"91.200000\" yMin=\"220.000000\" xMax=\"101.200000\" yMax=\"250.000000\">縦書き</word>",
                  "<word xMin=\"91.200000\" yMin=\"195.000000\" xMax=\"101.200000\" yMax=\"215.000000\">2026</word>",
              }));
}

TEST_F(PdfTextTest, WhatTheFontCannotShowIsAQuestionMark)
{
    DrawnPage page{300, 100, TextDrawing(font_)};
    page.Drawing.Text("file\xF0\x9F\x93\x84 \xFFx.pdf", 10, 50, 10, Black);
    const Output text = Shell("pdftotext -raw '" + Written({page}) + "' -");
    ASSERT_TRUE(text.Ok) << text.Text;
    EXPECT_EQ(Lines(text.Text), std::vector<std::string>{"file? ?x.pdf"});
}

TEST(JapaneseFont, MissingIsAClearError)
{
    constexpr std::string_view nowhere[] = {"/nonexistent/ipag.ttf", "/dev/null"};
    try {
        JapaneseFont::Load(nowhere);
        FAIL() << "no font loaded from nowhere";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "the Japanese font IPAGothic is missing (looked for /nonexistent/ipag.ttf, /dev/null (not a "
                     "font)): install the package fonts-ipafont-gothic");
    }
}

}  // namespace
}  // namespace tavrino::test
