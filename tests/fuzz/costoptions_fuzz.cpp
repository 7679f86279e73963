// Any text as --colours and as --method: read within the limits or refused, and what is read
// written back reads the same; a method's problem with the colours exactly where it cannot
// print them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/costoptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Colours> colours = ReadColours(text);
    if (colours) {
        if (!ColoursAllowed(*colours))
            std::abort();
        const std::optional<Colours> again =
            ReadColours(std::to_string(colours->Front) + "/" + std::to_string(colours->Back));
        if (!again || again->Front != colours->Front || again->Back != colours->Back)
            std::abort();
    }
    std::optional<Method> way = Method::Sheetwise;
    if (!ReadMethod(text, way))
        return 0;
    if (way ? NameOf(*way).Key != text : text != CheapestKey)
        std::abort();
    if (colours) {
        const bool refused = !MethodProblem({*colours, way}).empty();
        if (refused != (way && !MethodPrints(*way, *colours)))
            std::abort();
    }
    return 0;
}
