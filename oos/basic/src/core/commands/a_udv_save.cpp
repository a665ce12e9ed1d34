// "udv_save" and "udv_save_as": a user-defined value type written to its
// own ".udv" file (keeping its number; on the first save its form program
// goes into a file of its own), or a copy under another name and a new
// number, the loaded type left as it was.

#include "commands/s_model_hooks.h"
#include "commands/s_model_support.h"
#include "commands/s_ud_file_steps.h"
#include "commands/s_ud_state.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/s_command_ui.h"
#include "basic_records/v_udv_def.h"
#include "basic_records/v_udv_ref.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/zor_node.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <string>
#include <sys/stat.h>

using namespace basic_cmd;

namespace {

zor_node_rec* udv_kind() { return kind("udv"); }

Basic_udv_def* definition_of(const Zor_action* action, zor_node_rec& name_node, zor_node_rec** node)
{
    const auto* ref = value_of<Basic_udv_ref>(action, name_node);
    *node = ref != nullptr ? ref->node : nullptr;
    return basic_udv_definition(*node);
}



bool writes(Basic_udv_def* definition, const char* path)
{
    udv_model_output_class writer(definition, path);
    writer.write_contents();
    return writer.finish();
}

// The form program's file is replaced only when the user allows it; a
// batch run or a script has no one to ask and replaces it.
bool form_file_may_be_replaced(const Basic_udv_def& definition)
{
    const std::string form = basic_udv_form_file(definition);
    struct stat info {};
    if (form.empty() || definition.form_text.is_empty() || ::stat(form.c_str(), &info) != 0)
        return true;
    return ask(application(), 25, "File  %s  already exists\n\nOverwrite ?[Yes] [No]", form.c_str(), 1, false) == 1;
}

} // namespace

void Basic_udv_save::EXECUTE(zor_boolean& ok)
{
    zor_node_rec* node = nullptr;
    Basic_udv_def* definition = definition_of(this, n_basic_udv_save_name, &node);
    const bool keep_write_access = boolean_of(this, n_basic_udv_save_keep_write_access);
    zor_boolean found = false;
    Zor_value* fname = select_value_par(&n_basic_udv_save_fname, found);
    const Zor_dynstring comment = comment_of(this, n_basic_udv_save_comment);
    if (!ok)
        return;
    if (definition == nullptr || (definition->file_name.is_empty() && !names_a_file(fname))) {
        ok = false;
        return;
    }
    zor_node_rec* kind = udv_kind();
    if (fname != nullptr)
        loc_set_blob_extension(fname, kind, false);
    Basic_ud_save_steps steps(kind, node, fname, definition->file_name);
    Basic_versions_hidden versions;
    if (!steps.begin(node, comment.content())) {
        ok = false;
        return;
    }
    if (!steps.had_file()) {
        // The form program moves out of the definition into its own file.
        definition->file_name = steps.target();
        const bool form_written = form_file_may_be_replaced(*definition) && definition->write_form_file(true);
        definition->file_name = "";
        if (!form_written) {
            steps.end(false);
            ok = false;
            return;
        }
    }
    steps.access(true);
    const Zor_dynstring file_before = definition->file_name;
    const bool written = writes(definition, steps.target());
    steps.access(false);
    steps.end(written);
    if (!written) {
        definition->file_name = file_before;
        ok = false;
        return;
    }
    const Zor_dynstring reserved = keep_write_access ? steps.reserve_again() : Zor_dynstring();
    if (!reserved.is_empty())
        definition->file_name = reserved;
    else
        definition->read_only = 1;
    glob_zor_history.update_stored_history(node, kind, steps.target(), 0);
}

void Basic_udv_save_as::EXECUTE(zor_boolean& ok)
{
    zor_node_rec* node = nullptr;
    Basic_udv_def* definition = definition_of(this, n_basic_udv_save_as_name, &node);
    zor_boolean found = false;
    Zor_value* fname = select_value_par(&n_basic_udv_save_as_fname, found);
    if (!ok)
        return;
    if (definition == nullptr || !names_a_file(fname)) {
        ok = false;
        return;
    }
    loc_set_blob_extension(fname, udv_kind(), false);
    Basic_versions_hidden versions;
    Basic_ud_save_as_steps steps(udv_kind(), fname);
    if (!steps.begin(definition->file_name, definition->read_only == 0)) {
        ok = false;
        return;
    }
    // The copy carries a number of its own; the loaded type keeps its
    // number and file.
    const int32_t number = node->number;
    const Zor_dynstring file_before = definition->file_name;
    node->number = glob_id_manager.new_marked_id();
    steps.access(node, true);
    const bool written = writes(definition, steps.target());
    steps.access(node, false);
    node->number = number;
    definition->file_name = file_before;
    steps.end(written);
    if (!written)
        ok = false;
}

