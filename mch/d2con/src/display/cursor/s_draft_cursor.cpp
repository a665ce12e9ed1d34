// The cursor routine of the start angle of an angle cut (see
// s_draft_cursor.h).

#include "d2con_display/s_draft_cursor.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/s_application.h"
#include "d2con_display/s_cursor.h"
#include "d2con_schema/d2con_nodes.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_values/s_settings.h"

#include "dialog/dia_cursor.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"

#include <cmath>
#include <map>
#include <memory>
#include <type_traits>

static_assert(std::is_same_v<d2con_draft_cursor_fn, dia_par_cursor_fn>);
static_assert(std::is_same_v<decltype(&d2con_cut_start_cursor), dia_par_cursor_fn>);

namespace {

std::map<const Zor_action*, std::unique_ptr<cursor_clientdata>>& held()
{
    static std::map<const Zor_action*, std::unique_ptr<cursor_clientdata>> table;
    return table;
}

}  // namespace

void d2con_cut_start_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                            Zor_window* window, GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                            void** move_data, void** drag_data, zor_boolean start, const Dbm_reason* reason)
{
    (void)par;
    (void)is_par;
    (void)object;
    (void)gc;
    (void)reason;
    if (!start) {
        d23bs_settings().show_status("", true);
        held().erase(action);
        return;
    }
    if (move != nullptr)
        *move = nullptr;
    if (drag != nullptr)
        *drag = nullptr;
    if (move_data != nullptr)
        *move_data = nullptr;
    if (drag_data != nullptr)
        *drag_data = nullptr;
    auto* viewport = dynamic_cast<Zor_viewport_window*>(window);
    Zor_object* circle = action != nullptr ? action->select_obj_par(&n_d2con_circle_cutonangles_c) : nullptr;
    if (viewport == nullptr || !viewport->is_a("D2con_d2_viewport") || circle == nullptr ||
        !circle->eval_until(action, nullptr, nullptr))
        return;
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(circle);
    if (c == nullptr)
        return;
    auto data = std::make_unique<cursor_clientdata>();
    const world_2d_rec* world = d2con_world_record_of(c->world);
    GDGVector centre = c->center;
    if (world != nullptr)
        world->intern_to_view(&centre);
    viewport->world_to_viewport(centre.x, centre.y, centre.z, &data->first_point.x, &data->first_point.y);
    data->ref_angle = world != nullptr ? world->a : 0.0;
    // The status line shows lengths in the world's units per screen unit.
    const double unit = viewport->viewport_to_world_length_x(1.0);
    const double scaled = world != nullptr ? world->unscale_x(unit) : unit;
    data->scale_1 = std::fabs(unit) > 0.00001 ? 1.0 / scaled : unit;
    data->label_1 = mes_translate_message(d2con_application(), 8, 3, "a = ");
    cursor_clientdata* handed = data.get();
    held()[action] = std::move(data);
    if (move != nullptr)
        *move = d2con_cursor_angle_line;
    if (drag != nullptr)
        *drag = d2con_cursor_angle_line;
    if (move_data != nullptr)
        *move_data = handed;
    if (drag_data != nullptr)
        *drag_data = handed;
}

const cursor_clientdata* d2con_cut_start_cursor_data(const Zor_action* action)
{
    const auto found = held().find(action);
    return found != held().end() ? found->second.get() : nullptr;
}

void d2con_draft_cursor_install(void (*add)(zor_node_rec* node, d2con_draft_cursor_fn cursor))
{
    if (add != nullptr)
        add(&n_d2con_circle_cutonangles_start, d2con_cut_start_cursor);
}
