/*
 * Saves the unsaved definitions that a definition needs before that definition itself is saved.
 * The collected dependencies are filtered down to those without a file, the user is asked once for
 * all of them, and then each gets a save action of its own that is filled with parameters and
 * closed. The kind of a node, found from its definition, decides the command, the parameter nodes,
 * the reference class and the file extension, so these choices must stay in step when a kind is
 * added or changed.
 */
#include "commands/s_ud_dependencies.h"
#include "commands/s_model_support.h"

#include "basic_core/s_ud_checks.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_udot_ref.h"
#include "basic_records/v_udv_def.h"
#include "basic_records/v_udv_ref.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"

#include <memory>
#include <string>
#include <vector>

using namespace basic_cmd;

namespace {

enum class Kind { udot, uda, udv };

// The value type test comes first; whatever is neither a value type nor an action counts as an
// object type, even a node without a definition.
Kind kind_of(zor_node_rec* node)
{
    if (basic_udv_definition(node) != nullptr)
        return Kind::udv;
    Basic_ud_definition* definition = basic_ud_definition_of(node);
    return definition != nullptr && definition->is_uda() ? Kind::uda : Kind::udot;
}

// A value type keeps its file name in its own definition, the other kinds in their basket. A node
// with no definition or no basket is not reported as unsaved, so it is left out of the recursive
// save.
bool unsaved(zor_node_rec* node)
{
    if (const Basic_udv_def* udv = basic_udv_definition(node))
        return udv->file_name.is_empty();
    const Basic_ud_definition* definition = basic_ud_definition_of(node);
    return definition != nullptr && definition->basket != nullptr && definition->basket->file_name.is_empty();
}

// The file of a dependency: the directory of the saved definition's file,
// the dependency's name and the extension of its kind.
std::string dependency_file(Zor_value* fname, const zor_node_rec* node, Kind kind)
{
    // For a definition file "/w/top.udo" and an action node "rib", the last slash is at 2, the
    // first three characters "/w/" are kept, and the result is "/w/rib.uda".
    std::string directory = fname != nullptr ? full_name(fname).content() : "";
    const std::string::size_type slash = directory.rfind('/');
    // Without a slash the directory stays empty, so the dependency gets a bare file name with no
    // directory.
    directory = slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
    const char* extension = kind == Kind::udv ? ".udv" : kind == Kind::uda ? ".uda" : ".udo";
    return directory + (node->name != nullptr ? node->name : "definition") + extension;
}

// Builds the save command as an action, stores its parameters one by one and closes it last, when
// they are all in place. The result of the close is not passed on.
void save_one(zor_node_rec* node, bool eval, bool keep_write_access, Zor_value* fname)
{
    const Kind kind = kind_of(node);
    zor_node_rec* command = kind == Kind::udv ? &n_basic_udv_save : kind == Kind::uda ? &n_basic_uda_save : &n_basic_udo_save;
    zor_node_rec* name_node = kind == Kind::udv ? &n_basic_udv_save_name
                              : kind == Kind::uda ? &n_basic_uda_save_name
                                                  : &n_basic_udo_save_name;
    // Without an action this dependency is skipped and the caller goes on with the next one.
    Zor_action* save = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), command);
    if (save == nullptr)
        return;
    // Each save command takes a reference of its own class, so the branch taken here must match
    // the command chosen above.
    if (kind == Kind::udv) {
        Basic_udv_ref ref;
        ref.node = node;
        save->store_value_par(&ref, name_node);
    } else if (kind == Kind::uda) {
        Basic_uda_ref ref;
        ref.node = node;
        save->store_value_par(&ref, name_node);
    } else {
        Basic_udot_ref ref;
        ref.node = node;
        save->store_value_par(&ref, name_node);
    }
    Basic_boolean keep;
    keep.data = keep_write_access;
    save->store_value_par(&keep, kind == Kind::udv ? &n_basic_udv_save_keep_write_access
                                 : kind == Kind::uda ? &n_basic_uda_save_keep_write_access
                                                     : &n_basic_udo_save_keep_write_access);
    // The evaluated flag is passed on for object types and actions only; for a value type eval has
    // no effect.
    if (kind != Kind::udv) {
        Basic_boolean evaluated;
        evaluated.data = eval;
        save->store_value_par(&evaluated, kind == Kind::uda ? &n_basic_uda_save_eval : &n_basic_udo_save_eval);
    }
    // This value is only the source of the copy below and is freed when the function ends.
    std::unique_ptr<Zor_value> file(dbm_new_value(&n_basic_symbolic_name));
    if (auto* name = dynamic_cast<Basic_filename*>(file.get()))
        name->set_path(dependency_file(fname, node, kind).c_str());
    // The parameter's own value takes the file name, as a script's does.
    Zor_key key;
    zor_boolean found = false;
    zor_node_rec* fname_node = kind == Kind::udv ? &n_basic_udv_save_fname
                               : kind == Kind::uda ? &n_basic_uda_save_fname
                                                   : &n_basic_udo_save_fname;
    // The key filled here belongs to this access and must be handed back to update_value_par after
    // the copy.
    if (Zor_value* target = save->access_value_par(fname_node, key, found)) {
        target->COPY(file.get(), 0);
        save->update_value_par(key);
    }
    Basic_comment comment("saved recursively");
    save->store_value_par(&comment, kind == Kind::udv ? &n_basic_udv_save_comment
                                    : kind == Kind::uda ? &n_basic_uda_save_comment
                                                        : &n_basic_udo_save_comment);
    // The history gets its comment before the close, so it is already set when the action ends.
    glob_zor_history.init_history(nullptr, nullptr, "saved recursively", nullptr);
    save->close(false, true);
}

} // namespace

bool basic_ud_save_dependencies(bool udot, zor_node_rec* node, bool eval, bool keep_write_access, Zor_value* fname,
                                bool script_context)
{
    std::vector<zor_node_rec*> needed;
    basic_ud_collect_dependencies(node, &needed);
    std::vector<zor_node_rec*> kept;
    // The definition being saved may be in the collected list itself and is left out, or it would
    // be saved here as its own dependency. The order of the list is kept, so a definition still
    // follows those it needs.
    for (zor_node_rec* dependency : needed)
        if (dependency != node && unsaved(dependency))
            kept.push_back(dependency);
    // With nothing left to save there is no question, and the caller's save goes on.
    if (kept.empty())
        return true;
    // The flag udot selects only the message number and wording; both questions have the fixed
    // answer 1, so a script or batch run continues.
    const int answer =
        udot ? ask(application(), 9,
                   "The UDOT you are saving is dependent of some other UDOT's or UDA's which are not yet saved\nPress "
                   "'Continue' to save the dependencies first or 'Cancel' to abort saving [Continue] [Cancel]",
                   nullptr, 1, script_context)
             : ask(application(), 10,
                   "The UDA you are saving is dependent of some other UDOT's or UDA's which are not yet saved\nPress "
                   "'Continue' to save the dependencies first or 'Cancel' to abort saving [Continue] [Cancel]",
                   nullptr, 1, script_context);
    // Any answer but the first button stops here, before a single dependency has been written.
    if (answer != 1)
        return false;
    for (zor_node_rec* dependency : kept)
        save_one(dependency, eval, keep_write_access, fname);
    return true;
}
