// The angle cursor routines of drafted parameters (see s_draft_cursor.h).

#include "d2con_display/s_draft_cursor.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_application.h"
#include "d2con_display/s_cursor.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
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

// All three types must be exactly dia_par_cursor_fn, so the two routines can go to the installer's
// callback without a cast; a changed parameter in either signature stops the build here.
static_assert(std::is_same_v<d2con_draft_cursor_fn, dia_par_cursor_fn>);
static_assert(std::is_same_v<decltype(&d2con_cut_start_cursor), dia_par_cursor_fn>);
static_assert(std::is_same_v<decltype(&d2con_macro_angle_cursor), dia_par_cursor_fn>);

namespace {

// Owns the client data handed out as move_data and drag_data, keyed by the action's address. Each
// record has its own heap block, so a raw pointer to it stays good while entries of other actions
// come and go. An entry lasts until switch_off erases it or a new installation for the same action
// replaces it.
std::map<const Zor_action*, std::unique_ptr<cursor_clientdata>>& held()
{
    static std::map<const Zor_action*, std::unique_ptr<cursor_clientdata>> table;
    return table;
}


// Each output is optional and is reset only where the caller passed a pointer for it. A cursor
// routine that gives up later therefore leaves null routines and null data behind, not values from
// an earlier call.
void clear_outputs(zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data, void** drag_data)
{
    if (move != nullptr)
        *move = nullptr;
    if (drag != nullptr)
        *drag = nullptr;
    if (move_data != nullptr)
        *move_data = nullptr;
    if (drag_data != nullptr)
        *drag_data = nullptr;
}

// Installs the angle rubber band from the origin (internal coordinates of
// the world) for the action; the reference angle is the world's turn plus
// the extra turn.
void install_angle_line(Zor_action* action, Zor_viewport_window* viewport, GDGVector origin,
                        const world_2d_rec* world, double extra_turn, zor_fref_cursor_routine* move,
                        zor_fref_cursor_routine* drag, void** move_data, void** drag_data)
{
    auto data = std::make_unique<cursor_clientdata>();
    // The origin is a copy, so turning it into view coordinates leaves the caller's point alone.
    // This has to come before the viewport projection; without a world the origin is projected as
    // it stands.
    if (world != nullptr)
        world->intern_to_view(&origin);
    viewport->world_to_viewport(origin.x, origin.y, origin.z, &data->first_point.x, &data->first_point.y);
    // With a world turned by 0.5 and an extra turn of 0.25 the reference angle is 0.75; without a
    // world only the extra turn counts.
    data->ref_angle = (world != nullptr ? world->a : 0.0) + extra_turn;
    // The status line shows lengths in the world's units per screen unit.
    const double unit = viewport->viewport_to_world_length_x(1.0);
    const double scaled = world != nullptr ? world->unscale_x(unit) : unit;
    // The test keeps a vanishing unit out of the division. Without a world, a unit of 0.25 gives a
    // scale of 4.0, while a unit of 0.00001 or less is stored unchanged.
    data->scale_1 = std::fabs(unit) > 0.00001 ? 1.0 / scaled : unit;
    data->label_1 = mes_translate_message(d2con_application(), 8, 3, "a = ");
    // The raw pointer is taken before the move, which leaves data empty. Storing the record
    // destroys an earlier one of the same action, so pointers handed out for that one end here.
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

// The 2D viewport of the module the window is; none for another.
Zor_viewport_window* own_viewport(Zor_window* window)
{
    auto* viewport = dynamic_cast<Zor_viewport_window*>(window);
    return viewport != nullptr && viewport->is_a("D2con_d2_viewport") ? viewport : nullptr;
}

// Erasing the entry frees the record, so the data pointers given out for this action must no
// longer be used afterwards. An action without an entry is no error: the erase then does nothing.
void switch_off(Zor_action* action)
{
    d23bs_settings().show_status("", true);
    held().erase(action);
}

// Switched off, the routine's status and data go and there is nothing
// more to do (none); switched on, the outputs start empty and the module's
// 2D viewport is answered (none for another window).
Zor_viewport_window* switched_on(Zor_action* action, Zor_window* window, zor_boolean start,
                                 zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                                 void** drag_data)
{
    // Switching off leaves the four outputs untouched. The null answer is the same as for a
    // foreign window, so callers need a single test to stop in both cases.
    if (!start) {
        switch_off(action);
        return nullptr;
    }
    clear_outputs(move, drag, move_data, drag_data);
    return own_viewport(window);
}

// The reference point of the macros' direction angles.
zor_node_rec* macro_reference_of(const zor_node_rec* node)
{
    // Nodes are compared by address, so only these three angle parameters have a reference point;
    // for another node the answer is null and d2con_macro_angle_cursor installs nothing.
    if (node == &n_d2con_macro_rectangle_a)
        return &n_d2con_macro_rectangle_p;
    if (node == &n_d2con_macro_slot_a)
        return &n_d2con_macro_slot_p;
    if (node == &n_d2con_macro_flute_an)
        return &n_d2con_macro_flute_p;
    return nullptr;
}

}  // namespace

// Puts the vertex of the angle line at the centre of the circle selected by the action, with the
// circle's world giving the zero direction.
void d2con_cut_start_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                            Zor_window* window, GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                            void** move_data, void** drag_data, zor_boolean start, const Dbm_reason* reason)
{
    (void)par;
    (void)is_par;
    (void)object;
    (void)gc;
    (void)reason;
    // This call comes before the other checks because it also does the switching off, which must
    // happen even when no circle can be found.
    Zor_viewport_window* viewport = switched_on(action, window, start, move, drag, move_data, drag_data);
    Zor_object* circle = action != nullptr ? action->select_obj_par(&n_d2con_circle_cutonangles_c) : nullptr;
    // The circle has to evaluate before its record is read below; the tests run left to right, so
    // a null circle is never evaluated.
    if (viewport == nullptr || circle == nullptr || !circle->eval_until(action, nullptr, nullptr))
        return;
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(circle);
    if (c == nullptr)
        return;
    install_angle_line(action, viewport, c->center, d2con_world_record_of(c->world), 0.0, move, drag, move_data,
                       drag_data);
}

