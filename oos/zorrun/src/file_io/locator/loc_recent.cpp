/*
 * Keeps the list of recently used model files, one shared list in memory with the oldest entry
 * first, and its copy in the user's config directory. Paths enter through Add, which normalizes
 * them and moves a known path to the end; changes reach the file only when the caller asks for a
 * write. Sorting and parsing work directly on the shared list, so code that needs the former
 * contents saves and restores them. Opening a file goes through a single shared request, which
 * request_open fills and open_pending_file carries out.
 */
#include "file_io/loc_recent.h"

#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"

#include "dbm/dbm_models.h"
#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr char edit_script[] = "#/basic/kex/recent_file_list.kex";

// Null and empty input give an empty name, which Add takes as nothing to do. A path that cannot be
// normalized is kept as given.
Zor_dynstring normalized(const char* path)
{
    Zor_dynstring result;
    if (path == nullptr || *path == 0)
        return result;
    if (!fut_normalize_dirname(Zor_dynstring(path), &result, false))
        result = path;
    return result;
}

std::string trimmed(const std::string& s)
{
    const char* blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A copy of the names, so that callers can remove entries or rebuild the list while they go
// through it.
std::vector<std::string> paths()
{
    std::vector<std::string> all;
    for (loc_string_node* n = ZorRecentFileList::list().head(); n != nullptr; n = n->next)
        all.emplace_back(n->text.content());
    return all;
}

// The dot must lie beyond the first character of the last path part. In "/a/m.x" the slash is at 2
// and the dot at 4, which gives "x"; in "/a/.x" the dot at 3 is not greater than 3, so there is no
// extension. A dot in a directory name does not count either.
std::string extension_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) ? path.substr(dot + 1) : "";
}

std::string base_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// Built on first use, which makes it usable from other static initialisers. Callers get the list
// itself and not a copy.
loc_string_list& ZorRecentFileList::list()
{
    static loc_string_list files;
    return files;
}

Loc_open_request& loc_open_request()
{
    static Loc_open_request request;
    return request;
}


zor_boolean ZorRecentFileList::get_config_filename(Zor_dynstring* name)
{
    if (name == nullptr) {
        mes_printf("ERROR: wrong call of function ZorRecentFileList::get_config_filename.\n");
        mes_flush();
        return false;
    }
    const Zor_dynstring dir = loc_config_dir(true);
    if (dir.is_empty()) {
        mes_printf("ERROR: ZorRecentFileList::get_config_filename - unable to access config directory / user.\n");
        mes_flush();
        return false;
    }
    *name = dir + "/" + "RecentFileList.lta";
    return true;
}

zor_boolean ZorRecentFileList::write_to_buffer(Zor_dynstring* text)
{
    if (text == nullptr) {
        mes_printf("ERROR: wrong call of function ZorRecentFileList::write_to_buffer.\n");
        mes_flush();
        return false;
    }
    *text = "";
    for (loc_string_node* n = list().head(); n != nullptr; n = n->next) {
        *text += n->text;
        *text += "\n";
    }
    return true;
}

zor_boolean ZorRecentFileList::write_to_file()
{
    Zor_dynstring name;
    if (!get_config_filename(&name)) {
        mes_printf("ERROR: ZorRecentFileList::write_to_file - get_config_filename failed.\n");
        mes_flush();
        return false;
    }
    Zor_dynstring text;
    if (!write_to_buffer(&text)) {
        mes_printf("ERROR: ZorRecentFileList::write_to_file - write_to_buffer failed.\n");
        mes_flush();
        return false;
    }
    // Written beside the old file and renamed over it when complete (an
    // unchanged list is left alone).
    if (!fut_write_file_if_changed(name, text.content(), text.strlen())) {
        if (list().is_empty())
            mes_printf("ERROR: ZorRecentFileList::write_to_file - failed to make file %s empty..\n", name.content());
        else
            mes_printf("ERROR: ZorRecentFileList::write_to_file - fut_write_file failed.\n");
        mes_flush();
        return false;
    }
    return true;
}

// If the file cannot be read, the list in memory stays as it was. An empty file, on the other
// hand, empties the list and counts as success.
zor_boolean ZorRecentFileList::read_from_file()
{
    Zor_dynstring name;
    if (!get_config_filename(&name)) {
        mes_printf("ERROR: ZorRecentFileList::read_from_file - get_config_filename failed.\n");
        mes_flush();
        return false;
    }
    char* text = nullptr;
    int32_t length = 0;
    if (!fut_read_file(name, &text, &length)) {
        delete[] text;
        return false;
    }
    list().make_empty();
    if (length > 0 && !read_from_buffer(text, length)) {
        mes_printf("ERROR: ZorRecentFileList::read_from_file - read_from_buffer failed.\n");
        mes_flush();
    }
    delete[] text;
    return true;
}

