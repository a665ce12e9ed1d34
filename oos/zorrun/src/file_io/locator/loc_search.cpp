// Recognising typed files and finding a file again by its identification
// number: the remembered name, the filename memory, the directories of the
// location table by base name and by content, and finally the user.

#include "locator/loc_model_access.h"
#include "file_io/fil_ud_table.h"
#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// The mark is 15 characters long, so the 17 bytes that is_zor_model reads first are enough to
// recognise it.
constexpr char typed_text_mark[] = "//Zor_file_type";
constexpr int typed_text_head = 85;

// Succeeds only when the full n bytes arrive, so a short read counts as a failure. A negative n is
// refused before the cast, which would turn it into a huge unsigned count.
bool read_at(int fd, char* bytes, int64_t n)
{
    return n >= 0 && fut_read_fully(fd, bytes, static_cast<std::size_t>(n), 0) == n;
}

// Walks the enum fields along their right links and returns the schema node itself, so that
// matches can later compare types by address. Fields without a name are passed over, and an
// unknown name gives null.
zor_node_rec* blob_type_named(const std::string& name)
{
    zor_node_rec* enumeration = dbm_find_node(appl_enums_of_application, "zor_blob_type_enum");
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enumeration); f != nullptr; f = f->right)
        if (f->name != nullptr && name == f->name)
            return f;
    return nullptr;
}

// A model file's header may name any schema node: only a file type makes
// it one of this system's files.
bool is_blob_type(const zor_node_rec* node)
{
    // The comparison is by node address, not by name: a node of the same name elsewhere in the
    // schema does not pass.
    zor_node_rec* enumeration = dbm_find_node(appl_enums_of_application, "zor_blob_type_enum");
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enumeration); f != nullptr; f = f->right)
        if (f == node)
            return true;
    return false;
}

// "//Zor_file_type" ":" name "id" ":" four numbers, in the first 85 bytes.
bool parse_typed_text(const char* head, std::string& name, int32_t words[4])
{
    // The head is raw file content without a terminating zero. Copying exactly 85 bytes into a
    // string supplies the terminator that strtol needs below, and the bounds tests on at keep the
    // other steps inside the text.
    std::string text(head, typed_text_head);
    // The caller has already compared the mark, so parsing starts just behind it, at position 15.
    std::size_t at = std::strlen(typed_text_mark);
    auto skip = [&]() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    };
    auto symbol = [&](char c) {
        skip();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    };
    // Takes letters, digits and underscores. A word that is empty or begins with a digit is
    // refused, although at has moved on by then; this does no harm because the caller gives up at
    // the first failure.
    auto word = [&](std::string& out) {
        skip();
        const std::size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
            ++at;
        out = text.substr(start, at - start);
        return !out.empty() && !std::isdigit(static_cast<unsigned char>(out[0]));
    };
    std::string id;
    // The operands run from left to right and each moves at forward, so their order is the
    // grammar. With ": abc id: 12, 0x1F 3 4" behind the mark, name becomes "abc" and words becomes
    // 12, 31, 3, 4.
    if (!symbol(':') || !word(name) || !word(id) || id != "id" || !symbol(':'))
        return false;
    for (int i = 0; i < 4; ++i) {
        skip();
        // The comma between two numbers is optional, blanks alone separate them too. Before the
        // first number a comma is not skipped, so strtol finds no digits there and the parse
        // fails.
        if (i > 0 && at < text.size() && text[at] == ',')
            ++at;
        skip();
        const char* start = text.c_str() + at;
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old value would
        // look like an error here.
        errno = 0;
        // Base 0 lets the prefix decide: "31" and "0x1F" give the same value, while "010" is octal
        // and gives 8.
        const long value = std::strtol(start, &end, 0);
        if (end == start || errno != 0)
            return false;
        // Narrowed to 32 bits. Where long has 64 bits, a word written unsigned as 4294967295
        // passes strtol and becomes -1 here.
        words[i] = static_cast<int32_t>(value);
        at += static_cast<std::size_t>(end - start);
    }
    return true;
}

