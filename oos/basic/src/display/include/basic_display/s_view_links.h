#pragma once

// What the display side knows of each view object: the user object it shows,
// its viewport type and the viewport window that shows it now. The view
// record does not hold these fields yet, so the display keeps them, keyed by
// the view object, from the view's creation until the view goes.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

struct Basic_view_link {
    Zor_object* user = nullptr;
    zor_node_rec* vptype = nullptr;
    Zor_viewport_window* window = nullptr;
};

// None for a view the display never saw.
Basic_view_link* basic_view_link(const Zor_object* view);
// The entry of the view, made empty when missing.
Basic_view_link& basic_view_link_make(Zor_object* view);
// The entry of the view; one read from a file, which the display does not
// know yet, shows its basket's owner in the 2D viewport type.
Basic_view_link& basic_view_link_known(Zor_object* view);
void basic_view_link_forget(const Zor_object* view);
// The window entries that name the viewport are cleared.
void basic_view_link_window_gone(const Zor_viewport_window* window);

// Each object type chooses its visualisation method for viewport n of the
// type: the first of its methods that lists the viewport type. The type's
// viewport word gets the bits "visible" and, by the method, "direct" and
// "indirect"; a type without method there gets none of them.
void basic_assign_vis_methods(int viewport, zor_node_rec* vptype);
void basic_assign_vis_method(zor_node_rec* type, int viewport, zor_node_rec* vptype);