// Replaces the list with the lines of the text, oldest first as they were written. Carriage
// returns are dropped, blanks around a path are cut, and empty lines are skipped: "/a\r\n /b
// \n\n/c" gives /a, /b and /c. The last line needs no line feed.
zor_boolean ZorRecentFileList::read_from_buffer(const char* text, int32_t length)
{
    list().make_empty();
    if (text == nullptr || length <= 0)
        return true;
    std::string s(text, static_cast<std::size_t>(length));
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    std::size_t start = 0;
    while (start <= s.size()) {
        const auto end = s.find('\n', start);
        const std::string part = trimmed(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Added without writing, since this may run while the list file is being loaded.
        if (!part.empty())
            Add(part.c_str(), false);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

zor_boolean ZorRecentFileList::Add(const char* path, zor_boolean write)
{
    const Zor_dynstring normal = normalized(path);
    // Null and empty paths end here as a success, so path can be turned into a std::string below.
    if (normal.is_empty())
        return true;
    // The list file holds one path a line, read back trimmed: a path that
    // would not come back as it is is not taken.
    for (const std::string& text : {std::string(path), std::string(normal.content())})
        if (text.find_first_of("\r\n") != std::string::npos || trimmed(text) != text)
            return false;
    // Removing before appending keeps each path once and makes it the newest: /a, /b, /c with /a
    // added again becomes /b, /c, /a.
    list().remove(normal);
    list().append(normal, false);
    if (write)
        write_to_file();
    return true;
}

zor_boolean ZorRecentFileList::Add(const Zor_value* file_name, zor_boolean write)
{
    // The cast gives null both for a null pointer and for a value of another type, so one test
    // covers the two.
    const auto* name = dynamic_cast<const Zor_symbolic_name*>(file_name);
    if (name == nullptr) {
        mes_printf("ERROR: wrong call of function ZorRecentFileList::Add.\n");
        mes_flush();
        return false;
    }
    return Add(name->get_extended_name(), write);
}

zor_boolean ZorRecentFileList::Remove(const char* path, zor_boolean write)
{
    list().remove(normalized(path));
    if (write)
        write_to_file();
    return true;
}

// With invalid_only set, entries go that cannot be read or that are directories; otherwise
// everything goes.
zor_boolean ZorRecentFileList::Clean(zor_boolean invalid_only, zor_boolean write)
{
    const int before = list().count();
    if (!invalid_only) {
        list().make_empty();
    } else if (!list().is_empty()) {
        for (const std::string& p : paths())
            if (!loc_check_file_access(p.c_str(), 'r', false) || fut_is_directory(p.c_str()))
                list().remove(p.c_str());
    }
    // Cleaning only takes entries away, so an equal count means an unchanged list and no write is
    // needed.
    if (write && before != list().count())
        write_to_file();
    return true;
}

// Reorders the shared list itself. Null, empty and "date" reverse it: entries are kept oldest
// first, so the result is newest first. Calling it twice with "date" therefore restores the old
// order.
zor_boolean ZorRecentFileList::Sort(const char* method)
{
    const std::string m = method != nullptr ? method : "";
    std::vector<std::string> all = paths();
    if (m.empty() || m == "date") {
        std::reverse(all.begin(), all.end());
    } else if (m == "name") {
        std::sort(all.begin(), all.end());
    } else if (m == "type") {
        std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
            const std::string x = extension_of(a), y = extension_of(b);
            // Paths with the same extension are ordered by their full name, so the result does not
            // depend on the former order.
            return x != y ? x < y : a < b;
        });
    } else if (m == "basename") {
        std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
            const std::string x = base_of(a), y = base_of(b);
            return x != y ? x < y : a < b;
        });
    } else {
        // An unknown method is no error; the order stays as it is.
        return true;
    }
    list().make_empty();
    for (const std::string& p : all)
        list().append(p.c_str(), false);
    return true;
}

// Gives the newest entries, sorted by method, and leaves the shared list as it was. With five
// entries and number 2, the loop takes those at index 3 and 4, and "date" returns 4 before 3. Zero
// or a number above five takes all five, and a negative number takes none.
zor_boolean ZorRecentFileList::Read(loc_string_list& result, int number, const char* method)
{
    result.make_empty();
    const std::vector<std::string> all = paths();
    const int n = static_cast<int>(all.size());
    int take = number == 0 || number > n ? n : number;
    if (number < 0)
        take = 0;
    // Sorting works on the list itself: sort a copy of the last entries.
    loc_string_list saved;
    saved.copy(list());
    list().make_empty();
    for (int i = n - take; i < n; ++i)
        list().append(all[static_cast<std::size_t>(i)].c_str(), false);
    const zor_boolean sorted = Sort(method);
    // The sorted entries have to be copied out before the next line overwrites them with the saved
    // list.
    result.copy(list());
    list().copy(saved);
    if (!sorted) {
        mes_printf("ERROR: ZorRecentFileList::Read - ZorRecentFileList::Sort has failed.\n");
        mes_flush();
    }
    return sorted;
}

