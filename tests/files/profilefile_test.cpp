/*
 * Exercises ProfileFile, which reads integer and string values from an INI-style profile and
 * writes entries by replacing the whole file, together with DefaultProfilePath. Each test makes
 * its own scratch directory, lays down exact bytes with WriteBytes, calls ProfileFile, and then
 * checks the bytes read back with ReadBytes and the directory listing, so that a leftover
 * temporary file or a replaced link also fails the test. The table-driven suites pair a
 * TestWithParam fixture with a case struct whose PrintTo prints only the label, so failures name
 * the case. WithoutWaitingOn guards the FIFO cases so that a blocking open fails the test instead
 * of hanging it.
 */
#include "files/profilefile.h"

#include "files/error.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrino {
namespace {

using test::ScopedEnvironment;
using test::ScratchDirectory;

// Binary mode keeps the CRLF and multi-byte bytes in the tables exactly as written. The temporary
// stream closes at the end of this statement, so the file is complete before the caller goes on; a
// failed open is not reported.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The istreambuf_iterator pair reads every byte up to end of file. A path that cannot be
    // opened gives an empty string, not an exception.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::filesystem::perms Permissions(const std::filesystem::path& path)
{
    // Masking with perms::mask drops the file type and unknown bits, so the result compares
    // directly with values like 0644. status follows links, so a link reports its target's
    // permissions.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

// The names in a directory with what each is (a link as a link), to see that nothing was
// replaced.
std::map<std::string, std::filesystem::file_type> Kinds(const std::filesystem::path& directory)
{
    std::map<std::string, std::filesystem::file_type> kinds;
    // symlink_status records a link as a link rather than as its target's type. Comparing two of
    // these maps therefore catches an added, removed or retyped entry.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        kinds[entry.path().filename().string()] = entry.symlink_status().type();
    return kinds;
}

// Runs `use` on a thread of its own. Should it wait on the FIFO `fifo` (a read blocked in its
// open), the FIFO is opened for writing and closed after a while, which ends that read, and the
// wait is a failure.
void WithoutWaitingOn(const std::filesystem::path& fifo, const std::function<void()>& use)
{
    // launch::async forces a separate thread, so a blocking open inside `use` cannot stall this
    // thread's timed wait.
    std::future<void> done = std::async(std::launch::async, use);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "waited on the FIFO";
        // A write-side open with O_NONBLOCK succeeds only if a reader is waiting on the FIFO.
        // Opening and then closing it releases that reader's open, which then sees end of file.
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            close(writer);
    }
    // get joins the thread and rethrows anything `use` threw. Without the unblocking above it
    // would wait forever.
    done.get();
}

// A FIFO in the place of the file, or a symbolic link to one elsewhere in the directory.
struct FifoCase {
    const char* label;
    bool throughLink;
};

// Lets googletest print the parameter by its label instead of a byte dump.
void PrintTo(const FifoCase& c, std::ostream* os)
{
    *os << c.label;
}

class FifoAtThePath : public ::testing::TestWithParam<FifoCase> {
protected:
    void SetUp() override
    {
        // With throughLink, the FIFO sits under the name "fifo" and `path` becomes a symbolic link
        // to it. Otherwise the FIFO itself is at `path`.
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        if (GetParam().throughLink)
            std::filesystem::create_symlink(fifo, path);
    }

