// Attributes of the program object: version and build, host and files, the
// command line, the start-up flags, the journal switch, and (through the
// layers that own them) the dialog state, the windows and the settings.

#include "pcl/run_attrib.h"

#include "dbm/dbm_hold.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_application.h"
#include "file_io/fil_hooks.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/zor_version.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// Shared by p_store_geometry and p_store_geometry_set only. It starts as false and keeps the last
// value set for as long as the process runs.
bool store_geometry = false;

void put_strings(Kex_symbol_rec* result, const std::vector<Zor_dynstring>& texts)
{
    // The group is started before the loop, so an empty list gives an empty group and not an unset
    // result.
    kex_init_group_return(result);
    Kex_symbol_rec cell;
    for (const Zor_dynstring& t : texts) {
        cell.set_string(t);
        kex_store_group_symbol(result, &cell);
    }
}

// An attribute whose source lies above the bindings.
#define PROVIDED(fn, attribute)                                                       \
    void fn(Kex_symbol_rec* c, const char* s, Kex_symbol_rec* r)                      \
    {                                                                                 \
        run_attrib_provided("program", c, attribute, s, r);                           \
    }

// The expression is evaluated at every read, not once at start-up, so the answer follows the
// current state. The conversion to bool lets numbers, comparisons and calls serve alike.
#define FLAG(fn, expression)                                                          \
    void fn(Kex_symbol_rec*, const char*, Kex_symbol_rec* r)                          \
    {                                                                                 \
        kex_return_boolean(r, bool(expression));                                      \
    }

void p_version(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    put_strings(result, zor_version_list_strings());
}

void p_give_node_number(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    // Reading this attribute is not a plain query: each read asks the id manager for a new id. The
    // id is then split into its parts, and the script gets a group of four integers.
    int32_t number = glob_id_manager.new_marked_id();
    int32_t parts[4] = {0, 0, 0, 0};
    glob_id_manager.expand_node_number(number, &parts[0], &parts[1], &parts[2], &parts[3]);
    kex_init_group_return(result);
    Kex_symbol_rec part;
    for (int32_t p : parts) {
        part.set_integer(p);
        kex_store_group_symbol(result, &part);
    }
}

void p_version_date(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    for (const zor_version_date& d : zor_version_list_dates()) {
        // The result is a group of groups, one {date, file} pair per version. The pair is declared
        // inside the loop so that each round starts a group of its own, while one cell serves both
        // texts.
        Kex_symbol_rec pair;
        kex_init_group_return(&pair);
        Kex_symbol_rec cell;
        cell.set_string(d.date);
        kex_store_group_symbol(&pair, &cell);
        cell.set_string(d.file);
        kex_store_group_symbol(&pair, &cell);
        kex_store_group_symbol(result, &pair);
    }
}

// The date part of the build identification: its text from character 9 on.
void p_build_date(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    const char* identification = fil_build_identification();
    // The length test keeps the pointer inside the text. An identification of 12 characters gives
    // its last 3; one of 9 or fewer gives an empty string.
    kex_return_string(result, std::strlen(identification) > 9 ? identification + 9 : "");
}

void p_name(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    // The program's name is the first command line word as it was typed at the start, with any
    // path in it. Without one the result stays untouched.
    if (fut_main_argc > 0 && fut_main_argv[0] != nullptr)
        kex_return_string(result, fut_main_argv[0]);
}

void p_product_name(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // The provided name wins; the built-in product text is used only when nothing above the
    // bindings answers.
    if (!run_attrib_provided("program", cell, "product_name", suffix, result))
        kex_return_string(result, fut_product);
}

FLAG(p_d23_active, fut_3d_is_active)

