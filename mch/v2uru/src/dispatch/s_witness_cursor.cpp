// The witness-line commands under the cursor: which witness line the
// cursor is nearest, the gap's or bend's lengths and the crank's angle from
// where it stands, and the chosen witness line highlighted with a cross at
// the cursor while its number is asked.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "s_command_routines.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_witness_drafts.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "basic_records/v_int.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_settings.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_display/s_cursor.h"
#include "d2con_display/s_graphic.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The nodes of one of the two commands.
struct Witness_nodes {
    // The parameter that holds the dimension whose witness line is changed.
    zor_node_rec* meas;
    // The number of the witness line; the highlight accepts 0 to 2.
    zor_node_rec* nr;
    // Where the gap or the bend starts. The number's draft fills it in as well, from the cursor
    // position that chose the line.
    zor_node_rec* len1;
    // The length of the gap for the clip, or of the crank for the bend.
    zor_node_rec* len2;
    zor_node_rec* angle;  // none for the clip
};
// The initialisers follow the order of the fields. All five have the same type, so two exchanged
// nodes would compile without a complaint.
const Witness_nodes bend_nodes{&n_v2uru_measure_witnessben_meas, &n_v2uru_measure_witnessben_nr,
                               &n_v2uru_measure_witnessben_len1, &n_v2uru_measure_witnessben_len2,
                               &n_v2uru_measure_witnessben_angle};
const Witness_nodes clip_nodes{&n_v2uru_measure_witnesscli_meas, &n_v2uru_measure_witnesscli_nr,
                               &n_v2uru_measure_witnesscli_len1, &n_v2uru_measure_witnesscli_len2, nullptr};

// Gives null when nothing is chosen or the chosen object is not a dimension. The action itself
// must not be null.
const V2uru_measure_rec* dimension_record(Zor_action* action, const Witness_nodes& nodes)
{
    auto* measure = dynamic_cast<V2uru_measure*>(action->select_obj_par(nodes.meas));
    return measure != nullptr ? measure->record() : nullptr;
}

// The cursor in the internal frame of the dimension's world, snapped.
GDGVector cursor_point(Zor_viewport_window* viewport, const zor_viewport_coord& at, const V2uru_measure_rec& m)
{
    return d2con_view_to_world(v2uru_draft_view_point(viewport, at), m.world);
}

int number_of(Zor_action* action, const Witness_nodes& nodes) { return v2uru_int_par(action, nodes.nr); }

double length_of(Zor_action* action, zor_node_rec* node) { return v2uru_length_of(action->select_obj_par(node)); }

// The parameter's length object takes the value (without an evaluation of
// its own); a parameter without one gets a new one.
void set_length(Zor_par* par, double value)
{
    if (par == nullptr)
        return;
    if (auto* length = dynamic_cast<D23bs_length*>(par->get_object())) {
        Zor_key key;
        // Without a record the value is dropped, but update_val still follows, so that each access
        // is paired with an update under the same key.
        if (D23bs_len_rec* r = length->access_val(key))
            r->set_value(value);
        length->update_val(key, false);
        return;
    }
    // If no object can be made, the parameter stays empty.
    if (Zor_object* made = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, value, false, true))
        par->set_object(made);
}

// The common start: the 2D viewport of the cursor and the dimension's
// record, or none (nothing changes).
struct Draft {
    Zor_viewport_window* viewport = nullptr;
    const V2uru_measure_rec* m = nullptr;
    GDGVector q;
};
// The dimension is looked up only with a viewport, and the point q is calculated only with a
// dimension. A caller therefore needs to test m alone: when it is set, the other two are valid.
Draft begin(Zor_par* par, Zor_action* action, zor_viewport_coord* at, zor_boolean* changed, const Witness_nodes& nodes)
{
    Draft d;
    d.viewport = v2uru_draft_begin(par, action, at, changed);
    d.m = d.viewport != nullptr ? dimension_record(action, nodes) : nullptr;
    if (d.m != nullptr)
        d.q = cursor_point(d.viewport, *at, *d.m);
    return d;
}

// One cursor position settles two parameters: the number of the nearest witness line goes into the
// command's own parameter, and the matching start length into len1.
void nr_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* at, zor_node_list_rec** changed_nodes,
              zor_boolean* changed, const Witness_nodes& nodes)
{
    const Draft d = begin(par, action, at, changed, nodes);
    if (d.m == nullptr)
        return;
    const V2uru_witness_choice choice = v2uru_witness_nearest(*d.m, d.q);
    Zor_key key;
    // A value of another type is left alone, while the update and the start length below go ahead.
    if (auto* nr = dynamic_cast<Basic_int*>(par->access_value(key)))
        nr->data = choice.nr;
    par->update_value(key);
    // Number 0 stores a start of 0 whatever length was found. With number 2 and a length of 3.5,
    // 3.5 is stored.
    set_length(action->find_par(nodes.len1), choice.nr == 0 ? 0.0 : choice.len1);
    v2uru_draft_changed(par, changed_nodes, changed);
}

