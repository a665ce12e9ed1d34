// "uda_save", "udo_save", "uda_save_as" and "udo_save_as": a user-defined
// action or object type written to its own file (keeping its number), or a
// copy written under another name with new numbers.

#include "commands/s_model_hooks.h"
#include "commands/s_model_support.h"
#include "commands/s_ud_dependencies.h"
#include "commands/s_ud_file_steps.h"
#include "commands/s_ud_save_nodes.h"
#include "commands/s_ud_state.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/s_command_ui.h"
#include "basic_image/v_image.h"
#include "basic_records/v_filename.h"
#include "basic_core/s_ud_files.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_records/v_udot_ref.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <string>

using namespace basic_cmd;

namespace {

// An action with its KEX program gets the program beside its file, once,
// when the file is first made.
bool write_program_beside(Basic_ud_definition* record, const char* path)
{
    // An object type, or an action without a program, has nothing to write here and counts as
    // success, so the caller can treat every kind alike.
    auto* uda = dynamic_cast<Basic_uda_rec*>(record);
    if (uda == nullptr || !uda->with_kex)
        return true;
    std::string program(path);
    // A dot only starts an extension when it comes after the last slash: "/lib/bolt.ext" becomes
    // "/lib/bolt.kex", while "/lib.v2/bolt" has its dot in the folder and becomes
    // "/lib.v2/bolt.kex".
    const std::string::size_type dot = program.rfind('.');
    const std::string::size_type slash = program.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        program.erase(dot);
    program += ".kex";
    return uda->write_kex_program(program.c_str());
}

// Before the writer opens: a backup of the file that is there when the
// file name asks for one (the definition's own file keeps the versions it
// holds, less those to remove, in any case), and the master's preview (from
// a window showing it, else the one its define kept).
void keep_backup_and_preview(Zor_basket_rec* master, bool had_file, bool own_file, const Zor_dynstring& target,
                             Zor_value* fname)
{
    // A null file name fails the cast, so a save that relies on the definition's known file makes
    // no backup here. save() passes the same answer for both flags, which makes store_backup
    // irrelevant there; save_as() passes false for own_file, so there the choice in the file name
    // decides.
    if (auto* file = dynamic_cast<Basic_filename*>(fname);
        had_file && file != nullptr && (own_file || file->store_backup)) {
        // The target is const and still needed by the caller, so the backup works on a copy of the
        // path.
        Zor_dynstring path(target);
        Basic_image::store_backup(path, file);
    }
    basic_command_ui().take_model_preview(master->get_owner());
}

// Everything that can be refused cheaply is tested first, then the dependencies are saved, and
// only then do the file steps begin. Once begin() has succeeded, each way out has to pass through
// end(), with false when nothing usable was written.
void save(Zor_action* action, const Ud_save_nodes& nodes, zor_boolean& ok)
{
    // A record that comes back here has a basket, which is why record->basket is used below
    // without a test of its own.
    Basic_ud_definition* record = named_definition(action, nodes);
    zor_boolean found = false;
    Zor_value* fname = action->select_value_par(&nodes.fname, found);
    const bool keep_write_access = nodes.keep_write_access != nullptr && boolean_of(action, *nodes.keep_write_access);
    const Zor_dynstring comment = comment_of(action, nodes.comment);
    if (!ok)
        return;
    // A null file name is acceptable as long as the definition already has a file to go back to.
    if (record == nullptr || (fname == nullptr && record->basket->file_name.is_empty())) {
        ok = false;
        return;
    }
    zor_node_rec* kind = ud_kind_of(nodes.udot);
    zor_node_rec* node = record->node;
    Zor_basket_rec* master = record->basket;
    // The extension is set before the name is tested, handed to the dependencies and given to the
    // steps, so all of them work with the same name.
    if (fname != nullptr)
        loc_set_blob_extension(fname, kind, false);
    // The test above lets a file name value through even when it is blank. A definition without a
    // file and with a blank name stops here with a message; one that has a file goes on and uses
    // it.
    if (master->file_name.is_empty() && !names_a_file(fname)) {
        mes_report_error(application(), 33, MES_WARNING, "No name was specified");
        ok = false;
        return;
    }
    const bool eval = boolean_of(action, nodes.eval, true);
    // This comes before the steps are made, so a failure here leaves no begun step to close.
    if (!basic_ud_save_dependencies(nodes.udot, node, eval, keep_write_access, fname, false)) {
        ok = false;
        return;
    }
    Basic_ud_save_steps steps(kind, node, fname, master->file_name);
    // This object lives until the function returns, so it spans the writing and the history update
    // as well as the early returns.
    Basic_versions_hidden versions;
    if (!steps.begin(master, comment.content())) {
        ok = false;
        return;
    }
    // The program is written before the definition file. If it fails, the begun steps are closed
    // as failed and no definition file is written.
    if (!steps.had_file() && !write_program_beside(record, steps.target())) {
        steps.end(false);
        ok = false;
        return;
    }
    // Access is opened before the backup and taken back before end(), so both the backup and the
    // writer run inside it.
    steps.access(true);
    keep_backup_and_preview(master, steps.had_file(), steps.had_file(), steps.target(), fname);
    // The name is put back whatever the writer did to it and whether or not it succeeded; a failed
    // save therefore leaves the master with the file it had.
    const Zor_dynstring file_before = master->file_name;
    // False keeps the numbers of the definition; save_as() passes true here to get new ones.
    const bool written = basic_ud_save_file(record, steps.target(), false);
    master->file_name = file_before;
    steps.access(false);
    steps.end(written);
    if (!written) {
        ok = false;
        return;
    }
    // Write access is asked for again only after end() has finished with the written file. An
    // empty answer means it was not wanted or not obtained, and both cases leave the master read
    // only. Otherwise the answer is the path the master works with from now on.
    const Zor_dynstring reserved = keep_write_access ? steps.reserve_again() : Zor_dynstring();
    if (!reserved.is_empty())
        master->file_name = reserved;
    else
        master->read_only = true;
    // Objects and actions have separate attributes for this, so the kind picks one. It is set
    // after every successful save, also when write access was kept.
    dbm_node_set_attribute(node, nodes.udot ? att_object_edit_not_allowed : att_action_edit_not_allowed, true);
    // The history is updated last, so failed saves, which have all returned by now, leave no entry
    // through this call.
    glob_zor_history.update_stored_history(master, kind, steps.target(), 0);
}

// Unlike save(), this leaves the loaded definition as it was: its file name and its read-only
// state are restored after the writing, and no write access is reserved for it.
void save_as(Zor_action* action, const Ud_save_nodes& nodes, zor_boolean& ok)
{
    Basic_ud_definition* record = named_definition(action, nodes);
    zor_boolean found = false;
    Zor_value* fname = action->select_value_par(&nodes.fname, found);
    if (!ok)
        return;
    // There is no falling back to the master's own file here, so a missing or blank name is
    // refused outright.
    if (record == nullptr || fname == nullptr || !names_a_file(fname)) {
        ok = false;
        return;
    }
    zor_node_rec* kind = ud_kind_of(nodes.udot);
    Zor_basket_rec* master = record->basket;
    loc_set_blob_extension(fname, kind, false);
    if (!basic_ud_save_dependencies(nodes.udot, record->node, !boolean_of(action, nodes.eval, true), false, fname,
                                    false)) {
        ok = false;
        return;
    }
    Basic_versions_hidden versions;
    Basic_ud_save_as_steps steps(kind, fname);
    if (!steps.begin(master->file_name, !master->read_only)) {
        ok = false;
        return;
    }
    // The copy gets new numbers; the loaded definition keeps its own and
    // its file.
    steps.access(record->node, true);
    keep_backup_and_preview(master, !master->file_name.is_empty(), false, steps.target(), fname);
    // Both values are saved because the writer works on the loaded record itself, which must still
    // belong to its old file afterwards, also when the writing failed.
    const Zor_dynstring file_before = master->file_name;
    const bool read_only_before = master->read_only;
    const bool written = basic_ud_save_file(record, steps.target(), true);
    master->file_name = file_before;
    master->read_only = read_only_before;
    steps.access(record->node, false);
    steps.end(written);
    if (!written)
        ok = false;
}

// The definition is refused when its master may not be written.
void check_writable_definition(Zor_action* action, const Dbm_reason* reason, const Ud_save_nodes& nodes,
                               zor_boolean& ok)
{
    // For any other reason the check does not run, and ok keeps the value it came with.
    if (!interactive_check(reason) && !script_check(reason))
        return;
    Basic_ud_definition* record = named_definition(action, nodes);
    // A name without a usable definition passes this check in silence; save() refuses it when the
    // command runs.
    if (record != nullptr && record->basket->read_only) {
        mes_report_error(nullptr, 185, MES_ERROR, nodes.udot ? "UDOT is read only" : "UDA is read only");
        ok = false;
    }
}

// A save-as onto the definition's own file would give that file new
// numbers under the models that use it.
void check_not_own_file(Zor_action* action, const Ud_save_nodes& nodes, zor_boolean& ok)
{
    zor_boolean found = false;
    Zor_value* fname = action->select_value_par(&nodes.fname, found);
    Basic_ud_definition* record = named_definition(action, nodes);
    // With either one missing there is nothing to compare, so ok stays as it was and save_as()
    // does the refusing.
    if (fname == nullptr || record == nullptr)
        return;
    zor_node_rec* kind = ud_kind_of(nodes.udot);
    // save_as() sets the extension in the same way, so the path compared here is built from the
    // name that would really be written.
    loc_set_blob_extension(fname, kind, false);
    const Zor_dynstring path = expanded_name(fname);
    if (basic_ud_refuses_own_file(path, record->basket->file_name)) {
        ok = false;
        return;
    }
    const Zor_dynstring comment = comment_of(action, nodes.comment);
    // The answer of the history check replaces ok, so it decides once the path is known not to be
    // the definition's own.
    ok = glob_zor_history.check_and_update_history(record->basket, record->basket->file_name.content(), path.content(),
                                                   comment.content(), kind, nullptr);
}

// The file name of a new definition is its own name; a save-as asks for one.
void preset_file(Zor_action* action, const Dbm_reason* reason, const Ud_save_nodes& nodes, bool empty)
{
    // Outside the dialog the file name stays exactly as the caller gave it.
    if (!interactive(reason))
        return;
    Basic_ud_definition* record = named_definition(action, nodes);
    zor_node_rec* kind = ud_kind_of(nodes.udot);
    change_value<Zor_value>(action, nodes.fname, [&](Zor_value& value) {
        loc_set_blob_extension(&value, kind, false);
        // A save-as starts with a blank name. A plain save gets the node's name only while the
        // definition has no file: a new "bolt" is offered as "bolt", but one that already has a
        // file keeps what the value holds.
        if (empty)
            loc_set_blob_name(&value, kind, "", true);
        else if (record != nullptr && record->basket->file_name.is_empty() && record->node->name != nullptr)
            loc_set_blob_name(&value, kind, record->node->name, true);
    });
}

} // namespace