// Relates a compressed number to the four words found in a file. The id manager's direct
// comparison comes first; if it fails, the words that id_matches_session delivers for the number
// must equal the file's words one by one.
bool same_words(int32_t number, const int32_t words[4])
{
    if (glob_id_manager.number_matches(number, words))
        return true;
    int32_t object_words[4];
    return glob_id_manager.id_matches_session(number, object_words) && object_words[0] == words[0] &&
           object_words[1] == words[1] && object_words[2] == words[2] && object_words[3] == words[3];
}

Zor_dynstring directory_of(const char* path)
{
    Zor_dynstring directory, base;
    fut_get_dirname_basename(Zor_dynstring(path), &directory, &base);
    return directory;
}

Zor_dynstring base_of(const char* path)
{
    Zor_dynstring directory, base;
    fut_get_dirname_basename(Zor_dynstring(path), &directory, &base);
    return base;
}

// Adds a slash unless the directory already ends in a slash or backslash, so "/a" and "/a/" both
// give "/a/x" for the name "x". The test for length 0 comes first because path[n - 1] would
// otherwise index before the start.
Zor_dynstring join(const Zor_dynstring& directory, const char* name)
{
    Zor_dynstring path = directory;
    const int n = path.strlen();
    if (n == 0 || (path[n - 1] != '/' && path[n - 1] != '\\'))
        path += "/";
    path += name;
    return path;
}

bool box_stopped(void* box) { return fil_display().stop_pressed(box); }

// Batch mode counts as having no display, even if the display interface would report one. The
// searches then take the first fitting file instead of collecting candidates for a choice.
bool has_display() { return !fut_batch && fil_display().has_display(); }

bool dialog_active() { return fil_display().dialog_active(); }
}  // namespace

// ---- recognising ----------------------------------------------------------------------------------

zor_boolean Zor_type_locator::is_zor_model(const char* path, int32_t words[4], int32_t* identification,
                                           zor_node_rec** type, zor_boolean register_it)
{
    // Results are gathered in locals and handed out only after recognition, so a failed call
    // leaves words and identification as they were. The exception is type, which is set to null at
    // the start. Each output pointer may be null.
    int32_t w[4] = {0, 0, 0, 0};
    zor_node_rec* found = nullptr;
    int32_t raw = -1;
    if (type != nullptr)
        *type = nullptr;
    if (path == nullptr || *path == 0)
        return false;
    Zor_dynstring name(path);
    fut_extend_filename(name);
    // O_NONBLOCK keeps the open from waiting when the name belongs to a pipe without a writer,
    // which can happen because the directory search tries whatever names it finds. O_CLOEXEC keeps
    // the descriptor out of programs started meanwhile.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    // The type is tested on the open descriptor, so it describes the same file that is read below.
    // Files under 17 bytes are refused because the first read needs that many.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 17) {
        ::close(fd);
        return false;
    }
    char first[17];
    if (!read_at(fd, first, 17)) {
        if (mes_verbose) {
            mes_printf("can't read from %s\n", name.content());
            mes_flush();
            std::perror("system message");
        }
        ::close(fd);
        return false;
    }
    bool recognised = false;
    if (std::memcmp(first, fil_magic, fil_magic_bytes) == 0) {
        // Two bytes, high one first: 0x01 and 0x20 give 256 + 32 = 288. The casts to unsigned char
        // matter, since a byte of 0x80 or more could otherwise be sign-extended and spoil the sum.
        const int32_t header = (static_cast<unsigned char>(first[14]) << 8) | static_cast<unsigned char>(first[15]);
        // With a header value of 288 this asks for 304 bytes plus the identification bytes. The
        // file size is the upper limit, because read_at would fail on a request beyond the end of
        // the file.
        const int64_t want = std::min<int64_t>(static_cast<int64_t>(header) + 16 + fil_identification_bytes, status.st_size);
        std::string bytes(static_cast<std::size_t>(want), '\0');
        if (read_at(fd, bytes.data(), want))
            recognised = loc_model_file_access().identify_bytes(bytes.data(), static_cast<int32_t>(want), &found, w, &raw) &&
                         is_blob_type(found);
    } else if (std::strncmp(first, typed_text_mark, std::strlen(typed_text_mark)) == 0 &&
               status.st_size > typed_text_head) {
        // Not zero-terminated; parse_typed_text takes exactly this many bytes. The size test above
        // makes sure that the file holds them.
        char head[typed_text_head];
        std::string type_name;
        if (read_at(fd, head, typed_text_head) && parse_typed_text(head, type_name, w)) {
            found = blob_type_named(type_name);
            recognised = found != nullptr;
        }
    }
    ::close(fd);
    if (!recognised)
        return false;
    if (debug_)
        mes_printf("Zor_type_locator::is_zor_model %s = %d+%d+%d+%d\n", path, w[0], w[1], w[2], w[3]);
    if (words != nullptr)
        std::copy(w, w + 4, words);
    // For a typed text file this hands out -1, since the text carries the four words but no value
    // for raw.
    if (identification != nullptr)
        *identification = raw;
    if (type != nullptr)
        *type = found;
    // The path is handed over as the caller gave it, not in the extended form that was opened.
    // Registration depends on recognition alone, not on whether this is the file somebody is
    // looking for.
    if (register_it)
        register_path(path, Zor_ht_key{w[0], w[1], w[2], w[3]}, found);
    return true;
}

