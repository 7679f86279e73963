// The command's --impose end to end, to a file: any bytes as the customer's PDF, laid by any
// method (turn and tumble on one plate) in the grid or the two-block layout on any standard
// sheet, for the page's size or one given, every setting in its range. Imposed, the output is a
// PDF and nothing else is left beside it; refused, nothing is written at all.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/impose.h"
#include "fuzzinput.h"

namespace {

using namespace tavrino;

// A folder of its own, on tmpfs where there is one (the writer's fsync is then no disk's
// wait), removed when the fuzzer ends.
struct ScratchFolder {
    std::filesystem::path Path;
    ScratchFolder()
    {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string made = (base / "tavrino-fuzz-XXXXXX").string();
        if (mkdtemp(made.data()) == nullptr)
            std::abort();
        Path = made;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

const std::filesystem::path& Folder()
{
    static const ScratchFolder folder;
    return folder.Path;
}

std::size_t Entries(const std::filesystem::path& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino::fuzz;
    const std::uint8_t way = Take<std::uint8_t>(data, size) % (PrintingMethods.size() + 1);
    const std::uint8_t kind = Take<std::uint8_t>(data, size);
    const std::uint8_t sheet = Take<std::uint8_t>(data, size);
    const bool sizeGiven = Take<std::uint8_t>(data, size) & 1;
    const JobInput job = InRange(TakeJob(data, size));

    static std::FILE* const nowhere = std::fopen("/dev/null", "w");
    const std::filesystem::path in = Folder() / "in.pdf";
    const std::filesystem::path out = Folder() / "out.pdf";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ImposeRequest request{in.string(), out.string(), sheet % SheetCatalogue.size(),
                          kind & 1 ? Layouts::Mixed : Layouts::Grid, job, sizeGiven, SheetCatalogue, std::nullopt};
    if (way > 0)
        request.Way = PrintingMethods[way - 1].Of;
    const int status = RunImpose(request, nowhere, nowhere);
    if (status == 0) {
        std::ifstream written(out, std::ios::binary);
        char head[5] = {};
        written.read(head, sizeof head);
        if (std::string(head, sizeof head) != "%PDF-" || Entries(Folder()) != 2)
            std::abort();
        std::filesystem::remove(out);
    } else if (status != 1 || Entries(Folder()) != 1) {
        std::abort();
    }
    return 0;
}
