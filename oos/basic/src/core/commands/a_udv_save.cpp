// "udv_save" and "udv_save_as": a user-defined value type written to its
// own ".udv" file (keeping its number; on the first save its form program
// goes into a file of its own), or a copy under another name and a new
// number, the loaded type left as it was.

#include "commands/s_model_hooks.h"
#include "commands/s_model_support.h"
#include "commands/s_ud_state.h"

#include "basic_core/basic_classes.h"
#include "basic_records/v_udv_def.h"
#include "basic_records/v_udv_ref.h"
#include "basic_schema/basic_nodes.h"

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
    const bool had_file = !definition->file_name.is_empty();
    Zor_dynstring target = had_file ? basic_ud_expanded(definition->file_name) : expanded_name(fname);
    if (!glob_zor_history.check_and_update_history(node, definition->file_name.content(), target.content(),
                                                   comment.content(), kind, nullptr)) {
        ok = false;
        return;
    }
    Basic_versions_hidden versions;
    if (had_file) {
        loc_run_access_program(3, node->number, target, kind->name, "prewrite");
    } else {
        if (!loc_create_zor_blob(fname, &target, kind, node)) {
            ok = false;
            return;
        }
        loc_set_symb_name(fname, kind, node);
    }
    auto undo_created = [&]() {
        if (had_file)
            return;
        loc_set_symb_name(nullptr, kind, node);
        loc_uncheckout_zor_blob(target, fname, kind);
        loc_delete_zor_blob(fname, kind);
    };
    if (!had_file) {
        // The form program moves out of the definition into its own file.
        definition->file_name = target;
        const bool form_written = form_file_may_be_replaced(*definition) && definition->write_form_file(true);
        definition->file_name = "";
        if (!form_written) {
            undo_created();
            ok = false;
            return;
        }
    }
    Zor_value* remembered = loc_get_symb_name(kind, node);
    loc_set_access(remembered, kind, node, 0);
    const Zor_dynstring file_before = definition->file_name;
    const bool written = writes(definition, target);
    loc_unset_access(remembered, kind, 0);
    if (!written) {
        definition->file_name = file_before;
        undo_created();
        ok = false;
        return;
    }
    loc_checkin_zor_blob(target, remembered, kind);
    Zor_dynstring reserved;
    if (keep_write_access && loc_checkout_zor_blob(false, remembered, node->number, &reserved, kind)) {
        definition->file_name = reserved;
        loc_run_access_program(2, 0, reserved, kind->name, "postread");
    } else {
        definition->read_only = 1;
    }
    glob_zor_history.update_stored_history(node, kind, target, 0);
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
    zor_node_rec* kind = udv_kind();
    loc_set_blob_extension(fname, kind, false);
    Zor_dynstring target = expanded_name(fname);
    Basic_versions_hidden versions;
    const bool existed = loc_exists_zor_blob(true, fname, 0, kind);
    if (existed) {
        const bool own = definition->read_only == 0 && target == basic_ud_expanded(definition->file_name);
        if (!own && !loc_checkout_zor_blob(true, fname, 0, &target, kind)) {
            ok = false;
            return;
        }
        loc_run_access_program(3, 0, target, kind->name, "prewrite");
    } else if (!loc_create_zor_blob(fname, &target, kind, nullptr)) {
        ok = false;
        return;
    }
    // The copy carries a number of its own; the loaded type keeps its
    // number and file.
    const int32_t number = node->number;
    const Zor_dynstring file_before = definition->file_name;
    node->number = glob_id_manager.new_marked_id();
    loc_set_access(fname, kind, node, 0);
    const bool written = writes(definition, target);
    loc_unset_access(fname, kind, 0);
    node->number = number;
    definition->file_name = file_before;
    if (!written) {
        loc_uncheckout_zor_blob(target, fname, kind);
        if (!existed)
            loc_delete_zor_blob(fname, kind);
        ok = false;
        return;
    }
    loc_checkin_zor_blob(target, fname, kind);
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
