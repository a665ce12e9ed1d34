// The KEX functions of the location table and the recent file list
// ("loc_standard_functions").

#include "locator/loc_model_access.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_recent.h"
#include "file_io/loc_type_locator.h"

#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/hashtable.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// There is no range check here, so a caller must test argc before asking for argument i. Type
// tests and reads then work on the dereferenced symbol, not on the argument cell itself.
const Kex_symbol_rec* arg(Kex_symbol_rec* args, int i)
{
    return args[i].deref();
}

// Gives null for a wrong argument count as well as for an argument that is not a string, so
// callers have one test for both mistakes. The argument is not looked at unless argc is exactly 1.
const char* one_string(Kex_symbol_rec* args, int argc)
{
    return argc == 1 ? kex_get_string_readonly(arg(args, 0)) : nullptr;
}

// The group must have been set up with kex_init_group_return before, as in the callers here. Items
// are stored one at a time, so the order of the calls is the order in which a function builds its
// result.
void store_string(Kex_symbol_rec* group, const char* text)
{
    Kex_symbol_rec cell;
    cell.set_string(text);
    kex_store_group_symbol(group, &cell);
}

void store_integer(Kex_symbol_rec* group, int32_t value)
{
    Kex_symbol_rec cell;
    cell.set_integer(value);
    kex_store_group_symbol(group, &cell);
}

// When the path cannot be normalized it is used as given, so the comparison in other_paths still
// has a name to work with instead of an empty one.
Zor_dynstring normalized(const char* path)
{
    Zor_dynstring result;
    if (!fut_normalize_dirname(Zor_dynstring(path), &result, false))
        result = path;
    return result;
}

// On success the result is a group of five: the four identification words, then the node of the
// file's type. On a wrong argument or a file that is no model the result symbol is left untouched
// and no error is raised, so a script tests for a missing value and not for false.
void is_zor_model(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* file = one_string(args, argc);
    if (file == nullptr)
        return;
    int32_t words[4];
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    if (!glob_type_locator().is_zor_model(file, words, &identification, &type, true))
        return;
    kex_init_group_return(result);
    for (int32_t w : words)
        store_integer(result, w);
    Kex_symbol_rec node;
    kex_return_object(&node, &kex_node_type, type);
    kex_store_group_symbol(result, &node);
}

// A wrong argument raises a command error and leaves the result unset. Only a proper call yields a
// boolean.
void file_check_applications(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* file = one_string(args, argc);
    if (file == nullptr) {
        kex_command_error("ERROR:\nKEX function file_check_applications() requires one\nstring (filename) as parameter.\n", 999);
        return;
    }
    kex_return_boolean(result, loc_check_applications(file, false));
}

// True when the application names in the file's header include "d23sm". The header is read only if
// the type locator knows a type for the file; a file without a type, or one whose header cannot be
// identified, gives false and no error.
void is_d23_model(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* file = one_string(args, argc);
    if (file == nullptr) {
        kex_command_error("ERROR:\nKEX function is_d23_model() requires one\nstring (filename) as parameter.\n", 999);
        return;
    }
    bool found = false;
    if (glob_type_locator().get_file_type(file) != nullptr) {
        int count = 0;
        // Must start as null with a count of 0: loc_free_names below also runs when identify_file
        // fails, and it relies on null to mean that there is nothing to free.
        char** names = nullptr;
        int32_t header = 0, version = 0;
        Zor_dynstring program;
        if (loc_model_file_access().identify_file(file, &header, &count, &names, &program, &version))
            for (int i = 0; i < count; ++i)
                found = found || std::strcmp(names[i], "d23sm") == 0;
        loc_free_names(names, count);
    }
    kex_return_boolean(result, found);
}

