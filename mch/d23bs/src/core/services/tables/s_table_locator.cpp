// The module's hooks in the file location service: table files are created,
// tested, reserved for reading and checked out by the module (a plain
// ".tab" file carries no type header, so the service's own type test would
// refuse it), a table file without extension gets "udt", file names of the
// former generation are tried with their old extensions and the old
// directory prefixes of "tarsel.config", and the module's symbolic names
// and the basic file names convert into each other.

#include "d23bs_core/s_table_locator.h"

#include "d23bs_core/s_application.h"
#include "d23bs_values/v_mkm_symb_name.h"

#include "basic_records/v_filename.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/stat.h>

namespace {
// The service's entries in force before the module's replaced them.
Loc_operations defaults = loc_default_operations();

// Compares by name, not by node address; a null type or a type without a name matches nothing, so
// such calls go to the service's defaults.
bool named(const zor_node_rec* type, const char* name)
{
    return type != nullptr && type->name != nullptr && std::strcmp(type->name, name) == 0;
}

bool tracing()
{
    return d23bs_loc_debug_level() != 0;
}

Zor_dynstring full_name_of(Zor_value* file_name)
{
    // A symbolic name gives its full name directly; other values are converted by the service.
    if (auto* name = dynamic_cast<Zor_symbolic_name*>(file_name))
        return name->get_full_name();
    Zor_dynstring text;
    loc_symb_name_to_string(file_name, &text, nullptr);
    return text;
}

Zor_dynstring expanded(const char* path)
{
    // Null becomes an empty text, and an empty text is returned as it is, without expansion.
    Zor_dynstring text(path != nullptr ? path : "");
    if (!text.is_empty())
        fut_extend_filename(text);
    return text;
}

bool exists_at(const char* path)
{
    struct stat status;
    // Tests only that something exists at the path; neither its kind nor the right to read it is
    // checked.
    return path != nullptr && *path != 0 && stat(path, &status) == 0;
}

void report(int number, const char* text, const char* argument)
{
    loc_report_message(nullptr, number, MES_ERROR, text, argument);
}

// ---- the not-found dialog ------------------------------------------------------------------------

// Set once the user stopped the search for a missing table file: the rest
// of the load asks for none.
bool search_stopped = false;

D23bs_locator_dialog_interface& locator_dialog() { return zor_interface_slot<D23bs_locator_dialog_interface>().get(); }

// The dialog manager's busy state while the user is asked.
class Busy {
public:
    Busy() { locator_dialog().begin_busy(); }
    // The flag is read when the object goes out of scope, so it must hold its final value before
    // the function returns.
    ~Busy() { locator_dialog().end_busy(stopped_by_user); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool stopped_by_user = false;
};

// Searches by number in one of two groups of directories, chosen by new_directories, whose value
// is passed once as it is and once inverted. The path and type found are discarded: callers only
// need to know whether the service will find the file when it searches itself.
bool found_again(int32_t number, bool new_directories, zor_node_rec* type, const char* hint, char access)
{
    Zor_dynstring found;
    zor_node_rec* found_type = nullptr;
    return glob_type_locator().find_file_by_number(number, found, &found_type, new_directories, !new_directories, type,
                                                   hint, access);
}

// Asks the user to add the directory of a missing table file to the
// location table; true when the file is found there afterwards.
bool not_found_dialog(int32_t number, const char* name, zor_node_rec* type, char access)
{
    Busy busy;
    // Every way out of the loop but a search in vain is the user's.
    busy.stopped_by_user = true;
    // Set after the user chose to update the locator from the second question, so that the first
    // question is not put again.
    bool skip_question = false;
    for (;;) {
        if (!skip_question) {
            const std::string question = mes_translate_message(
                d23bs_application(), 13, MES_QUESTION,
                "\nModel previously saved as %s  \nnot found in the file location table.\n\n\nWhen 'Stop Search' is "
                "pressed a significant amount of information will be lost.\n\n  [        Update File Locator        ] "
                "[  Stop search (model incomplete!)  ]",
                name);
            // Choice 0 is the first button, the update of the file locator; any other answer ends
            // the search.
            if (fil_display().choice(question.c_str()) != 0)
                break;
        }
        skip_question = false;
        // An update that reports failure ends the search too.
        if (!fil_basic().locator_update())
            break;
        // After an update only the new directories are searched; the others were already tried in
        // located before the dialog opened.
        if (found_again(number, true, type, name, access)) {
            busy.stopped_by_user = false;
            return true;
        }
        const std::string again = mes_translate_message(
            d23bs_application(), 24, MES_QUESTION,
            "\nFile, previously saved as %s,\n\nnot found in the locator directories you actually added\n(or no "
            "further directories added). \n\n [Search again in preceding directories] [        Update File Locator  "
            "      ] [  Stop search (model incomplete!)  ]",
            name);
        const int answer = fil_display().choice(again.c_str());
        // Searching the preceding directories is the last attempt: it either finds the file or
        // leaves the loop, and in both cases the busy state ends as not stopped by the user.
        if (answer == 0) {
            busy.stopped_by_user = false;
            if (found_again(number, false, type, name, access))
                return true;
            break;
        }
        if (answer != 1)
            break;
        skip_question = true;
    }
    // Reached on every way out without a file, also after the search in vain. From then on located
    // asks no more until d23bs_table_search_restart clears the flag.
    search_stopped = true;
    return false;
}

}  // namespace

D23bs_locator_dialog_interface* d23bs_install_locator_dialog(D23bs_locator_dialog_interface* dialog,
                                                             const char* owner)
{
    return zor_interface_slot<D23bs_locator_dialog_interface>().install(dialog, owner);
}

namespace {
// Whether a table file searched by its id is in the location table, after
// the not-found dialog where the user may still add its directory.
bool located(int32_t number, const char* name, zor_node_rec* type, char access, bool quiet)
{
    // Both groups of directories are tried before the user is troubled, the new ones first.
    if (found_again(number, true, type, name, access) || found_again(number, false, type, name, access))
        return true;
    // No question is put for a quiet request, after a stopped search or while no dialog is
    // running.
    if (quiet || search_stopped || !fil_display().dialog_active())
        return false;
    return not_found_dialog(number, name, type, access);
}

// ---- the table hooks ----------------------------------------------------------------------------

zor_boolean table_create(Zor_value* file_name, Zor_dynstring* path, zor_node_rec* type, zor_node_rec* owner)
{
    // The same rule opens each blob hook here: a type other than "table" goes unchanged to the
    // entry saved in defaults.
    if (!named(type, "table"))
        return defaults.create_zor_blob(file_name, path, type, owner);
    const Zor_dynstring full = full_name_of(file_name);
    if (!loc_run_access_program(3, 0, full, "table", "create")) {
        report(171, "Model  %s  cannot be created", full);
        return false;
    }
    const Zor_dynstring local = expanded(full);
    // The path is handed out before the access check, so the caller has it even when the creation
    // is refused.
    if (path != nullptr)
        *path = local;
    if (!loc_check_file_access(local, 'c', true))
        return false;
    Zor_dynstring directory, base, physical;
    fut_get_dirname_basename(local, &directory, &base);
    // The new file's directory is made known to the locator under its normalised name. If it
    // cannot be normalised, this step is left out and the creation still succeeds.
    if (fut_normalize_dirname(directory, &physical, true))
        glob_type_locator().add_directory_of_new_file(physical + "/" + base.content());
    return true;
}

zor_boolean table_exists(zor_boolean direct, Zor_value* file_name, int32_t number, zor_node_rec* type, void* context)
{
    if (!named(type, "table"))
        return defaults.exists_zor_blob(direct, file_name, number, type, context);
    if (!loc_run_access_program(0, number, full_name_of(file_name), "table", "exists"))
        return false;
    // With a direct name, existence on disk is enough. A search by number stays with the service.
    if (direct)
        return exists_at(expanded(full_name_of(file_name)));
    return defaults.exists_zor_blob(false, file_name, number, type, context);
}

// The common body of table_preread and table_checkout; write selects the access program's action,
// the messages and the rights to test. Without direct the file is searched by its number,
// otherwise the name itself is expanded and tested.
zor_boolean table_reserve(bool write, zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                          zor_node_rec* type, bool quiet)
{
    const Zor_dynstring full = full_name_of(file_name);
    const int refusal = write ? 166 : 169;
    const char* text = write ? "Model  %s  cannot be reserved for write access"
                             : "Model  %s  cannot be reserved for read access";
    // Runs before any search or disk access, so a refusal here opens no not-found dialog.
    if (!loc_run_access_program(write ? 3 : 1, number, full, "table", write ? "checkout" : "preread")) {
        if (!quiet)
            report(refusal, text, full);
        return false;
    }
    if (!direct) {
        // With the dialog running, the module asks for a missing table file
        // itself; the service then takes the file it found.
        const bool asked = fil_display().dialog_active();
        // The order is essential: located may let the user add a directory, and only then can the
        // service find the file there. Without a running dialog located is skipped and the service
        // decides alone.
        const zor_boolean found =
            (!asked || located(number, full, type, write ? 'w' : 'r', quiet)) &&
            (write ? defaults.checkout_zor_blob(false, file_name, number, path, type, nullptr, nullptr)
                   : defaults.preread_zor_blob(false, file_name, number, path, type, quiet, nullptr));
        // After the user stopped the search, further missing tables are not reported for reading,
        // which spares a warning for each remaining one. A failed checkout is still reported.
        if (!found && !quiet && (!search_stopped || write)) {
            int32_t w[4] = {0, 0, 0, 0};
            // Splits the number into its four parts for the printed line only.
            glob_id_manager.expand_object_number(number, &w[0], &w[1], &w[2], &w[3]);
            if (fut_diagnostic_output)
                mes_printf("Table file '%s' with Id { %d, %d, %d, %d } not found. \n", full.content(), w[0], w[1], w[2],
                           w[3]);
            loc_report_message(nullptr, 83, MES_WARNING,
                               "Model previously saved as  %s  \nnot found in the file location table", full);
        }
        return found;
    }
    const Zor_dynstring local = expanded(full);
    // Set before the rights test, so the caller learns the path even when the reservation fails.
    if (path != nullptr)
        *path = local;
    if (!fut_test_access_rights(local, write ? 'w' : 'r')) {
        if (!quiet)
            report(refusal, text, full);
        return false;
    }
    // For a lockable type the result of the lock is the result of the whole call; other types need
    // only the write permission tested above.
    if (write && glob_type_locator().is_lockable_type(type))
        return glob_type_locator().reserve_for_write(local, type, 1, "");
    return true;
}

zor_boolean table_preread(zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                          zor_node_rec* type, uint8_t quiet, void* context)
{
    if (!named(type, "table"))
        return defaults.preread_zor_blob(direct, file_name, number, path, type, quiet, context);
    // Only the value 1 silences the messages for a table; any other value counts as not quiet.
    return table_reserve(false, direct, file_name, number, path, type, quiet == 1);
}

zor_boolean table_checkout(zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                           zor_node_rec* type, void* context, void* context2)
{
    if (!named(type, "table"))
        return defaults.checkout_zor_blob(direct, file_name, number, path, type, context, context2);
    // A checkout always reports its failures, hence the fixed false.
    return table_reserve(true, direct, file_name, number, path, type, false);
}

void table_set_extension(Zor_value* file_name, zor_node_rec* type, zor_boolean force, void* context)
{
    auto* name = dynamic_cast<Zor_symbolic_name*>(file_name);
    // A value that is not a symbolic name has no extension field to set here, so it goes to the
    // service as well.
    if (!named(type, "table") || name == nullptr) {
        defaults.set_blob_extension(file_name, type, force, context);
        return;
    }
    // An extension already given is kept unless force is set: "a.tab" stays, while "a" becomes
    // "a.udt".
    if (name->extension.is_empty() || force)
        name->extension = "udt";
}

// ---- the former generation's names --------------------------------------------------------------

zor_boolean string_to_symb_name(Zor_value** file_name, const char* text, zor_node_rec* type, void* context)
{
    // Only these three types may carry names of the former generation. Other types, and a null
    // text, are converted by the service at once.
    const bool old = named(type, "vek") || named(type, "uda") || named(type, "udot");
    if (!old || text == nullptr)
        return defaults.string_to_symb_name(file_name, text, type, context);
    std::string given = text;
    Zor_value* probe = nullptr;
    // A trial conversion into a separate value, so that the caller's file_name is not touched
    // before the final name is known.
    if (defaults.string_to_symb_name(&probe, text, type, context) && probe != nullptr) {
        // The trial value belongs to this function and is freed at the end of the block; probe
        // stays usable until then.
        std::unique_ptr<Zor_value> held(probe);
        if (!loc_exists_zor_blob(true, probe, 0, type)) {
            if (named(type, "udot")) {
                // For this type only the extension is exchanged. The new name is adopted only if a
                // file exists under it; otherwise the given text is converted as it came.
                loc_set_blob_extension(probe, type, true);
                if (loc_exists_zor_blob(true, probe, 0, type))
                    given = full_name_of(probe).content();
            } else {
                if (tracing())
                    mes_printf("\nin d23bs_string_to_symb_name_function: %s not found - will try with modified name\n",
                               text);
                // Changes the text only when it finds a file, so its result need not be tested
                // here.
                d23bs_modify_vek_name(&given, type);
            }
        }
    }
    // Every remaining path ends here, with either the given text or the name found in its place.
    return defaults.string_to_symb_name(file_name, given.c_str(), type, context);
}

// The basic file name and the module's symbolic name convert into each
// other; other pairs as the service does.
zor_boolean copy_symb_name(const Zor_value* source, Zor_value* target)
{
    auto* from_file = dynamic_cast<const Basic_filename*>(source);
    auto* to_mkm = dynamic_cast<D23bs_mkm_symb_name*>(target);
    if (from_file != nullptr && to_mkm != nullptr) {
        // The whole source is handed over, and the module's name takes from it what it needs. In
        // the other direction only the file part is copied, as a Basic_filename has the same type
        // as that part.
        to_mkm->COPY(source, 0);
        if (tracing())
            mes_printf("\tbasic_filename --> d23bs_mkm_symb_name: %s\n", from_file->get_full_name().content());
        return true;
    }
    auto* from_mkm = dynamic_cast<const D23bs_mkm_symb_name*>(source);
    auto* to_file = dynamic_cast<Basic_filename*>(target);
    if (from_mkm != nullptr && to_file != nullptr) {
        to_file->COPY(&from_mkm->file, 0);
        if (tracing())
            mes_printf("\td23bs_mkm_symb_name --> basic_filename: %s\n", from_mkm->file.get_full_name().content());
        return true;
    }
    return defaults.copy_symb_name(source, target);
}

bool ends_with(const std::string& text, const char* end)
{
    const std::size_t n = std::strlen(end);
    // The size test comes first, since the subtraction would wrap round for a text shorter than
    // the ending.
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}
}  // namespace

void d23bs_table_search_restart()
{
    // Needed before a new load; otherwise a search stopped in an earlier one would keep the
    // not-found dialog closed.
    search_stopped = false;
}

void d23bs_install_locator_hooks()
{
    static bool installed = false;
    // A second run would save the module's own hooks as the defaults, and each hook would then
    // call itself without end.
    if (installed)
        return;
    installed = true;
    Loc_operations& table = loc_operations();
    // The copy must precede the assignments below, for the same reason. Entries not replaced here
    // stay as the service set them.
    defaults = table;
    table.create_zor_blob = table_create;
    table.exists_zor_blob = table_exists;
    table.preread_zor_blob = table_preread;
    table.checkout_zor_blob = table_checkout;
    table.set_blob_extension = table_set_extension;
    table.string_to_symb_name = string_to_symb_name;
    table.copy_symb_name = copy_symb_name;
}

// Returns the first word after the key, or an empty text when the key, its value or the file is
// absent. For the key "sy^" the line "SY^ /old/sys rest" gives "/old/sys".
std::string d23bs_config_lookup(const char* key)
{
    if (key == nullptr || *key == 0)
        return {};
    std::string path = expanded("~/user_data/tarsel.config").content();
    // The installed file is read only when the user's own cannot be; the two are not merged.
    if (!fut_test_access_rights(path.c_str(), 'r'))
        path = expanded("#/tarsel.config").content();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (tracing())
            mes_printf("\nERROR: File %s could not be opened!\n", path.c_str());
        return {};
    }
    std::string line, value;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line)) {
        // Only a slash in the first column marks a line to skip; a slash after blanks does not.
        if (!line.empty() && line[0] == '/')
            continue;
        std::size_t i = 0;
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Compares without regard to case and only as a prefix: the key need not be followed by a
        // blank.
        if (line.size() - i < n || strncasecmp(line.c_str() + i, key, n) != 0)
            continue;
        i += n;
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        std::size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
            ++end;
        // Reading goes on after a match, so the last matching line wins, even if it has no value.
        value = line.substr(i, end - i);
    }
    return value;
}

