// How scripts see the reservations: the properties of the lock information
// (the administrator's dialog edits a value through them) and the table
// "lockinfo_standard_functions". Reservations travel in two text forms:
// the reservation's own and a short line of fixed columns (user from
// column 0, date from 16, the path, translated to this computer, from 44).

#include "basic_records/s_login.h"
#include "basic_records/v_lockinfo.h"
#include "basic_schema/basic_nodes_tree.h"

#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {
// The date begins after 16 columns of user and fills 28, so the path begins at 16 + 28 = 44. The
// widths in the format of short_form must agree with these numbers.
constexpr int date_column = 16;
constexpr int date_width = 28;
constexpr int path_column = 44;

Basic_lockinfo* lockinfo_of(Kex_symbol_rec* cell)
{
    return basic_value_of<Basic_lockinfo>(cell);
}

// The path of a reservation on this computer.
Zor_dynstring local_path(const Basic_lockinfo& info, const Zor_history_entry& e)
{
    Zor_dynstring path;
    // The return value is not needed: a path in no known area stays as its own computer names it.
    // A reservation without a machine counts as one of this computer.
    info.translate_filename(e.filename, &path, e.machine.is_empty() ? fut_gethostname().content() : e.machine.content(),
                            fut_gethostname());
    return path;
}

Zor_dynstring short_form(const Basic_lockinfo& info, const Zor_history_entry& e)
{
    char line[4096];
    // Each width is given twice, to pad short texts and to cut long ones, so the columns stay
    // fixed. The user "anna" is followed by 12 blanks, and a user of 20 characters loses the last
    // four.
    std::snprintf(line, sizeof line, "%-16.16s%-28.28s%s", e.user.content(), e.date.content(),
                  local_path(info, e).content());
    return line;
}

// A short line back into a reservation text; empty for a line without blank.
Zor_dynstring reservation_of_line(const char* line)
{
    const std::string s = line != nullptr ? line : "";
    // A line of 44 characters or fewer has no path. Otherwise the path runs from column 44 to the
    // next blank.
    std::string file = s.size() > path_column ? s.substr(path_column) : std::string();
    file = file.substr(0, file.find(' '));
    std::string user;
    if (s.find(' ') == std::string::npos) {
        mes_printf("ERROR: corrupted string in ::short_to_longstring()\n");
        mes_flush();
        return Zor_dynstring();
    }
    // A blank in column 0 means that the line names no user; such a line asks for a cancellation.
    if (!s.empty() && s[0] != ' ')
        user = s.substr(0, s.find(' '));
    Zor_history_entry current;
    // If the user already holds the file, the existing reservation is returned, so its date,
    // machine and comment survive the trip through the short form.
    Basic_lockinfo::read_reservation(file.c_str(), &current);
    if (!user.empty() && current.user == user.c_str())
        return current.entry;
    Zor_history_entry r;
    // The name from the line is set after update_user_data, so it is the one that counts even when
    // an administrator enters somebody else.
    if (!user.empty()) {
        r.update_user_data();
        r.user = user.c_str();
        r.comment = "reserved for write access\nno session\n";
    }
    // Version -1 goes with a reservation without user, 1 with a real one. The text is built last,
    // from the fields as they then stand.
    r.version = user.empty() ? -1 : 1;
    r.filename = file.c_str();
    r.data_to_string(true);
    return r.entry;
}

// The texts of a list of short lines; false at the first element that is
// no string (the lines before it count).
bool read_lines(const Kex_symbol_rec* cell, std::vector<Zor_dynstring>& list, Zor_dynstring (*convert)(const char*))
{
    list.clear();
    element_pointer at = nullptr;
    for (kex_group_get_first(cell, &at); at != nullptr; kex_group_next(&at)) {
        const char* text = kex_get_string_readonly(at);
        if (text == nullptr)
            return false;
        const Zor_dynstring converted = convert(text);
        // Lines that convert to an empty text are left out and do not end the reading.
        if (!converted.is_empty())
            basic_list_add(list, converted);
    }
    return true;
}

Zor_dynstring area_of_line(const char* line)
{
    Zor_dynstring text;
    Zor_history_entry::short_to_longareastring(line, text);
    return text;
}

