// Table objects in the model: the keys that objects give a row selection,
// the forbidden file names, the loop rule of nested tables, the nested
// tables a file names, the files of the table-file action and its
// automatic object name.

#include "d23bs_core/s_tables.h"

#include "actions/values/a_value_action.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_table_locator.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/s_values_interfaces.h"
#include "d23bs_values/v_tab_instance_rec.h"

#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_recent.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <sys/stat.h>

namespace {

// ---- keys of objects ----------------------------------------------------------------------------

bool key_of_object(Zor_object* object, d23bs_object_key* key)
{
    if (auto* length = zor_record_of<D23bs_length>(object)) {
        key->kind = d23bs_object_key::real;
        key->number = length->get_value();
        return true;
    }
    if (auto* angle = zor_record_of<D23bs_angle>(object)) {
        key->kind = d23bs_object_key::real;
        key->number = angle->get_value() * 180.0 / 3.141592653589793;
        return true;
    }
    if (auto* text = zor_record_of<D23bs_blstring>(object)) {
        key->kind = d23bs_object_key::text;
        key->chars = std::string(text->data.content()).substr(0, 255);
        return true;
    }
    if (dynamic_cast<D23bs_nilprim*>(object) != nullptr)
        return false;
    if (auto* number = zor_record_of<D23bs_number>(object)) {
        key->kind = d23bs_object_key::real;
        key->number = number->data;
        return true;
    }
    double asked = 0.0;
    if (object != nullptr && object->handle_node_event(&n_d23bs_tab_instance_row, &asked) && std::isfinite(asked)) {
        key->kind = d23bs_object_key::real;
        key->number = asked;
        return true;
    }
    return false;
}

// ---- forbidden names ----------------------------------------------------------------------------

std::vector<std::string>& forbidden()
{
    static std::vector<std::string>* names = new std::vector<std::string>;
    return *names;
}

std::string normalised(const char* name)
{
    Zor_dynstring text(name != nullptr ? name : "");
    fut_extend_filename(text);
    Zor_dynstring normal;
    if (fut_normalize_dirname(text, &normal, false) && !normal.is_empty())
        return normal.content();
    return text.content();
}

// The two names denote one file: the same file on disk, or (for files
// not there) the same normalised path.
bool same_file(const char* a, const char* b)
{
    Zor_dynstring x(a), y(b);
    fut_extend_filename(x);
    fut_extend_filename(y);
    struct stat first, second;
    if (stat(x, &first) == 0 && stat(y, &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return normalised(a) == normalised(b);
}

std::string file_name_text(const Zor_value* value)
{
    if (const auto* name = dynamic_cast<const Zor_symbolic_name*>(value))
        return name->get_full_name().content();
    return {};
}

bool ends_in(const std::string& path, const char* extension)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) && path.compare(dot + 1, std::string::npos, extension) == 0;
}

std::string with_extension(const std::string& path, const char* extension)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    return stem + "." + extension;
}

std::time_t modification_time(const char* path)
{
    struct stat status;
    return path != nullptr && stat(path, &status) == 0 ? status.st_mtime : 0;
}

std::unique_ptr<Zor_value> symbolic_name(const char* path)
{
    Zor_value* value = nullptr;
    loc_string_to_symb_name(&value, path, &n_d23bs_zor_blob_type_enum_table);
    return std::unique_ptr<Zor_value>(value);
}

void report_unreadable(const char* path)
{
    mes_report_error(d23bs_application(), 85, MES_WARNING,
                     "File  %s  can't be read.\nProbably no permission or wrong path.\nPlease check whether it is a "
                     "table file",
                     path != nullptr ? path : "");
}

// The table objects the action made: its result and its effects.
std::vector<Zor_object*> results_of(Zor_action* action)
{
    std::vector<Zor_object*> results;
    if (action == nullptr)
        return results;
    if (action->select_result() != nullptr)
        results.push_back(action->select_result());
    for (Zor_object* effect : action->get_effects())
        results.push_back(effect);
    return results;
}

