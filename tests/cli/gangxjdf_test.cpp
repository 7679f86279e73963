// The gang's XJDF: CIP4's own sample and a document of every field read into items and sheets,
// hostile and broken documents refused with the line at fault, and the plan written back valid
// against CIP4's schema, read again into the same items.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/gangxjdf.h"
#include "engine/gangxjdf.h"
#include "engine/imposedsheet.h"
#include "tests/files/scratch.h"

namespace tavrino::test {
namespace {

std::string Document(const std::string& params)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<XJDF JobID=\"j\" Types=\"SheetOptimizing\" xmlns=\"http://www.CIP4.org/JDFSchema_2_0\">\n"
           "<ResourceSet Name=\"SheetOptimizingParams\" Usage=\"Input\"><Resource>\n"
           "<SheetOptimizingParams>\n" +
           params + "</SheetOptimizingParams>\n</Resource></ResourceSet>\n</XJDF>\n";
}

// The CIP4 sample as shipped, read from the schema folder: six items and one sheet, with no
// quantity range, rotation or separations given.
TEST(GangXjdf, CipSampleGivesSixItemsOnItsSheet)
{
    const GangXjdf read = ReadGangXjdf(Read(TAVRINO_SCHEMA_DIR "/SimpleGangIn.xjdf"));
    ASSERT_EQ(read.Problem, "");
    ASSERT_EQ(read.Items.size(), 6u);
    // 333 x 222 pt as a PDF page of that trim comes in: the size fields' hundredths.
    PiecePage page;
    // Bleed equal to trim, so the piece size JobOfPage derives is the trim alone.
    page.Trim = {0, 0, 333, 222};
    page.Bleed = page.Trim;
    const JobInput pdf = JobOfPage({}, page);
    for (std::size_t i = 0; i < read.Items.size(); ++i) {
        const GangItem& item = read.Items[i];
        EXPECT_EQ(item.Name, "Gang_" + std::to_string(i));
        EXPECT_EQ(item.Quantity, 1000u);
        EXPECT_EQ(item.Width, pdf.PieceWidth);
        EXPECT_EQ(item.Height, pdf.PieceHeight);
        // 222 pt is 222 × 25.4 / 72 ≈ 78.3167 mm, kept to the hundredth as 78.32, the same figure
        // the PDF path gives.
        EXPECT_EQ(item.Height, 78.32f);
        // Fields the sample leaves off fall back to the line format's defaults, and no separations
        // means no inks.
        EXPECT_EQ(item.Least, DefaultLeast);
        EXPECT_EQ(item.Most, DefaultMost);
        EXPECT_TRUE(item.MayTurn);
        EXPECT_FALSE(item.Inks);
    }
    ASSERT_EQ(read.Sheets.size(), 1u);
    EXPECT_EQ(read.Sheets[0].LongSide, 1000);
    EXPECT_EQ(read.Sheets[0].ShortSide, 700);
    EXPECT_EQ(read.Sheets[0].Caption, "1000x700");
    // The one sheet takes its caption from its sides and the default gripper margin.
    EXPECT_EQ(read.Sheets[0].Gripper, GripperMargin);
}

TEST(GangXjdf, EveryFieldOfAnElement)
{
    // Sizes are in points, width first: 595.276 × 841.89 pt is 210 × 297 mm, and 155.906 × 257.953
    // pt is 55 × 91 mm. Blanks around PageDimension are accepted. The first element's GeneralID
    // ItemName gives its name, while the card has none and so is named by its GangElementID.
    const GangXjdf read = ReadGangXjdf(Document(
        "<ConvertingConfig SheetWidthMin=\"1763.15\" SheetWidthMax=\"2661.73\" SheetHeightMin=\"1241.57\"\n"
        "  SheetHeightMax=\"1802.83\"/>\n"
        "<GangElement GangElementID=\"Item1\" OrderQuantity=\"5000\" MinQuantity=\"4900\" MaxQuantity=\"5200\"\n"
        "  PageDimension=\" 595.276 841.89 \" RotationPolicy=\"Exact\" SeparationListFront=\"Cyan Magenta Yellow "
        "Black\"\n"
        "  SeparationListBack=\"Black\"><GeneralID IDUsage=\"ItemName\" IDValue=\"チラシ A4\"/></GangElement>\n"
        "<GangElement GangElementID=\"card\" OrderQuantity=\"300\" PageDimension=\"155.906 257.953\" "
        "RotationPolicy=\"Free\"/>\n"));
    ASSERT_EQ(read.Problem, "");
    ASSERT_EQ(read.Items.size(), 2u);
    const GangItem& flyer = read.Items[0];
    EXPECT_EQ(flyer.Name, "チラシ A4");
    EXPECT_EQ(flyer.Width, 210.0f);
    EXPECT_EQ(flyer.Height, 297.0f);
    EXPECT_EQ(flyer.Quantity, 5000u);
    // MinQuantity and MaxQuantity become Count allowances, absolute pieces rather than
    // percentages.
    EXPECT_EQ(flyer.Least, (Allowance{Allowance::Kind::Count, 4900}));
    EXPECT_EQ(flyer.Most, (Allowance{Allowance::Kind::Count, 5200}));
    // RotationPolicy Exact reads as upright and Free as may turn.
    EXPECT_FALSE(flyer.MayTurn);
    ASSERT_TRUE(flyer.Inks);
    // The front count is the number of names in SeparationListFront, here four, and the back count
    // is one.
    EXPECT_EQ(flyer.Inks->Front, 4u);
    EXPECT_EQ(flyer.Inks->Back, 1u);
    const GangItem& card = read.Items[1];
    EXPECT_EQ(card.Name, "card");
    EXPECT_EQ(card.Width, 55.0f);
    EXPECT_EQ(card.Height, 91.0f);
    EXPECT_TRUE(card.MayTurn);
    // The range's two ends, each cut down to the whole mm: 939.0 x 636.0 and 622.0 x 438.0.
    ASSERT_EQ(read.Sheets.size(), 2u);
    // The maxima (2661.73 × 1802.83 pt) give the first sheet and the minima (1763.15 × 1241.57 pt)
    // the second.
    EXPECT_EQ(read.Sheets[0].LongSide, 939);
    EXPECT_EQ(read.Sheets[0].ShortSide, 636);
    EXPECT_EQ(read.Sheets[1].LongSide, 622);
    EXPECT_EQ(read.Sheets[1].ShortSide, 438);
}

struct Refused {
    const char* Params;
    // Params is spliced in by Document(), whose layout fixes these numbers.
    unsigned long long Line;  // in Document(): the first line of Params is line 5; an element's
                              // line is where its start tag ends
    const char* Problem;
};

TEST(GangXjdf, FaultsNameTheirLine)
{
    const Refused cases[] = {
        {"", 4, "SheetOptimizingParams holds no GangElement"},
        {"<GangElement OrderQuantity=\"1\" PageDimension=\"100 100\"/>\n", 5, "a GangElement has no GangElementID"},
        {"<GangElement GangElementID=\"a\" PageDimension=\"100 100\"/>\n", 5, "GangElement a has no OrderQuantity"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"0\" PageDimension=\"100 100\"/>\n", 5,
         "GangElement a: OrderQuantity is not a whole number from 1 to 1000000000"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"1e3\" PageDimension=\"100 100\"/>\n", 5,
         "GangElement a: OrderQuantity is not a whole number from 1 to 1000000000"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\" MinQuantity=\"-1\" PageDimension=\"100 100\"/>\n", 5,
         "GangElement a: MinQuantity is not a whole number from 0 to 1000000000"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\" MinQuantity=\"9\" MaxQuantity=\"8\"\n"
         "  PageDimension=\"100 100\"/>\n",
         6, "GangElement a: nothing lies between MinQuantity and MaxQuantity"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\"/>\n", 5, "GangElement a has no PageDimension"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\" PageDimension=\"100\"/>\n", 5,
         "GangElement a: PageDimension is not a width and a height in points"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\" PageDimension=\"100 -3\"/>\n", 5,
         "GangElement a: PageDimension is not a width and a height in points"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\" PageDimension=\"1e39 100\"/>\n", 5,
         "GangElement a: PageDimension is not a width and a height in points"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\" PageDimension=\"100 100\" RotationPolicy=\"Any\"/>\n",
         5, "GangElement a: RotationPolicy is not Exact (upright) or Free (may turn)"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\" PageDimension=\"100 100\" "
         "SeparationListBack=\"Black\"/>\n",
         5, "GangElement a: SeparationListFront names 1 to 8 separations, SeparationListBack 0 to 8"},
        {"<GangElement GangElementID=\"a\" OrderQuantity=\"10\" PageDimension=\"100 100\"/>\n"
         "<GangElement GangElementID=\"b\" OrderQuantity=\"10\" PageDimension=\"100 100\">\n"
         "  <GeneralID IDUsage=\"ItemName\" IDValue=\"a\"/></GangElement>\n",
         6, "the name a is given twice"},
        {"<ConvertingConfig SheetWidthMax=\"100\"/>\n<GangElement GangElementID=\"a\" OrderQuantity=\"10\" "
         "PageDimension=\"100 100\"/>\n",
         5, "ConvertingConfig has no SheetHeightMax nor SheetHeightMin"},
        {"<ConvertingConfig SheetWidthMax=\"5700\" SheetHeightMax=\"1000\"/>\n<GangElement GangElementID=\"a\" "
         "OrderQuantity=\"10\" PageDimension=\"100 100\"/>\n",
         5, "ConvertingConfig: SheetWidthMax is not a side from 1 to 2000 mm in points"},
    };
    // Each refusal must also leave both Items and Sheets empty, whatever was read before the
    // fault.
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.Params);
        const GangXjdf read = ReadGangXjdf(Document(c.Params));
        EXPECT_EQ(read.Problem, c.Problem);
        EXPECT_EQ(read.BadLine, c.Line);
        EXPECT_TRUE(read.Items.empty());
        EXPECT_TRUE(read.Sheets.empty());
    }
}

