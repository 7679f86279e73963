/*
 * Tests the single-instance lock, a file named tavrino.exe held by one InstanceLock at a time. The
 * lock is freed when its holder is destroyed or killed. Other processes are made with fork, and
 * pipes let the parent wait until a child reaches a set point. The lock must not pass to a program
 * started with exec, and it must not follow a planted symbolic link. With no directory given, it
 * lives under XDG_RUNTIME_DIR, or else under HOME's .cache.
 */
#include "files/instancelock.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrino {
namespace {

using test::ScopedEnvironment;
using test::ScratchDirectory;
using Status = InstanceLock::Status;

// What a second copy of the program, started now, would find.
Status StatusInAnotherProcess(const std::filesystem::path& directory)
{
    // The child tries the lock itself and reports the status as its exit code, so each Status
    // value must fit in 0 to 255.
    const pid_t child = fork();
    if (child == 0) {
        const InstanceLock lock(directory);
        _exit(static_cast<int>(lock.GetStatus()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return static_cast<Status>(WEXITSTATUS(status));
}

// Blocks until the other end of the pipe is closed in every process.
void WaitForClose(int readEnd)
{
    // read returns 0 only after every copy of the write end is closed. Callers must close their
    // own write end first, or this never returns.
    char byte;
    while (read(readEnd, &byte, 1) > 0) {
    }
    close(readEnd);
}

TEST(InstanceLock, OneHolderAtATime)
{
    ScratchDirectory scratch;
    {
        const InstanceLock lock(scratch.Path());
        ASSERT_EQ(lock.GetStatus(), Status::Acquired);
        EXPECT_EQ(StatusInAnotherProcess(scratch.Path()), Status::AlreadyRunning);
        // A second lock in the same process is refused too.
        EXPECT_EQ(InstanceLock(scratch.Path()).GetStatus(), Status::AlreadyRunning);
        struct stat file {};
        // lstat is used rather than stat, so a link in the file's place would fail the
        // regular-file check. The mode must be read-write for the owner alone.
        ASSERT_EQ(lstat((scratch.Path() / "tavrino.exe").c_str(), &file), 0);
        EXPECT_TRUE(S_ISREG(file.st_mode));
        EXPECT_EQ(file.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(StatusInAnotherProcess(scratch.Path()), Status::Acquired);
}

TEST(InstanceLock, ReleasedWhenTheHolderIsKilled)
{
    ScratchDirectory scratch;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        close(ready[0]);
        const InstanceLock lock(scratch.Path());
        if (lock.GetStatus() != Status::Acquired)
            _exit(1);
        // Closing the write end tells the parent the lock is held. The child then pauses and keeps
        // holding the lock until it is killed.
        close(ready[1]);
        for (;;)
            pause();
    }
    close(ready[1]);
    WaitForClose(ready[0]);
    EXPECT_EQ(InstanceLock(scratch.Path()).GetStatus(), Status::AlreadyRunning);
    kill(holder, SIGKILL);
    // Reaping the child makes sure it is gone before the lock is tried again.
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(InstanceLock(scratch.Path()).GetStatus(), Status::Acquired);
}

// A program started by this one must not inherit the lock and keep it after we end.
TEST(InstanceLock, NotInheritedByAStartedProgram)
{
    ScratchDirectory scratch;
    auto lock = std::make_unique<InstanceLock>(scratch.Path());
    ASSERT_EQ(lock->GetStatus(), Status::Acquired);
    int execed[2];
    // The child's copy of the write end closes when exec succeeds. If exec fails, _exit closes it
    // too, and the signal check below tells the two cases apart.
    ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
    const pid_t child = fork();
    if (child == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(execed[1]);
    WaitForClose(execed[0]);  // the child's copy closes when exec succeeds
    // The lock is dropped while sleep still runs, so if sleep had inherited it, the next lock
    // would be refused.
    lock.reset();
    EXPECT_EQ(InstanceLock(scratch.Path()).GetStatus(), Status::Acquired);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "sleep did not run";
}

struct LinkCase {
    const char* label;
    const char* target;  // what the planted link points at, under the scratch directory
    bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.label;
}

class PlantedLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(PlantedLink, IsNotFollowed)
{
    const LinkCase& c = GetParam();
    ScratchDirectory scratch;
    const auto target = scratch.Path() / c.target;
    if (c.targetExists)
        std::ofstream(target) << "victim";
    std::filesystem::create_symlink(target, scratch.Path() / "tavrino.exe");
    // Both kinds of link make the lock unavailable. The dangling target must not be created, and
    // the existing one must stay unlocked.
    EXPECT_EQ(InstanceLock(scratch.Path()).GetStatus(), Status::Unavailable);
    EXPECT_EQ(std::filesystem::exists(target), c.targetExists);
    if (c.targetExists) {
        const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the target was locked";
        close(fd);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLink,
                         ::testing::Values(LinkCase{"to an existing file", "victim", true},
                                           LinkCase{"dangling", "created-through-link", false}));

TEST(InstanceLock, UnavailableWithoutItsDirectory)
{
    ScratchDirectory scratch;
    // A missing explicit directory is not created.
    EXPECT_EQ(InstanceLock(scratch.Path() / "missing").GetStatus(), Status::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "missing"));
}

TEST(InstanceLock, DefaultPlaceIsTheRuntimeDirectory)
{
    ScratchDirectory scratch;
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", scratch.Path().string());
    const InstanceLock lock;
    EXPECT_EQ(lock.GetStatus(), Status::Acquired);
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch.Path() / "tavrino.exe"));
}

TEST(InstanceLock, FallsBackToTheCacheDirectory)
{
    ScratchDirectory scratch;
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", std::nullopt);
    // scratch/home does not exist yet, so the lock itself makes the default folders.
    const ScopedEnvironment home("HOME", (scratch.Path() / "home").string());
    const InstanceLock lock;
    EXPECT_EQ(lock.GetStatus(), Status::Acquired);
    const auto file = scratch.Path() / "home" / ".cache" / "tavrino.exe";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

}  // namespace
}  // namespace tavrino