// Scripts receive the fields by position: file, user, date, machine, product and comment. Changing
// the order here breaks them without an error.
void store_reservation(Kex_symbol_rec* result, const char* file, const Zor_history_entry& r)
{
    kex_init_group_return(result);
    for (const char* text : {file, r.user.content(), r.date.content(), r.machine.content(), r.product_name.content(),
                             r.comment.content()})
        basic_store_string(result, text);
}

// ---- properties
void get_user_or_system(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // The object only has to be of the right type; the answer is the process's flag, which also
    // filters list_internal.
    if (lockinfo_of(object) != nullptr)
        kex_return_boolean(result, basic_lockinfo().user_or_system);
}

zor_boolean set_user_or_system(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    if (Basic_lockinfo* v = lockinfo_of(object); v != nullptr && kex_read_boolean(value, &flag))
        v->user_or_system = flag;
    return true;
}

void get_empty_string(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (lockinfo_of(object) != nullptr)
        kex_return_string(result, "");
}

void get_empty_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (lockinfo_of(object) != nullptr)
        kex_init_group_return(result);
}

// Brings the process's list up to date with the lock files, saves it and returns it as short
// lines. Reading this property therefore changes the process's list and the object as well.
void get_list_internal(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_lockinfo* v = lockinfo_of(object);
    if (v == nullptr)
        return;
    Basic_lockinfo& process = basic_lockinfo();
    // Taken before load(), so that nothing read from the file can change the filter for this call.
    const bool own_only = process.user_or_system;
    process.load();
    v->COPY(&process, 0);
    const Zor_dynstring host = fut_gethostname();
    std::vector<Zor_dynstring> refreshed;
    for (const Zor_dynstring& text : v->list_internal) {
        Zor_history_entry e(text);
        // A reservation made on another computer names its file as that computer sees it, so the
        // path must be translated before it can be tested here.
        const bool elsewhere = !e.machine.is_empty() && e.machine != host;
        const Zor_dynstring path = elsewhere ? local_path(*v, e) : e.filename;
        // For a readable file the lock file decides: its current reservation replaces the listed
        // one, and an entry without user disappears. An unreadable file of another computer may
        // just be out of reach, so its entry stays; one of this computer is dropped.
        if (fut_test_access_rights(path, 'r')) {
            Zor_history_entry current;
            Basic_lockinfo::read_reservation(path, &current);
            if (!current.user.is_empty())
                refreshed.push_back(current.entry);
        } else if (elsewhere)
            refreshed.push_back(text);
    }
    // The full list is stored and saved before the filter below, so reservations of other users
    // are not lost when only one's own are shown.
    process.list_internal = refreshed;
    process.save();
    v->list_internal = refreshed;
    kex_init_group_return(result);
    const Zor_dynstring me = basic_login_name();
    for (const Zor_dynstring& text : refreshed) {
        Zor_history_entry e(text);
        if (!own_only || e.user == me)
            basic_store_string(result, short_form(*v, e));
    }
}

zor_boolean set_list_internal(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_lockinfo* v = lockinfo_of(object);
    const Kex_symbol_rec* cell = value->deref();
    // The result of read_lines is not looked at: an element that is no string ends the list, and
    // the lines before it stand.
    if (v != nullptr && kex_init_group_read(cell))
        read_lines(cell, v->list_internal, reservation_of_line);
    return true;
}

void get_list_areas(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_lockinfo* v = lockinfo_of(object);
    if (v == nullptr)
        return;
    kex_init_group_return(result);
    for (const Zor_dynstring& text : v->list_areas) {
        Zor_history_entry e(text);
        Kex_symbol_rec one;
        kex_init_group_return(&one);
        basic_store_string(&one, e.machine);
        // The name of an area is kept in the comment field, where a newline may close it; scripts
        // get it without.
        Zor_dynstring name = e.comment;
        if (!name.is_empty() && name[name.strlen() - 1] == '\n')
            name.trunc(name.strlen() - 1);
        basic_store_string(&one, name);
        basic_store_string(&one, e.filename);
        kex_store_group_symbol(result, &one);
    }
}