// The file of a reference: by id when it has one, by name otherwise.
bool locate_reference(const table_reference& reference, const char* table_path, std::string* path)
{
    std::unique_ptr<Zor_value> name = symbolic_name(reference.path.c_str());
    if (name == nullptr)
        return false;
    zor_node_rec* kind = &n_d23bs_zor_blob_type_enum_table;
    if (reference.has_id) {
        // The named file first, then the file of that name beside the
        // table: tables moved together are found without the location
        // table.
        std::string beside = table_path != nullptr ? table_path : "";
        beside = beside.substr(0, beside.find_last_of('/') + 1) +
                 reference.path.substr(reference.path.find_last_of('/') + 1);
        for (const std::string& candidate : {reference.path, beside}) {
            std::array<uint32_t, 4> id = {0, 0, 0, 0};
            if (d23bs_is_typed_table_file(candidate.c_str(), &id) && id == reference.id) {
                *path = candidate;
                return true;
            }
        }
        Zor_dynstring found;
        if (!loc_preread_zor_blob(false, name.get(), d23bs_table_id_number(reference.id), &found, kind))
            return false;
        loc_postread_zor_blob(found, name.get(), kind);
        *path = found.content();
        return true;
    }
    Zor_dynstring found;
    if (!loc_exists_zor_blob(true, name.get(), 0, kind) ||
        !loc_preread_zor_blob(true, name.get(), 0, &found, kind, 1))
        return false;
    loc_postread_zor_blob(found, name.get(), kind);
    *path = found.content();
    return true;
}

int resolve(std::vector<table_reference>& references, Zor_action* action, D23bs_table_rec* table, int depth)
{
    for (const table_reference& reference : references) {
        const int32_t column = reference.column;
        if (column < 0 || column >= table->get_colnum())
            continue;
        std::string path;
        bool reported = false;
        bool located = depth < 32 && locate_reference(reference, table->get_tabname(), &path);
        Zor_object* found = nullptr;
        if (located)
            for (Zor_object* result : results_of(action)) {
                const D23bs_table_rec* t = d23bs_table_of_object(result);
                if (t != nullptr && t != table &&
                    ((reference.has_id && t->get_id() == reference.id) ||
                     (t->get_tabname() != nullptr && path == t->get_tabname()))) {
                    found = result;
                    break;
                }
            }
        if (located && found != nullptr) {
            found->set_flag(flag_hidden_effect, false);
            table->set_subtab(column, found);
        } else if (located && action != nullptr) {
            int16_t number = 1;
            while (number < 32000 && action->find_effect(false, number, 0) != nullptr)
                ++number;
            Zor_object* made = action->create_effect(action->get_basket(), &n_d23bs_tab, number, 0, nullptr);
            auto* tab = dynamic_cast<D23bs_tab*>(made);
            if (tab == nullptr) {
                located = false;
            } else {
                Zor_key key;
                D23bs_table_rec* nested = tab->access_val(key);
                nested->clear_contents();
                nested->set_tabname(path.c_str());
                std::vector<table_reference> own;
                std::string fault;
                if (nested->load_table_file(&own, &fault) >= 3) {
                    tab->update_val(key, false);
                    action->remove_effect(made);
                    d23bs_report_table_not_read(path.c_str(), fault);
                    reported = true;
                    located = false;
                } else {
                    table->set_subtab(column, made);
                    nested->share_contents(true);
                    resolve(own, action, nested, depth + 1);
                    if (nested->get_storage_type() == D23bs_table_rec::extern_storage) {
                        std::unique_ptr<Zor_value> name = symbolic_name(path.c_str());
                        d23bs_store_table_file(name.get(), nested, path.c_str());
                    }
                    tab->update_val(key, false);
                }
            }
        } else {
            located = false;
        }
        if (!located) {
            if (!reported)
                report_unreadable(reference.path.c_str());
            // The column keeps its own values. That is part of the reading,
            // no edit: the table still shows its file as it was read, or the
            // file action would take the file for changed and read it (and
            // look for the missing table) again at every evaluation.
            const std::time_t read_as = table->get_modification_time();
            table->change_column_type(column, table->get_utyp(column));
            table->set_modification_time(read_as);
        }
    }
    references.clear();
    return 1;
}