// The list is emptied before the group is looked at, so it is empty after a failure as well;
// callers that still need it keep a copy. The first element that is not a string ends the reading,
// and the names before it stay with a result of true.
zor_boolean ZorRecentFileList::read_from_symbol(const Kex_symbol_rec* group)
{
    list().make_empty();
    element_pointer at = nullptr;
    if (!kex_group_get_first(group, &at)) {
        kex_command_error("ERROR: ZorRecentFileList::read_from_symbol - wrong syntax.\n       Syntax: { string filename1, "
                          "string filename2, ... string filenameN }",
                          999);
        return false;
    }
    do {
        const char* text = kex_get_string_readonly(at);
        if (text == nullptr)
            break;
        Add(text, false);
    } while (kex_group_next(&at));
    return true;
}

// Lets a KEX script edit the list. The script gets its own local path and a number as arguments,
// and the edit counts as accepted if data is found in glob_zor_heap under that number's address
// afterwards. Then the list is read again from its file; otherwise the copy taken before the run
// is put back.
zor_boolean ZorRecentFileList::Edit()
{
    Zor_dynstring path(edit_script);
    fut_extend_filename(path);
    Zor_value* name = nullptr;
    zor_node_rec* kex_kind = dbm_blob_kind("kex");
    if (!loc_string_to_symb_name(&name, path, kex_kind) || name == nullptr) {
        mes_printf("ERROR: ZorRecentFileList::Edit - loc_string_to_symb_name failed for '#/basic/kex/resent_file_list.kex'.\n");
        mes_flush();
        return false;
    }
    Zor_dynstring local;
    if (!loc_preread_zor_blob(true, name, 0, &local, kex_kind)) {
        mes_printf("ERROR: ZorRecentFileList::Edit - loc_preread_zor_blob failed for '#/basic/kex/resent_file_list.kex'.\n");
        mes_flush();
        delete name;
        return false;
    }
    loc_string_list saved;
    saved.copy(list());
    // Static, so its address is a key that no other object shares while the program runs.
    static char tag;
    const void* id = &tag;
    char number[32];
    std::snprintf(number, sizeof number, "%ld", reinterpret_cast<long>(id));
    // These strings own the characters that argv points to, so they must outlive the script call.
    std::string args[2] = {local.content(), number};
    char* argv[3] = {args[0].data(), args[1].data(), nullptr};
    loc_set_access(name, kex_kind, nullptr, 0);
    const int status = fut_kex_kex(local, 2, argv);
    // Access is given back and the pre-read file released before the status is examined, so a
    // failed script leaves neither behind. The name is deleted last because both calls still use
    // it.
    loc_unset_access(name, kex_kind, 0);
    loc_postread_zor_blob(local, name, kex_kind);
    delete name;
    if (status == -3) {
        mes_printf("ERROR: ZorRecentFileList::Edit - executing kex file '#/basic/kex/resent_file_list.kex' returned error code -3.\n");
        mes_flush();
        return false;
    }
    const bool accepted = glob_zor_heap.get_data(id, id, id) != nullptr;
    if (accepted) {
        // Taken out at once, because the key is the same for every edit and a leftover entry would
        // make the next one look accepted.
        glob_zor_heap.remove_data(id, id, id);
        read_from_file();
    } else {
        list().copy(saved);
    }
    write_to_file();
    return accepted;
}

// Files the request and has the display post its open events. The outcome is read as soon as that
// call returns, so open_pending_file must have run by then for the value to belong to this path.
zor_boolean ZorRecentFileList::request_open(const char* path)
{
    Loc_open_request& request = loc_open_request();
    request.file = path != nullptr ? path : "";
    request.pending = true;
    fil_display().post_open_events();
    return request.outcome;
}

// Loads the requested file, read-only if it cannot be written or if it is of a lockable type and
// reserved. A file that cannot be read is not tried at all. Any failure takes the path off the
// recent list, saves the list and tells the user.
zor_boolean ZorRecentFileList::open_pending_file()
{
    Loc_open_request& request = loc_open_request();
    // A copy, since the request's own name is cleared at the end while the path is still needed
    // for loading and for the message.
    Zor_dynstring path = request.file;
    fut_extend_filename(path);
    const bool readable = loc_check_file_access(path, 'r', false);
    bool read_only = readable && !loc_check_file_access(path, 'w', false);
    if (readable && !read_only) {
        // Keeps the type and reservation checks quiet. The former visualiser is put back before
        // loading, which silences messages again for itself, so the failure message below can be
        // shown.
        message_visualiser saved = disable_messages();
        zor_node_rec* type = glob_type_locator().get_file_type(path);
        if (glob_type_locator().is_lockable_type(type) && glob_type_locator().is_reserved(path, "", nullptr))
            read_only = true;
        enable_messages(saved);
    }
    bool outcome = false;
    if (readable) {
        message_visualiser saved = disable_messages();
        outcome = fil_basic().load_model(path, read_only);
        enable_messages(saved);
    }
    if (!outcome) {
        Remove(path, true);
        loc_report_message(nullptr, 57, MES_ERROR,
                           "INFO: file '%s'\n      could not be loaded.\n      Was removed from the most recently used "
                           "(MRU) file list.",
                           path);
    }
    // Stored for request_open, which returns it to its caller; clearing the name and the pending
    // mark then ends the request.
    request.outcome = outcome;
    request.file = "";
    request.pending = false;
    return outcome;
}
