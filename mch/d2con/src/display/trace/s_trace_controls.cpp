// The tracing commands' clicks and feedback in a 2D viewport. A click is
// a point of the view (the viewport's own transformation); the tracing
// finds the element near it in the element's world. The feedback figure
// is drawn into the viewport's driver; the one drawn before is erased by
// drawing it again with the background pen.

#include "d2con_display/s_trace_controls.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_order.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/s_arrows.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_trace_picks.h"
#include "d2con_core/s_trace_walk.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_core/basic_classes_events.h"
#include "basic_core/s_display.h"
#include "basic_records/v_selection_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_state.h"
#include "frame/eve_messages.h"
#include "frame/zor_viewport_window.h"
#include "grs_screen/grs_screen.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>
#include <utility>
#include <map>
#include <numbers>
#include <set>

namespace {

// Radii in window units: they go to the driver as they are, so the marks keep their size when the
// view is zoomed.
constexpr double small_circle = 5.0;
constexpr double big_circle = 6.0;

// The cast from void does no conversion, so the pointer must have been stored as a viewport. Where
// only a Zor_window is at hand, d2con_tracing_position_cursor converts it with dynamic_cast first.
bool d2_viewport(const void* viewport)
{
    return viewport != nullptr && static_cast<const Zor_viewport_window*>(viewport)->is_a("D2con_d2_viewport");
}

// Turns a window position into a view point. Only x and y of the answer are kept, and z is set to
// zero.
GDGVector view_of(const Zor_viewport_window* vp, double x, double y)
{
    double vx = 0, vy = 0, vz = 0, dx = 0, dy = 0, dz = 0;
    vp->viewport_to_world(x, y, &vx, &vy, &vz, &dx, &dy, &dz);
    return GDGVector(vx, vy, 0.0);
}

// Has the form of D2con_trace_to_window, so that the figure can be built without knowing about
// viewports; the context must be the viewport that is drawn into.
Point window_of(const void* context, const world_2d_rec& world, double x, double y)
{
    return d2con_intern_to_screen(world, static_cast<const Zor_viewport_window*>(context), x, y);
}

bool node_is(const zor_node_rec* node, std::initializer_list<const zor_node_rec*> nodes)
{
    for (const zor_node_rec* n : nodes)
        if (node == n)
            return true;
    return false;
}

// A piece of an ellipse as short segments, in the sense the walk took:
// along the ellipse's own parameter from Q to R unless the walk's sense is
// the ellipse's reversal.
void add_elliptic_piece(D2con_trace_figure& f, const MakeContResult* q, const MakeContResult* r,
                        const world_2d_rec& world, D2con_trace_to_window to_window, const void* context, bool highlight)
{
    // The loop visits 33 points and makes 32 segments, as the first point only sets the start of
    // the next segment.
    constexpr int steps = 32;
    constexpr double two_pi = 2.0 * std::numbers::pi;
    const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(q->aCutPoint->descriptor->object);
    // Both radii are divisors in the parameter below, so an ellipse without a positive radius
    // gives no pieces.
    if (e == nullptr || e->maj_radius <= 0.0 || e->min_radius <= 0.0)
        return;
    // Gives the ellipse's parameter, not the plain angle: the offsets along the two axes are
    // divided by their radii first. With radii 4 and 2, a point 2 along the second axis gives
    // atan2(1, 0), a quarter turn.
    const auto parameter = [&](const GDGVector& p) {
        const GDGVector d = GDGVectorSub(p, e->center);
        return std::atan2(GDGVectorDot(d, e->frame[1]) / e->min_radius, GDGVectorDot(d, e->frame[0]) / e->maj_radius);
    };
    const bool forward = r->directionForCircle() != e->is_reversed();
    const MakeContResult* from = forward ? q : r;
    const MakeContResult* to = forward ? r : q;
    const double t0 = parameter(from->aCutPoint->aNode->aNode);
    // The remainder lies between minus pi and pi, and adding a turn to what is not positive leaves
    // a sweep above 0 and up to 2 pi. From 3/4 pi to -3/4 pi the difference of -3/2 pi becomes 1/2
    // pi; from 1/2 pi to 0 it becomes 3/2 pi. Equal ends give the whole ellipse.
    double sweep = std::remainder(parameter(to->aCutPoint->aNode->aNode) - t0, two_pi);
    if (sweep <= 0.0)
        sweep += two_pi;
    Point last{};
    for (int i = 0; i <= steps; ++i) {
        const double t = t0 + sweep * i / steps;
        const GDGVector at = GDGVectorAdd(e->center, GDGVectorAdd(GDGVectorScale(e->frame[0], e->maj_radius * std::cos(t)),
                                                                  GDGVectorScale(e->frame[1], e->min_radius * std::sin(t))));
        const Point here = to_window(context, world, at.x, at.y);
        if (i > 0) {
            D2con_trace_piece p;
            p.element = q->aCutPoint->descriptor->object;
            p.highlight = highlight;
            p.from = last;
            p.to = here;
            f.pieces.push_back(p);
        }
        last = here;
    }
}

// Joins neighbouring results of a walk into pieces. The element of a piece comes from its first
// result Q; the second, R, gives the end point and the sense. A list of four results gives three
// pairs, and a null, empty or single-entry list gives none.
void add_pieces(D2con_trace_figure& f, const MakeContResultList* list, const world_2d_rec& world,
                D2con_trace_to_window to_window, const void* context, bool highlight, bool arrow)
{
    for (DoubleListData* link = list != nullptr ? list->first : nullptr; link != nullptr && link->next != nullptr;
         link = link->next) {
        const auto* q = static_cast<const MakeContResult*>(link->data);
        const auto* r = static_cast<const MakeContResult*>(link->next->data);
        const GDGVector& a = q->aCutPoint->aNode->aNode;
        const GDGVector& b = r->aCutPoint->aNode->aNode;
        D2con_trace_piece p;
        p.element = q->aCutPoint->descriptor->object;
        p.highlight = highlight;
        p.arrow = arrow;
        switch (q->aCutPoint->descriptor->typeId()) {
        case MakeContElementType::line: break;
        case MakeContElementType::circle: {
            const GDGVector& c = zor_record_of<D2con_circle>(q->aCutPoint->descriptor->object)->center;
            p.arc = true;
            p.centre = to_window(context, world, c.x, c.y);
            break;
        }
        // The ellipse's segments are already in the figure, so the common end of the loop is
        // skipped. The arrow flag is not handed on to them.
        case MakeContElementType::ellips:
            add_elliptic_piece(f, q, r, world, to_window, context, highlight);
            continue;
        // An element of another type adds no piece, but the walk goes on with the next pair.
        default: continue;
        }
        // The driver draws an arc counter-clockwise from its start: the
        // piece starts at R when the walk's sense is the circle's own
        // reversal.
        const bool reversed =
            p.arc && r->directionForCircle() == zor_record_of<D2con_circle>(q->aCutPoint->descriptor->object)->is_reversed();
        // For a line reversed is false, so its piece runs from Q to R and the arrow drawn later
        // points the way of the walk. For an arc only the drawing order is swapped; the curve
        // between the two points is the one walked.
        p.from = to_window(context, world, reversed ? b.x : a.x, reversed ? b.y : a.y);
        p.to = to_window(context, world, reversed ? a.x : b.x, reversed ? a.y : b.y);
        f.pieces.push_back(p);
    }
}

// A contour of one element: the element highlighted, a full circle as a
// ring of its radius.
void add_whole_element(D2con_trace_figure& f, const MakeContObject* e, const world_2d_rec& world,
                       D2con_trace_to_window to_window, const void* context)
{
    GDGVector a, b;
    // A missing element, an ellipse or an element that cannot give end points leaves the figure as
    // it was.
    if (e == nullptr || e->typeId() == MakeContElementType::ellips || !e->endPoints(a, b))
        return;
    D2con_trace_piece p;
    p.element = e->object;
    p.highlight = true;
    p.from = to_window(context, world, a.x, a.y);
    p.to = to_window(context, world, b.x, b.y);
    if (e->typeId() == MakeContElementType::circle) {
        const D2con_cir_rec* c = zor_record_of<D2con_circle>(e->object);
        p.arc = true;
        p.centre = to_window(context, world, c->center.x, c->center.y);
        if (e->isFullCurve()) {
            // The radius is measured in the window, between the images of the centre and of a rim
            // point, so it follows the scale of world and view. A centre at (100, 100) and a rim
            // at (140, 100) give a radius of 40.
            const Point rim = to_window(context, world, c->center.x + c->radius, c->center.y);
            f.marks.push_back(D2con_trace_mark{e->object, p.centre, std::hypot(rim.x - p.centre.x, rim.y - p.centre.y),
                                               false});
            // The ring stands for the whole circle, so the piece prepared above is dropped.
            return;
        }
        // The driver runs counter-clockwise from start to end. Without the swap a reversed arc
        // would show the other part of its circle.
        if (c->is_reversed())
            std::swap(p.from, p.to);
    }
    f.pieces.push_back(p);
}

// What each action's viewport shows now.
std::map<Zor_action*, std::pair<D2con_d2_viewport*, D2con_trace_figure>>& shown_figures()
{
    // The figure is stored as it was drawn, in window coordinates, together with its viewport.
    // Erasing can then repeat the same strokes even when the contours have changed since.
    static std::map<Zor_action*, std::pair<D2con_d2_viewport*, D2con_trace_figure>> table;
    return table;
}

// Draws and erases along the same path, so that an erase covers what was drawn. The pen is set
// anew for each piece and mark, because the highlight can differ between them.
void draw(D2con_d2_viewport* vp, const D2con_trace_figure& f, bool erase)
{
    for (const D2con_trace_piece& p : f.pieces) {
        D2con_draw_request r;
        r.viewport = vp;
        r.highlight = p.highlight;
        r.erase = erase;
        grs_rec* driver = d2con_set_object_pen(r, 0, 0, nullptr);
        // The requests all go to one viewport, so the first one without a driver ends the whole
        // figure.
        if (driver == nullptr)
            return;
        if (p.arc)
            driver->arc_3p(&p.centre, &p.from, &p.to);
        else
            driver->line(&p.from, &p.to);
        // The direction sign is for straight pieces only, and is repeated in an erase like the
        // line itself.
        if (p.arrow && !p.arc)
            d2con_draw_line_direction(d2con_arrow_output_of(vp), p.from, p.to, 0.0);
    }
    for (const D2con_trace_mark& m : f.marks) {
        D2con_draw_request r;
        r.viewport = vp;
        r.highlight = true;
        r.erase = erase;
        grs_rec* driver = d2con_set_object_pen(r, 0, 0, nullptr);
        if (driver == nullptr)
            return;
        driver->fill_arc(&m.at, m.radius, m.filled ? 1 : 0);
    }
}

// The figure erased with the background pen, then the elements under it
// drawn in their own look again.
void erase(D2con_d2_viewport* vp, const D2con_trace_figure& f)
{
    draw(vp, f, true);
    // A set, so that an element under many pieces is redrawn once: the 32 segments of an elliptic
    // piece share one ellipse.
    std::set<Zor_object*> under;
    for (const D2con_trace_piece& p : f.pieces)
        under.insert(p.element);
    for (const D2con_trace_mark& m : f.marks)
        under.insert(m.element);
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    // An element deleted since the figure was drawn must not come back on the screen, so only the
    // figure is taken off there.
    for (Zor_object* o : under)
        if (o != nullptr && !o->deleted_on())
            basic_draw_direct(o, false, false, vp, &reason);
    if (grs_rec* driver = vp->output().driver)
        driver->flush_lines();
}

void feedback(Zor_action* action) { d2con_tracing_show_feedback(action); }

// Only what the tracing's viewport shows can be traced there.
bool shown_in(Zor_object* element, void* viewport)
{
    // A place that is not a 2D viewport sets no limit: the element counts as shown.
    if (!d2_viewport(viewport))
        return true;
    return d2con_drawable_in(element, static_cast<Zor_viewport_window*>(viewport));
}

// The motion routine of the help position: the crosshair, and at a fork
// the preview of the way the pointer chooses.
void motion(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* data)
{
    // This is the action that d2con_tracing_position_cursor stored as the move and drag data.
    auto* action = static_cast<Zor_action*>(data);
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    if (list == nullptr || !d2_viewport(list->viewport))
        return;
    auto* vp = static_cast<D2con_d2_viewport*>(list->viewport);
    // Without a display the crosshair is left out, but the preview below still follows the
    // pointer.
    if (display != nullptr) {
        // The lines pass through the nearest whole pixel, so an x of 99.6 is drawn at column 100.
        // They have fixed lengths, 1024 down and 1280 across.
        XDrawLine(display, window, gc, static_cast<int>(std::lround(x)), 0, static_cast<int>(std::lround(x)), 1024);
        XDrawLine(display, window, gc, 0, static_cast<int>(std::lround(y)), 1280, static_cast<int>(std::lround(y)));
    }
    MakeContSemantics* s = d2con_tracing_last_contour(list);
    // Only an interrupted walk has a way to choose; in other states the pointer moves the
    // crosshair alone.
    if (s == nullptr || s->actionStatus != MakeContSemantics::actionInterrupted)
        return;
    GDGVector intern;
    if (!d2con_tracing_view_to_intern(*list, view_of(vp, x, y), intern))
        return;
    // The feedback is erased and drawn again only when the preview answers true, not at every
    // movement.
    if (d2con_trace_preview(*s, intern))
        d2con_tracing_show_feedback(action);
}

// The pick into that position parameter of the last parts entry.
void store_pick(Zor_action* action, const zor_node_rec* node, const zor_viewport_coord& at)
{
    // The entry may lack this position, and then nothing is stored.
    Zor_par* par = d2con_tracing_part_par(d2con_tracing_current_part(action), node);
    if (par == nullptr)
        return;
    Zor_key key;
    // The value is changed in place through the key, and update_value below gets the same key.
    // Press and release are equal, so the pick is a click and not a drag.
    if (auto* pick = dynamic_cast<Basic_selection_rec*>(par->access_value(key)))
        pick->press = pick->release = at;
    par->update_value(key);
}

// A replay goes to the dialog when it asks this action's input in a
// window: the events are read by the dialog's own waits.
bool replay_ready(Zor_action* action)
{
    // The dialog must be running its main loop, with a display, and be working on this very
    // action. Otherwise posted events would not reach the tracing's own waits.
    return action != nullptr && dia_main_loop_started() && !dia_get_no_display() && dia_get_zor_action() == action;
}

void replay_restart(Zor_action*, Zor_par* parts) { dia_restart_repetition(parts); }

// A new entry as the user answers it: a contour's form chosen, then the
// start (asked for by name, so that no wait before takes the pick).
void replay_entry(Zor_action* action, bool open)
{
    // Plane tracing has no open or closed form, so the start position is the only thing to ask
    // for.
    if (!d2con_contour_tracing_action(action)) {
        dia_post_node_event("prop_or_par_event", &n_d2con_plane_tracing_parts_seq_start);
        return;
    }
    // The order matters: the form parameter is addressed first, the enum event answers it, and
    // only then is the start asked for.
    dia_post_node_event("prop_or_par_event", &n_d2con_contour_tracing_parts_seq_open);
    dia_post_node_event("enum_event", open ? &n_d2con_form_is_open : &n_d2con_form_not_open);
    dia_post_node_event("prop_or_par_event", &n_d2con_contour_tracing_parts_seq_start);
}

// A click at the window position of the view point, pressed and released
// there.
bool replay_click(Zor_action*, const GDGVector& view, void* viewport)
{
    if (!d2_viewport(viewport))
        return false;
    // The event carries window coordinates like a real click. d2con_tracing_position_draft turns
    // them back into a view point with view_of.
    const Point at = d2con_view_to_screen(static_cast<const Zor_viewport_window*>(viewport), view.x, view.y);
    auto* event = new Basic_select_event;
    if (auto* pick = dynamic_cast<Basic_selection_rec*>(event->get_value()))
        pick->press = pick->release = zor_viewport_coord{at.x, at.y, viewport};
    // The event is handed over here and is neither used nor deleted afterwards.
    eve_own_message(event);
    return true;
}

// The tracing's picks shown in the viewport, and its replays sent to the
// dialog.
class Tracing_display : public D2con_tracing_display_interface {
public:
    bool element_shown(Zor_object* element, void* viewport) override { return shown_in(element, viewport); }
    void show_state(Zor_action* action) override { feedback(action); }
    // The leading colons are needed here and in the three replay methods below: without them the
    // name would find the member itself, which would call itself without end.
    bool replay_ready(Zor_action* action) override { return ::replay_ready(action); }
    void replay_restart(Zor_action* action, Zor_par* parts) override { ::replay_restart(action, parts); }
    void replay_entry(Zor_action* action, bool open) override { ::replay_entry(action, open); }
    bool replay_click(Zor_action* action, const GDGVector& view, void* viewport) override
    {
        return ::replay_click(action, view, viewport);
    }
};

}  // namespace

