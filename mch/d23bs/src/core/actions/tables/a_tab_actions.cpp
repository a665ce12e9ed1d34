// The actions that make table objects from the model itself ("tab_absolute":
// a table typed in) and from a table file ("tab_file": read from the file,
// the user's changes written back to it). Their tables end in the shared
// store, keyed by id or file name, so that every object showing one table
// shares one copy of its contents.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_table_nested.h"

#include "basic_records/v_dynstring.h"
#include "dbm/dbm_modes.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace {
// Builds table objects from data typed into the model or read from a table file, and keeps their
// contents in step with the shared store. For a typed table, the hooks detach an editable copy and
// EXECUTE puts it back into the store under the object's id. For a file, the name's check opens or
// creates it, the data's PRE_ACTION loads it and may reserve it for writing, and the data's
// POST_ACTION writes it back or gives the reservation up. EXECUTE then reads the file again unless
// nothing has changed. Reads and writes of the file are bracketed by an access lock, which is
// separate from the longer reservation.
zor_node_rec* table_kind()
{
    return &n_d23bs_zor_blob_type_enum_table;
}

// Null when the parameter has no value or holds another type, so callers need a single test.
D23bs_table_rec* table_par(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<D23bs_table_rec*>(action->select_value_par(node, found));
}

D23bs_table_rec* result_table(Zor_action* action)
{
    auto* tab = dynamic_cast<D23bs_tab*>(action->select_result());
    return tab != nullptr ? tab->record() : nullptr;
}

// An empty text is returned as null, the same as a missing one. The pointer refers to the
// parameter's own text and is not to be freed.
const char* text_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* text = dynamic_cast<const Basic_dynstring*>(action->select_value_par(node, found));
    return text != nullptr && !text->data.is_empty() ? text->data.content() : nullptr;
}

// Differs from is_set() below: EXECUTE takes a given parameter as fresh input that forces the file
// to be read again, whereas a set one merely has a value.
bool given(const Zor_action* action, const zor_node_rec* node)
{
    const Zor_par* par = action->find_par(node);
    return par != nullptr && par->is_given();
}

bool is_set(const Zor_action* action, const zor_node_rec* node)
{
    const Zor_par* par = action->find_par(node);
    return par != nullptr && par->is_set();
}

// Where the user works: the dialog or a script, as opposed to the model
// file being read or written.
bool by_user(const Dbm_reason* reason)
{
    return reason == &dbm_pre_or_post_for_dialog || reason == &dbm_pre_or_post_for_kex;
}

// Zero stands for a null path or a file that cannot be examined.
std::time_t modification_time(const char* path)
{
    struct stat status;
    return path != nullptr && stat(path, &status) == 0 ? status.st_mtime : 0;
}

// An action without a model counts as not read-only.
bool model_read_only(const Zor_action* action)
{
    const Zor_basket_rec* model = action->get_model();
    return model != nullptr && model->read_only;
}

void report_no_write_access(const char* path)
{
    mes_report_error(d23bs_application(), 54, MES_WARNING,
                     "File to which table will be written has no write access.\nNo update possible.\nNo edit of table "
                     "data possible",
                     path != nullptr ? path : "");
}

// ---- tab_file's reservations and loads ----------------------------------------------------------

Zor_value* file_par(Zor_action* action)
{
    zor_boolean found = false;
    return action->select_value_par(&n_d23bs_tab_file_filenm, found);
}

// Gives the extended full path, or an empty string when the value is null or no symbolic name.
std::string file_path(Zor_value* name)
{
    auto* symbolic = dynamic_cast<Zor_symbolic_name*>(name);
    if (symbolic == nullptr)
        return {};
    Zor_dynstring text = symbolic->get_full_name();
    fut_extend_filename(text);
    return text.content();
}

