/*
 * Runs script files through the installed Zor_script_interface, and edits a file by running the
 * editor script on it. Paths are expanded here, then handed to run_file of whichever interface the
 * slot holds at that moment.
 */
#include "runtime/fut.h"
#include "fut_internal.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_script_interface.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <string>

namespace {
constexpr int cannot_run = -3;
const char editor_script[] = "#basic/kex/edit.inc";


} // namespace

Zor_script_interface& zor_script() { return zor_interface_slot<Zor_script_interface>().get(); }

Zor_script_interface* zor_install_script(Zor_script_interface* script, const char* owner)
{
    return zor_interface_slot<Zor_script_interface>().install(script, owner);
}

int fut_kex_kex(const char* path, int argc, char** argv)
{
    // After these two corrections argc and argv are either both empty or both given. A mismatch is
    // reported, but the script still runs, just without arguments.
    if (argc == 0 && argv) {
        mes_printf("ERROR: fut_kex_kex - argc is 0, but argv is != 0: arguments ignored.\n");
        argv = nullptr;
    } else if (argc != 0 && !argv) {
        mes_printf("ERROR: fut_kex_kex - argc is != 0, but argv is 0.\n");
        argc = 0;
    }
    mes_flush();
    if (!path || !*path)
        return cannot_run;
    const std::string file = fut_detail::expand(path);
    return zor_script().run_file(file.c_str(), argc, argv);
}

zor_boolean fut_edit_file(const char* path)
{
    if (!path || !*path)
        return false;
    std::string name = fut_detail::expand(path);
    // When the 'r' test fails, an empty file is written first, provided the 'c' test passes. If
    // either step fails, the editor script is never started.
    if (!fut_test_access_rights(name.c_str(), 'r')) {
        if (!fut_test_access_rights(name.c_str(), 'c') || !fut_write_file(name.c_str(), "", 0))
            return false;
    }
    std::string script = editor_script;
    // The strings are local copies because argv needs writable characters. The count of 2 leaves
    // out the closing null.
    char* argv[] = {script.data(), name.data(), nullptr};
    return fut_kex_kex(editor_script, 2, argv) != cannot_run;
}