// The positions that d2con_tracing_position_draft can answer, for contour and plane tracing
// together. A node added here needs a branch there, or its picks are refused.
const std::vector<zor_node_rec*>& d2con_tracing_position_nodes()
{
    static const std::vector<zor_node_rec*> nodes = {
        &n_d2con_contour_tracing_parts_seq_start, &n_d2con_contour_tracing_parts_seq_end,
        &n_d2con_contour_tracing_parts_seq_help, &n_d2con_plane_tracing_parts_seq_start,
        &n_d2con_plane_tracing_parts_seq_help};
    return nodes;
}

// Only the help positions choose a way at a fork, so only they are listed for the crosshair and
// preview cursor.
const std::vector<zor_node_rec*>& d2con_tracing_cursor_nodes()
{
    static const std::vector<zor_node_rec*> nodes = {&n_d2con_contour_tracing_parts_seq_help,
                                                     &n_d2con_plane_tracing_parts_seq_help};
    return nodes;
}

// Turns a click into a pick of the tracing and, when it is accepted, fills the position
// parameters. The result flag starts as false, so a click outside a 2D viewport, an action that is
// no tracing or an unknown node is refused.
void d2con_tracing_position_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord*,
                                  zor_node_list_rec**, zor_boolean* ok)
{
    *ok = false;
    if (par == nullptr || first == nullptr || !d2_viewport(first->viewport) || !d2con_tracing_action(action))
        return;
    auto* vp = static_cast<Zor_viewport_window*>(first->viewport);
    const GDGVector view = view_of(vp, first->x, first->y);
    const zor_node_rec* node = par->get_node();
    const bool contour = d2con_contour_tracing_action(action);
    const bool start = node_is(node, {&n_d2con_contour_tracing_parts_seq_start, &n_d2con_plane_tracing_parts_seq_start});
    if (start)
        *ok = d2con_tracing_start_pick(action, view, vp);
    else if (node == &n_d2con_contour_tracing_parts_seq_end)
        *ok = d2con_tracing_end_pick(action, view, vp);
    else if (node_is(node, {&n_d2con_contour_tracing_parts_seq_help, &n_d2con_plane_tracing_parts_seq_help}))
        *ok = d2con_tracing_help_pick(action, view, vp);
    // Read after the pick, because the pick may have started or advanced the contour whose state
    // decides below.
    const MakeContSemantics* s = d2con_tracing_last_contour(d2con_tracing_semantic_list(action));
    // A refused pick leaves the parameters as they were.
    if (!*ok || s == nullptr)
        return;
    // The accepted pick is the position's value: the dialog goes on to
    // the next position.
    store_pick(action, node, *first);
    // What the contour no longer needs is given this pick, so that the
    // dialog goes on: a closed contour has no end pick, a complete one no
    // direction.
    const bool complete = s->actionStatus == MakeContSemantics::reachedTarget;
    // When a start pick completes an open contour at once, start, end and help all receive this
    // click. When the contour is closed but not complete, only start and end do, and the direction
    // is still asked for.
    if (start && contour && ((s->flags & MakeContSemantics::closedContour) != 0 || complete))
        store_pick(action, &n_d2con_contour_tracing_parts_seq_end, *first);
    // A help pick is not listed, as its own value was stored above. An end pick that completes the
    // contour fills the help position too.
    if (complete && node_is(node, {&n_d2con_contour_tracing_parts_seq_start, &n_d2con_plane_tracing_parts_seq_start,
                                   &n_d2con_contour_tracing_parts_seq_end}))
        store_pick(action, contour ? &n_d2con_contour_tracing_parts_seq_help : &n_d2con_plane_tracing_parts_seq_help,
                   *first);
}

