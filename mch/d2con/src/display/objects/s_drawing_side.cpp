// The display side of the drawing methods of points, lines, circles, worlds and variables (and
// the door to those of bitmaps, curves, contours and planes): the
// steps every drawing method takes before its record draws (evaluated and
// stable, not hidden, not in a hidden world, not on a plot where it is
// left out), the pick distance in view units, the rectangle test and the
// pick of the kind's objects among those shown in the viewport.

#include "d2con_display/s_drawing_side.h"

#include "d2con_core/s_struct_info.h"
#include "lavis_display/o_structure.h"
#include "lavis_tree/xb_viewport.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_area_side.h"
#include "d2con_display/s_bitmap_side.h"
#include "d2con_display/s_curve_side.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_layer_contents.h"
#include "d2con_display/s_model_clip.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_order.h"
#include "d2con_display/s_viewport_geometry.h"

#include "d2con_core/o_bitmap.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_candidates.h"
#include "d2con_core/s_drawable_state.h"
#include "d2con_values/s_class_cast.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_vp_options_rec.h"

#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "basic_display/x_strat.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "grs_screen/grs_screen.h"
#include "runtime/fut.h"
#include "runtime/zor_stop.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr uint32_t hidden_bit = 0x10;
constexpr double no_pick = 1e300;

g2d_drawable* drawable_of(D2con_drawing_kind kind, Zor_object* o)
{
    switch (kind) {
    case D2con_drawing_kind::point: return static_cast<D2con_point*>(o)->record();
    case D2con_drawing_kind::world: return static_cast<D2con_world*>(o)->record();
    case D2con_drawing_kind::circle: return static_cast<D2con_circle*>(o)->record();
    case D2con_drawing_kind::variable: return static_cast<D2con_variable*>(o)->record();
    case D2con_drawing_kind::vector: return static_cast<D2con_vector*>(o)->record();
    default: return static_cast<D2con_line*>(o)->record();
    }
}

zor_node_rec* type_of(D2con_drawing_kind kind)
{
    switch (kind) {
    case D2con_drawing_kind::point: return &n_d2con_point;
    case D2con_drawing_kind::world: return &n_d2con_world;
    case D2con_drawing_kind::bitmap: return &n_d2con_bitmap;
    case D2con_drawing_kind::circle: return &n_d2con_circle;
    case D2con_drawing_kind::variable: return &n_d2con_variable;
    case D2con_drawing_kind::vector: return &n_d2con_vector;
    default: return &n_d2con_line;
    }
}

// Of the kind's type and class: a subtype of another class is none of
// these kinds' business.
bool of_kind(D2con_drawing_kind kind, Zor_object* o)
{
    if (d2con_is_curve_kind(kind))
        return d2con_curve_of_kind(kind, o);
    if (d2con_is_area_kind(kind))
        return d2con_area_of_kind(kind, o);
    if (o == nullptr || !o->is_of_type(type_of(kind)))
        return false;
    switch (kind) {
    case D2con_drawing_kind::point: return d2con_class_cast<D2con_point>(o) != nullptr;
    case D2con_drawing_kind::world: return d2con_class_cast<D2con_world>(o) != nullptr;
    case D2con_drawing_kind::bitmap: return d2con_class_cast<D2con_bitmap>(o) != nullptr;
    case D2con_drawing_kind::circle: return d2con_class_cast<D2con_circle>(o) != nullptr;
    case D2con_drawing_kind::variable: return d2con_class_cast<D2con_variable>(o) != nullptr;
    case D2con_drawing_kind::vector: return d2con_class_cast<D2con_vector>(o) != nullptr;
    default: return d2con_class_cast<D2con_line>(o) != nullptr;
    }
}

Zor_object* owner_of(Zor_object* o)
{
    Zor_object* owner = o->get_basket() != nullptr ? o->get_basket()->get_owner() : nullptr;
    if (owner == nullptr || owner->get_basket() == nullptr || owner->get_basket()->get_owner() == nullptr)
        return nullptr;
    return owner;
}

bool endless(D2con_drawing_kind kind, Zor_object* o)
{
    return (kind == D2con_drawing_kind::line || kind == D2con_drawing_kind::line_endless_none) &&
           static_cast<D2con_line*>(o)->record()->constr_type == line_rec::not_limited;
}