// Dumps the table to a fixed file name in the current directory, replacing an earlier dump.
// Without a memory table the file still gets the time line and the heading.
void write_filename_memory(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    hashtable_rec* memory = glob_type_locator().filename_memory();
    FILE* out = std::fopen("filename_memory.debug", "w");
    if (out == nullptr) {
        mes_printf("\nERROR: file %s (OUTPUT) could not be opened for writing.\n", "filename_memory.debug");
        mes_flush();
        return;
    }
    // The table's debug listing is printed: send the print service to the file meanwhile.
    Mes_print_file_sink to_file(out);
    // The former sink is kept by reference so that it can be put back. Every print between here
    // and the restoring call lands in the file, so an added error message would end up there too.
    Mes_print_sink& previous = mes_set_print_sink(to_file);
    fut_print_with_time("");
    mes_printf("filename_memory\n");
    if (memory != nullptr)
        memory->write_for_debug();
    // The sink goes back before the file is closed and before to_file leaves scope; otherwise
    // later messages would be printed through a dead object onto a closed stream.
    mes_set_print_sink(previous);
    std::fclose(out);
}

// The paths the memory holds for the file's number, other than its own.
bool other_paths(const char* function, const char* file, Zor_string_list& others)
{
    int32_t words[4];
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    if (!glob_type_locator().is_zor_model(file, words, &identification, &type, true)) {
        mes_printf("ERROR: function %s() - file '%s' is no Zor_model.\n", function, file);
        mes_flush();
        return false;
    }
    hashtable_rec* memory = glob_type_locator().filename_memory();
    // The four words together are the key, so paths share one entry only if their files carry the
    // same identification in all four.
    Zor_ht_key key{words[0], words[1], words[2], words[3]};
    const auto* entry = memory != nullptr ? static_cast<Zor_ht_entry*>(memory->find(&key)) : nullptr;
    // The return value tells whether the file is a model, not whether others were found. No memory
    // table, no entry, or an entry with a single path all give true with an empty list.
    if (entry == nullptr)
        return true;
    const Zor_string_list paths(entry->path, '|');
    if (paths.number() < 2)
        return true;
    // The caller's spelling is normalized before it is compared with the remembered paths. For an
    // entry "/a/m|/b/m" and the file "/a/m", only "/b/m" goes to others.
    const Zor_dynstring own = normalized(file);
    for (int i = 0; i < paths.number(); ++i)
        if (own != paths.string(i))
            others.store(paths.string(i), true);
    return true;
}

// Returns the other paths as a group of strings. An empty group means that the file is a model
// with no other known path, while an unset result means a wrong argument or a file that is no
// model.
void file_has_duplicates(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* file = one_string(args, argc);
    if (file == nullptr) {
        mes_printf("ERROR: function file_has_duplicates() requires one string (filename) as parameter.\n");
        mes_flush();
        return;
    }
    Zor_string_list others;
    if (!other_paths("file_has_duplicates", file, others))
        return;
    kex_init_group_return(result);
    for (int i = 0; i < others.number(); ++i)
        store_string(result, others.string(i));
}

// Answers from the same lookup as file_has_duplicates: true when other_paths finds nothing. It
// speaks only for files that the memory has seen, since no directory is searched here. As there,
// the result stays unset for a file that is no model.
void file_is_unique(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* file = one_string(args, argc);
    if (file == nullptr) {
        mes_printf("ERROR: function file_is_unique() requires one string (filename) as parameter.\n");
        mes_flush();
        return;
    }
    Zor_string_list others;
    if (!other_paths("file_is_unique", file, others))
        return;
    kex_return_boolean(result, others.is_empty());
}

// Builds one group per entry, holding a group of its paths followed by the four key words. An
// entry "/a/m|/b/m" with key 1, 2, 3, 4 becomes { { "/a/m", "/b/m" }, 1, 2, 3, 4 }. Without a
// memory table the result is an empty group.
void get_filename_memory(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    hashtable_rec* memory = glob_type_locator().filename_memory();
    if (memory == nullptr)
        return;
    // The callback captures nothing, so the result group reaches it through the data pointer
    // handed to traverse. That pointer has to remain a Kex_symbol_rec, because the callback casts
    // it back unchecked.
    memory->traverse([](void* datum, void* data) {
        auto* group = static_cast<Kex_symbol_rec*>(data);
        const auto* e = static_cast<Zor_ht_entry*>(datum);
        Kex_symbol_rec entry;
        kex_init_group_return(&entry);
        Kex_symbol_rec paths;
        kex_init_group_return(&paths);
        const Zor_string_list parts(e->path, '|');
        for (int i = 0; i < parts.number(); ++i)
            store_string(&paths, parts.string(i));
        // The path group is stored only after it has been filled, and the entry likewise goes into
        // the outer group last.
        kex_store_group_symbol(&entry, &paths);
        for (int32_t w : {e->key.s1, e->key.s2, e->key.s3, e->key.s4})
            store_integer(&entry, w);
        kex_store_group_symbol(group, &entry);
    }, result);
}

