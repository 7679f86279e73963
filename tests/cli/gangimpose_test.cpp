// A gang's templates as PDFs: a file per template named by its number, each piece its item's own
// page (front, or back behind it) laid on its trim, an item without a PDF left blank, the marks,
// and the files refused over an input or for a page of the wrong size.
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "cli/gangimpose.h"
#include "files/error.h"
#include "tests/files/scratch.h"
#include "tests/pdf/testpdf.h"

namespace tavrino::test {
namespace {

GangItem Item(std::string name, float height, float width, std::string pdf)
{
    GangItem item;
    item.Name = std::move(name);
    item.Height = height;
    item.Width = width;
    item.Quantity = 1000;
    item.Pdf = std::move(pdf);
    return item;
}

GangForm Form(std::size_t sheet, Method method, std::vector<GangPiece> pieces, std::size_t items)
{
    GangForm form;
    form.Sheet = sheet;
    form.Of = method;
    form.Pieces = std::move(pieces);
    form.Counts.assign(items, 0);
    for (const GangPiece& p : form.Pieces)
        ++form.Counts[p.Item];
    form.PressSheets = 1000;
    return form;
}

// Each form a page paints, with the box its page's trim lands on (points, to 0.01): the six
// numbers before "cm NAME Do" map the card's trim, [3 mm, 3 mm] to [3 mm + w, 3 mm + h].
std::multimap<std::string, std::string> Painted(QPDFPageObjectHelper page, double trimWidthMm, double trimHeightMm)
{
    std::multimap<std::string, std::string> painted;
    const std::vector<std::string> t = ContentTokens(StreamText(page.getObjectHandle().getKey("/Contents")));
    const double b = 3 * 72 / 25.4;
    for (std::size_t k = 8; k < t.size(); ++k) {
        if (t[k] != "Do" || t[k - 2] != "cm")
            continue;
        std::array<double, 6> m{};
        for (std::size_t j = 0; j < 6; ++j)
            m[j] = std::stod(t[k - 8 + j]);
        const double x0 = b, y0 = b, x1 = b + trimWidthMm * 72 / 25.4, y1 = b + trimHeightMm * 72 / 25.4;
        const double ax = m[0] * x0 + m[2] * y0 + m[4], ay = m[1] * x0 + m[3] * y0 + m[5];
        const double bx = m[0] * x1 + m[2] * y1 + m[4], by = m[1] * x1 + m[3] * y1 + m[5];
        char box[96];
        std::snprintf(box, sizeof box, "%.2f %.2f %.2f %.2f", std::min(ax, bx), std::min(ay, by), std::max(ax, bx),
                      std::max(ay, by));
        painted.emplace(t[k - 1], box);
    }
    return painted;
}

class GangPdfs : public ::testing::Test {
protected:
    ScratchDirectory Scratch;
    std::string At(const std::string& name) const { return (Scratch.Path() / name).string(); }
    const Catalogue Sheets{SheetCatalogue[0]};  // Ａ判半裁 622 x 438, its gripper margin 10
    std::vector<GangItem> Items;

