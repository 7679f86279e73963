#include "command.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tavrino::test {
namespace {

// An unnamed temporary file; closed on destruction.
struct TempFile {
    std::FILE* File = std::tmpfile();
    TempFile()
    {
        if (File == nullptr)
            throw std::runtime_error("no temporary file");
    }
    ~TempFile() { std::fclose(File); }
    int Descriptor() const { return fileno(File); }

    std::string Content() const
    {
        std::string text;
        std::rewind(File);
        char block[65536];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, File)) > 0)
            text.append(block, got);
        return text;
    }
};

}  // namespace

CommandResult RunCalc(const std::vector<std::string>& args, std::string_view input)
{
    TempFile in, out, err;
    std::fwrite(input.data(), 1, input.size(), in.File);
    std::fflush(in.File);
    std::rewind(in.File);

    std::vector<std::string> argv{TAVRINO_CALC};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.Descriptor(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.Descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Descriptor(), STDERR_FILENO);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argv[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("lost " + argv[0]);
    CommandResult result;
    result.Out = out.Content();
    result.Err = err.Content();
    result.Exited = WIFEXITED(status);
    result.Status = result.Exited ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadFileOrEmpty(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace tavrino::test
