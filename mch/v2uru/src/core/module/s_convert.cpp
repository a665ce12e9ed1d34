// The conversion of models of the former generation through the converter
// program (see v2uru_core/s_convert.h).

#include "v2uru_core/s_convert.h"

#include "v2uru_core/s_application.h"

#include "basic_records/v_loc_table.h"
#include "basic_records/v_sys_globals.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/sys.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

constexpr const char* converter_name = "portex_exe";

// Prints while dbm_debug is set and does nothing otherwise. A null argument is printed as empty
// text, so callers may hand over the content() of an unset string. A format with a single %s
// leaves b unused.
void trace(const char* format, const char* a, const char* b = nullptr)
{
    if (dbm_debug)
        mes_printf(format, a != nullptr ? a : "", b != nullptr ? b : "");
}

// Null counts as the empty name, and an expansion without content comes back as an empty string,
// so callers get text they can search and cut without a null test.
std::string expanded(const char* name)
{
    Zor_dynstring text;
    fut_extend_filename(Zor_dynstring(name != nullptr ? name : ""), &text);
    return text.content() != nullptr ? text.content() : "";
}

std::string working_directory()
{
    // When getcwd fails, for instance because the directory was removed or its path is too long,
    // "." stands in. The result is used for messages and not to find files.
    char here[PATH_MAX];
    return getcwd(here, sizeof here) != nullptr ? here : ".";
}

// The installation directory in its resolved form.
std::string installation()
{
    const std::string home = expanded("#");
    char resolved[PATH_MAX];
    // realpath fails for a path that does not exist; the expanded text is then returned
    // unresolved.
    if (!home.empty() && realpath(home.c_str(), resolved) != nullptr)
        return resolved;
    return home;
}

// "a/b.mod" gives "a", "/b.mod" gives "/" and "b.mod" gives ".". The result is therefore not
// empty, which sets it apart from the empty directory that v2uru_converter_call leaves when the
// result path is derived.
std::string folder_of(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // A slash at position 0 is the root itself; cutting before it would leave an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file name the converter would take for an option names the same file
// behind "./".
std::string not_an_option(const std::string& name) { return !name.empty() && name[0] == '-' ? "./" + name : name; }

std::string model_extension()
{
    // An unset or empty setting falls back to "mod", so a derived result path does not end in a
    // bare dot.
    const Zor_dynstring& ext = glob_system_globals().get_model_ext();
    return ext.content() != nullptr && ext.content()[0] != 0 ? ext.content() : "mod";
}

// Copies all or nothing: a text that does not fit together with its terminator is refused and the
// buffer stays as it was. A text of 8 characters needs a size of at least 9.
bool copy_out(const char* text, char* converted, std::size_t size)
{
    if (converted == nullptr || size == 0 || text == nullptr)
        return false;
    const std::size_t n = std::strlen(text);
    if (n >= size)
        return false;
    std::memcpy(converted, text, n + 1);
    return true;
}

// The name of a stored user-defined action of that name, when the location
// services know one.
bool known_uda(const char* name, Zor_dynstring* converted)
{
    zor_node_rec* uda = dbm_blob_kind("uda");
    Zor_value* symbolic = nullptr;
    if (uda == nullptr || !loc_string_to_symb_name(&symbolic, name, uda))
        return false;
    // Takes over the value that loc_string_to_symb_name handed out, so it is freed whichever way
    // the next line ends.
    const std::unique_ptr<Zor_value> owner(symbolic);
    // The name is written to converted after the stored action was found to exist; when it does
    // not exist, converted stays untouched.
    return loc_exists_zor_blob(true, symbolic, 0, uda) && loc_symb_name_to_string(symbolic, converted, uda);
}

}  // namespace

// Replaces the extension of the last path component or adds one. With "mod", "x/part.old" becomes
// "x/part.mod". In "a.b/part" the dot lies before the base, so it belongs to the folder and the
// result is "a.b/part.mod".
std::string v2uru_with_extension(const std::string& name, const std::string& ext)
{
    const auto slash = name.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot < base)
        return name + "." + ext;
    return name.substr(0, dot + 1) + ext;
}