// Points, worlds and endless lines are left out of plots and of the full
// drawing (points and worlds while drawings ignore points, the default);
// vectors out of plots.
bool left_out(D2con_drawing_kind kind, Zor_object* o, const D2con_d2_viewport* vp)
{
    if (kind == D2con_drawing_kind::vector)
        return (const_cast<D2con_d2_viewport*>(vp)->output().flags & d2con_out_plot) != 0;
    if (kind == D2con_drawing_kind::line_endless_none && endless(kind, o))
        return true;
    if (kind == D2con_drawing_kind::circle)
        return false;
    if (kind != D2con_drawing_kind::point && kind != D2con_drawing_kind::world && !endless(kind, o))
        return false;
    const uint16_t flags = const_cast<D2con_d2_viewport*>(vp)->output().flags;
    return (flags & d2con_out_plot) != 0 || (flags & d2con_out_full_drawing) != 0;
}

// Worlds and variables are shown whatever their hidden bit says.
bool hidden(D2con_drawing_kind kind, Zor_object* o)
{
    return kind != D2con_drawing_kind::world && kind != D2con_drawing_kind::variable &&
           (drawable_of(kind, o)->flags & hidden_bit) != 0;
}

// Evaluated and stable, not hidden, not in a hidden world.
bool pickable(D2con_drawing_kind kind, Zor_object* o)
{
    if (!o->is_evaluated_stable() || hidden(kind, o))
        return false;
    return !d2con_world_hidden(o);
}

// The matrix the instance hook fills, when there is an instance: kept, so
// that the drawing of every object does not clear one first.
GDGMatrix& instance_matrix()
{
    static GDGMatrix m;
    return m;
}

// Whether a graphical instance is walking its pattern: the members are
// drawn and measured where the instance shows them.
bool under_instance()
{
    return d2con_hook_graphinst_matrix(&instance_matrix());
}

// The record as the instance being walked shows it: a transformed copy in
// `scratch` that keeps the record's colour and style, else the record (and
// no copy made: most drawings are of no instance).
template <class Record>
const Record& transformed(const Record& record, const GDGMatrix& m, std::optional<Record>& scratch)
{
    scratch.emplace();
    *scratch = record;
    scratch->assign_transformed(record, m);
    return *scratch;
}

template <class Record>
const Record& shown(const Record& record, std::optional<Record>& scratch)
{
    GDGMatrix& m = instance_matrix();
    if (!d2con_hook_graphinst_matrix(&m))
        return record;
    return transformed(record, m, scratch);
}

// A member drawn by an instance keeps its own visible bit: its own
// drawing decides that.
void mark_not_drawn(D2con_d2_viewport* vp, Zor_object* o)
{
    if (!under_instance())
        vp->mark_not_drawn(o);
}

// Draws the record as shown() gives it, with the copy made only under an
// instance: an empty optional of a record costs a clearing of it, and the
// plot draws every line here.
template <class Record, class Draw>
bool draw_shown(const Record& record, Draw&& draw)
{
    GDGMatrix& m = instance_matrix();
    if (!d2con_hook_graphinst_matrix(&m))
        return draw(record);
    std::optional<Record> scratch;
    return draw(transformed(record, m, scratch));
}

// The object's record drawn by a record drawing.
template <class Object, class Record>
bool draw_own(Zor_object* o, bool (*draw)(const Record&, const D2con_draw_request&), const D2con_draw_request& r)
{
    return draw_shown(*static_cast<Object*>(o)->record(), [&](const Record& shown) { return draw(shown, r); });
}

bool draw_record(D2con_drawing_kind kind, Zor_object* o, const D2con_draw_request& r)
{
    switch (kind) {
    case D2con_drawing_kind::point:
        return draw_shown(*static_cast<D2con_point*>(o)->record(), [&](const D2con_point_rec& p) {
            const world_2d_rec* w = d2con_world_record_of(p.world);
            return w != nullptr && d2con_draw_point_dot(*w, p.x, p.y, r);
        });
    case D2con_drawing_kind::world: return draw_own<D2con_world>(o, d2con_draw_world_rec, r);
    case D2con_drawing_kind::circle: return draw_own<D2con_circle>(o, d2con_draw_circle_rec, r);
    case D2con_drawing_kind::variable: return draw_own<D2con_variable>(o, d2con_draw_var_rec, r);
    case D2con_drawing_kind::vector: return draw_own<D2con_vector>(o, d2con_draw_vector_rec, r);
    default: return draw_own<D2con_line>(o, d2con_draw_line_rec, r);
    }
}