    // Members are initialized in declaration order, so `scratch` exists before `path` and `fifo`
    // use it.
    ScratchDirectory scratch;
    std::filesystem::path path = scratch.Path() / "tavrino.INI";
    // Without a link the FIFO and the profile are the same path, so `fifo` equals `path`.
    std::filesystem::path fifo = GetParam().throughLink ? scratch.Path() / "fifo" : path;
};

TEST_P(FifoAtThePath, ReadsAsUnreadableWithoutWaiting)
{
    int x = 0;
    // Reading must not block on the FIFO and must behave as if the file could not be read, giving
    // the default.
    WithoutWaitingOn(fifo, [&] { x = ProfileFile(path).ReadInteger("PST", "X", 550); });
    EXPECT_EQ(x, 550);
}

TEST_P(FifoAtThePath, RefusesTheWriteAndStays)
{
    // The snapshot records the FIFO or the link by kind, so replacing either one, or leaving a
    // temporary file, shows up as a difference.
    const auto before = Kinds(scratch.Path());
    std::optional<std::string> message;
    WithoutWaitingOn(fifo, [&] {
        try {
            ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", 2)});
        } catch (const Error& error) {
            message = error.what();
        }
    });
    // An optional that stays empty, because nothing was thrown, also fails this comparison. The
    // message carries only the file name, not the full path.
    EXPECT_EQ(message, "tavrino.INI に書き込めません");
    EXPECT_EQ(Kinds(scratch.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Fifos, FifoAtThePath,
                         ::testing::Values(FifoCase{"a FIFO", false}, FifoCase{"a link to a FIFO", true}));

// --- Reading ------------------------------------------------------------------------------

struct ReadCase {
    const char* label;
    // When empty, no file is created, which exercises the missing-file path.
    std::optional<std::string> file;  // nothing: no file
    std::string_view section;
    std::string_view key;
    // 550 differs from every stored value in the tables, so a fallback is never mistaken for a
    // read.
    int expected;  // the default is 550
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.label;
}

class ReadIntegerTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadIntegerTable, ReadsOrFallsBack)
{
    const ReadCase& c = GetParam();
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    if (c.file)
        WriteBytes(path, *c.file);
    // Each case sets up its file in a fresh scratch directory, so no case sees another's file.
    EXPECT_EQ(ProfileFile(path).ReadInteger(c.section, c.key, 550), c.expected);
}

// Names match regardless of case and surrounding blanks, and only the first section with a given
// name is searched. A line before any header, or under an unclosed "[PST", belongs to no section.
// In "key without =", the bare X counts as the first X with an empty value, so it hides the later
// X=3 and the lookup falls back to 550.
INSTANTIATE_TEST_SUITE_P(
    Lookup, ReadIntegerTable,
    ::testing::Values(ReadCase{"no file", std::nullopt, "PST", "X", 550}, ReadCase{"empty file", "", "PST", "X", 550},
                      ReadCase{"section missing", "[OTHER]\nX=1\n", "PST", "X", 550},
                      ReadCase{"key missing", "[PST]\nY=36\n", "PST", "X", 550},
                      ReadCase{"plain", "[PST]\nX=100\nY=200\n", "PST", "Y", 200},
                      ReadCase{"CRLF", "[PST]\r\nX=100\r\nY=200\r\n", "PST", "X", 100},
                      ReadCase{"no final newline", "[PST]\nX=100", "PST", "X", 100},
                      ReadCase{"key of another section", "[A]\nX=1\n[PST]\nY=2\n", "PST", "X", 550},
                      ReadCase{"same key in an earlier section", "[A]\nX=1\n[PST]\nX=2\n", "PST", "X", 2},
                      ReadCase{"key before any section", "X=5\n[PST]\n", "PST", "X", 550},
                      ReadCase{"names in other case", "[pst]\nx=7\n", "PST", "X", 7},
                      ReadCase{"asked in other case", "[PST]\nX=7\n", "Pst", "x", 7},
                      ReadCase{"blanks around names and value", "  [ PST ]  \n \t X \t= \t 7 \t\n", "PST", "X", 7},
                      ReadCase{"text after the header", "[PST] ; launcher\nX=7\n", "PST", "X", 7},
                      ReadCase{"comment", "[PST]\n;X=1\nX=2\n", "PST", "X", 2},
                      ReadCase{"indented comment", "[PST]\n  ;X=1\n", "PST", "X", 550},
                      ReadCase{"first key wins", "[PST]\nX=1\nX=2\n", "PST", "X", 1},
                      ReadCase{"first section of the name only", "[PST]\nY=1\n[PST]\nX=2\n", "PST", "X", 550},
                      ReadCase{"header without bracket", "[PST\nX=3\n", "PST", "X", 550},
                      ReadCase{"key without =", "[PST]\nX\nX=3\n", "PST", "X", 550}));

// Decimal values may carry one sign and leading zeros, and must fit in int32. Hex takes a 0x or 0X
// prefix, no sign, and up to 32 bits read as a bit pattern, so 0xFFFFFFFF gives -1. In the last
// case the value is 2046 zeros followed by "16", 2048 bytes in all; the first 2047 bytes end in
// "1", which reads as 1.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadIntegerTable,
    ::testing::Values(
        ReadCase{"negative", "[PST]\nX=-5\n", "PST", "X", -5}, ReadCase{"plus sign", "[PST]\nX=+7\n", "PST", "X", 7},
        ReadCase{"leading zeros", "[PST]\nX=007\n", "PST", "X", 7},
        ReadCase{"int32 max", "[PST]\nX=2147483647\n", "PST", "X", 2147483647},
        ReadCase{"int32 min", "[PST]\nX=-2147483648\n", "PST", "X", -2147483647 - 1},
        ReadCase{"above int32", "[PST]\nX=2147483648\n", "PST", "X", 550},
        ReadCase{"below int32", "[PST]\nX=-2147483649\n", "PST", "X", 550},
        ReadCase{"abc", "[PST]\nX=abc\n", "PST", "X", 550},
        ReadCase{"trailing junk", "[PST]\nX=12abc\n", "PST", "X", 550},
        ReadCase{"inner blank", "[PST]\nX=1 2\n", "PST", "X", 550},
        ReadCase{"fraction", "[PST]\nX=12.0\n", "PST", "X", 550},
        ReadCase{"empty value", "[PST]\nX=\n", "PST", "X", 550},
        ReadCase{"two signs", "[PST]\nX=+-5\n", "PST", "X", 550}, ReadCase{"hex", "[PST]\nX=0x10\n", "PST", "X", 16},
        ReadCase{"hex upper", "[PST]\nX=0X1f\n", "PST", "X", 31},
        ReadCase{"hex leading zeros", "[PST]\nX=0x0000000010\n", "PST", "X", 16},
        ReadCase{"hex full pattern", "[PST]\nX=0xFFFFFFFF\n", "PST", "X", -1},
        ReadCase{"hex above 32 bits", "[PST]\nX=0x100000000\n", "PST", "X", 550},
        ReadCase{"0X alone", "[PST]\nX=0X\n", "PST", "X", 550}, ReadCase{"0x alone", "[PST]\nX=0x\n", "PST", "X", 550},
        ReadCase{"hex bad digit", "[PST]\nX=0x1g\n", "PST", "X", 550},
        ReadCase{"signed hex", "[PST]\nX=-0x10\n", "PST", "X", 550},
        ReadCase{"hex with sign after prefix", "[PST]\nX=0x-5\n", "PST", "X", 550},
        // The value comes through a 2048-byte buffer: the digits after its 2047th byte are lost.
        ReadCase{"value cut at 2047 bytes", "[PST]\nX=" + std::string(2046, '0') + "16\n", "PST", "X", 1}));

TEST(ProfileFileReadString, TrimsTheValueAndKeepsItsInside)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    // K's value has blanks and a tab at both ends and two blanks inside, and E has an empty value.
    WriteBytes(path, "[S]\nK = a  b \t\nE=\n");
    const ProfileFile file(path);
    EXPECT_EQ(file.ReadString("S", "K", "default"), "a  b");
    // ReadString returns a present but empty value as "", while ReadInteger treats an empty value
    // as unparsable and gives the default.
    EXPECT_EQ(file.ReadString("S", "E", "default"), "");
    EXPECT_EQ(file.ReadString("S", "M", "default"), "default");
}

