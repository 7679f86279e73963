// Splits a byte stream into lines for the batch command, in bounded memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <memory>

namespace tavrino {

// Reads bytes from a source and hands out one line at a time, without its end: "\n", and one
// carriage return before it ("\r\n" files). The last line needs no line feed.
// Lines are raw bytes: NUL and bytes that are not UTF-8 pass through untouched. A line longer
// than the reader's limit (not counting its end) is skipped unread and reported as overlong, so
// no input, however long a line, makes the reader hold more than its fixed buffer of four times
// the limit.
class LineReader {
public:
    // Fills `into` with up to `room` bytes; returns how many, 0 at the end of the input.
    using Source = std::function<std::size_t(char* into, std::size_t room)>;

    // The command's limit.
    static constexpr std::size_t MaxLineLength = 64 * 1024;

    struct Line {
        std::string_view Text;  // empty for an overlong line; valid until the next call
        bool Overlong = false;
        unsigned long long Number = 0;  // counting from 1
    };

    // `maxLineLength`: the limit, at least 1.
    explicit LineReader(Source source, std::size_t maxLineLength = MaxLineLength);

    // The next line; false at the end of the input.
    bool Next(Line& line);

private:
    void Fill();
    void SkipPastLineEnd();

    Source source_;
    std::size_t maxLineLength_;
    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;    // first byte not yet handed out
    std::size_t end_ = 0;      // one past the last byte read
    std::size_t scanned_ = 0;  // bytes from begin_ on already searched for a line feed
    bool atEnd_ = false;
    unsigned long long number_ = 0;
};

}  // namespace tavrino