// The areas of a list of short area lines or of lists {machine, name,
// directory}; false at the first element that is neither.
bool read_areas(const Kex_symbol_rec* cell, std::vector<Zor_dynstring>& areas)
{
    areas.clear();
    element_pointer at = nullptr;
    for (kex_group_get_first(cell, &at); at != nullptr; kex_group_next(&at)) {
        Zor_dynstring line;
        if (const char* text = kex_get_string_readonly(at))
            line = text;
        else if (kex_group_length(at) == 3) {
            // The three parts are joined into a short area line, so both forms take the same way
            // through area_of_line: {"hostA", "proj", "/net/a"} becomes "hostA proj /net/a".
            element_pointer part = nullptr;
            for (kex_group_get_first(at, &part); part != nullptr; kex_group_next(&part)) {
                const char* text = kex_get_string_readonly(part);
                if (text == nullptr)
                    return false;
                if (!line.is_empty())
                    line += " ";
                line += text;
            }
        } else
            return false;
        basic_list_add(areas, area_of_line(line));
    }
    return true;
}

zor_boolean set_list_areas(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_lockinfo* v = lockinfo_of(object);
    const Kex_symbol_rec* cell = value->deref();
    // Read into a list of its own first, so that a wrong element leaves the object's areas as they
    // were.
    std::vector<Zor_dynstring> areas;
    if (v != nullptr && kex_init_group_read(cell) && read_areas(cell, areas))
        v->list_areas = areas;
    return true;
}

// Reservations and cancellations of the administrator's dialog; only the
// holder of a reservation or an administrator changes another's.
zor_boolean set_list_new(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_lockinfo* v = lockinfo_of(object);
    const Kex_symbol_rec* cell = value->deref();
    if (v == nullptr || !kex_init_group_read(cell))
        return true;
    // One element that is no string stops the whole request before any reservation is written.
    if (!read_lines(cell, v->list_new, reservation_of_line))
        return true;
    for (const Zor_dynstring& text : v->list_new) {
        Zor_history_entry wanted(text);
        // The index is looked up anew for each line, because an erase in an earlier round moves
        // the entries behind it.
        const int entry = v->find_reservation_entry(wanted.filename);
        // No user means a cancellation: the entry leaves the list and an empty reservation is
        // written for the file. The writing happens even if the list did not know the file.
        if (wanted.user.is_empty()) {
            if (entry >= 0)
                v->list_internal.erase(v->list_internal.begin() + entry);
            v->write_reservation(wanted.filename, Zor_history_entry());
        } else if (entry < 0 || Zor_history_entry(v->list_internal[static_cast<std::size_t>(entry)]).user != wanted.user) {
            // Reached when the file is not listed or is listed for another user; a line that
            // repeats the present holder changes nothing. Only an entry already there is replaced,
            // while the reservation is written in both cases.
            if (entry >= 0)
                v->list_internal[static_cast<std::size_t>(entry)] = wanted.entry;
            v->write_reservation(wanted.filename, wanted);
        }
    }
    return true;
}

void get_list_tmp(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (lockinfo_of(object) == nullptr)
        return;
    mes_printf("error: list_tmp is only for internal use and write_only.\n");
    mes_flush();
    kex_init_group_return(result);
}

zor_boolean set_list_tmp(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_lockinfo* v = lockinfo_of(object);
    const Kex_symbol_rec* cell = value->deref();
    if (v == nullptr || !kex_init_group_read(cell))
        return true;
    read_lines(cell, v->list_tmp, reservation_of_line);
    // show_report prints the process's list, so the lines are passed on to it. An empty list
    // leaves the former one in place.
    if (!v->list_tmp.empty())
        basic_lockinfo().list_tmp = v->list_tmp;
    return true;
}

void get_false(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (lockinfo_of(object) != nullptr)
        kex_return_boolean(result, false);
}

// The number is a template argument because a getter is a plain function without data, so each
// column property needs its own.
template <int column>
void get_column(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (lockinfo_of(object) != nullptr)
        kex_return_integer(result, column);
}

template <int column, int number>
zor_boolean set_column(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    int32_t n = 0;
    // Number 0, used for col3, makes the assignment pass without a message. For col1 the text
    // reads "COL1=16". The value is not changed in either case.
    if (number != 0 && kex_read_integer(value, n)) {
        mes_printf("error: COL%d=%d is only for internal use and read_only.\n", number, column);
        mes_flush();
    }
    return true;
}