TEST(GangXjdf, HostileAndForeignDocumentsRefused)
{
    const std::string element = "<GangElement GangElementID=\"a\" OrderQuantity=\"10\" PageDimension=\"100 100\"/>";
    const struct {
        std::string Text;
        unsigned long long Line;
        std::string Problem;
    } cases[] = {
        // Entities of a DTD, internal or external, are never read: the DTD alone refuses it.
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE XJDF [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n" +
             Document(element).substr(39),
         0, "the document has a DTD, which XJDF does not take"},
        {"<!DOCTYPE XJDF SYSTEM \"file:///etc/passwd\">\n" + Document(element).substr(39), 0,
         "the document has a DTD, which XJDF does not take"},
        {"<JDF xmlns=\"http://www.CIP4.org/JDFSchema_1_1\"/>\n", 1,
         "not an XJDF document (its root is no XJDF of http://www.CIP4.org/JDFSchema_2_0)"},
        {"<XJDF JobID=\"j\" Types=\"SheetOptimizing\"/>\n", 1,
         "not an XJDF document (its root is no XJDF of http://www.CIP4.org/JDFSchema_2_0)"},
        {"<XJDF xmlns=\"http://www.CIP4.org/JDFSchema_2_0\">\n</XJDF>\n", 0, "no SheetOptimizingParams"},
        {"<XJDF xmlns=\"http://www.CIP4.org/JDFSchema_2_0\">\n<SheetOptimizingParams>" + element +
             "</SheetOptimizingParams>\n<SheetOptimizingParams>" + element + "</SheetOptimizingParams></XJDF>",
         3, "more than one SheetOptimizingParams"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const GangXjdf read = ReadGangXjdf(c.Text);
        EXPECT_EQ(read.Problem, c.Problem);
        EXPECT_EQ(read.BadLine, c.Line);
        EXPECT_TRUE(read.Items.empty());
    }
    // Not well-formed: libxml2's words after ours, and its line.
    const GangXjdf broken = ReadGangXjdf("<XJDF xmlns=\"http://www.CIP4.org/JDFSchema_2_0\">\n<Resource>\n</XJDF>\n");
    EXPECT_EQ(broken.Problem.rfind("not well-formed XML: ", 0), 0u) << broken.Problem;
    EXPECT_EQ(broken.BadLine, 3u);
}

TEST(GangXjdf, XmlKnownByItsFirstCharacter)
{
    // Judged by the first character after blanks: a byte-order mark, a declaration or a comment
    // count as XML, while empty text, whitespace alone or item lines with a '<' further on do not.
    for (const char* text : {"<XJDF/>", "\xEF\xBB\xBF<?xml version=\"1.0\"?>", "\n\t <!-- gang -->"})
        EXPECT_TRUE(IsXmlText(text)) << text;
    for (const char* text : {"", "  \n", "# items\nA 91 55 1000\n", "A 91 55 1000 <\n"})
        EXPECT_FALSE(IsXmlText(text)) << text;
}

TEST(GangXjdf, FileReadAsItsContentSays)
{
    // Item-line text goes down the line path, which gives no sheets. "0 * 0 4/4" is MIN 0 pieces,
    // no upper limit, upright, and four colours on each side.
    const GangXjdf lines = ReadGangFile("# two cards\nA 91 55 1000\nB 91 55 2000 0 * 0 4/4\n");
    ASSERT_EQ(lines.Problem, "");
    ASSERT_EQ(lines.Items.size(), 2u);
    EXPECT_EQ(lines.Items[1].Quantity, 2000u);
    EXPECT_FALSE(lines.Items[1].MayTurn);
    EXPECT_TRUE(lines.Sheets.empty());
    const GangXjdf bad = ReadGangFile("A 91 55 1000\nB 91\n");
    EXPECT_EQ(bad.BadLine, 2u);
    EXPECT_EQ(bad.Problem, "width is missing");
    EXPECT_TRUE(bad.Items.empty());
    // The same function sends XJDF content down the XJDF path.
    EXPECT_EQ(ReadGangFile(Read(TAVRINO_SCHEMA_DIR "/SimpleGangIn.xjdf")).Items.size(), 6u);
}

TEST(GangXjdf, SheetsOfTheListWhereTheirSidesAreTheXjdfs)
{
    // The XJDF's 939 × 636 sheet matches list[1] by its sides, so the list's entry and its tariff
    // take its place. 1000 × 700 finds no match in list, so it is kept as the XJDF gives it, with
    // no price. An empty XJDF list yields the whole catalogue with its prices.
    const Catalogue list{SheetCatalogue[0], {"菊全", 939, 636, {1, 1}, 12}};
    const Tariffs prices{std::nullopt, Tariff{2400, 6500, 820, 0}};
    const Catalogue xjdf{{"939x636", 939, 636}, {"1000x700", 1000, 700}};
    const GangSheets gang = SheetsOfGang(xjdf, list, prices);
    ASSERT_EQ(gang.Sheets.size(), 2u);
    EXPECT_EQ(gang.Sheets[0], list[1]);
    EXPECT_EQ(gang.Prices[0], prices[1]);
    EXPECT_EQ(gang.Sheets[1], xjdf[1]);
    EXPECT_EQ(gang.Prices[1], std::nullopt);
    const GangSheets none = SheetsOfGang({}, list, prices);
    EXPECT_EQ(none.Sheets, list);
    EXPECT_EQ(none.Prices, prices);
}

// A plan of two templates on two sheets: three items, one of a name that is no NMTOKEN.
struct PlanFixture {
    // Item 0's name is not an NMTOKEN, and item 2's name is "Item1". The report test expects item
    // 0's piece under GangElementID "Item1_".
    std::vector<GangItem> Items{
        {"名刺", 91, 55, 1000, DefaultLeast, DefaultMost, true, std::nullopt, ""},
        {"flyer", 297, 210, 4000, {Allowance::Kind::Count, 3900}, {Allowance::Kind::Count, 4200}, false, Colours{4, 4}, ""},
        {"Item1", 100, 100, 500, DefaultLeast, DefaultMost, true, std::nullopt, ""},
    };
    Catalogue Sheets{SheetCatalogue[0], SheetCatalogue[1]};
    GangPlan Plan;

    PlanFixture()
    {
        // Groups pair colours with item indices: items 0 and 2 print 4/0 and item 1 prints 4/4.
        // Counts, indexed by item, match the pieces: form a holds two of item 0 (one turned 91 ×
        // 55) and one of item 2.
        Plan.Groups = {{Colours{4, 0}, {0, 2}}, {Colours{4, 4}, {1}}};
        GangForm a;
        a.Sheet = 0;
        a.Of = Method::OneSided;
        a.Counts = {2, 0, 1};
        a.Pieces = {{0, {10, 10, 55, 91}, false}, {0, {65, 10, 91, 55}, true}, {2, {200, 10, 100, 100}, false}};
        // 500 press sheets × 2 cards gives the 1000 of item 0, and × 1 gives the 500 of item 2;
        // form b's 4000 × 1 gives item 1's 4000, matching Plan.Items.
        a.PressSheets = 500;
        GangForm b;
        b.Sheet = 1;
        b.Of = Method::Sheetwise;
        b.Counts = {0, 1, 0};
        b.Pieces = {{1, {5, 12, 210, 297}, false}};
        b.PressSheets = 4000;
        Plan.Forms = {a, b};
        Plan.Items = {{1000, 0}, {4000, 0}, {500, 0}};
    }
};

TEST(GangXjdf, ReportValidAgainstCipSchemaWithItsFigures)
{
    const PlanFixture f;
    const std::string text = GangXjdfText(f.Items, f.Sheets, f.Plan);
    ScratchDirectory scratch;
    const std::string path = (scratch.Path() / "plan.xjdf").string();
    Write(path, text);
    // xmllint must be on the PATH. Exit status 0 means the document validated, and its messages
    // are discarded.
    EXPECT_EQ(std::system(("xmllint --noout --schema '" TAVRINO_SCHEMA_DIR "/xjdf.xsd' '" + path + "' 2>/dev/null").c_str()),
              0)
        << text;
    // Area: (2 × 91 × 55 + 100 × 100) × 500 + 297 × 210 × 4000 over 622 × 438 × 500 +
    // 633 × 468 × 4000 (Ａ判半裁, ｷｸ判半裁).
    EXPECT_NE(text.find("<SheetOptimizingReport AreaUse=\"0.1964\" OrderQuantity=\"5500\" Positions=\"4\" "
                        "PrintedWaste=\"0.0000\" UniquePositions=\"3\" VolumeUse=\"1.0000\" WasteQuantity=\"0\"/>"),
              std::string::npos)
        << text;
    // Item 0's turned piece spans 65 to 156 mm across and 10 to 65 mm up, which is 184.252,
    // 28.346, 442.205 and 184.252 pt at 72 / 25.4. OrderQuantity 5500 is 1000 + 4000 + 500, and
    // the area figure is 259,485,000 mm² over 1,321,194,000 mm².
    EXPECT_NE(text.find("<Position AbsoluteBox=\"184.252 28.346 442.205 184.252\" GangElementID=\"Item1_\" "
                        "Orientation=\"Rotate90\"/>"),
              std::string::npos)
        << text;
    // Form b's 4000 press sheets, and its Sheetwise method written as WorkAndBack.
    EXPECT_NE(text.find("<PartAmount Amount=\"4000\"/>"), std::string::npos);
    EXPECT_NE(text.find("WorkStyle=\"WorkAndBack\""), std::string::npos);
}

TEST(GangXjdf, ReportReadsBackAsItsItems)
{
    PlanFixture f;
    // Each pair is pieces made, then those over the order. The overs 100 + 0 + 50 over 5650 made
    // give 0.0265, and 1 − 0.0265 gives the VolumeUse.
    f.Plan.Items = {{1100, 100}, {4000, 0}, {550, 50}};
    const std::string text = GangXjdfText(f.Items, f.Sheets, f.Plan);
    EXPECT_NE(text.find("PrintedWaste=\"0.0265\""), std::string::npos) << text;  // 150 of 5650
    EXPECT_NE(text.find("VolumeUse=\"0.9735\""), std::string::npos) << text;
    const GangXjdf read = ReadGangXjdf(text);
    ASSERT_EQ(read.Problem, "");
    ASSERT_EQ(read.Items.size(), f.Items.size());
    for (std::size_t i = 0; i < f.Items.size(); ++i) {
        SCOPED_TRACE(f.Items[i].Name);
        const GangItem& back = read.Items[i];
        EXPECT_EQ(back.Name, f.Items[i].Name);
        EXPECT_EQ(back.Height, f.Items[i].Height);
        EXPECT_EQ(back.Width, f.Items[i].Width);
        EXPECT_EQ(back.Quantity, f.Items[i].Quantity);
        EXPECT_EQ(back.MayTurn, f.Items[i].MayTurn);
        // The bounds are compared through RangeOf rather than as Allowance values, so only the
        // resolved least and most must survive the round trip.
        EXPECT_EQ(RangeOf(back)->Least, RangeOf(f.Items[i])->Least);
        EXPECT_EQ(RangeOf(back)->Most, RangeOf(f.Items[i])->Most);
    }
    // Item 0 had no inks, but it reads back with its group's four front colours.
    EXPECT_EQ(read.Items[1].Inks->Back, 4u);
    EXPECT_EQ(read.Items[0].Inks->Front, 4u);
    ASSERT_EQ(read.Sheets.size(), 2u);
    // The sheets read back have the catalogue sides they were written with.
    EXPECT_EQ(read.Sheets[0].LongSide, SheetCatalogue[0].LongSide);
    EXPECT_EQ(read.Sheets[1].ShortSide, SheetCatalogue[1].ShortSide);
}

}  // namespace
}  // namespace tavrino::test