TEST(ProfileFileRead, ADirectoryInPlaceOfTheFileGivesTheDefault)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    std::filesystem::create_directory(path);
    // A directory at the path reads like a missing file: no exception, just the default.
    EXPECT_EQ(ProfileFile(path).ReadInteger("PST", "X", 550), 550);
}

// --- Writing ------------------------------------------------------------------------------

struct WriteCase {
    const char* label;
    std::optional<std::string> before;  // nothing: no file
    std::string_view section;
    std::string_view key;
    int value;
    // The exact bytes expected in the file after the write.
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.label;
}

class WriteOneKeyTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteOneKeyTable, ChangesOnlyTheKey)
{
    const WriteCase& c = GetParam();
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    if (c.before)
        WriteBytes(path, *c.before);
    // Writes a single entry, so each row checks one edit on its own.
    ProfileFile(path).Write(std::array{ProfileEntry::Integer(c.section, c.key, c.value)});
    EXPECT_EQ(ReadBytes(path), c.after);
    // The listing holds only the profile, so no temporary file survived the write.
    EXPECT_EQ(ScratchDirectory::Names(scratch.Path()), std::set<std::string>{"tavrino.INI"});
}

// Only the matched line changes, and it is rewritten as its own key spelling, "=", and the value,
// dropping blanks and trailing text: "  x = 1 ;c" becomes "x=7". A new key goes right after the
// section's last key line, ahead of blank and comment lines. New lines take the file's own line
// ending, LF for a new file. A missing final newline is supplied before anything is appended.
INSTANTIATE_TEST_SUITE_P(
    Edits, WriteOneKeyTable,
    ::testing::Values(
        WriteCase{"new file", std::nullopt, "PST", "X", 550, "[PST]\nX=550\n"},
        WriteCase{"empty file", "", "PST", "X", 550, "[PST]\nX=550\n"},
        WriteCase{"replaces the value", "[PST]\nX=1\nY=2\n", "PST", "X", 100, "[PST]\nX=100\nY=2\n"},
        WriteCase{"negative", "[PST]\nX=1\n", "PST", "X", -32000, "[PST]\nX=-32000\n"},
        WriteCase{"key keeps its spelling, blanks go", "[pst]\n  x = 1 ;c\nY=2\n", "PST", "X", 7, "[pst]\nx=7\nY=2\n"},
        WriteCase{"CRLF kept", "[A]\r\nk=v\r\n[PST]\r\nX=1\r\nY=2\r\n", "PST", "Y", -5,
                  "[A]\r\nk=v\r\n[PST]\r\nX=1\r\nY=-5\r\n"},
        WriteCase{"key added after the section's last key", "[PST]\nX=1\n\n; other\n[B]\nk=v\n", "PST", "Y", 36,
                  "[PST]\nX=1\nY=36\n\n; other\n[B]\nk=v\n"},
        WriteCase{"key added to a section with none", "[PST]\n\n[B]\n", "PST", "X", 3, "[PST]\nX=3\n\n[B]\n"},
        WriteCase{"key added after a last line without newline", "[PST]\nX=1", "PST", "Y", 2, "[PST]\nX=1\nY=2\n"},
        WriteCase{"header alone at the end", "[PST]", "PST", "X", 550, "[PST]\nX=550\n"},
        WriteCase{"section added at the end", "[A]\r\nk=v\r\n", "PST", "X", 550, "[A]\r\nk=v\r\n[PST]\r\nX=550\r\n"},
        WriteCase{"section added after a last line without newline", "[A]\nk=v", "PST", "X", 550,
                  "[A]\nk=v\n[PST]\nX=550\n"},
        WriteCase{"only the first section of the name", "[PST]\nY=1\n[PST]\nX=2\n", "PST", "X", 3,
                  "[PST]\nY=1\nX=3\n[PST]\nX=2\n"},
        WriteCase{"first of two keys", "[PST]\nX=1\nX=2\n", "PST", "X", 3, "[PST]\nX=3\nX=2\n"},
        WriteCase{"key without =", "[PST]\nX\n", "PST", "X", 7, "[PST]\nX=7\n"},
        WriteCase{"key before any section is not the key", "X=1\n[PST]\n", "PST", "X", 7, "X=1\n[PST]\nX=7\n"},
        WriteCase{"other lines kept byte for byte",
                  "junk line \n[A]  \n k = v  \n;c\xe3\x81\x82\n[PST]\nY= 36 \nX=1\r\n\n[Z]\n", "PST", "X", 2,
                  "junk line \n[A]  \n k = v  \n;c\xe3\x81\x82\n[PST]\nY= 36 \nX=2\r\n\n[Z]\n"}));

