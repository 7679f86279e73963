// The command on the shop's own list: the file the windows keep gives the same figures as its
// sheets given by hand with --sheet, --standard sets it aside, and a wrong line is a usage error
// that names it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "command.h"
#include "tests/files/scratch.h"

namespace tavrino::test {
namespace {

constexpr char ShopText[] =
    "[Sheet1]\n"
    "Caption=四六判半裁\n"
    "Long=788\n"
    "Short=545\n"
    "Gripper=12        ; 咥え代 in mm\n"
    "Parent=四六判\n"
    "Cuts=2\n"
    "[Sheet2]\n"
    "Caption=菊全\n"
    "Long=939\n"
    "Short=636\n"
    "Parent=菊判\n"
    "Cuts=1\n"
    "[Sheet3]\n"
    "Caption=自社断裁\n"
    "Long=600\n"
    "Short=400\n"
    "Gripper=0\n";

const std::vector<std::string> ByHand{
    "--sheet", "四六判半裁=788x545@四六判/2:12", "--sheet", "菊全=939x636@菊判/1", "--sheet", "自社断裁=600x400:0"};

class ShopFileTest : public ::testing::Test {
protected:
    ShopFileTest() { std::ofstream(Path, std::ios::binary) << ShopText; }

    static std::vector<std::string> With(std::vector<std::string> first, const std::vector<std::string>& then)
    {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    }

    const ScratchDirectory Scratch;
    const std::string Path = (Scratch.Path() / "tavrino-shop.INI").string();
};

TEST_F(ShopFileTest, TheFileIsItsSheetsGivenByHand)
{
    const std::string jobs = "91 55 3 3 3 5\n297 210\n16 80 0 0 50 12\n120.5 90 1 2 3 4\n";
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--format", "table"},
          {"--format", "tsv", "--mixed", "--optimal"},
          {"--format", "json", "--layout", "--optimal", "--quantity", "5000", "--ream-weight", "70"}}) {
        const CommandResult byHand = RunCalc(With(With(ByHand, options), {"--batch"}), jobs);
        const CommandResult fromFile = RunCalc(With({"--shop", Path}, With(options, {"--batch"})), jobs);
        ASSERT_EQ(byHand.Status, 0) << byHand.Err;
        EXPECT_EQ(fromFile.Status, 0) << fromFile.Err;
        EXPECT_EQ(fromFile.Out, byHand.Out) << options[1];
        EXPECT_NE(fromFile.Out.find("四六判半裁"), std::string::npos);
    }
}

// Where the windows keep it, the file is the command's list too; --standard sets it aside.
TEST_F(ShopFileTest, TheWindowsFileIsUsedUnlessStandard)
{
    const CommandResult standard = RunCalc({"297", "210"}, "");
    const CommandResult byHand = RunCalc(With(ByHand, {"297", "210"}), "");
    const ScopedEnvironment config("XDG_CONFIG_HOME", Scratch.Path().string());
    EXPECT_EQ(RunCalc({"297", "210"}, "").Out, byHand.Out);
    EXPECT_EQ(RunCalc({"--standard", "297", "210"}, "").Out, standard.Out);
    EXPECT_EQ(RunCalc(With(ByHand, {"297", "210"}), "").Out, byHand.Out);
}

// The file's [Shop] Gutters=between is the run's rule, as --gutters-between is, a batch's jobs'
// too, and the windows' file's where it is used.
TEST_F(ShopFileTest, TheShopsRuleOfTheGuttersIsTheRunsRule)
{
    std::ofstream(Path, std::ios::binary | std::ios::app) << "[Shop]\nGutters=between\n";
    // On 自社断裁 600 × 400 without margins: 2 × 195 + 10 = 400 holds 2 a side where 2 × 205 does not.
    const std::vector<std::string> job{"--gutter-height", "10", "--gutter-width", "10", "--trim", "0"};
    const CommandResult fromFile = RunCalc(With({"--shop", Path}, With(job, {"195", "195"})), "");
    const CommandResult byOption = RunCalc(With(ByHand, With(job, {"--gutters-between", "195", "195"})), "");
    const CommandResult plain = RunCalc(With(ByHand, With(job, {"195", "195"})), "");
    ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
    EXPECT_EQ(fromFile.Out, byOption.Out);
    EXPECT_NE(fromFile.Out, plain.Out);
    EXPECT_NE(fromFile.Out.find("自社断裁       4"), std::string::npos) << fromFile.Out;
    EXPECT_NE(plain.Out.find("自社断裁       2"), std::string::npos) << plain.Out;
    const CommandResult batch = RunCalc({"--shop", Path, "--batch"}, "195 195 10 10 0 0\n");
    EXPECT_EQ(batch.Out, fromFile.Out);
    const ScopedEnvironment config("XDG_CONFIG_HOME", Scratch.Path().string());
    EXPECT_EQ(RunCalc(With(job, {"195", "195"}), "").Out, fromFile.Out);
}