// Asking for the type has a side effect: a recognised file is also registered. An unreadable,
// unknown or missing file gives null.
zor_node_rec* Zor_type_locator::get_file_type(const char* path)
{
    int32_t words[4];
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    return is_zor_model(path, words, &identification, &type, true) ? type : nullptr;
}

// The test shared by the searches here: recognised, of the expected type, carrying the number, and
// accessible. With register_it set, the registration happens inside is_zor_model before type and
// number are compared, so a scan also records the recognised files that it rejects. The caller's
// type is written only on a full match.
bool Zor_type_locator::matches(const char* path, int32_t number, zor_node_rec* expected, char access,
                               zor_boolean register_it, zor_node_rec** type)
{
    int32_t words[4];
    int32_t identification = 0;
    zor_node_rec* found = nullptr;
    if (!is_zor_model(path, words, &identification, &found, register_it))
        return false;
    // Types are compared by node address. A null expected accepts any recognised type.
    if (expected != nullptr && found != expected)
        return false;
    if (!same_words(number, words))
        return false;
    // Read access needs no further test, because is_zor_model has just opened and read the file.
    if (access != 'r' && !loc_check_file_access(path, access, false))
        return false;
    if (type != nullptr)
        *type = found;
    return true;
}

// ---- the filename memory ----------------------------------------------------------------------------

zor_boolean Zor_type_locator::search_in_ht(int32_t number, Zor_string_list& in_scope, Zor_string_list& out_of_scope,
                                           zor_node_rec* expected, zor_node_rec** type, Zor_ht_entry** entry,
                                           char access)
{
    // Types that are not memorised cannot be in the memory, so the lookup is skipped; "udv" is let
    // through by name, and so is a null expected. On this early return entry is not written.
    if (expected != nullptr && !loc_is_memorised_type(expected) &&
        !(expected->name != nullptr && std::strcmp(expected->name, "udv") == 0))
        return false;
    Zor_dynstring text;
    Zor_ht_entry* found = search_entry_in_ht(number, &text);
    if (entry != nullptr)
        *entry = found;
    if (found == nullptr)
        return false;
    // One number can have several paths, kept in a single text with '|' between them.
    const Zor_string_list paths(text, '|');
    bool any = false;
    for (int i = 0; i < paths.number(); ++i) {
        const char* path = paths.string(i);
        // A remembered path is only a hint: the file may have been moved, deleted or overwritten
        // since, so its content is tested again. Nothing is registered, as the path comes from the
        // memory already.
        if (!matches(path, number, expected, access, false, nullptr)) {
            if (debug_)
                mes_printf("Zor_type_locator::search_in_ht not found: number=%8d   type,expected=%s   path=%s\n", number,
                            expected != nullptr ? dbm_node_name(expected) : "NULL", path);
            continue;
        }
        any = true;
        if (loc_is_in_scope(path)) {
            in_scope.store(path, true);
            // Without a display nobody can choose between versions, so the first path in scope is
            // enough. With one the loop goes on to gather the others. Storing as unique drops
            // repeated paths.
            if (!has_display())
                break;
        } else {
            out_of_scope.store(path, true);
        }
    }
    if (any && type != nullptr)
        *type = expected;
    return any;
}

