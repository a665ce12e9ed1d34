// The value records' questions to the display: the main window and its
// geometry, questions and the bell, the nested create dialogs, the action
// whose dialog runs, the STOP button of long operations, the viewports
// behind the views that selections name (a view without a window borrows
// the window of its model's view of the same type), and the Motif dialogs of the
// values that build their own.

#include "s_connect.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_value_display.h"
#include "basic_records_x/s_record_forms.h"
#include "basic_schema/basic_nodes_events.h"

#include "dialog/dia_create.h"
#include "dialog/dia_create_menu.h"
#include "dialog/dia_state.h"
#include "dialog/dia_stop.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "frame_popups/for_popups.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <Xm/Xm.h>

#include <string>

namespace {

class Connect_value_display : public Basic_value_display_interface {
public:
    void* main_window() override { return glob_app_shell; }
    // The viewport made or clicked last, else the open one of the lowest
    // number.
    Zor_viewport_window* current_viewport() override { return basic_view_ui().current_viewport(); }
    Zor_object* view_of_window(Zor_viewport_window* window) override
    {
        return window != nullptr ? basic_display().shown_view(window) : nullptr;
    }
    Zor_viewport_window* window_of_view(Zor_object* view) override
    {
        const Basic_view* v = basic_as_view(view);
        if (v == nullptr || v->record()->window != nullptr)
            return v != nullptr ? v->record()->window : nullptr;
        // A journal played again makes the view of its session's start anew,
        // without a window: its places are those of the window that shows
        // the same model in a view of the same type.
        for (Zor_viewport_window* w : glob_viewport_arr) {
            const Basic_view* shown = w != nullptr ? basic_as_view(basic_display().shown_view(w)) : nullptr;
            if (shown != nullptr && shown->record()->model == v->record()->model &&
                shown->record()->vp_type == v->record()->vp_type)
                return w;
        }
        return nullptr;
    }
    zor_node_rec* running_action_node() override { return dia_get_action_node(); }
    zor_boolean interactive() override { return !fut_batch && glob_app_shell != nullptr && dia_is_gui_ready(); }
    zor_boolean can_ask() override { return !fut_batch && glob_app_shell != nullptr && for_is_initialised(); }
    // The catalogue's text with the argument in it; the choice popup answers
    // from 1, the records count from 0.
    int choice(Zor_application* application, int number, int mes_class, const char* text,
               const char* argument) override
    {
        if (!can_ask() || text == nullptr)
            return -1;
        const char* translated = mes_translate_message(application, number, mes_class, text);
        // The argument goes in as text: a catalogue's text is never used as
        // a format.
        std::string filled = translated != nullptr ? translated : text;
        if (const std::size_t at = filled.find("%s"); at != std::string::npos)
            filled.replace(at, 2, argument != nullptr ? argument : "");
        const int answer = for_choice_popup(filled.c_str(), -1, -1, true, true, 1);
        return answer > 0 ? answer - 1 : -1;
    }
    void bell() override
    {
        if (glob_app_shell != nullptr)
            XBell(XtDisplay(glob_app_shell), 0);
    }
    zor_boolean sub_create_action(zor_node_rec* node) override
    {
        if (node == nullptr || !interactive())
            return false;
        zor_boolean ok = false;
        dia_sub_create_action(node, &ok);
        return ok;
    }
    zor_boolean sub_create_object(zor_node_rec* node) override
    {
        if (node == nullptr || !interactive())
            return false;
        zor_boolean ok = false;
        dia_sub_create_object(node, &ok);
        return ok;
    }
    void stop_begin() override { dia_stop_begin(dia_stop_control(), &n_basic_stop_locator_event); }
    zor_boolean stop_requested() override
    {
        return dia_stop_requested(dia_stop_control(), &n_basic_stop_locator_event);
    }
    void stop_end() override { dia_stop_end(dia_stop_control(), &n_basic_stop_locator_event); }
    // The dialog manager's confirm button is the hidden one that a
    // combined form's visible OK (the check button) activates once every
    // part agreed.
    void* combinable_form(Zor_value* value, void* parent, void* confirm, void* check) override
    {
        return basic_records_combinable_form(value, static_cast<Widget>(parent), static_cast<Widget>(confirm),
                                             Basic_comment_history{}, static_cast<Widget>(check));
    }
    void form(Zor_value* value, void* dialog) override { basic_records_form(value, static_cast<Widget>(dialog)); }
    // The shell's size, and its position on the screen.
    zor_boolean main_window_geometry(double* width, double* height, double* x, double* y) override
    {
        win_need_display();
        if (glob_app_shell == nullptr || !XtIsRealized(glob_app_shell))
            return false;
        Dimension w = 0, h = 0;
        Position px = 0, py = 0;
        XtVaGetValues(glob_app_shell, XmNwidth, &w, XmNheight, &h, XmNx, &px, XmNy, &py, nullptr);
        *width = w;
        *height = h;
        *x = px;
        *y = py;
        return true;
    }
};

} // namespace

void basic_connect_records()
{
    static Connect_value_display display;
    basic_install_value_display(&display, basic_connect_owner);
}
