// Installs the tooltips of the main window: the status lines' fixed texts,
// the frame's plug-ins and the event observer through which the frame's
// loops feed the tooltip engine.
#include "frame_main/dui_layout.h"
#include "frame_main/dui_tooltips.h"

#include "frame/frame_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_status_window.h"

#include "dbm/zor_application.h"
#include "forms/forms_events.h"
#include "runtime/mes.h"

#include <string>

namespace {

void add_text(Widget widget, const std::string& text)
{
    if (widget != nullptr)
        Forms_Tooltip::add(widget, text.c_str());
}

} // namespace

void dui_init_tooltips()
{
    static bool done = false;
    if (done || glob_app_context == nullptr || glob_app_shell == nullptr)
        return;
    done = true;
    Forms_Tooltip::init_graphics(glob_app_context, glob_app_shell);
    Zor_application* basic = dbm_find_application("basic");
    // Copied at once: the translations live in a ring buffer.
    const std::string status_text = mes_translate_message(basic, 403, 5, "Status informations");
    const std::string layer_text = mes_translate_message(basic, 404, 5, "Currently active layer");
    if (glob_win_iw != nullptr) {
        add_text(glob_win_iw->get_widget(), status_text);
        add_text(glob_win_iw->get_lb_widget(), status_text);
    }
    if (glob_win_lw != nullptr)
        add_text(glob_win_lw->get_lb_widget(), layer_text);
    Forms_Tooltip::add_plug_in(new Zor_icon_tooltip);
    dui_add_viewport_tooltip();

    for_watch_frame_events("main window tooltips");
}
