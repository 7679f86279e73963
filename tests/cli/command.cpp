/*
 * Starts the built calculator as a child process through posix_spawn, with its standard streams
 * redirected, and reports what it wrote and how it ended. RunCalc writes the given input to a
 * temporary file and collects standard output into another, while RunCalcOn takes the caller's
 * descriptors and captures only standard error. SignalCalcAfter runs it on /dev/null and signals
 * it after a delay, and CalcSession keeps pipes to both ends for a back-and-forth. Each path
 * builds a set of file actions and hands it to Spawn, which consumes it, then reaps the child with
 * Wait.
 */
#include "command.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the child inherits the test's environment.
extern char** environ;

namespace tavrino::test {
namespace {

// An unnamed temporary file; closed on destruction.
struct TempFile {
    std::FILE* File = std::tmpfile();
    TempFile()
    {
        if (File == nullptr)
            throw std::runtime_error("no temporary file");
    }
    ~TempFile() { std::fclose(File); }
    int Descriptor() const { return fileno(File); }

    std::string Content() const
    {
        std::string text;
        // The child wrote through a duplicate of this descriptor, which shares the file offset, so
        // the offset sits at the end; rewinding reads everything from the first byte.
        std::rewind(File);
        char block[65536];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, File)) > 0)
            text.append(block, got);
        return text;
    }
};

// argv for posix_spawn: the command followed by `args`.
struct Arguments {
    std::vector<std::string> Texts;
    std::vector<char*> Pointers;

    // The binary's path is both argv[0] and the path that Spawn executes.
    explicit Arguments(const std::vector<std::string>& args) : Texts{TAVRINO_CALC}
    {
        Texts.insert(Texts.end(), args.begin(), args.end());
        // Pointers are taken only after every insert, since growing Texts could move the strings
        // and invalidate earlier data() pointers.
        for (std::string& arg : Texts)
            Pointers.push_back(arg.data());
        // posix_spawn requires argv to end in a null pointer.
        Pointers.push_back(nullptr);
    }
};

// Destroys `actions` whether or not the spawn succeeds, so callers must neither reuse nor destroy
// it again.
int Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t& actions)
{
    Arguments argv(args);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.Pointers[0], &actions, nullptr, argv.Pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than setting errno, so only non-zero is tested.
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argv.Texts[0]);
    return child;
}

int Wait(int child)
{
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure throws. The raw status is
    // returned for the WIF macros.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("lost the child process");
    return status;
}

}  // namespace

CommandResult RunCalc(const std::vector<std::string>& args, std::string_view input)
{
    TempFile in, out;
    std::fwrite(input.data(), 1, input.size(), in.File);
    // Flushing pushes the buffered bytes into the file before the child reads it through the
    // descriptor, and rewinding puts the shared offset back at the start.
    std::fflush(in.File);
    std::rewind(in.File);

    CommandResult result = RunCalcOn(args, in.Descriptor(), out.Descriptor());
    result.Out = out.Content();
    return result;
}

CommandResult RunCalcOn(const std::vector<std::string>& args, int input, int output)
{
    TempFile err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Descriptor(), STDERR_FILENO);
    const int status = Wait(Spawn(args, actions));

    CommandResult result;
    result.Err = err.Content();
    result.Exited = WIFEXITED(status);
    // -1 stands for an end by a signal, where there is no exit code.
    result.Status = result.Exited ? WEXITSTATUS(status) : -1;
    return result;
}

int SignalCalcAfter(const std::vector<std::string>& args, std::chrono::microseconds delay, int signal)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens /dev/null itself, read-only for stdin and write-only for the others, so the
    // test's own streams are untouched.
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY,
                                         0);
    const int child = Spawn(args, actions);
    std::this_thread::sleep_for(delay);
    // If the child has already ended, it stays unreaped until Wait, so its pid cannot pass to
    // another process before the kill.
    kill(child, signal);
    return Wait(child);
}

CalcSession::CalcSession(const std::vector<std::string>& args)
{
    int toChild[2];
    int fromChild[2];
    // O_CLOEXEC keeps the parent's ends out of the child, while dup2 onto 0 and 1 clears the flag
    // there. Otherwise the child would hold its own stdin's write end and never see end of file.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_ = Spawn(args, actions);
    // The parent drops the child's ends so that closing input_ gives the child end of file, and
    // the child's exit gives Receive end of file.
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
}

CalcSession::~CalcSession()
{
    if (input_ >= 0)
        close(input_);
    close(output_);
    // Finish sets pid_ to -1 after reaping, so an already reaped child is never killed or waited
    // for again.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait(pid_);
    }
}

void CalcSession::Send(std::string_view text)
{
    while (!text.empty()) {
        // write may take only part of the text, so the loop resends the rest.
        const ssize_t sent = write(input_, text.data(), text.size());
        if (sent < 0)
            throw std::runtime_error("cannot write to tavrino-calc");
        text.remove_prefix(std::size_t(sent));
    }
}

std::string CalcSession::Receive(std::size_t lines, int seconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    std::string text;
    // Counts line feeds over everything read so far. The result can hold more than `lines` lines
    // when a block runs past them, and fewer on a timeout or end of file.
    while (std::size_t(std::count(text.begin(), text.end(), '\n')) < lines) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{output_, POLLIN, 0};
        // The remaining milliseconds are recomputed on each pass. The loop stops when the deadline
        // has passed or when poll times out or fails.
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
            break;
        char block[4096];
        const ssize_t got = read(output_, block, sizeof block);
        // 0 means the child closed its standard output.
        if (got <= 0)
            break;
        text.append(block, std::size_t(got));
    }
    return text;
}

int CalcSession::Finish()
{
    // Closing stdin gives the child end of file, which lets it finish before the wait.
    close(input_);
    input_ = -1;
    const int status = Wait(pid_);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFileOrEmpty(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that failed to open yields no characters, so the result is then the empty string.
    text << file.rdbuf();
    return text.str();
}

}  // namespace tavrino::test
