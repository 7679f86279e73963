// The command as a script sees it: standard output, standard error and exit status, compared
// byte for byte with the files in golden/ (a missing file means nothing is expected there).
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.h"

namespace tavrino::test {
namespace {

struct GoldenCase {
    const char* Name;  // golden/<Name>.stdout and golden/<Name>.stderr
    std::vector<std::string> Args;
    const char* Input;  // file in golden/, or nullptr for empty input
    int Status;
};

void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.Name;
}

const std::string GoldenDir = TAVRINO_GOLDEN_DIR "/";

const GoldenCase GoldenCases[] = {
    {"tsv_297x210", {"--format", "tsv", "297", "210"}, nullptr, 0},
    {"table_297x210", {"297", "210"}, nullptr, 0},
    {"json_91x55",
     {"--format", "json", "--gutter-height", "3", "--gutter-width", "3", "--trim", "3", "--bite",
      "5", "91", "55"},
     nullptr, 0},
    {"implausible_tsv", {"--format", "tsv", "15", "100"}, nullptr, 1},
    {"implausible_json", {"--format=json", "30", "40"}, nullptr, 1},
    {"batch_tsv", {"--batch", "--format", "tsv"}, "batch.txt", 1},
    {"batch_defaults",
     {"--gutter-height", "3", "--gutter-width", "3", "--trim", "3", "--bite", "5", "--format",
      "tsv", "--batch"},
     "batch_defaults.txt", 0},
    {"batch_table", {"--batch"}, "batch_table.txt", 1},
    {"version", {"--version"}, nullptr, 0},
    {"trim_out_of_range", {"--trim", "51", "100", "100"}, nullptr, 2},
    {"bite_not_integer", {"--bite", "1.5", "100", "100"}, nullptr, 2},
    {"gutter_negative", {"--gutter-height", "-1", "100", "100"}, nullptr, 2},
    {"unknown_option", {"--bogus", "297", "210"}, nullptr, 2},
    {"missing_width", {"297"}, nullptr, 2},
    {"no_arguments", {}, nullptr, 2},
    {"height_not_number", {"297mm", "210"}, nullptr, 2},
    {"width_grouped", {"297", "1,050"}, nullptr, 2},
    {"width_beyond_float", {"297", "1e39"}, nullptr, 2},
    {"format_unknown", {"--format", "xml", "297", "210"}, nullptr, 2},
    {"sizes_with_batch", {"--batch", "297", "210"}, "batch.txt", 2},
    {"three_sizes", {"297", "210", "3"}, nullptr, 2},
    {"batch_mixed_tsv", {"--batch", "--format", "tsv", "--mixed"}, "batch_mixed.txt", 1},
    {"batch_mixed_json",
     {"--batch", "--format", "json", "--mixed", "--layout"},
     "batch_mixed.txt",
     1},
    {"table_mixed_120x90", {"--mixed", "120", "90"}, nullptr, 0},
    {"json_mixed_120x90", {"--format", "json", "--mixed", "120", "90"}, nullptr, 0},
    {"json_layout_297x210", {"--format", "json", "--layout", "297", "210"}, nullptr, 0},
    {"layout_tsv", {"--format", "tsv", "--layout", "297", "210"}, nullptr, 2},
};

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, OutputErrorsAndStatus)
{
    const GoldenCase& c = GetParam();
    std::string input;
    if (c.Input) {
        input = ReadFileOrEmpty(GoldenDir + c.Input);
        ASSERT_FALSE(input.empty()) << "no input file " << c.Input;
    }

    const CommandResult result = RunCalc(c.Args, input);

    ASSERT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, c.Status);
    EXPECT_EQ(result.Out, ReadFileOrEmpty(GoldenDir + c.Name + ".stdout"));
    EXPECT_EQ(result.Err, ReadFileOrEmpty(GoldenDir + c.Name + ".stderr"));
}

INSTANTIATE_TEST_SUITE_P(Command, Golden, testing::ValuesIn(GoldenCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace tavrino::test