// The table read from its file with its nested tables; false when the file
// is no table file.
bool load(Zor_action* action, D23bs_table_rec* table, const std::string& path)
{
    // The old contents go first, so a failed read does not bring them back. The name must be set
    // before load_table_file(), which is given no path of its own.
    table->clear_contents();
    table->set_tabname(path.c_str());
    std::vector<table_reference> references;
    std::string fault;
    loc_set_access(file_par(action), table_kind(), nullptr, 1);
    const int answer = table->load_table_file(&references, &fault);
    loc_unset_access(file_par(action), table_kind(), 1);
    // Answers below 3 are accepted as a usable table; the lock has already been released on either
    // outcome.
    if (answer >= 3) {
        d23bs_report_table_not_read(path.c_str(), fault);
        return false;
    }
    // Nested tables are resolved after the lock on this file is released, from the references the
    // read has collected.
    d23bs_resolve_nested_tables(references, action, table);
    return true;
}

// Writes the table into its file under the lock; on failure message 54, the
// write reservation abandoned and the table back on the file's shared
// contents.
bool write_back(Zor_value* name, D23bs_table_rec* table, const std::string& path)
{
    // The header text is built before the lock is taken, which keeps the locked stretch down to
    // the write itself.
    const std::string header = d23bs_udt_header(table);
    loc_set_access(name, table_kind(), nullptr, 1);
    if (const int written = table->write_table_file(header.c_str(), path.c_str()); written != 0) {
        d23bs_report_table_not_written(path.c_str(), written);
        loc_unset_access(name, table_kind(), 1);
        // The access lock is dropped before the reservation is abandoned; the success path below
        // keeps the same order, with a check-in in place of the undo.
        loc_uncheckout_zor_blob(path.c_str(), name, table_kind());
        table->share_contents(false);
        return false;
    }
    loc_unset_access(name, table_kind(), 1);
    loc_checkin_zor_blob(path.c_str(), name, table_kind());
    return true;
}

// Not a mere question: on true the write reservation is held, and it must later end in a check-in
// or an undone checkout, as in write_back() or the data's POST_ACTION. A read-only model is
// refused before any reservation is tried.
bool writable(Zor_action* action)
{
    Zor_dynstring reserved;
    return !model_read_only(action) && loc_checkout_zor_blob(true, file_par(action), 0, &reserved, table_kind());
}
}  // namespace

// ---- tab_absolute -------------------------------------------------------------------------------

void D23bs_tab_absolute::PRE_ACTION(const Dbm_reason*)
{
    // A name that is already there is kept, so repeated runs do not replace it with a newer time.
    if (is_set(this, &n_d23bs_tab_absolute_name))
        return;
    // The local time as the classic 24-character date text.
    const std::time_t now = std::time(nullptr);
    char text[32] = {};
    std::tm local{};
    localtime_r(&now, &local);
    // The day is padded to two characters with a blank, which keeps the length constant:
    // 3+1+3+1+2+1+8+1+4 = 24, well within the 32-byte buffer.
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    Basic_dynstring name;
    name.data = text;
    store_value_par(&name, &n_d23bs_tab_absolute_name);
}

void D23bs_tab_absolute_tab::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    auto* table = dynamic_cast<D23bs_table_rec*>(get_value());
    if (action == nullptr || table == nullptr)
        return;
    table->set_storage_type(D23bs_table_rec::intern_storage);
    if (D23bs_table_rec* result = result_table(action))
        result->set_storage_type(D23bs_table_rec::intern_storage);
    // Editing must work on a private copy, since other objects may show the same shared contents.
    table->unshare_contents();
    if (const char* name = text_par(action, &n_d23bs_tab_absolute_name))
        table->set_tabname(name);
}

void D23bs_tab_absolute_tab::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    const auto* table = dynamic_cast<const D23bs_table_rec*>(get_value());
    // The table is validated for the dialog alone; for other reasons the check passes even without
    // a table.
    ok = reason != &dbm_check_for_dialog || (table != nullptr && table->check(true));
}

