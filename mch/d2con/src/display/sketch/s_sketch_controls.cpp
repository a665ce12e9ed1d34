// The sketch actions' clicks: each sketch action keeps its one- or
// two-position state from its first click to its end; the pickable
// objects are collected anew for every click of a first position, so
// that what the model holds now gives the references.

#include "d2con_display/s_sketch_controls.h"

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sk2pos.h"

#include "d2con_schema/d2con_nodes.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

// The capture radius of the sketch inputs.
constexpr double capture_pixels = 10.0;

struct Sketch_state {
    ske_view_pickables pickables;
    std::unique_ptr<ske_1pos_client_data> one;
    std::unique_ptr<ske_2pos_client_data> two;
    Zor_object* last = nullptr;
};

std::map<Zor_action*, Sketch_state>& states()
{
    static std::map<Zor_action*, Sketch_state> table;
    return table;
}

ske_sketch_settings settings_now()
{
    // The module's defaults for the sketch properties.
    return ske_sketch_settings{};
}

}  // namespace

const std::vector<zor_node_rec*>& ske_sketch_position_nodes()
{
    static const std::vector<zor_node_rec*> nodes = {&n_d2con_point_sketch_pos, &n_d2con_line_sketch_pos1,
                                                     &n_d2con_line_sketch_pos2, &n_d2con_circle_sketch_pos1,
                                                     &n_d2con_circle_sketch_pos2};
    return nodes;
}

void ske_sketch_position_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                               zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    (void)second;
    (void)draft_nodes;
    *ok = false;
    auto* vp = first != nullptr ? static_cast<Zor_viewport_window*>(first->viewport) : nullptr;
    if (par == nullptr || action == nullptr || vp == nullptr || !vp->is_a("D2con_d2_viewport"))
        return;
    zor_node_rec* sketch = action->get_node();
    const bool one_position = sketch == &n_d2con_point_sketch;
    if (!one_position && sketch != &n_d2con_line_sketch && sketch != &n_d2con_circle_sketch)
        return;
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    vp->viewport_to_world(first->x, first->y, &x, &y, &z, &dx, &dy, &dz);
    const double radius = std::fabs(vp->viewport_to_world_length_x(capture_pixels));
    const auto px = static_cast<int32_t>(std::lround(first->x));
    const auto py = static_cast<int32_t>(std::lround(first->y));
    Sketch_state& state = states()[action];
    const bool second_position = par->get_node() == &n_d2con_line_sketch_pos2 ||
                                 par->get_node() == &n_d2con_circle_sketch_pos2;
    if (!second_position) {
        state.pickables.collect(dbm_get_active_basket(), settings_now(), false);
        state.last = nullptr;
    }
    if (one_position) {
        state.one = std::make_unique<ske_1pos_client_data>(&state.pickables);
        state.one->start(radius);
        state.one->set_position(x, y);
        state.one->query_round();
        bool made = false;
        Zor_object* result = state.one->create(made);
        // A click on an existing point makes nothing.
        *ok = made && state.one->result_action() != nullptr;
        state.last = *ok ? result : nullptr;
        return;
    }
    if (!second_position) {
        state.two = std::make_unique<ske_2pos_client_data>(sketch, &state.pickables, radius);
        *ok = state.two->click_first(x, y, px, py);
        if (!*ok)
            state.two->finish();
        return;
    }
    if (!state.two || state.two->position() != 2)
        return;
    bool made = false;
    Zor_object* result = state.two->click_second(x, y, px, py, made);
    *ok = made;
    state.last = made ? result : nullptr;
}

Zor_object* ske_sketch_last_result(Zor_action* sketch_action)
{
    const auto found = states().find(sketch_action);
    return found != states().end() ? found->second.last : nullptr;
}

void ske_sketch_end(Zor_action* sketch_action)
{
    const auto found = states().find(sketch_action);
    if (found == states().end())
        return;
    if (found->second.two && found->second.two->position() == 2)
        found->second.two->finish();
    states().erase(found);
}
