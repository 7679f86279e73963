// Any text, with "." or "," or a multi-byte separator: a finite float or nothing, never a crash.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/texttofloat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr std::string_view separators[] = {".", ",", "\u066B"};
    const std::string_view sep = separators[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (const auto v = tavrino::TextToFloat(text, sep); v && !std::isfinite(*v))
        std::abort();
    return 0;
}
