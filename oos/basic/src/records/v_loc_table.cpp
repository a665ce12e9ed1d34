/*
 * Keeps ordered lists of directories, each row holding its path as written, a recursive flag and a
 * pointer to the locator's entry for that directory. The two tables of the process enter their
 * rows through the locator's own table call, while a table held as a value counts a use on the
 * directory entry. Rows made by make_entry hand their use back in release, and the counts nr_rec
 * and nr_refs rest on that pairing. Scripts see a table as a group of path and flag pairs, model
 * files as a run of rows closed by a marker byte.
 */
#include "basic_records/v_loc_table.h"

#include "basic_schema/basic_nodes_values.h"

#include "file_io/loc_type_locator.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <string>

namespace {
// The two forms of a path with and without its closing separator.
void variants(const char* path, Zor_dynstring* a, Zor_dynstring* b)
{
    // The path "lib/" gives "lib" and "lib\", "lib\" gives "lib" and "lib/", and plain "lib" gives
    // "lib/" and "lib\". A null path is treated as an empty one.
    const std::string p = path != nullptr ? path : "";
    if (!p.empty() && p.back() == '/') {
        *a = p.substr(0, p.size() - 1).c_str();
        *b = *a + "\\";
    } else if (!p.empty() && p.back() == '\\') {
        *a = p.substr(0, p.size() - 1).c_str();
        *b = *a + "/";
    } else {
        *a = (p + "/").c_str();
        *b = (p + "\\").c_str();
    }
}

bool stands_for(const Basic_loc_table::Entry& e, const char* path, zor_boolean recursive, zor_boolean any_flag)
{
    // The recursive flag is weighed for the second form alone: a recursive request for "lib" is
    // not met by a plain row "lib\", while a row "lib" or "lib/" meets it whatever its flag.
    Zor_dynstring a, b;
    variants(path, &a, &b);
    return e.path == path || e.path == a || (e.path == b && (any_flag || !recursive || e.recursive != 0));
}
}  // namespace

// A pure text comparison, so both paths must be in the same normal form. With root "/p/lib/" the
// directories "/p/lib" and "/p/lib/a" are within, but "/p/library" is not, because the character
// after the prefix is 'r' and no separator.
zor_boolean basic_directory_within(const char* directory, const char* root)
{
    const std::string d = directory != nullptr ? directory : "";
    std::string r = root != nullptr ? root : "";
    // The size test keeps a root of "/" from being cut to nothing. That root needs the last test
    // of the return below, since no separator follows its prefix in "/p".
    while (r.size() > 1 && (r.back() == '/' || r.back() == '\\'))
        r.pop_back();
    // An empty root would be a prefix of any text; it is taken to hold nothing.
    if (r.empty() || d.compare(0, r.size(), r) != 0)
        return false;
    return d.size() == r.size() || d[r.size()] == '/' || d[r.size()] == '\\' || r == "/";
}

Basic_loc_table& user_loc_table()
{
    // Made on first use and not destroyed at program exit, so its rows are not released while
    // other static objects are going away.
    static auto* table = new Basic_loc_table;
    return *table;
}

Basic_loc_table& system_loc_table()
{
    static auto* table = new Basic_loc_table;
    return *table;
}

BASIC_DEFINE_POOL(Basic_loc_table, "loc_table")

Basic_loc_table::Basic_loc_table() = default;

Basic_loc_table::~Basic_loc_table()
{
    // The locator lists every directory it has an entry of for each file it
    // looks for by number: a directory that only this table used goes with
    // it (clearing keeps the entries for the rows that follow).
    for (Entry& e : entries)
        release(e, !is_process_table());
    entries.clear();
}

Basic_loc_table& Basic_loc_table::operator=(const Basic_loc_table& other)
{
    // Without this test clear() would empty the source before it is read.
    if (&other == this)
        return *this;
    clear();
    // Rows are looked up again by path rather than copied, so that each gets its own counted use.
    // A directory the locator has no entry for is left out of the copy.
    for (const Entry& e : other.entries)
        append_directory(e.path, e.recursive != 0);
    // Has to come after clear(), which resets the flag.
    check_duplicates = other.check_duplicates;
    return *this;
}

