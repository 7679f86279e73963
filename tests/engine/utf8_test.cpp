// Text from outside is taken only as well-formed UTF-8.
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrino {
namespace {

using namespace std::string_literals;

TEST(IsUtf8, WellFormedOnly)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Ａ判半裁 4/6判４裁", true},
        {"\xF0\x9F\x93\x84", true},            // U+1F4C4, four bytes
        {"\xF4\x8F\xBF\xBF", true},            // U+10FFFF, the last
        {"\x8el\x98Z\x94\xbb", false},         // 四六判 in Shift-JIS
        {"\xBB\xCD\xCF\xBB\xC8\xBD", false},   // 四六判 in EUC-JP
        {"Caf\xE9", false},                    // Latin-1
        {"\xC0\xAF", false},                   // "/" overlong
        {"\xE0\x80\xAF", false},               // "/" overlong in three bytes
        {"\xED\xA0\x80", false},               // a surrogate
        {"\xF4\x90\x80\x80", false},           // past U+10FFFF
        {"\xE5\x9B", false},                   // cut short
        {"\xE5\x9B\x9B\x80", false},           // a stray continuation
        {"\xFF\xFE[\0S\0"s, false},            // UTF-16
    };
    for (const auto& [text, good] : cases)
        EXPECT_EQ(IsUtf8(text), good) << text;
}

TEST(FirstLineNotText, NamesTheLine)
{
    EXPECT_EQ(FirstLineNotText("[Sheet1]\nCaption=四六判\n"), std::nullopt);
    EXPECT_EQ(FirstLineNotText("[Sheet1]\nCaption=\x8el\x98Z\x94\xbb\nLong=788\n"), 2u);
    EXPECT_EQ(FirstLineNotText("a\nb\nc\0d\n"s), 3u);
    EXPECT_EQ(FirstLineNotText("a\n\xE5\x9B"), 2u);
}

TEST(CodePoints, EachCharacterOnceAndAReplacementForEachBadByte)
{
    const std::pair<std::string, std::u32string> cases[] = {
        {"", U""},
        {"Ａ判 4/6", U"Ａ判 4/6"},
        {"\xF0\x9F\x93\x84\xF4\x8F\xBF\xBF", U"\U0001F4C4\U0010FFFF"},
        {"Caf\xE9!", U"Caf\uFFFD!"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"a\xE5\x9B", U"a\uFFFD\uFFFD"},
    };
    for (const auto& [text, points] : cases)
        EXPECT_EQ(CodePoints(text), points) << text;
}

}  // namespace
}  // namespace tavrino
