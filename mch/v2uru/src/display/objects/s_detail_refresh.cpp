// The detail views brought up to date before viewports are drawn (see
// v2uru_display/s_detail_refresh.h).

#include "v2uru_display/s_detail_refresh.h"

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_schema/v2uru_nodes_actions_multi.h"

#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_display/s_graphic.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

#include <algorithm>

namespace {

// The first object of the group's list: the border copy of a detail view.
Zor_object* first_member(Zor_object* group)
{
    zor_node_rec* objval = cdl_get_objvals_of_object(group->get_main_type());
    const auto* list = objval != nullptr ? dynamic_cast<const Basic_group_rec*>(group->GET_OBJVAL(objval)) : nullptr;
    return list != nullptr ? list->first() : nullptr;
}

// The border copy may show in one of the viewports: its box, in each
// window's coordinates, is not beyond one edge of what the window shows.
bool shown_in_a_viewport(Zor_object* border_copy)
{
    if (border_copy == nullptr || border_copy->get_main_type() != &n_d2con_circle)
        return false;
    const auto* circle = v2uru_record_of<D2con_cir_rec>(border_copy);
    const world_2d_rec* world = circle != nullptr ? d2con_world_record_of(circle->world) : nullptr;
    if (world == nullptr)
        return false;
    const double r = circle->radius;
    for (Zor_viewport_window* viewport : glob_viewport_arr) {
        if (viewport == nullptr)
            continue;
        const Point a = d2con_intern_to_screen(*world, viewport, circle->center.x - r, circle->center.y - r);
        const Point b = d2con_intern_to_screen(*world, viewport, circle->center.x + r, circle->center.y + r);
        if (viewport->box_inside_world(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                       std::max(a.y, b.y)))
            return true;
    }
    return false;
}

}  // namespace

void v2uru_detail_draw_effect(Zor_object* effect)
{
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    (void)gra_draw_object_first_time_if_drawable(effect, &reason);
}

void v2uru_refresh_detail_view(Zor_object* group, const bool* all)
{
    Zor_action* detail = group != nullptr ? group->get_is_created_by() : nullptr;
    if (detail == nullptr || detail->get_node() != &n_v2uru_group_detail)
        return;
    if (all != nullptr && *all) {
        // A detail view that is up to date is left alone.
        group->eval();
        return;
    }
    if (!shown_in_a_viewport(first_member(group)))
        return;
    group->uneval(false);
    group->eval();
    detail->traverse_effects([](Zor_object* effect, void*) { v2uru_detail_draw_effect(effect); }, false, nullptr);
}

void v2uru_refresh_detail_views(const bool* all)
{
    Zor_basket_rec* model = dbm_get_active_basket();
    if (model == nullptr)
        return;
    struct Context {
        const bool* all;
    } context{all};
    model->traverse_by_type(
            &n_basic_group,
            [](Zor_object* group, void* data) { v2uru_refresh_detail_view(group, static_cast<Context*>(data)->all); },
            &context);
}