// The window box of what the object shows.
bool window_box(D2con_drawing_kind kind, Zor_object* o, D2con_d2_viewport* vp, Point* lo, Point* hi)
{
    Point a, b;
    switch (kind) {
    case D2con_drawing_kind::point: {
        std::optional<D2con_point_rec> scratch;
        const D2con_point_rec& p = shown(*static_cast<D2con_point*>(o)->record(), scratch);
        const world_2d_rec* w = d2con_world_record_of(p.world);
        if (w == nullptr)
            return false;
        a = b = d2con_intern_to_screen(*w, vp, p.x, p.y);
        break;
    }
    case D2con_drawing_kind::world: {
        std::optional<D2con_world_rec> scratch;
        const D2con_world_rec& w = shown(*static_cast<D2con_world*>(o)->record(), scratch);
        const double size = (vp->output().flags & d2con_out_not_screen) != 0 ? 1 : 4;
        Point tail, end, label, tail2, end2;
        d2con_world_axis_points(w, vp, 1, 0, size, &tail, &end, &label);
        d2con_world_axis_points(w, vp, 0, 1, size, &tail2, &end2, &label);
        *lo = {std::min({tail.x, end.x, tail2.x, end2.x}), std::min({tail.y, end.y, tail2.y, end2.y})};
        *hi = {std::max({tail.x, end.x, tail2.x, end2.x}), std::max({tail.y, end.y, tail2.y, end2.y})};
        return true;
    }
    case D2con_drawing_kind::circle: {
        std::optional<D2con_cir_rec> scratch;
        return d2con_circle_window_box(shown(*static_cast<D2con_circle*>(o)->record(), scratch), vp, lo, hi);
    }
    case D2con_drawing_kind::variable: {
        // The whole text box, not only its corner at the position.
        std::optional<D2con_var_rec> scratch;
        const D2con_var_rec& v = shown(*static_cast<D2con_variable*>(o)->record(), scratch);
        const world_2d_rec* w = d2con_world_record_of(v.world);
        if (w == nullptr)
            return false;
        GDGVector low, high;
        v.box(&low, &high);
        a = d2con_intern_to_screen(*w, vp, low.x, low.y);
        b = d2con_intern_to_screen(*w, vp, high.x, high.y);
        break;
    }
    case D2con_drawing_kind::vector: {
        std::optional<D2con_copy_rec> scratch;
        const D2con_copy_rec& v = shown(*static_cast<D2con_vector*>(o)->record(), scratch);
        const world_2d_rec* w = d2con_world_record_of(v.world);
        const world_2d_rec* w2 = v.world2 != nullptr ? d2con_world_record_of(v.world2) : w;
        if (w == nullptr || w2 == nullptr)
            return false;
        a = d2con_intern_to_screen(*w, vp, v.p1.x, v.p1.y);
        b = d2con_intern_to_screen(*w2, vp, v.p2.x, v.p2.y);
        break;
    }
    default: {
        std::optional<D2con_line_rec> scratch;
        const D2con_line_rec& l = shown(*static_cast<D2con_line*>(o)->record(), scratch);
        if (!d2con_line_display_segment(l, vp, 0, &a, &b))
            return false;
        break;
    }
    }
    *lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
    *hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

// The view distance of the pick position from what the object shows, as
// the pick measures it, without the checks of whether it is pickable (an
// object of the kind, see of_kind). Lines and circles place themselves
// where an instance shows them.
double geometric_distance(D2con_drawing_kind kind, Zor_object* o, const zor_pick_coord& at)
{
    const double vx = at.pick_pos[0], vy = at.pick_pos[1];
    switch (kind) {
    case D2con_drawing_kind::point: {
        std::optional<D2con_point_rec> scratch;
        const D2con_point_rec& p = shown(*static_cast<D2con_point*>(o)->record(), scratch);
        const world_2d_rec* w = d2con_world_record_of(p.world);
        if (w == nullptr)
            return no_pick;
        double x = 0, y = 0;
        w->view_to_intern_xy(vx, vy, &x, &y);
        // A point wins against a curve through the same position.
        return std::hypot(x - p.x, y - p.y) * 0.9999 * w->scale;
    }
    case D2con_drawing_kind::world: {
        std::optional<D2con_world_rec> scratch;
        const D2con_world_rec& w = shown(*static_cast<D2con_world*>(o)->record(), scratch);
        double ox = 0, oy = 0;
        w.intern_to_view_xy(w.origin.x, w.origin.y, &ox, &oy);
        return std::hypot(vx - ox, vy - oy);
    }
    case D2con_drawing_kind::circle: {
        const D2con_cir_rec& c = *static_cast<D2con_circle*>(o)->record();
        const world_2d_rec* w = d2con_world_record_of(c.world);
        return w == nullptr ? no_pick : c.distance_to_view_point(vx, vy, false) * w->scale;
    }
    case D2con_drawing_kind::variable: {
        // Near the lower left corner of its text.
        std::optional<D2con_var_rec> scratch;
        const D2con_var_rec& v = shown(*static_cast<D2con_variable*>(o)->record(), scratch);
        const world_2d_rec* w = d2con_world_record_of(v.world);
        if (w == nullptr)
            return no_pick;
        double x = 0, y = 0;
        w->view_to_intern_xy(vx, vy, &x, &y);
        return std::hypot(x - v.position.x, y - v.position.y) * w->scale;
    }
    case D2con_drawing_kind::vector: {
        std::optional<D2con_copy_rec> scratch;
        const D2con_copy_rec& v = shown(*static_cast<D2con_vector*>(o)->record(), scratch);
        const world_2d_rec* w = d2con_world_record_of(v.world);
        if (w == nullptr)
            return no_pick;
        GDGVector p(vx, vy, 0.0);
        w->view_to_intern(&p);
        const GDGVector a(v.p1.x, v.p1.y, 0.0), b(v.p2.x, v.p2.y, 0.0);
        if (a == b)
            return std::hypot(p.x - a.x, p.y - a.y) * w->scale;
        GDGLine segment;
        segment.start = a;
        segment.s_vec = b - a;
        return segment.distance_to_point(p, true) * w->scale;
    }
    default: {
        const D2con_line_rec& l = *static_cast<D2con_line*>(o)->record();
        const world_2d_rec* w = d2con_world_record_of(l.world);
        if (w == nullptr)
            return no_pick;
        const double d = l.distance_to_view_point(vx, vy, false);
        return d >= no_pick ? no_pick : d * w->scale;
    }
    }
}

// The objects, in the model's order, that may be the nearest of the kind
// to the pick position: those whose box lies within the distance of a
// near one (with room for the tolerance's ties) and those without a box.
// False when the index does not serve this pick, which then asks every
// object.
// A candidate offers itself only where it can be picked: in a viewport whose
// view shows its layer but does not let it be picked, its candidate
// highlight is drawn (and erased) as its plain drawing.
bool only_offered_elsewhere(const Zor_object* o, Zor_viewport_window* viewport)
{
    return o != nullptr && viewport != nullptr && d2con_is_candidate(o) && !d2con_in_selectable_layer(o, viewport);
}

bool nearby_objects(D2con_drawing_side& side, D2con_drawing_kind kind, const zor_pick_coord& at,
                    Zor_basket_rec* basket, std::vector<Zor_object*>* out)
{
    if (kind != D2con_drawing_kind::line && kind != D2con_drawing_kind::line_endless_none &&
        kind != D2con_drawing_kind::point)
        return false;
    D2con_d2_viewport* vp = d2con_as_d2_viewport(static_cast<Zor_viewport_window*>(at.pick_vpc.viewport));
    GDGMatrix placement;
    if (vp == nullptr || d2con_hook_graphinst_matrix(&placement))
        return false;
    D2con_model_index& model = vp->model_index();
    if (!model.used())
        return false;
    model.refresh(basket);
    const D2con_spatial_index& index = model.index();
    D2con_index_box extent;
    if (!index.extent(&extent))
        return false;
    const double x = at.pick_pos[0], y = at.pick_pos[1];
    const double far = std::hypot(std::max(std::abs(x - extent.lo_x), std::abs(x - extent.hi_x)),
                                  std::max(std::abs(y - extent.lo_y), std::abs(y - extent.hi_y)));
    const double size = std::max(extent.hi_x - extent.lo_x, extent.hi_y - extent.lo_y);
    double r = std::max(size / std::sqrt(static_cast<double>(std::max<std::size_t>(index.size(), 1))), 1e-9);
    double reach = -1;
    auto shown = [&](Zor_object* o) {
        const uint32_t state = o->graphic_state();
        return !o->deleted_on() && of_kind(kind, o) && gra_is_present(state, vp) && d2con_visible_in(o, vp) &&
               gra_is_shown(state) && d2con_in_shown_layer(o, vp) && d2con_in_selectable_layer(o, vp);
    };
    for (;;) {
        double nearest = no_pick;
        for (uint32_t i : index.near(x, y, r)) {
            Zor_object* o = model.objects()[i];
            if (shown(o))
                nearest = std::min(nearest, side.distance(kind, o, at, nearest, nullptr));
        }
        // A point measures a little nearer than its box; ties within the
        // tolerance may chain: the reach keeps room for both.
        if (nearest < no_pick) {
            const double wanted = (nearest + 4 * basic_pick_tolerance) * 1.001 + 1e-9;
            if (wanted <= r) {
                reach = wanted;
                break;
            }
        }
        if (r > far)
            break;
        r *= 4;
    }
    out->clear();
    if (reach < 0) {
        // Nothing near enough at any reach: every line and point.
        out->assign(model.objects().begin(), model.objects().end());
        return true;
    }
    for (uint32_t i : index.near(x, y, reach))
        out->push_back(model.objects()[i]);
    return true;
}

}  // namespace