BASIC_MEMBER_COPY(Basic_loc_table)

zor_boolean Basic_loc_table::is_process_table() const
{
    // The address decides, not the content: a copy of the user's table is an ordinary value table.
    return this == &user_loc_table() || this == &system_loc_table();
}

zor_boolean Basic_loc_table::is_user_table() const
{
    return this == &user_loc_table();
}

const Basic_loc_table::Entry* Basic_loc_table::entry_at(int position) const
{
    // Positions start at 1; 0, negative numbers and those past the end give null. The pointer
    // leads into entries, so do not keep it across a change of the rows.
    return position >= 1 && position <= get_count() ? &entries[static_cast<std::size_t>(position - 1)] : nullptr;
}

zor_boolean Basic_loc_table::contains(const char* path, zor_boolean recursive) const
{
    for (const Entry& e : entries)
        if (stands_for(e, path, recursive, false))
            return true;
    return false;
}

// Failure shows as a null directory in the returned row. Callers must test for that before they
// store it; the verb serves the trace message only.
Basic_loc_table::Entry Basic_loc_table::make_entry(const char* path, zor_boolean recursive, const char* verb)
{
    Entry e;
    e.path = path;
    e.recursive = recursive ? 1 : 0;
    Zor_type_locator& locator = glob_type_locator();
    // The process's tables are the locator's rows; a table of a value only
    // holds a use of the directory entry.
    e.directory = is_process_table() ? locator.add_table_row(path, recursive, is_user_table())
                                     : locator.find_or_create_entry(path, false, false);
    if (e.directory == nullptr) {
        if (fut_trace_on) {
            mes_printf("Unable to %s directory %s in location table, directory doesn't exist !\n", verb, path);
            mes_flush();
        }
        return e;
    }
    // The count chosen here by the recursive flag is the one release lowers by the row's own flag,
    // so that flag must not change while the row holds its directory.
    if (!is_process_table())
        ++(recursive ? e.directory->nr_rec : e.directory->nr_refs);
    return e;
}

void Basic_loc_table::append_directory(const char* path, zor_boolean recursive)
{
    if (contains(path, recursive))
        return;
    Entry e = make_entry(path, recursive, "append");
    if (e.directory != nullptr)
        entries.push_back(e);
}

void Basic_loc_table::insert_directory(const char* path, zor_boolean recursive)
{
    if (contains(path, recursive))
        return;
    Entry e = make_entry(path, recursive, "insert");
    if (e.directory != nullptr)
        entries.insert(entries.begin(), e);
}

void Basic_loc_table::insert_directory_at(const char* path, int position, zor_boolean recursive)
{
    if (contains(path, recursive))
        return;
    if (position <= 1) {
        insert_directory(path, recursive);
        return;
    }
    // With two rows, position 3 passes and lands at the end, while position 4 would leave a gap
    // and is ignored.
    if (get_count() < position - 1)
        return;
    Entry e = make_entry(path, recursive, "insert");
    if (e.directory != nullptr)
        entries.insert(entries.begin() + (position - 1), e);
}

void Basic_loc_table::append_counted(const char* path, Zor_type_locator_entry* directory)
{
    // The use must already be counted by the caller: nothing is added here, yet release lowers
    // nr_refs for this row later.
    if (directory == nullptr || contains(path, false))
        return;
    entries.push_back(Entry{path, 0, directory});
}

// Gives back the row's one use. With drop_unused set, a directory that neither count holds any
// more leaves the locator too.
void Basic_loc_table::release(Entry& e, zor_boolean drop_unused)
{
    if (e.directory == nullptr)
        return;
    int& uses = e.recursive != 0 ? e.directory->nr_rec : e.directory->nr_refs;
    if (uses > 0)
        --uses;
    if (drop_unused && e.directory->nr_rec == 0 && e.directory->nr_refs == 0)
        glob_type_locator().remove_entry(e.directory);
    // Makes a second release of the same row do nothing, and keeps no pointer to an entry that may
    // just have been removed.
    e.directory = nullptr;
}

