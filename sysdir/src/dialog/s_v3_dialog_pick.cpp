// The nearest element under the pointer.

#include "v3_dialog/v3_dialog_pick.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

namespace {
const V3_source_version version("s_v3_dialog_pick", __DATE__, __TIME__);

constexpr uint16_t exclusion_bits = 0x01f8; // bits 3 to 8 of the flag word

bool may_be_picked(const v3_element* e)
{
    if (v3_is_deleted(e))
        return false;
    // Mask bits outside exclusion_bits have no effect: a mask of 0x0208 tests 0x0008 alone.
    return (v3_flag_word(e) & dialog_pick_settings().exclusion_mask & exclusion_bits) == 0;
}
} // namespace

V3_pick_settings& dialog_pick_settings()
{
    static V3_pick_settings settings;
    return settings;
}

// Narrows *best and *result in place, so calls for several types can be chained and the nearest
// element over all of them wins. Both keep their values when nothing nearer is found.
void dialog_pick_nearest(v3_rule_node* type, v3_element* model, double* best, int x, int y, v3_element** result)
{
    if (!type || !model || !best || !result)
        return;
    // Order 2 takes the model's own elements before its layers; mode 1
    // leaves out the own elements of an inactive layer.
    v3_traverse(model, nullptr, type, 2, 1, false, [&](v3_element* e) {
        if (!may_be_picked(e))
            return;
        uint8_t found = 0;
        // Starting from *best means that a hook which reports a find without writing a distance
        // cannot pass the strict comparison below.
        double distance = *best;
        if (!dialog_hook_element_distance(type, x, y, e, *best, &found, &distance))
            return;
        // Strictly nearer: at equal distances the element visited first stays, so the model's own
        // elements go before those of its layers, and earlier types before later ones.
        if (found && distance < *best) {
            *best = distance;
            *result = e;
        }
    });
}

v3_element* dialog_pick_of_types(const v3_type_list* types, v3_rule_node* one_type)
{
    V3_current_event& event = v3_current_event();
    double best = v3_pick_start_distance;
    v3_element* result = nullptr;
    for (const v3_type_list* t = types; t; t = t->next)
        dialog_pick_nearest(v3_type_node(t->application, t->primitive), v3_current_model, &best, event.x, event.y, &result);
    if (one_type)
        dialog_pick_nearest(one_type, v3_current_model, &best, event.x, event.y, &result);
    // Done before the result is tested, so a click in the graphic area that hits nothing is used
    // up as well.
    if (event.window_class == v3_wc::graphic)
        event.consumed = true;
    if (!result) {
        v3_show_error_text(2);
        return nullptr;
    }
    double wx = event.x;
    double wy = event.y;
    if (dialog_pick_settings().screen_to_world)
        dialog_pick_settings().screen_to_world(event.x, event.y, &wx, &wy);
    result->pick[0] = static_cast<float>(wx);
    result->pick[1] = static_cast<float>(wy);
    result->pick[2] = 0;
    return result;
}

v3_element* dialog_pick_element_of_type(v3_rule_node* type) { return dialog_pick_of_types(nullptr, type); }

v3_element* dialog_pick_any_element() { return dialog_pick_of_types(v3_tables().visible_types, nullptr); }

v3_element* dialog_check_picked(v3_element* in_work, v3_element* picked)
{
    if (!picked || !in_work)
        return picked;
    // Taking the element in work, or one that depends on it, as its parameter would close a circle
    // of dependencies.
    if (picked == in_work || v3_depends_on(picked, in_work)) {
        v3_show_error_text(3);
        return nullptr;
    }
    return picked;
}