// Tests whether a path of the former generation can be read. The text is replaced by the expanded
// path in either case, also when nothing is found, so a caller who needs the original must pass a
// copy, as d23bs_modify_vek_name does.
bool d23bs_exists_vek_path(std::string* path)
{
    const std::string given = *path;
    std::string candidate = given;
    // Puts the slash after a leading prefix character where it is absent: "^std/a.top" becomes
    // "^/std/a.top".
    if (!candidate.empty() && std::strchr("#~+^", candidate[0]) != nullptr &&
        (candidate.size() < 2 || candidate[1] != '/'))
        candidate = std::string(1, candidate[0]) + "/" + candidate.substr(1);
    std::string expanded_path = expanded(candidate.c_str()).content();
    // The old configuration is asked only when the normal expansion gives no readable file, and
    // only for the two prefixes it is searched for.
    if (!fut_test_access_rights(expanded_path.c_str(), 'r') && !candidate.empty() &&
        (candidate[0] == '^' || candidate[0] == '+')) {
        const std::string value = d23bs_config_lookup(candidate[0] == '^' ? "sy^" : "li+");
        if (!value.empty()) {
            // The value replaces the prefix character alone and the slash after it remains:
            // "/old/sys" and "^/std/a.top" give "/old/sys/std/a.top".
            expanded_path = expanded((value + candidate.substr(1)).c_str()).content();
            if (tracing())
                mes_printf("\nin exists_vek_path: after using old tarsel.config: %s\n", expanded_path.c_str());
            if (fut_test_access_rights(expanded_path.c_str(), 'r'))
                mes_printf("\nFile '%s' was found by using old tarsel.config!\n", given.c_str());
        }
    }
    *path = expanded_path;
    const bool found = fut_test_access_rights(expanded_path.c_str(), 'r');
    if (tracing())
        mes_printf(found ? "\nin exists_vek_path, at the end: %s was found" : "\nin exists_file, at the end: %s NOT found",
                   expanded_path.c_str());
    return found;
}

