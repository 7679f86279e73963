// tavrino-calc --gang: the worked case at the shop's tariff, the cheapest sheet without --on, the
// items read from a file or standard input, and what the command refuses.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.h"
#include "tests/files/scratch.h"

namespace tavrino::test {
namespace {

// 菊全 and ｷｸ判半裁 at one tariff: 版代 2,400, 基本料金 6,500, 通し料金 820, no cutting.
constexpr char ShopText[] =
    "[Sheet1]\nCaption=菊全\nLong=939\nShort=636\nParent=菊判\nCuts=1\n"
    "Plate=2400\nBase=6500\nRun=820\nCutting=0\n"
    "[Sheet2]\nCaption=ｷｸ判半裁\nLong=633\nShort=468\nParent=菊判\nCuts=2\n"
    "Plate=2400\nBase=6500\nRun=820\nCutting=0\n";

// Each test gets a fresh scratch directory holding the shop tariff and the items file.
class GangCommandTest : public ::testing::Test {
protected:
    GangCommandTest()
    {
        std::ofstream(Shop, std::ios::binary) << ShopText;
        // The items file mixes a comment line, a space-separated line and a tab-separated line,
        // and all three must be read.
        std::ofstream(Items, std::ios::binary) << "# A4 designs X and Y\nX 297 210 10000\nY\t297\t210\t10000\n";
    }

