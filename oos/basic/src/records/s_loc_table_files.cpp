// The location tables' files (".lta" in the configuration directories),
// their script properties and the search for duplicate model files.

#include "basic_records/s_value_display.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "file_io/loc_blob.h"
#include "file_io/loc_string_list.h"
#include "file_io/loc_type_locator.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/hashtable.h"
#include "runtime/id_manager.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <memory>
#include <sys/stat.h>

namespace {
zor_node_rec* kind()
{
    return &n_basic_zor_blob_type_enum_loc_table;
}

// The table's file in its configuration directory; empty when the
// directory cannot be had.
Zor_dynstring table_file(zor_boolean user)
{
    Basic_sys_globals& settings = glob_system_globals();
    Zor_dynstring directory;
    if (!settings.get_config_dir(directory, user))
        return Zor_dynstring();
    // The directory is extended before the name is joined on: with "/home/u/cfg" and "std" the
    // result is "/home/u/cfg/std.lta".
    fut_extend_filename(directory);
    Zor_dynstring name;
    settings.get_config_file_name(name);
    return directory + "/" + name + ".lta";
}

// The caller owns the name value through the returned pointer and must test it for null before
// use.
std::unique_ptr<Zor_value> handle_of(const char* path)
{
    Zor_value* name = nullptr;
    loc_string_to_symb_name(&name, path, kind());
    return std::unique_ptr<Zor_value>(name);
}

constexpr const char* stop_token = "STOPPED";

// ---- properties
void get_check_duplicates(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_loc_table* v = basic_value_of<Basic_loc_table>(object))
        kex_return_boolean(result, v->check_duplicates);
}

// Each message makes a setter of its own, because a setter is not told which text to print. The
// assigned value is ignored.
template <const char* line>
zor_boolean refuse(Kex_symbol_rec*, const char*, Kex_symbol_rec*)
{
    mes_printf("%s\n", line);
    mes_flush();
    return true;
}
// These are named arrays because a string literal cannot be a template argument.
constexpr char nr_files_line[] = "ERROR: Basic_loc_table.nr_files is read_only";
constexpr char stop_token_line[] = "ERROR: Basic_loc_table.stop_token is read_only.";
constexpr char check_line[] = "ERROR: Basic_loc_table.check_duplicates is read_only";

void get_nr_files(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_loc_table>(object) == nullptr)
        return;
    // The traversal hands the address of count to the callback, which adds one for each entry.
    // Without a filename memory the answer is 0.
    int32_t count = 0;
    if (hashtable_rec* memory = glob_type_locator().filename_memory())
        memory->traverse([](void*, void* n) { ++*static_cast<int32_t*>(n); }, &count);
    kex_return_integer(result, count);
}

void get_stop_token(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_loc_table>(object) != nullptr)
        kex_return_string(result, stop_token);
}

struct Duplicate_search {
    std::vector<std::vector<Zor_dynstring>> groups;
    bool stopped = false;
};

// Called for each entry of the filename memory, whose path holds the paths of one model joined by
// '|'. For "/a/m|/b/m|/a/m", with both directories in scope, the group becomes {"/a/m", "/b/m"}. A
// stop request ends the whole traversal, not just this call.
void collect_duplicates(void* datum, void* data)
{
    auto* search = static_cast<Duplicate_search*>(data);
    if (basic_value_display().stop_requested()) {
        search->stopped = true;
        zor_stop_traverse();
        return;
    }
    const Zor_string_list paths(static_cast<Zor_ht_entry*>(datum)->path, '|');
    if (paths.number() < 2)
        return;
    std::vector<Zor_dynstring> in_scope;
    for (int i = 0; i < paths.number(); ++i) {
        const char* p = paths.string(i);
        if (loc_is_in_scope(p) && !basic_list_contains(in_scope, p))
            in_scope.emplace_back(p);
    }
    // Scope and repeated paths may have reduced the list to a single path, which is no duplicate.
    if (in_scope.size() > 1)
        search->groups.push_back(in_scope);
}