// Several keys in one write: each as a write of its own would set it, in one replacement.
TEST(ProfileFileWrite, SetsSeveralKeysInTurn)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    WriteBytes(path, "; kept\r\n[pst]\r\nx = 1\r\n[Other]\r\nKey=v\r\n");
    // X is set twice in one call, to -32000 and then to 550, so the later entry wins. The
    // brace-built entry adds a string value.
    const ProfileEntry entries[] = {ProfileEntry::Integer("PST", "X", -32000),
                                    ProfileEntry::Integer("PST", "Y", 36),
                                    {"New", "Name", "たぶり"},
                                    ProfileEntry::Integer("PST", "X", 550)};
    ProfileFile(path).Write(entries);
    // The existing "x = 1" line under [pst] ends as "x=550", Y is added after it, and [New] is
    // appended at the end, all with CRLF.
    EXPECT_EQ(ReadBytes(path), "; kept\r\n[pst]\r\nx=550\r\nY=36\r\n[Other]\r\nKey=v\r\n[New]\r\nName=たぶり\r\n");
    EXPECT_EQ(ScratchDirectory::Names(scratch.Path()), std::set<std::string>{"tavrino.INI"});
}

// Found by fuzzing: a file that ends in a CR without its LF reads the same after a write
// that adds a line behind it.
TEST(ProfileFileWrite, ALastLineEndingInACarriageReturnKeepsItsValue)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    WriteBytes(path, "[Other]\r\nKey=v\r");
    // A trailing lone CR already ends the line when read, so it is not part of the value.
    EXPECT_EQ(ProfileFile(path).ReadString("Other", "Key", ""), "v");
    ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", 5)});
    // Only an LF is added after the lone CR, which makes it a CRLF line, and the appended section
    // follows that ending.
    EXPECT_EQ(ReadBytes(path), "[Other]\r\nKey=v\r\n[PST]\r\nX=5\r\n");
    EXPECT_EQ(ProfileFile(path).ReadString("Other", "Key", ""), "v");
    EXPECT_EQ(ProfileFile(path).ReadInteger("PST", "X", 550), 5);
}