// Serves the rectangle, slot and flute macros alike: the node of the parameter decides which point
// is the vertex of the angle line.
void d2con_macro_angle_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                              Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                              zor_fref_cursor_routine* drag, void** move_data, void** drag_data, zor_boolean start,
                              const Dbm_reason* reason)
{
    (void)is_par;
    (void)object;
    (void)gc;
    (void)reason;
    Zor_viewport_window* viewport = switched_on(action, window, start, move, drag, move_data, drag_data);
    zor_node_rec* reference = par != nullptr ? macro_reference_of(par->get_node()) : nullptr;
    Zor_object* point = action != nullptr && reference != nullptr ? action->select_obj_par(reference) : nullptr;
    if (viewport == nullptr || point == nullptr || !point->eval())
        return;
    const D2con_point_rec* p = zor_record_of<D2con_point>(point);
    if (p == nullptr)
        return;
    // A result moved by other actions turns the angle with it (not the
    // flute's, whose angle stays in the point's world).
    double turn = 0.0;
    // Neither action nor par is tested again here: point can only be set when both were there.
    Zor_object* result = action->select_result();
    if (par->get_node() != &n_d2con_macro_flute_an && result != nullptr && result->is_manipulated())
        d2con_object_offset_dir(point, result, &turn);
    install_angle_line(action, viewport, p->get_point(), d2con_world_record_of(p->world), turn, move, drag,
                       move_data, drag_data);
}

// Both routines keep their data in the same table, so this lookup and the general one give the
// same answer for an action.
const cursor_clientdata* d2con_cut_start_cursor_data(const Zor_action* action)
{
    return d2con_angle_cursor_data(action);
}

// The pointer is borrowed from the table and ends with the next switching off or installation for
// the action. Null means that no angle line is installed for it.
const cursor_clientdata* d2con_angle_cursor_data(const Zor_action* action)
{
    const auto found = held().find(action);
    return found != held().end() ? found->second.get() : nullptr;
}

void d2con_draft_cursor_install(void (*add)(zor_node_rec* node, d2con_draft_cursor_fn cursor))
{
    if (add != nullptr)
        add(&n_d2con_circle_cutonangles_start, d2con_cut_start_cursor);
    // Nodes listed here need a matching case in macro_reference_of, otherwise their cursor finds
    // no vertex and stays off.
    if (add != nullptr)
        for (zor_node_rec* node : {&n_d2con_macro_rectangle_a, &n_d2con_macro_slot_a, &n_d2con_macro_flute_an})
            add(node, d2con_macro_angle_cursor);
}