// Works in two passes: the first collects groups from the filename memory, the second drops paths
// whose files no longer fit on disk. The result is a list of lists of paths. The user can stop
// either pass.
void get_list_duplicates(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_loc_table>(object) == nullptr)
        return;
    Basic_value_display_interface& display = basic_value_display();
    display.stop_begin();
    // The stop flag is shared with other traversals. It is remembered and cleared, so that an
    // earlier stop does not end this search at once, and put back as it was afterwards.
    const zor_boolean was_stopped = zor_traverse_is_stopped();
    zor_cancel_stop_traverse();
    Duplicate_search search;
    if (hashtable_rec* memory = glob_type_locator().filename_memory())
        memory->traverse(collect_duplicates, &search);
    if (!search.stopped) {
        for (auto& group : search.groups) {
            if (display.stop_requested()) {
                search.stopped = true;
                break;
            }
            std::vector<Zor_dynstring> kept;
            for (const Zor_dynstring& p : group) {
                struct stat st {};
                // A path stays only if it is a regular file with the owner's read bit set. The
                // memory may name files that have been deleted since.
                if (::stat(p, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR) != 0 &&
                    !basic_list_contains(kept, p))
                    kept.push_back(p);
            }
            group = kept;
        }
        // Three remembered paths of which two have vanished leave one, so the group is dropped.
        std::erase_if(search.groups, [](const auto& g) { return g.size() < 2; });
    }
    // A stopped search gives up what it has found and returns the single group {"STOPPED"}, which
    // scripts can compare with the property stop_token.
    if (search.stopped)
        search.groups = {{Zor_dynstring(stop_token)}};
    if (was_stopped)
        zor_stop_traverse();
    else
        zor_cancel_stop_traverse();
    display.stop_end();
    kex_init_group_return(result);
    for (const auto& group : search.groups) {
        Kex_symbol_rec one;
        kex_init_group_return(&one);
        for (const Zor_dynstring& p : group)
            basic_store_string(&one, p);
        kex_store_group_symbol(result, &one);
    }
}

// Takes a flat list of strings, each a group of paths joined by '|', unlike the nested lists that
// the getter returns. Each text replaces the path text of the entry for the same model.
zor_boolean set_list_duplicates(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    const Kex_symbol_rec* cell = value->deref();
    if (basic_value_of<Basic_loc_table>(object) == nullptr || !kex_init_group_read(cell))
        return true;
    if (kex_group_length(cell) == 0)
        return false;
    // The texts are collected before anything is changed, so an element that is no string leaves
    // the memory as it was.
    std::vector<Zor_dynstring> groups;
    element_pointer at = nullptr;
    for (kex_group_get_first(cell, &at); at != nullptr; kex_group_next(&at)) {
        const char* text = kex_get_string_readonly(at);
        if (text == nullptr)
            return true;
        if (!basic_list_contains(groups, text))
            groups.emplace_back(text);
    }
    Zor_type_locator& locator = glob_type_locator();
    hashtable_rec* memory = locator.filename_memory();
    for (const Zor_dynstring& group : groups) {
        const Zor_string_list paths(group, '|');
        // The key comes from the first path that is a model file: its four identification words
        // are the hash key. Later paths of the group are not opened.
        Zor_ht_key key;
        for (int i = 0; i < paths.number(); ++i) {
            int32_t words[4];
            int32_t identification = 0;
            zor_node_rec* type = nullptr;
            if (locator.is_zor_model(paths.string(i), words, &identification, &type, false)) {
                key = Zor_ht_key{words[0], words[1], words[2], words[3]};
                break;
            }
        }
        if (auto* entry = memory != nullptr ? static_cast<Zor_ht_entry*>(memory->find(&key)) : nullptr)
            entry->path = group;
    }
    // Written once after the loop, so that many changed groups cost one write.
    locator.write_filename_memory();
    return true;
}
}  // namespace

// ---- the files -------------------------------------------------------------------------------

