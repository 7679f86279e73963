// Standard input that cannot be read and standard output that cannot be written end the command
// with status 3, never as if every job had been reported.
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "command.h"

namespace tavrino::test {
namespace {

constexpr int StreamFailure = 3;

// A descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd)
    {
        if (fd_ < 0)
            throw std::runtime_error("no descriptor");
    }
    ~Descriptor() { close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// A file in memory holding `text`, to be read from its start.
Descriptor InputOf(const std::string& text)
{
    const int file = memfd_create("input", MFD_CLOEXEC);
    if (file >= 0 && (write(file, text.data(), text.size()) != ssize_t(text.size()) || lseek(file, 0, SEEK_SET) != 0))
        throw std::runtime_error("cannot fill the input");
    return Descriptor(file);
}

struct FullCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Input;
};

void PrintTo(const FullCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FullDisk : public testing::TestWithParam<FullCase> {};

TEST_P(FullDisk, EndsWithTheReasonAndStatus3)
{
    const FullCase& c = GetParam();
    const Descriptor input = InputOf(c.Input);
    const Descriptor full(open("/dev/full", O_WRONLY | O_CLOEXEC));
    const CommandResult result = RunCalcOn(c.Args, input.Get(), full.Get());
    ASSERT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, StreamFailure);
    EXPECT_EQ(result.Err, "tavrino-calc: cannot write the output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Output, FullDisk,
                         testing::Values(FullCase{"one job", {"297", "210"}, ""},
                                         FullCase{"a job that is none", {"10", "10"}, ""},
                                         FullCase{"a clean batch", {"--batch", "--format", "tsv"}, "297 210\n91 55\n"},
                                         FullCase{"a batch with a malformed line", {"--batch"}, "abc\n297 210\n"},
                                         FullCase{"the help", {"--help"}, ""},
                                         FullCase{"the version", {"--version"}, ""}),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

// With SIGPIPE ignored, as some callers leave it, a reader that has gone is a failed write: the
// command stops reading its input and ends quietly, not with 0.
TEST(ClosedPipe, EndsTheBatchQuietlyWithoutReadingOn)
{
    std::string lines;
    for (int i = 0; i < 1000000; ++i)
        lines += "297 210\n";
    const Descriptor input = InputOf(lines);
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    close(ends[0]);
    const Descriptor output(ends[1]);

    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);  // inherited by the command
    const CommandResult result = RunCalcOn({"--batch", "--format", "tsv"}, input.Get(), output.Get());
    std::signal(SIGPIPE, oldHandler);

    ASSERT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, StreamFailure);
    EXPECT_EQ(result.Err, "");
    // The command's standard input shares this descriptor's offset.
    EXPECT_LT(lseek(input.Get(), 0, SEEK_CUR), off_t(lines.size()));
}

TEST(UnreadableInput, EndsTheBatchWithTheReasonAndStatus3)
{
    const Descriptor directory(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Descriptor output(memfd_create("output", MFD_CLOEXEC));
    const CommandResult result = RunCalcOn({"--batch"}, directory.Get(), output.Get());
    ASSERT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, StreamFailure);
    EXPECT_EQ(result.Err, "tavrino-calc: cannot read the input: Is a directory\n");
    EXPECT_EQ(lseek(output.Get(), 0, SEEK_END), 0) << "nothing written";
}

}  // namespace
}  // namespace tavrino::test