// Writes the table with its header into the file reserved for writing;
// `disk_full` tells a write that failed for want of room.
bool write_reserved(Zor_value* name, D23bs_table_rec* table, const std::string& path, bool created,
                    bool* disk_full)
{
    zor_node_rec* kind = &n_d23bs_zor_blob_type_enum_table;
    table->set_tabname(path.c_str());
    const std::string header = d23bs_udt_header(table);
    loc_set_access(name, kind, nullptr, 1);
    if (const int written = table->write_table_file(header.c_str(), nullptr); written != 0) {
        // Only a full disk is worth a word here: the table itself was read.
        if (written == 2)
            d23bs_report_table_not_written(path.c_str(), written);
        if (disk_full != nullptr)
            *disk_full = written == 2;
        loc_unset_access(name, kind, 1);
        loc_uncheckout_zor_blob(path.c_str(), name, kind);
        if (created)
            std::remove(path.c_str());
        return false;
    }
    table->set_modification_time(modification_time(path.c_str()));
    loc_unset_access(name, kind, 1);
    loc_checkin_zor_blob(path.c_str(), name, kind);
    return true;
}
// The records' questions about the module's objects and actions.
class Values_core : public D23bs_values_core_interface {
public:
    bool key_of_object(Zor_object* object, d23bs_object_key* key) override { return ::key_of_object(object, key); }
    bool absolute_table(const char* name, D23bs_table_rec* into) override
    {
        return d23bs_copy_absolute_table(name, into);
    }
};
}  // namespace

void d23bs_install_table_services()
{
    d23bs_install_locator_hooks();
    static Values_core values_core;
    d23bs_install_values_core(&values_core, "d23bs core");
}

// ---- forbidden names ----------------------------------------------------------------------------

bool d23bs_get_name_in_first_exec(Zor_object* object, std::string* name)
{
    if (object == nullptr || name == nullptr) {
        mes_printf("ERROR: wrong call of function d23bs_get_name_in_first_exec.\n");
        return false;
    }
    name->clear();
    Zor_action* action = object->get_is_created_by();
    if (action == nullptr || action->get_node() != &n_d23bs_tab_file || !action->first_exec_on())
        return false;
    zor_boolean found = false;
    *name = file_name_text(action->select_value_par(&n_d23bs_tab_file_filenm, found));
    return !name->empty();
}

bool d23bs_store_forbidden_filename(Zor_object* object)
{
    if (object == nullptr) {
        mes_printf("ERROR: wrong call of function d23bs_store_forbidden_filename.\n");
        return false;
    }
    std::string name;
    if (!d23bs_get_name_in_first_exec(object, &name))
        return false;
    const std::string normal = normalised(name.c_str());
    if (std::find(forbidden().begin(), forbidden().end(), normal) == forbidden().end())
        forbidden().push_back(normal);
    return true;
}

void d23bs_remove_forbidden_filename(Zor_object* object)
{
    if (object == nullptr) {
        mes_printf("ERROR: wrong call of function d23bs_remove_forbidden_filename.\n");
        return;
    }
    std::string name;
    if (!d23bs_get_name_in_first_exec(object, &name))
        return;
    const std::string normal = normalised(name.c_str());
    forbidden().erase(std::remove(forbidden().begin(), forbidden().end(), normal), forbidden().end());
}

bool d23bs_filename_forbidden(const char* name, bool report)
{
    if (name == nullptr || *name == 0)
        return false;
    const std::string normal = normalised(name);
    const bool refused = std::find(forbidden().begin(), forbidden().end(), normal) != forbidden().end();
    if (refused && report)
        mes_report_error(d23bs_application(), 111, MES_WARNING, "Filename\n'%s'\ncannot be used - else relational loops.",
                         normal.c_str());
    return refused;
}

bool d23bs_filename_value_forbidden(const Zor_value* value, bool report)
{
    const std::string name = file_name_text(value);
    return !name.empty() && d23bs_filename_forbidden(name.c_str(), report);
}

// ---- nesting ------------------------------------------------------------------------------------

bool d23bs_may_nest_under(const D23bs_table_rec* table, Zor_object* current)
{
    const D23bs_table_rec* own = d23bs_table_of_object(current);
    if (table == nullptr || current == nullptr || own == nullptr)
        return false;
    if (table == own || *own == *table || table->contains_object(current))
        return false;
    const uint8_t kind = table->get_storage_type();
    std::string name;
    if ((kind == D23bs_table_rec::extern_storage || kind == D23bs_table_rec::marked_storage) &&
        table->get_tabname() != nullptr && *table->get_tabname() != 0 && d23bs_get_name_in_first_exec(current, &name))
        return !same_file(table->get_tabname(), name.c_str());
    return true;
}

