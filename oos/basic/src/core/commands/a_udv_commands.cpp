// "udv_master", "udv_load" and "udv_unload": a user-defined value type
// made from a name and a definition, loaded from its ".udv" file, or taken
// out again.

#include "commands/s_model_support.h"
#include "basic_core/s_ud_load.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_udv_def.h"
#include "basic_records/v_udv_ref.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "file_io/loc_blob.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

using namespace basic_cmd;

namespace {
zor_node_rec* udv_kind() { return kind("udv"); }
} // namespace

// The format belongs to the command's parameter, so its content is copied into a new value and
// that one is attached to the node. Nothing is attached unless both the node and the new value
// exist.
void Basic_udv_master::EXECUTE(zor_boolean& ok)
{
    const auto* format = value_of<Basic_udv_def>(this, n_basic_udv_master_format);
    if (!ok)
        return;
    zor_node_rec* node = format != nullptr ? format->node : nullptr;
    // A dialog that was given no name arrives here without a node, because the format's PRE_ACTION
    // created none.
    if (node == nullptr) {
        ok = false;
        return;
    }
    auto* definition = dynamic_cast<Basic_udv_def*>(dbm_new_value(&n_basic_udv_def));
    if (definition == nullptr) {
        ok = false;
        return;
    }
    definition->COPY(format, 0);
    basic_udv_attach(node, definition);
}

// The dialog's definition gets a new node of the given name; a script's
// brings its node's name and number in its own form.
void Basic_udv_master_format::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    const auto* name = value_of<Basic_shortstring>(action, n_basic_udv_master_name);
    change_value<Basic_udv_def>(this, [&](Basic_udv_def& format) {
        // The node is cleared first, so one from an earlier pass is not used again. Only a dialog
        // with a non-empty name then gets a new node, with a newly marked number.
        format.node = nullptr;
        if (interactive(reason) && name != nullptr && name->text[0] != 0)
            format.node = basic_udv_create_node(name->text, glob_id_manager.new_marked_id());
    });
}

void Basic_udv_load::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    Zor_value* fname = select_value_par(&n_basic_udv_load_fname, found);
    if (!ok)
        return;
    // The loader's result serves only as the answer: null means failure. A parameter that was not
    // found is passed on as null.
    ok = basic_ud_load_file(Basic_ud_kind::udv, found ? fname : nullptr) != nullptr;
}

void Basic_udv_load_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    // Extension and read purpose are set for the dialog only; a script's file name stays as given.
    if (!interactive(reason))
        return;
    change_value<Zor_value>(action, n_basic_udv_load_fname, [](Zor_value& value) {
        loc_set_blob_extension(&value, udv_kind(), false);
        loc_set_blob_io_reason(&value, udv_kind(), &loc_reason_read);
    });
}

void Basic_udv_load_fname::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    if (!interactive_check(reason))
        return;
    zor_boolean found = false;
    Zor_value* fname = action->select_value_par(&n_basic_udv_load_fname, found);
    const Zor_dynstring path = expanded_name(fname);
    // The tests run in this order because the later ones need a name, then an existing file, then
    // a readable one. A failure here gives no message from this function.
    if (!found || fname == nullptr || !loc_exists_zor_blob(true, fname, 0, udv_kind()) ||
        !loc_check_file_access(path, 'r', false)) {
        ok = false;
        return;
    }
    // The number is read from the file without loading it. Zero means it is no such definition,
    // and a number that already has a node means the type is loaded, so loading it again is
    // refused.
    const int32_t number = basic_ud_file_number(path);
    if (number == 0) {
        mes_report_error(application(), 88, MES_WARNING, "Selected file is not an UDV");
        ok = false;
    } else if (nod_find_node(number) != nullptr) {
        mes_report_error(application(), 87, MES_WARNING, "UDV already loaded");
        ok = false;
    }
}

void Basic_udv_unload::EXECUTE(zor_boolean& ok)
{
    const auto* ref = value_of<Basic_udv_ref>(this, n_basic_udv_unload_name);
    if (!ok)
        return;
    zor_node_rec* node = ref != nullptr ? ref->node : nullptr;
    // The check must come before the unloading, and its answer becomes the command's result, so a
    // refused type stays loaded. A missing reference reaches the check as a null node.
    ok = dbm_ud_check_unload(node, true, nullptr);
    if (ok)
        dbm_ud_unload(node, true);
}
