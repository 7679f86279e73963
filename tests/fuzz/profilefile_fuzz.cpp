// Any file content: reading never fails, a write changes the keys written and keeps the rest.
// The rules are those of the text, worked in memory; the file passes that text through
// unchanged, which one real round trip in each process shows.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "files/profilefile.h"
#include "files/profiletext.h"

namespace {

using namespace tavrino;

const ProfileEntry Writes[] = {
    ProfileEntry::Integer("PST", "X", -12345), ProfileEntry::Integer("PST", "Y", 0x7FFFFFFF), {"New", "Key", "value"}};

// The text with every entry of Writes set in turn, as ProfileFile::Write sets them.
std::string Written(std::string text)
{
    for (const ProfileEntry& entry : Writes)
        text = SetProfileValue(text, entry.Section, entry.Key, entry.Value);
    return text;
}

// `text` written to a file in a folder of its own, updated and read back through ProfileFile:
// the bytes and the values the text rules give. The folder goes afterwards.
void RoundTrip(std::string_view text)
{
    std::string folder = (std::filesystem::temp_directory_path() / "tavrino-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        std::abort();
    const std::filesystem::path path = std::filesystem::path(folder) / "tavrino.INI";
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    ProfileFile(path).Write(Writes);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes != Written(std::string(text)))
        std::abort();
    const ProfileFile file(path);
    if (file.ReadInteger("PST", "X", 550) != -12345 || file.ReadString("New", "Key", "") != "value")
        std::abort();
    std::filesystem::remove_all(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first input with any content, commonly the smallest of the seeds.
    static bool tripped = false;
    if (!tripped && !text.empty()) {
        tripped = true;
        RoundTrip(text);
    }
    // Keys not written keep their values.
    const std::optional<std::string_view> z = FindProfileValue(text, "PST", "Z");
    const std::optional<std::string_view> other = FindProfileValue(text, "Other", "Key");
    if (const auto x = FindProfileValue(text, "pst", "x"))
        ParseProfileInteger(*x);

    const std::string updated = Written(std::string(text));
    if (FindProfileValue(updated, "PST", "X") != "-12345")
        std::abort();
    if (ParseProfileInteger(FindProfileValue(updated, "pst", "y").value_or("")) != 0x7FFFFFFF)
        std::abort();
    if (FindProfileValue(updated, "New", "Key") != "value")
        std::abort();
    if (FindProfileValue(updated, "PST", "Z") != z || FindProfileValue(updated, "Other", "Key") != other)
        std::abort();
    return 0;
}
