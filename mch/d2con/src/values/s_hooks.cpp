/*
 * Routes the module's questions to the program around it through two interfaces, one for core
 * matters and one for display. Each hook function fetches its interface from the slot at the time
 * of the call and forwards its arguments, and the install functions hand another implementation to
 * that slot. The core methods defined here are the answers of the base interface itself.
 */
#include "d2con_values/s_hooks.h"

#include "d2con_values/v_transform_rec.h"

#include "runtime/mes_print.h"

#include <cstdio>

namespace {
// Static storage, so the span returned below stays valid after the call.
constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<D2con_values_core_interface>(),
    zor_declaration<D2con_values_display_interface>(),
};
}  // namespace

std::span<const Zor_interface_declaration> d2con_values_interfaces() { return declarations; }

bool D2con_values_core_interface::transformation_matrix(Zor_object* transformation, GDGMatrix* matrix)
{
    // The cast gives null both for a missing value and for one of another type; matrix is then
    // left as it was.
    const auto* record = dynamic_cast<D2con_transform_rec*>(
        d2con_object_value(transformation, d2con_node_index::transformation_val));
    if (record == nullptr)
        return false;
    *matrix = record->matrix;
    return true;
}

std::string D2con_values_core_interface::format_number(double value, int16_t digits, bool)
{
    char text[64];
    // The digits go in as the precision: 2.5 with 2 digits gives 2.50, and with 0 digits there is
    // no decimal point. A longer text is cut at 63 characters instead of running past the buffer.
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(digits), value);
    return text;
}

// The answer without a tracer: it prints the error and returns false, leaving both the bitmap and
// the results alone.
bool D2con_values_core_interface::bitmap_vectorize(D2con_bitmap_rec&, Zor_group_rec*)
{
    mes_print("ERROR: D2con_bitmap_rec::vectorize - no tracer is installed.\n");
    return false;
}

// Refers to what the slot holds now; fetch it again after an install rather than keeping the
// reference.
D2con_values_core_interface& d2con_values_core()
{
    return zor_interface_slot<D2con_values_core_interface>().get();
}

D2con_values_core_interface* d2con_install_values_core(D2con_values_core_interface* core, const char* owner)
{
    return zor_interface_slot<D2con_values_core_interface>().install(core, owner);
}

D2con_values_display_interface& d2con_values_display()
{
    return zor_interface_slot<D2con_values_display_interface>().get();
}

D2con_values_display_interface* d2con_install_values_display(D2con_values_display_interface* display,
                                                              const char* owner)
{
    return zor_interface_slot<D2con_values_display_interface>().install(display, owner);
}

// These free functions spare callers the interface classes: what they answer depends on the
// interface in the slot, and no result is kept between calls.
Zor_object* d2con_hook_active_transformation() { return d2con_values_core().active_transformation(); }
double d2con_hook_midline_overshoot() { return d2con_values_core().midline_overshoot(); }
Zor_viewport_window* d2con_hook_current_viewport() { return d2con_values_display().current_viewport(); }
Zor_object* d2con_hook_viewport_own_world(Zor_viewport_window* viewport)
{
    return d2con_values_display().viewport_own_world(viewport);
}
bool d2con_hook_visible_in_viewport(Zor_object* object, Zor_viewport_window* viewport)
{
    return d2con_values_display().visible_in_viewport(object, viewport);
}
Zor_object* d2con_hook_first_world() { return d2con_values_core().first_world(); }
bool d2con_hook_transformation_matrix(Zor_object* transformation, GDGMatrix* matrix)
{
    return d2con_values_core().transformation_matrix(transformation, matrix);
}
bool d2con_hook_graphinst_matrix(GDGMatrix* matrix) { return d2con_values_core().graphinst_matrix(matrix); }
bool d2con_hook_geometry_check(int32_t code) { return d2con_values_core().geometry_check(code); }
std::string d2con_hook_format_number(double value, int16_t digits, bool strip_zeros)
{
    return d2con_values_core().format_number(value, digits, strip_zeros);
}
bool d2con_hook_check_open_contour() { return d2con_values_core().check_open_contour(); }
bool d2con_hook_permit_selfintersect() { return d2con_values_core().permit_selfintersect(); }
bool d2con_hook_bitmap_vectorize(D2con_bitmap_rec& bitmap, Zor_group_rec* results)
{
    return d2con_values_core().bitmap_vectorize(bitmap, results);
}