// ---- the directories ----------------------------------------------------------------------------------

zor_boolean Zor_type_locator::search_by_name(int32_t number, Zor_dynstring& path, zor_node_rec** type,
                                             zor_node_rec* expected, const char* base_name, zor_boolean search_new,
                                             zor_boolean search_old, void* box, char access)
{
    for (Zor_type_locator_entry* e = first_entry_; e != nullptr; e = e->next) {
        // A searched directory counts as old, except when it has a recursive part that was not
        // followed yet: searched with nr_rec 2 and flag_rec false is still new. The flag is worked
        // out before searched is set below, so that search_in_directories, which reads it without
        // computing it, sees the same division afterwards.
        e->flag_old = e->searched && !(e->nr_rec > 0 && !e->flag_rec);
        if (!((e->flag_old && search_old) || (!e->flag_old && search_new)))
            continue;
        const Zor_dynstring candidate = join(e->full_path, base_name);
        e->searched = true;
        // Only one file per directory is opened here, which makes this pass much cheaper than the
        // one by content. It finds a file that was moved but kept its base name.
        if (matches(candidate, number, expected, access, true, type)) {
            path = candidate;
            return true;
        }
        if (box_stopped(box))
            return false;
        // Subdirectories are expanded only after the directory itself gave no match. flag_rec is
        // set even if the directory turns out unreadable, so the entry counts as old in the next
        // round instead of staying new.
        if (e->nr_rec > 0 && !e->init) {
            e->flag_rec = true;
            if (fut_test_access_rights(e->full_path, 'r'))
                e->init_recursive_list();
        }
    }
    return false;
}

// Opens the files of each selected directory and compares their content, so a renamed file is
// found too. Stop is polled before each directory and after each file that does not match. The
// split into new and old directories is the one left in flag_old.
zor_boolean Zor_type_locator::search_in_directories(int32_t number, Zor_dynstring& path, zor_node_rec** type,
                                                    zor_node_rec* expected, zor_boolean search_new,
                                                    zor_boolean search_old, void* box, char access)
{
    for (Zor_type_locator_entry* e = first_entry_; e != nullptr; e = e->next) {
        if (!((e->flag_old && search_old) || (!e->flag_old && search_new)))
            continue;
        if (box_stopped(box))
            return false;
        char** names = nullptr;
        int count = 0;
        // A directory that cannot be listed is reported, but does not end the search.
        if (!fut_list_directory(e->full_path, nullptr, true, false, &names, &count)) {
            mes_printf("location table: unable to open directory %s\n", e->full_path.content());
            mes_flush();
        }
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const Zor_dynstring candidate = join(e->full_path, names[i]);
            // The recognised files passed on the way are registered unless just the old
            // directories are searched: new and old gives true, new alone true, old alone false.
            if (matches(candidate, number, expected, access, search_new || !search_old, type)) {
                path = candidate;
                found = true;
            } else if (box_stopped(box)) {
                // Leaves by break rather than return, so that the names are still freed below.
                break;
            }
        }
        // The listing belongs to this method: first the single names, then the array. It must be
        // freed before the return for a found file.
        for (int i = 0; i < count; ++i)
            delete[] names[i];
        delete[] names;
        if (found)
            return true;
        if (e->nr_rec > 0 && !e->init)
            e->init_recursive_list();
    }
    return false;
}