void d2con_tracing_position_cursor(Zor_par*, zor_boolean, Zor_action* action, Zor_object*, Zor_window* window, GC,
                                   zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                                   void** drag_data, zor_boolean start, const Dbm_reason*)
{
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    // Leaving early keeps the caller's cursor routines and data untouched. An empty list means
    // that no contour has been started, so there is nothing to preview.
    if (!start || list == nullptr || list->isEmpty() || !d2_viewport(dynamic_cast<Zor_viewport_window*>(window)))
        return;
    *move = *drag = motion;
    *move_data = *drag_data = action;
}

// Builds the picture of one contour without drawing it. The window coordinates come from
// to_window, so the same figure can be made for another target than a viewport.
D2con_trace_figure d2con_tracing_figure(const MakeContSemantics& s, const world_2d_rec& world,
                                        D2con_trace_to_window to_window, const void* context, bool big)
{
    D2con_trace_figure f;
    // A completed contour, or one whose feedback is switched off, gives an empty figure, which
    // draws nothing.
    if (s.actionStatus == MakeContSemantics::actionCompleted || (s.flags & MakeContSemantics::feedbackShown) == 0)
        return f;
    // A contour of one element has no pairs of results to join, so it is built from its start
    // object.
    if ((s.flags & (MakeContSemantics::fullCurveContour | MakeContSemantics::singleElementContour)) != 0) {
        add_whole_element(f, s.startObject, world, to_window, context);
        return f;
    }
    // The path so far, with the walk's first step when it has one.
    MakeContResultList path;
    for (DoubleListData* link = s.finalResultList->first; link != nullptr; link = link->next)
        path.append(link->data);
    // The walk's first step is left out when the path already ends with it. A repeated entry would
    // pair a point with itself, and on an ellipse equal ends count as a full turn.
    if (s.result != nullptr && s.result->firstData() != nullptr &&
        s.result->firstData() != s.finalResultList->lastData())
        path.append(s.result->firstData());
    add_pieces(f, &path, world, to_window, context, true, true);
    // The path only borrowed the results from the lists of the contour, so just its links are
    // given up here.
    path.releaseLinks();
    // At a fork the proposed way is highlighted as well, but without arrows, which sets it apart
    // from the path already taken.
    if (s.actionStatus == MakeContSemantics::actionInterrupted)
        add_pieces(f, s.highLightList, world, to_window, context, true, false);
    for (DoubleListData* link = s.smallCircleResultList->first; link != nullptr; link = link->next) {
        const MakeContCutPoint* cut = static_cast<const MakeContResult*>(link->data)->aCutPoint;
        const GDGVector& n = cut->aNode->aNode;
        // The big form is a filled disc of radius 6, the small one a ring of radius 5.
        f.marks.push_back(D2con_trace_mark{cut->descriptor->object, to_window(context, world, n.x, n.y),
                                           big ? big_circle : small_circle, big});
    }
    return f;
}

