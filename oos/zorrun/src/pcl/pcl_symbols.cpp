// Node symbols: action, object and event nodes named in a program become
// callable values; the event interpreter; action identifiers; unique
// numbers written by scripts; the argument cursor of actions being filled.

#include "pcl/pcl.h"
#include "pcl_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/id_own_sessions.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"

#include <cstring>
#include <string>

// ---- symbol sources ---------------------------------------------------------------------------

void pcl_find_action_symbol(const char* name, Kex_symbol_rec* result)
{
    zor_node_rec* node = nod_find_node_by_name(name, appl_actions_of_application);
    if (node == nullptr || dbm_node_has_attribute(node, att_action_not_kex) ||
        dbm_node_has_attribute(node, att_action_own_pcl))
        return;
    result->set_object(&pcl_action_node_type, node);
}

void pcl_find_absolute_object_symbol(const char* name, Kex_symbol_rec* result)
{
    static const char suffix[] = "_absolute";
    constexpr std::size_t suffix_length = sizeof suffix - 1;
    std::size_t length = name != nullptr ? std::strlen(name) : 0;
    if (length < suffix_length + 1 || std::strcmp(name + length - suffix_length, suffix) != 0)
        return;
    // An action of that very name ("tab_absolute") is the action: the
    // journal names it so.
    if (nod_find_node_by_name(name, appl_actions_of_application) != nullptr)
        return;
    std::string type(name, length - suffix_length);
    if (zor_node_rec* node = nod_find_node_by_name(type.c_str(), appl_objects_of_application))
        result->set_object(&pcl_object_node_type, node);
}

void pcl_find_event_symbol(const char* name, Kex_symbol_rec* result)
{
    if (zor_node_rec* node = nod_find_node_by_name(name, appl_events_of_application))
        result->set_object(&pcl_event_node_type, node);
}

namespace {

// Sources and interpreters in this order: action, object, event. The names
// begin with "_", so the interpreter keeps what they find.
Kex_symbol_source action_source("_pcl action functions", pcl_find_action_symbol);
Kex_interpreter action_interpreter("_pcl action standard interpreter", pcl_run_action_node, &action_source,
                                   &pcl_action_node_type);
Kex_symbol_source object_source("_pcl object functions", pcl_find_absolute_object_symbol);
Kex_interpreter object_interpreter("_pcl object standard interpreter", pcl_call_object_node, &object_source,
                                   &pcl_object_node_type);
Kex_symbol_source event_source("_pcl event functions", pcl_find_event_symbol);
Kex_interpreter event_interpreter("_pcl event standard interpreter", pcl_event_interpreter, &event_source,
                                  &pcl_event_node_type);

}  // namespace

// ---- the event interpreter ----------------------------------------------------------------------

void pcl_event_interpreter(Kex_symbol_rec* node_cell, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    auto* node = static_cast<zor_node_rec*>(node_cell->deref()->get_object_value());
    Zor_event* event = dbm_new_event(node);
    if (event == nullptr)
        return;
    zor_node_rec* value_node = node->down;
    if (value_node != nullptr) {
        if (event->get_value() == nullptr)
            event->set_value(dbm_new_value(value_node));
        Zor_value* value = event->get_value();
        if (arg_count != 1 || value == nullptr || !dbm_read_value_from_symbol(value, &args[0], &dbm_read_write_for_kex)) {
            std::string text = dbm_node_name(node);
            text += " : ";
            text += mes_translate_message(nullptr, 31, MES_ERROR, "of type  %s  expected", dbm_node_name(value_node));
            pcl_error_arg(205, MES_ERROR, "Invalid parameter type : %s", text.c_str());
            delete event;
            return;
        }
    }
    dbm_protocol_event(event);
    if (dbm_node_has_attribute(node, att_event_passive)) {
        // Handled by the dialog loop; a batch run has none.
        if (!fut_batch)
            pcl_frame().post_own_event(event);
        else
            delete event;
        return;
    }
    Zor_value* data = event->get_value();
    event->EXECUTE();
    // A handler that took its data out of the event hands it back: the
    // call answers it, and the script owns it from now on.
    const bool taken = data != nullptr && event->get_value() == nullptr;
    delete event;
    if (taken)
        pcl_return_value(result, data, true);
}