// Goes from cheap to expensive: the remembered name, the filename memory, then the directories by
// base name and by content. Without a choice to offer, a hit in the first two steps returns at
// once. Otherwise the hits collect in in_scope and out_of_scope and choose_candidate decides. A
// false return leaves path empty.
zor_boolean Zor_type_locator::find_file_by_number(int32_t number, Zor_dynstring& path, zor_node_rec** type,
                                                  zor_boolean search_new, zor_boolean search_old,
                                                  zor_node_rec* expected, const char* hint, char access)
{
    // When versions are to be shown, a first hit does not end the method, because the user should
    // see the other files with the same number as well.
    const bool choose = show_versions_ && has_display() && loc_is_memorised_type(expected);
    path = "";
    Zor_string_list in_scope, out_of_scope;
    const Zor_dynstring remembered = loc_get_remembered_filename(number, hint);
    Zor_dynstring remembered_base;
    bool remembered_matched = false;
    bool done = false;
    bool by_directories = false;
    if (!remembered.is_empty()) {
        // The base name is kept even if the remembered path no longer fits, since it is what
        // search_by_name looks for in the other directories.
        remembered_base = base_of(remembered);
        if (matches(remembered, number, expected, access, true, type)) {
            remembered_matched = true;
            if (!choose) {
                path = remembered;
                return true;
            }
            Zor_dynstring normal;
            fut_normalize_dirname(remembered, &normal, false);
            in_scope.store(normal, true);
        }
    }
    Zor_dynstring text = mes_translate_message(nullptr, 126, MES_WARNING, "Searching for model file.\n\n");
    text += loc_search_description(remembered, number, expected);
    // Only a remembered path in scope makes the directory search unnecessary. Paths out of scope
    // are kept as a reserve while the search goes on.
    if (search_in_ht(number, in_scope, out_of_scope, expected, type, nullptr, access) && in_scope.number() > 0) {
        done = true;
        if (!choose) {
            path = in_scope.string(0);
            return true;
        }
    } else if (out_of_scope.number() > 0 && has_display()) {
        text += mes_translate_message(nullptr, 21, MES_QUESTION,
                                      "\nPlease note: file was found in filename memory\nbut not (yet) in scope of "
                                      "location table - the search goes on.\n");
        for (int i = 0; i < out_of_scope.number(); ++i) {
            text += out_of_scope.string(i);
            text += "\n";
        }
        // Stop does not discard what is known: it ends the directory search, and choose_candidate
        // then offers the paths out of scope.
        text += mes_translate_message(nullptr, 23, MES_QUESTION,
                                      "\nIf you do accept one of these models found or if you want\nto update the "
                                      "location table now please press the STOP button.\n ");
    } else if (dialog_active()) {
        text += mes_translate_message(nullptr, 20, MES_QUESTION,
                                      "\nIf you want to update the file location table first\nplease interrupt the "
                                      "search by pressing STOP.\n");
    }
    if (!done) {
        Fil_display_interface& display = fil_display();
        void* box = display.open_box(text);
        Zor_dynstring found_path;
        bool found = false;
        const bool by_name = !remembered_base.is_empty();
        // With both kinds wanted, one pass covers new and old directories together. Otherwise the
        // new ones come first and the old ones follow only if that failed. In each pass the
        // short-circuit operators put the search by name before the search by content, and skip
        // the latter after a hit or a Stop.
        if (search_new && search_old) {
            found = (by_name && search_by_name(number, found_path, type, expected, remembered_base, true, true, box, access)) ||
                    (!box_stopped(box) && search_in_directories(number, found_path, type, expected, true, true, box, access));
        } else {
            if (search_new)
                found = (by_name && search_by_name(number, found_path, type, expected, remembered_base, true, false, box, access)) ||
                        (!box_stopped(box) && search_in_directories(number, found_path, type, expected, true, false, box, access));
            if (!found && search_old && !box_stopped(box))
                found = (by_name && search_by_name(number, found_path, type, expected, remembered_base, false, true, box, access)) ||
                        (!box_stopped(box) && search_in_directories(number, found_path, type, expected, false, true, box, access));
        }
        // The box is closed whether or not a file was found, before the user may be asked to
        // select.
        display.close_box(box);
        if (found) {
            by_directories = true;
            in_scope.store(found_path, true);
        }
    }
    path = choose_candidate(in_scope, out_of_scope, remembered_matched ? remembered.content() : nullptr, choose);
    if (path.is_empty())
        return false;
    // Reached when neither the directories nor the memory in scope supplied the file, for example
    // with an out-of-scope path that was picked. Its directory is then passed on to
    // add_directory_of_new_file.
    if (!by_directories && !done) {
        if (type != nullptr)
            *type = expected;
        add_directory_of_new_file(path);
    }
    return true;
}