    // Scratch must be declared before Shop and Items, since their initialisers call Scratch.Path()
    // and members are initialised in declaration order.
    const ScratchDirectory Scratch;
    const std::string Shop = (Scratch.Path() / "tavrino-shop.INI").string();
    const std::string Items = (Scratch.Path() / "items.txt").string();
};

// Without --on both sheets are tried: on 菊全 one plate set of 4 and 2,500 press sheets,
// 4 × (2,400 + 6,500) + 4 × 820 × 2 = 42,160 円; apart, twice the plates and the base.
TEST_F(GangCommandTest, TheWorkedCaseOnTheCheapestSheet)
{
    // 2,500 press sheets carry 20,000 pieces, so per_piece_yen is 42,160 / 20,000 = 2.108, shown
    // as 2.11. Apart the job costs 77,760, which is 35,600 more, the saving the table's last line
    // reports.
    const CommandResult json = RunCalc({"--shop", Shop, "--gang", Items, "--format", "json"}, "");
    ASSERT_EQ(json.Status, 0) << json.Err;
    EXPECT_EQ(json.Err, "");
    // The JSON is searched for its opening and its closing stretch because the pieces array
    // between them is long.
    EXPECT_NE(json.Out.find(R"({"forms":[{"sheet":"菊全","method":"one-sided","colours":"4/0","press_sheets":2500,)"
                            R"("items":[{"name":"X","count":4},{"name":"Y","count":4}],"pieces":[)"),
              std::string::npos)
        << json.Out;
    EXPECT_NE(json.Out.find(R"("items":[{"name":"X","quantity":10000,"produced":10000,"overs":0},)"
                            R"({"name":"Y","quantity":10000,"produced":10000,"overs":0}],"press_sheets":2500,)"
                            R"("plates":4,"cost":{"method":"one-sided","pieces":8,"press_sheets":2500,"plates":4,)"
                            R"("impressions":2500,"paper_yen":null,"plates_yen":9600,"printing_yen":32560,)"
                            R"("imposition_yen":0,"cutting_yen":0,"total_yen":42160,"per_piece_yen":2.11},)"
                            R"("alone":{"plates":8,"press_sheets":2500,"total_yen":77760},)"
                            R"("bound_yen":42160,"proven":true})"
                            "\n"),
              std::string::npos)
        << json.Out;
    // Without --format the output is a table and is compared whole, so column alignment matters
    // too.
    const CommandResult table = RunCalc({"--shop", Shop, "--gang", Items}, "");
    ASSERT_EQ(table.Status, 0) << table.Err;
    EXPECT_EQ(table.Out,
              "付け合わせ  菊全\n"
              "版  用紙  方式   色  通し  版数   合計   面付け\n"
              "1   菊全  片面  4/0  2500     4  42160  X×4 Y×4\n"
              "\n"
              "品目   部数  製作数  過不足\n"
              "X     10000   10000       0\n"
              "Y     10000   10000       0\n"
              "\n"
              "            版数  通し   合計\n"
              "付け合わせ     4  2500  42160\n"
              "単独           8  2500  77760\n"
              "下限 42160 円  最適（証明済み）  単独より 35600 円安い\n");
}

TEST_F(GangCommandTest, TheItemsFromStandardInputOnTheSheetGiven)
{
    // "-" reads the items from standard input, and --on keeps only the half sheet. That sheet
    // holds 2 X and 2 Y, so 10,000 / 2 = 5,000 press sheets. The plan line follows the JSON's
    // order: press sheets, plates, total, bound, proof, then the alone plates, sheets and total.
    const CommandResult tsv =
        RunCalc({"--shop", Shop, "--gang", "-", "--on", "ｷｸ判半裁", "--format", "tsv"}, "X 297 210 10000\nY 297 210 10000\n");
    ASSERT_EQ(tsv.Status, 0) << tsv.Err;
    EXPECT_EQ(tsv.Out,
              "form\t1\tｷｸ判半裁\tone-sided\t4/0\t5000\t4\t48720\tX=2\tY=2\n"
              "item\tX\t10000\t10000\t0\n"
              "item\tY\t10000\t10000\t0\n"
              "plan\t5000\t4\t48720\t48720\tproven\t8\t5000\t84320\n");
}

TEST_F(GangCommandTest, ABadLineIsAUsageErrorNamingIt)
{
    const CommandResult bad = RunCalc({"--shop", Shop, "--gang", "-"}, "X 297 210 10000\nY 297 210\n");
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Out, "");
    EXPECT_EQ(bad.Err, "tavrino-calc: standard input line 2: quantity is missing\n");
    const std::string missing = (Scratch.Path() / "none.txt").string();
    // A file that cannot be read is also a usage error, and the message names its path.
    const CommandResult none = RunCalc({"--shop", Shop, "--gang", missing}, "");
    EXPECT_EQ(none.Status, 2);
    EXPECT_EQ(none.Err, "tavrino-calc: --gang: cannot read " + missing + "\n");
}

TEST_F(GangCommandTest, RefusesWhatDoesNotGoWithAGang)
{
    // Status 2 marks a refused command line, while 1 marks a run that parses but finds no sheet to
    // use.
    struct Case {
        std::vector<std::string> Args;
        std::string Says;
        int Status;
    };
    const std::vector<Case> cases{
        {{"--gang", Items, "--quantity", "100"}, "--quantity: does not go with --gang", 2},
        {{"--gang", Items, "--mixed"}, "--mixed: does not go with --gang", 2},
        {{"--gang", Items, "--form-cost", "100"}, "--form-cost requires --sheet-cost", 2},
        {{"--gang", Items, "--max-forms", "0"}, "not a whole number from 1 to 64", 2},
        {{"--gang", Items, "--lot", "x"}, "not a whole number from 1 to 1000000", 2},
        {{"--gang", Items, "--count", "mixed"}, "with --gang optimal (the default) or any", 2},
        {{"--gang", Items, "--method", "turn", "--colours", "4/0"}, "turn needs back colours", 2},
        {{"--gang", Items, "--on", "A判"}, "--on", 2},
        {{"--max-forms", "2", "297", "210"}, "--max-forms requires --gang", 2},
        {{"--gang", Items, "--sheet", "小=300x200", "--form-cost", "1", "--sheet-cost", "1"},
         "tavrino-calc: X fits on no sheet of the choice\n", 1},
        {{"--gang", Items, "--standard"}, "no sheet of the choice has the shop's tariff", 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--shop", Shop};
        // With --sheet or --standard the shop file is left out, so sheets come only from those
        // options.
        if (std::find(c.Args.begin(), c.Args.end(), "--sheet") != c.Args.end() ||
            std::find(c.Args.begin(), c.Args.end(), "--standard") != c.Args.end())
            args.clear();
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const CommandResult result = RunCalc(args, "");
        EXPECT_EQ(result.Status, c.Status) << c.Says;
        // Says is matched as a substring, so a fragment such as "--on" is enough.
        EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
        // No refusal writes anything to standard output.
        EXPECT_EQ(result.Out, "") << c.Says;
    }
}

}  // namespace
}  // namespace tavrino::test
