/*
 * Reads lines from a source that delivers bytes in chunks, into one buffer four times the line
 * limit, and hands out views into it. The unread data lies from begin_ to end_, and scanned_
 * counts how much of it was already searched for a newline, so a refill does not search it again.
 * A line over the limit comes back marked Overlong with no text, and the rest of it is thrown
 * away. Line.Text points into the buffer, which the next call may move or overwrite.
 */
#include "cli/linereader.h"

#include <cstring>
#include <utility>

namespace tavrino {

LineReader::LineReader(Source source, std::size_t maxLineLength)
    : source_(std::move(source)),
      maxLineLength_(maxLineLength),
      bufferSize_(4 * maxLineLength),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferSize_))
{
}

bool LineReader::Next(Line& line)
{
    for (;;) {
        char* const first = buffer_.get() + begin_;
        const std::size_t held = end_ - begin_;
        const auto* feed = static_cast<char*>(std::memchr(first + scanned_, '\n', held - scanned_));
        // A complete line, or the unterminated last line once the source is at its end, is handed
        // out before anything is read.
        if (feed != nullptr || (atEnd_ && held > 0)) {
            const std::size_t length = feed != nullptr ? std::size_t(feed - first) : held;
            std::string_view text(first, length);
            // A "\r\n" ending loses its carriage return before the length test, so a line of
            // exactly the limit plus CR is not overlong.
            if (text.ends_with('\r'))
                text.remove_suffix(1);
            line.Number = ++number_;
            line.Overlong = text.size() > maxLineLength_;
            line.Text = line.Overlong ? std::string_view() : text;
            // Also consumes the newline; an unterminated last line has none.
            begin_ += feed != nullptr ? length + 1 : length;
            scanned_ = 0;
            return true;
        }
        if (atEnd_)
            return false;
        scanned_ = held;
        // At most max+1 bytes without a newline may still be a line within the limit plus its CR;
        // one more byte proves it overlong. Example with limit 100: 101 held bytes wait for more,
        // 102 do not.
        if (held > maxLineLength_ + 1) {
            // Longer than the limit even without a carriage return: drop the rest as it comes.
            line.Number = ++number_;
            line.Overlong = true;
            line.Text = {};
            SkipPastLineEnd();
            return true;
        }
        // Fill runs only with at most max+1 bytes held, so after compaction the buffer of 4×max
        // always has room, and a zero read means end of input.
        Fill();
    }
}

void LineReader::Fill()
{
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    const std::size_t got = source_(buffer_.get() + end_, bufferSize_ - end_);
    if (got == 0)
        atEnd_ = true;
    end_ += got;
}

void LineReader::SkipPastLineEnd()
{
    // Throws the whole buffer away, then reads until a newline and keeps what follows it. Reaching
    // the end first means the overlong line was the last one.
    begin_ = end_ = scanned_ = 0;
    while (!atEnd_) {
        const std::size_t got = source_(buffer_.get(), bufferSize_);
        if (got == 0) {
            atEnd_ = true;
            return;
        }
        const auto* feed = static_cast<char*>(std::memchr(buffer_.get(), '\n', got));
        if (feed != nullptr) {
            begin_ = std::size_t(feed - buffer_.get()) + 1;
            end_ = got;
            return;
        }
    }
}

}  // namespace tavrino
