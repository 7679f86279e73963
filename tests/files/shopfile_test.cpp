// The shop's file: its sheets read by the profile rules with the lines that are wrong named, and
// the list written back keeping what a person wrote beside it.
#include "files/error.h"
#include "files/shopfile.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavrino {
namespace {

// A file as a shop writes it by hand: comments, names in other cases, blanks, a key the list
// does not know.
constexpr std::string_view HandWritten =
    "; our presses\n"
    "[Sheet1]\n"
    "Caption=四六判半裁\n"
    "Long=788\n"
    "Short=545\n"
    "Gripper=12        ; 咥え代 in mm (default 10)\n"
    "Parent=四六判     ; 四六判, 菊判, A判 or B判\n"
    "Cuts=2\n"
    "Press=SM74\n"
    "plate = 2400 ; 版代\n"
    "Base=6500\n"
    "RUN=820\n"
    "Cutting=0x7D0\n"
    "\n"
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
    "Cuts=4\n"
    "Caption=not this one\n";

const Catalogue HandWrittenSheets{
    {"四六判半裁", 788, 545, {0, 2}, 12},
    {"菊全", 939, 636, {}, 10},
    {"A判４裁", 440, 312, {2, 4}, 10},
};

TEST(ShopText, ReadsTheSheetsByTheProfileRules)
{
    const ShopList read = ReadShopText(HandWritten);
    ASSERT_FALSE(read.Error) << ShopErrorText(*read.Error);
    EXPECT_EQ(read.Sheets, HandWrittenSheets);
    EXPECT_EQ(read.Prices, (Tariffs{Tariff{2400, 6500, 820, 2000}, std::nullopt, std::nullopt}));
}

TEST(ShopText, TheFirstNumberMissingEndsTheList)
{
    EXPECT_EQ(ReadShopText("").Sheets, Catalogue{});
    EXPECT_EQ(ReadShopText("[Sheet2]\nCaption=B\nLong=2\nShort=1\n").Sheets, Catalogue{});
    const ShopList gap = ReadShopText("[Sheet1]\nCaption=A\nLong=2\nShort=1\n[Sheet3]\nCaption=C\nLong=2\nShort=1\n");
    EXPECT_EQ(gap.Sheets, (Catalogue{{"A", 2, 1}}));
    EXPECT_FALSE(gap.Error);
}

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
         "line 5: Caption is missing: it must be printable text on one line"},
        {"empty caption", head + "Caption=\nLong=788\nShort=545\n", 6,
         "line 6: Caption must be printable text on one line"},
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
         "line 5: Run is missing: it must be whole yen from 0 to 10000000, given with Plate Base Run Cutting or none "
         "of them"},
        {"a plate in words", head + "Caption=B\nLong=788\nShort=545\nPlate=two\nBase=1\nRun=1\nCutting=1\n", 9,
         "line 9: Plate must be whole yen from 0 to 10000000, given with Plate Base Run Cutting or none of them"},
        {"a base below 0", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nBase=-1\nRun=1\nCutting=1\n", 10,
         "line 10: Base must be whole yen from 0 to 10000000, given with Plate Base Run Cutting or none of them"},
        {"cutting over the limit", head + "Caption=B\nLong=788\nShort=545\nPlate=1\nBase=1\nRun=1\nCutting=10000001\n",
         12,
         "line 12: Cutting must be whole yen from 0 to 10000000, given with Plate Base Run Cutting or none of them"},
    };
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
    EXPECT_EQ(WriteShopText("", HandWrittenSheets, {}),
              "[Sheet1]\nCaption=四六判半裁\nLong=788\nShort=545\nGripper=12\nParent=四六判\nCuts=2\n"
              "[Sheet2]\nCaption=菊全\nLong=939\nShort=636\nGripper=10\nParent=\nCuts=1\n"
              "[Sheet3]\nCaption=A判４裁\nLong=440\nShort=312\nGripper=10\nParent=A判\nCuts=4\n");
    EXPECT_EQ(ReadShopText(WriteShopText("", SheetCatalogue, {})).Sheets, SheetCatalogue);
    EXPECT_EQ(WriteShopText("", {HandWrittenSheets[1]}, {Tariff{2400, 6500, 820, 0}}),
              "[Sheet1]\nCaption=菊全\nLong=939\nShort=636\nGripper=10\nParent=\nCuts=1\n"
              "Plate=2400\nBase=6500\nRun=820\nCutting=0\n");
}

// A sheet moved in the list takes its tariff along; a sheet without one leaves none behind.
TEST(ShopText, TariffsFollowTheirSheets)
{
    const Tariffs prices{Tariff{2400, 6500, 820, 2000}, Tariff{3000, 7000, 900, 0}};
    const std::string two = WriteShopText("", {HandWrittenSheets[0], HandWrittenSheets[1]}, prices);
    const std::string swapped =
        WriteShopText(two, {HandWrittenSheets[1], HandWrittenSheets[0]}, {prices[1], prices[0]});
    const ShopList read = ReadShopText(swapped);
    EXPECT_EQ(read.Sheets, (Catalogue{HandWrittenSheets[1], HandWrittenSheets[0]}));
    EXPECT_EQ(read.Prices, (Tariffs{prices[1], prices[0]}));
    const ShopList dropped = ReadShopText(WriteShopText(swapped, {HandWrittenSheets[1]}, {std::nullopt}));
    EXPECT_FALSE(dropped.Error);
    EXPECT_EQ(dropped.Prices, Tariffs{std::nullopt});
}

// What did not change keeps its line, comment and all; what the list does not know stays; the
// sections past a shorter list go.
TEST(ShopText, WritingKeepsWhatAPersonWrote)
{
    Catalogue two{HandWrittenSheets[0], HandWrittenSheets[2]};
    two[1].Gripper = 8;
    const Tariffs prices{ReadShopText(HandWritten).Prices[0], std::nullopt};
    const std::string written = WriteShopText(HandWritten, two, prices);
    EXPECT_NE(written.find("Gripper=12        ; 咥え代 in mm (default 10)\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Press=SM74\n"), std::string::npos) << written;
    EXPECT_NE(written.find("; our presses\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("[Sheet3]"), std::string::npos) << written;
    EXPECT_EQ(ReadShopText(written).Sheets, two);
    EXPECT_NE(written.find("plate = 2400 ; 版代\n"), std::string::npos) << written;
    EXPECT_EQ(ReadShopText(written).Prices, prices);
    EXPECT_EQ(WriteShopText(written, two, prices), written);
}

std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShopFile, WrittenAndReadBack)
{
    const test::ScratchDirectory scratch;
    const std::filesystem::path path = scratch.Path() / "tavrino-shop.INI";
    EXPECT_EQ(ReadShopFile(path).Sheets, Catalogue{});
    WriteShopFile(path, HandWrittenSheets, {});
    EXPECT_EQ(ReadShopFile(path).Sheets, HandWrittenSheets);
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
        WriteShopFile(path, SheetCatalogue, {});
        FAIL() << "written over a wrong line";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "tavrino-shop.INI に書き込めません");
    }
    EXPECT_EQ(Contents(path), wrong);
}

}  // namespace
}  // namespace tavrino
