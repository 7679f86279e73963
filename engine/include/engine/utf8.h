// Text from outside the program — a file, an argument, a line of input — is UTF-8 before it is
// kept: what JSON, the table and the windows write must be text they can encode.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrino {

// Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no surrogate,
// nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// The first line (from 1, lines ended by LF) that is not UTF-8 or holds a NUL, or none.
std::optional<std::size_t> FirstLineNotText(std::string_view text);

// The code points of `text`; each byte that does not begin a well-formed character is U+FFFD.
std::u32string CodePoints(std::string_view text);

}  // namespace tavrino