namespace basic_cmd {

// The order is the flag for object types, then the nodes for name, write access, evaluation, file
// name and comment. A wrong node here would compile and make the shared functions read another
// parameter.
const Ud_save_nodes uda_save_nodes{false, n_basic_uda_save_name, &n_basic_uda_save_keep_write_access,
                                   n_basic_uda_save_eval, n_basic_uda_save_fname, n_basic_uda_save_comment};
const Ud_save_nodes udo_save_nodes{true, n_basic_udo_save_name, &n_basic_udo_save_keep_write_access,
                                   n_basic_udo_save_eval, n_basic_udo_save_fname, n_basic_udo_save_comment};
// The save-as commands have no write access parameter, hence the null pointer, which save() tests
// for before it reads the node.
const Ud_save_nodes uda_save_as_nodes{false, n_basic_uda_save_as_name, nullptr, n_basic_uda_save_as_eval,
                                      n_basic_uda_save_as_fname, n_basic_uda_save_as_comment};
const Ud_save_nodes udo_save_as_nodes{true, n_basic_udo_save_as_name, nullptr, n_basic_udo_save_as_eval,
                                      n_basic_udo_save_as_fname, n_basic_udo_save_as_comment};

zor_node_rec* ud_kind_of(bool udot) { return kind(udot ? "udot" : "uda"); }

// The flag chooses which reference type is read from the name parameter. A definition without a
// basket is reported as null, so callers need just one test before they use the master.
Basic_ud_definition* named_definition(const Zor_action* action, const Ud_save_nodes& nodes)
{
    zor_node_rec* node = nullptr;
    if (nodes.udot) {
        if (const auto* ref = value_of<Basic_udot_ref>(action, nodes.name))
            node = ref->node;
    } else if (const auto* ref = value_of<Basic_uda_ref>(action, nodes.name)) {
        node = ref->node;
    }
    Basic_ud_definition* record = basic_ud_definition_of(node);
    return record != nullptr && record->basket != nullptr ? record : nullptr;
}

} // namespace basic_cmd

