/*
 * Holds the four mode icon windows and shows one of them as pressed or released. The create, edit
 * and delete icons only change their highlight, while the temporary icon also changes the event it
 * sends.
 */
#include "dialog/dia_mode_icons.h"

#include "dialog/dia_create_hooks.h"

#include "frame/zor_icon_window.h"

#include <array>
#include <cstddef>

namespace {

std::array<Zor_icon_window*, 4> icons = {};

} // namespace

void dia_set_mode_icon_windows(Zor_icon_window* create, Zor_icon_window* edit, Zor_icon_window* del,
                               Zor_icon_window* temp)
{
    // The order must match the values of Dia_mode_icon, because dia_mode_icon_window uses the enum
    // value as the index.
    icons = {create, edit, del, temp};
}

Zor_icon_window* dia_mode_icon_window(Dia_mode_icon icon) { return icons[static_cast<std::size_t>(icon)]; }

void dia_show_mode_icon(Dia_mode_icon icon, zor_boolean pressed)
{
    Zor_icon_window* window = dia_mode_icon_window(icon);
    if (window == nullptr)
        return;
    if (icon != Dia_mode_icon::temp) {
        window->set_highlight(pressed);
        return;
    }
    // The temporary icon keeps its picture and click routine; its event
    // says what a click does now.
    int applic = -1, bitmap = 0;
    const char* text = nullptr;
    zor_node_rec* event = nullptr;
    Zor_icon_window::button_callback_t sender = nullptr;
    void* data = nullptr;
    Zor_window::user_callback_t popup = nullptr;
    zor_boolean highlighted = false;
    // set_contents replaces everything at once, so the present contents are read first and passed
    // back, with only the event and the highlight changed.
    window->get_contents(&applic, &bitmap, &text, &event, &sender, &data, &popup, &highlighted);
    event = dia_event_node(pressed ? "stop_temp_event" : "temp_event");
    window->set_contents(applic, bitmap, text, event, sender, data, popup, pressed);
}