void Basic_loc_table::save(zor_boolean with_filename_memory)
{
    // The output writes the process's own user or system table and not this object, so a copy held
    // by a script must not get past here.
    if (!is_process_table())
        return;
    if (with_filename_memory)
        glob_type_locator().write_filename_memory();
    const Zor_dynstring path = table_file(is_user_table());
    if (path.is_empty())
        return;
    std::unique_ptr<Zor_value> handle = handle_of(path);
    if (!handle)
        return;
    // An existing file is checked out and a missing one created. If neither succeeds, nothing is
    // written.
    Zor_dynstring local;
    const zor_boolean reserved = loc_exists_zor_blob(true, handle.get(), 0, kind())
                                     ? loc_checkout_zor_blob(true, handle.get(), 0, &local, kind())
                                     : loc_create_zor_blob(handle.get(), &local, kind());
    if (!reserved)
        return;
    // The entries must be converted before write_contents puts them into the file.
    symbolise_entries();
    loc_set_access(handle.get(), kind(), this, 0);
    {
        loc_table_model_output_class output(path, !is_user_table());
        output.write_contents();
        loc_unset_access(handle.get(), kind(), 0);
        loc_checkin_zor_blob(path, handle.get(), kind());
    }
}

// Fills the process table from its file, or with default directories when there is no file to
// read. The filename memory is read first and stays read even if the table cannot be.
void Basic_loc_table::load(zor_boolean with_filename_memory)
{
    if (!is_process_table())
        return;
    Zor_type_locator& locator = glob_type_locator();
    if (with_filename_memory)
        locator.read_filename_memory();
    const Zor_dynstring path = table_file(is_user_table());
    if (path.is_empty())
        return;
    std::unique_ptr<Zor_value> handle = handle_of(path);
    Zor_dynstring local;
    // Without a file the user table starts with "." and the system table with "+", each together
    // with its own configuration directory. Access has not been set yet, so this return has
    // nothing to undo.
    if (!handle || !loc_preread_zor_blob(true, handle.get(), 0, &local, kind(), 1)) {
        Zor_dynstring directory;
        glob_system_globals().get_config_dir(directory, is_user_table());
        insert_directory(is_user_table() ? "." : "+", false);
        insert_directory(directory, false);
        return;
    }
    loc_set_access(handle.get(), kind(), this, 0);
    // A file of another kind is skipped, but access is still given back and the read finished
    // below, as both were begun above.
    if (locator.get_file_kind(path) == kind()) {
        loc_table_model_input_class input(path, !is_user_table());
        input.read_contents();
        locator.mark_table_entries();
        locator.init_directory_list();
    }
    loc_unset_access(handle.get(), kind(), 0);
    loc_postread_zor_blob(local, handle.get(), kind());
}

loc_table_model_output_class::loc_table_model_output_class(const char* path, zor_boolean system)
    : Zor_fil_model_output_class(&n_basic_zor_blob_type_enum_loc_table, nullptr,
                                 static_cast<uint32_t>(glob_id_manager.new_id()), path, 1, 0, mode_file, 1),
      system_(system)
{
}

void loc_table_model_output_class::write_contents()
{
    if (ok_)
        fil_write_file_value(system_ ? &system_loc_table() : &user_loc_table());
}

loc_table_model_input_class::loc_table_model_input_class(const char* path, zor_boolean system)
    : Zor_fil_model_input_class(&n_basic_zor_blob_type_enum_loc_table, nullptr, path, false, source_file, nullptr, true),
      system_(system)
{
}

// Reads into a new value and copies it over the process table only on success, so a failed read
// leaves the table unchanged. The value read belongs to this method, and deleting null does no
// harm.
void loc_table_model_input_class::read_contents()
{
    if (!ok_)
        return;
    Zor_value* read = nullptr;
    ok_ = fil_read_next_value(&n_basic_loc_table, read);
    if (ok_ && read != nullptr)
        (system_ ? system_loc_table() : user_loc_table()).COPY(read, 0);
    delete read;
}

void Basic_loc_table::register_class()
{
    // These results are dropped; the calls are made so that the tables, the pool and the locator
    // are set up before scripts can reach them.
    user_loc_table();
    system_loc_table();
    basic_record_pool<Basic_loc_table>("loc_table");
    glob_type_locator();
    basic_register_script_type("Basic_loc_table",
                               {{"check_duplicates", get_check_duplicates, refuse<check_line>},
                                {"list_duplicates", get_list_duplicates, set_list_duplicates},
                                {"nr_files", get_nr_files, refuse<nr_files_line>},
                                {"stop_token", get_stop_token, refuse<stop_token_line>}});
    static const Zor_version stamp("oos/basic/src/v_loc_table", __DATE__, __TIME__);
}