// ---- the functions
bool text_argument(const Kex_symbol_rec* args, int count, int i, const char** text)
{
    // The count is tested first, so an argument that was not given is not touched.
    return i < count && kex_read_string(&args[i], text);
}

// Shows the reservations in list_tmp as a text. The caller has made sure that there are at least
// two arguments, so args[1] may be read without a test.
void show_report(Kex_symbol_rec* args, int count)
{
    bool show = false;
    kex_read_boolean(&args[1], &show);
    if (count == 3) {
        // The third argument is accepted, but its value has no effect.
        bool ignored = false;
        kex_read_boolean(&args[2], &ignored);
    }
    // Without the show flag the report only refreshes a popup that is already there and opens
    // none.
    if (!show && !fil_display().popup_exists())
        return;
    const std::string rule(79, '_');
    std::string text = rule + "\n\nReservations for write access and areas\nThis list was created by user '";
    text += basic_login_name().content();
    text += "'.\n";
    // asctime_r needs room for at least 26 characters and ends its text with a newline. The buffer
    // starts as zeros, so a failed localtime_r adds an empty text.
    char now[64] = {};
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&t, &local) != nullptr)
        asctime_r(&local, now);
    text += now;
    text += rule + "\n\n";
    for (const Zor_dynstring& e : basic_lockinfo().list_tmp) {
        // An entry without user gets its text rebuilt from its fields before it is printed.
        Zor_history_entry r(e);
        if (r.user.is_empty())
            r.data_to_string(true);
        text += r.entry.content();
    }
    fil_display().text_viewer(text.c_str(), nullptr);
}

// Serves two purposes: with "NULL" or "STOP" and a further argument it shows or empties the
// report, otherwise it returns the reservation of a file. The result is filled only in the second
// case, after the file has passed the three checks below.
void get_lock_info(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* first = nullptr;
    if (count < 1 || count > 3 || !text_argument(args, count, 0, &first) || first[0] == 0) {
        kex_command_error(basic_application(), 193, MES_KEX, "wrong argument count to %s", "get_lock_info()");
        return;
    }
    // As the only argument, "NULL" or "STOP" is taken for a file name.
    if ((std::strcmp(first, "NULL") == 0 || std::strcmp(first, "STOP") == 0) && count >= 2) {
        if (std::strcmp(first, "NULL") == 0)
            show_report(args, count);
        else
            fil_display().text_viewer("", nullptr);
        return;
    }
    // Three arguments are allowed for the report alone, so the general count test above cannot
    // catch this case.
    if (count > 2) {
        kex_command_error(basic_application(), 193, MES_KEX, "wrong argument count to %s", "get_lock_info()");
        return;
    }
    // The quiet flag suppresses the messages of the file checks, not those for wrong arguments.
    // The caller then recognises a failure by the result that was not set.
    bool quiet = false;
    if (count == 2)
        kex_read_boolean(&args[1], &quiet);
    const Zor_dynstring file = basic_normalised_file(first);
    if (!fut_test_access_rights(file, 'r')) {
        if (!quiet)
            kex_command_error(basic_application(), 3, MES_ERROR, "File  %s  cannot be opened for read access", file);
        return;
    }
    int32_t words[4];
    int32_t identification = 0;
    zor_node_rec* kind = nullptr;
    // Whether the file is a model must be known first, as this call also supplies the kind that
    // the next check needs.
    if (!glob_type_locator().is_zor_model(file, words, &identification, &kind, false)) {
        if (!quiet)
            kex_command_error(basic_application(), 240, MES_ERROR, "'%s' is no model file", file);
        return;
    }
    if (!Basic_lockinfo::is_lockable_kind(kind)) {
        if (!quiet)
            kex_command_error(basic_application(), 270, MES_ERROR, "Files of type '%s' cannot be locked",
                              kind != nullptr && kind->name != nullptr ? kind->name : "");
        return;
    }
    Zor_history_entry r;
    // Asks for the file's reservation itself and not for the process's list, which may be older.
    Basic_lockinfo::read_reservation(file, &r);
    store_reservation(result, file, r);
}