void D23bs_tab_absolute::EXECUTE(zor_boolean& ok)
{
    D23bs_table_rec* table = table_par(this, &n_d23bs_tab_absolute_tab);
    const char* name = text_par(this, &n_d23bs_tab_absolute_name);
    if (!ok)
        return;
    if (table == nullptr || select_result() == nullptr) {
        ok = false;
        return;
    }
    int32_t w[4] = {0, 0, 0, 0};
    glob_id_manager.expand_object_number(static_cast<int32_t>(select_result()->get_unique_nr()), &w[0], &w[1], &w[2],
                                         &w[3]);
    // The object's number is spread over four words to form the store key. The last keeps its low
    // 16 bits, so 0x12345 would become 0x2345.
    const std::array<uint32_t, 4> id = {static_cast<uint32_t>(w[0]), static_cast<uint32_t>(w[1]),
                                        static_cast<uint32_t>(w[2]), static_cast<uint32_t>(w[3]) & 0xffffu};
    // A table that sits in the store under another id has to leave that entry before it takes this
    // one, otherwise two objects would be tied to the same contents.
    if (table->get_store_index() != 0 && table->get_id() != id)
        table->unshare_contents();
    table->set_id(id);
    table->set_storage_type(D23bs_table_rec::intern_storage);
    table->set_tabname(name);
    table->set_modification_time(std::time(nullptr));
    // Sharing comes after id, storage kind, name and time are set, because the store finds the
    // table by its id.
    table->share_contents(true);
    D23bs_result<D23bs_tab> result{this};
    if (!result) {
        ok = false;
        return;
    }
    // The result is copied from the table once it is shared; its nested tables are refreshed on
    // the copy.
    result->COPY(table, 0);
    d23bs_refresh_nested_tables(result.get());
    if (name != nullptr)
        select_result()->set_name(name);
}

// ---- tab_file -----------------------------------------------------------------------------------

void D23bs_tab_file::PRE_ACTION(const Dbm_reason* reason)
{
    // Only a first run started from the dialog or a script gets an automatic name; reading a model
    // must not rename anything.
    if (!by_user(reason) || !first_exec_on())
        return;
    Dbm_optional_found found;
    // A file name preset for the model is available before the user enters one, so the object can
    // be named from it already.
    if (dbm_optional_set_for_model(&n_d23bs_tab_file_filenm, get_model(), &found) && found.value != nullptr)
        d23bs_tab_file_set_auto_name(this, found.value);
}

void D23bs_tab_file_filenm::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    d23bs_prepare_table_file_name(action, get_value(), false);
}

void D23bs_tab_file_filenm::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    ok = true;
    Zor_value* name = get_value();
    if (action == nullptr || name == nullptr) {
        ok = false;
        return;
    }
    if (reason == &dbm_check_for_dialog && action->first_exec_on() && d23bs_filename_value_forbidden(name, true)) {
        ok = false;
        return;
    }
    // Other reasons, such as reading a model, accept the name without opening or creating a file.
    if (reason != &dbm_check_for_dialog && reason != &dbm_check_for_kex)
        return;
    std::string path;
    bool created = false;
    if (!d23bs_open_table_file(name, &path, &created)) {
        ok = false;
        return;
    }
    D23bs_table_rec* data = table_par(action, &n_d23bs_tab_file_data);
    if (data != nullptr)
        data->set_tabname(path.c_str());
    // An existing file needs no writing here; its read is closed and the check is done.
    if (!created) {
        loc_postread_zor_blob(path.c_str(), name, table_kind());
        return;
    }
    // On a first run the newly created file stays without data at this point; the data parameter's
    // POST_ACTION writes it once the user has supplied the table.
    if (action->first_exec_on() || data == nullptr)
        return;
    // An existing action whose file has vanished gets it back from the table data still held in
    // the model. The message appears after a successful write; a failed one has reported itself.
    if (write_back(name, data, path))
        mes_report_error(d23bs_application(), 92, MES_WARNING,
                         "File  %s  of action 'tab_file' does not exist.\nFile will be created", path.c_str());
}

void D23bs_tab_file_filenm::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action != nullptr && by_user(reason) && is_set())
        d23bs_tab_file_set_auto_name(action, get_value());
}