// ---- the recent file list --------------------------------------------------------------------------

void recent_get_size(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_integer(result, ZorRecentFileList::size());
}

using Recent_step = zor_boolean (*)(const char* path);

// Add, Remove and OpenModel take one file or a group of files.
void recent_files(const char* name, Recent_step step, bool until_false, Kex_symbol_rec* args, int argc,
                  Kex_symbol_rec* result)
{
    const std::string syntax = std::string("\n       Syntax: ") + name +
                               " ( string file | { string file1, string file2, ... string fileN } )";
    if (argc < 1) {
        kex_command_error((std::string("ERROR: KEX function '") + name + "' - too few arguments." + syntax).c_str(), 999);
        kex_return_boolean(result, false);
        return;
    }
    // Taken before any step runs, so that the sizes can be compared at the end to see whether the
    // list file has to be written.
    const int before = ZorRecentFileList::size();
    const Kex_symbol_rec* first = arg(args, 0);
    bool accepted = true;
    bool last = true;
    if (first->type() == symbol_group) {
        // read_from_symbol parses into the shared recent list and empties it first. The real list
        // is therefore set aside, the parsed names are copied out, and the list is put back before
        // anything else happens, also when parsing failed. Without this, a call to remove one file
        // would lose all the others.
        loc_string_list saved;
        saved.copy(ZorRecentFileList::list());
        const bool read = ZorRecentFileList::read_from_symbol(first);
        loc_string_list files;
        files.copy(ZorRecentFileList::list());
        ZorRecentFileList::list().copy(saved);
        if (!read) {
            kex_command_error((std::string("ERROR: KEX function '") + name + "' - syntax error." + syntax).c_str(), 999);
            kex_return_boolean(result, false);
            return;
        }
        // The names have been through Add: they are normalized, a repeated name is kept once at
        // its last place, and names that Add refuses are gone. The loop walks the private copy
        // because each step may change the shared list.
        for (loc_string_node* n = files.head(); n != nullptr; n = n->next) {
            last = step(n->text);
            if (until_false && !last)
                break;
        }
    } else if (const char* file = kex_get_string_readonly(first)) {
        last = step(file);
    } else {
        kex_command_error((std::string("ERROR: KEX function '") + name + "' - syntax error." + syntax).c_str(), 999);
        kex_return_boolean(result, false);
        return;
    }
    // The steps passed in for adding and removing do not write by themselves, so a group of many
    // files causes one write here at most.
    if (accepted && before != ZorRecentFileList::size())
        ZorRecentFileList::write_to_file();
    // Only a caller that sets until_false gets the outcome of its steps. For { a, b, c } with b
    // failing, c is not tried and the result is false.
    kex_return_boolean(result, until_false ? accepted && last : accepted);
}

void recent_add(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    recent_files("RecentFileListAdd", [](const char* p) { return ZorRecentFileList::Add(p, false); }, false, args,
                 argc, result);
}

void recent_remove(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    recent_files("RecentFileListRemove", [](const char* p) { return ZorRecentFileList::Remove(p, false); }, false,
                 args, argc, result);
}

// Opens the files one after the other and stops at the first that fails. A failing file is also
// taken off the recent list by open_pending_file, which writes the list itself.
void recent_open(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    recent_files("RecentFileListOpenModel", [](const char* p) { return ZorRecentFileList::request_open(p); }, true,
                 args, argc, result);
}

