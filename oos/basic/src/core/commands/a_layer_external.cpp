// The commands that keep a sublayer's content in a file of its own: saving
// it there (the model file then leaves the content out) and loading it
// back, for writing (the file reserved) or read only.

#include "commands/s_model_hooks.h"
#include "commands/s_model_support.h"

#include "basic_core/a_layer.h"
#include "basic_core/basic_classes_actions_group.h"
#include "basic_records/v_layer_ref.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_load_table.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstring>
#include <memory>

using namespace basic_cmd;

namespace {

// Saves a sublayer's content to a file of its own and reads it back, as two commands with the
// parameter hooks of the save. Three fields of the layer's basket record carry the state between
// them: external, set by a successful save; file_name, empty while the content counts as not
// loaded; and read_only, true when the file is not reserved. The save writes, checks the file in
// and may reserve it again. The load takes an external layer without a file name, reserves or only
// reads its file, and fills in the name once the read has succeeded.
zor_node_rec* layer_kind() { return kind("external_layer"); }

// Null covers both a parameter without a value and a reference that names no layer, so callers
// need a single test.
Zor_object* layer_of(const Zor_action* action, zor_node_rec& node)
{
    const auto* ref = value_of<Basic_layer_ref>(action, node);
    return ref != nullptr ? ref->layer : nullptr;
}

Zor_object* layer_of(const Zor_par* par)
{
    const auto* ref = par != nullptr ? dynamic_cast<const Basic_layer_ref*>(par->get_value()) : nullptr;
    return ref != nullptr ? ref->layer : nullptr;
}

// Dereferences the layer, so callers test it for null first.
bool is_top_layer(const Zor_object* layer) { return layer->get_basket() == dbm_global_basket(); }

// The basket active before a command, active again when it ends.
class Active_basket {
public:
    Active_basket() : basket_(dbm_get_active_basket()) {}
    ~Active_basket()
    {
        // The command may have removed the basket in the meantime, so the pointer is checked
        // before it is shown. Null means that no basket was active at the start, and nothing is
        // restored.
        if (basket_ != nullptr && !dbm_reference_is_dangling(basket_))
            dbm_show_active_layer(basket_);
    }
    // A copy would restore the basket a second time, at the end of its own scope.
    Active_basket(const Active_basket&) = delete;
    Active_basket& operator=(const Active_basket&) = delete;

private:
    Zor_basket_rec* basket_;
};

// Writes the layer's content into `path` while the layer's basket is the
// active one and the location services know the layer holds the file.
bool write_content(Zor_object* layer, const char* path, Zor_value* file)
{
    // The previous basket is not restored here; the caller holds an Active_basket for that.
    dbm_set_active_basket(layer->get_user_rec());
    loc_set_access(file, layer_kind(), layer, true);
    // The result is kept until the access entry is withdrawn, so a failed write leaves no entry
    // behind.
    const bool written = fil_write_external_layer(layer, path, dbm_save_evaluated() ? 1 : 0);
    loc_unset_access(file, layer_kind(), true);
    return written;
}

}  // namespace

// ---- layer_save_external ------------------------------------------------------------------------

