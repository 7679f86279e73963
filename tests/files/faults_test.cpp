// The position file under faults: a full disk and a process killed in the middle of writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "files/error.h"
#include "files/profilefile.h"
#include "fulldisk.h"
#include "scratch.h"

namespace tavrino {
namespace {

using test::ScratchDirectory;

using test::Read;
using test::Write;

const std::string Others = "; kept\n[Other]\nKey=value\n";

// The old content or a whole new one: the other section intact, X a number, Y unchanged.
bool IsWhole(const std::string& text)
{
    if (text.rfind(Others, 0) != 0)
        return false;
    std::istringstream lines(text.substr(Others.size()));
    std::string section, x, y, rest;
    std::getline(lines, section);
    std::getline(lines, x);
    std::getline(lines, y);
    if (section != "[PST]" || y != "Y=36" || std::getline(lines, rest))
        return false;
    if (x.rfind("X=", 0) != 0 || x.size() < 3)
        return false;
    return x.find_first_not_of("0123456789", 2) == std::string::npos;
}

// A child calling `write(i)` for i = 1, 2, … until it is killed at a random moment; returns once
// it is gone.
template <typename WriteOne>
void KillWhileWriting(std::mt19937& rng, WriteOne write)
{
    std::uniform_int_distribution<int> delay(0, 3000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            for (int i = 1;; ++i)
                write(i);
        } catch (...) {
            _exit(1);
        }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

TEST(ProfileFileFaults, AKilledWriterLeavesTheOldOrTheNewFile)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        Write(path, Others + "[PST]\nX=0\nY=36\n");
        KillWhileWriting(rng, [&path](int i) { ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", i)}); });
        const std::string text = Read(path);
        ASSERT_TRUE(IsWhole(text)) << "round " << round << ":\n" << text;
        EXPECT_EQ(ProfileFile(path).ReadInteger("Other", "Key", 1), 1);
        EXPECT_EQ(ProfileFile(path).ReadString("Other", "Key", ""), "value");
    }
}

// Keys written together stay together: killed at any moment, the writer leaves both from the
// same write.
TEST(ProfileFileFaults, AKilledWriterOfTwoKeysLeavesBothFromOneWrite)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        Write(path, Others + "[PST]\nX=0\nY=0\n");
        KillWhileWriting(rng, [&path](int i) {
            const ProfileEntry both[] = {ProfileEntry::Integer("PST", "X", i), ProfileEntry::Integer("PST", "Y", i)};
            ProfileFile(path).Write(both);
        });
        const ProfileFile file(path);
        const int x = file.ReadInteger("PST", "X", -1);
        ASSERT_GE(x, 0) << "round " << round;
        ASSERT_EQ(file.ReadInteger("PST", "Y", -1), x) << "round " << round << ":\n" << Read(path);
        EXPECT_EQ(file.ReadString("Other", "Key", ""), "value");
    }
}

// A writer really killed after making its temporary file and before the rename: its file-size
// limit is below the file's size, and the signal for going beyond it ends the process. The old
// file stays; a temporary left beside it (where the file system makes none without a name)
// goes with the next write.
TEST(ProfileFileFaults, WhatAKilledWriterLeftGoesWithTheNextWrite)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    const std::string before = Others + "[PST]\nX=0\nY=36\n";
    Write(path, before);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        const rlimit small{8, 8};
        setrlimit(RLIMIT_CORE, &noCore);
        signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &small);
        try {
            ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", 1)});
        } catch (...) {
        }
        _exit(0);  // not reached: SIGXFSZ ends the write
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    for (const std::string& name : ScratchDirectory::Names(scratch.Path()))
        EXPECT_TRUE(name == "tavrino.INI" || name.starts_with(".tavrino-")) << name;
    EXPECT_EQ(Read(path), before);

    ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", 2)});
    EXPECT_EQ(ScratchDirectory::Names(scratch.Path()), std::set<std::string>{"tavrino.INI"});
    EXPECT_EQ(Read(path), Others + "[PST]\nX=2\nY=36\n");
}

// A real full file system where this process may mount one (root in its own namespace).
TEST(ProfileFileFaults, AFullDiskRefusesTheWriteAndKeepsTheFile)
{
    ScratchDirectory scratch;
    const test::FullDisk disk(scratch.Path() / "small");
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto& dir = disk.Folder();
    const auto path = dir / "tavrino.INI";
    const std::string before = Others + "[PST]\nX=1\nY=36\n" + "; " + std::string(3000, '-') + "\n";
    Write(path, before);
    disk.Fill();
    std::string message;
    try {
        ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", 2)});
    } catch (const Error& error) {
        message = error.what();
    }
    EXPECT_EQ(message, "tavrino.INI に書き込めません");
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(ScratchDirectory::Names(dir), (std::set<std::string>{"filler", "tavrino.INI"}));
}

}  // namespace
}  // namespace tavrino
