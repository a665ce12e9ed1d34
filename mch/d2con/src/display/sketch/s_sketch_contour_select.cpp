// The contour and plane sketches in a 2D viewport: the click on the
// parameter `p` starts the outline, which then reads the dialog's select
// and toggle events itself, and takes a point the user names instead of
// clicking it (by name, attribute, group, inside a user object or through
// another object) as the next click; any other event ends it and stays
// pending for the dialog. While the pointer moves, a rubber line joins the
// current point to it.

#include "d2con_display/s_sketch_contour.h"

#include "d2con_display/s_sk1pos_draw.h"
#include "d2con_display/s_sketch_icons.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_records/v_selection_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>

namespace {

// The capture radius of the clicks, in pixels.
constexpr double capture_pixels = 10.0;
// How far above the cursor the proposal's icon stands, in pixels.
constexpr int icon_above = 52;

struct Feedback {
    ske_contour_sketch* sketch = nullptr;
    Zor_viewport_window* viewport = nullptr;
};

void view_to_pixel(const void* context, double x, double y, double* px, double* py)
{
    static_cast<const Zor_viewport_window*>(context)->world_to_viewport(x, y, 0.0, px, py);
}

// A window position as short coordinates; false outside their range.
bool to_short(const Zor_viewport_window* vp, double vx, double vy, int16_t* x, int16_t* y)
{
    double px = 0, py = 0;
    view_to_pixel(vp, vx, vy, &px, &py);
    return sketch_to_short_coord(px, x) & sketch_to_short_coord(py, y);
}

// The same figure for the same pointer, so that drawing it again erases
// it: a plus at the cursor, an X on the point a click would take there and
// a rubber line from the current point to it, and the icon of the
// construction the click would make above the cursor.
void motion(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* data)
{
    auto* f = static_cast<Feedback*>(data);
    if (display == nullptr || f == nullptr || f->sketch == nullptr || f->viewport == nullptr)
        return;
    ske_feedback_figure figure;
    int16_t cx = 0, cy = 0;
    sketch_to_short_coord(x, &cx);
    sketch_to_short_coord(y, &cy);
    const auto at = [](int v, int d) { return static_cast<int16_t>(v + d); };
    figure.solid.push_back({at(cx, -5), cy, at(cx, 5), cy});
    figure.solid.push_back({cx, at(cy, -5), cx, at(cy, 5)});
    double vx = 0, vy = 0, vz = 0, dx = 0, dy = 0, dz = 0;
    f->viewport->viewport_to_world(x, y, &vx, &vy, &vz, &dx, &dy, &dz);
    double tx = vx, ty = vy;
    int16_t kx = cx, ky = cy;
    zor_node_rec* proposal = nullptr;
    if (f->sketch->target(vx, vy, &tx, &ty, &proposal) && to_short(f->viewport, tx, ty, &kx, &ky)) {
        figure.solid.push_back({at(kx, -10), at(ky, 10), at(kx, 10), at(ky, -10)});
        figure.solid.push_back({at(kx, 10), at(ky, 10), at(kx, -10), at(ky, -10)});
    }
    const D2con_point_rec* p = zor_record_of<D2con_point>(f->sketch->current_point());
    double sx = 0, sy = 0;
    int16_t px = 0, py = 0;
    ske_contour_arc arc;
    double wx = 0, wy = 0;
    if (p != nullptr && f->sketch->mode() == ske_contour_sketch::tangent_arc_mode &&
        ske_view_to_world(p->world, tx, ty, &wx, &wy) &&
        ske_contour_tangent_arc(p->get_point(), f->sketch->previous_direction(), GDGVector(wx, wy, 0.0), &arc)) {
        // The arc a click would make, in short pieces.
        constexpr int pieces = 32;
        bool have = false;
        int16_t lx = 0, ly = 0;
        for (int i = 0; i <= pieces; ++i) {
            const double a = arc.start + arc.sweep * i / pieces;
            double ax = 0, ay = 0;
            int16_t qx = 0, qy = 0;
            const bool inside = ske_world_to_view(p->world, arc.centre.x + arc.radius * std::cos(a),
                                                  arc.centre.y + arc.radius * std::sin(a), &ax, &ay) &&
                                to_short(f->viewport, ax, ay, &qx, &qy);
            if (have && inside)
                figure.solid.push_back({lx, ly, qx, qy});
            have = inside;
            lx = qx;
            ly = qy;
        }
    } else if (p != nullptr && ske_world_to_view(p->world, p->x, p->y, &sx, &sy) &&
               to_short(f->viewport, sx, sy, &px, &py)) {
        (f->sketch->mode() == ske_contour_sketch::line_mode ? figure.solid : figure.dashed).push_back({px, py, kx, ky});
    }
    ske_draw_feedback_figure(display, window, gc, figure);
    const bool after_arc = zor_record_of<D2con_circle>(f->sketch->previous_element()) != nullptr;
    if (zor_node_rec* icon = ske_contour_proposal_icon(proposal, after_arc))
        ske_draw_node_icon(display, window, gc, icon, cx, cy - icon_above);
}

void cursor_routine(Zor_window* window, GC, void** move, void** drag, void** move_data, void** drag_data,
                    zor_boolean start, void* user_data)
{
    auto* f = static_cast<Feedback*>(user_data);
    auto* vp = dynamic_cast<Zor_viewport_window*>(window);
    if (!start || f == nullptr || vp == nullptr || vp != f->viewport)
        return;
    *move = *drag = reinterpret_cast<void*>(&motion);
    *move_data = *drag_data = f;
}

bool d2_viewport(const Zor_viewport_window* vp) { return vp != nullptr && vp->is_a("D2con_d2_viewport"); }

// The selections that name an object instead of picking it.
constexpr const char* naming_events[] = {"sel_name_event",     "sel_attr_event",      "sel_in_user_event",
                                         "sel_indirect_event", "sel_by_group_event", "zor_group_rec_event"};

bool names_an_object(const Zor_event* event)
{
    if (event == nullptr)
        return false;
    for (const char* name : naming_events)
        if (zor_node_rec* node = search_event(name); node != nullptr && event->get_node() == node)
            return true;
    return false;
}

// The point the pending naming selection chooses (the dialog's selection
// of one point runs on it), with its window position; none when the user
// named none.
Zor_object* named_point(Zor_viewport_window* vp, int32_t* px, int32_t* py)
{
    zor_pick_coord where;
    Zor_object* point = dia_sel_select_one(&n_d2con_point, nullptr, &where, nullptr, nullptr, false);
    const D2con_point_rec* p = zor_record_of<D2con_point>(point);
    if (p == nullptr)
        return nullptr;
    point->eval();
    double vx = 0, vy = 0, wx = 0, wy = 0;
    if (ske_world_to_view(p->world, p->x, p->y, &vx, &vy)) {
        view_to_pixel(vp, vx, vy, &wx, &wy);
        *px = static_cast<int32_t>(std::lround(wx));
        *py = static_cast<int32_t>(std::lround(wy));
    }
    return point;
}

ske_contour_sketch::Event event_kind(const Zor_event* event, const zor_node_rec* select, const zor_node_rec* toggle)
{
    if (event != nullptr && event->get_node() == select)
        return ske_contour_sketch::Event::select;
    if (event != nullptr && event->get_node() == toggle)
        return ske_contour_sketch::Event::toggle;
    return ske_contour_sketch::Event::other;
}

// The outline read from the dialog's events; ok as the settings were read.
void run_outline(Zor_action* action, Zor_viewport_window* vp, const zor_viewport_coord& click, zor_boolean* ok)
{
    ske_contour_settings settings;
    *ok = ske_contour_read_settings(action, settings);
    const ske_contour_props_swap props(settings.relative);
    const ske_sketch_settings pick = ske_settings_of(d2con_sketch_props());
    ske_view_pickables pickables;
    pickables.collect(dbm_get_active_basket(), pick, false);
    ske_contour_sketch sketch(action, vp, &pickables, settings,
                              std::fabs(vp->viewport_to_world_length_x(capture_pixels)));
    Feedback feedback{&sketch, vp};

    Dia_mask_guard mask;
    zor_node_rec* select = search_event("select_event");
    zor_node_rec* toggle = search_event("toggle_event");
    dia_add_input_mask(select);
    dia_add_input_mask(toggle);
    for (const char* name : naming_events)
        if (zor_node_rec* node = search_event(name))
            dia_add_input_mask(node);
    zor_viewport_coord at = click;
    ske_contour_sketch::Step step = ske_contour_sketch::first_click;
    // A point the user named, taken as the next click.
    Zor_object* named = nullptr;
    int32_t named_x = 0, named_y = 0;
    for (;;) {
        auto* window = static_cast<Zor_viewport_window*>(at.viewport);
        if (step != ske_contour_sketch::end_step && named != nullptr) {
            pickables.collect(dbm_get_active_basket(), pick, false);
            if (!sketch.step_at_point(step, named, named_x, named_y))
                break;
        } else if (step != ske_contour_sketch::end_step && d2_viewport(window)) {
            double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
            window->viewport_to_world(at.x, at.y, &x, &y, &z, &dx, &dy, &dz);
            // The elements made so far can be caught too.
            pickables.collect(dbm_get_active_basket(), pick, false);
            if (!sketch.step(step, x, y, static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y))))
                break;
        }
        named = nullptr;
        dia_set_mode_cursor(cursor_routine, true, &feedback);
        Zor_event* event = dia_get_next_event();
        dia_set_mode_cursor(cursor_routine, false, &feedback);
        if (names_an_object(event)) {
            // The selection takes the event; naming no point goes on
            // waiting with the outline as it is.
            named = named_point(vp, &named_x, &named_y);
            step = named != nullptr ? sketch.step_for(ske_contour_sketch::Event::select, named_x, named_y)
                                    : ske_contour_sketch::end_step;
            continue;
        }
        const ske_contour_sketch::Event kind = event_kind(event, select, toggle);
        const auto* record = event != nullptr ? dynamic_cast<const Basic_selection_rec*>(event->get_value()) : nullptr;
        if (kind == ske_contour_sketch::Event::other || record == nullptr)
            break;
        at = record->press;
        step = sketch.step_for(kind, static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y)));
        dia_accept_event();
    }
    sketch.finish();
}

}  // namespace

const std::vector<zor_node_rec*>& ske_contour_sketch_nodes()
{
    static const std::vector<zor_node_rec*> nodes = {&n_d2con_contour_sketch_p, &n_d2con_plane_sketch_p};
    return nodes;
}

void ske_contour_sketch_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                              zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    (void)draft_nodes;
    *ok = false;
    auto* vp = first != nullptr ? static_cast<Zor_viewport_window*>(first->viewport) : nullptr;
    // Only in a viewport that shows the model being worked on.
    if (par == nullptr || action == nullptr || !d2_viewport(vp) || !dwi_active_model_in_viewport(vp) ||
        (action->get_node() != &n_d2con_contour_sketch && action->get_node() != &n_d2con_plane_sketch))
        return;
    run_outline(action, vp, *first, ok);
    // The click as the parameter's value, so that the dialog goes on.
    Basic_selection_rec click;
    click.press = *first;
    click.release = second != nullptr ? *second : *first;
    action->store_value_par(&click, par->get_node());
}
