// The places of the windows of models made of a selection, and the redraw
// after a placement.

#include "d2con_core/s_dupl_windows.h"

#include "basic_core/s_command_ui.h"
#include "basic_core/s_view_ui.h"

#include "runtime/fut.h"

namespace {

constexpr int viewport_count = 10;
constexpr int columns = 4;
constexpr double step = 25.0;
// A model made of a selection shows more of itself than a loaded one.
constexpr double new_model_zoom = 0.1;

}  // namespace

// Hands out the lowest slot whose remembered window is no longer open, or the next new one when
// all are held. Nothing is reserved here: until remember() stores a window for the slot, the next
// call can return the same number.
std::optional<dupl3_slot> dupl3_window_slots::take(const Viewport_of_number& open)
{
    int open_count = 0;
    for (int n = 0; n < viewport_count; ++n)
        if (open(n) != nullptr)
            ++open_count;
    // Nine open windows still leave a place; with all ten open there is none.
    if (open_count > viewport_count - 1)
        return std::nullopt;
    // Remembered pointers are only compared with the open windows, not dereferenced, so an entry
    // may outlive its window.
    const auto is_open = [&open](const Zor_viewport_window* window) {
        for (int n = 0; window != nullptr && n < viewport_count; ++n)
            if (open(n) == window)
                return true;
        return false;
    };
    int slot = 0;
    while (slot < counter_) {
        const auto it = windows_.find(slot);
        if (it == windows_.end() || !is_open(it->second)) {
            if (it != windows_.end())
                windows_.erase(it);
            break;
        }
        ++slot;
    }
    // The counter grows only when every earlier slot is held by an open window.
    if (slot == counter_)
        ++counter_;
    dupl3_slot s;
    // Slot 5 falls in column 1, row 1: x and y run from 25 to 50.
    s.number = slot;
    s.x = (slot % columns) * step;
    s.y = (slot / columns) * step;
    s.x2 = s.x + step;
    s.y2 = s.y + step;
    return s;
}

void dupl3_window_slots::remember(int slot, Zor_viewport_window* window)
{
    if (window != nullptr)
        windows_[slot] = window;
}

dupl3_window_slots& dupl3_new_model_slots()
{
    static dupl3_window_slots slots;
    return slots;
}

// False means only that no place was left. A null model or a window that did not open still gives
// true, and the slot stays free.
bool dupl3_show_new_model(Zor_object* model_object)
{
    const auto open = [](int n) { return basic_view_ui().viewport_of_number(n); };
    const std::optional<dupl3_slot> slot = dupl3_new_model_slots().take(open);
    if (!slot)
        return false;
    if (model_object == nullptr)
        return true;
    // The place is in percent of the work area; the window takes fractions.
    Zor_viewport_window* window = basic_command_ui().open_model_window_at(
        model_object, slot->x / 100.0, slot->y / 100.0, (slot->x2 - slot->x) / 100.0, (slot->y2 - slot->y) / 100.0);
    if (window != nullptr) {
        dupl3_new_model_slots().remember(slot->number, window);
        basic_view_ui().zoom(window, new_model_zoom);
    }
    return true;
}

void dupl3_redraw_viewports()
{
    if (fut_batch)
        return;
    for (int n = 0; n < viewport_count; ++n)
        if (Zor_viewport_window* window = basic_view_ui().viewport_of_number(n))
            basic_view_ui().redraw(window);
}
