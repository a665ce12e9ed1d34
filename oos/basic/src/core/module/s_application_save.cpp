// What the module writes into the files the model writer writes: into a
// configuration file the system settings. The menus, object groups, the
// last user ruler and the internal user definitions of models follow with
// their value records.

#include "basic_core/s_application.h"

#include "basic_records/v_sys_globals.h"

#include "dbm/zor_node.h"
#include "file_io/fil_output.h"

zor_boolean basic_is_user_defined_node(const zor_node_rec* node)
{
    return node != nullptr && (static_cast<uint32_t>(node->number) & 0x8000000u) != 0;
}

// Mode 0 comes before anything is written and 4 at the end: nothing then.
// 2 and 3 (the system's and the user's configuration) carry the settings.
void Basic_application::SAVE_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int mode, uint8_t)
{
    if (mode == 2 || mode == 3)
        fil_write_file_value(&glob_system_globals());
}