// Paths in scope take precedence; those out of scope count only when there are no others. An empty
// result means that there was no candidate or that the selection ended without one.
Zor_dynstring Zor_type_locator::choose_candidate(const Zor_string_list& in_scope, const Zor_string_list& out_of_scope,
                                                 const char* remembered, zor_boolean choose)
{
    if (in_scope.number() > 0) {
        if (!choose)
            return in_scope.string(0);
        const int chosen = select_candidate(
            in_scope,
            mes_translate_message(nullptr, 23, MES_INFO,
                                  "The following object(s) contain(s) the correct identification number - please select"),
            remembered);
        return chosen < 0 ? Zor_dynstring() : Zor_dynstring(in_scope.string(chosen));
    }
    if (out_of_scope.number() > 0) {
        // Taking a file from outside the table is put to the user whenever there is a display,
        // whatever choose says. Without one the first path is used and a warning printed.
        if (has_display()) {
            const int chosen = select_candidate(
                out_of_scope,
                mes_translate_message(nullptr, 24, MES_INFO,
                                      "Objects with correct identification number, but not in scope of locator table - please select"),
                remembered);
            return chosen < 0 ? Zor_dynstring() : Zor_dynstring(out_of_scope.string(chosen));
        }
        mes_printf("WARNING: file not found in scope of location table - using %s.\n", out_of_scope.string(0));
        mes_flush();
        return out_of_scope.string(0);
    }
    return Zor_dynstring();
}

// Shows the candidates with their dates, newest first, and returns a position in candidates, not
// in the sorted display. -1 stands for no selection.
int Zor_type_locator::select_candidate(const Zor_string_list& candidates, const char* title, const char* remembered)
{
    struct Line {
        std::string path;
        std::time_t time;
        // Remembers the place in candidates, which sorting would otherwise lose.
        int index;
    };
    std::vector<Line> lines;
    for (int i = 0; i < candidates.number(); ++i) {
        std::time_t t = 0;
        fut_get_file_date(candidates.string(i), &t);
        lines.push_back({candidates.string(i), t, i});
    }
    // Files dated 100, 300 and 200 at places 0, 1 and 2 are shown in the order 1, 2, 0. Equal
    // dates keep the order in which they were found.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.time > b.time; });
    std::vector<Zor_dynstring> texts;
    int default_line = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        char text[2048];
        const char* date = fut_get_file_date(lines[i].path.c_str());
        if (lines[i].path.size() == 90)
            std::snprintf(text, sizeof text, "%s   %s", lines[i].path.c_str(), date);
        else
            std::snprintf(text, sizeof text, "%-90s   %s", lines[i].path.c_str(), date);
        texts.emplace_back(text);
        if (remembered != nullptr && lines[i].path == remembered)
            default_line = static_cast<int>(i);
    }
    int chosen = -1;
    // If select returns false the newest file is taken without a choice. A true return with a line
    // out of range gives -1 instead, which choose_candidate turns into an empty path.
    if (!fil_display().select(title, texts, default_line, &chosen))
        return lines.empty() ? -1 : lines[0].index;
    if (chosen < 0 || chosen >= static_cast<int>(texts.size()))
        return -1;
    std::string first = texts[static_cast<std::size_t>(chosen)].content();
    first = first.substr(0, first.find(' '));
    const int at = candidates.get_position(first.c_str());
    return at >= 0 ? at : lines[static_cast<std::size_t>(default_line)].index;
}

// ---- texts for the user ------------------------------------------------------------------------------

Zor_dynstring loc_shorten_name(const char* name, zor_boolean* unusable)
{
    // A null name is treated like an empty one. Names that are empty or denote just a directory
    // become "(?)", and unusable tells the caller not to derive anything from them.
    if (unusable != nullptr)
        *unusable = false;
    const std::string s = name != nullptr ? name : "";
    for (const char* bad : {"", ".", "..", "./", ".\\", "/", "\\"})
        if (s == bad) {
            if (unusable != nullptr)
                *unusable = true;
            return "(?)";
        }
    if (s.size() <= 70)
        return s.c_str();
    // Beyond 70 characters only the base name is kept: a path of 100 characters ending in a
    // 12-character name shrinks to those 12. A base name that is itself too long is cut to 70 plus
    // three dots, 73 in total.
    std::string base = base_of(s.c_str()).content();
    if (base.size() > 70)
        base = base.substr(0, 70) + "...";
    return base.c_str();
}

