// The cut sheet: one placement whatever page is laid, cuts that pass between the pieces in every
// layout and method, the plate's backs named after their fronts, and the files' texts.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/cff2.h"
#include "engine/cutsheet.h"
#include "engine/halves.h"
#include "engine/imposition.h"
#include "engine/jdf.h"
#include "engine/ppf.h"

namespace tavrino {
namespace {

JobInput Job(float height, float width)
{
    JobInput job;
    job.PieceHeight = height;
    job.PieceWidth = width;
    return job;
}

struct Laying {
    const char* Name;
    JobInput Job;
    std::size_t Sheet;
    Layouts Kind;
    std::optional<Method> Way;
    std::size_t Cuts;
};

const std::vector<Laying> Layings{
    {"grid", Job(100, 50), 0, Layouts::Grid, std::nullopt, 0},
    {"two blocks", Job(91, 55), 2, Layouts::Mixed, Method::Sheetwise, 1},
    {"best guillotine, three cuts", Job(91, 55), 2, Layouts::Optimal, std::nullopt, 3},
    {"die-cut, proven by cuts", Job(91, 55), 3, Layouts::Any, Method::OneSided, 0},
    // The line between the halves, then the half's cuts in each half.
    {"turn, best guillotine", Job(55, 91), 1, Layouts::Optimal, Method::Turn, 3},
    {"tumble, two blocks", Job(91, 55), 0, Layouts::Mixed, Method::Tumble, 3},
    {"turn, grid", Job(100, 148), 4, Layouts::Grid, Method::Turn, 1},
};

// The laying as the command lays it: the list laid whole, `pages` by the method.
MethodImposition Laid(const Laying& l, const std::vector<PiecePage>& pages, const std::array<int, 2>& turns)
{
    return ImposeByMethod(l.Job, SheetCatalogue[l.Sheet], PlaceInList(l.Job, SheetCatalogue, l.Sheet, l.Kind), l.Kind,
                          l.Way, pages, turns);
}

MethodImposition Blank(const Laying& l)
{
    return Laid(l, std::vector<PiecePage>(2, BlankPage(l.Job)), {0, 0});
}

// Whether the open segment of the cut passes through the inside of the rectangle. A piece's edge
// in points is its place plus its size, each converted from mm, so it may lie a rounding (well
// under a nanometre) past the cut made at the sum in mm: that is on the edge, not through it.
bool Crosses(const Cut& c, const Rect& r)
{
    constexpr double edge = 1e-9;  // points
    const double x0 = r.X + edge, x1 = r.X + r.Width - edge, y0 = r.Y + edge, y1 = r.Y + r.Height - edge;
    if (c.X1 == c.X2)
        return x0 < c.X1 && c.X1 < x1 && std::min(c.Y1, c.Y2) < y1 && y0 < std::max(c.Y1, c.Y2);
    return y0 < c.Y1 && c.Y1 < y1 && std::min(c.X1, c.X2) < x1 && x0 < std::max(c.X1, c.X2);
}

TEST(CutSheet, ThePlacementIsTheSameWhateverPageIsLaid)
{
    for (const Laying& l : Layings) {
        SCOPED_TRACE(l.Name);
        // The customer's page: bleed all round, shown turned by /Rotate, so its matrix differs.
        const double b = PointsOf(3);
        PiecePage page{{b, b, b + PointsOf(l.Job.PieceHeight), b + PointsOf(l.Job.PieceWidth)},
                       {0, 0, 2 * b + PointsOf(l.Job.PieceHeight), 2 * b + PointsOf(l.Job.PieceWidth)},
                       90};
        const std::optional<int> upright = UprightTurns(page, l.Job);
        ASSERT_TRUE(upright);
        const MethodImposition customer = Laid(l, {page, page}, {*upright, *upright});
        const MethodImposition blank = Blank(l);
        ASSERT_TRUE(customer.Sheet && blank.Sheet);
        const CutSheet a = CutSheetOf(customer, l.Job, SheetCatalogue[l.Sheet]);
        const CutSheet c = CutSheetOf(blank, l.Job, SheetCatalogue[l.Sheet]);
        ASSERT_EQ(a.Pieces.size(), c.Pieces.size());
        ASSERT_EQ(a.Pieces.size(), customer.Sheet->Front.Pieces.size());
        for (std::size_t i = 0; i < a.Pieces.size(); ++i) {
            const Rect& pdf = customer.Sheet->Front.Pieces[i].Trim;
            EXPECT_EQ(a.Pieces[i].Trim.X, pdf.X);
            EXPECT_EQ(a.Pieces[i].Trim.Y, pdf.Y);
            EXPECT_EQ(c.Pieces[i].Trim.X, pdf.X);
            EXPECT_EQ(c.Pieces[i].Trim.Y, pdf.Y);
            EXPECT_EQ(c.Pieces[i].Trim.Width, pdf.Width);
            EXPECT_EQ(c.Pieces[i].Trim.Height, pdf.Height);
            EXPECT_EQ(a.Pieces[i].Quarters, c.Pieces[i].Quarters);
            EXPECT_EQ(a.Pieces[i].Name, c.Pieces[i].Name);
        }
        EXPECT_EQ(PpfText(a), PpfText(c));
    }
}

TEST(CutSheet, CutsPassBetweenThePiecesAcrossThePaper)
{
    for (const Laying& l : Layings) {
        SCOPED_TRACE(l.Name);
        const MethodImposition laid = Blank(l);
        ASSERT_TRUE(laid.Sheet);
        const ImposedSide& side = laid.Sheet->Front;
        EXPECT_EQ(laid.Cuts.size(), l.Cuts);
        for (const Cut& c : laid.Cuts) {
            EXPECT_TRUE(c.X1 == c.X2 || c.Y1 == c.Y2);
            for (const double x : {c.X1, c.X2})
                EXPECT_TRUE(x >= 0 && x <= side.Width);
            for (const double y : {c.Y1, c.Y2})
                EXPECT_TRUE(y >= 0 && y <= side.Height);
            for (const PiecePlacement& p : side.Pieces)
                EXPECT_FALSE(Crosses(c, p.Trim)) << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
        }
        const bool halves = l.Way && LaysHalves(*l.Way);
        if (halves) {
            // The line between the halves first, across the whole sheet; the backs' half cut as the
            // fronts' mirrored.
            const Cut& first = laid.Cuts.front();
            const bool turn = *l.Way == Method::Turn;
            EXPECT_EQ(first.X1, turn ? side.Width / 2 : 0);
            EXPECT_EQ(first.Y2, turn ? side.Height : side.Height / 2);
            const std::size_t each = (laid.Cuts.size() - 1) / 2;
            ASSERT_EQ(laid.Cuts.size(), 1 + 2 * each);
            for (std::size_t i = 1; i <= each; ++i) {
                const Cut& f = laid.Cuts[i];
                const Cut& b = laid.Cuts[i + each];
                EXPECT_DOUBLE_EQ(turn ? b.X1 : b.Y1, turn ? side.Width - f.X1 : side.Height - f.Y1);
            }
        }
    }
}

TEST(CutSheet, ThePlatesBacksAreNamedAfterTheirFronts)
{
    const Laying& turn = Layings[4];
    const MethodImposition laid = Blank(turn);
    ASSERT_TRUE(laid.Sheet);
    const CutSheet sheet = CutSheetOf(laid, turn.Job, SheetCatalogue[turn.Sheet]);
    const std::size_t half = sheet.Pieces.size() / 2;
    ASSERT_EQ(sheet.Pieces.size(), 2 * half);
    for (std::size_t i = 0; i < half; ++i)
        EXPECT_EQ(sheet.Pieces[half + i].Name, sheet.Pieces[i].Name + "B");
}

TEST(CutSheet, DecimalTextKeepsThreeDecimalsAtMost)
{
    const std::vector<std::pair<double, std::string>> cases{
        {0, "0"},         {-0.0, "0"},        {-0.0001, "0"},      {841.8897637795, "841.89"},
        {1.5, "1.5"},     {1794.33070866, "1794.331"}, {12, "12"}, {-28.3464566929, "-28.346"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DecimalText(value), text) << value;
}

TEST(CutSheet, TextsOfTheFilesFromOneSheet)
{
    CutSheet sheet{"91x55", "菊(半)",  PointsOf(636), PointsOf(469), PointsOf(55), PointsOf(91),
                   {{{PointsOf(10), PointsOf(20), PointsOf(55), PointsOf(91)}, 0, "1"},
                    {{PointsOf(100), PointsOf(20), PointsOf(91), PointsOf(55)}, 1, "2"}},
                   {{PointsOf(80), 0, PointsOf(80), PointsOf(469)}}};
    const std::string ppf = PpfText(sheet);
    // Seven-bit text: the caption's parentheses escaped, its other bytes in octal.
    EXPECT_NE(ppf.find("/CIP3AdmSheetName (\\350\\217\\212\\(\\345\\215\\212\\)) def\n"), std::string::npos);
    EXPECT_NE(ppf.find("CIP3BeginCutBlock\n/CIP3BlockTrf [0 1 -1 0 541.417 56.693] def\n"
                       "/CIP3BlockSize [155.906 257.953] def\n/CIP3BlockType /CutBlock def\n"
                       "/CIP3BlockName (2) def\nCIP3EndCutBlock\n"),
              std::string::npos)
        << ppf;
    const std::string jdf = JdfText(sheet);
    EXPECT_NE(jdf.find("DescriptiveName=\"菊(半)\""), std::string::npos);
    EXPECT_NE(jdf.find("<Cut StartPosition=\"226.772 0\" WorkingPath=\"0 1329.449\" WorkingDirection=\"Top\"/>"),
              std::string::npos)
        << jdf;
    const std::string xjdf = XjdfText(sheet);
    EXPECT_NE(xjdf.find("Types=\"Cutting Cutting\""), std::string::npos);
    EXPECT_NE(xjdf.find("<CutBlock BlockName=\"2\" Box=\"283.465 56.693 541.417 212.598\"/>"), std::string::npos)
        << xjdf;
    const std::string cff2 = Cff2Text(sheet);
    EXPECT_NE(cff2.find("MAIN,91x55\nUM\nLL,0,0\nUR,636,469\nSCALE,1,1\nC,ONEUP,10,20,0,1,1\nC,ONEUP,191,20,90,1,1\n"
                        "END\n$EOF\n"),
              std::string::npos)
        << cff2;
    EXPECT_EQ(RuleLength(sheet), 2 * 2 * (55.0 + 91.0));
}

}  // namespace
}  // namespace tavrino
