// After an edit of a definition that has a file, define offers to save
// the changes: a save action of the kind is filled from the master's file
// and run once the file history has its entry.

#include "commands/s_model_support.h"
#include "commands/s_ud_state.h"

#include "basic_core/s_command_ui.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_image/v_image.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_udot_ref.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "file_io/his_entry.h"
#include "file_io/his_history.h"
#include "runtime/fut.h"

#include <memory>

using namespace basic_cmd;

namespace {

// A file that keeps backups is asked for once more, as a backup only of
// the version last loaded; a cancelled question keeps no backup.
void ask_backup(Basic_filename* file, Zor_basket_rec* master)
{
    Zor_dynstring path = basic_ud_expanded(master->file_name);
    if (file == nullptr || !Basic_image::store_backup_possible(path))
        return;
    file->store_backup = false;
    file->remove_backup = "";
    file->preview = false;
    file->store_backup_button = true;
    file->backuponly = true;
    Zor_history_entry last;
    glob_zor_history.get_last_loaded_version(master, &last);
    file->version = last.version >= 0 ? std::to_string(last.version).c_str() : "";
    if (!basic_command_ui().ask_file_name(file)) {
        file->store_backup = false;
        file->remove_backup = "";
    }
}

} // namespace

bool basic_ud_offer_save(Zor_action* define, Basic_ud_definition* record, bool udot, bool script_context)
{
    Zor_basket_rec* master = record != nullptr ? record->basket : nullptr;
    if (master == nullptr || master->file_name.is_empty())
        return false;
    if (ask(application(), 12, "Save all changes ?[Yes] [No]", nullptr, 2, script_context) != 1)
        return false;
    Zor_action* save = dbm_create_pseudo_interactive_action(define->get_basket(), udot ? &n_basic_udo_save : &n_basic_uda_save);
    if (save == nullptr)
        return false;
    if (udot) {
        Basic_udot_ref ref;
        ref.node = record->node;
        save->store_value_par(&ref, &n_basic_udo_save_name);
    } else {
        Basic_uda_ref ref;
        ref.node = record->node;
        save->store_value_par(&ref, &n_basic_uda_save_name);
    }
    // The parameter's own value takes the master's file, in the form the
    // parameter holds.
    std::unique_ptr<Zor_value> file(file_value(master->file_name, kind(udot ? "udot" : "uda")));
    ask_backup(dynamic_cast<Basic_filename*>(file.get()), master);
    Zor_key key;
    zor_boolean found = false;
    Zor_value* target = save->access_value_par(udot ? &n_basic_udo_save_fname : &n_basic_uda_save_fname, key, found);
    if (target != nullptr) {
        if (file)
            target->COPY(file.get(), 0);
        save->update_value_par(key);
    }
    set_boolean(save, udot ? n_basic_udo_save_keep_write_access : n_basic_uda_save_keep_write_access, true);
    // Saved as evaluated as the master's file was: the save cannot close
    // with a parameter unset.
    set_boolean(save, udot ? n_basic_udo_save_eval : n_basic_uda_save_eval, master->saved_evaluated);
    if (!glob_zor_history.input_history(save)) {
        dbm_free_action(save, true, true);
        return false;
    }
    const zor_boolean saved = save->close(false, true);
    if (!saved && save->first_exec_on())
        dbm_free_action(save, true, true);
    return saved;
}
