// A script that writes one line and waits for its answer must get it at once, not when the
// command's output block fills or its input ends.
#include <string>

#include <gtest/gtest.h>

#include "command.h"

namespace tavrino::test {
namespace {

TEST(Pipe, EachLineIsAnsweredBeforeTheNextIsSent)
{
    const std::string table = ReadFileOrEmpty(TAVRINO_GOLDEN_DIR "/tsv_297x210.stdout");
    ASSERT_FALSE(table.empty());
    CalcSession calc({"--batch", "--format", "tsv"});

    calc.Send("297 210\n");
    EXPECT_EQ(calc.Receive(5, 10), table);
    calc.Send("# a comment, then a bad line\nabc\n");
    EXPECT_EQ(calc.Receive(1, 10), "error\n");
    calc.Send("15 100\n");
    EXPECT_EQ(calc.Receive(1, 10), "implausible\n");
    EXPECT_EQ(calc.Finish(), 1);
}

}  // namespace
}  // namespace tavrino::test
