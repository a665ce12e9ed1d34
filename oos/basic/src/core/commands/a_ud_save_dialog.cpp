// What the dialog of a definition save prepares: "eval" left out while
// definitions are saved unevaluated, the file name and its backup choices
// from the definition's master, the "eval" default, the comment's history
// entry, and the file name asked again once the dialog is done. The
// script context passes through.

#include "commands/s_model_hooks.h"
#include "commands/s_model_support.h"
#include "commands/s_ud_save_nodes.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/v_ud_definition.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "file_io/his_history.h"

using namespace basic_cmd;

namespace {

// Null stands for no definition as well as for a definition without a basket, and each caller
// below tests for it.
Zor_basket_rec* master_of(const Zor_action* action, const Ud_save_nodes& nodes)
{
    Basic_ud_definition* record = named_definition(action, nodes);
    return record != nullptr ? record->basket : nullptr;
}

// The definition's own file, with the backup choices it allows.
void prepare_file_from_master(Zor_action* action, const Dbm_reason* reason, const Ud_save_nodes& nodes)
{
    const Zor_par* name = action != nullptr ? action->find_par(&nodes.name) : nullptr;
    Zor_basket_rec* master = master_of(action, nodes);
    // Until the name is set there is no master to take a file from, and outside the dialog the
    // given file name must not be overwritten.
    if (!interactive(reason) || name == nullptr || !name->is_set() || master == nullptr)
        return;
    // A definition without a file skips this and gets its proposal from preset_file() instead; its
    // backup choices are still prepared below.
    if (!master->file_name.is_empty())
        change_value<Zor_value>(action, nodes.fname, [&](Zor_value& value) {
            // A value that is not a Basic_filename has no path to set in this way and stays
            // unchanged.
            if (auto* file = dynamic_cast<Basic_filename*>(&value))
                file->set_path(master->file_name);
        });
    prepare_backup_choices_of(action, master, nodes.fname);
}

// As the master was last saved; a definition never saved, evaluated.
void preset_definition_eval(Zor_action* action, const Dbm_reason* reason, const Ud_save_nodes& nodes)
{
    Zor_basket_rec* master = master_of(action, nodes);
    if (!interactive(reason) || master == nullptr)
        return;
    // A master without a file gives true. One with a file gives false when saved_evaluated is 0
    // and true for any other value.
    set_boolean(action, nodes.eval, master->file_name.is_empty() ? true : master->saved_evaluated != 0);
}

// There is no test for the dialog here, so the history entry is also started for scripts. For a
// definition without a file the name passed on is empty.
void start_definition_history(Zor_action* action, const Ud_save_nodes& nodes)
{
    Zor_basket_rec* master = master_of(action, nodes);
    if (master != nullptr)
        glob_zor_history.init_history(master->file_name.content(), nullptr, nullptr, master);
}

} // namespace

// This hook belongs to the command and not to one of its parameters, so the table has to say which
// parameter is the "eval" to leave out.
void Basic_uda_save::PRE_ACTION(const Dbm_reason*) { skip_eval_when_unevaluated(this, uda_save_nodes.eval); }
void Basic_udo_save::PRE_ACTION(const Dbm_reason*) { skip_eval_when_unevaluated(this, udo_save_nodes.eval); }
void Basic_uda_save_as::PRE_ACTION(const Dbm_reason*) { skip_eval_when_unevaluated(this, uda_save_as_nodes.eval); }
void Basic_udo_save_as::PRE_ACTION(const Dbm_reason*) { skip_eval_when_unevaluated(this, udo_save_as_nodes.eval); }

// Only the plain saves ask for the file name again; the save-as commands have no such hook here.
void Basic_uda_save::POST_ACTION(const Dbm_reason* reason) { ask_file_again(reason, uda_save_nodes.fname); }
void Basic_udo_save::POST_ACTION(const Dbm_reason* reason) { ask_file_again(reason, udo_save_nodes.fname); }

// The file depends on the chosen definition, so it is filled in after the name is done. A save-as
// has no counterpart, because its file name must start blank and not with the definition's own
// file.
void Basic_uda_save_name::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    prepare_file_from_master(action, reason, uda_save_nodes);
}
void Basic_udo_save_name::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    prepare_file_from_master(action, reason, udo_save_nodes);
}

// The default is worked out when the dialog reaches "eval", because it depends on the definition
// chosen before. The save-as commands get no such default here.
void Basic_uda_save_eval::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_definition_eval(action, reason, uda_save_nodes);
}
void Basic_udo_save_eval::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    preset_definition_eval(action, reason, udo_save_nodes);
}

// The entry is started just before the comment is asked for, when the name parameter can already
// tell which master it belongs to.
void Basic_uda_save_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_definition_history(action, uda_save_nodes);
}
void Basic_udo_save_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_definition_history(action, udo_save_nodes);
}
void Basic_uda_save_as_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_definition_history(action, uda_save_as_nodes);
}
void Basic_udo_save_as_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    start_definition_history(action, udo_save_as_nodes);
}
