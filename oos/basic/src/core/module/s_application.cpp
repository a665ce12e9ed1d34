#include "basic_core/s_application.h"

#include "basic_records/v_sys_globals.h"

#include "dbm/zor_node.h"
#include "runtime/fut.h"

#include <cstring>

Basic_application::~Basic_application() = default;

void Basic_application::INIT()
{
    Basic_sys_globals& settings = glob_system_globals();
    settings.set_config_dir_name("zor_config");
    // The program path's last part: "engine" reads engine.cfg and engine.lta.
    const char* program = fut_main_argc > 0 && fut_main_argv[0] != nullptr ? fut_main_argv[0] : "";
    const char* slash = std::strrchr(program, '/');
    settings.set_config_file_name(slash != nullptr ? slash + 1 : program);
    settings.set_model_ext("mod");
}

zor_boolean Basic_application::CONVERT_FILE(const char*, char*, zor_boolean)
{
    return false;
}

zor_boolean Basic_application::handle_node_event(zor_node_rec* node, void*)
{
    // "table" is a stored-file kind that another module adds to this
    // module's enumeration, so it is known by its name only.
    if (node != nullptr && node->name != nullptr && std::strcmp(node->name, "table") == 0 &&
        node->typ == appl_enum_fields_of_enum) {
        basic_register_locator_table();
        return true;
    }
    return false;
}