void D2con_drawing_side::draw(D2con_drawing_kind kind, Zor_object* o, zor_boolean highlight, zor_boolean erase,
                              Zor_viewport_window* viewport, void** data)
{
    if (highlight && only_offered_elsewhere(o, viewport))
        highlight = false;
    if (kind == D2con_drawing_kind::bitmap) {
        d2con_draw_bitmap_object(o, highlight != 0, erase != 0, viewport, data);
        return;
    }
    if (d2con_is_curve_kind(kind)) {
        d2con_draw_curve_object(kind, o, highlight != 0, erase != 0, viewport, data);
        return;
    }
    if (d2con_is_area_kind(kind)) {
        d2con_draw_area_object(kind, o, highlight != 0, erase != 0, viewport, data);
        return;
    }
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    // The points and worlds a drawing leaves out (whatever the object) are
    // asked nothing: a plot goes past every point of the model.
    const bool point_like = kind == D2con_drawing_kind::point || kind == D2con_drawing_kind::world;
    if (vp == nullptr || (point_like && left_out(kind, o, vp)))
        return;
    if (!of_kind(kind, o) || !o->is_evaluated_stable() || left_out(kind, o, vp))
        return;
    if (hidden(kind, o)) {
        mark_not_drawn(vp, o);
        return;
    }
    // The record drawn below is the object's drawable part.
    if (d2con_world_hidden(o, drawable_of(kind, o)))
        return;
    const D2con_draw_request r{owner_of(o), highlight != 0, erase != 0, vp, data};
    // A viewport that may not draw now left nothing out: the object keeps
    // its mark for the next drawing of the viewport.
    if (!draw_record(kind, o, r)) {
        if (vp->can_draw())
            mark_not_drawn(vp, o);
    } else if (!vp->redrawing() && !vp->plotting()) {
        // An object drawn outside a redraw (a new one, one drawn again after
        // a change or a trial) is sent to the server now: no end of a
        // redraw follows that would send its lines.
        if (grs_rec* driver = vp->output().driver)
            driver->flush_lines();
    }
    // A vector mirrored at a line shows that line with it.
    if (kind == D2con_drawing_kind::vector)
        if (Zor_action* made = o->get_is_created_by(); made != nullptr && made->get_node() == &n_d2con_vector_transmirlin)
            if (Zor_object* mirror = made->select_obj_par(&n_d2con_vector_transmirlin_l))
                (void)(highlight != 0 ? gra_highlight_object_if_drawable(mirror, data) : gra_draw_object(mirror, data));
}