void draft_nr_clip(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                   zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    nr_draft(par, action, at, changed_nodes, changed, clip_nodes);
}

void draft_nr_bend(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                   zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    nr_draft(par, action, at, changed_nodes, changed, bend_nodes);
}

// A length of the command from the dimension and the cursor point;
// nothing is stored when `compute` answers false.
template <class Compute>
void length_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* at, zor_node_list_rec** changed_nodes,
                  zor_boolean* changed, const Witness_nodes& nodes, Compute compute)
{
    const Draft d = begin(par, action, at, changed, nodes);
    if (d.m == nullptr)
        return;
    double value = 0.0;
    // Of the calculations passed in, only the bend's start can answer false; the parameter then
    // keeps its former length.
    if (compute(*d.m, number_of(action, nodes), d.q, &value))
        set_length(par, value);
    v2uru_draft_changed(par, changed_nodes, changed);
}

void draft_clip_len1(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                     zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    length_draft(par, action, at, changed_nodes, changed, clip_nodes,
                 [](const measure_rec& m, int nr, const GDGVector& q, double* value) {
                     *value = v2uru_witness_gap_start(m, nr, q);
                     return true;
                 });
}

void draft_clip_len2(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                     zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    // Read before the common start has checked the action, hence the null test here. The value is
    // captured because the calculation receives the dimension, number and point but not the
    // action.
    const double start = action != nullptr ? length_of(action, clip_nodes.len1) : 0.0;
    length_draft(par, action, at, changed_nodes, changed, clip_nodes,
                 [start](const measure_rec& m, int nr, const GDGVector& q, double* value) {
                     *value = v2uru_witness_gap_length(m, nr, start, q);
                     return true;
                 });
}

void draft_bend_len1(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                     zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    length_draft(par, action, at, changed_nodes, changed, bend_nodes,
                 [](const measure_rec& m, int nr, const GDGVector& q, double* value) {
                     // The called function writes the value itself, and its answer decides whether
                     // the value is stored.
                     return v2uru_witness_bend_start(m, nr, q, value);
                 });
}

void draft_bend_len2(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                     zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    // The crank's length depends on where the bend starts and on its angle, so both are read from
    // the action as they stand at this moment.
    const double first = action != nullptr ? length_of(action, bend_nodes.len1) : 0.0;
    const double angle = action != nullptr ? v2uru_angle_of(action->select_obj_par(bend_nodes.angle)) : 0.0;
    length_draft(par, action, at, changed_nodes, changed, bend_nodes,
                 [first, angle](const measure_rec& m, int nr, const GDGVector& q, double* value) {
                     *value = v2uru_witness_bend_length(m, nr, first, angle, q);
                     return true;
                 });
}

void draft_bend_angle(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                      zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    const Draft d = begin(par, action, at, changed, bend_nodes);
    if (d.m == nullptr)
        return;
    // Angle and length come from one calculation, so the two values stored below belong to the
    // same cursor position.
    const V2uru_witness_crank crank = v2uru_witness_bend_angle(*d.m, number_of(action, bend_nodes),
                                                               length_of(action, bend_nodes.len1), d.q);
    // Unlike set_length, this makes no new object: without an angle object the angle is not
    // stored, though the crank's length still is.
    if (auto* angle = dynamic_cast<D23bs_angle*>(par->get_object())) {
        Zor_key key;
        if (D23bs_an_rec* r = angle->access_val(key))
            r->set_value(crank.angle);
        angle->update_val(key, false);
    }
    // The crank's length goes with its angle.
    set_length(action->find_par(bend_nodes.len2), crank.len2);
    v2uru_draft_changed(par, changed_nodes, changed);
}

// ---- the highlight of the chosen witness line -------------------------------------------

// The screen points of the chosen witness line and how they join.
struct Witness_highlight {
    // Window coordinates worked out when the question starts; moving the pointer does not
    // recalculate them.
    std::vector<zor_window_coord> points;
    // When true, each point is joined to the next, so 4 points give 3 segments. When false, the
    // points are taken in pairs, and 4 points give 2 segments.
    bool polyline = true;
};

// The highlight of the running question (one at a time).
std::unique_ptr<Witness_highlight>& current_highlight()
{
    // This is the sole owner of the highlight. The cursor routine is handed only a raw pointer to
    // it, so the object has to live until the question ends or a new highlight takes its place.
    static std::unique_ptr<Witness_highlight> highlight;
    return highlight;
}