// Builds the block of four lines shown while searching and when a file is missing: old name, type,
// compressed number and expanded number.
Zor_dynstring loc_search_description(const char* name, int32_t number, zor_node_rec* expected)
{
    zor_boolean unusable = false;
    const Zor_dynstring shortened = loc_shorten_name(name, &unusable);
    Zor_dynstring text = mes_translate_message(nullptr, 127, MES_WARNING, "Previously saved as      : %s\n", shortened);
    std::string type_text;
    // A known type is shown plainly. Otherwise the extension supplies a guess, marked " (?)", and
    // an extension without a type reads "? (?)". A null name has been flagged as unusable by then,
    // so no extension is taken from it.
    if (expected != nullptr) {
        type_text = dbm_node_name(expected);
    } else if (!unusable) {
        Zor_dynstring extension;
        fut_get_extension(Zor_dynstring(name), &extension);
        const zor_node_rec* guess = loc_type_of_extension(extension);
        type_text = std::string(guess != nullptr ? dbm_node_name(guess) : "?") + " (?)";
    } else {
        type_text = "((?))";
    }
    text += mes_translate_message(nullptr, 128, MES_WARNING, "Model Type               : %s\n", type_text.c_str());
    char number_text[64];
    std::snprintf(number_text, sizeof number_text, "%ld", static_cast<long>(number));
    text += mes_translate_message(nullptr, 129, MES_WARNING, "Unique-Number, compressed: %s\n", number_text);
    const Zor_ht_key key = loc_key_of_number(number, false);
    // The buffer can be reused because its earlier content is already part of text. Four 32-bit
    // values take at most 4 * 11 characters plus 3 blanks and the zero, 48 of the 64 bytes.
    std::snprintf(number_text, sizeof number_text, "%d %d %d %d", key.s1, key.s2, key.s3, key.s4);
    text += mes_translate_message(nullptr, 130, MES_WARNING, "Unique-Number, expanded  : %s\n", number_text);
    return text;
}

// A path is in scope if its directory is an entry of the location table or lies at or below one of
// the recursive directories. Only path texts are compared, the file itself need not exist.
zor_boolean loc_is_in_scope(const char* path)
{
    if (path == nullptr || *path == 0)
        return false;
    Zor_dynstring directory;
    // If the directory cannot be normalised, its plain form is compared, so such a path may still
    // match an entry spelled the same way.
    if (!fut_normalize_dirname(directory_of(path), &directory, true))
        directory = directory_of(path);
    Zor_type_locator& table = glob_type_locator();
    for (Zor_type_locator_entry* e = table.first_entry(); e != nullptr; e = e->next)
        if (e->full_path == directory)
            return true;
    const Zor_string_list& recursive = table.recursive_directories();
    for (int i = 0; i < recursive.number(); ++i) {
        const std::string root = recursive.string(i);
        const std::string dir = directory.content();
        // A common prefix is not enough, a separator must follow it: below the root "/a/b",
        // "/a/b/c" is in scope but "/a/bc" is not, as its character at position 4 is 'c'. The size
        // test guarantees that this character exists.
        if (dir == root || (dir.size() > root.size() && dir.compare(0, root.size(), root) == 0 &&
                            (dir[root.size()] == '/' || dir[root.size()] == '\\')))
            return true;
    }
    return false;
}

// Tells whether the applications named in a model's header are known to the running program. A
// file that cannot be identified gives true: the check objects only to an application found
// missing.
zor_boolean loc_check_applications(const char* model_path, zor_boolean report)
{
    int count = 0;
    char** names = nullptr;
    int32_t header_length = 0, version = 0;
    Zor_dynstring program;
    if (!loc_model_file_access().identify_file(model_path, &header_length, &count, &names, &program, &version))
        return true;
    zor_boolean ok = true;
    // Runs from the last name to the first and ends at the first unknown application, so one call
    // reports at most one. Ending through ok instead of a return lets the names be freed below.
    for (int i = count - 1; i >= 0 && ok; --i) {
        if (dbm_find_application(names[i]) != nullptr)
            continue;
        ok = false;
        if (report)
            loc_report_message(nullptr, 287, MES_ERROR,
                               "Model cannot be loaded:\nthe currently used product does\nnot contain application '%s'.",
                               names[i]);
    }
    loc_free_names(names, count);
    return ok;
}