// Decides whether the user sees an empty table, a view or an editable one. Level 4 goes with a new
// file or a held write reservation, level 0 with viewing. Runs for reasons other than dialog or
// script leave the table alone.
void D23bs_tab_file_data::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    auto* table = dynamic_cast<D23bs_table_rec*>(get_value());
    Zor_value* name = action != nullptr ? file_par(action) : nullptr;
    if (table == nullptr || name == nullptr || !by_user(reason))
        return;
    const std::string path = file_path(name);
    const bool exists = !path.empty() && loc_exists_zor_blob(true, name, 0, table_kind());
    if (!exists) {
        // When the file is missing, an existing action keeps the data it has; a first run starts
        // with an empty table to type into.
        if (!action->first_exec_on())
            return;
        table->clear_contents();
        table->edit_level = 4;
        table->set_storage_type(D23bs_table_rec::extern_storage);
        table->set_tabname(path.c_str());
        d23bs_udt_header(table);
        return;
    }
    if (action->first_exec_on()) {
        Zor_dynstring reserved;
        // A first run on an existing file takes a read reservation and shows the contents for
        // viewing. The path loaded is the one the reservation returned. If the reservation is
        // refused, the write attempt below is tried.
        if (loc_preread_zor_blob(true, name, 0, &reserved, table_kind(), 1)) {
            if (load(action, table, reserved.content()))
                table->edit_level = 0;
            return;
        }
    }
    // The reservation comes before the load, so the user edits contents that were read while the
    // file was already reserved.
    if (writable(action) && load(action, table, path)) {
        table->edit_level = 4;
        return;
    }
    // The warning is for an existing action, where the user expected to edit.
    if (!action->first_exec_on())
        report_no_write_access(path.c_str());
    table->edit_level = 0;
}

void D23bs_tab_file_data::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    const auto* table = dynamic_cast<const D23bs_table_rec*>(get_value());
    ok = reason != &dbm_check_for_dialog || (table != nullptr && table->check(true));
}

void D23bs_tab_file_data::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    auto* table = dynamic_cast<D23bs_table_rec*>(get_value());
    if (action == nullptr || table == nullptr || !is_set())
        return;
    Zor_value* name = file_par(action);
    if (reason == &dbm_pre_or_post_for_file) {
        // While a model is read, a table with marked storage carries the path where it was found;
        // that path is turned into a symbolic name and copied into the file name parameter, so
        // both agree.
        if (table->get_storage_type() == D23bs_table_rec::marked_storage) {
            Zor_value* located = nullptr;
            const char* path = table->get_tabname() != nullptr ? table->get_tabname() : "";
            loc_string_to_symb_name(&located, path, table_kind());
            // Owns the name created by the call above. The parameter receives a copy, so freeing
            // this one at the end of the block is harmless to it.
            std::unique_ptr<Zor_value> held(located);
            // When the located flag is set, the search by id is not run.
            if (located != nullptr &&
                (d23bs_table_located() ||
                 loc_exists_zor_blob(false, located, d23bs_table_id_number(table->get_id()), table_kind()))) {
                zor_boolean found = false;
                if (Zor_value* target = action->select_value_par(&n_d23bs_tab_file_filenm, found))
                    target->COPY(located, 0);
            } else {
                mes_report_error(d23bs_application(), 9, MES_INFO, "File  %s  not found or destroyed", path);
            }
        }
        // The flag is shared between calls and is cleared on each pass for a file, so one table's
        // answer does not carry over to the next.
        d23bs_table_located() = false;
        return;
    }
    if (!by_user(reason) || name == nullptr)
        return;
    // The table's own name wins over the parameter, so the reservation is ended for the file the
    // table belongs to.
    const std::string path = table->get_tabname() != nullptr ? table->get_tabname() : file_path(name);
    if (is_given()) {
        // Level 0 on a first run means an existing file was merely viewed: its read is closed and
        // nothing is written.
        if (action->first_exec_on() && table->edit_level == 0) {
            loc_postread_zor_blob(path.c_str(), name, table_kind());
            return;
        }
        // On success the new contents go into the store; on failure write_back() has already put
        // the table back on the shared ones.
        if (write_back(name, table, path))
            table->share_contents(true);
        return;
    }
    // Nothing was given, so the reservation is released: a first run closes its read, while an
    // edit undoes its checkout and drops its private contents.
    if (action->first_exec_on()) {
        loc_postread_zor_blob(path.c_str(), name, table_kind());
    } else {
        loc_uncheckout_zor_blob(path.c_str(), name, table_kind());
        table->share_contents(false);
    }
}