// The commands differ only in the table they pass on; whatever is changed in save() or save_as()
// applies to actions and objects alike.
void Basic_uda_save::EXECUTE(zor_boolean& ok) { save(this, uda_save_nodes, ok); }
void Basic_udo_save::EXECUTE(zor_boolean& ok) { save(this, udo_save_nodes, ok); }
void Basic_uda_save_as::EXECUTE(zor_boolean& ok) { save_as(this, uda_save_as_nodes, ok); }
void Basic_udo_save_as::EXECUTE(zor_boolean& ok) { save_as(this, udo_save_as_nodes, ok); }

// Only the plain saves test for a read-only master. A save-as writes to another file, so a
// read-only definition can still be copied.
void Basic_uda_save_name::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    check_writable_definition(action, reason, uda_save_nodes, ok);
}
void Basic_udo_save_name::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    check_writable_definition(action, reason, udo_save_nodes, ok);
}
// The check sits on the file name since it compares that with the definition's own file, and so
// needs both parameters.
void Basic_uda_save_as_fname::CHECK_PAR(Zor_action* action, const Dbm_reason*, zor_boolean& ok)
{
    check_not_own_file(action, uda_save_as_nodes, ok);
}
void Basic_udo_save_as_fname::CHECK_PAR(Zor_action* action, const Dbm_reason*, zor_boolean& ok)
{
    check_not_own_file(action, udo_save_as_nodes, ok);
}