void Basic_loc_table::remove_directory(const char* path)
{
    if (!contains(path, false))
        return;
    // Takes out the first matching row and stops, as erase makes the iterator invalid. The release
    // must come before it, while the row still exists.
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (stands_for(*it, path, false, true)) {
            release(*it, true);
            entries.erase(it);
            return;
        }
}

void Basic_loc_table::clear()
{
    // Locator entries stay even when their count falls to zero, so a refill such as the one in
    // operator= finds them again.
    for (Entry& e : entries)
        release(e, false);
    entries.clear();
    check_duplicates = false;
}

zor_boolean Basic_loc_table::covers(const char* path) const
{
    Zor_dynstring directory;
    // If the path cannot be normalised, the text as given is compared instead.
    if (!fut_normalize_dirname(Zor_dynstring(path != nullptr ? path : ""), &directory, true))
        directory = path != nullptr ? path : "";
    // A recursive row for "/p/lib" covers "/p/lib/a" as well; a plain row covers "/p/lib" alone.
    // The comparison uses the locator's full path, not the row's spelling.
    for (const Entry& e : entries) {
        if (e.directory == nullptr)
            continue;
        if (e.recursive != 0 ? basic_directory_within(directory, e.directory->full_path)
                             : directory == e.directory->full_path)
            return true;
    }
    return false;
}

zor_boolean Basic_loc_table::is_covered_by_recursive(int position) const
{
    const Entry* entry = entry_at(position);
    if (entry == nullptr || entry->directory == nullptr)
        return false;
    // The row itself is left out, as a recursive one would otherwise cover itself. Two recursive
    // rows for one directory cover each other, until one of them is removed.
    for (const Entry& e : entries)
        if (&e != entry && e.recursive != 0 && e.directory != nullptr &&
            basic_directory_within(entry->directory->full_path, e.directory->full_path))
            return true;
    return false;
}

// After a removal the later rows move down by one, so a caller walking upwards has to test the
// same position again.
zor_boolean Basic_loc_table::remove_if_covered(int position)
{
    if (!is_covered_by_recursive(position))
        return false;
    Entry& e = entries[static_cast<std::size_t>(position - 1)];
    release(e, true);
    entries.erase(entries.begin() + (position - 1));
    return true;
}

int Basic_loc_table::index_of(const char* path) const
{
    // Compares the exact spelling, unlike contains: "lib" does not find a row "lib/". The result
    // starts at 1, and 0 means not found.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (path != nullptr && entries[i].path == path)
            return static_cast<int>(i) + 1;
    return 0;
}

zor_boolean Basic_loc_table::symbolise_entries()
{
    // The new rows are gathered in a table of their own because entries is being walked. Paths
    // that become equal in symbolic form merge into one row, as append_directory skips what is
    // already contained.
    Basic_loc_table symbolic;
    bool changed = false;
    for (const Entry& e : entries) {
        Zor_dynstring s;
        fut_symbolic_filename(e.path, &s);
        changed = changed || s != e.path;
        symbolic.append_directory(s, e.recursive != 0);
    }
    COPY(&symbolic, 0);
    return changed;
}

zor_boolean Basic_loc_table::fix_library_entries(const char* old_library, const char* new_library)
{
    bool changed = false;
    for (Entry& e : entries) {
        const char* p = e.path.content();
        // Rows naming the library directory itself are meant to follow the new library and stay as
        // they are.
        if (p[0] != '+' || e.path == "+" || e.path == "+/" || e.path == "+\\")
            continue;
        fut_set_lib(old_library);
        Zor_dynstring expanded = e.path;
        fut_extend_filename(expanded);
        if (!fut_test_access_rights(expanded, 'e'))
            continue;
        fut_set_lib(new_library);
        Zor_dynstring under_new = e.path;
        fut_extend_filename(under_new);
        // A row is made fixed only if its file exists under the old library and not under the new
        // one. With "/old/parts" present and "/new/parts" absent, "+/parts" becomes "/old/parts".
        if (fut_test_access_rights(under_new, 'e'))
            continue;
        fut_set_lib(old_library);
        e.path = expanded;
        changed = true;
    }
    return changed;
}