void D23bs_tab_file::EXECUTE(zor_boolean& ok)
{
    Zor_value* name_value = file_par(this);
    D23bs_table_rec* data = table_par(this, &n_d23bs_tab_file_data);
    const char* name = text_par(this, &n_d23bs_tab_file_name);
    const bool file_changed = given(this, &n_d23bs_tab_file_filenm) || given(this, &n_d23bs_tab_file_data);
    if (!ok)
        return;
    if (name_value == nullptr || select_result() == nullptr) {
        ok = false;
        return;
    }
    // A model being read keeps the table that its load read once.
    if (dbm_loading_model && d23bs_marked_cache_holds(select_result())) {
        // The table itself stays as loaded; its nested tables may have arrived since, so they are
        // refreshed.
        d23bs_refresh_nested_tables(result_table(this));
        return;
    }
    if (name != nullptr && given(this, &n_d23bs_tab_file_name))
        select_result()->set_name(name);
    std::string path;
    bool created = false;
    // A file that had to be created holds no table yet, so it counts as a failure here.
    if (!d23bs_open_table_file(name_value, &path, &created) || created) {
        ok = false;
        return;
    }
    D23bs_table_rec* current = result_table(this);
    // The table is named by the file it was read from: a file name changed
    // without being given anew (an edit's undo puts the old one back) reads
    // the file it names now, whatever its modification time.
    const bool same_file = current != nullptr && current->get_tabname() != nullptr && path == current->get_tabname();
    // The reread is skipped when all five tests agree. With the same path and no new input, a
    // table stamped 1000 is kept while the file's time is 1000 and its nested files are unchanged;
    // a file time of 1005 leads to a reread. The comparison is for equality, so an older file put
    // in place is read too.
    if (!first_exec_on() && !file_changed && same_file &&
        modification_time(path.c_str()) == current->get_modification_time() && !d23bs_table_files_changed(this)) {
        loc_postread_zor_blob(path.c_str(), name_value, table_kind());
        d23bs_refresh_nested_tables(current);
        return;
    }
    D23bs_result<D23bs_tab> result{this};
    if (!result) {
        ok = false;
        return;
    }
    result->clear_contents();
    result->set_tabname(path.c_str());
    std::vector<table_reference> references;
    std::string fault;
    loc_set_access(name_value, table_kind(), nullptr, 1);
    const int answer = result->load_table_file(&references, &fault);
    loc_unset_access(name_value, table_kind(), 1);
    // Closed before the answer is examined, so that success and failure both end the read begun
    // for this file.
    loc_postread_zor_blob(path.c_str(), name_value, table_kind());
    if (answer >= 3) {
        d23bs_report_table_not_read(path.c_str(), fault);
        ok = false;
        return;
    }
    // Noted before the references are handed on, because the cache entry at the end needs it.
    const bool named_nested = !references.empty();
    d23bs_resolve_nested_tables(references, this, result.get());
    // A table that its file cannot hold for a full disk is no table of
    // that file: the action fails, as the message says.
    bool disk_full = false;
    // Tables of external storage, and those read with answer 2, go through the file store; others
    // skip it and cannot raise the disk-full case.
    if (result->get_storage_type() == D23bs_table_rec::extern_storage || answer == 2)
        d23bs_store_table_file(name_value, result.get(), path.c_str(), &disk_full);
    if (disk_full) {
        ok = false;
        return;
    }
    // Shared first and copied second, so that the data parameter ends up with the same table as
    // the result.
    result->share_contents(true);
    if (data != nullptr)
        data->COPY(result.get(), 0);
    // Recorded at the very end, so a run that failed earlier adds no entry; the loading test near
    // the top asks this cache.
    d23bs_marked_cache_remember(select_result(), named_nested);
}
