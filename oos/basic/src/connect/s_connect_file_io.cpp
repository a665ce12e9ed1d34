// The model files' questions to the basic module: the model image that
// holds a model's preview, the user-definition file table written with a
// model and the settings' file-name node.
//
// The records of user definitions are read by the core's definition
// records, which also tell the file a definition came from.
//
// Not answered yet (the batch behaviour stays): the user record of a
// model (its file form is not built), and the
// reservations of files for writing. Reserving through the lock
// information would leave a lock file beside every model a run opened and
// write the shared lock list into the system configuration directory,
// which lies in the installation until the start-up takes "-config_dir".

#include "s_connect.h"

#include "basic_core/s_ud_files.h"
#include "basic_image/v_image.h"
#include "basic_records/v_ud_fil_tab.h"
#include "basic_records/v_sys_globals.h"

#include "file_io/fil_hooks.h"

namespace {

class Connect_file_io : public Fil_basic_interface {
public:
    Zor_value* preview_image() override { return basic_model_image(); }
    Zor_value* ud_table_to_value(const Fil_ud_file_table& table) override { return basic_ud_table_to_value(table); }
    zor_boolean ud_table_from_value(Zor_value* value, Fil_ud_file_table* table) override
    {
        return basic_ud_table_from_value(value, table);
    }
    zor_node_rec* settings_node() override { return glob_system_globals().get_filename_node(); }
    zor_boolean read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean reload,
                                       void* existing, uint32_t number) override
    {
        return basic_ud_read_definition_record(kind, basket, reload, existing, number);
    }
    const char* definition_file(zor_node_rec* node) override { return basic_ud_definition_file(node); }
};

} // namespace

void basic_connect_file_io()
{
    static Connect_file_io basic;
    fil_install_basic(&basic, basic_connect_owner);
}
