// The graphical start, once per process: received messages go to the
// dialog manager, the icon caches of every application are read, the help
// entries and the user icons are set up and the logo program runs.
#include "frame_main/dui_layout.h"

#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/zor_font_table.h"

#include "dbm/zor_application.h"
#include "dialog/dia_events.h"
#include "file_io/fil_icons.h"
#include "runtime/fau.h"
#include "runtime/fut.h"

#include <memory>
#include <string>

int dui_fill_logo_btn_area()
{
    static char name[] = "#/zorrun/kex/logo.kex";
    // The expanded name is kept to 255 characters, as the program's buffer was.
    std::unique_ptr<char[]> expanded(fut_extend_filename(name));
    std::string path = expanded ? expanded.get() : name;
    if (path.size() > 255)
        path.resize(255);
    char* argv[] = {name, nullptr};
    return fut_kex_kex(path.c_str(), 1, argv);
}

void dui_prepare_gui(zor_boolean* status)
{
    static bool prepared = false;
    if (status == nullptr || !*status || prepared)
        return;
    prepared = true;
    dia_install_event_translation();
    Zor_icon_cache::init_session_headless(ima_props.get_icon_width(), ima_props.get_icon_height(), true);
    if (!fut_batch)
        dui_fill_logo_btn_area();
    fra_help_init(false);

    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i) {
        Zor_application* application = applications[i];
        if (application == nullptr)
            continue;
        const std::string name = application->get_name();
        std::string path = "#/" + name + "/" + name;
        if (path.size() > 255)
            path.resize(255);
        *status = Zor_icon_cache::read_from_file(i, path.c_str(), false);
        if (!*status)
            fau_make_it_crash(("Unable to load icons for application " + name + "!").c_str());
    }
    if (glob_user_icon_bitmap == nullptr)
        glob_user_icon_bitmap = new Zor_user_icon_bitmap;
    fil_init_user_icons();
    if (!fut_batch)
        fau_graphic_available = true;
}