// Puts the call together without running it. The arguments come in the order program, "-debug",
// file name, "-convert_kex" with its value. With derive_result the result path is set and the
// directory stays empty; without it the directory is set and the result path stays empty.
V2uru_converter_call v2uru_converter_call(const char* name, bool derive_result, bool debug)
{
    V2uru_converter_call call;
    call.arguments.push_back(installation() + "/" + converter_name);
    if (debug)
        call.arguments.emplace_back("-debug");
    const std::string given = name != nullptr ? name : "";
    const std::string full = expanded(given.c_str());
    if (derive_result) {
        call.result_path = v2uru_with_extension(full, model_extension());
        // The name as it was given, from here.
        call.arguments.push_back(not_an_option(given));
    } else {
        call.directory = folder_of(full);
        // The run starts in the file's own folder, so a relative name is cut to its base:
        // "parts/a.old" is passed as "a.old". Names with one of these first characters go through
        // unchanged. The test for an empty name is needed because strchr also finds the
        // terminating zero.
        const bool as_given = !given.empty() && std::strchr("/+#~", given[0]) != nullptr;
        call.arguments.push_back(as_given ? given : not_an_option(base_of(full)));
    }
    if (fut_convert_kex.content() != nullptr && fut_convert_kex.content()[0] != 0) {
        call.arguments.emplace_back("-convert_kex");
        call.arguments.emplace_back(fut_convert_kex.content());
    }
    return call;
}

// Runs the converter and then takes over what it did to the user's location table, whether the run
// succeeded or not. True means that the program ended by itself with status 0. result_path is
// filled before the run, so it is set after a failure too, and is empty without derive_result.
bool v2uru_gen_start_converter(const char* name, Zor_dynstring* result_path, bool derive_result, bool debug)
{
    const V2uru_converter_call call = v2uru_converter_call(name, derive_result, debug);
    if (result_path != nullptr)
        *result_path = call.result_path.c_str();
    // The joined line serves the trace alone. The program gets the separate arguments, so a blank
    // inside a file name does not split it.
    std::string line;
    for (const std::string& a : call.arguments)
        line += (line.empty() ? "" : " ") + a;
    if (debug && !call.directory.empty() && call.directory != ".")
        mes_printf("change dir from %s to %s\n", working_directory().c_str(), call.directory.c_str());
    trace("\n======= calling portex_exe:  %s ======= \n", line.c_str());
    const Sys_run_result run = sys_run_program(call.arguments, call.directory);
    trace("\n======= returned from portex_exe:  %s ======= \n", line.c_str());
    if (debug)
        mes_printf("change dir back to %s \n", working_directory().c_str());
    // The converter may have added directories to the user's table.
    Basic_loc_table& table = user_loc_table();
    // Taken before the reload, since it marks where the added entries begin: with 5 entries before
    // and 7 after, positions 6 and 7 are examined.
    const int old_count = table.get_count();
    table.load(false);
    v2uru_gen_tidy_loc_table(old_count);
    return run.exited && run.status == 0;
}

// Positions count from 1, and the first old_count entries are not examined. With old_count 5 and 7
// entries, removing position 6 moves the last entry there and lowers the count to 6, so position 6
// is looked at again. The count must be read anew in each round. The table is saved even when
// nothing was removed.
void v2uru_gen_tidy_loc_table(int old_count)
{
    Basic_loc_table& table = user_loc_table();
    // A removal moves the following entry into the removed one's place,
    // which is examined next.
    for (int position = old_count + 1; position <= table.get_count();)
        if (!table.remove_if_covered(position))
            ++position;
    table.save(false);
}

// Looks for a stored action of that name first, which spares a converter run. Otherwise it
// converts and looks for a readable model, then for a stored action under the result's name. False
// also comes back when the name found does not fit into the buffer.
bool v2uru_convert_file(const char* name, char* converted, std::size_t size, bool skip)
{
    if (skip || name == nullptr)
        return false;
    trace("\nin V2uru_application::convert_file: Start convert_file: IN: filename=%s\n", name);
    Zor_dynstring known;
    if (known_uda(name, &known)) {
        const bool ok = copy_out(known.content(), converted, size);
        if (ok)
            trace("\nin V2uru_application::convert_file: returned - was allready converted: %s", known.content());
        return ok;
    }
    Zor_dynstring result;
    if (!v2uru_gen_start_converter(name, &result, true, dbm_debug))
        return false;
    // A successful run does not tell what was made; whether the derived model file can be read
    // decides it.
    if (fut_test_access_rights(result.content(), 'r')) {
        trace("\nin V2uru_application::convert_file: AFTER PORTEX_EXE: IN: filename=%s OUT: converted_filename=%s\n",
              name, result.content());
        return copy_out(result.content(), converted, size);
    }
    // No model: the old file held a user-defined action.
    std::string uda_path = result.content() != nullptr ? result.content() : "";
    // The length is tested first because size() - 3 would wrap around for a shorter text. "x.mod"
    // becomes "x.uda", while a path already ending in "uda" is kept.
    if (uda_path.size() < 3 || uda_path.compare(uda_path.size() - 3, 3, "uda") != 0)
        uda_path = v2uru_with_extension(uda_path, "uda");
    if (known_uda(uda_path.c_str(), &known)) {
        trace("\nin V2uru_application::convert_file: AFTER PORTEX_EXE: IN: filename=%s OUT: converted_filename=%s\n",
              name, known.content());
        return copy_out(known.content(), converted, size);
    }
    return false;
}
