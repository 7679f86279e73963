// The command as a script sees it: standard output, standard error and exit status, compared
// byte for byte with the files of each case in golden/ (see golden/README). The cases are found
// by listing that folder when the tests start, so a new case is only new files.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "command.h"

namespace tavrino::test {
namespace {

namespace fs = std::filesystem;

const fs::path GoldenDir = TAVRINO_GOLDEN_DIR;

// The endings of the files a case is made of: <name>.args, <name>.stdin, ...
const std::set<std::string, std::less<>> CaseParts = {"args", "stdin", "stdout", "stderr", "status"};

struct GoldenCase {
    std::string Name;
    std::set<std::string, std::less<>> Parts;  // which of CaseParts golden/ holds for it

    bool Has(std::string_view part) const { return Parts.contains(part); }
    std::string Path(std::string_view part) const { return (GoldenDir / (Name + "." + std::string(part))).string(); }
};

void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.Name;
}

// What listing golden/ found.
struct GoldenFiles {
    std::vector<GoldenCase> Cases;    // in name order
    std::vector<std::string> Strays;  // files that belong to no case, each with the reason
    std::string Error;                // why the folder could not be listed
};

// A case name is also its GoogleTest name, which takes ASCII letters, digits and '_' only.
bool IsCaseName(std::string_view name)
{
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    return !name.empty() && std::all_of(name.begin(), name.end(), allowed);
}

// Sorts each file of golden/ into its case by the name before its last dot; whatever cannot be
// part of a case is listed as a stray, so that a misspelt file fails instead of being ignored.
GoldenFiles ListGoldenFiles()
{
    GoldenFiles found;
    std::map<std::string, std::set<std::string, std::less<>>> cases;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(GoldenDir, error)) {
        const std::string file = entry.path().filename().string();
        if (file == "README")
            continue;
        const std::size_t dot = file.rfind('.');
        const std::string name = file.substr(0, dot);
        const std::string part = dot == std::string::npos ? "" : file.substr(dot + 1);
        if (!entry.is_regular_file())
            found.Strays.push_back(file + ": not a plain file");
        else if (!CaseParts.contains(part))
            found.Strays.push_back(file +
                                   ": a case file ends in .args, .stdin, .stdout, "
                                   ".stderr or .status");
        else if (!IsCaseName(name))
            found.Strays.push_back(file + ": a case name is ASCII letters, digits and _ only");
        else
            cases[name].insert(part);
    }
    if (error)
        found.Error = error.message();
    for (auto& [name, parts] : cases)
        found.Cases.push_back({name, std::move(parts)});
    std::sort(found.Strays.begin(), found.Strays.end());
    return found;
}

// Listed once: the same listing names the parametrised cases and is checked for strays.
const GoldenFiles& ListedGoldenFiles()
{
    static const GoldenFiles files = ListGoldenFiles();
    return files;
}

// The arguments in a .args file, one a line, so that blanks and empty arguments survive; a last
// line without its line feed counts as well, and an empty file means no arguments.
std::vector<std::string> SplitArguments(std::string_view text)
{
    std::vector<std::string> args;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        args.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return args;
}

// The exit status in a .status file: one decimal number from 0 to 255, with or without a line
// feed after it; anything else is no status.
std::optional<int> ParseStatus(std::string_view text)
{
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    const char* end = text.data() + text.size();
    int status = -1;
    const auto [stop, error] = std::from_chars(text.data(), end, status);
    if (error != std::errc() || stop != end || status < 0 || status > 255)
        return std::nullopt;
    return status;
}

TEST(GoldenFormat, ArgumentsAreOneALine)
{
    EXPECT_EQ(SplitArguments(""), std::vector<std::string>{});
    EXPECT_EQ(SplitArguments("\n"), std::vector<std::string>{""});
    EXPECT_EQ(SplitArguments("297\n210\n"), (std::vector<std::string>{"297", "210"}));
    EXPECT_EQ(SplitArguments("a b\n\n c\n"), (std::vector<std::string>{"a b", "", " c"}));
    EXPECT_EQ(SplitArguments("--batch\n--mixed"), (std::vector<std::string>{"--batch", "--mixed"}));
}

TEST(GoldenFormat, StatusIsOneNumber)
{
    EXPECT_EQ(ParseStatus("0\n"), 0);
    EXPECT_EQ(ParseStatus("2"), 2);
    EXPECT_EQ(ParseStatus("255\n"), 255);
    for (const char* bad : {"", "\n", "256\n", "-1\n", "+1\n", " 1\n", "1 \n", "1\n\n", "x\n"})
        EXPECT_EQ(ParseStatus(bad), std::nullopt) << '"' << bad << '"';
}

TEST(GoldenFolder, HoldsOnlyCases)
{
    const GoldenFiles& golden = ListedGoldenFiles();
    ASSERT_EQ(golden.Error, "") << "cannot list " << GoldenDir;
    EXPECT_FALSE(golden.Cases.empty()) << "no case in " << GoldenDir;
    for (const std::string& stray : golden.Strays)
        ADD_FAILURE() << "stray file in " << GoldenDir << ": " << stray;
}

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, OutputErrorsAndStatus)
{
    const GoldenCase& c = GetParam();
    ASSERT_TRUE(c.Has("args")) << c.Path("args") << " is missing (empty for no arguments)";
    ASSERT_TRUE(c.Has("status")) << c.Path("status") << " is missing (the exit status)";
    const std::string statusText = ReadFileOrEmpty(c.Path("status"));
    const std::optional<int> status = ParseStatus(statusText);
    ASSERT_TRUE(status) << c.Path("status") << " holds " << testing::PrintToString(statusText)
                        << ", not one number from 0 to 255";

    const CommandResult result =
        RunCalc(SplitArguments(ReadFileOrEmpty(c.Path("args"))), ReadFileOrEmpty(c.Path("stdin")));

    ASSERT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, *status);
    EXPECT_EQ(result.Out, ReadFileOrEmpty(c.Path("stdout")));
    EXPECT_EQ(result.Err, ReadFileOrEmpty(c.Path("stderr")));
}

INSTANTIATE_TEST_SUITE_P(Command, Golden, testing::ValuesIn(ListedGoldenFiles().Cases),
                         [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace tavrino::test