void p_host(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    struct utsname system;
    // On failure the error is reported and the result left unset, because the struct holds nothing
    // usable then.
    if (uname(&system) != 0) {
        pcl_error(27, "System function 'uname' not found");
        return;
    }
    static const struct {
        const char* system;
        const char* host;
    } hosts[] = {{"DomainOS", "APOLLO"}, {"IRIX", "SGI"}, {"OSF1", "DEC"}, {"SunOS", "SUN"},
                 {"HP-UX", "HP700"}, {"Windows/NT", "WINDOWS/NT_PC"}, {"Windows", "WINDOWS/3.X_PC"}};
    // The comparison is exact and case-sensitive. "SunOS" becomes "SUN", while a system outside
    // the table, such as "Linux", falls through and is returned under its own name.
    for (const auto& h : hosts)
        if (std::strcmp(system.sysname, h.system) == 0) {
            kex_return_static_string(result, h.host);
            return;
        }
    kex_return_string(result, system.sysname);
}

// A constant answer: the host lookup here relies on uname and unistd.h, which belong to POSIX
// systems.
FLAG(p_win32, false)

void p_list_appl(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    Zor_applic_array& applications = glob_applic_array();
    // Empty slots of the array are skipped, so a position in the group need not equal the index in
    // the array.
    for (int i = 0; i < applications.count(); ++i)
        if (applications[i] != nullptr)
            kex_store_group_object(result, &kex_application_type, applications[i]);
}

// Attributes made with PROVIDED drop the return value of run_attrib_provided and have no fallback.
// Where a script needs a defined answer without a provider, a function is written out instead, as
// p_mode does.
PROVIDED(p_list_viewports, "list_viewports")
// Without a display there are no viewports to stack.
void p_list_viewport_stack(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // In batch the provider is not even asked, and the script gets an empty group it can loop over
    // as usual.
    if (fut_batch)
        kex_init_group_return(result);
    else
        run_attrib_provided("program", cell, "list_viewport_stack", suffix, result);
}
PROVIDED(p_list_highlighted_objects, "list_highlighted_objects")

void p_mode(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // The fallback makes the attribute a string in either case, so a script can compare it without
    // testing first whether a mode exists.
    if (!run_attrib_provided("program", cell, "mode", suffix, result))
        kex_return_static_string(result, "not_active");
}

PROVIDED(p_is_temp_mode, "is_temp_mode")
PROVIDED(p_is_browse_mode, "is_browse_mode")
FLAG(p_is_hold_mode, dbm_hold_is_on())
PROVIDED(p_menu_node, "menu_node")
PROVIDED(p_object_group_node, "object_group_node")
PROVIDED(p_action_group_node, "action_group_node")
PROVIDED(p_object_node, "object_node")
PROVIDED(p_action_node, "action_node")

void p_is_par_prop_or_objval(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // As in p_mode, a fixed word stands for "nothing there" when no provider answers.
    if (!run_attrib_provided("program", cell, "is_par_prop_or_objval", suffix, result))
        kex_return_static_string(result, "no_node");
}

PROVIDED(p_par_prop_or_objval_node, "par_prop_or_objval_node")
PROVIDED(p_active_object, "active_object")
PROVIDED(p_active_action, "active_action")
PROVIDED(p_active_par_or_prop, "active_par_or_prop")
PROVIDED(p_active_objval, "active_objval")
PROVIDED(p_active_udot_master, "active_udot_master")
PROVIDED(p_active_uda_master, "active_uda_master")

void p_args(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    Kex_symbol_rec cell;
    // Counting starts at 1 because word 0 is the program itself, which p_name returns. Started as
    // "prog a b", the group is {"a", "b"}; started without arguments, it is empty.
    for (int i = 1; i < fut_main_argc; ++i)
        if (fut_main_argv[i] != nullptr) {
            cell.set_string(fut_main_argv[i]);
            kex_store_group_symbol(result, &cell);
        }
}

// This asks whether the user interface is ready, which is a different condition from the fut_batch
// flag tested in p_list_viewport_stack.
FLAG(p_batch, !pcl_gui_ready())
FLAG(p_filelog, dbm_protocol_on())

zor_boolean p_filelog_set(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    bool on = false;
    // A value that cannot be read as a boolean changes nothing, and the function still returns
    // true. p_store_geometry_set treats the same case as an error and returns false.
    if (!kex_read_boolean(value, &on))
        return true;
    // The flush has to come before the switch, while the journal is still on. It runs for either
    // new state, also when the journal simply stays on.
    if (dbm_protocol_on())
        dbm_flush_protocol();
    // The call gets the wanted state as its argument, so setting "yes" twice does not turn the
    // journal off again.
    dbm_toggle_protocol(on);
    return true;
}