// Without an argument only the invalid names go; an explicit false empties the whole list. Clean
// is told to write, so this function need not save the list itself.
void recent_clean(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    bool invalid_only = true;
    // An argument that is not a boolean stops the call before the list is touched, so a mistyped
    // call cannot clear anything.
    if (argc >= 1 && !kex_read_boolean(arg(args, 0), &invalid_only)) {
        const char* syntax = "\n       Syntax: RecentFileListClean ( \\[ boolean invalid_filenames_only ]  )";
        kex_command_error((std::string("ERROR: KEX function 'RecentFileListClean' - first argument, if specified, must be a boolean.") + syntax).c_str(), 999);
        kex_command_error((std::string("ERROR: KEX function 'RecentFileListClean' - RecentFileList::Clean has failed.") + syntax).c_str(), 999);
        kex_return_boolean(result, false);
        return;
    }
    ZorRecentFileList::Clean(invalid_only, true);
    kex_return_boolean(result, true);
}

// Both arguments are optional: 0 or no number means the whole list, and the default method puts
// the newest file first. Errors in the arguments are reported, but the call goes on with the
// defaults, and the result is a group in every case.
void recent_read(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* syntax = "\n       Syntax: RecentFileListRead ( \\[integer nr] \\[string sort_method] )";
    int32_t number = 0;
    std::string method = "date";
    if (argc >= 1) {
        if (!kex_read_integer(arg(args, 0), number)) {
            kex_command_error((std::string("ERROR: KEX function 'RecentFileListRead' - first argument must be an integer.") + syntax).c_str(), 999);
            // Put back to 0 so that a failed read cannot leave a stray count behind. The second
            // argument is not looked at in this case, so the method stays "date".
            number = 0;
        } else if (argc >= 2) {
            if (const char* m = kex_get_string_readonly(arg(args, 1))) {
                method = m;
            } else {
                kex_command_error((std::string("ERROR: KEX function 'RecentFileListRead' - second argument must be a string 'sort_method':\n       one of 'date', 'type', 'name', 'basename'") + syntax).c_str(), 999);
            }
        }
    }
    loc_string_list files;
    if (!ZorRecentFileList::Read(files, number, method.c_str()))
        kex_command_error((std::string("ERROR: KEX function 'RecentFileListRead' - subfunction RecentFileList::Read failed.") + syntax).c_str(), 999);
    kex_init_group_return(result);
    for (loc_string_node* n = files.head(); n != nullptr; n = n->next)
        store_string(result, n->text);
}

// The argument must be a group, and this is checked first because read_from_symbol empties the
// list before it looks at its input. On success the group's names take the place of the former
// list.
void recent_write(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    if (argc != 1 || arg(args, 0)->type() != symbol_group) {
        kex_command_error("ERROR: KEX function 'RecentFileListWrite' - wrong syntax.\n       Syntax: RecentFileListWrite ( "
                          "{ string filename1, string filename2, ... string filenameN } ) ",
                          999);
        return;
    }
    ZorRecentFileList::read_from_symbol(arg(args, 0));
}

void recent_edit(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    if (!ZorRecentFileList::Edit())
        kex_command_error("ERROR: KEX function 'RecentFileListEdit' - calling RecentFileList::Edit failed.\n }", 999);
}

// Pairs each name a script uses with its handler. The row of nulls marks the end and has to stay
// last.
const kex_func_rec loc_standard_functions[] = {
    {"is_zor_model", is_zor_model},
    {"file_check_applications", file_check_applications},
    {"is_d23_model", is_d23_model},
    {"write_filename_memory", write_filename_memory},
    {"file_has_duplicates", file_has_duplicates},
    {"file_is_unique", file_is_unique},
    {"get_filename_memory", get_filename_memory},
    {"RecentFileListGetSize", recent_get_size},
    {"RecentFileListAdd", recent_add},
    {"RecentFileListRemove", recent_remove},
    {"RecentFileListOpenModel", recent_open},
    {"RecentFileListClean", recent_clean},
    {"RecentFileListRead", recent_read},
    {"RecentFileListWrite", recent_write},
    {"RecentFileListEdit", recent_edit},
    {nullptr, nullptr},
};

}  // namespace

void loc_register_functions()
{
    // Being static in the function, the table is built on the first call and lives until the
    // program ends; further calls do not build it again.
    static Kex_function_table table("loc_standard_functions", loc_standard_functions);
    (void)table;
}