TEST(ProfileFileWrite, MakesTheDirectoryAndReadsBackWhatItWrote)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "config" / "deeper" / "tavrino.INI";
    // Both "config" and "deeper" are created by the first write. The second write then adds Y
    // after X.
    ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", 100)});
    ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "Y", 200)});
    EXPECT_EQ(ReadBytes(path), "[PST]\nX=100\nY=200\n");
    const ProfileFile file(path);
    EXPECT_EQ(file.ReadInteger("PST", "X", 550), 100);
    EXPECT_EQ(file.ReadInteger("PST", "Y", 36), 200);
    // Only the innermost created directory is checked here: it is 0700.
    EXPECT_EQ(Permissions(path.parent_path()), std::filesystem::perms::owner_all);
}

TEST(ProfileFileWrite, NewFileIsPrivateAndAnOldOneKeepsItsPermissions)
{
    ScratchDirectory scratch;
    const auto fresh = scratch.Path() / "fresh.INI";
    ProfileFile(fresh).Write(std::array{ProfileEntry::Integer("PST", "X", 1)});
    // A new profile is 0600 whatever the umask is.
    EXPECT_EQ(Permissions(fresh), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto old = scratch.Path() / "old.INI";
    WriteBytes(old, "[PST]\nX=1\n");
    std::filesystem::permissions(old, std::filesystem::perms(0644));
    ProfileFile(old).Write(std::array{ProfileEntry::Integer("PST", "X", 2)});
    // Replacing the file keeps the existing 0644 instead of applying the new-file permissions.
    EXPECT_EQ(Permissions(old), std::filesystem::perms(0644));
}

TEST(ProfileFileWrite, WritesThroughASymbolicLink)
{
    ScratchDirectory scratch;
    const auto real = scratch.Path() / "dotfiles" / "tavrino.INI";
    std::filesystem::create_directory(real.parent_path());
    WriteBytes(real, "[PST]\nX=1\n");
    const auto link = scratch.Path() / "tavrino.INI";
    std::filesystem::create_symlink(real, link);
    ProfileFile(link).Write(std::array{ProfileEntry::Integer("PST", "X", 2)});
    // The link is still a link afterwards, and the file it leads to holds the new contents.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[PST]\nX=2\n");
    // No temporary file is left beside the link's target.
    EXPECT_EQ(ScratchDirectory::Names(real.parent_path()), std::set<std::string>{"tavrino.INI"});
}

// What a writer killed between making its temporary file and renaming it leaves behind goes with
// the next write; names that are not of that form, a link and a directory stay.
TEST(ProfileFileWrite, RemovesTheTemporaryFilesOfKilledWriters)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    WriteBytes(path, "[PST]\nX=1\n");
    // Each of these is ".tavrino-" followed by exactly six letters or digits, the form that gets
    // removed.
    for (const char* leftover : {".tavrino-a1B2c3", ".tavrino-ZZZZZZ", ".tavrino-000000"})
        WriteBytes(scratch.Path() / leftover, "[PST]\nX=");
    // Each of these misses the form in some way: five or seven characters, a dash inside, an empty
    // suffix, no leading dot, another prefix, a capital T, or no dash.
    const std::set<std::string> others{".tavrino-abcde", ".tavrino-abcdefg", ".tavrino-ab-cde", ".tavrino-",
                                       "tavrino-abcdef", ".other-abcdef",    ".Tavrino-abcdef", ".tavrinoabcdef"};
    for (const std::string& name : others)
        WriteBytes(scratch.Path() / name, "not ours");
    // The directory and the link below do match the name form, but they are kept because neither
    // is a regular file.
    std::filesystem::create_directory(scratch.Path() / ".tavrino-Folder");
    const auto elsewhere = scratch.Path() / "elsewhere";
    WriteBytes(elsewhere, "kept");
    std::filesystem::create_symlink(elsewhere, scratch.Path() / ".tavrino-Linked");

    ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", 2)});

    std::set<std::string> expected = others;
    expected.insert({"tavrino.INI", ".tavrino-Folder", "elsewhere", ".tavrino-Linked"});
    EXPECT_EQ(ScratchDirectory::Names(scratch.Path()), expected);
    EXPECT_EQ(ReadBytes(path), "[PST]\nX=2\n");
    // The link's target keeps its contents, so the link was not followed during removal.
    EXPECT_EQ(ReadBytes(elsewhere), "kept");
    for (const std::string& name : others)
        EXPECT_EQ(ReadBytes(scratch.Path() / name), "not ours") << name;
}

