// The model files' questions to the basic module: the records' side (the
// model image that holds a model's preview, the user-definition file
// table, the group files, the user's location table and the reservations
// of files through the lock information), with the settings' file-name node
// of the process, the records of user-defined actions, object types and
// value types read after a definition file's body, their files, and the
// definition a saved reference names.

#include "s_connect.h"

#include "basic_core/s_ud_files.h"
#include "basic_records/s_file_hooks.h"
#include "basic_core/s_ud_files.h"
#include "basic_core/v_uda_rec.h"
#include "basic_records/v_ud_fil_tab.h"
#include "basic_records/v_udot_ref.h"
#include "basic_records/v_udv_def.h"
#include "basic_records/v_udv_ref.h"
#include "basic_records/v_sys_globals.h"

#include "file_io/fil_hooks.h"

namespace {

class Connect_file_io : public Basic_file_hooks {
public:
    zor_node_rec* settings_node() override { return glob_system_globals().get_filename_node(); }
    zor_boolean read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean reload,
                                       void* existing, uint32_t number) override
    {
        return basic_ud_read_definition_record(kind, basket, reload, existing, number);
    }
    zor_node_rec* read_udv_record(uint32_t, zor_boolean, const char* path) override
    {
        return basic_udv_read_body(path);
    }
    const char* definition_file(zor_node_rec* node) override
    {
        if (const Basic_udv_def* udv = basic_udv_definition(node))
            return udv->file_name.content();
        return basic_ud_definition_file(node);
    }
    zor_node_rec* referenced_definition(Zor_value* value) override
    {
        if (const auto* udot = dynamic_cast<const Basic_udot_ref*>(value))
            return udot->node;
        if (const auto* uda = dynamic_cast<const Basic_uda_ref*>(value))
            return uda->node;
        if (const auto* udv = dynamic_cast<const Basic_udv_ref*>(value))
            return udv->node;
        return nullptr;
    }
};

} // namespace

void basic_connect_file_io()
{
    static Connect_file_io basic;
    fil_install_basic(&basic, basic_connect_owner);
}
