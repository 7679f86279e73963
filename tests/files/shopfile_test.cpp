// The shop's file: its sheets read by the profile rules with the lines that are wrong named, and
// the list written back keeping what a person wrote beside it.
#include "files/error.h"
#include "files/shopfile.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <utility>
#include <sstream>
#include <string>

using namespace std::string_literals;

namespace tavrino {
namespace {

// A file as a shop writes it by hand: comments, names in other cases, blanks, a section of its
// own the list does not know.
constexpr std::string_view HandWritten =
    "; our presses\n"
    "[Sheet1]\n"
    "Caption=四六判半裁\n"
    "Long=788\n"
    "Short=545\n"
    "Gripper=12        ; 咥え代 in mm (default 10)\n"
    "Parent=四六判     ; 四六判, 菊判, A判 or B判\n"
    "Cuts=2\n"
    "plate = 2400 ; 版代\n"
    "Base=6500\n"
    "RUN=820\n"
    "Cutting=2000\n"
    "\n"
    "[Press room]\n"
    "Press=SM74\n"
    "a line of our own\n"
    "[sheet2]\n"
    "  CAPTION = 菊全 \n"
    "long=939\n"
    "SHORT=636\n"
    "\n"
    "[Sheet3]\n"
    "Caption=A判４裁\n"
    "Long=440\n"
    "Short=312\n"
    "Parent=A判\n"
    "Cuts=4\n";

// The catalogue HandWritten must read as. Only the three sheet sections count, in file order, and
// [Press room] with its lines adds nothing. In the braces after the sides, Parent=四六判 with Cuts=2
// becomes {0, 2}, and Parent=A判 with Cuts=4 becomes {2, 4}, the index following the order of the
// parents in the error message below. [sheet2] has neither key and reads as {}, and without a
// Gripper key it gets 10.
const Catalogue HandWrittenSheets{
    {"四六判半裁", 788, 545, {0, 2}, 12},
    {"菊全", 939, 636, {}, 10},
    {"A判４裁", 440, 312, {2, 4}, 10},
};

TEST(ShopText, ReadsTheSheetsByTheProfileRules)
{
    const ShopList read = ReadShopText(HandWritten);
    // ASSERT stops the test before the sheets of a failed read are compared; the streamed message
    // is built only on failure, when Error holds a value, so *read.Error is valid there.
    ASSERT_FALSE(read.Error) << ShopErrorText(*read.Error);
    EXPECT_EQ(read.Sheets, HandWrittenSheets);
    // Keys match in any case and with blanks around them, and a ';' after a value starts a
    // comment. So "plate = 2400 ; 版代" and "RUN=820" give Sheet1's tariff in the order Plate, Base,
    // Run, Cutting, while the two sheets without tariff keys get nullopt.
    EXPECT_EQ(read.Prices, (Tariffs{Tariff{2400, 6500, 820, 2000}, std::nullopt, std::nullopt}));
}

TEST(ShopText, WithoutSheetOneTheFileGivesNoSheets)
{
    // An empty text reads as an empty catalogue. The second text has a section and a key but no
    // [Sheet1], and that is no error, unlike a [Sheet2] with no [Sheet1] before it among the bad
    // cases below.
    EXPECT_EQ(ReadShopText("").Sheets, Catalogue{});
    const ShopList others = ReadShopText("; nothing yet\n[Notes]\nPress=SM74\n");
    EXPECT_EQ(others.Sheets, Catalogue{});
    EXPECT_FALSE(others.Error);
}

// A byte order mark is UTF-8's own; the sheets read as without it, and the writer keeps it.
TEST(ShopText, AByteOrderMarkIsTaken)
{
    const std::string marked = "\xEF\xBB\xBF" + std::string(HandWritten);
    const ShopList read = ReadShopText(marked);
    ASSERT_FALSE(read.Error) << ShopErrorText(*read.Error);
    EXPECT_EQ(read.Sheets, HandWrittenSheets);
    // The write goes over the marked text itself, so the writer meets the mark as part of the file
    // it keeps.
    const std::string written = WriteShopText(marked, read.Sheets, read.Prices);
    EXPECT_TRUE(written.starts_with("\xEF\xBB\xBF; our presses\n[Sheet1]\n")) << written;
    // The search starts at 20. The mark is 3 bytes and "; our presses\n" is 14, so the first
    // [Sheet1] spans bytes 17 to 24, and a search starting inside it can find only a second copy.
    EXPECT_EQ(written.find("[Sheet1]", 20), std::string::npos) << "a second [Sheet1]: " << written;
    EXPECT_EQ(ReadShopText(written).Sheets, HandWrittenSheets);
}

// One refused text. Name labels the failure, Line is the 1-based line the error names, and Message
// is the whole text ShopErrorText gives for that error.
struct BadCase {
    const char* Name;
    std::string Text;
    std::size_t Line;
    const char* Message;
};

// Each wrong line of an otherwise good sheet, with what the command says of it.
TEST(ShopText, AWrongLineIsNamedAndNoSheetIsTaken)
{
    const std::string head = "[Sheet1]\nCaption=A\nLong=788\nShort=545\n[Sheet2]\n";  // lines 1–5
    const BadCase cases[] = {
        {"no caption", head + "Long=788\nShort=545\n", 5,
         "line 5: Caption is missing: it must be printable UTF-8 text on one line, no blank at its ends nor before "
         "a ';'"},
        {"empty caption", head + "Caption=\nLong=788\nShort=545\n", 6,
         "line 6: Caption must be printable UTF-8 text on one line, no blank at its ends nor before a ';'"},
        {"no short side", head + "Caption=B\nLong=788\n", 5,
         "line 5: Short is missing: it must be whole mm from 1 to 2000"},
        {"a side in words", head + "Caption=B\nLong=long\nShort=545\n", 7,
         "line 7: Long must be whole mm from 1 to 2000"},
        {"a side too long", head + "Caption=B\nLong=2001\nShort=545\n", 7,
         "line 7: Long must be whole mm from 1 to 2000"},
        {"a side of 0", head + "Caption=B\nLong=788\nShort=0\n", 8, "line 8: Short must be whole mm from 1 to 2000"},
        {"short longer", head + "Caption=B\nLong=545\nShort=788\n", 8, "line 8: Short must not be longer than Long"},
        {"gripper 51", head + "Caption=B\nLong=788\nShort=545\nGripper=51\n", 9,
         "line 9: Gripper must be whole mm from 0 to 50"},
        {"no such parent", head + "Caption=B\nLong=788\nShort=545\nParent=C判\nCuts=2\n", 9,
         "line 9: Parent must be empty or one of 四六判 菊判 A判 B判"},
        {"no cuts", head + "Caption=B\nLong=788\nShort=545\nParent=四六判\n", 5,
         "line 5: Cuts is missing: it must be a whole number from 1 to 64"},
        {"cuts 65", head + "Caption=B\nLong=788\nShort=545\nParent=四六判\nCuts=65\n", 10,
         "line 10: Cuts must be a whole number from 1 to 64"},
        {"larger than its parent", head + "Caption=B\nLong=900\nShort=545\nParent=A判\nCuts=2\n", 9,
         "line 9: Parent is smaller than the sheet"},
        {"a tariff without its run", head + "Caption=B\nLong=788\nShort=545\nPlate=2400\nBase=6500\nCutting=0\n", 5,
         "line 5: Run is missing: it must be whole yen from 0 to 10000000; a tariff gives Plate and Cutting with "
         "Base and Run or with RunPerSheet, the other keys only with them"},
        {"a minimum without a tariff", head + "Caption=B\nLong=788\nShort=545\nMinimum=5500\n", 5,
         "line 5: Plate is missing: it must be whole yen from 0 to 10000000; a tariff gives Plate and Cutting with "
         "Base and Run or with RunPerSheet, the other keys only with them"},
        {"base beside a rate a sheet", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nBase=1\nRunPerSheet=0.82\nCutting=1\n",
         10, "line 10: Base goes without RunPerSheet, which takes its place"},
        {"a rate of three decimals", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nRunPerSheet=0.825\nCutting=1\n",
         10,
         "line 10: RunPerSheet must be yen to 0.01 from 0 to 1000000 a sheet, or rising tiers from a run length on: "
         "1.2,5000:0.95"},
        {"tiers not rising", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nRunPerSheet=1,5000:0.9,5000:0.8\nCutting=1\n",
         10,
         "line 10: RunPerSheet must be yen to 0.01 from 0 to 1000000 a sheet, or rising tiers from a run length on: "
         "1.2,5000:0.95"},
        {"a percentage over 100", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nBase=1\nRun=1\nCutting=1\nSparePercent=100.01\n",
         13, "line 13: SparePercent must be a percentage to 0.01 from 0 to 100"},
        {"a spare unit of 0", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nBase=1\nRun=1\nCutting=1\nSpareUnit=0\n",
         13, "line 13: SpareUnit must be whole sheets from 1 to 1000000"},
        {"thin paper to 0.01", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nBase=1\nRun=1\nCutting=1\nThinPaper=52.35\n",
         13, "line 13: ThinPaper must be g/m² to 0.1 from 0.1 to 10000"},
        {"a plate in words", head + "Caption=B\nLong=788\nShort=545\nPlate=two\nBase=1\nRun=1\nCutting=1\n", 9,
         "line 9: Plate must be whole yen from 0 to 10000000"},
        {"a base below 0", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nBase=-1\nRun=1\nCutting=1\n", 10,
         "line 10: Base must be whole yen from 0 to 10000000"},
        {"cutting over the limit", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nBase=1\nRun=1\nCutting=10000001\n",
         12,
         "line 12: Cutting must be whole yen from 0 to 10000000"},
        {"a side in hex", head + "Caption=B\nLong=0x314\nShort=545\n", 7, "line 7: Long must be whole mm from 1 to 2000"},
        {"a plate in hex", head + "Caption=B\nLong=788\nShort=545\nPlate=0x10\nBase=1\nRun=1\nCutting=1\n", 9,
         "line 9: Plate must be whole yen from 0 to 10000000"},
        {"a side with a sign", head + "Caption=B\nLong=+788\nShort=545\n", 7,
         "line 7: Long must be whole mm from 1 to 2000"},
        {"a caption in Shift-JIS", head + "Caption=\x8el\x98Z\x94\xbb\nLong=788\nShort=545\n", 6,
         "line 6: not UTF-8 text"},
        {"a comment in Latin-1", "; caf\xE9\n" + head, 1, "line 1: not UTF-8 text"},
        {"UTF-16", "\xFF\xFE[\0S\0h\0e\0e\0t\0001\0]\0\n\0"s, 1, "line 1: the file is UTF-16: save it as UTF-8"},
        {"UTF-16 without its mark", "[\0S\0h\0e\0e\0t\0001\0]\0\n\0"s, 1,
         "line 1: the file is UTF-16: save it as UTF-8"},
        {"a key before any section", "Long=788\n" + head, 1, "line 1: Long stands before the first section"},
        {"a section without its ]", head + "Caption=B\nLong=788\nShort=545\n[Sheet3\n", 9,
         "line 9: a section's name without its ']'"},
        {"a number with a zero first", head + "Caption=B\nLong=788\nShort=545\n[Sheet03]\n", 9,
         "line 9: [Sheet03] is not a sheet's section: [Sheet1] to [Sheet12]"},
        {"a blank in the name", "[Sheet 1]\nCaption=A\nLong=788\nShort=545\n", 1,
         "line 1: [Sheet 1] is not a sheet's section: [Sheet1] to [Sheet12]"},
        {"past the most sheets", head + "Caption=B\nLong=788\nShort=545\n[Sheet13]\n", 9,
         "line 9: [Sheet13] is not a sheet's section: [Sheet1] to [Sheet12]"},
        {"sheet 0", "[Sheet0]\n", 1, "line 1: [Sheet0] is not a sheet's section: [Sheet1] to [Sheet12]"},
        {"a section twice", head + "Caption=B\nLong=788\nShort=545\n[sheet2]\nCaption=C\n", 9,
         "line 9: [sheet2] comes twice"},
        {"a key twice", head + "Caption=B\nLong=788\nShort=545\nRun=1\nrun=2\n", 10,
         "line 10: run comes twice in its section"},
        {"a key no sheet has", head + "Caption=B\nGriper=12\nLong=788\nShort=545\n", 7,
         "line 7: Griper is not a key of a sheet: Caption Long Short Gripper Parent Cuts Plate Base Run Cutting "
         "RunPerSheet Minimum SparePerColour SparePercent FinishSparePercent SpareUnit Imposition SpecialInkPercent "
         "ThinPaper ThinPaperPercent ThickPaper ThickPaperPercent"},
        {"a line that is no key", head + "Caption=B\nLong 788\nShort=545\n", 7, "line 7: not KEY=VALUE"},
        {"a number missing", head + "Caption=B\nLong=788\nShort=545\n[Sheet4]\nCaption=D\nLong=2\nShort=1\n", 9,
         "line 9: a sheet's section after a missing [Sheet3]"},
        {"only sheet 2", "[Sheet2]\nCaption=B\nLong=2\nShort=1\n", 1,
         "line 1: a sheet's section after a missing [Sheet1]"},
    };
    // Any error drops the whole read: Sheets and Prices come back empty even though head's Sheet1
    // alone is good, so in these cases no part of the file is returned.
    for (const BadCase& c : cases) {
        const ShopList read = ReadShopText(c.Text);
        ASSERT_TRUE(read.Error) << c.Name;
        EXPECT_EQ(read.Error->Line, c.Line) << c.Name;
        EXPECT_EQ(ShopErrorText(*read.Error), c.Message) << c.Name;
        EXPECT_EQ(read.Sheets, Catalogue{}) << c.Name;
        EXPECT_EQ(read.Prices, Tariffs{}) << c.Name;
    }
}

TEST(ShopText, WritesANewFileInTheListsOrder)
{
    // Into an empty text the writer puts each sheet in list order, with its keys in the order
    // Caption, Long, Short, Gripper, Parent, Cuts, and writes defaults out: the second sheet,
    // which has no parent, gets Gripper=10, an empty Parent= and Cuts=1.
    EXPECT_EQ(WriteShopText("", HandWrittenSheets, {}),
              "[Sheet1]\nCaption=四六判半裁\nLong=788\nShort=545\nGripper=12\nParent=四六判\nCuts=2\n"
              "[Sheet2]\nCaption=菊全\nLong=939\nShort=636\nGripper=10\nParent=\nCuts=1\n"
              "[Sheet3]\nCaption=A判４裁\nLong=440\nShort=312\nGripper=10\nParent=A判\nCuts=4\n");
    // SheetCatalogue must come back unchanged through a write into an empty text followed by a
    // read.
    EXPECT_EQ(ReadShopText(WriteShopText("", SheetCatalogue, {})).Sheets, SheetCatalogue);
    // A tariff follows its sheet's keys as Plate, Base, Run, Cutting, and a Cutting of 0 is still
    // written.
    EXPECT_EQ(WriteShopText("", {HandWrittenSheets[1]}, {Tariff{2400, 6500, 820, 0}}),
              "[Sheet1]\nCaption=菊全\nLong=939\nShort=636\nGripper=10\nParent=\nCuts=1\n"
              "Plate=2400\nBase=6500\nRun=820\nCutting=0\n");
}

// A sheet moved in the list takes its tariff along; a sheet without one leaves none behind.
TEST(ShopText, TariffsFollowTheirSheets)
{
    // Tariff fields run Plate, Base, Run, Cutting, as the written keys show.
    const Tariffs prices{Tariff{2400, 6500, 820, 2000}, Tariff{3000, 7000, 900, 0}};
    const std::string two = WriteShopText("", {HandWrittenSheets[0], HandWrittenSheets[1]}, prices);
    // The second write goes over the first one's text with the list reversed. The reader must then
    // find each tariff beside its own sheet, not left at its old section number.
    const std::string swapped =
        WriteShopText(two, {HandWrittenSheets[1], HandWrittenSheets[0]}, {prices[1], prices[0]});
    const ShopList read = ReadShopText(swapped);
    EXPECT_EQ(read.Sheets, (Catalogue{HandWrittenSheets[1], HandWrittenSheets[0]}));
    EXPECT_EQ(read.Prices, (Tariffs{prices[1], prices[0]}));
    // Cutting the list down to one sheet without a tariff must read without error and leave no
    // tariff for that sheet.
    const ShopList dropped = ReadShopText(WriteShopText(swapped, {HandWrittenSheets[1]}, {std::nullopt}));
    EXPECT_FALSE(dropped.Error);
    EXPECT_EQ(dropped.Prices, Tariffs{std::nullopt});
}

// What did not change keeps its line, comment and all; what the list does not know stays; the
// sections past a shorter list go.
TEST(ShopText, WritingKeepsWhatAPersonWrote)
{
    // The list keeps Sheet1 as it was and puts the file's third sheet second, with Gripper changed
    // from 10 to 8, so the writer must rewrite [sheet2] and drop [Sheet3].
    Catalogue two{HandWrittenSheets[0], HandWrittenSheets[2]};
    two[1].Gripper = 8;
    // Sheet1's tariff as read from the file, so its lines need no change; the second sheet has
    // none.
    const Tariffs prices{ReadShopText(HandWritten).Prices[0], std::nullopt};
    const std::string written = WriteShopText(HandWritten, two, prices);
    // Unchanged values keep their lines byte for byte, including the padding and comment after
    // Gripper=12.
    EXPECT_NE(written.find("Gripper=12        ; 咥え代 in mm (default 10)\n"), std::string::npos) << written;
    // [Press room] is not a sheet's section, so it passes through together with its line that is
    // not KEY=VALUE.
    EXPECT_NE(written.find("[Press room]\nPress=SM74\na line of our own\n"), std::string::npos) << written;
    EXPECT_NE(written.find("; our presses\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("[Sheet3]"), std::string::npos) << written;
    EXPECT_EQ(ReadShopText(written).Sheets, two);
    // The lower-case, spaced plate line survives because the tariff did not change.
    EXPECT_NE(written.find("plate = 2400 ; 版代\n"), std::string::npos) << written;
    EXPECT_EQ(ReadShopText(written).Prices, prices);
    // A second write of the same list over the result changes nothing.
    EXPECT_EQ(WriteShopText(written, two, prices), written);
}

// [Shop]'s Gutters: the rule of the whole file, in any case of its name and value, beside the
// shop's own keys of that section.
TEST(ShopText, TheShopsRuleOfTheGutters)
{
    // A whole Sheet1, which each case places after or before the [Shop] lines.
    const std::string sheet = "[Sheet1]\nCaption=A\nLong=788\nShort=545\n";
    // Without a [Shop] section or its Gutters key the rule is AfterEach. Section name, key and
    // value match in any case, blanks around the key and a ';' comment are allowed, and [Shop] may
    // come before the sheets or stand alone. Gutters in any other section is ignored.
    const struct {
        const char* Name;
        std::string Text;
        GutterRule Gutters;
    } cases[] = {
        {"no section", sheet, GutterRule::AfterEach},
        {"between", sheet + "[Shop]\nGutters=between\n", GutterRule::Between},
        {"before the sheets, other cases, a comment",
         "[shop]\nName=印刷所\n gutters = Between ; ドブは間だけ\n" + sheet, GutterRule::Between},
        {"after", sheet + "[Shop]\nGutters=after\n", GutterRule::AfterEach},
        {"no sheets", "[Shop]\nGutters=between\n", GutterRule::Between},
        {"in another section", sheet + "[Press room]\nGutters=between\n", GutterRule::AfterEach},
    };
    for (const auto& c : cases) {
        const ShopList read = ReadShopText(c.Text);
        EXPECT_FALSE(read.Error) << c.Name;
        EXPECT_EQ(read.Gutters, c.Gutters) << c.Name;
    }
    // The value may only be after or between, and a second Gutters in [Shop] is refused at its own
    // line, as it would be for a sheet's key.
    const BadCase bad[] = {
        {"a value of none", sheet + "[Shop]\nGutters=inside\n", 6, "line 6: [Shop] Gutters is after or between"},
        {"twice", sheet + "[Shop]\nGutters=between\nGutters=after\n", 7, "line 7: Gutters comes twice in its section"},
    };
    for (const BadCase& c : bad) {
        const ShopList read = ReadShopText(c.Text);
        ASSERT_TRUE(read.Error) << c.Name;
        EXPECT_EQ(read.Error->Line, c.Line) << c.Name;
        EXPECT_EQ(ShopErrorText(*read.Error), c.Message) << c.Name;
        // After an error the rule stays AfterEach, even where a between was read before the bad
        // line.
        EXPECT_EQ(read.Gutters, GutterRule::AfterEach) << c.Name;
    }
}

// The rule is written only where it changes, the section's other lines kept.
TEST(ShopText, WritingTheRuleKeepsTheSection)
{
    const std::string text = "[Shop]\nName=印刷所\nGutters=after ; 標準\n";
    // A rule already in the text leaves the text byte for byte, with the comment after "after"
    // kept.
    EXPECT_EQ(WriteShopRules(text, GutterRule::AfterEach), text);
    // A change rewrites only the Gutters line, without its old comment, and leaves Name in place.
    EXPECT_EQ(WriteShopRules(text, GutterRule::Between), "[Shop]\nName=印刷所\nGutters=between\n");
    // The default rule adds no [Shop] section to an empty text.
    EXPECT_EQ(WriteShopRules("", GutterRule::AfterEach), "");
    // Adding Between to a file of sheets must leave the sheets readable, and setting AfterEach
    // again over that text must read back as AfterEach.
    const std::string added = WriteShopRules(WriteShopText("", HandWrittenSheets, {}), GutterRule::Between);
    const ShopList read = ReadShopText(added);
    EXPECT_EQ(read.Sheets, HandWrittenSheets);
    EXPECT_EQ(read.Gutters, GutterRule::Between);
    EXPECT_EQ(ReadShopText(WriteShopRules(added, GutterRule::AfterEach)).Gutters, GutterRule::AfterEach);
}

// The file's bytes, read in binary mode so that a mark and CR bytes compare as stored; the result
// is empty if the file cannot be opened.
std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShopFile, WrittenAndReadBack)
{
    // Each test gets its own directory, removed along with scratch at the end.
    const test::ScratchDirectory scratch;
    const std::filesystem::path path = scratch.Path() / "tavrino-shop.INI";
    // With no file there yet, the read gives no sheets and does not fail the test.
    EXPECT_EQ(ReadShopFile(path).Sheets, Catalogue{});
    // Written with an empty tariff list and Between; the reads below get both back, so the one
    // file holds the sheets and the [Shop] rule together.
    WriteShopFile(path, HandWrittenSheets, {}, GutterRule::Between);
    EXPECT_EQ(ReadShopFile(path).Sheets, HandWrittenSheets);
    EXPECT_EQ(ReadShopFile(path).Gutters, GutterRule::Between);
}

// A file with a wrong line is the person's to mend: the write changes nothing.
TEST(ShopFile, AFileWithAWrongLineIsNotOverwritten)
{
    const test::ScratchDirectory scratch;
    const std::filesystem::path path = scratch.Path() / "tavrino-shop.INI";
    const std::string wrong = "[Sheet1]\nCaption=A\nLong=wide\nShort=545\n";
    std::ofstream(path, std::ios::binary) << wrong;
    EXPECT_EQ(ReadShopFile(path).Error->Line, 3u);
    try {
        // The write must throw tavrino's Error instead of replacing the file with the new list.
        WriteShopFile(path, SheetCatalogue, {}, GutterRule::AfterEach);
        FAIL() << "written over a wrong line";
    } catch (const Error& error) {
        // The message names the file by its file name alone, not by the scratch path.
        EXPECT_STREQ(error.what(), "tavrino-shop.INI に書き込めません");
    }
    // The file must still hold exactly the wrong text.
    EXPECT_EQ(Contents(path), wrong);
}

}  // namespace
}  // namespace tavrino

namespace tavrino {
namespace {

// Texts made of the lines people and the writer leave in the file — sheets' sections and keys
// in any case, comments, blanks, CRLF, a section of the shop's own, a byte order mark — in any
// order: of those the reader takes, the writer writes any list back to a text the reader takes
// with that list, and writing it again changes nothing.
TEST(ShopText, WhatTheReaderTakesTheWriterWritesBack)
{
    // The pool mixes lines the reader takes with lines it refuses inside a sheet's section. "no
    // equals" is not KEY=VALUE, and "parent=kiku" names no parent. A blank-only line and a value
    // ending in CR test how line ends are handled.
    const std::string_view lines[] = {
        "[Sheet1]",       "[sheet2]",         "[Sheet3]",      "[Notes]",           "Caption=A",
        "caption = 四六判 ; ours", "Long=788",  "LONG=939 ; mm", "Short=545",        "short=312",
        "Gripper=12",     "Parent=四六判",    "Parent=",       "parent=kiku",       "Cuts=2",
        "Plate=2400",     "Base=6500",        "Run=820",       "Cutting=0",         "; a comment",
        "",               "Press=SM74",       "no equals",     "  ",                "Caption=B\r",
    };
    // Lists to write over texts the reader took. The second sheet has a Gripper of 0, and the
    // third gives only a caption and its sides. The tariffs have a nullopt between two values.
    const Catalogue others{{"四六判半裁", 788, 545, {0, 2}, 12}, {"菊全", 939, 636, {}, 0}, {"A", 2, 1}};
    const Tariffs otherPrices{Tariff{2400, 6500, 820, 2000}, std::nullopt, Tariff{1, 2, 3, 4}};
    // A fixed seed, so each run draws the same 20000 texts and a failure can be reproduced from
    // its printed text.
    std::mt19937 pick(1);
    std::size_t taken = 0;
    for (int round = 0; round < 20000; ++round) {
        // One text in 8 starts with a byte order mark, each has 0 to 13 lines, and one line in 6
        // ends in CRLF.
        std::string text = pick() % 8 == 0 ? "\xEF\xBB\xBF" : "";
        const std::size_t count = pick() % 14;
        for (std::size_t l = 0; l < count; ++l)
            text.append(lines[pick() % std::size(lines)]).append(pick() % 6 == 0 ? "\r\n" : "\n");
        const ShopList read = ReadShopText(text);
        // The promise covers only what the reader takes, so refused texts are skipped and not
        // counted.
        if (read.Error)
            continue;
        ++taken;
        // kept runs from 0 to 3 and is the length of a prefix taken from both others and
        // otherPrices, so the written list may be shorter or longer than the file's.
        const std::size_t kept = pick() % (others.size() + 1);
        // Each text is written back twice: once with the list just read from it, and once with
        // that prefix.
        for (const auto& [sheets, prices] :
             {std::pair{read.Sheets, read.Prices},
              std::pair{Catalogue(others.begin(), others.begin() + std::ptrdiff_t(kept)),
                        Tariffs(otherPrices.begin(), otherPrices.begin() + std::ptrdiff_t(kept))}}) {
            const std::string written = WriteShopText(text, sheets, prices);
            const ShopList again = ReadShopText(written);
            ASSERT_FALSE(again.Error) << text << "\n---\n" << written << "\n" << ShopErrorText(*again.Error);
            ASSERT_EQ(again.Sheets, sheets) << text << "\n---\n" << written;
            ASSERT_EQ(again.Prices, prices) << text << "\n---\n" << written;
            // Writing the same list over the written text must give it back unchanged.
            ASSERT_EQ(WriteShopText(written, sheets, prices), written) << text;
        }
    }
    // Makes sure the random texts do not all fail, which would let every round skip its checks.
    EXPECT_GT(taken, 1000u);  // the texts reach the reader's good side too
}

}  // namespace
}  // namespace tavrino