TEST_F(ShopFileTest, AWrongLineIsAUsageErrorNamingIt)
{
    std::ofstream(Path, std::ios::binary) << "[Sheet1]\nCaption=A\nLong=788\nShort=5450\n";
    const std::string help = "\nRun 'tavrino-calc --help' for the options.\n";
    const CommandResult named = RunCalc({"--shop", Path, "297", "210"}, "");
    EXPECT_EQ(named.Status, 2);
    EXPECT_EQ(named.Out, "");
    EXPECT_EQ(named.Err, "tavrino-calc: " + Path + ": line 4: Short must be whole mm from 1 to 2000" + help);

    const ScopedEnvironment config("XDG_CONFIG_HOME", Scratch.Path().string());
    EXPECT_EQ(RunCalc({"297", "210"}, "").Status, 2);
    EXPECT_EQ(RunCalc({"--standard", "297", "210"}, "").Status, 0);
}

// The windows' own file that is there but cannot be read stops the command, as a wrong line
// does: the list it meant is not the standard five. --standard is the way past it.
TEST_F(ShopFileTest, AnUnreadableDefaultFileIsAUsageError)
{
    const ScopedEnvironment config("XDG_CONFIG_HOME", Scratch.Path().string());
    const std::filesystem::path path = Path;
    const std::string said = "tavrino-calc: " + Path + ": cannot be read (--standard for the standard sheets)";
    const std::function<void()> makers[] = {
        [&] { std::filesystem::create_directory(path); },
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink(path, path); },
        [&] { std::filesystem::create_symlink("/dev/zero", path); },
    };
    for (const auto& make : makers) {
        std::filesystem::remove(path);
        make();
        const CommandResult result = RunCalc({"297", "210"}, "");
        EXPECT_EQ(result.Status, 2) << path;
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err.substr(0, result.Err.find('\n')), said);
        EXPECT_EQ(RunCalc({"--standard", "297", "210"}, "").Status, 0);
    }
}

// A caption that is not UTF-8 is refused where it enters, by its line; no output format is left
// to fail on it.
TEST_F(ShopFileTest, ACaptionNotInUtf8IsAUsageError)
{
    std::ofstream(Path, std::ios::binary) << "[Sheet1]\nCaption=\x8el\x98Z\x94\xbb\nLong=788\nShort=545\n";
    const ScopedEnvironment config("XDG_CONFIG_HOME", Scratch.Path().string());
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--format", "json", "100", "100"},
                                                 {"--format", "json", "--batch"}}) {
        const CommandResult result = RunCalc(args, "100 100\n");
        EXPECT_EQ(result.Status, 2) << args.back();
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err.substr(0, result.Err.find('\n')), "tavrino-calc: " + Path + ": line 2: not UTF-8 text");
    }
    // With a byte order mark the file is UTF-8 as it says.
    std::ofstream(Path, std::ios::binary) << "\xEF\xBB\xBF" << ShopText;
    EXPECT_EQ(RunCalc({"297", "210"}, "").Out, RunCalc(With(ByHand, {"297", "210"}), "").Out);
}

TEST_F(ShopFileTest, ChoicesThatDoNotGoTogether)
{
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"--shop", Path + ".missing", "297", "210"}, "tavrino-calc: --shop: cannot read " + Path + ".missing"},
        {{"--shop", Path, "--standard", "297", "210"}, "tavrino-calc: --shop excludes --standard"},
        {{"--sheet", "A=600x400", "--shop", Path, "297", "210"}, "tavrino-calc: --sheet excludes --shop"},
    };
    for (const auto& c : cases) {
        const CommandResult result = RunCalc(c.Args, "");
        EXPECT_EQ(result.Status, 2) << c.Args[0];
        EXPECT_EQ(result.Err.substr(0, result.Err.find('\n')), c.Err);
    }
}

}  // namespace
}  // namespace tavrino::test