// The three configuration directories come from the providers, unlike home, directory and library
// below, which are expanded here from a sign.
PROVIDED(p_config_dir_name, "config_dir_name")
PROVIDED(p_config_dir_user, "config_dir_user")
PROVIDED(p_config_dir_system, "config_dir_system")
FLAG(p_read_active, fut_reading_model)
FLAG(p_debug, false)
FLAG(p_no_interaction, fut_no_interaction)
FLAG(p_filekex, !fut_access_program.is_empty())
PROVIDED(p_language, "language")

// An expanded directory without its trailing separators.
void directory(Kex_symbol_rec* result, const char* sign, bool backslashes_too)
{
    // The sign is a short path prefix which fut_extend_filename replaces in place, so the path is
    // read back from the same string afterwards.
    Zor_dynstring path(sign);
    fut_extend_filename(path);
    std::string text = path.content();
    // The size test keeps a lone separator: "/" stays "/", while "/usr/lib//" is cut to
    // "/usr/lib". A trailing backslash is cut only if the caller asks for it, since it can be an
    // ordinary character in a POSIX file name.
    while (text.size() > 1 && (text.back() == '/' || (backslashes_too && text.back() == '\\')))
        text.pop_back();
    kex_return_string(result, text.c_str());
}

// The three directories differ only in the sign to expand, and the library directory is also the
// one that drops trailing backslashes. Callers can append "/" and a file name to the result,
// unless it is the root itself.
void p_home(Kex_symbol_rec*, const char*, Kex_symbol_rec* r) { directory(r, "~/", false); }
void p_directory(Kex_symbol_rec*, const char*, Kex_symbol_rec* r) { directory(r, "#/", false); }
void p_library(Kex_symbol_rec*, const char*, Kex_symbol_rec* r) { directory(r, "+/", true); }

void p_pid(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_return_integer(result, int32_t(getpid()));
}

// The four phase attributes that follow compare one variable with 1 to 4, so at most one of them
// is true at a time, and any other value makes all four false. The new-file flag is a separate
// variable.
FLAG(p_newfile, fut_new_file)
FLAG(p_preread, fut_file_phase == 1)
FLAG(p_postread, fut_file_phase == 2)
FLAG(p_prewrite, fut_file_phase == 3)
FLAG(p_postwrite, fut_file_phase == 4)

void p_current_selection(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // Without a provider the selection is an empty group, so a script can take its length or loop
    // over it in batch too.
    if (!run_attrib_provided("program", cell, "current_selection", suffix, result))
        kex_init_group_return(result);
}

// Without a main window the geometry of the screen is an empty group.
void p_screen_size(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    if (!run_attrib_provided("program", cell, "screen_size", suffix, result))
        kex_init_group_return(result);
}

void p_screen_position(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // Same fallback as for the screen size: an empty group stands for "no position known", which
    // cannot be mistaken for a position of zero.
    if (!run_attrib_provided("program", cell, "screen_position", suffix, result))
        kex_init_group_return(result);
}

void p_l5n(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // Falls back to an empty group as well, so the type of the answer does not depend on a
    // provider.
    if (!run_attrib_provided("program", cell, "l5n", suffix, result))
        kex_init_group_return(result);
}

// The table below gives p_admin two names, "admin" and "own_risk", so a change to this flag shows
// under both.
FLAG(p_cleanup, fut_cleanup)
FLAG(p_admin, fut_admin)

void p_filenamesize(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_return_integer(result, 32);
}