void Basic_udv_save_name::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    if (!interactive_check(reason) && !script_check(reason))
        return;
    zor_node_rec* node = nullptr;
    const Basic_udv_def* definition = definition_of(action, n_basic_udv_save_name, &node);
    if (definition != nullptr && definition->read_only != 0) {
        mes_report_error(nullptr, 191, MES_ERROR, "UDV is read only");
        ok = false;
    }
}

void Basic_udv_save_keep_write_access::INIT_VAL_PAR(Zor_action*) { set_boolean(this, true); }

void Basic_udv_save_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    zor_node_rec* node = nullptr;
    definition_of(action, n_basic_udv_save_name, &node);
    change_value<Zor_value>(action, n_basic_udv_save_fname, [&](Zor_value& value) {
        loc_set_blob_extension(&value, udv_kind(), false);
        if (node != nullptr && node->name != nullptr)
            loc_set_blob_name(&value, udv_kind(), node->name, true);
    });
}

void Basic_udv_save_as_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    change_value<Zor_value>(action, n_basic_udv_save_as_fname, [](Zor_value& value) {
        loc_set_blob_extension(&value, udv_kind(), false);
        loc_set_blob_name(&value, udv_kind(), "", true);
    });
}

// A save-as onto the type's own file would give that file a new number
// under the models that use it.
void Basic_udv_save_as_fname::CHECK_PAR(Zor_action* action, const Dbm_reason*, zor_boolean& ok)
{
    zor_node_rec* node = nullptr;
    const Basic_udv_def* definition = definition_of(action, n_basic_udv_save_as_name, &node);
    zor_boolean found = false;
    Zor_value* fname = action->select_value_par(&n_basic_udv_save_as_fname, found);
    if (definition == nullptr || fname == nullptr)
        return;
    loc_set_blob_extension(fname, udv_kind(), false);
    const Zor_dynstring path = expanded_name(fname);
    if (basic_ud_refuses_own_file(path, definition->file_name)) {
        ok = false;
        return;
    }
    const Zor_dynstring comment = comment_of(action, n_basic_udv_save_as_comment);
    ok = glob_zor_history.check_and_update_history(node, definition->file_name.content(), path.content(),
                                                   comment.content(), udv_kind(), nullptr);
}

zor_boolean Basic_udv_save_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action udv_save()");
    return true;
}

zor_boolean Basic_udv_save_as_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action udv_save_as()");
    return true;
}

// The dialog: a type with a file is saved to it without asking for the
// file name (asked again once the dialog is done); a file name given gets
// the kind's extension; the comment's history entry starts from the type's
// file.
void Basic_udv_save::POST_ACTION(const Dbm_reason* reason) { ask_file_again(reason, n_basic_udv_save_fname); }

void Basic_udv_save_name::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    zor_node_rec* node = nullptr;
    const Basic_udv_def* definition = definition_of(action, n_basic_udv_save_name, &node);
    if (!interactive(reason) || !is_set() || definition == nullptr || definition->file_name.is_empty())
        return;
    // Stored once, so that the file name counts as given.
    change_value<Zor_value>(action, n_basic_udv_save_fname, [](Zor_value&) {});
    set_not_asked(n_basic_udv_save_fname, true);
    if (!fut_batch)
        basic_command_ui().redraw_parameter_window();
}

namespace {
void complete_udv_file(Zor_par* fname, const Dbm_reason* reason)
{
    if (interactive(reason) && fname->is_set())
        change_value<Zor_value>(fname, [](Zor_value& value) { loc_set_blob_extension(&value, udv_kind(), false); });
}

void start_udv_history(const Zor_action* action, zor_node_rec& name_node)
{
    zor_node_rec* node = nullptr;
    if (const Basic_udv_def* definition = definition_of(action, name_node, &node))
        glob_zor_history.init_history(definition->file_name.content(), nullptr, nullptr, node);
}
} // namespace

void Basic_udv_save_fname::POST_ACTION(Zor_action*, const Dbm_reason* reason) { complete_udv_file(this, reason); }
void Basic_udv_save_as_fname::POST_ACTION(Zor_action*, const Dbm_reason* reason) { complete_udv_file(this, reason); }

void Basic_udv_save_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_udv_history(action, n_basic_udv_save_name);
}
void Basic_udv_save_as_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_udv_history(action, n_basic_udv_save_as_name);
}
