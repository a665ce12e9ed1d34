// "uda_define" and "udo_define" end definition mode by entering the
// definition; "uda_abort_def" and "udo_abort_def" end it without.

#include "commands/s_model_support.h"
#include "commands/s_ud_state.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_ud_checks.h"
#include "basic_core/s_ud_dialog.h"
#include "basic_core/s_ud_frame.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_udot_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_renumber.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <string>

using namespace basic_cmd;

namespace {

// Interactive: the definition under edit, or one built on the master with
// fresh numbers.
void preset_definition(Zor_action* action, const Dbm_reason* reason, bool udot, zor_node_rec& value_node)
{
    Basic_ud_mode& mode = basic_ud_mode();
    mode.define_in_dialog = interactive(reason);
    if (!interactive(reason))
        return;
    Basic_ud_current& current = basic_ud_current(udot);
    const bool editing = udot ? mode.udot_editing : mode.uda_editing;
    change_value<Zor_value>(action, value_node, [&](Zor_value& value) {
        auto* record = dynamic_cast<Basic_ud_definition*>(&value);
        if (record == nullptr)
            return;
        if (editing) {
            if (current.record != nullptr)
                value.COPY(current.record->as_value(), 0);
            return;
        }
        const int32_t number = glob_id_manager.new_marked_id();
        const int32_t second = glob_id_manager.new_marked_id();
        if (current.basket != nullptr)
            record->create_definition(number, second);
        if (auto* uda = dynamic_cast<Basic_uda_rec*>(record); uda != nullptr && current.basket != nullptr)
            uda->result_object = mode.pending_instance;
    });
    if (!udot)
        mode.pending_instance = nullptr;
}

// A new definition that its program gave a number (the shipped ones take
// the number their file is registered by) numbers what this run made in its
// master from that number, so that every run that makes it numbers its
// model alike: a drawing names the objects of a definition's model, and
// finds them with the file any build made. The session is the number's,
// its counter in the last word (a type and an action share the words).
void number_from_definition(const zor_node_rec* node, Zor_basket_rec* master)
{
    const int32_t number = node->number;
    if (master == nullptr || glob_id_manager.is_own_number(number & ~id_manager_class::marked_bit))
        return;
    int32_t a = 0, b = 0, c = 0, n = 0;
    glob_id_manager.expand_node_number(number, &a, &b, &c, &n);
    dbm_renumber_own_elements(master, a, b, c ^ n);
}

// Whether the node is in the module's list of definitions of its kind.
bool registered(bool udot, const zor_node_rec* node)
{
    zor_node_rec* list = udot ? cdl_get_objects_of_application(&n_basic) : cdl_get_actions_of_application(&n_basic);
    for (zor_node_rec* n = list; n != nullptr; n = n->right)
        if (n == node)
            return true;
    return false;
}

// Enters the definition of the parameter, puts its master away and leaves
// definition mode; the definition entered, none on failure.
Basic_ud_definition* define(Zor_action* action, bool udot, zor_node_rec& value_node)
{
    Basic_ud_mode& mode = basic_ud_mode();
    zor_boolean found = false;
    auto* record = dynamic_cast<Basic_ud_definition*>(action->select_value_par(&value_node, found));
    if (!found || record == nullptr || record->node == nullptr)
        return nullptr;
    const bool editing = udot ? mode.udot_editing : mode.uda_editing;
    const bool in_dialog = mode.define_in_dialog;
    mode.define_in_dialog = false;
    Zor_basket_rec* master = record->basket;
    const bool made_master = !editing && master != nullptr && master == (udot ? mode.new_udot_master : mode.new_uda_master);
    // A script's form may name a loaded definition by its number: that
    // node takes the new definition over and is in the schema already;
    // entering it twice would make the schema's list go round in a circle.
    Basic_ud_definition* entered = basic_ud_install(record, !editing && !registered(udot, record->node));
    if (entered == nullptr)
        return nullptr;
    if (editing)
        basic_ud_lock(entered, false);
    else if (!udot)
        dbm_add_rec_action(cdl_get_ref_result_of_action(entered->node) != nullptr
                               ? cdl_get_ref_result_of_action(entered->node)->down
                               : nullptr,
                           entered->node);
    if (made_master)
        number_from_definition(entered->node, master);
    entered->edit_state = 0;
    basic_ud_current(udot).record = entered;
    basic_ud_release_parameter_objects(entered);
    if (master != nullptr)
        basic_ud_put_master_away(master, true);
    basic_ud_end_definition(udot);
    if (editing)
        basic_ud_offer_save(action, entered, udot, !in_dialog);
    basic_command_ui().flush_events_for_kex();
    return entered;
}

// A new object type whose record asks for an instance action starts that
// action's definition at once: a master named after the type with "_inst",
// holding one instance, which the action's definition takes as its result.
void start_instance_action(Basic_udot_rec* type)
{
    const std::string name = (std::string(type->node->name != nullptr ? type->node->name : "") + "_inst").substr(0, 31);
    Zor_action* master = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_basic_uda_master);
    if (master == nullptr)
        return;
    Basic_shortstring text;
    text.set(name.c_str());
    master->store_value_par(&text, &n_basic_uda_master_name);
    if (!master->close(false, true))
        return;
    // The user fills the instance in (in batch it takes the defaults); the
    // action's define, whose result it becomes, ends that definition: the
    // dialog runs it next.
    basic_ud_mode().pending_instance = basic_ud_dialog().create_instance(type->node, dbm_get_active_basket());
    basic_command_ui().post_temporary_action(&n_basic_uda_define);
}

void abort_definition(bool udot)
{
    Basic_ud_mode& mode = basic_ud_mode();
    Basic_ud_current& current = basic_ud_current(udot);
    if (current.basket != nullptr && (udot ? mode.udot_defining : mode.uda_defining)) {
        if (udot)
            basic_command_ui().flush_events_for_kex();
        basic_ud_put_master_away(current.basket, false);
    }
    const bool editing = udot ? mode.udot_editing : mode.uda_editing;
    basic_ud_end_definition(udot);
    // The record's parameter objects are the master's free inputs again,
    // as the define leaves them: what was built for them since goes.
    if (current.record != nullptr)
        basic_ud_release_parameter_objects(current.record);
    if (editing && current.record != nullptr)
        basic_ud_lock(current.record, false);
}

} // namespace

void Basic_uda_define_value::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_definition(action, reason, false, n_basic_uda_define_value);
}

void Basic_udo_define_value::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_definition(action, reason, true, n_basic_udo_define_value);
}

void Basic_uda_define::EXECUTE(zor_boolean& ok)
{
    if (ok && define(this, false, n_basic_uda_define_value) == nullptr)
        ok = false;
}

void Basic_udo_define::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const bool editing = basic_ud_mode().udot_editing;
    auto* type = dynamic_cast<Basic_udot_rec*>(define(this, true, n_basic_udo_define_value));
    if (type == nullptr) {
        ok = false;
        return;
    }
    if (!editing)
        basic_ud_frame().apply_vis_specs(type->node);
    if (!editing && type->init_uda)
        start_instance_action(type);
}

void Basic_uda_abort_def::EXECUTE(zor_boolean& ok)
{
    if (ok)
        abort_definition(false);
}

void Basic_udo_abort_def::EXECUTE(zor_boolean& ok)
{
    if (ok)
        abort_definition(true);
}
