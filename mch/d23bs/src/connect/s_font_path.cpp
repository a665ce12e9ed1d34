// The module font folders on the X font path of the program's display: the
// folder of "Tarsel_XFontDir", or every application's "xfonts" folder,
// each added once and only when it holds fonts. A server that refuses the
// path keeps the one it had and the user is told.

#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_application.h"
#include "dbm/zor_application.h"
#include "frame/win_startup.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <X11/Xlib.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool path_accepted = true;

// A folder that can be opened and holds an entry other than "." and "..".
bool holds_entries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::vector<std::string> module_font_folders()
{
    std::vector<std::string> folders;
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i) {
        if (apps[i] == nullptr)
            continue;
        const std::string pattern = std::string("#/") + apps[i]->get_name() + "/xfonts/";
        char* expanded = fut_extend_filename(pattern.c_str());
        if (expanded != nullptr)
            folders.emplace_back(expanded);
        delete[] expanded;
    }
    return folders;
}

}  // namespace

std::vector<std::string> d23bs_font_path_with(const std::vector<std::string>& path, const char* xfont_dir,
                                              const std::vector<std::string>& module_dirs)
{
    std::vector<std::string> result = path;
    auto add = [&](const std::string& folder) {
        if (std::find(path.begin(), path.end(), folder) == path.end() &&
            std::find(result.begin(), result.end(), folder) == result.end() && holds_entries(folder))
            result.push_back(folder);
    };
    if (xfont_dir != nullptr)
        add(xfont_dir);
    else
        for (const std::string& folder : module_dirs)
            add(folder);
    return result;
}

int d23bs_font_path_error_handler(Display* display, XErrorEvent* event)
{
    if (display == glob_display && event != nullptr && event->error_code == BadValue)
        path_accepted = false;
    return 0;
}

bool d23bs_font_path_accepted()
{
    return path_accepted;
}

void d23bs_set_font_path(bool)
{
    if (fut_batch || glob_display == nullptr)
        return;
    int count = 0;
    char** fetched = XGetFontPath(glob_display, &count);
    std::vector<std::string> path;
    for (int i = 0; i < count; ++i)
        path.emplace_back(fetched[i]);
    if (fetched != nullptr)
        XFreeFontPath(fetched);
    const std::vector<std::string> wanted =
        d23bs_font_path_with(path, std::getenv("Tarsel_XFontDir"), module_font_folders());
    std::vector<char*> texts;
    for (const std::string& folder : wanted)
        texts.push_back(const_cast<char*>(folder.c_str()));
    XSetErrorHandler(d23bs_font_path_error_handler);
    XSetFontPath(glob_display, texts.data(), static_cast<int>(texts.size()));
    XSync(glob_display, False);
    // The program's own handler, not the one that was there before.
    win_install_x_error_handlers();
    if (!path_accepted)
        mes_printf("\n%s\n", mes_get_catalog_text(d23bs_application(), 98, 2,
                                                  "Can't set XFontPath (BadValue). Using standard font"));
}