void Basic_layer_save_externa::EXECUTE(zor_boolean& ok)
{
    // Settles the path, has the history accept the comment, opens or creates the file, writes it,
    // checks it in and sets the record's state last. Each early return sets ok to false, except
    // the one for an ok that was already false on entry.
    Zor_object* layer = layer_of(this, n_basic_layer_save_externa_layer);
    const bool keep_write_access = boolean_of(this, n_basic_layer_save_externa_keep_write_access, true);
    const Zor_dynstring comment = comment_of(this, n_basic_layer_save_externa_comment);
    zor_boolean found = false;
    Zor_value* fname = select_value_par(&n_basic_layer_save_externa_fname, found);
    Active_basket active;
    if (!ok)
        return;
    Zor_basket_rec* record = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (record == nullptr || is_top_layer(layer) || !basic_check_layer_writable(layer, true, true)) {
        ok = false;
        return;
    }
    // A layer that has its file is written back to it and the file name parameter is ignored;
    // without a file that parameter is required.
    const bool had_file = !record->file_name.is_empty();
    if (!had_file && fname == nullptr) {
        ok = false;
        return;
    }
    Zor_dynstring path;
    if (had_file) {
        path = record->file_name;
    } else {
        loc_set_blob_extension(fname, layer_kind(), false);
        loc_symb_name_to_string(fname, &path, layer_kind());
        if (path.is_empty()) {
            mes_report_error(application(), 33, MES_WARNING, "No name was specified");
            ok = false;
            return;
        }
    }
    // Comes before any file is created or announced for writing, so a refusal here leaves nothing
    // to undo.
    if (!glob_zor_history.check_and_update_history(record, record->file_name.content(), path.content(),
                                                   comment.content(), layer_kind(), nullptr)) {
        ok = false;
        return;
    }
    bool created = false;
    if (had_file) {
        // The site's access program learns which file is about to be
        // written over.
        if (!loc_run_access_program(3, static_cast<int32_t>(layer->get_unique_nr()), path, "external_layer",
                                    "prewrite")) {
            loc_report_message(nullptr, 1, MES_ERROR, "File  %s  cannot be opened for write access", path);
            ok = false;
            return;
        }
    } else {
        Zor_dynstring created_path;
        if (!loc_create_zor_blob(fname, &created_path, layer_kind())) {
            ok = false;
            return;
        }
        // The name under which the file was really created wins over the one derived from the
        // parameter; an empty answer keeps the derived one.
        if (!created_path.is_empty())
            path = created_path;
        // Remembers that this run made the file, so that a failed write deletes it but never
        // deletes a file that was there before.
        created = true;
        // Registers the name under the layer, which is where the lookup just below fetches it for
        // new and existing files alike.
        loc_set_symb_name(fname, layer_kind(), layer);
    }
    Zor_value* remembered = loc_get_symb_name(layer_kind(), layer);
    // Taken before the write, as both the failure path and the branch without a reservation put it
    // back.
    const Zor_dynstring old_path = record->file_name;
    if (!write_content(layer, path, remembered)) {
        record->file_name = old_path;
        // Undoes the creation in full: the reservation is given up, the file deleted and the
        // registered name dropped, so the layer is again one without a file.
        if (created) {
            record->file_name = "";
            loc_uncheckout_zor_blob(path, remembered, layer_kind());
            loc_delete_zor_blob(remembered, layer_kind());
            loc_set_symb_name(nullptr, layer_kind(), layer);
        }
        ok = false;
        return;
    }
    // Set only after a successful write, as the load accepts no layer without this flag.
    record->external = true;
    loc_checkin_zor_blob(path, remembered, layer_kind());
    Zor_dynstring reserved;
    // The checkin has released the file, so going on writing needs a new reservation. Without
    // keep_write_access none is tried and the layer ends up read only, just as when the
    // reservation fails.
    if (keep_write_access &&
        loc_checkout_zor_blob(true, remembered, static_cast<int32_t>(layer->get_unique_nr()), &reserved,
                              layer_kind())) {
        record->read_only = false;
        // The reservation may answer with a path of its own; if it gives none, the path just
        // written stays valid.
        record->file_name = reserved.is_empty() ? path : reserved;
        loc_postread_zor_blob(record->file_name, remembered, layer_kind());
    } else {
        // Not reserved: the layer must be loaded again before it changes.
        record->read_only = true;
        // For a first save this is the empty name. The layer is then external without a file name,
        // the state that the load accepts and that a further interactive save refuses with message
        // 190.
        record->file_name = old_path;
    }
    record->modified = false;
    glob_zor_history.update_stored_history(record, layer_kind(), path, 0);
}

void Basic_layer_save_externa::POST_ACTION(const Dbm_reason* reason)
{
    ask_file_again(reason, n_basic_layer_save_externa_fname);
}

