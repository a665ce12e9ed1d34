// "uda_edit" and "udo_edit" reopen a loaded definition in definition mode
// on its own master; a definition whose file is not reserved is reserved
// for writing first, and read again from the reserved file.

#include "commands/s_model_support.h"
#include "commands/s_ud_state.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_user_rec.h"
#include "basic_records/v_udot_ref.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

using namespace basic_cmd;

namespace {

// The master's file reserved for writing and the definition read again
// from it; false leaves the master read-only.
bool reserve_master(Basic_ud_definition* record, bool udot, Zor_dynstring* reserved)
{
    zor_node_rec* kind_node = kind(udot ? "udot" : "uda");
    Zor_basket_rec* master = record->basket;
    Zor_value* file = loc_get_symb_name(kind_node, record->node);
    const Zor_dynstring path = file != nullptr ? expanded_name(file) : basic_ud_expanded(master->file_name);
    if (file == nullptr || !glob_zor_history.compare_histories(master, path, nullptr) ||
        !loc_checkout_zor_blob(false, file, record->node->number, reserved, kind_node)) {
        master->read_only = true;
        return false;
    }
    loc_set_access(file, kind_node, nullptr, 0);
    const bool read = (udot ? dbm_load_udot_file(*reserved, true) : dbm_load_uda_file(*reserved, true)) != nullptr;
    loc_unset_access(file, kind_node, 0);
    loc_set_symb_name(file, kind_node, record->node);
    // The file read again is the reserved one: the master may be written.
    if (Basic_ud_definition* again = basic_ud_definition_of(record->node); read && again != nullptr && again->basket) {
        again->basket->read_only = false;
        again->basket->file_name = *reserved;
    }
    return read;
}

void edit(zor_node_rec* node, bool udot, zor_boolean& ok)
{
    Basic_ud_definition* record = basic_ud_definition_of(node);
    if (record == nullptr || record->basket == nullptr) {
        ok = false;
        return;
    }
    Zor_basket_rec* master = record->basket;
    Zor_dynstring reserved;
    // A definition saved without keeping write access is read-only (a new
    // one without a file name of its own, its file remembered for the
    // node): the edit reserves that file again.
    zor_node_rec* kind_node = kind(udot ? "udot" : "uda");
    if (master->read_only && (!master->file_name.is_empty() || loc_get_symb_name(kind_node, node) != nullptr)) {
        if (!reserve_master(record, udot, &reserved)) {
            ok = false;
            return;
        }
        // The reading may have replaced the record.
        record = basic_ud_definition_of(node);
        if (record == nullptr || record->basket == nullptr) {
            ok = false;
            return;
        }
        master = record->basket;
    } else {
        // The define kept the master whole, so there is nothing to link
        // again; what the user objects in it take from outside their own
        // model is evaluated anew.
        for (Zor_object* o = master->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (auto* content = o->deleted_on() || o->get_flag(flag_hidden_effect)
                                    ? nullptr
                                    : dynamic_cast<Basic_user_rec*>(o->get_user_rec()))
                content->uneval_outside_actions(content->copy_option_2);
    }
    basic_ud_lock(record, true);
    if (Zor_object* model = master->get_owner()) {
        model->set_flag(flag_deleted, false);
        set_active_layer(master);
        basic_ud_open_master_window(model);
    }
    record->edit_state = 2;
    basic_ud_begin_definition(udot, master);
    basic_ud_current(udot).record = record;
    (udot ? basic_ud_mode().udot_editing : basic_ud_mode().uda_editing) = true;
    if (!reserved.is_empty())
        loc_run_access_program(2, node->number, reserved, udot ? "udot" : "uda", "postread");
    basic_command_ui().flush_events_for_kex();
}

} // namespace

void Basic_uda_edit::EXECUTE(zor_boolean& ok)
{
    const auto* ref = value_of<Basic_uda_ref>(this, n_basic_uda_edit_name);
    if (ok)
        edit(ref != nullptr ? ref->node : nullptr, false, ok);
}

void Basic_udo_edit::EXECUTE(zor_boolean& ok)
{
    const auto* ref = value_of<Basic_udot_ref>(this, n_basic_udo_edit_name);
    if (ok)
        edit(ref != nullptr ? ref->node : nullptr, true, ok);
}