void get_lock_info_unchecked(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // Wrong arguments end the call without a message and without a result.
    const char* file = nullptr;
    if (count != 1 || !text_argument(args, count, 0, &file) || file[0] == 0)
        return;
    // The list as "lockinfo.lta" holds it now, the lock files unasked.
    Basic_lockinfo& info = basic_lockinfo();
    info.load();
    // The search uses the normalised name, while the result repeats the name as the script gave
    // it. For an unlisted file the other five fields come from an empty reservation.
    const int entry = info.find_reservation_entry(basic_normalised_file(file));
    store_reservation(result, file,
                      entry >= 0 ? Zor_history_entry(info.list_internal[static_cast<std::size_t>(entry)])
                                 : Zor_history_entry());
}

void work_areas_set(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    std::vector<Zor_dynstring> areas;
    // The areas are replaced only if the whole list could be read.
    if (count >= 1 && kex_init_group_read(&args[0]) && read_areas(&args[0], areas))
        basic_lockinfo().list_areas = areas;
}

void translate_filename(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* file = nullptr;
    const char* source = nullptr;
    const char* target = nullptr;
    if ((count != 2 && count != 3) || !text_argument(args, count, 0, &file) || !text_argument(args, count, 1, &source) ||
        (count == 3 && !text_argument(args, count, 2, &target))) {
        kex_command_error(basic_application(), 197, MES_KEX,
                          "Wrong arguments, correct is:\ntranslate_filename(string:<filename_src>, string:<machine_src>, "
                          "string:<machine_dest> (default: local machine))",
                          nullptr);
        return;
    }
    const Zor_dynstring host = fut_gethostname();
    Zor_dynstring translated;
    // Whether a translation was found is not reported: for a file in no area the script gets the
    // path in its source form.
    basic_lockinfo().translate_filename(file, &translated, source, target != nullptr ? target : host.content());
    kex_return_string(result, translated);
}

void is_in_area(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* file = nullptr;
    const char* machine = nullptr;
    if ((count != 1 && count != 2) || !text_argument(args, count, 0, &file) ||
        (count == 2 && !text_argument(args, count, 1, &machine))) {
        kex_command_error(basic_application(), 198, MES_KEX,
                          "Wrong arguments, correct is:\nis_in_area(string:<filename>, string:<machine> (default: "
                          "local machine))",
                          nullptr);
        return;
    }
    // Returns the directory of the area on the given machine rather than a yes or no; for a file
    // in no area the result is not set. A null machine means this computer.
    const Basic_lockinfo& info = basic_lockinfo();
    const int area = info.find_area(file, machine);
    if (area < 0)
        return;
    // The index cannot be -1 here, since find_area has already found the same machine.
    kex_return_string(result, info.translation[static_cast<std::size_t>(area)]
                                              [static_cast<std::size_t>(info.find_machine(machine))]);
}

// The pair of nulls ends the table, which is passed on without a length, so new functions go
// before it.
const kex_func_rec lockinfo_functions[] = {
    {"get_lock_info", get_lock_info},
    {"get_lock_info_unchecked", get_lock_info_unchecked},
    {"work_areas_set", work_areas_set},
    {"translate_filename", translate_filename},
    {"is_in_area", is_in_area},
    {nullptr, nullptr},
};
}  // namespace

void basic_register_lockinfo_scripting(Kex_object_type* type)
{
    // The names and handlers that scripts see. A write-only list such as list_new still needs a
    // getter, which returns an empty list, and a read-only property a setter that refuses.
    const Basic_property properties[] = {
        {"user_or_system", get_user_or_system, set_user_or_system},
        {"list_session", get_empty_string, basic_read_only},
        {"list_internal", get_list_internal, set_list_internal},
        {"list_areas", get_list_areas, set_list_areas},
        {"list_new", get_empty_list, set_list_new},
        {"list_tmp", get_list_tmp, set_list_tmp},
        {"is_admin", get_false, basic_read_only},
        {"col1", get_column<date_column>, set_column<date_column, 1>},
        {"col2", get_column<date_width>, set_column<date_width, 2>},
        {"col3", get_column<0>, set_column<0, 0>},
    };
    for (const Basic_property& p : properties)
        new Kex_attrib_decl(p.name, type, p.get, p.set);
    // Being static, the table is made at the first call only and stays until the program ends.
    static Kex_function_table table("lockinfo_standard_functions", lockinfo_functions);
}