// Refuses unsuitable layers while the user is still choosing. The tests are exclusive, so one
// message appears at most: top layer, then loaded but read only, then external but not loaded.
// EXECUTE makes its own test for the top layer, as this check is passed over when not interactive.
void Basic_layer_save_externa_layer::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    Zor_object* layer = layer_of(this);
    if (!interactive_check(reason) || layer == nullptr || layer->get_user_rec() == nullptr)
        return;
    const Zor_basket_rec* record = layer->get_user_rec();
    if (is_top_layer(layer)) {
        mes_report_error(application(), 187, 1, "Top layer can't be saved external. Use 'model_save' instead");
        ok = false;
    } else if (!record->file_name.is_empty() && record->read_only) {
        mes_report_error(application(), 186, 1, "Layer '%s' is read only", record->file_name.content());
        ok = false;
    } else if (record->file_name.is_empty() && record->external) {
        mes_report_error(application(), 190, 1, "External layer must be loaded before it can be saved again");
        ok = false;
    }
}

void Basic_layer_save_externa_layer::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object* layer = layer_of(this);
    if (!interactive(reason) || layer == nullptr || layer->get_user_rec() == nullptr ||
        layer->get_user_rec()->file_name.is_empty())
        return;
    // The layer has its file: the file name is not asked.
    change_value<Zor_value>(action, n_basic_layer_save_externa_fname, [](Zor_value&) {});
    // Goes with the emptied change of the value above; EXECUTE takes the path from the record in
    // this case.
    set_not_asked(n_basic_layer_save_externa_fname, true);
    pcl_dialog().refresh_param_column();
}

void Basic_layer_save_externa_keep_write_access::INIT_VAL_PAR(Zor_action*) { set_boolean(this, true); }

// Proposes a file name built from the layer's name. A script also gets the current directory as
// the place, while an interactive run is left to choose it.
void Basic_layer_save_externa_fname::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object* layer = layer_of(action, n_basic_layer_save_externa_layer);
    const bool in_script = script(reason);
    change_value<Zor_value>(this, [&](Zor_value& file) {
        loc_set_blob_extension(&file, layer_kind(), in_script);
        if (layer != nullptr)
            loc_set_blob_name(&file, layer_kind(), name_of(layer), true);
        if (in_script)
            loc_set_blob_directory(&file, layer_kind(), "./", true);
    });
}

void Basic_layer_save_externa_fname::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (!interactive(reason) || !is_value_set())
        return;
    change_value<Zor_value>(this, [](Zor_value& file) { loc_set_blob_extension(&file, layer_kind(), false); });
}

void Basic_layer_save_externa_comment::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    Zor_object* layer = layer_of(action, n_basic_layer_save_externa_layer);
    Zor_basket_rec* record = layer != nullptr ? layer->get_user_rec() : nullptr;
    // A layer without a record or file starts from an empty name; the record is passed along even
    // when it is null.
    glob_zor_history.init_history(record != nullptr ? record->file_name.content() : "", nullptr, nullptr, record);
}

zor_boolean Basic_layer_save_externa_comment::SKIP(Zor_action*)
{
    skip_comment(this, "saved with KEX in action layer_save_external()");
    return true;
}

// ---- layer_load_external ------------------------------------------------------------------------

namespace {

// A fresh renumber table for the read, the previous one back at the end.
class Renumber_scope {
public:
    Renumber_scope() : previous_(dbm_create_renumber_table()) {}
    ~Renumber_scope() { dbm_delete_renumber_table(previous_); }
    // A copy would hand the same table back twice.
    Renumber_scope(const Renumber_scope&) = delete;
    Renumber_scope& operator=(const Renumber_scope&) = delete;

private:
    Dbm_number_table* previous_;
};

void report_not_loaded(const char* path)
{
    // A long path gets the rest of the message on a line of its own.
    Zor_dynstring shown(path);
    // A path of 30 characters keeps the message on one line; one of 31 gets the line break.
    if (std::strlen(path) > 30)
        shown += "\n";
    mes_report_error(application(), 99, 2, "%s  not loaded", shown.content());
}

}  // namespace

