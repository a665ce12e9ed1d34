// The "sys functions" of this host that have a meaning here: "exec" runs a
// program found along PATH from an argument vector (never through a
// shell) and answers its exit code, -1 when it did not start or ended
// otherwise than by exiting; "enum_printers" lists the printers of the
// system's spooler (lpstat, when it is installed) as {name, spooler,
// device}. The other Windows entries keep their Linux forms from the
// interpreter's own table, which this one stands before.

#include "kexwin.h"

#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"
#include "runtime/zor_dynstring.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One argument's printed form may take 255 bytes (the buffer of the host
// it came from); a longer one is refused.
constexpr std::size_t argument_limit = 255;
constexpr int further_arguments = 27;

bool printed(const Kex_symbol_rec& cell, std::string* text)
{
    Zor_dynstring t;
    if (cell.type() == symbol_string)
        *text = std::string(cell.get_string_value(), static_cast<std::size_t>(cell.get_string_length()));
    else if (cell.convert_to_string(t))
        *text = t.content() != nullptr ? t.content() : "";
    else
        text->clear();
    return text->size() <= argument_limit;
}

// The child's exit code; -1 when it did not start or did not exit.
int run(const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void kexwin_exec(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    if (argc < 1 || args[0].type() != symbol_string) {
        kex_runtime_error(nullptr, 141, MES_KEX, "error in exec arguments");
        return;
    }
    kex_flush_program_output();
    std::vector<std::string> words(1);
    if (!printed(args[0], &words[0])) {
        kex_runtime_error(nullptr, 141, MES_KEX, "error in exec arguments");
        return;
    }
    for (int i = 1; i < argc && i <= further_arguments; ++i) {
        std::string w;
        if (!printed(args[i], &w)) {
            kex_runtime_error(nullptr, 141, MES_KEX, "error in exec arguments");
            return;
        }
        words.push_back(std::move(w));
    }
    result->set_integer(run(words));
}

void kexwin_enum_printers(Kex_symbol_rec*, Kex_symbol_rec*, int argc, Kex_symbol_rec* result)
{
    if (argc != 0) {
        kex_runtime_error(nullptr, 32, MES_KEX, "invalid argument to kex");
        return;
    }
    kex_init_group_return(result);
    // lpstat -v: "device for NAME: URI" a printer.
    int out[2] = {-1, -1};
    if (::pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    char name[] = "lpstat";
    char option[] = "-v";
    char* argv[] = {name, option, nullptr};
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, name, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string listing;
    if (started) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            listing.append(buffer, static_cast<std::size_t>(n));
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(out[0]);
    std::size_t start = 0;
    const std::string lead = "device for ";
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(start, end - start);
        start = end + 1;
        const std::size_t colon = line.find(": ");
        if (line.compare(0, lead.size(), lead) != 0 || colon == std::string::npos || colon <= lead.size())
            continue;
        Kex_symbol_rec printer;
        kex_init_group_return(&printer);
        for (const std::string& field :
             {line.substr(lead.size(), colon - lead.size()), std::string("lpstat"), line.substr(colon + 2)}) {
            Kex_symbol_rec text;
            text.set_string(field.c_str());
            kex_store_group_symbol(&printer, &text);
        }
        kex_store_group_symbol(result, &printer);
    }
}

const kex_func_rec sys_functions[] = {
    {"exec", kexwin_exec},
    {"enum_printers", kexwin_enum_printers},
    {nullptr, nullptr},
};

}  // namespace

void kexwin_register_receiver_builtins();

void kexwin_register_builtins()
{
    kexwin_register_receiver_builtins();
    static Kex_function_table table("sys functions", sys_functions);
}