// The rulers and the menu placement are read straight from start-up variables, whereas the window
// switches after them need a provider. The placement is a number, and everything but 0 counts as
// left.
FLAG(p_ruler_on, fut_ruler_horizontal)
FLAG(p_ruler2_on, fut_ruler_vertical)
FLAG(p_menu_is_on_the_left, fut_menu_placement != 0)
PROVIDED(p_status_win_at_bottom, "status_win_at_bottom")
PROVIDED(p_keypad_on, "keypad_on")
PROVIDED(p_cursor_icon_on, "cursor_icon_on")
PROVIDED(p_execcursor_on, "execcursor_on")
PROVIDED(p_color_schemes, "color_schemes")
PROVIDED(p_languages, "languages")
PROVIDED(p_language_strings, "language_strings")
PROVIDED(p_glob_fun_key_defs, "glob_fun_key_defs")
PROVIDED(p_hard_coded_fun_keys, "hard_coded_fun_keys")

void p_menu(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // The suffix is the part of the name that the star in "menu_*" stands for, and it is taken as
    // an application name first. If there is no such application, or it has no menu bar, the
    // provider gets the pattern together with the suffix.
    Zor_application* application = dbm_find_application(suffix);
    if (application != nullptr && application->get_menubar() != nullptr)
        kex_return_object(result, &kex_program_area_type, application->get_menubar());
    else
        run_attrib_provided("program", cell, "menu_*", suffix, result);
}

PROVIDED(p_short_help_on, "short_help_on")

zor_boolean p_short_help_on_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    bool on = false;
    // The boolean is read only to check the value; the provider receives the original cell. An
    // unreadable value is dropped without an error, and true is returned.
    if (!kex_read_boolean(value, &on))
        return true;
    run_attrib_provide_set("program", cell, "short_help_on", suffix, value);
    return true;
}

FLAG(p_store_geometry, store_geometry)

zor_boolean p_store_geometry_set(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    bool on = false;
    // The value is read into a local first, so a wrong one leaves store_geometry as it was. Here
    // the script also gets an error with the expected syntax, and false is returned.
    if (!kex_read_boolean(value, &on)) {
        kex_command_error("ERROR: KEX attribute 'program.store_geometry' - wrong syntax.\n       Syntax: program.store_geometry = <boolean: yes or no>  }.",
                          999);
        return false;
    }
    store_geometry = on;
    return true;
}

void p_scrolled(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // The start-up setting answers only while no provider does. This is the same order as in
    // p_scrolled_set, so a value set before the main window exists is read back correctly: "yes"
    // is kept as 1 and read as true.
    if (!run_attrib_provided("program", cell, "scrolled", suffix, result))
        kex_return_boolean(result, fut_scrollbar_setting != 0);
}

zor_boolean p_scrolled_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    bool on = false;
    // This check comes before both targets, so neither the provider nor the start-up setting sees
    // a value that is not a boolean.
    if (!kex_read_boolean(value, &on))
        return true;
    // Before the main window exists the start-up setting keeps the value.
    if (!run_attrib_provide_set("program", cell, "scrolled", suffix, value))
        fut_scrollbar_setting = on ? 1 : 0;
    return true;
}

PROVIDED(p_look_and_feel, "look_and_feel")

zor_boolean p_look_and_feel_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    // The test is only for a string, so an empty one passes, as the syntax text allows. The text
    // itself goes on to the provider unchanged.
    if (kex_get_string_readonly(value) == nullptr) {
        kex_command_error("ERROR: KEX attribute 'program.look_and_feel' - wrong syntax.\n       Syntax: program.look_and_feel = \"win\" or \"motif\" or \"\"  }.",
                          999);
        return false;
    }
    run_attrib_provide_set("program", cell, "look_and_feel", suffix, value);
    return true;
}

// A group of the cell types given (0 ends; any of the last `optional`
// may be missing).
bool group_shape(const Kex_symbol_rec* cell, std::initializer_list<int> types, int optional)
{
    // The cell may be a reference, so it is resolved once, and both the length and the elements
    // are taken from the group behind it.
    cell = cell->deref();
    int length = kex_group_length(cell);
    int count = int(types.size());
    // With four types and one optional, lengths 3 and 4 pass, 2 and 5 do not. This check must stay
    // ahead of the loop: the type iterator moves along with the elements, and a longer group would
    // carry it past the end of the list.
    if (length < count - optional || length > count)
        return false;
    element_pointer at = nullptr;
    auto type = types.begin();
    // Types are compared by position, so elements can be missing only at the end; leaving one out
    // in the middle shifts the rest against the list.
    for (bool more = kex_group_get_first(cell, &at); more; more = kex_group_next(&at), ++type)
        if (at->type() != *type)
            return false;
    return true;
}

