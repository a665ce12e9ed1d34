// Loading and unloading user-defined actions and object types:
// "uda_load", "udo_load", "uda_unload", "udo_unload", "ud_unload_all", and
// "load_user_actions" for the actions an object carries.

#include "commands/s_model_support.h"
#include "basic_core/s_ud_load.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/s_ud_frame.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_user_rec.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_udot_ref.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <unordered_set>
#include <vector>

using namespace basic_cmd;

namespace {

// Shared by both load commands. An unset file parameter is passed on as null, and the command
// succeeds only when basic_ud_load_file returns something other than null.
void load(Zor_action* action, Basic_ud_kind kind, zor_node_rec& fname_node, zor_boolean& ok)
{
    zor_boolean found = false;
    Zor_value* fname = action->select_value_par(&fname_node, found);
    if (!ok)
        return;
    ok = basic_ud_load_file(kind, found ? fname : nullptr) != nullptr;
}

// Interactive: the kind's extension, the reading access and the file
// dialog's preview.
void prepare_file(Zor_action* action, const Dbm_reason* reason, zor_node_rec& fname_node, const char* kind_name)
{
    // A load run from a program keeps the file value exactly as the caller stored it; only an
    // interactive one gets the dialog settings.
    if (!interactive(reason))
        return;
    zor_node_rec* kind_node = kind(kind_name);
    change_value<Zor_value>(action, fname_node, [&](Zor_value& value) {
        loc_set_blob_extension(&value, kind_node, false);
        loc_set_blob_io_reason(&value, kind_node, &loc_reason_read);
        // The file's stored versions may be chosen from.
        if (auto* file = dynamic_cast<Basic_filename*>(&value)) {
            // In batch there is no dialog to show a preview in, so the flag is left as it was.
            if (!fut_batch)
                file->preview = true;
            file->version_button = true;
            // Cleared so that a version named in an earlier value does not carry over into the new
            // selection.
            file->version = "";
        }
    });
}

// Once the file is chosen its versions are no longer offered, and the
// history the file dialog showed goes.
void complete_file(Zor_par* fname, const Dbm_reason* reason)
{
    // The two steps have different conditions: the button is withdrawn only from a set parameter
    // in an interactive run, while the text viewer below is emptied after each run outside batch,
    // even when no file was chosen.
    if (interactive(reason) && fname->is_set())
        change_value<Zor_value>(fname, [](Zor_value& value) {
            if (auto* file = dynamic_cast<Basic_filename*>(&value))
                file->version_button = false;
        });
    if (!fut_batch)
        fil_display().text_viewer("", nullptr);
}

// The dialog's check: an existing, readable definition file of the kind
// whose number is not loaded yet.
void check_file(Zor_action* action, const Dbm_reason* reason, zor_node_rec& fname_node, const char* kind_name,
                int loaded_number, const char* loaded_text, int wrong_number, const char* wrong_text, zor_boolean& ok)
{
    // For other reasons ok stays as it came in, so a program's load is judged by
    // basic_ud_load_file in load alone.
    if (!interactive_check(reason))
        return;
    zor_boolean found = false;
    Zor_value* fname = action->select_value_par(&fname_node, found);
    zor_node_rec* kind_node = kind(kind_name);
    const Zor_dynstring path = expanded_name(fname);
    if (!found || fname == nullptr || !loc_exists_zor_blob(true, fname, 0, kind_node) ||
        !loc_check_file_access(path, 'r', false)) {
        // A missing or unreadable file is refused here without a message, unlike the two cases
        // below, which report why.
        ok = false;
        return;
    }
    // The number is read from the file before anything is loaded, so a refusal leaves the schema
    // unchanged. Zero means that the file gave no definition number.
    const int32_t number = basic_ud_file_number(path);
    if (number == 0) {
        mes_report_error(application(), wrong_number, MES_WARNING, wrong_text);
        ok = false;
    } else if (nod_find_node(number) != nullptr) {
        // The lookup goes by number alone, so a loaded node with the same number blocks the file
        // even when it came from a different path.
        mes_report_error(application(), loaded_number, MES_WARNING, loaded_text);
        ok = false;
    }
}

// The check decides and the unload follows only on its approval, so a refused definition stays
// loaded and the command fails. The node is null when the command's reference parameter is not
// set.
void unload(zor_node_rec* node, zor_boolean& ok)
{
    if (!ok)
        return;
    ok = dbm_ud_check_unload(node, true, nullptr);
    if (ok)
        dbm_ud_unload(node, true);
}

// Tests bit 27 of the node number: 0x8000005 gives true, while 0x5 gives false. The node must not
// be null.
bool is_user_definition(const zor_node_rec* node) { return (node->number & 0x8000000) != 0; }

// Walks one schema list along its right links and appends each user definition that may be
// unloaded. The set in used is handed to each check, and refused is only ever set to true, so a
// refusal found in one list survives the calls for the others.
void collect(zor_node_rec* first, std::unordered_set<const zor_node_rec*>* used, zor_node_list_rec** list,
             bool* refused)
{
    for (zor_node_rec* node = first; node != nullptr; node = node->right) {
        // The module's own nodes share these lists with the user definitions and must never reach
        // the unload.
        if (!is_user_definition(node))
            continue;
        if (dbm_ud_check_unload(node, false, used))
            dbm_append_to_nodelist(list, node, false);
        else
            *refused = true;
    }
}

} // namespace

