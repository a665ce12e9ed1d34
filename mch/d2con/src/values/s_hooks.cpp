#include "d2con_values/s_hooks.h"

#include "d2con_values/v_transform_rec.h"

#include "runtime/mes_print.h"

#include <cstdio>

namespace {
D2con_values_hooks& installed()
{
    static D2con_values_hooks hooks;
    return hooks;
}

template <class F>
void take(F& installed_fn, F given)
{
    if (given != nullptr)
        installed_fn = given;
}
}  // namespace

void d2con_set_values_hooks(const D2con_values_hooks& hooks)
{
    D2con_values_hooks& h = installed();
    take(h.active_transformation, hooks.active_transformation);
    take(h.midline_overshoot, hooks.midline_overshoot);
    take(h.current_viewport, hooks.current_viewport);
    take(h.viewport_own_world, hooks.viewport_own_world);
    take(h.visible_in_viewport, hooks.visible_in_viewport);
    take(h.first_world, hooks.first_world);
    take(h.transformation_matrix, hooks.transformation_matrix);
    take(h.graphinst_matrix, hooks.graphinst_matrix);
    take(h.geometry_check, hooks.geometry_check);
    take(h.format_number, hooks.format_number);
    take(h.check_open_contour, hooks.check_open_contour);
    take(h.permit_selfintersect, hooks.permit_selfintersect);
    take(h.bitmap_vectorize, hooks.bitmap_vectorize);
}

Zor_object* d2con_hook_active_transformation()
{
    return installed().active_transformation != nullptr ? installed().active_transformation() : nullptr;
}

double d2con_hook_midline_overshoot()
{
    return installed().midline_overshoot != nullptr ? installed().midline_overshoot() : 3.5;
}

Zor_viewport_window* d2con_hook_current_viewport()
{
    return installed().current_viewport != nullptr ? installed().current_viewport() : nullptr;
}

Zor_object* d2con_hook_viewport_own_world(Zor_viewport_window* viewport)
{
    return installed().viewport_own_world != nullptr ? installed().viewport_own_world(viewport) : nullptr;
}

bool d2con_hook_visible_in_viewport(Zor_object* object, Zor_viewport_window* viewport)
{
    return installed().visible_in_viewport != nullptr && installed().visible_in_viewport(object, viewport);
}

Zor_object* d2con_hook_first_world()
{
    return installed().first_world != nullptr ? installed().first_world() : nullptr;
}

bool d2con_hook_transformation_matrix(Zor_object* transformation, GDGMatrix* matrix)
{
    if (installed().transformation_matrix != nullptr)
        return installed().transformation_matrix(transformation, matrix);
    const auto* record = dynamic_cast<D2con_transform_rec*>(
        d2con_object_value(transformation, d2con_node_index::transformation_val));
    if (record == nullptr)
        return false;
    *matrix = record->matrix;
    return true;
}

bool d2con_hook_graphinst_matrix(GDGMatrix* matrix)
{
    return installed().graphinst_matrix != nullptr && installed().graphinst_matrix(matrix);
}

bool d2con_hook_geometry_check(int32_t code)
{
    if (installed().geometry_check != nullptr)
        return installed().geometry_check(code);
    return code == 0;
}

std::string d2con_hook_format_number(double value, int16_t digits, bool strip_zeros)
{
    if (installed().format_number != nullptr)
        return installed().format_number(value, digits, strip_zeros);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(digits), value);
    return text;
}

bool d2con_hook_check_open_contour()
{
    return installed().check_open_contour != nullptr && installed().check_open_contour();
}

bool d2con_hook_permit_selfintersect()
{
    return installed().permit_selfintersect != nullptr && installed().permit_selfintersect();
}

bool d2con_hook_bitmap_vectorize(D2con_bitmap_rec& bitmap, Zor_group_rec* results)
{
    if (installed().bitmap_vectorize != nullptr)
        return installed().bitmap_vectorize(bitmap, results);
    mes_print("ERROR: D2con_bitmap_rec::vectorize - no tracer is installed.\n");
    return false;
}
