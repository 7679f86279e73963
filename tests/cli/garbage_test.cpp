// Input no script should send: random bytes, NUL, broken UTF-8 and a 10 MB line. The command
// must end normally, answer every bad line, and still report the job after them.
#include <algorithm>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "command.h"

namespace tavrino::test {
namespace {

std::size_t CountLines(const std::string& text, const std::string& line)
{
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find(line, at)) != std::string::npos; at += line.size())
        count += at == 0 || text[at - 1] == '\n';
    return count;
}

TEST(Garbage, EveryBadLineAnsweredAndTheLastJobStillReported)
{
    std::mt19937 random(7);
    std::string input;
    for (int i = 0; i < 1 << 20; ++i)
        input += char(random() & 0xFF);
    // Each garbage line starts with a byte no job line starts with, so none is a job.
    for (std::size_t at = input.find('\n'); at != std::string::npos; at = input.find('\n', at + 1))
        if (at + 1 < input.size())
            input[at + 1] = '\xFF';
    input[0] = '\0';
    input += '\n';
    const std::size_t longLineNumber = std::count(input.begin(), input.end(), '\n') + 1;
    for (int i = 0; input.size() < (std::size_t(11) << 20); ++i)
        input += "297 210 ";
    input += "\n297 210\n";

    const CommandResult result = RunCalc({"--batch", "--format", "tsv"}, input);

    ASSERT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, 1);
    const std::string expectedLast = ReadFileOrEmpty(TAVRINO_GOLDEN_DIR "/tsv_297x210.stdout");
    ASSERT_FALSE(expectedLast.empty());
    ASSERT_TRUE(result.Out.ends_with(expectedLast));
    const std::string before = result.Out.substr(0, result.Out.size() - expectedLast.size());
    const std::size_t errors = CountLines(before, "error\n");
    EXPECT_EQ(errors, longLineNumber) << "one error per garbage line and the long line";
    EXPECT_EQ(errors * 6, before.size()) << "only error lines come before the last job";
    EXPECT_EQ(CountLines(result.Err, "tavrino-calc: line "), errors);
    EXPECT_NE(result.Err.find("tavrino-calc: line " + std::to_string(longLineNumber) + ": longer than 65536 bytes\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tavrino::test
