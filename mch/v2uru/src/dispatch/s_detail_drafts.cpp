// The label places of a detail view under the pointer: the first label's
// place kept relative to the border's centre in the border's world, the
// second's relative to the detail world's origin, both in their world's
// unrotated axes (as the command reads them back).

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "s_command_routines.h"

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_schema/v2uru_nodes_actions_multi.h"

#include "d23bs_core/o_wcoord.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <type_traits>
#include <utility>

namespace {

// The pointer's place as an offset from `reference` in the world.
void draft_label_place(Zor_par* par, Zor_action* action, zor_viewport_coord* at, zor_node_list_rec** changed_nodes,
                       zor_boolean* changed, const world_2d_rec* world, const GDGVector& reference)
{
    Zor_viewport_window* viewport = v2uru_draft_begin(par, action, at, changed);
    auto* coordinate = par != nullptr ? dynamic_cast<D23bs_wcoord*>(par->get_object()) : nullptr;
    if (viewport == nullptr || world == nullptr || coordinate == nullptr)
        return;
    const GDGVector view = v2uru_draft_view_point(viewport, *at);
    double x = 0, y = 0;
    world->view_to_intern_xy(view.x, view.y, &x, &y);
    GDGVector offset{};
    world->unrotate_vector(x - reference.x, y - reference.y, &offset.x, &offset.y);
    Zor_key key;
    coordinate->access_val(key)->set_coord(offset);
    coordinate->update_val(key, false);
    v2uru_draft_changed(par, changed_nodes, changed);
}

bool evaluates(Zor_object* o)
{
    return o != nullptr && o->eval() && o->evaluated_on();
}

void draft_detail_tp1(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                      zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    if (changed != nullptr)
        *changed = false;
    Zor_object* border =
        action != nullptr
            ? v2uru_chosen(action, {&n_v2uru_group_detail_window_cir, &n_v2uru_group_detail_window_cont})
            : nullptr;
    if (!evaluates(border))
        return;
    // A circle's place counts from its centre, a contour's from its
    // world's origin.
    GDGVector reference{};
    if (const auto* circle = v2uru_record_of<D2con_cir_rec>(border); circle != nullptr && border->is_of_type(&n_d2con_circle))
        reference = circle->center;
    draft_label_place(par, action, at, changed_nodes, changed, v2uru_world_record(border), reference);
}

void draft_detail_tp2(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                      zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    if (changed != nullptr)
        *changed = false;
    Zor_object* detail_world = action != nullptr ? action->select_obj_par(&n_v2uru_group_detail_w) : nullptr;
    if (!evaluates(detail_world))
        return;
    const world_2d_rec* world = d2con_world_record_of(detail_world);
    draft_label_place(par, action, at, changed_nodes, changed, world, world != nullptr ? world->origin : GDGVector{});
}

static_assert(std::is_same_v<decltype(&draft_detail_tp1), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&draft_detail_tp2), dia_draft_control_par_fn>);

}  // namespace

void v2uru_install_detail_drafts()
{
    for (auto [node, draft] : {std::pair{&n_v2uru_group_detail_tp1, &draft_detail_tp1},
                               std::pair{&n_v2uru_group_detail_tp2, &draft_detail_tp2}}) {
        D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
        handlers.draft_par = draft;
        d2con_set_par_handlers(node, handlers);
    }
}