// The leftovers of the real file go, not of the link written through.
TEST(ProfileFileWrite, RemovesLeftoversBesideTheFileALinkLeadsTo)
{
    ScratchDirectory scratch;
    const auto real = scratch.Path() / "dotfiles" / "tavrino.INI";
    std::filesystem::create_directory(real.parent_path());
    WriteBytes(real, "[PST]\nX=1\n");
    // Six characters after the dash, in the target's directory, so the next write removes it.
    WriteBytes(real.parent_path() / ".tavrino-k1LLed", "[PST]");
    const auto link = scratch.Path() / "tavrino.INI";
    std::filesystem::create_symlink(real, link);
    ProfileFile(link).Write(std::array{ProfileEntry::Integer("PST", "X", 2)});
    EXPECT_EQ(ScratchDirectory::Names(real.parent_path()), std::set<std::string>{"tavrino.INI"});
}

// A refused write names the file, leaves what was there and no temporary file.
struct RefusalCase {
    const char* label;
    const char* fileName;
    // Builds the obstacle in the scratch directory before the write.
    void (*prepare)(const std::filesystem::path& directory, const char* fileName);
    // Paths and names are relative to the scratch directory.
    const char* relative;  // where the file goes, under the scratch directory
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.label;
}

class RefusedWrite : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedWrite, ThrowsWithTheFileName)
{
    const RefusalCase& c = GetParam();
    ScratchDirectory scratch;
    c.prepare(scratch.Path(), c.fileName);
    // The snapshot is taken after prepare, so the obstacle itself must survive unchanged.
    const auto before = Kinds(scratch.Path());
    try {
        ProfileFile(scratch.Path() / c.relative).Write(std::array{ProfileEntry::Integer("PST", "X", 550)});
        // Reached only if Write returned without throwing.
        ADD_FAILURE() << "the write went through";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), (std::string(c.fileName) + " に書き込めません").c_str());
    }
    EXPECT_EQ(Kinds(scratch.Path()), before);
}

// The first case puts a file inside the directory to show it is neither emptied nor removed. The
// second needs "config" to become a directory. The dangling link is refused rather than having its
// target created.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedWrite,
                         ::testing::Values(RefusalCase{"name taken by a directory", "tavrino.INI",
                                                       [](const std::filesystem::path& dir, const char* name) {
                                                           std::filesystem::create_directory(dir / name);
                                                           WriteBytes(dir / name / "inside", "kept");
                                                       },
                                                       "tavrino.INI"},
                                           RefusalCase{"directory name taken by a file", "other.ini",
                                                       [](const std::filesystem::path& dir, const char*) {
                                                           WriteBytes(dir / "config", "not a directory");
                                                       },
                                                       "config/other.ini"},
                                           RefusalCase{"a link to a directory", "tavrino.INI",
                                                       [](const std::filesystem::path& dir, const char* name) {
                                                           std::filesystem::create_directory(dir / "folder");
                                                           std::filesystem::create_symlink(dir / "folder", dir / name);
                                                       },
                                                       "tavrino.INI"},
                                           RefusalCase{"a link that leads nowhere", "tavrino.INI",
                                                       [](const std::filesystem::path& dir, const char* name) {
                                                           std::filesystem::create_symlink(dir / "missing", dir / name);
                                                       },
                                                       "tavrino.INI"}));