void D2con_drawing_side::highlight(D2con_drawing_kind kind, Zor_object* o, zor_boolean erase,
                                   Zor_viewport_window* viewport, void** data)
{
    if (only_offered_elsewhere(o, viewport)) {
        draw(kind, o, false, erase, viewport, data);
        return;
    }
    // Output windows highlight points only; the other kinds (bitmaps too)
    // are brought up to date and left as they are.
    if (o == nullptr || !o->is_evaluated_stable() || kind != D2con_drawing_kind::point)
        return;
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (vp == nullptr || !of_kind(kind, o))
        return;
    if ((drawable_of(kind, o)->flags & hidden_bit) != 0) {
        mark_not_drawn(vp, o);
        return;
    }
    const D2con_draw_request r{owner_of(o), true, erase != 0, vp, data};
    if (!draw_record(kind, o, r))
        mark_not_drawn(vp, o);
}

double D2con_drawing_side::distance(D2con_drawing_kind kind, Zor_object* o, const zor_pick_coord& at, double,
                                    void**)
{
    if (kind == D2con_drawing_kind::bitmap)
        return d2con_bitmap_pick_distance(o, at);
    if (d2con_is_curve_kind(kind))
        return d2con_curve_pick_distance(kind, o, at);
    if (d2con_is_area_kind(kind))
        return d2con_area_pick_distance(kind, o, at);
    if (!of_kind(kind, o) || !pickable(kind, o))
        return no_pick;
    // The second method of lines shows no endless line.
    if (kind == D2con_drawing_kind::line_endless_none && endless(kind, o))
        return no_pick;
    return geometric_distance(kind, o, at);
}