    void SetUp() override
    {
        WriteTestCard({100, 50, 3}, At("a.pdf"));
        WriteTestCard({100, 50, 3, 0, 2, false, true}, At("b.pdf"));
        Items = {Item("A", 100, 50, At("a.pdf")), Item("B", 100, 50, At("b.pdf")), Item("C", 100, 50, "")};
    }
};

TEST_F(GangPdfs, APdfPerTemplateEachPieceItsItemsPage)
{
    GangPlan plan;
    plan.Forms = {
        Form(0, Method::OneSided,
             {{0, {20, 20, 50, 100}, false}, {1, {80, 20, 100, 50}, true}, {2, {200, 20, 50, 100}, false}}, 3),
        Form(0, Method::Sheetwise, {{1, {20, 20, 50, 100}, false}}, 3),
        // Turn: the fronts, then behind each on the other half its back.
        Form(0, Method::Turn,
             {{0, {20, 20, 50, 100}, false}, {1, {80, 20, 50, 100}, false}, {0, {552, 20, 50, 100}, false},
              {1, {492, 20, 50, 100}, false}},
             3),
    };
    const std::string lines = WriteGangPdfs(At("sheet.pdf"), Items, plan, Sheets, JobInput{}, false);
    EXPECT_EQ(lines, "面付け    " + At("sheet-1.pdf") + "\n面付け    " + At("sheet-2.pdf") + "\n面付け    " +
                         At("sheet-3.pdf") + "\n");

    // Documents numbered in the order of the items that have a PDF on the template: A /D0, B /D1.
    const struct {
        std::string File;
        std::vector<std::multimap<std::string, std::string>> Pages;
    } cases[] = {
        {"sheet-1.pdf", {{{"/D0P0", "56.69 56.69 198.43 340.16"}, {"/D1P0", "226.77 56.69 510.24 198.43"}}}},
        // B alone: its front, and its back behind it as the sheet turns over left to right.
        {"sheet-2.pdf", {{{"/D0P0", "56.69 56.69 198.43 340.16"}}, {{"/D0P1", "1564.72 56.69 1706.46 340.16"}}}},
        // A has no back: its half of the plate's back stays blank.
        {"sheet-3.pdf",
         {{{"/D0P0", "56.69 56.69 198.43 340.16"}, {"/D1P0", "226.77 56.69 368.50 340.16"},
           {"/D1P1", "1394.65 56.69 1536.38 340.16"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        EXPECT_EQ(std::system(("qpdf --check '" + At(c.File) + "' >/dev/null").c_str()), 0);
        QPDF pdf;
        pdf.processFile(At(c.File).c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        ASSERT_EQ(pages.size(), c.Pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(Painted(pages[p], 50, 100), c.Pages[p]) << "page " << p + 1;
            // Marks in registration colour beside the pieces.
            EXPECT_NE(StreamText(pages[p].getObjectHandle().getKey("/Contents")).find("/Registration CS"),
                      std::string::npos);
        }
    }
    // The back page is the card's magenta one: the second page of B's file, kept whole.
    QPDF two;
    two.processFile(At("sheet-2.pdf").c_str());
    QPDFObjectHandle back =
        QPDFPageDocumentHelper(two).getAllPages()[1].getObjectHandle().getKey("/Resources").getKey("/XObject").getKey(
            "/D0P1");
    EXPECT_EQ(StreamText(back), MagentaBackContent);
}

// The colour bar's 5 mm patches ("14.1732 14.1732 re f") on a template's sheet.
std::size_t PatchesOn(const std::string& path)
{
    const std::vector<std::string> t = FirstPageTokens(path);
    std::size_t patches = 0;
    for (std::size_t k = 2; k + 1 < t.size(); ++k)
        patches += t[k - 2] == "14.1732" && t[k - 1] == "14.1732" && t[k] == "re" && t[k + 1] == "f";
    return patches;
}

TEST_F(GangPdfs, TheColourBarWhereAskedEachInkAtFullAndHalf)
{
    GangPlan plan;
    plan.Forms = {Form(0, Method::OneSided, {{0, {20, 20, 50, 100}, false}, {1, {80, 20, 50, 100}, false}}, 3)};
    WriteGangPdfs(At("plain.pdf"), Items, plan, Sheets, JobInput{}, false);
    WriteGangPdfs(At("bar.pdf"), Items, plan, Sheets, JobInput{}, true);
    EXPECT_EQ(PatchesOn(At("plain-1.pdf")), 0u);
    // The four process inks and the cards' Gold, each at 100 % and at 50 %.
    EXPECT_EQ(PatchesOn(At("bar-1.pdf")), 10u);
    EXPECT_EQ(std::system(("qpdf --check '" + At("bar-1.pdf") + "' >/dev/null").c_str()), 0);
}

TEST_F(GangPdfs, RefusedOverAnInputOrForAPageOfAnotherSize)
{
    EXPECT_EQ(GangPdfPath("/x/sheet.pdf", 2), "/x/sheet-2.pdf");
    EXPECT_EQ(GangPdfPath("plates", 1), "plates-1");
    WriteTestCard({100, 50, 3}, At("sheet-1.pdf"));
    Items[2].Pdf = At("sheet-1.pdf");
    EXPECT_EQ(GangPdfProblem(At("sheet.pdf"), 2, At("items.txt"), Items),
              "--impose: " + At("sheet-1.pdf") + " is the PDF of C");
    Write(At("items-2"), "A 100 50 1000\n");
    EXPECT_EQ(GangPdfProblem(At("items"), 2, At("items-2"), Items), "--impose: " + At("items-2") + " is the items' file");
    EXPECT_EQ(GangPdfProblem(At("other.pdf"), 2, At("items-2"), Items), "");

    GangPlan plan;
    Items[0].Height = 90;
    plan.Forms = {Form(0, Method::OneSided, {{0, {20, 20, 50, 90}, false}}, 3)};
    try {
        WriteGangPdfs(At("out.pdf"), Items, plan, Sheets, JobInput{}, false);
        FAIL() << "written";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  At("a.pdf") + ": page 1 is 100 x 50 mm (height x width), the job 90 x 50 mm");
    }
    EXPECT_FALSE(std::filesystem::exists(At("out-1.pdf")));
}

}  // namespace
}  // namespace tavrino::test
