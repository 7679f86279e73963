// The program as processes, offscreen: one copy at a time, and a lock that goes with the
// process holding it, however that process ends.
#include "tests/files/scratch.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace tavrino::test {
namespace {

// Only to stop a test that would hang; nothing here measures how fast the program is.
constexpr std::chrono::seconds Patience{60};
constexpr std::chrono::milliseconds Poll{10};

// One run of build/tavrino with its own runtime and configuration directories; killed and
// reaped when it outlives the test.
class Program {
public:
    Program(const std::filesystem::path& home, const std::string& outputName) : Output(home / outputName)
    {
        std::map<std::string, std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::size_t equals = text.find('=');
            variables[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
        }
        variables["QT_QPA_PLATFORM"] = "offscreen";
        variables["XDG_RUNTIME_DIR"] = (home / "run").string();
        variables["XDG_CONFIG_HOME"] = (home / "config").string();
        std::vector<std::string> texts;
        for (const auto& [name, value] : variables)
            texts.push_back(name + "=" + value);
        std::vector<char*> environment;
        for (std::string& text : texts)
            environment.push_back(text.data());
        environment.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string path = TAVRINO_PROGRAM;
        std::array<char*, 2> arguments{path.data(), nullptr};
        const int failed = posix_spawn(&Pid, path.c_str(), &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            throw std::runtime_error("cannot start " + path);
    }

    ~Program()
    {
        if (!Status) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The wait status once the process has ended; nullopt while it runs.
    std::optional<int> Ended()
    {
        int status = 0;
        if (!Status && waitpid(Pid, &status, WNOHANG) == Pid)
            Status = status;
        return Status;
    }

    // Waits until the process ends by itself.
    std::optional<int> WaitForEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!Ended() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(Poll);
        return Ended();
    }

    // Whether the process holds an flock on `file`, as the kernel's lock table says.
    bool HoldsLock(const std::filesystem::path& file) const
    {
        struct stat status {};
        if (stat(file.c_str(), &status) != 0)
            return false;
        std::ifstream locks("/proc/locks");
        std::string line;
        while (std::getline(locks, line)) {
            std::istringstream fields(line);
            std::string number, kind, mode, access, device;
            pid_t holder = 0;
            fields >> number >> kind >> mode >> access >> holder >> device;
            const std::size_t inodeAt = device.rfind(':');
            if (kind == "FLOCK" && holder == Pid && inodeAt != std::string::npos &&
                device.substr(inodeAt + 1) == std::to_string(status.st_ino))
                return true;
        }
        return false;
    }

    // Waits until the process holds the lock; false when it ended first.
    bool WaitForLock(const std::filesystem::path& file)
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!HoldsLock(file)) {
            if (Ended() || std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(Poll);
        }
        return true;
    }

    void Signal(int signal) const { kill(Pid, signal); }

    std::string OutputText() const
    {
        std::ifstream in(Output);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path Output;
    pid_t Pid = -1;
    std::optional<int> Status;
};

class ProcessTest : public testing::Test {
protected:
    // The runtime directory private to the user, as the XDG rules and Qt ask.
    ProcessTest()
    {
        std::filesystem::create_directory(Scratch.Path() / "run");
        std::filesystem::permissions(Scratch.Path() / "run", std::filesystem::perms::owner_all);
    }

    ScratchDirectory Scratch;
    std::filesystem::path Lock() const { return Scratch.Path() / "run" / "tavrino.exe"; }
};

TEST_F(ProcessTest, ASecondCopyEndsAtOnceWith255AndShowsNothing)
{
    Program first(Scratch.Path(), "first.out");
    ASSERT_TRUE(first.WaitForLock(Lock()));

    Program second(Scratch.Path(), "second.out");
    const std::optional<int> status = second.WaitForEnd();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 255);
    EXPECT_EQ(second.OutputText(), "");

    EXPECT_FALSE(first.Ended());
    EXPECT_TRUE(first.HoldsLock(Lock()));
}

// Terminated or killed outright, the first copy leaves no lock behind: the next one starts.
TEST_F(ProcessTest, ANewCopyStartsOnceTheFirstHasEnded)
{
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        Program first(Scratch.Path(), "first.out");
        ASSERT_TRUE(first.WaitForLock(Lock()));
        first.Signal(signal);
        const std::optional<int> status = first.WaitForEnd();
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal);

        Program next(Scratch.Path(), "next.out");
        EXPECT_TRUE(next.WaitForLock(Lock()));
        EXPECT_FALSE(next.Ended());
    }
}

// Ten copies started together: one keeps running with the lock, the other nine end with 255.
TEST_F(ProcessTest, OfTenCopiesStartedTogetherExactlyOneRuns)
{
    std::vector<std::unique_ptr<Program>> copies;
    for (int i = 0; i < 10; ++i)
        copies.push_back(std::make_unique<Program>(Scratch.Path(), "copy" + std::to_string(i) + ".out"));

    int ended = 0;
    for (auto& copy : copies) {
        // The one that runs never ends by itself; wait for the others.
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!copy->Ended() && !copy->HoldsLock(Lock()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(Poll);
        if (const std::optional<int> status = copy->Ended()) {
            ++ended;
            EXPECT_TRUE(WIFEXITED(*status));
            EXPECT_EQ(WEXITSTATUS(*status), 255);
            EXPECT_EQ(copy->OutputText(), "");
        }
    }
    EXPECT_EQ(ended, 9);
    int running = 0;
    for (auto& copy : copies) {
        if (!copy->Ended()) {
            ++running;
            EXPECT_TRUE(copy->HoldsLock(Lock()));
        }
    }
    EXPECT_EQ(running, 1);
}

}  // namespace
}  // namespace tavrino::test