// ---- action identifiers ---------------------------------------------------------------------

void pcl_return_action_identifier(Zor_basket_rec* basket, uint32_t unique_nr, Kex_symbol_rec* result)
{
    if (basket == nullptr)
        return;
    if (Zor_action* action = basket->find_action_by_id(unique_nr)) {
        if (action->select_result() != nullptr || dbm_node_has_attribute(action->get_node(), att_action_drop)) {
            pcl_return_new_action_identifier(result, action->select_result(), action->get_unique_nr(),
                                             dbm_protocol_on() ? action->protocol_name() : nullptr);
        } else {
            kex_return_object(result, &kex_zor_action_type, action);
        }
        return;
    }
    Zor_object* object = basket->find_object_by_id(unique_nr, true);
    pcl_return_new_action_identifier(result, object, unique_nr, nullptr);
}

namespace {

// The integers of a number's list form: the three session words and the
// counter, and for a number of the writing run the place of its session
// among the run's own; false for anything else.
bool read_number_parts(const Kex_symbol_rec* cell, int32_t (&parts)[5], int& count)
{
    if (cell == nullptr)
        return false;
    count = kex_group_length(cell->deref());
    if (count != 4 && count != 5)
        return false;
    element_pointer at = nullptr;
    int i = 0;
    for (bool more = kex_group_get_first(cell->deref(), &at); more; more = kex_group_next(&at)) {
        if (i >= count || !kex_read_integer(at, parts[i]))
            return false;
        ++i;
    }
    return i == count;
}

}  // namespace

uint32_t pcl_read_object_number(const Kex_symbol_rec* cell)
{
    int32_t parts[5];
    int count = 0;
    if (!read_number_parts(cell, parts, count))
        return 0;
    // A number of the journal's own run whose session this run does not
    // know is the number this run, its replay, gave out: entering that
    // session would write a stranger's session into the saved model.
    if (count == 5 && glob_id_manager.find_session_index(parts[0], parts[1], parts[2]) < 0)
        return pcl_read_own_number(cell);
    return uint32_t(glob_id_manager.make_object_number(parts[0], parts[1], parts[2], parts[3]));
}

uint32_t pcl_read_own_number(const Kex_symbol_rec* cell)
{
    int32_t parts[5];
    int count = 0;
    if (!read_number_parts(cell, parts, count) || count != 5)
        return 0;
    bool after_other_work = false;
    const int32_t number = id_replayed_own_number(parts[4], parts[3], &after_other_work);
    if (after_other_work)
        mes_printf("ERROR: the number {%d,%d,%d,%d,%d} of the journal's run is not looked up: the journal runs after "
                   "other work of the program, which moved the numbers\n",
                   parts[0], parts[1], parts[2], parts[3], parts[4]);
    return uint32_t(number);
}

// ---- the argument cursor --------------------------------------------------------------------

namespace {
// Private keys of the entries in the global data heap.
const char cursor_key = 0;
const char end_key = 0;
}  // namespace

void pcl_put_action_arguments(Kex_symbol_rec** cursor_variable, Kex_symbol_rec* end, const void* action)
{
    glob_zor_heap.put_data(cursor_variable, action, &cursor_key, nullptr);
    glob_zor_heap.put_data(end, action, &end_key, nullptr);
}

zor_boolean pcl_get_action_arguments(const void* action, Kex_symbol_rec*** cursor_variable, Kex_symbol_rec** end)
{
    void* cursor = glob_zor_heap.get_data(action, &cursor_key, nullptr);
    void* last = glob_zor_heap.get_data(action, &end_key, nullptr);
    if (cursor == nullptr || last == nullptr)
        return false;
    *cursor_variable = static_cast<Kex_symbol_rec**>(cursor);
    *end = static_cast<Kex_symbol_rec*>(last);
    return true;
}

void pcl_remove_action_arguments(const void* action)
{
    glob_zor_heap.remove_data(action, &cursor_key, nullptr);
    glob_zor_heap.remove_data(action, &end_key, nullptr);
}
