// The layer status program, from the menu or by button 3 on the layer status
// line; never started twice at once.
#include "frame_menu/dui_menu.h"

#include "frame_main/dui_layout.h"
#include "frame/zor_status_window.h"

#include "kex/kex_error.h"
#include "runtime/fut.h"

#include <memory>
#include <string>

zor_boolean glob_layer_status_form_is_shown = false;

namespace {

// Clears the flag however the program ends.
struct Layer_status_running {
    Layer_status_running() { glob_layer_status_form_is_shown = true; }
    ~Layer_status_running() { glob_layer_status_form_is_shown = false; }
    Layer_status_running(const Layer_status_running&) = delete;
    Layer_status_running& operator=(const Layer_status_running&) = delete;
};

} // namespace

void kex_layer_status(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 0) {
        kex_command_error(nullptr, 190, 6, "method argument error : valid arguments are : %s", "layer_status ()");
        return;
    }
    static char name[] = "#/basic/kex/layer_status.kex";
    std::unique_ptr<char[]> expanded(fut_extend_filename(name));
    std::string path = expanded ? expanded.get() : name;
    // The expanded name is kept to 255 characters, as the program's buffer was.
    if (path.size() > 255)
        path.resize(255);
    char* argv[] = {name, nullptr};
    const Layer_status_running running;
    fut_kex_kex(path.c_str(), 1, argv);
}

void layer_button3_click_eh(Widget, XtPointer, XEvent* event, Boolean*)
{
    if (event == nullptr || event->type != ButtonPress || event->xbutton.button != Button3 ||
        glob_layer_status_form_is_shown)
        return;
    dui_set_layer_status_button(false);
    {
        const Layer_status_running running;
        dui_call_layer_status_callback();
    }
    dui_set_layer_status_button(true);
}

zor_boolean dui_install_layer_status_click()
{
    static Widget installed_on = nullptr;
    Widget label = glob_win_lw != nullptr ? glob_win_lw->get_lb_widget() : nullptr;
    if (label == nullptr)
        return false;
    if (label != installed_on) {
        XtAddEventHandler(label, ButtonPressMask, False, layer_button3_click_eh, nullptr);
        installed_on = label;
    }
    return true;
}
