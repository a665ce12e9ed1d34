// The configuration directories and files of the settings, and the stored
// geometry of the main window ("geometry.cfg").

#include "basic_records/s_value_display.h"
#include "basic_records/v_lockinfo.h"
#include "basic_records/v_sys_globals.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>

Zor_dynstring Basic_sys_globals::config_dir_text(zor_boolean user) const
{
    // The start-up options name the base directories; the converter has
    // none and always uses "~/" and "#/".
    const Zor_dynstring& option = user ? fut_config_dir_user : fut_config_dir;
    Zor_dynstring out = option.is_empty() ? Zor_dynstring(user ? "~/" : "#/") : option + "/";
    out += config_dir_name;
    return out;
}

zor_boolean Basic_sys_globals::get_config_dir(Zor_dynstring& out, zor_boolean user)
{
    out = config_dir_text(user);
    Zor_dynstring expanded = out;
    fut_extend_filename(expanded);
    if (!fut_is_directory(expanded)) {
        if (::mkdir(expanded, 0777) != 0) {
            // Every settings file asks again: the user hears of each
            // directory once a run, not once a file.
            static std::set<std::string> reported;
            if (reported.insert(expanded.content()).second) {
                mes_printf("Unable to create directory %s !\n", expanded.content());
                mes_flush();
            }
            return false;
        }
        if (!user && !fut_config_dir.is_empty())
            Basic_lockinfo::make_lockinfo_path(expanded);
    }
    fut_translate_slash(out);
    if (user && set_temporary_directory) {
        set_temporary_directory = false;
        if (!out.is_empty()) {
            fut_set_env("TMP", out, false, true, true, 'w');
            fut_set_env("TEMP", out, false, true, true, 'w');
        }
    }
    return true;
}

zor_boolean Basic_sys_globals::get_config_file(Zor_dynstring& out, zor_boolean user)
{
    if (!get_config_dir(out, user))
        return false;
    out += "/";
    out += config_file_name;
    out += ".cfg";
    return true;
}

const Zor_dynstring& Basic_sys_globals::get_geometry_filename()
{
    // Made once for the user's configuration directory it lies in: another
    // base or folder name set since gets a name of its own.
    static Zor_dynstring name, base, folder;
    static bool asked = false;
    if (asked && base == fut_config_dir_user && folder == config_dir_name)
        return name;
    asked = true;
    base = fut_config_dir_user;
    folder = config_dir_name;
    name = "";
    Zor_dynstring dir;
    if (glob_system_globals().get_config_dir(dir, true)) {
        fut_extend_filename(dir);
        name = dir + "/geometry.cfg";
    } else {
        mes_printf("ERROR: get_geometry_filename - unable to access config directory / user.\n");
        mes_flush();
    }
    return name;
}

void Basic_sys_globals::read_geometry()
{
    Basic_value_display_interface& display = basic_value_display();
    if (display.startup_geometry_given() || !store_geometry_on)
        return;
    const Zor_dynstring& file = get_geometry_filename();
    if (file.is_empty()) {
        mes_printf("ERROR: Basic_sys_globals::read_geometry - unable to get filename.\n");
        mes_flush();
        return;
    }
    char* text = nullptr;
    int32_t length = 0;
    if (fut_read_file(file, &text, &length) && text != nullptr && text[0] != 0)
        display.set_startup_geometry(text);
    delete[] text;
}

void Basic_sys_globals::store_geometry()
{
    double width = 0, height = 0, x = 0, y = 0;
    if (!basic_value_display().main_window_geometry(&width, &height, &x, &y)) {
        mes_printf("ERROR: Basic_sys_globals::store_geometry - application window is null.\n");
        mes_flush();
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d+%d+%d", zor_round_to_int(width), zor_round_to_int(height),
                  zor_round_to_int(x < 0 ? 0 : x), zor_round_to_int(y < 0 ? 0 : y));
    const Zor_dynstring& file = get_geometry_filename();
    if (file.is_empty()) {
        mes_printf("ERROR: Basic_sys_globals::store_geometry - unable to get filename.\n");
        mes_flush();
        return;
    }
    // The text and its terminating zero byte, nothing else.
    const int32_t length = static_cast<int32_t>(std::strlen(text)) + 1;
    if (!fut_write_file(file, text, length)) {
        mes_printf("ERROR: Basic_sys_globals::store_geometry - unable write on file '%s'.\n", file.content());
        mes_flush();
    }
}