zor_boolean D2con_drawing_side::in_rectangle(D2con_drawing_kind kind, Zor_object* o, const zor_pick_coord& first,
                                             const zor_pick_coord& second, void**)
{
    if (kind == D2con_drawing_kind::bitmap)
        return d2con_bitmap_pick_in_rectangle(o, first, second);
    if (d2con_is_curve_kind(kind))
        return d2con_curve_pick_in_rectangle(kind, o, first, second);
    if (d2con_is_area_kind(kind))
        return d2con_area_pick_in_rectangle(kind, o, first, second);
    D2con_d2_viewport* vp = d2con_as_d2_viewport(static_cast<Zor_viewport_window*>(first.pick_vpc.viewport));
    // Endless lines are never caught by a rectangle; a hidden vector is.
    if (vp == nullptr || !of_kind(kind, o) || endless(kind, o))
        return false;
    Point lo, hi;
    if (!window_box(kind, o, vp, &lo, &hi))
        return false;
    const Point a{first.pick_vpc.x, first.pick_vpc.y}, b{second.pick_vpc.x, second.pick_vpc.y};
    // The box first: most objects lie outside, and it is the cheaper test.
    return globals_d2con_box_in_rectangle(lo, hi, {std::min(a.x, b.x), std::min(a.y, b.y)},
                                          {std::max(a.x, b.x), std::max(a.y, b.y)}) &&
           (kind == D2con_drawing_kind::vector ? o->is_evaluated_stable() && !d2con_world_hidden(o)
                                               : pickable(kind, o));
}

void D2con_drawing_side::pick(D2con_drawing_kind kind, const zor_pick_coord& first, const zor_pick_coord* second,
                              Zor_group_rec* result, Zor_object* container, void** data)
{
    auto* vp = static_cast<Zor_viewport_window*>(first.pick_vpc.viewport);
    if (vp == nullptr || result == nullptr)
        return;
    Zor_object* user = container != nullptr ? container : vp->get_user();
    Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
    if (basket == nullptr)
        return;
    double best = 1e299;
    auto consider = [&](Zor_object* o) {
        if (o->deleted_on() || !of_kind(kind, o))
            return;
        const uint32_t state = o->graphic_state();
        if (container == nullptr && !(gra_is_present(state, vp) && gra_is_shown(state) && d2con_visible_in(o, vp) &&
                                      d2con_in_shown_layer(o, vp) && d2con_in_selectable_layer(o, vp)))
            return;
        if (second != nullptr) {
            if (in_rectangle(kind, o, first, *second, data))
                result->store_object(o);
            return;
        }
        // The shape's distance alone decides most objects: one beyond the
        // tolerance of the best changes nothing, and the checks of whether
        // it may be picked are the dearer part.
        if (kind != D2con_drawing_kind::bitmap && !d2con_is_curve_kind(kind) && !d2con_is_area_kind(kind) &&
            geometric_distance(kind, o, first) > best + basic_pick_tolerance)
            return;
        const double d = distance(kind, o, first, best, data);
        if (d < best - basic_pick_tolerance) {
            best = d;
            result->clear();
            result->store_object(o);
        } else if (d <= best + basic_pick_tolerance && d < no_pick) {
            result->store_object(o);
        }
    };
    std::vector<Zor_object*> near;
    if (second == nullptr && container == nullptr && nearby_objects(*this, kind, first, basket, &near)) {
        for (Zor_object* o : near)
            consider(o);
        return;
    }
    // A viewport's pick looks into the layers its view shows and lets be
    // picked; a pick inside a user object into that object's content alone.
    const std::vector<Zor_basket_rec*> contents =
        container == nullptr ? d2con_shown_contents(basket, vp) : std::vector<Zor_basket_rec*>{basket};
    for (Zor_basket_rec* content : contents)
        for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            consider(o);
}

