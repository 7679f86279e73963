// The command's cost: each sheet's at the shop's tariff, the cheapest moving to the large sheet as
// the quantity grows, and the colours and methods it refuses.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.h"
#include "tests/files/scratch.h"

namespace tavrino::test {
namespace {

// Ａ判４裁 and Ａ判半裁 at a small and a large press's tariff.
constexpr char TariffText[] =
    "[Sheet1]\nCaption=Ａ判４裁\nLong=438\nShort=311\nParent=A判\nCuts=4\n"
    "Plate=2000\nBase=4000\nRun=600\nCutting=0\n"
    "[Sheet2]\nCaption=Ａ判半裁\nLong=622\nShort=438\nParent=A判\nCuts=2\n"
    "Plate=4000\nBase=8000\nRun=900\nCutting=0\n";

class CostCommandTest : public ::testing::Test {
protected:
    // Each test gets a fresh tariff file in its own scratch directory. Binary mode writes the
    // UTF-8 bytes unchanged.
    CostCommandTest() { std::ofstream(Path, std::ios::binary) << TariffText; }

    CommandResult Run(const std::string& quantity, const std::string& format)
    {
        // The job is held fixed, 297 x 210 mm pieces at 1/0 colours with the same paper and price,
        // so only quantity and output format vary between runs.
        return RunCalc({"--shop", Path, "--quantity", quantity, "--ream-weight", "42@a", "--price-per-kg", "200",
                        "--colours", "1/0", "--format", format, "297", "210"},
                       "");
    }

