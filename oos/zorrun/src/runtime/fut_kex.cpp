#include "runtime/fut.h"
#include "fut_internal.h"

#include <cstdio>
#include <string>

namespace {
fut_kex_kex_function run_kex_file = nullptr;
constexpr int cannot_run = -3;
const char editor_script[] = "#basic/kex/edit.inc";
} // namespace

fut_kex_kex_function fut_set_kex_kex_function(fut_kex_kex_function fn)
{
    fut_kex_kex_function previous = run_kex_file;
    run_kex_file = fn;
    return previous;
}

int fut_kex_kex(const char* path, int argc, char** argv)
{
    if (argc == 0 && argv) {
        std::printf("ERROR: fut_kex_kex - argc is 0, but argv is != 0: arguments ignored.\n");
        argv = nullptr;
    } else if (argc != 0 && !argv) {
        std::printf("ERROR: fut_kex_kex - argc is != 0, but argv is 0.\n");
        argc = 0;
    }
    std::fflush(stdout);
    if (!path || !*path || !run_kex_file)
        return cannot_run;
    const std::string file = fut_detail::expand(path);
    return run_kex_file(file.c_str(), argc, argv);
}

zor_boolean fut_edit_file(const char* path)
{
    if (!path || !*path)
        return false;
    std::string name = fut_detail::expand(path);
    if (!fut_test_access_rights(name.c_str(), 'r')) {
        if (!fut_test_access_rights(name.c_str(), 'c') || !fut_write_file(name.c_str(), "", 0))
            return false;
    }
    std::string script = editor_script;
    char* argv[] = {script.data(), name.data(), nullptr};
    return fut_kex_kex(editor_script, 2, argv) != cannot_run;
}