// ---- the interactive search for a missing file -----------------------------------------------------------

zor_boolean loc_search_missing_file(int32_t number, Zor_value* file_name, zor_node_rec* expected, char access,
                                    Zor_dynstring* path)
{
    // The text of the symbolic name is the hint for the remembered file name. Without a remembered
    // name the user is not asked; the number is reported and the search given up.
    const Zor_dynstring hint = loc_symbolic_name_text(file_name);
    const Zor_dynstring remembered = loc_get_remembered_filename(number, hint);
    if (remembered.is_empty()) {
        char text[96];
        if (access == 'r') {
            const Zor_ht_key key = loc_key_of_number(number, false);
            std::snprintf(text, sizeof text, "{ %d, %d, %d, %d }", key.s1, key.s2, key.s3, key.s4);
        } else {
            std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(number));
        }
        loc_report_message(nullptr, 84, MES_WARNING,
                           "Model with identification number  %s  \nnot found in the file location table", text);
        return false;
    }
    const Zor_dynstring description = loc_search_description(remembered, number, expected);
    Zor_dynstring not_found =
        mes_translate_message(nullptr, 131, MES_WARNING, "Model not found in the file location table.\n%s\n", "%s");
    // Without an active dialog nobody could answer the questions below, so the description is
    // reported and the call fails.
    if (!dialog_active()) {
        loc_report_long_message(nullptr, 131, MES_WARNING, "Model not found in the file location table.\n%s\n",
                                description);
        return false;
    }
    Zor_type_locator& table = glob_type_locator();
    bool skip_question = false;
    // Alternates between updating the location table and searching it, until the file is found or
    // the user stops.
    for (;;) {
        if (!skip_question) {
            Zor_dynstring question = mes_translate_message(
                nullptr, 29, MES_QUESTION,
                "\nModel not found in the file location table.\n\n%s\n\nWhen 'Stop Search' is pressed a significant "
                "amount of information will be lost.\n\n  [        Update File Locator        ] [  Stop search "
                "(model incomplete!)  ]",
                "");
            question += description;
            // Answer 0 means updating the table; any other answer stops the search.
            if (fil_display().choice(question) != 0)
                break;
        }
        // Reset before the update, so that an update that fails leads back to the question instead
        // of being repeated without asking.
        skip_question = false;
        if (!fil_basic().locator_update())
            continue;
        Zor_dynstring found;
        zor_node_rec* type = nullptr;
        // First only the directories that count as new are searched, since the user has just had
        // the chance to add some.
        if (table.find_file_by_number(number, found, &type, true, false, expected, remembered, access)) {
            fut_extend_filename(found);
            if (path != nullptr)
                *path = found;
            // The symbolic name is changed to the found file too, so that the value itself points
            // to the new place. A null or another kind of value fails the cast and stays
            // untouched.
            if (auto* name = dynamic_cast<Zor_symbolic_name*>(file_name))
                name->set_text(found);
            return true;
        }
        Zor_dynstring question = mes_translate_message(
            nullptr, 30, MES_QUESTION,
            "\nFile not found in the locator directories you just added\n(or no further directories added).\n%s\n "
            "[Search again in previous directories] [        Update File Locator        ] [  Stop search (model "
            "incomplete!)  ]",
            "");
        question += description;
        const int answer = fil_display().choice(question);
        if (answer == 0) {
            // The old directories are searched only on request. If this fails as well, the loop
            // starts again with the first question.
            if (table.find_file_by_number(number, found, &type, false, true, expected, remembered, access)) {
                fut_extend_filename(found);
                if (path != nullptr)
                    *path = found;
                if (auto* name = dynamic_cast<Zor_symbolic_name*>(file_name))
                    name->set_text(found);
                return true;
            }
        } else if (answer == 1) {
            // The user has already chosen the update here, so the next round goes straight to it.
            skip_question = true;
        } else {
            break;
        }
    }
    mes_printf("\n%s\n", mes_translate_message(nullptr, 132, MES_WARNING, "Search for model cancelled.\n%s\n", ""));
    mes_printf("%s", description.content());
    mes_flush();
    return false;
}
