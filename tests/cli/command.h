// Runs the built tavrino-calc as a child process with a given standard input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrino::test {

struct CommandResult {
    std::string Out;
    std::string Err;
    bool Exited = false;  // false: ended by a signal
    int Status = -1;
};

CommandResult RunCalc(const std::vector<std::string>& args, std::string_view input);

// The whole content of a file; empty when there is none.
std::string ReadFileOrEmpty(const std::string& path);

}  // namespace tavrino::test
