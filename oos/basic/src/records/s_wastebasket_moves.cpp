// What the waste-basket does with files: moving them in under a stored
// name of their own, back to where they came from, deleting them for good,
// and undoing the last moves.

#include "basic_records/v_lockinfo.h"
#include "basic_records/v_waste_rec.h"

#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void report(int number, const char* text, const char* argument = nullptr)
{
    mes_report_error(basic_application(), number, MES_ERROR, text, argument);
}

bool exists(const char* path)
{
    struct stat st {};
    return ::lstat(path, &st) == 0;
}

// Moves a file to a name that must not exist yet: a rename that never
// replaces, or across file systems a copy into a new file made
// exclusively, after which the source goes.
bool move_no_replace(const char* from, const char* to, bool report_errors)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS) {
        struct stat st {};
        const int in = ::open(from, O_RDONLY | O_CLOEXEC);
        const int out = in >= 0 && ::fstat(in, &st) == 0
                            ? ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777)
                            : -1;
        bool copied = out >= 0 && fut_copy_descriptor(in, out);
        if (out >= 0 && ::close(out) != 0)
            copied = false;
        if (in >= 0)
            ::close(in);
        if (copied && ::unlink(from) == 0)
            return true;
        if (out >= 0)
            ::unlink(to);
    }
    if (report_errors)
        mes_printf("ERROR: moving %s to %s failed: %s\n", from, to, std::strerror(errno));
    return false;
}

bool keepable(const char* path)
{
    return std::strchr(path, ' ') == nullptr && std::strchr(path, '|') == nullptr;
}

std::string in_directory(const char* directory, const char* name)
{
    return std::string(directory) + "/" + name;
}

// The entry of the table with that source path and stored name.
bool has_entry(const std::vector<Zor_dynstring>& entries, const char* source, const char* stored)
{
    for (const Zor_dynstring& e : entries) {
        Zor_dynstring s, n;
        if (basic_waste_split(e, &s, &n) && s == source && n == stored)
            return true;
    }
    return false;
}
}  // namespace

Zor_dynstring Basic_waste_rec::stored_name_for(const char* path) const
{
    Zor_dynstring directory;
    get_waste_dir(&directory);
    char prefix[160];
    int32_t words[4] = {0, 0, 0, 0};
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    if (glob_type_locator().is_zor_model(path, words, &identification, &type, false)) {
        std::snprintf(prefix, sizeof prefix, "f_%x_%x_%x_%x.", static_cast<uint32_t>(words[0]),
                      static_cast<uint32_t>(words[1]), static_cast<uint32_t>(words[2]), static_cast<uint32_t>(words[3]));
    } else {
        const char* slash = std::strrchr(path, '/');
        std::string base = slash != nullptr ? slash + 1 : path;
        for (char& c : base)
            if (c == '.')
                c = '_';
        std::snprintf(prefix, sizeof prefix, "%.140s.", base.c_str());
    }
    // The first counter whose name no entry holds and no file in the
    // directory has: a table that lost an entry never costs a stored file.
    for (int counter = 1;; ++counter) {
        const std::string name = std::string(prefix) + std::to_string(counter);
        bool taken = false;
        for (const Zor_dynstring& e : entries)
            if (std::strstr(e, name.c_str()) != nullptr) {
                taken = true;
                break;
            }
        if (!taken && !directory.is_empty() && exists(in_directory(directory, name.c_str()).c_str()))
            taken = true;
        if (!taken)
            return Zor_dynstring(name.c_str());
    }
}