void Basic_uda_load::EXECUTE(zor_boolean& ok) { load(this, Basic_ud_kind::uda, n_basic_uda_load_fname, ok); }
void Basic_udo_load::EXECUTE(zor_boolean& ok) { load(this, Basic_ud_kind::udot, n_basic_udo_load_fname, ok); }

void Basic_uda_load_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    prepare_file(action, reason, n_basic_uda_load_fname, "uda");
}
void Basic_udo_load_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    prepare_file(action, reason, n_basic_udo_load_fname, "udot");
}
void Basic_uda_load_fname::POST_ACTION(Zor_action*, const Dbm_reason* reason) { complete_file(this, reason); }
void Basic_udo_load_fname::POST_ACTION(Zor_action*, const Dbm_reason* reason) { complete_file(this, reason); }
void Basic_uda_load_fname::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    // The first number and text are for a definition that is loaded already, the second pair for a
    // file of the wrong sort; check_file takes them in that order.
    check_file(action, reason, n_basic_uda_load_fname, "uda", 30, "UDA already loaded", 45,
               "Selected file is not an UDA", ok);
}
void Basic_udo_load_fname::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    check_file(action, reason, n_basic_udo_load_fname, "udot", 21, "UDOT already loaded", 44,
               "Selected file is not an UDOT", ok);
}

void Basic_uda_unload::EXECUTE(zor_boolean& ok)
{
    const auto* ref = value_of<Basic_uda_ref>(this, n_basic_uda_unload_name);
    unload(ref != nullptr ? ref->node : nullptr, ok);
}

void Basic_udo_unload::EXECUTE(zor_boolean& ok)
{
    const auto* ref = value_of<Basic_udot_ref>(this, n_basic_udo_unload_name);
    unload(ref != nullptr ? ref->node : nullptr, ok);
}

void Basic_ud_unload_all::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    // One set serves all three collect calls, so what a check notes for values is still there when
    // object types and actions are checked.
    std::unordered_set<const zor_node_rec*> used;
    zor_node_list_rec* list = nullptr;
    bool refused = false;
    collect(cdl_get_values_of_application(&n_basic), &used, &list, &refused);
    collect(cdl_get_objects_of_application(&n_basic), &used, &list, &refused);
    collect(cdl_get_actions_of_application(&n_basic), &used, &list, &refused);
    // The list is taken whole first: an unload takes its dependants along,
    // which may be later entries of the list.
    std::vector<int32_t> numbers;
    // Numbers are kept instead of node pointers, because a node may be gone by the time its turn
    // comes. If the list holds A and B and unloading A takes B along, the lookup of B's number
    // finds nothing and B is skipped.
    for (zor_node_list_rec* entry = list; entry != nullptr; entry = entry->next)
        if (entry->ref != nullptr)
            numbers.push_back(entry->ref->number);
    // Safe to free only now that the numbers have been copied out of the entries.
    dbm_free_nodelist(&list);
    for (int32_t number : numbers)
        if (zor_node_rec* node = nod_find_node(number))
            dbm_ud_unload(node, true);
    // A refusal is reported but leaves ok true: the definitions that could go have been unloaded
    // by then, and the others remain.
    if (refused)
        mes_report_error(nullptr, 238, MES_ERROR, "Some Udx cannot be unloaded");
}

// Whatever the context: the frame's columns may still show the entries of
// the definitions just unloaded.
void Basic_ud_unload_all::POST_ACTION(const Dbm_reason*)
{
    basic_ud_frame().show_action_group_entries(&n_basic_ud_unload_all);
}

void Basic_ud_unload_all_ok::POST_ACTION(Zor_action*, const Dbm_reason*)
{
    // The columns are rebuilt only once the OK parameter is set, not when it is merely visited or
    // reset.
    if (is_set())
        basic_ud_frame().rebuild_command_columns();
}

void Basic_load_user_actions::EXECUTE(zor_boolean& ok)
{
    Zor_object* user = select_obj_par(&n_basic_load_user_actions_user);
    if (!ok)
        return;
    if (user == nullptr) {
        ok = false;
        return;
    }
    // The object is evaluated before its content is looked at, and a failed evaluation fails the
    // command. An object without content, or whose content is not object_only, still succeeds; it
    // just loads no actions.
    ok = user->eval();
    Zor_basket_rec* content = user->get_user_rec();
    if (ok && content != nullptr && content->object_only)
        dbm_load_user_actions(user);
}
