/*
 * Tests reading one sheet option text into a SheetOption, and the built-in catalogue. The text is
 * CAPTION=LONGxSHORT, optionally followed by @PARENT/CUTS and :GRIPPER. A SheetOption carries
 * either a Sheet or a Problem message. Good readings are checked field by field. Bad readings must
 * give no sheet and exactly the stated message. Every ready-made sheet must pass CheckSheet.
 */
#include "engine/sheettext.h"

#include <gtest/gtest.h>

namespace tavrino {
namespace {

TEST(ReadSheetOption, SheetsOfTheShopsOwn)
{
    // PARENT names a parent sheet by its place in the list 四六判 菊判 A判 B判, so B判 gives 3. With no
    // ':' the gripper falls back to GripperMargin.
    const SheetOption half = ReadSheetOption("B判半裁=760x540@B判/2");
    ASSERT_TRUE(half.Sheet) << half.Problem;
    EXPECT_EQ(half.Sheet->Caption, "B判半裁");
    EXPECT_EQ(half.Sheet->LongSide, 760);
    EXPECT_EQ(half.Sheet->ShortSide, 540);
    EXPECT_EQ(half.Sheet->Source.Parent, 3u);
    EXPECT_EQ(half.Sheet->Source.Cuts, 2u);
    EXPECT_EQ(half.Sheet->Gripper, GripperMargin);

    // With no '@' there is no parent, and the sheet counts as a single cut.
    const SheetOption bare = ReadSheetOption("菊全=939x636");
    ASSERT_TRUE(bare.Sheet) << bare.Problem;
    EXPECT_EQ(bare.Sheet->Source.Parent, std::nullopt);
    EXPECT_EQ(bare.Sheet->Source.Cuts, 1u);

    // A blank inside a caption is kept, and the parent written as "a" reads as parent 2.
    const SheetOption byKey = ReadSheetOption("A 8=310x220@a/8");
    ASSERT_TRUE(byKey.Sheet) << byKey.Problem;
    EXPECT_EQ(byKey.Sheet->Caption, "A 8");
    EXPECT_EQ(byKey.Sheet->Source.Parent, 2u);
    EXPECT_EQ(byKey.Sheet->Source.Cuts, 8u);
    // 2000 mm is allowed on both sides, and a square sheet passes because SHORT may equal LONG.
    EXPECT_TRUE(ReadSheetOption("S=2000x2000").Sheet);

    // The gripper margin after a colon, with or without a parent.
    const SheetOption gripped = ReadSheetOption("四六判半裁=788x545@四六判/2:12");
    ASSERT_TRUE(gripped.Sheet) << gripped.Problem;
    EXPECT_EQ(gripped.Sheet->Gripper, 12);
    EXPECT_EQ(gripped.Sheet->Source.Cuts, 2u);
    // A zero gripper is allowed, with or without a parent, and 50 is the top of its range.
    const SheetOption none = ReadSheetOption("Roll=900x600:0");
    ASSERT_TRUE(none.Sheet) << none.Problem;
    EXPECT_EQ(none.Sheet->Gripper, 0);
    EXPECT_EQ(none.Sheet->Source.Parent, std::nullopt);
    EXPECT_EQ(ReadSheetOption("Roll=900x600:50").Sheet->Gripper, 50);
}

TEST(ReadSheetOption, WrongTextSaysWhat)
{
    // Sizes are checked before the parent, so "2001x540@C判/2" names LONG. A number too large for
    // any integer, such as 99999999999, is reported as out of range.
    const std::pair<const char*, const char*> cases[] = {
        {"760x540", "not CAPTION=LONGxSHORT[@PARENT/CUTS][:GRIPPER]"},
        {"=760x540", "CAPTION must be printable UTF-8 text on one line, no blank at its ends nor before a ';'"},
        {"a\tb=760x540", "CAPTION must be printable UTF-8 text on one line, no blank at its ends nor before a ';'"},
        {"\x8el\x98Z\x94\xbb=788x545", "CAPTION must be printable UTF-8 text on one line, no blank at its ends nor before a ';'"},
        {" B=760x540", "CAPTION must be printable UTF-8 text on one line, no blank at its ends nor before a ';'"},
        {"B ;note=760x540", "CAPTION must be printable UTF-8 text on one line, no blank at its ends nor before a ';'"},
        {"B=760", "SHORT is missing: it must be whole mm from 1 to 2000"},
        {"B=760x0", "SHORT must be whole mm from 1 to 2000"},
        {"B=2001x540", "LONG must be whole mm from 1 to 2000"},
        {"B=760.5x540", "LONG must be whole mm from 1 to 2000"},
        {"B=-760x540", "LONG must be whole mm from 1 to 2000"},
        {"B=0x314x540", "LONG must be whole mm from 1 to 2000"},
        {"B=540x760", "SHORT must not be longer than LONG"},
        {"B=760x540@", "PARENT must be empty or one of 四六判 菊判 A判 B判"},
        {"B=760x540@C判/2", "PARENT must be empty or one of 四六判 菊判 A判 B判"},
        {"B=760x540@B判", "CUTS is missing: it must be a whole number from 1 to 64"},
        {"B=760x540@B判/0", "CUTS must be a whole number from 1 to 64"},
        {"B=760x540@B判/65", "CUTS must be a whole number from 1 to 64"},
        {"B=1090x540@B判/2", "PARENT is smaller than the sheet"},
        {"B=99999999999x540", "LONG must be whole mm from 1 to 2000"},
        {"B=760x540:51", "GRIPPER must be whole mm from 0 to 50"},
        {"B=760x540:", "GRIPPER must be whole mm from 0 to 50"},
        {"B=760x540:-1", "GRIPPER must be whole mm from 0 to 50"},
        {"B=760x540@B判/2:1.5", "GRIPPER must be whole mm from 0 to 50"},
        {"B=2001x540@C判/2", "LONG must be whole mm from 1 to 2000"},
        {"B=760x540@B判/99999999999", "CUTS must be a whole number from 1 to 64"},
    };
    for (const auto& [text, problem] : cases) {
        const SheetOption read = ReadSheetOption(text);
        EXPECT_FALSE(read.Sheet) << text;
        EXPECT_EQ(read.Problem, problem) << text;
    }
}

// The ready-made sheets are the parents halved and halved again, each a sheet the rules allow.
TEST(ReadyMadeSheets, ThePartsOfEachParent)
{
    // The catalogue holds three sheets per parent, parent by parent, so sheets[3 × p + k] is entry
    // k of parent p. Thus sheets[1] is the second sheet of parent 0, and sheets[8] is the third of
    // parent 2.
    const Catalogue sheets = ReadyMadeSheets();
    ASSERT_EQ(sheets.size(), 3 * ParentSheets.size());
    const SheetSpec& shirokuHalf = sheets[1];
    EXPECT_EQ(shirokuHalf.Caption, "四六判半裁");
    EXPECT_EQ(shirokuHalf.LongSide, 788);
    EXPECT_EQ(shirokuHalf.ShortSide, 545);
    EXPECT_EQ(shirokuHalf.Source, (PaperSource{0, 2}));
    const SheetSpec& aQuarter = sheets[8];
    EXPECT_EQ(aQuarter.Caption, "A判４裁");
    EXPECT_EQ(aQuarter.LongSide, 440);
    EXPECT_EQ(aQuarter.ShortSide, 312);
    EXPECT_EQ(aQuarter.Source, (PaperSource{2, 4}));
    // Each ready-made sheet must pass the same CheckSheet rules as a sheet read from text, and
    // must keep the default gripper.
    for (const SheetSpec& sheet : sheets) {
        EXPECT_EQ(CheckSheet(sheet), std::nullopt) << sheet.Caption;
        EXPECT_EQ(sheet.Gripper, GripperMargin) << sheet.Caption;
    }
}

}  // namespace
}  // namespace tavrino
