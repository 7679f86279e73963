#include "cli/output.h"

#include <cerrno>
#include <system_error>

namespace tavrino {
namespace {

// `error`: the errno of the failed call; none where the stream only kept an earlier error.
[[noreturn]] void Fail(int error)
{
    throw std::system_error(error != 0 ? error : EIO, std::generic_category(), "cannot write the output");
}

}  // namespace

void WriteOutput(std::FILE* out, std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size())
        Fail(errno);
}

void FlushOutput(std::FILE* out)
{
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out))
        Fail(errno);
}

}  // namespace tavrino