// Checks the layer's state, finds the name and number its file is known by, obtains the file,
// reads it and only then marks the layer as loaded. For writing, each failure after the checkout
// gives the reservation back.
void Basic_layer_load_externa::EXECUTE(zor_boolean& ok)
{
    Zor_object* layer = layer_of(this, n_basic_layer_load_externa_layer);
    const bool readonly = boolean_of(this, n_basic_layer_load_externa_readonly);
    if (!ok)
        return;
    Zor_basket_rec* record = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (record == nullptr) {
        ok = false;
        return;
    }
    Active_basket active;
    // Declared after the basket guard and so destroyed before it: the renumber table is put back
    // first, then the active basket.
    Renumber_scope renumbered;
    // A file name stands for loaded content, so a second load over it is refused.
    if (!record->file_name.is_empty()) {
        mes_report_error(application(), 255, 1, "External layer '%s'\nis already loaded.\n",
                         record->file_name.content());
        ok = false;
        return;
    }
    if (is_top_layer(layer)) {
        mes_report_error(application(), 188, 1, "Top layer can't be loaded external. Use 'model_load' instead");
        ok = false;
        return;
    }
    if (!record->external) {
        mes_report_error(application(), 189, 1, "Layer is not external");
        ok = false;
        return;
    }
    // The name remembered for the layer's file, as a value of its own when
    // it can be copied; the file is found by the layer's number in any case.
    Zor_value* remembered = loc_get_symb_name(layer_kind(), layer);
    // Lives to the end of the function, since name may point at it up to the last call.
    std::unique_ptr<Zor_value> own(dbm_new_value(&n_basic_symbolic_name));
    Zor_value* name = remembered;
    if (own && remembered != nullptr && loc_copy_symb_name(remembered, own.get()))
        name = own.get();
    // A layer read into another model under a new number is still found by
    // the one its file was written with.
    auto number = static_cast<int32_t>(fil_external_layer_file_number(layer));
    // Read in another run, the pairing lives only in the file's header.
    if (number == static_cast<int32_t>(layer->get_unique_nr()))
        number = loc_external_layer_number_of_file(number, name);
    // Its keep() is reached only after a successful read; the failure returns leave without it.
    Loc_external_layer_lookup lookup(number, name);
    Zor_dynstring path;
    // Tried before the checkout, so a file that cannot be written is refused while nothing is
    // reserved yet. Read-only loading skips both tests.
    if (!readonly && (!loc_preread_zor_blob(false, name, number, &path, layer_kind()) ||
                      !loc_check_file_access(path, 'w', true))) {
        ok = false;
        return;
    }
    const bool taken = readonly ? loc_preread_zor_blob(false, name, number, &path, layer_kind())
                                : loc_checkout_zor_blob(false, name, number, &path, layer_kind());
    if (!taken || !loc_check_applications(path, true)) {
        // Only a checkout has to be given back; a read-only load reserved nothing.
        if (taken && !readonly)
            loc_uncheckout_zor_blob(path, name, layer_kind());
        ok = false;
        return;
    }
    // What the file holds of the layer is found under that number too.
    if (static_cast<uint32_t>(number) != layer->get_unique_nr() && dbm_load_object_table != nullptr)
        dbm_load_object_table->record(static_cast<uint32_t>(number), layer);
    dbm_set_active_basket(record);
    loc_set_access(name, layer_kind(), layer, false);
    // The result is tested only after the access entry is withdrawn and the postread call made, as
    // both are due after a failed read too.
    const bool read = fil_load_external_layer(layer, path);
    loc_unset_access(name, layer_kind(), false);
    loc_postread_zor_blob(path, name, layer_kind());
    if (!read) {
        if (!readonly)
            loc_uncheckout_zor_blob(path, name, layer_kind());
        // An empty name leaves the layer not loaded, so the command can be tried again.
        record->file_name = "";
        report_not_loaded(path);
        ok = false;
        return;
    }
    lookup.keep();
    // A read-only load makes the save's parameter check answer with message 186 from now on.
    record->read_only = readonly;
    record->file_name = path;
    loc_set_symb_name(name, layer_kind(), layer);
}
