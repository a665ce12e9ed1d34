// What every command of the module shares (see v2uru_core/a_command_frame.h).

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/s_dialog_state.h"

#include "d23bs_values/v_coord_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

// Keeps the two exchangeable services of the commands, the input font and the dialog state, each
// in a slot that is filled by an install function and read by an accessor. The text font actions
// use the first of them: the one before a dialog hands over the result's font, the one after it
// restores. The remaining functions are small checks and copies that hold no state.
constexpr Zor_interface_declaration declarations[] = {zor_declaration<V2uru_input_font_interface>(),
                                                     zor_declaration<V2uru_dialog_state_interface>()};

// The slot is made at the first call, so it can be used whatever the order in which static objects
// are set up.
Zor_interface_slot<V2uru_input_font_interface>& font_slot()
{
    static Zor_interface_slot<V2uru_input_font_interface> slot;
    return slot;
}

Zor_interface_slot<V2uru_dialog_state_interface>& dialog_slot()
{
    static Zor_interface_slot<V2uru_dialog_state_interface> slot;
    return slot;
}

}  // namespace

V2uru_dialog_state_interface& v2uru_dialog_state() { return dialog_slot().get(); }

V2uru_dialog_state_interface* v2uru_install_dialog_state(V2uru_dialog_state_interface* state, const char* owner)
{
    return dialog_slot().install(state, owner);
}

std::span<const Zor_interface_declaration> v2uru_command_interfaces() { return declarations; }

V2uru_input_font_interface& v2uru_input_font() { return font_slot().get(); }

V2uru_input_font_interface* v2uru_install_input_font(V2uru_input_font_interface* fonts, const char* owner)
{
    return font_slot().install(fonts, owner);
}

void v2uru_copy_three_doubles(const D23bs_coord_rec* record, double* x, double* y, double* z)
{
    *x = record != nullptr ? record->x : 0.0;
    *y = record != nullptr ? record->y : 0.0;
    *z = record != nullptr ? record->z : 0.0;
}

bool v2uru_is_coord_onpoint_action(const Zor_action* action)
{
    return action != nullptr && action->get_node() == &n_d2con_coord_onpoint;
}

// Looks only at the first member of each pair. The count is limited to the pairs that exist, so n
// = 5 with 3 pairs checks 3, and zero or a negative n finds nothing.
bool v2uru_object_in_list(const Zor_object* object, std::span<const V2uru_object_pair> pairs, int n)
{
    const std::size_t count = n > 0 ? std::min(static_cast<std::size_t>(n), pairs.size()) : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (pairs[i].first == object)
            return true;
    return false;
}

void v2uru_text_font_pre_action(Zor_par* par, Zor_action* action, const Dbm_reason* reason,
                                zor_node_rec* font_property)
{
    if (reason != &dbm_pre_or_post_for_dialog || action == nullptr || par == nullptr)
        return;
    Zor_object* result = action->select_result();
    D23bs_font_rec font;
    // Without a result, or if it has no such property, the input font stays unchanged.
    if (result != nullptr && result->GET_PROPERTY(font_property, &font))
        v2uru_input_font().use_font(par, font);
}

void v2uru_text_font_post_action(Zor_par* par, const Dbm_reason* reason)
{
    if (par == nullptr)
        return;
    // Also reached when the action before the dialog found no font to use, so restore may come
    // without an earlier use_font.
    if (reason == &dbm_pre_or_post_for_dialog)
        v2uru_input_font().restore(par);
    else if (reason == &dbm_pre_or_post_for_kex || reason == &dbm_pre_or_post_for_file)
        (void)par->is_set();
}
