/*
 * Validates and decodes UTF-8 by Unicode's well-formedness rules. CharacterLength checks one
 * character at the front of a view; IsUtf8 walks a whole text with it, FirstLineNotText does so
 * line by line, and CodePoints decodes with it, so all three agree on what is well-formed.
 */
#include "engine/utf8.h"

#include <algorithm>
#include <cstdint>

namespace tavrino {

namespace {

// The bytes of the well-formed character at the start of `text`, or 0.
std::size_t CharacterLength(std::string_view text)
{
    // Callers pass a non-empty view: byte(0) is read without a check.
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte's range depends on the lead (Unicode's table 3-7): it rules out the
    // overlong forms, the surrogates and what lies past U+10FFFF.
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // The leads C0, C1 and F5 and up, and stray continuation bytes 80 to BF, never start a
    // character, so they return 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size check comes first, so a cut-off character fails before any byte past the end is
    // read.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::optional<std::size_t> FirstLineNotText(std::string_view text)
{
    std::size_t number = 1;
    while (!text.empty()) {
        // A last line without '\n' runs to the end; a text ending in '\n' counts no empty line
        // after it, and lines count from 1.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        if (line.find('\0') != std::string_view::npos || !IsUtf8(line))
            return number;
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
    }
    return std::nullopt;
}

std::u32string CodePoints(std::string_view text)
{
    // The lead byte's payload bits by the character's length.
    static constexpr std::uint8_t LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::u32string out;
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) {
            // Each bad byte becomes one U+FFFD and decoding resumes at the next byte.
            out += U'\uFFFD';
            text.remove_prefix(1);
            continue;
        }
        // Example: C3 A9 gives 0x03 from the lead and 0x29 from the next byte, and (0x03 << 6) |
        // 0x29 is 0xE9, "é".
        char32_t c = static_cast<std::uint8_t>(text[0]) & LeadBits[length];
        for (std::size_t i = 1; i < length; ++i)
            c = (c << 6) | (static_cast<std::uint8_t>(text[i]) & 0x3F);
        out += c;
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace tavrino
