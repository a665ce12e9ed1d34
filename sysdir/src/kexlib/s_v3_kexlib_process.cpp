#include "v3_kexlib/v3_kexlib_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

std::string v3_kexlib_command_line(const std::string& command, const std::vector<std::string>& arguments)
{
    std::string line = command;
    std::size_t count = 0;
    for (const auto& argument : arguments) {
        if (count++ == v3_kexlib_further_arguments)
            break;
        line += ' ';
        line += argument;
    }
    if (line.size() > v3_kexlib_command_size - 1)
        line.resize(v3_kexlib_command_size - 1);
    return line;
}

std::optional<int> v3_kexlib_exec(const std::string& path, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (std::size_t i = 0; i < arguments.size() && i < v3_kexlib_further_arguments; ++i)
        argv.push_back(const_cast<char*>(arguments[i].c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn, not posix_spawnp: the path is used as written.
    if (::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) == 56)
        return std::nullopt;
    return WEXITSTATUS(status);
}
