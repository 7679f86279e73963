// Any file content: reading never fails, a write changes the one key and keeps the rest.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profilefile.h"

namespace {

std::filesystem::path Scratch()
{
    static const std::filesystem::path dir = [] {
        // In memory where there is /dev/shm: every write syncs, and there that costs nothing.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "tavrino-fuzz-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr)
            std::abort();
        return std::filesystem::path(tmpl);
    }();
    return dir / "tavrino.INI";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tavrino::ProfileFile;
    const std::filesystem::path path = Scratch();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ProfileFile file(path);
    const int y = file.ReadInteger("PST", "Y", 36);
    const std::string other = file.ReadString("Other", "Key", "none");
    const std::string firstKey = file.ReadString("pst", "x", "none");
    (void)firstKey;

    file.WriteInteger("PST", "X", -12345);

    ProfileFile again(path);
    if (again.ReadInteger("PST", "X", 550) != -12345)
        std::abort();
    if (again.ReadInteger("PST", "Y", 36) != y)
        std::abort();
    if (again.ReadString("Other", "Key", "none") != other)
        std::abort();
    return 0;
}