PROVIDED(p_tooltips_properties, "tooltips_properties")

zor_boolean p_tooltips_properties_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    // Accepts a boolean and two integers, with a third integer as an option. The check covers
    // types and length only; the range of the delays is not looked at here.
    if (!group_shape(value, {symbol_boolean, symbol_integer, symbol_integer, symbol_integer}, 1)) {
        kex_command_error(
            "ERROR: KEX attribute program.tooltips_properties - wrong syntax.\n       Syntax: program.tooltips_properties = {  <boolean:tooltips_on>,  \n                                            <int:tooltips_start_delay (milliseconds)>, <int:tooltips_start_delay (milliseconds)>,  \n                                             \\[ <int:tooltips_min_delay (milliseconds)> ]   } ",
            999);
        return false;
    }
    // The provider gets the whole group and has to take it apart itself. The function returns true
    // whether or not a provider took the value.
    run_attrib_provide_set("program", cell, "tooltips_properties", suffix, value);
    return true;
}

PROVIDED(p_icon_properties, "icon_properties")

zor_boolean p_icon_properties_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    // The two last integers, width and height with frame, are optional only as a pair. The shape
    // test alone would let 6, 7 or 8 elements through, so a length of 7, a width without its
    // height, is turned down separately.
    if (!group_shape(value, {symbol_integer, symbol_integer, symbol_boolean, symbol_boolean, symbol_boolean,
                             symbol_boolean, symbol_integer, symbol_integer}, 2) ||
        kex_group_length(value->deref()) == 7) {
        kex_command_error(
            "ERROR: KEX attribute program.icon_properties - wrong syntax.\n       Syntax: program.icon_properties = {  <int:icon_width>, <int:icon_height>,  \n                                            <bool:rounded edges>, <bool:frameless>, <bool:no highlight>, <bool:black/white only>,  \n                                             \\[ <int:width with frame>, <int:height with frame> ]   } ",
            999);
        return false;
    }
    // Reached only with 6 or 8 elements of the right types, so the provider can tell from the
    // length whether the frame sizes are there.
    run_attrib_provide_set("program", cell, "icon_properties", suffix, value);
    return true;
}

// These two attributes have no set function in the table, so scripts can read them but not assign
// them here.
PROVIDED(p_icon_colors, "icon_colors")
PROVIDED(p_default_vptype, "default_vptype")