std::vector<Zor_object*> d23bs_collect_objects_of_type(zor_node_rec* type, bool basket)
{
    std::vector<Zor_object*> objects;
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* where = active;
    if (!basket && active != nullptr)
        if (Zor_object* model = dbm_get_top_model_object(active); model != nullptr && model->get_user_rec() != nullptr)
            where = model->get_user_rec();
    if (where == nullptr)
        return objects;
    where->traverse_by_type(
        type, nullptr, !basket, false, false, false,
        [](Zor_object* object, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(object); },
        &objects);
    return objects;
}

std::vector<Zor_object*> d23bs_collect_nestable_tables(Zor_object* current, Zor_object* selection, bool all)
{
    std::vector<Zor_object*> candidates;
    for (Zor_object* object : d23bs_collect_objects_of_type(&n_d23bs_tab, false)) {
        const D23bs_table_rec* table = d23bs_table_of_object(object);
        if (current != nullptr) {
            const D23bs_table_rec* own = d23bs_table_of_object(current);
            if (table == nullptr || own == nullptr || !own->accepts_nested(table->get_storage_type()) ||
                !d23bs_may_nest_under(table, current))
                continue;
        }
        if (!all && (object->get_name() == nullptr || *object->get_name() == 0))
            continue;
        candidates.push_back(object);
    }
    if (!all && selection != nullptr && (selection->get_name() == nullptr || *selection->get_name() == 0))
        selection = nullptr;
    const auto at = std::find(candidates.begin(), candidates.end(), selection);
    if (selection != nullptr && at != candidates.end())
        std::iter_swap(candidates.begin(), at);
    return candidates;
}

// ---- files --------------------------------------------------------------------------------------

int d23bs_resolve_nested_tables(std::vector<table_reference>& references, Zor_action* action, D23bs_table_rec* table)
{
    if (table == nullptr) {
        references.clear();
        return 1;
    }
    return resolve(references, action, table, 0);
}

bool d23bs_store_table_file(Zor_value* file_name, D23bs_table_rec* table, const char* path, bool* disk_full)
{
    if (disk_full != nullptr)
        *disk_full = false;
    if (table == nullptr || path == nullptr)
        return false;
    zor_node_rec* kind = &n_d23bs_zor_blob_type_enum_table;
    const std::string given = path;
    if (ends_in(given, "udt")) {
        std::unique_ptr<Zor_value> name = symbolic_name(given.c_str());
        Zor_value* handle = file_name != nullptr ? file_name : name.get();
        Zor_dynstring reserved;
        if (!loc_checkout_zor_blob(true, handle, 0, &reserved, kind))
            return false;
        return write_reserved(handle, table, given, false, disk_full);
    }
    if (!ends_in(given, "tab"))
        return false;
    const std::string twin = with_extension(given, "udt");
    std::unique_ptr<Zor_value> name = symbolic_name(twin.c_str());
    if (name == nullptr)
        return false;
    Zor_dynstring reserved;
    if (!loc_exists_zor_blob(true, name.get(), 0, kind)) {
        if (!loc_create_zor_blob(name.get(), &reserved, kind))
            return false;
        return write_reserved(name.get(), table, twin, true, disk_full);
    }
    std::array<uint32_t, 4> id = {0, 0, 0, 0};
    if (!loc_preread_zor_blob(true, name.get(), 0, &reserved, kind, 1))
        return false;
    const bool typed = d23bs_is_typed_table_file(twin.c_str(), &id);
    if (typed) {
        table->set_storage_type(D23bs_table_rec::marked_storage);
        table->set_id(id);
        table->set_tabname(twin.c_str());
        table->set_modification_time(modification_time(twin.c_str()));
    }
    loc_postread_zor_blob(reserved, name.get(), kind);
    return typed;
}