void Basic_loc_table::print(const char* title) const
{
    mes_printf("%s\n\n", title != nullptr ? title : "contents Basic_loc_table");
    for (std::size_t i = 0; i < entries.size(); ++i)
        mes_printf("Entry No.%2d: %-30s  recursive:%d  Zor_type_locator_entry=%-25s\n", static_cast<int>(i) + 1,
                   entries[i].path.content(), entries[i].recursive != 0 ? 1 : 0,
                   entries[i].directory != nullptr ? entries[i].directory->full_path.content() : "");
    mes_printf("\n");
    mes_flush();
}

zor_boolean Basic_loc_table::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* c = cell->deref();
    // A string cell is accepted only as "NULL", and the table then keeps its rows.
    if (const char* text = kex_get_string_readonly(c))
        return std::string(text) == "NULL";
    if (!kex_init_group_read(c))
        return false;
    // The old rows are gone from here on: a malformed element further down returns false and
    // leaves the rows read before it.
    clear();
    element_pointer at = nullptr;
    for (kex_group_get_first(c, &at); at != nullptr; kex_group_next(&at)) {
        element_pointer part = nullptr;
        const char* path = nullptr;
        bool recursive = false;
        if (kex_group_length(at) != 2 || !kex_group_get_first(at, &part) || !kex_read_string(part, &path) ||
            !kex_group_next(&part) || !kex_read_boolean(part, &recursive))
            return false;
        append_directory(path, recursive);
    }
    return true;
}

void Basic_loc_table::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // This rewrites the table itself, not just the output, so the rows hold symbolic paths
    // afterwards.
    symbolise_entries();
    kex_init_group_return(cell);
    for (const Entry& e : entries) {
        Kex_symbol_rec pair;
        kex_init_group_return(&pair);
        basic_store_string(&pair, e.path);
        basic_store_boolean(&pair, e.recursive != 0);
        kex_store_group_symbol(cell, &pair);
    }
}

zor_boolean Basic_loc_table::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    const int version = basic_record_version(input);
    if (in == nullptr || version < 0 || version > 3)
        return false;
    Basic_loc_table& user = user_loc_table();
    // A zero byte announces another row and any other value ends the list. Nothing is cleared
    // first, so the rows add to those already present.
    while (in->get_char() == 0 && !in->read_error()) {
        Zor_dynstring path;
        if (!in->get_string(path))
            return false;
        // The flag byte exists from version 2 on. The version must be tested first, or an older
        // file would lose the first byte of its next row.
        const bool recursive = version >= 2 && in->get_char() != 0;
        if (in->read_error())
            return false;
        if (version == 3)
            append_directory(path, recursive);
        else {
            // Models of older versions carried their table into the user's.
            user.remove_directory(path);
            // Removing first puts the row at the end with the flag from the file; append_directory
            // alone would skip a path that is already there.
            user.append_directory(path, recursive);
        }
    }
    if (version == 0) {
        user.remove_directory("+");
        user.append_directory("+", false);
    }
    return !in->read_error();
}

zor_boolean Basic_loc_table::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    // The layout is that of version 3: zero byte, path and flag for each row, then a closing 1.
    for (const Entry& e : entries) {
        out->put_char(0);
        out->put_string(e.path);
        out->put_char(e.recursive != 0 ? 1 : 0);
    }
    return out->put_char(1);
}

BASIC_NODE_OF(Basic_loc_table, n_basic_loc_table)
BASIC_STUB_COMPARISON(Basic_loc_table)