// Serves as both the move and the drag routine. Without data it draws nothing, not even the cross.
void draw_highlight(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* data)
{
    const auto* h = static_cast<const Witness_highlight*>(data);
    if (h == nullptr)
        return;
    const std::size_t n = h->points.size();
    if (h->polyline) {
        // Written as i + 1 < n because n is unsigned: with no points, n - 1 would wrap around to a
        // huge count.
        for (std::size_t i = 0; i + 1 < n; ++i)
            d2con_cursor_draw_segment(display, window, gc, h->points[i], h->points[i + 1]);
    } else {
        // An odd last point has no partner and is not drawn.
        for (std::size_t i = 0; i + 1 < n; i += 2)
            d2con_cursor_draw_segment(display, window, gc, h->points[i], h->points[i + 1]);
    }
    // The cross is centred on a whole pixel: x = 100.4 becomes 100, and the horizontal arm runs
    // from 90 to 110.
    const double cx = std::round(x), cy = std::round(y);
    d2con_cursor_draw_segment(display, window, gc, {cx - 10, cy}, {cx + 10, cy});
    d2con_cursor_draw_segment(display, window, gc, {cx, cy - 10}, {cx, cy + 10});
}

// Called at the start and at the end of the question. The plain crosshair is set first, so each
// early return below leaves a usable cursor; the four output pointers must be valid.
void nr_cursor(Zor_action* action, Zor_window* window, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
               void** move_data, void** drag_data, zor_boolean start, const Witness_nodes& nodes, bool clip)
{
    *move = *drag = win_cursor_crosshair;
    *move_data = *drag_data = nullptr;
    if (!start) {
        d23bs_settings().show_status("", true);
        // The highlight is freed at the end of the question. The data pointers were set to null
        // above, so the caller does not get the freed address back.
        current_highlight().reset();
        return;
    }
    auto* viewport = dynamic_cast<Zor_viewport_window*>(window);
    auto* measure = action != nullptr ? dynamic_cast<V2uru_measure*>(action->select_obj_par(nodes.meas)) : nullptr;
    // Without an action the number is -1, which fails the range test below.
    const int nr = action != nullptr ? number_of(action, nodes) : -1;
    // The dimension must evaluate before its record is read, since the record is dereferenced
    // straight after this test.
    if (viewport == nullptr || !viewport->is_a("D2con_d2_viewport") || measure == nullptr ||
        !measure->eval_until(action, nullptr, nullptr) || nr < 0 || nr > 2)
        return;
    const V2uru_measure_rec& m = *measure->record();
    const world_2d_rec* world = d2con_world_record_of(m.world);
    if (world == nullptr)
        return;
    auto highlight = std::make_unique<Witness_highlight>();
    // The last argument tells the clip's set of points from the bend's. The answer also says how
    // they join, and the drawing follows that.
    const V2uru_witness_highlight points = v2uru_witness_highlight_points(m, nr, clip);
    highlight->polyline = points.polyline;
    for (const GDGVector& p : points.points) {
        // The points are in the internal frame of the dimension's world and have to be converted
        // for this viewport before they can be drawn.
        const Point s = d2con_intern_to_screen(*world, viewport, p.x, p.y);
        highlight->points.push_back({s.x, s.y});
    }
    // Storing the new highlight destroys the previous one. The local pointer is empty after the
    // move, so the address for the cursor routine is taken from the owner.
    current_highlight() = std::move(highlight);
    *move = *drag = draw_highlight;
    *move_data = *drag_data = current_highlight().get();
}

void cursor_nr_clip(Zor_par*, zor_boolean, Zor_action* action, Zor_object*, Zor_window* window, GC,
                    zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                    zor_boolean start, const Dbm_reason*)
{
    nr_cursor(action, window, move, drag, move_data, drag_data, start, clip_nodes, true);
}

void cursor_nr_bend(Zor_par*, zor_boolean, Zor_action* action, Zor_object*, Zor_window* window, GC,
                    zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                    zor_boolean start, const Dbm_reason*)
{
    nr_cursor(action, window, move, drag, move_data, drag_data, start, bend_nodes, false);
}

// Adds handlers to a node without losing those it has. The first call puts in an empty set and
// returns the previous one, which is then completed and put back.
void install(zor_node_rec* node, D2con_draft_par_handler draft, D2con_cursor_handler cursor)
{
    D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
    handlers.draft_par = draft;
    // Without a cursor of its own, the parameter keeps the cursor handler it had.
    if (cursor != nullptr)
        handlers.cursor = cursor;
    d2con_set_par_handlers(node, handlers);
}

}  // namespace

void v2uru_install_witness_drafts()
{
    // Only the two number parameters get a cursor, as the highlight belongs to that question.
    install(clip_nodes.nr, draft_nr_clip, cursor_nr_clip);
    install(bend_nodes.nr, draft_nr_bend, cursor_nr_bend);
    install(clip_nodes.len1, draft_clip_len1, nullptr);
    install(clip_nodes.len2, draft_clip_len2, nullptr);
    install(bend_nodes.len1, draft_bend_len1, nullptr);
    install(bend_nodes.len2, draft_bend_len2, nullptr);
    // Installed for the bend alone, because the clip's angle node is null.
    install(bend_nodes.angle, draft_bend_angle, nullptr);
}