bool d23bs_open_table_file(Zor_value* file_name, std::string* path, bool* created)
{
    *created = false;
    path->clear();
    zor_node_rec* kind = &n_d23bs_zor_blob_type_enum_table;
    const std::string given = file_name_text(file_name);
    if (given.empty())
        return false;
    bool ok = false;
    Zor_dynstring reserved;
    if (loc_exists_zor_blob(true, file_name, 0, kind)) {
        if (loc_preread_zor_blob(true, file_name, 0, &reserved, kind, 1)) {
            *path = reserved.content();
            ok = true;
            if (ends_in(*path, "tab") && !d23bs_is_typed_table_file(path->c_str())) {
                const std::string twin = with_extension(*path, "udt");
                if (d23bs_is_typed_table_file(twin.c_str())) {
                    loc_postread_zor_blob(reserved, file_name, kind);
                    std::unique_ptr<Zor_value> name = symbolic_name(twin.c_str());
                    Zor_dynstring twin_reserved;
                    if (name != nullptr && loc_preread_zor_blob(true, name.get(), 0, &twin_reserved, kind, 1)) {
                        *path = twin_reserved.content();
                        if (auto* symbolic = dynamic_cast<Zor_symbolic_name*>(file_name))
                            symbolic->set_text(path->c_str());
                    }
                }
            }
        } else {
            report_unreadable(given.c_str());
        }
    } else if (loc_create_zor_blob(file_name, &reserved, kind)) {
        *path = reserved.content();
        *created = true;
        ok = true;
    } else {
        mes_report_error(d23bs_application(), 84, MES_WARNING,
                         "File can't be written to requested file name.\nProbably no permission or wrong path");
    }
    if (!ok) {
        Zor_dynstring local(given.c_str());
        fut_extend_filename(local);
        if (fut_test_access_rights(local, 'r') && !d23bs_is_typed_table_file(local) && !ends_in(local.content(), "tab"))
            mes_report_error(d23bs_application(), 93, MES_WARNING,
                             "File  %s  not readable.\nPlease check the correctness of the table file",
                             local.content());
    }
    return ok;
}

bool d23bs_table_files_changed(Zor_action* action)
{
    for (Zor_object* result : results_of(action)) {
        const D23bs_table_rec* table = d23bs_table_of_object(result);
        if (table == nullptr || table->get_tabname() == nullptr)
            continue;
        struct stat status;
        if (stat(table->get_tabname(), &status) == 0 && status.st_mtime != table->get_modification_time())
            return true;
    }
    return false;
}

void d23bs_tab_file_set_auto_name(Zor_action* action, Zor_value* file_name)
{
    if (action == nullptr || file_name == nullptr) {
        mes_printf("ERROR: wrong call of function d23bs_tab_file_set_auto_name().\n");
        return;
    }
    Zor_par* par = action->find_par(&n_d23bs_tab_file_name);
    Zor_object* result = action->select_result();
    const D23bs_table_rec* table = d23bs_table_of_object(result);
    bool replace = par == nullptr || !par->is_set() || action->first_exec_on() || table == nullptr ||
                   table->get_tabname() == nullptr || result == nullptr || result->get_name() == nullptr ||
                   *result->get_name() == 0;
    if (!replace) {
        std::string base = table->get_tabname();
        if (const std::size_t slash = base.find_last_of("/\\"); slash != std::string::npos)
            base.erase(0, slash + 1);
        replace = base == result->get_name();
    }
    if (!replace)
        return;
    Basic_dynstring name;
    name.data = d23bs_table_name_from_file(file_name_text(file_name).c_str()).c_str();
    action->store_value_par(&name, &n_d23bs_tab_file_name);
}

bool d23bs_copy_absolute_table(const char* name, D23bs_table_rec* into)
{
    if (name == nullptr || into == nullptr)
        return false;
    struct Search {
        const char* name;
        D23bs_table_rec* into;
        const D23bs_table_rec* found = nullptr;
    } search{name, into};
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_object* model = active != nullptr ? dbm_get_top_model_object(active) : nullptr;
    Zor_basket_rec* where = model != nullptr && model->get_user_rec() != nullptr ? model->get_user_rec() : active;
    if (where == nullptr)
        return false;
    where->traverse_actions(
        [](Zor_action* action, void* data) {
            auto* s = static_cast<Search*>(data);
            if (action->get_node() != &n_d23bs_tab_absolute)
                return;
            zor_boolean found = false;
            const auto* text = dynamic_cast<const Basic_dynstring*>(action->select_value_par(&n_d23bs_tab_absolute_name, found));
            const auto* table = dynamic_cast<const D23bs_table_rec*>(action->select_value_par(&n_d23bs_tab_absolute_tab, found));
            if (text != nullptr && table != nullptr && table != s->into && std::strcmp(text->data.content(), s->name) == 0)
                s->found = table;
        },
        &search, true);
    if (search.found == nullptr)
        return false;
    into->COPY(search.found, 0);
    return true;
}