zor_boolean Basic_waste_rec::put_file(const char* path, zor_boolean save, zor_boolean report_moves,
                                      zor_boolean record_undo)
{
    Basic_waste_quiet quiet;
    put_name = "";
    if (path == nullptr || path[0] == 0)
        return false;
    const Zor_dynstring source = basic_normalised_file(path);
    if (!loc_check_file_access(source, 'r', true) || !loc_check_file_access(source, 'w', true))
        return false;
    if (fut_is_directory(source) || fut_is_symbolic_link(source)) {
        report(42, "Directories and links cannot be moved into the waste-basket");
        return false;
    }
    if (!keepable(source)) {
        report(42, "File  %s  cannot be moved into the waste-basket: its path holds a blank or a '|'", source);
        return false;
    }
    zor_node_rec* kind = glob_type_locator().get_file_kind(source);
    if (Basic_lockinfo::is_lockable_kind(kind) && basic_lockinfo().warn_if_reserved(source, true))
        return false;
    Zor_dynstring directory;
    if (!get_waste_dir(&directory))
        return false;
    load_table();
    const Zor_dynstring stored = stored_name_for(source);
    if (!move_no_replace(source, in_directory(directory, stored).c_str(), report_moves))
        return false;
    put_name = stored;
    basic_list_add(entries, source + " " + stored);
    if (record_undo)
        undo_list.push_back(source + " " + stored + " p");
    if (save)
        save_table();
    return true;
}

zor_boolean Basic_waste_rec::restore_file(const char* entry, zor_boolean save, zor_boolean report_moves,
                                          zor_boolean record_undo)
{
    Basic_waste_quiet quiet;
    restore_name = "";
    Zor_dynstring source, stored, directory;
    if (!basic_waste_split(entry, &source, &stored) || !get_waste_dir(&directory))
        return false;
    load_table();
    // Only an entry of this basket, as it stands in the table.
    if (!has_entry(entries, source, stored))
        return false;
    const Zor_dynstring target = basic_normalised_file(source);
    if (exists(target)) {
        report(43, "Restoring from the waste-basket failed:\ntarget file %s already exists", target);
        return false;
    }
    if (!loc_check_file_access(target, 'c', true))
        return false;
    if (!move_no_replace(in_directory(directory, stored).c_str(), target, report_moves))
        return false;
    restore_name = stored;
    if (record_undo)
        undo_list.push_back(target + " " + stored + " r");
    std::vector<Zor_dynstring> kept;
    for (const Zor_dynstring& e : entries) {
        Zor_dynstring s, n;
        basic_waste_split(e, &s, &n);
        if (n != stored)
            basic_list_add(kept, e);
    }
    entries = kept;
    if (save)
        save_table();
    return true;
}

zor_boolean Basic_waste_rec::delete_file(const char* entry, zor_boolean save, zor_boolean report_failure)
{
    Basic_waste_quiet quiet;
    clean_name = "";
    Zor_dynstring source, stored, directory;
    if (!basic_waste_split(entry, &source, &stored) || !get_waste_dir(&directory))
        return false;
    load_table();
    auto found = entries.end();
    for (auto it = entries.begin(); it != entries.end() && found == entries.end(); ++it) {
        Zor_dynstring s, n;
        if (basic_waste_split(*it, &s, &n) && n == stored)
            found = it;
    }
    if (found == entries.end())
        return false;
    if (::unlink(in_directory(directory, stored).c_str()) != 0) {
        if (report_failure)
            report(44, "Delete failed: no write access for file\n%s", source);
        return false;
    }
    clean_name = stored;
    entries.erase(found);
    if (save)
        save_table();
    return true;
}

zor_boolean Basic_waste_rec::delete_all()
{
    load_table();
    const std::vector<Zor_dynstring> all = entries;
    bool every = true;
    for (const Zor_dynstring& e : all)
        if (!delete_file(e, true, false)) {
            every = false;
            break;
        }
    save_table();
    return every;
}

zor_boolean Basic_waste_rec::undo_last()
{
    if (undo_list.empty())
        return false;
    const Zor_dynstring line = undo_list.back();
    Zor_dynstring path, stored;
    basic_waste_split(line, &path, &stored);
    const char* letter = std::strrchr(line, ' ');
    bool done = false;
    if (letter != nullptr && std::strcmp(letter + 1, "p") == 0)
        done = restore_file(path + " " + stored, true, false, false);
    else
        done = put_file(path, true, false, false);
    undo_list.pop_back();
    std::vector<Zor_dynstring> kept;
    for (const Zor_dynstring& l : undo_list)
        basic_list_add(kept, l);
    undo_list = kept;
    return done;
}