// Gives a name the old extension of its type and looks for the file. The text changes, and the
// result is true, only if the file is readable and the service accepts its type; otherwise the
// caller keeps its name.
bool d23bs_modify_vek_name(std::string* text, zor_node_rec* type)
{
    if (tracing())
        mes_printf("\nmodify_vek_name: INPUT:  %s\n", text->c_str());
    if (named(type, "model"))
        return false;
    std::string candidate = *text;
    if (named(type, "vek")) {
        if (!ends_with(candidate, ".top"))
            candidate += ".top";
    } else if (named(type, "uda")) {
        // An ending ".top" is exchanged and any other name is extended: "a.top" and "a" both
        // become "a.uda".
        if (!ends_with(candidate, ".uda")) {
            if (ends_with(candidate, ".top"))
                candidate.replace(candidate.size() - 4, 4, ".uda");
            else
                candidate += ".uda";
        }
    }
    if (tracing())
        mes_printf("\nin modify_vek_name: modified name: %s\n", candidate.c_str());
    bool found = false;
    if (d23bs_exists_vek_path(&candidate)) {
        // The service tells the type of the found file (the former
        // generation's models by their own header).
        Zor_symbolic_name probe(candidate.c_str());
        // Asks the saved entry directly, not the module's hook, with the expanded path instead of
        // a number.
        found = defaults.exists_zor_blob(true, &probe, 0, type, nullptr);
        if (found)
            *text = candidate;
    } else if (tracing()) {
        mes_printf("\nin modify_vek_name: modified file-name - not found: %s\n", candidate.c_str());
    }
    if (tracing())
        mes_printf("\nmodify_vek_name: OUTPUT: %s\n", text->c_str());
    return found;
}

// Takes the bare name from a path with either kind of slash: "/x/part.v2.tab" gives "part.v2", as
// only the last extension is cut. Null gives an empty text.
std::string d23bs_table_name_from_file(const char* path)
{
    std::string text = path != nullptr ? path : "";
    const std::size_t slash = text.find_last_of("/\\");
    if (slash != std::string::npos)
        text.erase(0, slash + 1);
    const std::size_t dot = text.find_last_of('.');
    // A dot in first place starts the name and is no extension, so ".tab" stays whole instead of
    // becoming empty.
    if (dot != std::string::npos && dot != 0)
        text.erase(dot);
    return text;
}