// ---- the row selection object -------------------------------------------------------------------

int D23bs_tab_instance::find_cell(const D23bs_column_index& path, int32_t levels, D23bs_table_rec** table,
                                  int32_t* line, coltyp* type, int32_t* column)
{
    return d23bs_find_cell(*record(), path, levels, table, line, type, column);
}

// ---- database tables ----------------------------------------------------------------------------

namespace {
D23bs_tab_instance_rec* selection_of(Zor_object* object)
{
    auto* typed = dynamic_cast<D23bs_tab_instance*>(object);
    return typed != nullptr ? typed->record() : nullptr;
}

bool is_database_selection(const D23bs_tab_instance_rec* selection)
{
    const D23bs_table_rec* table = selection != nullptr ? selection->table() : nullptr;
    return table != nullptr && D23bs_table_rec::is_database(table->get_storage_type());
}

D23bs_column_index* column_index_of(Zor_action* action, zor_node_rec* col_node)
{
    zor_boolean found = false;
    return dynamic_cast<D23bs_column_index*>(action->select_value_par(col_node, found));
}
}  // namespace

void d23bs_table_par_pre_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node, const Dbm_reason*)
{
    Zor_object* object = action->select_obj_par(tab_node);
    const D23bs_tab_instance_rec* selection = selection_of(object);
    if (object == nullptr || selection == nullptr || object->eval() || is_database_selection(selection) ||
        selection->check_index() == 0)
        return;
    if (D23bs_column_index* path = column_index_of(action, col_node))
        path->set_table_instance(nullptr);
}

void d23bs_column_par_pre_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node,
                                 const Dbm_reason* reason)
{
    Zor_object* object = action->select_obj_par(tab_node);
    D23bs_column_index* path = column_index_of(action, col_node);
    if (object == nullptr || path == nullptr)
        return;
    const bool evaluated = object->eval();
    path->set_table_instance(object);
    const D23bs_tab_instance_rec* selection = selection_of(object);
    if (reason == &dbm_pre_or_post_for_dialog && is_database_selection(selection))
        d23bs_load_database_table(selection->table_object, true);
    if (evaluated && selection != nullptr && !is_database_selection(selection) && selection->check_index() != 0)
        path->set_table_instance(nullptr);
}

void d23bs_column_par_post_action(Zor_action* action, zor_node_rec* col_node, const Dbm_reason* reason)
{
    D23bs_column_index* path = column_index_of(action, col_node);
    D23bs_tab_instance_rec* selection = path != nullptr ? path->selection() : nullptr;
    if (reason != &dbm_pre_or_post_for_dialog || !is_database_selection(selection))
        return;
    if (D23bs_table_rec* table = selection->table())
        table->clear_contents();
}

void d23bs_prepare_table_file_name(Zor_action* action, Zor_value* name, bool extension)
{
    if (action == nullptr || name == nullptr)
        return;
    zor_node_rec* kind = &n_d23bs_zor_blob_type_enum_table;
    Zor_basket_rec* model = action->get_model();
    Zor_object* top = model != nullptr ? dbm_get_top_model_object(model) : nullptr;
    if (top != nullptr && top->get_name() != nullptr)
        loc_set_blob_name(name, kind, top->get_name(), false);
    loc_set_blob_extension(name, kind, extension);
    loc_set_blob_io_reason(name, kind, &loc_reason_none);
}

void d23bs_selection_par_pre_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node,
                                    const Dbm_reason* reason)
{
    Zor_par* par = action != nullptr ? action->find_par(tab_node) : nullptr;
    if (par != nullptr && par->is_set())
        d23bs_table_par_pre_action(action, tab_node, col_node, reason);
}

void d23bs_selection_par_post_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node,
                                     const Dbm_reason* reason)
{
    Zor_par* par = action != nullptr ? action->find_par(tab_node) : nullptr;
    if (par == nullptr || !par->is_set() || (reason != &dbm_pre_or_post_for_dialog && reason != &dbm_pre_or_post_for_kex))
        return;
    if (D23bs_column_index* path = column_index_of(action, col_node))
        path->set_table_instance(par->get_object());
}