Kex_attrib_decl program_declarations[] = {
    {"version", &kex_program_type, p_version},
    {"give_node_number", &kex_program_type, p_give_node_number},
    {"version_date", &kex_program_type, p_version_date},
    {"build_date", &kex_program_type, p_build_date},
    {"name", &kex_program_type, p_name},
    {"product_name", &kex_program_type, p_product_name},
    {"d23_active", &kex_program_type, p_d23_active},
    {"host", &kex_program_type, p_host},
    {"win32", &kex_program_type, p_win32},
    {"list_appl", &kex_program_type, p_list_appl},
    {"list_viewports", &kex_program_type, p_list_viewports},
    {"list_viewport_stack", &kex_program_type, p_list_viewport_stack},
    {"list_highlighted_objects", &kex_program_type, p_list_highlighted_objects},
    {"mode", &kex_program_type, p_mode},
    {"is_temp_mode", &kex_program_type, p_is_temp_mode},
    {"is_browse_mode", &kex_program_type, p_is_browse_mode},
    {"is_hold_mode", &kex_program_type, p_is_hold_mode},
    {"menu_node", &kex_program_type, p_menu_node},
    {"object_group_node", &kex_program_type, p_object_group_node},
    {"action_group_node", &kex_program_type, p_action_group_node},
    {"object_node", &kex_program_type, p_object_node},
    {"action_node", &kex_program_type, p_action_node},
    {"is_par_prop_or_objval", &kex_program_type, p_is_par_prop_or_objval},
    {"par_prop_or_objval_node", &kex_program_type, p_par_prop_or_objval_node},
    {"active_object", &kex_program_type, p_active_object},
    {"active_action", &kex_program_type, p_active_action},
    {"active_par_or_prop", &kex_program_type, p_active_par_or_prop},
    {"active_objval", &kex_program_type, p_active_objval},
    {"active_udot_master", &kex_program_type, p_active_udot_master},
    {"active_uda_master", &kex_program_type, p_active_uda_master},
    {"args", &kex_program_type, p_args},
    {"batch", &kex_program_type, p_batch},
    {"filelog", &kex_program_type, p_filelog, p_filelog_set},
    {"config_dir_name", &kex_program_type, p_config_dir_name},
    {"config_dir_user", &kex_program_type, p_config_dir_user},
    {"config_dir_system", &kex_program_type, p_config_dir_system},
    {"read_active", &kex_program_type, p_read_active},
    {"debug", &kex_program_type, p_debug},
    {"no_interaction", &kex_program_type, p_no_interaction},
    {"filekex", &kex_program_type, p_filekex},
    {"language", &kex_program_type, p_language},
    {"home", &kex_program_type, p_home},
    {"directory", &kex_program_type, p_directory},
    {"library", &kex_program_type, p_library},
    {"pid", &kex_program_type, p_pid},
    {"newfile", &kex_program_type, p_newfile},
    {"preread", &kex_program_type, p_preread},
    {"postread", &kex_program_type, p_postread},
    {"prewrite", &kex_program_type, p_prewrite},
    {"postwrite", &kex_program_type, p_postwrite},
    {"current_selection", &kex_program_type, p_current_selection},
    {"screen_size", &kex_program_type, p_screen_size},
    {"screen_position", &kex_program_type, p_screen_position},
    {"l5n", &kex_program_type, p_l5n},
    {"cleanup", &kex_program_type, p_cleanup},
    {"admin", &kex_program_type, p_admin},
    {"own_risk", &kex_program_type, p_admin},
    {"filenamesize", &kex_program_type, p_filenamesize},
    {"ruler_on", &kex_program_type, p_ruler_on},
    {"ruler2_on", &kex_program_type, p_ruler2_on},
    {"menu_is_on_the_left", &kex_program_type, p_menu_is_on_the_left},
    {"status_win_at_bottom", &kex_program_type, p_status_win_at_bottom},
    {"keypad_on", &kex_program_type, p_keypad_on},
    {"cursor_icon_on", &kex_program_type, p_cursor_icon_on},
    {"execcursor_on", &kex_program_type, p_execcursor_on},
    {"color_schemes", &kex_program_type, p_color_schemes},
    {"languages", &kex_program_type, p_languages},
    {"language_strings", &kex_program_type, p_language_strings},
    {"glob_fun_key_defs", &kex_program_type, p_glob_fun_key_defs},
    {"hard_coded_fun_keys", &kex_program_type, p_hard_coded_fun_keys},
    {"menu_*", &kex_program_type, p_menu},
    {"short_help_on", &kex_program_type, p_short_help_on, p_short_help_on_set},
    {"store_geometry", &kex_program_type, p_store_geometry, p_store_geometry_set},
    {"scrolled", &kex_program_type, p_scrolled, p_scrolled_set},
    {"look_and_feel", &kex_program_type, p_look_and_feel, p_look_and_feel_set},
    {"tooltips_properties", &kex_program_type, p_tooltips_properties, p_tooltips_properties_set},
    {"icon_properties", &kex_program_type, p_icon_properties, p_icon_properties_set},
    {"icon_colors", &kex_program_type, p_icon_colors},
    {"default_vptype", &kex_program_type, p_default_vptype},
};

}  // namespace

// The body is empty on purpose: the rest of this unit has internal linkage, so nothing outside can
// refer to it. A call to this function gives the linker a reason to take the object out of a
// static library, and the declaration table comes along with it.
void run_attrib_program_link_unit() {}