// Replaces what the action shows: the stored figure is erased in the viewport it was drawn in,
// then the figures of the current contours are drawn and stored. When the action has no contours
// left to show, the call just takes the old figure away.
void d2con_tracing_show_feedback(Zor_action* action)
{
    auto& table = shown_figures();
    // The feedback is drawn between redraws, as the grid is.
    struct Forced {
        D2con_d2_viewport* vp = nullptr;
        bool was = false;
        void on(D2con_d2_viewport* v)
        {
            // Only the first call remembers the earlier state; a second one would otherwise record
            // the forcing itself.
            if (vp == nullptr) {
                vp = v;
                was = v->drawing_forced();
            }
            v->force_drawing(true);
        }
        ~Forced()
        {
            if (vp != nullptr)
                vp->force_drawing(was);
        }
    };
    // Two guards, since the old figure may lie in another viewport than the new one. If both are
    // the same, the second finds drawing already forced. It is destroyed first and leaves it
    // forced, and the first then restores the original state.
    Forced forced_erase;
    Forced forced_draw;
    if (auto it = table.find(action); it != table.end()) {
        forced_erase.on(it->second.first);
        erase(it->second.first, it->second.second);
        // Removed before the early return below, so that a figure is not erased twice.
        table.erase(it);
    }
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    const world_2d_rec* world = list != nullptr ? d2con_world_record_of(list->world) : nullptr;
    if (world == nullptr || !d2_viewport(list->viewport))
        return;
    auto* vp = static_cast<D2con_d2_viewport*>(list->viewport);
    forced_draw.on(vp);
    // The contours are gathered into one figure, so that the next erase takes them off together.
    D2con_trace_figure all;
    for (DoubleListData* link = list->first; link != nullptr; link = link->next) {
        const D2con_trace_figure f =
            d2con_tracing_figure(*static_cast<MakeContSemantics*>(link->data), *world, window_of, vp);
        all.pieces.insert(all.pieces.end(), f.pieces.begin(), f.pieces.end());
        all.marks.insert(all.marks.end(), f.marks.begin(), f.marks.end());
    }
    draw(vp, all, false);
    if (grs_rec* driver = vp->output().driver)
        driver->flush_lines();
    // Stored after drawing, even when empty, so that the table holds what is on the screen.
    table[action] = {vp, all};
}

// Called after a redraw. It acts only if the dialog's current action is a tracing in this very
// viewport.
void d2con_tracing_viewport_redrawn(D2con_d2_viewport* vp)
{
    Zor_action* action = dia_get_zor_action();
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    if (list == nullptr || list->viewport != vp)
        return;
    // What was shown is gone with the old picture: nothing to erase.
    shown_figures().erase(action);
    // With the entry gone this only draws. An erase at this point would cut the background pen
    // through the new picture.
    d2con_tracing_show_feedback(action);
}

void d2con_tracing_install()
{
    // Static, because the installed address is used after this function has returned.
    static Tracing_display display;
    d2con_install_tracing_display(&display, "d2con display");
}