bool D2con_drawing_side::grid_state(Zor_viewport_window* window, D2con_grid_state* state)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return false;
    if (const D2con_vp_options_rec* o = d2con_viewport_options(vp)) {
        state->defined = o->get_own_world();
        state->shown = o->get_grid_on();
        state->gravity = o->get_snap_on();
        state->world = o->grid_world;
        state->distance = o->grid_distance;
    }
    return true;
}

bool D2con_drawing_side::set_grid(Zor_viewport_window* window, const D2con_grid_state& state)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return false;
    // The grid's text and dots are drawn outside a redraw too.
    const bool was = vp->drawing_forced();
    vp->force_drawing(true);
    d2con_set_grid(vp, state.shown, state.gravity, state.world, state.distance);
    vp->force_drawing(was);
    return true;
}

static_assert(d2con_drawing_descending == d2con_out_descending);
static_assert(d2con_drawing_second_style == d2con_out_second_style);

uint16_t D2con_drawing_side::output_flags(Zor_viewport_window* window)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    return vp != nullptr ? vp->output().flags : 0;
}

bool D2con_drawing_side::set_output_flags(Zor_viewport_window* window, uint16_t flags)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return false;
    vp->output().flags = flags;
    return true;
}

bool D2con_drawing_side::redraw_completely(Zor_viewport_window* window)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return false;
    const Zor_stop_scope drawing(frame_draw_stop_reason);
    uint16_t& flags = vp->output().flags;
    const bool had = (flags & d2con_out_all_visible) != 0;
    flags = static_cast<uint16_t>(flags | d2con_out_all_visible);
    vp->clear();
    vp->redraw_dependents();
    vp->redraw();
    if (!had)
        flags = static_cast<uint16_t>(flags & ~d2con_out_all_visible);
    return true;
}

D2con_model_clip_outcome D2con_drawing_side::model_clip(Basic_view* view, const char* name, Zor_action* action)
{
    return d2con_model_clip_view(view, name, action);
}

// The candidates change while the dialog waits for a pick, between the
// viewports' redraws: they are drawn at once, as a redraw draws them, and
// the lines sent to the server.
void D2con_drawing_side::highlight_candidate(Zor_object* object, bool on)
{
    if (object == nullptr)
        return;
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    const zor_boolean was_drawing = gra_redraw_in_progress;
    gra_redraw_in_progress = true;
    if (on)
        gra_highlight_object(object, &reason);
    else
        gra_draw_object(object, &reason);
    gra_redraw_in_progress = was_drawing;
    for (Zor_viewport_window* window : glob_viewport_arr)
        if (D2con_d2_viewport* vp = d2con_as_d2_viewport(window))
            if (grs_rec* driver = vp->output().driver)
                driver->flush_lines();
}

D2con_struct_info* D2con_drawing_side::structure_info(Zor_viewport_window* window)
{
    Lavis_structure* structure = lavis_structure_of(window);
    return structure != nullptr ? dynamic_cast<D2con_struct_info*>(structure->info()) : nullptr;
}

void D2con_drawing_side::rebuild_structure(Zor_viewport_window* window)
{
    Lavis_structure* structure = lavis_structure_of(window);
    if (structure == nullptr)
        return;
    // The tree takes the model's objects again at the redraw.
    structure->tree()->clear_tree();
    structure->redraw();
}