    const ScratchDirectory Scratch;
    // Members initialise in declaration order, so Scratch exists before Path asks for its
    // directory.
    const std::string Path = (Scratch.Path() / "tavrino-shop.INI").string();
};

// 78,000 pieces: 110,700 円 on the small sheet, 111,000 on the large; 78,001: 111,308 and 111,008. The table and
// the TSV name the cheapest in a last column, the JSON by its index.
TEST_F(CostCommandTest, EachSheetsCostAfterItsPaper)
{
    const CommandResult at = Run("78000", "tsv");
    ASSERT_EQ(at.Status, 0) << at.Err;
    // Small sheet: 2 pieces give 39000 press sheets, and 81900 paper + 2000 plate + 26800 printing
    // = 110700, or 1.42 a piece. Large sheet: 4 pieces give 19500 sheets, and 81900 + 4000 + 25100
    // = 111000. The cheapest row alone carries 最安 in the last column.
    EXPECT_EQ(at.Out,
              "Ａ判４裁\t2\t14\t18\t91.57\t434\t299\t2\t1\t210\t297\t39000\t9750\t409.5\t81900"
              "\t片面\t2\t39000\t1\t39000\t81900\t2000\t26800\t0\t0\t110700\t1.42\t最安\n"
              "Ａ判半裁\t4\t18\t28\t91.57\t618\t426\t2\t2\t297\t210\t19500\t9750\t409.5\t81900"
              "\t片面\t4\t19500\t1\t19500\t81900\t4000\t25100\t0\t0\t111000\t1.42\t\n");
    // One more piece needs 19501 large sheets; their paper rises to 81908, so 81908 + 4000 + 25100
    // = 111008 undercuts the small sheet's 111308 (1.43 a piece), and the cheapest moves.
    const CommandResult after = Run("78001", "tsv");
    EXPECT_NE(after.Out.find("\t111308\t1.43\t\n"), std::string::npos) << after.Out;
    EXPECT_NE(after.Out.find("\t111008\t1.42\t最安\n"), std::string::npos) << after.Out;
    // JSON names the cheapest by sheet index: 0 (small) at 78000, 1 (large) at 78001.
    EXPECT_NE(Run("78000", "json").Out.find("\"cheapest_cost\":0"), std::string::npos);
    const CommandResult json = Run("78001", "json");
    EXPECT_NE(json.Out.find("\"cheapest_cost\":1"), std::string::npos) << json.Out;
    // Matched as one substring, so both the key order and every value of the large sheet's cost
    // object are fixed.
    EXPECT_NE(
        json.Out.find(R"("cost":{"method":"one-sided","pieces":4,"press_sheets":19501,"plates":1,"impressions":19501,)"
                      R"("paper_yen":81908,"plates_yen":4000,"printing_yen":25100,"imposition_yen":0,"cutting_yen":0,)"
                      R"("total_yen":111008,)"
                      R"("per_piece_yen":1.42})"),
        std::string::npos)
        << json.Out;
    const CommandResult table = Run("78001", "table");
    ASSERT_EQ(table.Status, 0) << table.Err;
    // The table's second line is taken as its line of headings; only its last three headings, with
    // their two-space gaps, are checked.
    const std::size_t head = table.Out.find('\n') + 1;
    const std::string heads = table.Out.substr(head, table.Out.find('\n', head) - head);
    EXPECT_EQ(heads.substr(heads.size() - std::string("  合計  単価  最安").size()), "  合計  単価  最安") << table.Out;
    EXPECT_NE(table.Out.find("111308  1.43\n"), std::string::npos) << table.Out;
    EXPECT_NE(table.Out.find("111008  1.42  最安\n"), std::string::npos) << table.Out;
}

// With --job-fields the line of heads names the cost's columns too.
TEST_F(CostCommandTest, JobFieldsHeadTheCostColumns)
{
    // With --batch the size comes from standard input instead of the arguments.
    const CommandResult result = RunCalc({"--shop", Path, "--quantity", "100", "--ream-weight", "42@a", "--colours",
                                          "1/0", "--format", "tsv", "--job-fields", "--batch"},
                                         "297 210\n");
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string heads = result.Out.substr(0, result.Out.find('\n'));
    // The cost headings must follow the last 円 column directly and in this order.
    EXPECT_EQ(heads.substr(heads.find("\t円\t")),
              "\t円\t方式\t面数\t通し\t版数\t印刷数\t用紙代\t版代\t印刷代\t面付代\t断裁代\t合計\t単価\t最安");
}

// The published estimates through the command: A4 pads on Ａ判半裁 sheetwise at 0.82 円 a sheet
// with 1.88 % and 1.80 % spares; an A2 poster 4/0 at the minimum, the same for 1 copy or 2.
TEST(CostCommand, PublishedTariffs)
{
    const ScratchDirectory scratch;
    const std::string path = (scratch.Path() / "tavrino-shop.INI").string();
    // A tariff with per-sheet run prices, spares and a minimum charge, unlike the fixture's, so
    // this test writes its own.
    std::ofstream(path, std::ios::binary)
        << "[Sheet1]\nCaption=Ａ判半裁\nLong=622\nShort=438\nParent=A判\nCuts=2\nPlate=2400\nRunPerSheet=0.82\n"
           "Cutting=0\nSparePercent=1.88\nFinishSparePercent=1.8\n"
           "[Sheet2]\nCaption=ポスター\nLong=622\nShort=438\nParent=A判\nCuts=2\nPlate=4000\nRunPerSheet=0.82\n"
           "Minimum=5500\nSparePerColour=100\nCutting=2000\n";
    const auto run = [&path](const std::string& quantity, const std::string& colours, const std::string& method,
                             const std::string& height, const std::string& width) {
        return RunCalc({"--shop", path, "--quantity", quantity, "--ream-weight", "57.5@a", "--price-per-kg", "200",
                        "--colours", colours, "--method", method, "--format", "json", height, width},
                       "");
    };
    // Pads at 1/1 sheetwise use 2 plates x 2400 = 4800, 50000 x 0.82 = 41000 for printing and
    // 745.2 kg x 200 = 149040 for paper. That totals 194840, which over 100000 pieces gives 1.95.
    const CommandResult pads = run("100000", "1/1", "sheetwise", "297", "210");
    ASSERT_EQ(pads.Status, 0) << pads.Err;
    EXPECT_NE(pads.Out.find(R"("cost":{"method":"sheetwise","pieces":4,"press_sheets":25920,"plates":2,)"
                            R"("impressions":51840,"paper_yen":149040,"plates_yen":4800,"printing_yen":41000,)"
                            R"("imposition_yen":0,"cutting_yen":0,"total_yen":194840,"per_piece_yen":1.95},)"
                            R"("estimate":[{"item":"paper","label":"用紙代","quantity":745.2,"unit":"kg",)"
                            R"("unit_price":200,"amount":149040},{"item":"plates","label":"刷版","quantity":2,)"
                            R"("unit":"版","unit_price":2400,"amount":4800},{"item":"per_sheet","label":"印刷",)"
                            R"("quantity":50000,"unit":"通","unit_price":0.82,"amount":41000},{"item":"cutting",)"
                            R"("label":"断裁代","quantity":1,"unit":"式","unit_price":0,"amount":0}]})"),
              std::string::npos)
        << pads.Out;
    EXPECT_NE(pads.Out.find(R"("parent_sheets":12500,)"), std::string::npos) << pads.Out;
    // Poster at 4/0: plates 4 x 4000 = 16000, printing at the minimum 4 x 5500 = 22000.
    // SparePerColour 100 x 4 colours adds 400 sheets to the copies, hence 401 or 402, with the
    // same total either way.
    for (const std::string copies : {"1", "2"}) {
        const CommandResult poster = run(copies, "4/0", "one-sided", "420", "594");
        ASSERT_EQ(poster.Status, 0) << poster.Err;
        EXPECT_NE(poster.Out.find(R"("plates_yen":16000,"printing_yen":22000,"imposition_yen":0,"cutting_yen":2000,)"
                                  R"("total_yen":42312,)"),
                  std::string::npos)
            << poster.Out;
        EXPECT_NE(poster.Out.find(R"({"item":"minimum","label":"印刷 最低料金","quantity":4,"unit":"色",)"
                                  R"("unit_price":5500,"amount":22000})"),
                  std::string::npos)
            << poster.Out;
        EXPECT_NE(poster.Out.find("\"press_sheets\":40" + copies + ","), std::string::npos) << poster.Out;
    }
}

// Without the cost options the output is as before.
TEST_F(CostCommandTest, WithoutColoursNoCost)
{
    // Neither --colours nor --price-per-kg is given, and the word cost must appear nowhere in the
    // output.
    const CommandResult plain =
        RunCalc({"--shop", Path, "--quantity", "100", "--ream-weight", "42", "--format", "json", "297", "210"}, "");
    ASSERT_EQ(plain.Status, 0);
    EXPECT_EQ(plain.Out.find("cost"), std::string::npos);
}

TEST(CostCommand, ValuesItRefuses)
{
    // A valid base order. Each case appends its options and then the size, so only the appended
    // values can cause the refusal.
    const std::vector<std::string> order{"--quantity", "100", "--ream-weight", "42"};
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"--colours", "9/0"}, "tavrino-calc: --colours: not FRONT/BACK colours: the front 1 to 8, the back 0 to 8"},
        {{"--colours", "4"}, "tavrino-calc: --colours: not FRONT/BACK colours: the front 1 to 8, the back 0 to 8"},
        {{"--colours", "0/0"}, "tavrino-calc: --colours: not FRONT/BACK colours: the front 1 to 8, the back 0 to 8"},
        {{"--colours", "4/4", "--method", "both"},
         "tavrino-calc: --method: not one-sided, sheetwise, turn, tumble, or cheapest"},
        {{"--colours", "4/4", "--method", "one-sided"},
         "tavrino-calc: --method: one-sided prints no back colours (--colours)"},
        {{"--colours", "4/0", "--method", "turn"}, "tavrino-calc: --method: turn needs back colours (--colours)"},
        {{"--colours", "4/0", "--special-inks", "1"},
         "tavrino-calc: --special-inks: not FRONT/BACK special inks: each 0 to 8"},
        {{"--colours", "4/0", "--special-inks", "0/1"},
         "tavrino-calc: --special-inks: more special inks than colours on a side (--colours 4/0)"},
        {{"--special-inks", "1/0"}, "tavrino-calc: --special-inks: goes with --colours"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = order;
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        args.insert(args.end(), {"297", "210"});
        const CommandResult result = RunCalc(args, "");
        // 2 marks a refused option. Args[1], the offending value, labels a failure.
        EXPECT_EQ(result.Status, 2) << c.Args[1];
        // Only the first line of standard error is compared; anything after the first line feed is
        // ignored.
        EXPECT_EQ(result.Err.substr(0, result.Err.find('\n')), c.Err);
    }
    // --colours without --quantity is refused on its own.
    const CommandResult alone = RunCalc({"--colours", "4/4", "297", "210"}, "");
    EXPECT_EQ(alone.Status, 2);
    EXPECT_EQ(alone.Err.substr(0, alone.Err.find('\n')), "tavrino-calc: --colours: goes with --quantity");
}

}  // namespace
}  // namespace tavrino::test