// A full disk, as the file-size limit shows it: the write fails after the temporary file exists.
TEST(ProfileFileWrite, RefusedWhenTheDataDoesNotFit)
{
    ScratchDirectory scratch;
    const auto path = scratch.Path() / "tavrino.INI";
    // The file is 11 + 8192 + 1 = 8204 bytes, above the 4096-byte limit set below, so the new
    // contents cannot be written in full.
    const std::string before = "[PST]\nX=1\n;" + std::string(8192, '-') + "\n";
    WriteBytes(path, before);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes an oversize write fail with an error instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::optional<std::string> message;
    try {
        ProfileFile(path).Write(std::array{ProfileEntry::Integer("PST", "X", 2)});
    } catch (const Error& error) {
        message = error.what();
    }
    // The limit and the signal handler are restored before the checks, so reading back and
    // reporting run without the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message, "tavrino.INI に書き込めません");
    EXPECT_EQ(ReadBytes(path), before);
    // Nothing remains of the temporary file that the failed write had made.
    EXPECT_EQ(ScratchDirectory::Names(scratch.Path()), std::set<std::string>{"tavrino.INI"});
}

TEST(ProfileFileWrite, RefusedInAReadOnlyDirectory)
{
    // Root bypasses the directory's write permission, so the refusal could not be observed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only directories";
    ScratchDirectory scratch;
    const auto directory = scratch.Path() / "locked";
    std::filesystem::create_directory(directory);
    WriteBytes(directory / "tavrino.INI", "[PST]\nX=1\n");
    // 0500 allows listing and entering the directory but not creating entries in it, so no
    // temporary file can be made beside the profile.
    std::filesystem::permissions(directory, std::filesystem::perms(0500));
    try {
        ProfileFile(directory / "tavrino.INI").Write(std::array{ProfileEntry::Integer("PST", "X", 2)});
        ADD_FAILURE() << "the write went through";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "tavrino.INI に書き込めません");
    }
    EXPECT_EQ(ReadBytes(directory / "tavrino.INI"), "[PST]\nX=1\n");
    EXPECT_EQ(ScratchDirectory::Names(directory), std::set<std::string>{"tavrino.INI"});
}

// --- Where the file lives ------------------------------------------------------------------

struct PathCase {
    std::optional<std::string> configHome;
    std::optional<std::string> home;
    // The password database entry is looked up only in the test, since it depends on the machine.
    std::string expected;  // empty: the password database's home + "/.config/tavrino.INI"
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << "XDG_CONFIG_HOME=" << c.configHome.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
}

class DefaultPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, FollowsTheBaseDirectoryRules)
{
    const PathCase& c = GetParam();
    // An empty optional stands for an unset variable, as PrintTo shows.
    ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
    ScopedEnvironment home("HOME", c.home);
    std::string expected = c.expected;
    if (expected.empty())
        expected = std::string(getpwuid(getuid())->pw_dir) + "/.config/tavrino.INI";
    EXPECT_EQ(DefaultProfilePath().string(), expected);
}

// An absolute XDG_CONFIG_HOME is used as it is. An unset, empty or relative one falls back to
// HOME/.config, and an unset or empty HOME falls back to the password database's home directory.
INSTANTIATE_TEST_SUITE_P(Environment, DefaultPath,
                         ::testing::Values(PathCase{"/x/cfg", "/h", "/x/cfg/tavrino.INI"},
                                           PathCase{std::nullopt, "/h", "/h/.config/tavrino.INI"},
                                           PathCase{"", "/h", "/h/.config/tavrino.INI"},
                                           PathCase{"relative/cfg", "/h", "/h/.config/tavrino.INI"},
                                           PathCase{std::nullopt, std::nullopt, ""}, PathCase{std::nullopt, "", ""}));

}  // namespace
}  // namespace tavrino
