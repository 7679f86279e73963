// The one writer of files: what it replaces and what it refuses, the permissions it gives, a
// full disk, and the temporaries a writer killed at any moment may leave.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "files/regularfile.h"
#include "files/replacefile.h"
#include "fulldisk.h"
#include "scratch.h"

namespace tavrino {
namespace {

using test::ScratchDirectory;

using test::Read;
using test::Write;

std::string Refusal(const std::filesystem::path& path, const std::string& contents)
{
    try {
        ReplaceFile(path, contents, NewFile::Shared);
    } catch (const WriteError& error) {
        return error.what();
    }
    return "";
}

mode_t TypeOf(const std::filesystem::path& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

mode_t PermissionsOf(const std::filesystem::path& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A directory, a FIFO, a device and links to nothing or to a FIFO: refused with the same words,
// left as they were, and nothing else made beside them.
TEST(ReplaceFile, AnythingButARegularFileIsRefusedAndLeftAsItIs)
{
    ScratchDirectory scratch;
    const auto dir = scratch.Path();
    struct Case {
        const char* Name;
        std::function<bool(const std::filesystem::path&)> Make;  // false: cannot be made here
    };
    const Case cases[] = {
        {"a directory", [](const auto& p) { return mkdir(p.c_str(), 0700) == 0; }},
        {"a FIFO", [](const auto& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"a device", [](const auto& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"a link to nothing", [](const auto& p) { return symlink("nothing", p.c_str()) == 0; }},
        {"a link to a FIFO",
         [&dir](const auto& p) { return mkfifo((dir / "fifo").c_str(), 0600) == 0 && symlink("fifo", p.c_str()) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto path = dir / c.Name;
        if (!c.Make(path)) {
            std::cout << "skipped " << c.Name << ": cannot be made here\n";
            continue;
        }
        const std::set<std::string> before = ScratchDirectory::Names(dir);
        const mode_t type = TypeOf(path);
        EXPECT_EQ(Refusal(path, "new"), "cannot write " + path.string() + ": not a regular file");
        EXPECT_EQ(TypeOf(path), type);
        EXPECT_EQ(ScratchDirectory::Names(dir), before);
    }
}

// A file's own permissions are kept; a new one gets the kind's. A link to a regular file stays
// a link, the file it leads to replaced. Names as long as the system allows are written.
TEST(ReplaceFile, WhatIsReplacedAndHow)
{
    ScratchDirectory scratch;
    const auto dir = scratch.Path();
    const mode_t oldMask = umask(022);
    Write(dir / "kept", "old");
    chmod((dir / "kept").c_str(), 0640);
    ReplaceFile(dir / "kept", "new", NewFile::Shared);
    EXPECT_EQ(Read(dir / "kept"), "new");
    EXPECT_EQ(PermissionsOf(dir / "kept"), 0640u);

    ReplaceFile(dir / "shared", "s", NewFile::Shared);
    ReplaceFile(dir / "private", "p", NewFile::Private);
    EXPECT_EQ(PermissionsOf(dir / "shared"), 0644u);
    EXPECT_EQ(PermissionsOf(dir / "private"), 0600u);
    umask(oldMask);

    ASSERT_EQ(symlink("kept", (dir / "link").c_str()), 0);
    ReplaceFile(dir / "link", "through the link", NewFile::Shared);
    EXPECT_EQ(TypeOf(dir / "link"), mode_t(S_IFLNK));
    EXPECT_EQ(Read(dir / "kept"), "through the link");

    for (std::size_t length : {254u, 255u}) {
        const auto path = dir / std::string(length, 'n');
        ReplaceFile(path, "long", NewFile::Shared);
        EXPECT_EQ(Read(path), "long") << length;
    }
    EXPECT_EQ(ScratchDirectory::Names(dir),
              (std::set<std::string>{"kept", "shared", "private", "link", std::string(254, 'n'),
                                     std::string(255, 'n')}));
}

// A temporary whose writer still holds its lock is not swept; one whose writer is gone is.
TEST(ReplaceFile, TheSweepLeavesTheTemporariesOfLiveWriters)
{
    ScratchDirectory scratch;
    const auto dir = scratch.Path();
    for (const char* name : {".tavrino-Gone01", ".tavrino-Live01"})
        Write(dir / name, "left");
    const int live = open((dir / ".tavrino-Live01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    ReplaceFile(dir / "out.pdf", "new", NewFile::Shared);
    EXPECT_EQ(ScratchDirectory::Names(dir), (std::set<std::string>{".tavrino-Live01", "out.pdf"}));
    close(live);
}

// A real full file system where this process may mount one (root in its own namespace): the
// write fails with the system's words, the old file as it was, nothing left beside it.
TEST(ReplaceFile, AFullDiskRefusesTheWriteAndKeepsTheOldFile)
{
    ScratchDirectory scratch;
    const test::FullDisk disk(scratch.Path() / "small");
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto path = disk.Folder() / "x.pdf";
    Write(path, "the old output");
    const std::string big(100 * 1024, 'x');
    EXPECT_EQ(Refusal(path, big), "cannot write " + path.string() + ": No space left on device");
    EXPECT_EQ(Read(path), "the old output");
    EXPECT_EQ(ScratchDirectory::Names(disk.Folder()), std::set<std::string>{"x.pdf"});
}

// An input that is not a regular file is refused at once, naming what it is: a FIFO nobody
// writes to and an endless device would otherwise never end.
TEST(RegularFile, AnInputThatIsNotARegularFileIsRefusedAtOnce)
{
    ScratchDirectory scratch;
    const auto fifo = scratch.Path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {fifo, "not a regular file (a FIFO)"},
        {"/dev/zero", "not a regular file (a device)"},
        {scratch.Path(), "not a regular file (a directory)"},
        {scratch.Path() / "missing", "No such file or directory"},
    };
    for (const auto& [path, cause] : cases) {
        std::string message;
        try {
            close(OpenRegularFile(path));
        } catch (const Error& error) {
            message = error.what();
        }
        EXPECT_EQ(message, path.string() + ": " + cause);
        int error = 0;
        EXPECT_FALSE(ReadRegularFile(path, error));
        EXPECT_EQ(error != 0, path.filename() != "missing") << path;
    }
    Write(scratch.Path() / "file", "text");
    int error = 0;
    EXPECT_EQ(ReadRegularFile(scratch.Path() / "file", error), "text");
    EXPECT_EQ(error, 0);
}

}  // namespace
}  // namespace tavrino
