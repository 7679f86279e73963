// Runs the built tavrino-calc as a child process with a given standard input.
#pragma once

#include <chrono>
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

// tavrino-calc reading the descriptor `input` and writing `output`: its standard error and exit
// status (Out stays empty).
CommandResult RunCalcOn(const std::vector<std::string>& args, int input, int output);

// tavrino-calc started with its standard streams on /dev/null and sent `signal` after `delay`
// (or ended before): its wait status.
int SignalCalcAfter(const std::vector<std::string>& args, std::chrono::microseconds delay, int signal);

// tavrino-calc with pipes on both ends, as a script holding a conversation with it; its
// standard error goes to /dev/null.
class CalcSession {
public:
    explicit CalcSession(const std::vector<std::string>& args);
    ~CalcSession();
    CalcSession(const CalcSession&) = delete;
    CalcSession& operator=(const CalcSession&) = delete;

    void Send(std::string_view text);
    // What arrives on its standard output until `lines` line feeds or `seconds` have passed.
    std::string Receive(std::size_t lines, int seconds);
    // Closes its input and waits for its end; the exit status, -1 after a signal.
    int Finish();

private:
    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

// The whole content of a file; empty when there is none.
std::string ReadFileOrEmpty(const std::string& path);

}  // namespace tavrino::test
