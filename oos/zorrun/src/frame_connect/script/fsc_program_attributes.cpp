// The frame's answers to attributes of the script object "program": the
// viewports and the icon properties.

#include "script/fsc_attributes.h"

#include "frame/ima_props.h"
#include "frame/zor_viewport_window.h"

#include "kex/kex.h"

#include <cstring>
#include <vector>

namespace fsc {

namespace {

// Answers three attributes of the script object "program" and sets one of them. Each answer is a
// group built in the result: viewport objects for the two lists, numbers and flags for the icon
// properties. A name that is not handled gives false, so that the caller can ask elsewhere.
void viewports_in(Kex_symbol_rec* result, const std::vector<Zor_viewport_window*>& viewports)
{
    kex_init_group_return(result);
    for (Zor_viewport_window* w : viewports)
        kex_store_group_object(result, &kex_viewport_window_type, w);
}

void store_integer(Kex_symbol_rec* group, int value)
{
    Kex_symbol_rec cell;
    kex_return_integer(&cell, value);
    kex_store_group_symbol(group, &cell);
}

void store_boolean(Kex_symbol_rec* group, bool value)
{
    Kex_symbol_rec cell;
    kex_return_boolean(&cell, value ? 1 : 0);
    kex_store_group_symbol(group, &cell);
}

} // namespace

bool program_attribute(const char* name, Kex_symbol_rec* result)
{
    if (std::strcmp(name, "list_viewports") == 0) {
        std::vector<Zor_viewport_window*> open;
        // Empty slots of the array are left out, so a viewport's place in the list need not match
        // its number.
        for (Zor_viewport_window* w : glob_viewport_arr)
            if (w != nullptr)
                open.push_back(w);
        viewports_in(result, open);
        return true;
    }
    if (std::strcmp(name, "list_viewport_stack") == 0) {
        viewports_in(result, dwi_get_viewports_in_mdi_order());
        return true;
    }
    if (std::strcmp(name, "icon_properties") == 0) {
        kex_init_group_return(result);
        // The order of these eight calls is the layout scripts see; set_program_attribute() reads
        // the first six by position, so both must change together.
        store_integer(result, ima_props.get_icon_width_on_file());
        store_integer(result, ima_props.get_icon_height_on_file());
        store_boolean(result, ima_props.get_round_edges());
        store_boolean(result, ima_props.get_frameless());
        store_boolean(result, ima_props.get_no_highlight());
        store_boolean(result, ima_props.get_bw_only());
        store_integer(result, ima_props.get_icon_width_with_border());
        store_integer(result, ima_props.get_icon_height_with_border());
        return true;
    }
    return false;
}

bool set_program_attribute(const char* name, Kex_symbol_rec* value)
{
    if (std::strcmp(name, "icon_properties") != 0)
        return false;
    // The bindings checked the group's shape: two integers, four booleans
    // and two integers that are not used.
    int sizes[2] = {0, 0};
    // Elements missing from a shorter group stay 0 or false and are stored all the same.
    bool flags[4] = {};
    element_pointer at = nullptr;
    int i = 0;
    // Positions 0 and 1 fill the sizes, 2 to 5 fill flags[0] to flags[3]. The limit of 6 keeps the
    // index inside flags and leaves the two trailing integers unread.
    for (bool more = kex_group_get_first(value->deref(), &at); more && i < 6; more = kex_group_next(&at), ++i) {
        if (i < 2)
            kex_read_integer(at, &sizes[i]);
        else
            kex_read_boolean(at, &flags[i - 2]);
    }
    ima_props.set_icon_width_on_file(sizes[0]);
    ima_props.set_icon_height_on_file(sizes[1]);
    ima_props.set_round_edges(flags[0]);
    ima_props.set_frameless(flags[1]);
    ima_props.set_no_highlight(flags[2]);
    ima_props.set_bw_only(flags[3]);
    return true;
}

} // namespace fsc
