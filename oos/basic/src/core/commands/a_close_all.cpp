// "close_all": closes every model by running the installation's KEX
// program "#/basic/kex/close_all.kex"; "model_close" and the internal save
// see the "close_all" flag while it runs.

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/s_model_commands.h"

#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>

using namespace basic_cmd;

namespace {
zor_boolean close_all_running = false;
// The byte that the program gets as its second argument.
uint8_t close_all_byte = 0;
const char program_name[] = "#/basic/kex/close_all.kex";

void print_failure(const char* step)
{
    mes_printf("ERROR: Basic_close_all::execute - %s '%s'.\n", step, program_name);
    mes_flush();
}
}  // namespace

zor_boolean basic_close_all_running() { return close_all_running; }

void Basic_close_all::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    close_all_running = true;
    zor_node_rec* kex = kind("kex");
    Zor_dynstring path;
    fut_extend_filename(Zor_dynstring(program_name), &path);
    std::unique_ptr<Zor_value> file(file_value(path, kex));
    Zor_dynstring read_path;
    if (!file) {
        print_failure("loc_string_to_symb_name failed for");
        ok = false;
    } else if (!loc_preread_zor_blob(true, file.get(), 0, &read_path, kex)) {
        print_failure("loc_preread_zor_blob failed for");
        ok = false;
    } else {
        std::string args[2] = {read_path.content(), std::to_string(static_cast<long>(close_all_byte))};
        char* argv[3] = {args[0].data(), args[1].data(), nullptr};
        loc_set_access(file.get(), kex, nullptr, false);
        // The arguments go to the program as they are; no shell sees them.
        const int result = fut_kex_kex(read_path, 2, argv);
        loc_unset_access(file.get(), kex, false);
        loc_postread_zor_blob(read_path, file.get(), kex);
        if (result == -3) {
            mes_printf("ERROR: Basic_close_all::execute - executing kex file '%s' returned error code -3.\n",
                       program_name);
            mes_flush();
            ok = false;
        }
    }
    close_all_running = false;
}