void Basic_uda_save_keep_write_access::INIT_VAL_PAR(Zor_action*) { set_boolean(this, true); }
void Basic_udo_save_keep_write_access::INIT_VAL_PAR(Zor_action*) { set_boolean(this, true); }

// A definition file never holds evaluation results: "eval" answers the
// setting only for what the dialog shows.
zor_boolean Basic_uda_save_eval::SKIP(Zor_action*)
{
    skip_eval(this);
    return true;
}
zor_boolean Basic_udo_save_eval::SKIP(Zor_action*)
{
    skip_eval(this);
    return true;
}
zor_boolean Basic_uda_save_as_eval::SKIP(Zor_action*)
{
    skip_eval(this);
    return true;
}
zor_boolean Basic_udo_save_as_eval::SKIP(Zor_action*)
{
    skip_eval(this);
    return true;
}

// False keeps the name of a definition that has a file; the save-as versions below pass true and
// start blank.
void Basic_uda_save_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_file(action, reason, uda_save_nodes, false);
}
void Basic_udo_save_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_file(action, reason, udo_save_nodes, false);
}
void Basic_uda_save_as_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_file(action, reason, uda_save_as_nodes, true);
}
void Basic_udo_save_as_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_file(action, reason, udo_save_as_nodes, true);
}

// Each command hands over a text with its own name, so the text tells which of the four did the
// saving.
zor_boolean Basic_uda_save_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action uda_save()");
    return true;
}
zor_boolean Basic_udo_save_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action udo_save()");
    return true;
}
zor_boolean Basic_uda_save_as_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action uda_save_as()");
    return true;
}
zor_boolean Basic_udo_save_as_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action udo_save_as()");
    return true;
}
