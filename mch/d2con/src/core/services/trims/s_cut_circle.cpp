// Circles, arcs, ellipses and elliptic arcs whose construction is cut:
// rebuilt on auxiliary points relative to the origin of the cut world (or
// on the points a neighbouring element of a contour already made).

#include "services/trims/s_cut_circle.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "services/trims/s_cut_multi_purpose.h"
#include "d2con_core/s_cut_redefine.h"
#include "d2con_core/s_cut_request.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_hooks.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <initializer_list>

namespace {

// The trace output of the rebuilding hangs on the redefinition debug level; any level but 0 turns
// it on.
bool tracing() { return redef_debug_level() != 0; }

// The label is itself the format string, so it must hold two floating-point conversions, x first
// and then y.
void trace_xy(const char* label, const GDGVector& p) { mes_printf(label, p.x, p.y); }

// New objects of a reaction go into the basket of the cut world.
class Basket_scope {
public:
    // A null basket makes the scope do nothing. This is kept in active_ and not read from
    // previous_, so that a null previous basket would still be set back.
    explicit Basket_scope(Zor_basket_rec* basket)
        : active_(basket != nullptr), previous_(basket != nullptr ? dbm_set_active_basket(basket) : nullptr)
    {
    }
    ~Basket_scope()
    {
        // The destructor does the setting back, so the previous basket returns on whichever path
        // the block is left.
        if (active_)
            dbm_set_active_basket(previous_);
    }
    // A copy would set the previous basket back a second time, so copying is ruled out.
    Basket_scope(const Basket_scope&) = delete;
    Basket_scope& operator=(const Basket_scope&) = delete;

private:
    bool active_;
    Zor_basket_rec* previous_;
};

// What every reaction starts from: the cut world, its origin, and whether
// a duplication asks (it places points by plain differences).
struct Cut_place {
    Zor_object* world = nullptr;
    Zor_object* origin = nullptr;
    const world_2d_rec* world_record = nullptr;
    bool duplication = false;
};

// The request's world goes before the one saved in the value. The origin may stay null, and each
// reaction gives up at once in that case; a null world record is allowed and only means that
// lengths are not converted.
Cut_place place_of(cut_request* request, Zor_object* saved_world)
{
    Cut_place c;
    c.world = request->get_world() != nullptr ? request->get_world() : saved_world;
    c.origin = c.world != nullptr ? d2con_get_world_origin(c.world) : nullptr;
    c.world_record = d2con_world_record_of(c.world);
    // The request carries its node as a number, so the comparison is with the node's number and
    // not its address.
    c.duplication = request->get_node() == static_cast<uint32_t>(n_d2con_multi_duplicate.number);
    return c;
}

double unscaled(const Cut_place& c, double length)
{
    // The x scale serves radii and the minor semi-axis alike. Without a world record the length
    // passes through unchanged.
    return c.world_record != nullptr ? c.world_record->unscale_x(length) : length;
}

const D2con_point_rec* point_record(Zor_object* point)
{
    // The cast of a null pointer gives null, so no object, an object of another type and a failed
    // evaluation all end as null, and callers can pass a point that was never made.
    auto* p = dynamic_cast<D2con_point*>(point);
    return p != nullptr && p->eval() ? p->record() : nullptr;
}

// The offset of p from the reference point (the origin without one), in
// the axes of the origin's world.
bool cut_correct_xy(const Cut_place& c, Zor_object* reference, const GDGVector& p, double& dx, double& dy)
{
    const D2con_point_rec* r = point_record(reference != nullptr ? reference : c.origin);
    if (r == nullptr)
        return false;
    // With p at (7,5) and the reference at (4,1) the difference is (3,4). It stands as the result
    // unless the origin has a world whose scale and rotation are then taken out.
    const GDGVector at = p - r->get_point();
    dx = at.x;
    dy = at.y;
    // The axes come from the origin's world even when another reference point is given, so the
    // offsets of a whole chain of points are in the same axes.
    if (const D2con_point_rec* o = point_record(c.origin))
        if (const world_2d_rec* w = d2con_world_record_of(o->world))
            w->unscale_rotate_vector(at.x, at.y, &dx, &dy);
    return true;
}

// The plain difference from the reference point, as a duplication takes it.
bool dupl_correct_xy(const Cut_place& c, Zor_object* reference, const GDGVector& p, double& dx, double& dy)
{
    if (point_record(reference != nullptr ? reference : c.origin) == nullptr)
        return false;
    // dx and dy go in as the position of p and come back as the offset, since duplcut_correct_xy
    // changes them in place.
    dx = p.x;
    dy = p.y;
    duplcut_correct_xy(&dx, &dy, c.origin, reference);
    return true;
}

// An auxiliary point at the offset from the base point.
Zor_object* auxiliary_point(Zor_object* base, double dx, double dy)
{
    // A null base gives a null point, so a failure early in a chain of points passes on to the
    // later ones.
    Zor_object* p = base != nullptr ? d2con_create_point_relative(base, dx, dy, false) : nullptr;
    if (p != nullptr)
        p->set_deleted();
    return p;
}

// An auxiliary point at p, relative to the base point (the origin without
// one); a duplication takes the plain difference.
Zor_object* point_at(const Cut_place& c, Zor_object* base, const GDGVector& p, bool duplication_plain)
{
    double dx = 0.0, dy = 0.0;
    const bool placed = duplication_plain ? dupl_correct_xy(c, base, p, dx, dy) : cut_correct_xy(c, base, p, dx, dy);
    // A null base must mean the origin here as it does in the two offset routines; otherwise the
    // offset would be measured from one point and applied to another.
    return placed ? auxiliary_point(base != nullptr ? base : c.origin, dx, dy) : nullptr;
}

// A point made by a reaction goes into the collect group of a contour's
// rebuilding, when there is one.
void collect(cut_request* request, Zor_object* point)
{
    // The next element of a contour looks its shared points up in this group by position, so an
    // end point has to be stored before that element is rebuilt.
    if (point != nullptr && request->collect != nullptr)
        request->collect->store_object(point, false);
}

void created(cut_request* request, std::initializer_list<Zor_object*> objects)
{
    // Without a group nobody asked for the new objects and nothing is recorded. Null entries are
    // skipped below, so callers may pass null for a point they did not make.
    if (request->first_group == nullptr)
        return;
    for (Zor_object* o : objects)
        if (o != nullptr)
            request->first_group->store_object(o, false);
}

// Closes the new construction; its result, or none (the action is then
// dropped). Effect points of the action are hidden, and every effect goes
// to the request's created objects.
Zor_object* execute(Zor_action* action, Zor_object* source, cut_request* request)
{
    if (action == nullptr)
        return nullptr;
    if (Zor_object* r = action->select_result())
        r->copy_props(source);
    Zor_object* result = d2con_execute_and_get_result(action, false, false);
    // On failure the action is freed here. A caller that gets null must not touch the action again
    // and has only its own points left to drop.
    if (result == nullptr) {
        dbm_free_action(action, true, true);
        return nullptr;
    }
    for (Zor_object* effect : action->get_effects()) {
        if (effect == nullptr)
            continue;
        if (dynamic_cast<D2con_point*>(effect) != nullptr) {
            effect->set_deleted();
            dbm_display().uneval_object(effect);
        }
        created(request, {effect});
    }
    return result;
}

// Points a failed reaction made are of no use.
void drop(std::initializer_list<Zor_object*> points)
{
    // Unevaluating is enough, since auxiliary_point has already marked the points deleted. A point
    // given by the request is passed as null, because it belongs to the neighbouring element and
    // must stay.
    for (Zor_object* p : points)
        if (p != nullptr)
            dbm_display().uneval_object(p);
}

Zor_object* length_of(double value)
{
    // The value gets a number object of its own, so the new construction holds no reference to a
    // length parameter of the old one.
    return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, value, false, true);
}

Zor_object* full_circle(D2con_circle* circle, cut_request* request, const D2con_cir_rec& saved)
{
    const Cut_place c = place_of(request, saved.world);
    if (c.origin == nullptr)
        return nullptr;
    const double r = unscaled(c, saved.radius);
    if (tracing()) {
        mes_printf("\n ---- in d2con_circle_simple_creact:");
        mes_printf("vor correct_xy:");
        trace_xy("\tPM:  x = %f, y = %f;\n", saved.center);
        mes_printf("\trad = %f\n", r);
    }
    // The null base stands for the origin. A duplication takes the plain difference, any other
    // request the offset in the axes of the origin's world.
    Zor_object* centre = point_at(c, nullptr, saved.center, c.duplication);
    if (centre == nullptr)
        return nullptr;
    if (tracing()) {
        mes_printf("nach correct_xy:");
        trace_xy("\tPM:  x = %f, y = %f;\n", point_record(centre)->get_point());
    }
    Zor_action* action = d2con_create_action_with_branches(
        &n_d2con_circle_centerradiu, {{&n_d2con_circle_centerradiu_p, centre}, {&n_d2con_circle_centerradiu_r, length_of(r)}},
        {});
    Zor_object* result = execute(action, circle, request);
    if (result == nullptr) {
        // execute has already dealt with the action, so the centre is the one point left to take
        // back.
        drop({centre});
        return nullptr;
    }
    created(request, {centre});
    return result;
}

// Builds a chain of points in which each hangs on the one before. A point that cannot be made
// leaves the later ones null, so the single test before the action is created catches a failure at
// any step, and one branch cleans up.
Zor_object* arc(D2con_circle* circle, cut_request* request, const D2con_cir_rec& saved)
{
    const Cut_place c = place_of(request, saved.world);
    if (c.origin == nullptr)
        return nullptr;
    // The positions come from the saved value and not from the circle's present state.
    const GDGVector p1 = saved.start_point(), p2 = saved.pm(), p3 = saved.end_point();
    if (tracing()) {
        mes_printf("\n ---- in d2con_arc_simple_creact:");
        mes_printf("vor correct_xy:");
        trace_xy("\tP1:  x = %f, y = %f;\n", p1);
        trace_xy("\tP2:  x = %f, y = %f\n", p2);
        trace_xy("\tP3:  x = %f, y = %f\n", p3);
    }
    Zor_object* start = request->given_start;
    // Only a point made here may be dropped on failure or reported as created, so its origin is
    // remembered before the pointer is overwritten.
    const bool own_start = start == nullptr;
    if (own_start) {
        start = point_at(c, nullptr, p1, c.duplication);
        collect(request, start);
    }
    // A duplication places the middle from where the start would be in
    // the cut world, and the end from where the middle would be.
    Zor_object* t = nullptr;
    Zor_object* middle = nullptr;
    if (start != nullptr) {
        if (c.duplication) {
            // t lies where the offset in the world's axes puts the start, while start itself was
            // placed by the plain difference. The way to the middle is measured from t but applied
            // to start, so the two must not be exchanged.
            t = point_at(c, nullptr, p1, false);
            double dx = 0.0, dy = 0.0;
            if (t != nullptr && dupl_correct_xy(c, t, p2, dx, dy))
                middle = auxiliary_point(start, dx, dy);
        } else {
            middle = point_at(c, start, p2, false);
        }
        collect(request, middle);
    }
    Zor_object* end = request->given_end;
    const bool own_end = end == nullptr;
    Zor_object* t2 = nullptr;
    if (own_end && middle != nullptr) {
        if (c.duplication) {
            // The same step once more: t2 is the middle as seen from t, the way to the end is
            // measured from t2 and then applied to the real middle.
            t2 = t != nullptr ? point_at(c, t, p2, false) : nullptr;
            double dx = 0.0, dy = 0.0;
            if (t2 != nullptr && dupl_correct_xy(c, t2, p3, dx, dy))
                end = auxiliary_point(middle, dx, dy);
        } else {
            end = point_at(c, middle, p3, false);
        }
        collect(request, end);
    }
    Zor_object* result = nullptr;
    // With a given start and end only the middle is made here, and all three must exist before the
    // action is created.
    if (start != nullptr && middle != nullptr && end != nullptr) {
        D2con_threeboolean sel;
        sel.flag1 = sel.flag2 = sel.flag3 = false;
        // The elements go in as start, middle and end. Two arcs join the same ends, and the middle
        // point with the over-p2 choice tells which one is meant.
        Zor_action* action = d2con_create_action_with_branches(
            &n_d2con_circle_3elements,
            {{&n_d2con_circle_3elements_end, &n_d2con_iscircle_is_arc},
             {&n_d2con_circle_3elements_overp2, &n_d2con_overp2_over_p2},
             {&n_d2con_circle_3elements_sel, &sel}},
            {{&n_d2con_circle_3elements_o1, {&n_d2con_circle_3elements_o1_p, start}},
             {&n_d2con_circle_3elements_o2, {&n_d2con_circle_3elements_o2_p, middle}},
             {&n_d2con_circle_3elements_o3, {&n_d2con_circle_3elements_o3_p, end}}});
        result = execute(action, circle, request);
    }
    if (result == nullptr) {
        // Given ends are replaced by null so that they survive. The middle is always made here and
        // needs no such test.
        drop({own_start ? start : nullptr, middle, own_end ? end : nullptr, t, t2});
        return nullptr;
    }
    created(request, {own_start ? start : nullptr, own_end ? end : nullptr, middle});
    return result;
}

// The centre and the axis point of an ellipse; the axis point relative to
// the centre. The auxiliary point of a duplication is handed back in `t`.
bool ellipse_axes(const Cut_place& c, const D2con_ellips_rec& saved, Zor_object*& centre, Zor_object*& axis,
                  Zor_object*& t)
{
    // The centre may already exist when false is returned, so callers have to drop centre, axis
    // and t on failure and not just return.
    centre = point_at(c, nullptr, saved.center, c.duplication);
    if (centre == nullptr)
        return false;
    if (c.duplication) {
        // Here t is the saved centre placed in the world's axes. The axis point is measured from t
        // and applied to the real centre, as in the chain of an arc.
        t = point_at(c, nullptr, saved.center, false);
        double dx = 0.0, dy = 0.0;
        if (t != nullptr && dupl_correct_xy(c, t, saved.axis_point(), dx, dy))
            axis = auxiliary_point(centre, dx, dy);
    } else {
        axis = point_at(c, centre, saved.axis_point(), false);
    }
    return axis != nullptr;
}

// The axis point fixes both the direction and the length of the first semi-axis, so only the
// second one is needed as a number. It is unscaled, because the new length object is not a measure
// taken in the world.
Zor_object* full_ellipse(D2con_ellips* ellips, cut_request* request, const D2con_ellips_rec& saved)
{
    const Cut_place c = place_of(request, saved.world);
    if (c.origin == nullptr)
        return nullptr;
    const double b = unscaled(c, saved.min_radius);
    if (tracing()) {
        mes_printf("\n ---- in d2con_ellips_simple_creact:");
        mes_printf("vor correct_xy:");
        trace_xy("\tPcen: x = %f, y = %f;\n", saved.center);
        trace_xy("\tPax1: x = %f, y = %f;\n", saved.axis_point());
        mes_printf("\trad2: %f\n", b);
    }
    Zor_object *centre = nullptr, *axis = nullptr, *t = nullptr;
    Zor_object* result = nullptr;
    if (ellipse_axes(c, saved, centre, axis, t)) {
        Zor_action* action = d2con_create_action_with_branches(&n_d2con_ellips_pointlength,
                                                               {{&n_d2con_ellips_pointlength_mp, centre},
                                                                {&n_d2con_ellips_pointlength_p_1, axis},
                                                                {&n_d2con_ellips_pointlength_as_2, length_of(b)}},
                                                               {});
        result = execute(action, ellips, request);
    }
    if (result == nullptr) {
        // Some of the three may be null, depending on how far ellipse_axes came; drop skips those.
        drop({centre, axis, t});
        return nullptr;
    }
    created(request, {centre, axis});
    return result;
}

// Places the centre and axis point first, then the two ends from the centre. Unlike a circular arc
// it needs no middle point, because the ellipse is already fixed by its axes.
Zor_object* elliptic_arc(D2con_ellips* ellips, cut_request* request, const D2con_ellips_rec& saved)
{
    const Cut_place c = place_of(request, saved.world);
    if (c.origin == nullptr)
        return nullptr;
    const GDGVector p1 = saved.start_point(), p3 = saved.end_point();
    if (tracing()) {
        mes_printf("\n ---- in d2con_ellipsarc_simple_creact:");
        mes_printf("before correct_xy: (reverse = %d, always clockwise)\n", request->reverse ? 1 : 0);
        trace_xy("\tPM:  x = %f, y = %f;\n", saved.center);
        trace_xy("\tPax: x = %f, y = %f;\n", saved.axis_point());
        trace_xy("\tP1:  x = %f, y = %f;\n", p1);
        trace_xy("\tP3:  x = %f, y = %f;\n", p3);
    }
    Zor_object *centre = nullptr, *axis = nullptr, *t = nullptr;
    // The result is kept and not acted on at once: when the axes fail, own ends stay null, no
    // action is made and the shared failure branch drops what exists.
    const bool axes = ellipse_axes(c, saved, centre, axis, t);
    // The ends are placed from the centre (a duplication: from where the
    // centre would be in the cut world).
    const auto end_point = [&](const GDGVector& p) -> Zor_object* {
        if (!c.duplication)
            return point_at(c, centre, p, false);
        double dx = 0.0, dy = 0.0;
        // t is null when the auxiliary centre could not be made; the end is then null too and the
        // construction fails as a whole.
        return t != nullptr && dupl_correct_xy(c, t, p, dx, dy) ? auxiliary_point(centre, dx, dy) : nullptr;
    };
    Zor_object* begin = request->given_start;
    const bool own_begin = begin == nullptr;
    Zor_object* end = request->given_end;
    const bool own_end = end == nullptr;
    if (axes && own_begin) {
        begin = end_point(p1);
        collect(request, begin);
    }
    if (axes && own_end)
        end = end_point(p3);
    // point_record takes null, so an end that could not be made is left out of the trace.
    if (tracing()) {
        if (const D2con_point_rec* b = point_record(begin))
            trace_xy(own_begin ? "\tP1:  x = %f, y = %f;\n" : "\tP1 (exists):  x = %f, y = %f;\n", b->get_point());
        if (const D2con_point_rec* e = point_record(end))
            trace_xy(own_end ? "\tP3:  x = %f, y = %f;\n" : "\tP2 (exists):  x = %f, y = %f;\n", e->get_point());
    }
    Zor_object* result = nullptr;
    // Declared outside the block because its effects are read again at the end. That is allowed
    // only after a result, since execute frees the action when there is none.
    Zor_action* action = nullptr;
    if (axes && begin != nullptr && end != nullptr) {
        action = d2con_create_action_with_branches(&n_d2con_ellips_points4,
                                                   {{&n_d2con_ellips_points4_mp, centre},
                                                    {&n_d2con_ellips_points4_pax, axis},
                                                    {&n_d2con_ellips_points4_pb, begin},
                                                    {&n_d2con_ellips_points4_pe, end}},
                                                   {});
        result = execute(action, ellips, request);
    }
    if (result == nullptr) {
        drop({centre, axis, t, own_begin ? begin : nullptr, own_end ? end : nullptr});
        return nullptr;
    }
    // The old record runs as the new one does.
    if (const auto* made = zor_record_of<D2con_ellips>(result)) {
        Zor_key key;
        // access_geo and update_geo belong together and share the key; the record is changed only
        // between the two calls.
        D2con_ellips_rec* old = ellips->access_geo(key);
        // Start angle and arc angle are taken over as a pair and the orientation is brought up to
        // date before the record is handed back, so that it is not published half changed.
        old->start_angle = made->start_angle;
        old->arc_angle = made->arc_angle;
        old->update_orientation();
        ellips->update_geo(key, false);
    }
    created(request, {centre, axis, begin, end});
    // The action's effects are collected as well, so that the next element of the contour can find
    // points among them by position.
    if (request->collect != nullptr)
        for (Zor_object* effect : action->get_effects())
            collect(request, effect);
    return result;
}

// The saved value decides: an arc (or elliptic arc) or the full curve.
// New objects go into the basket of the cut world; without a new
// construction the object keeps its own and is the request's result.
template <class Object, class Record>
void simple_creact(Object* object, cut_request* request,
                   Zor_object* (*full)(Object*, cut_request*, const Record&),
                   Zor_object* (*partial)(Object*, cut_request*, const Record&), bool as_arc)
{
    // A missing value or one of another type gives null here, and the object then keeps its
    // construction.
    const auto* saved = dynamic_cast<const Record*>(request->get_value());
    Zor_object* world = request->get_world();
    // The scope must stand before the first point is made. It goes by the request's world alone,
    // not by the saved world place_of may fall back on; without a request world the object's own
    // basket is used.
    Basket_scope scope(world != nullptr ? world->get_basket() : object->get_basket());
    // The entry point decides between arc and full curve; the record's arc flag is not looked at
    // here. A direct caller must therefore choose the entry that fits the value.
    Zor_object* result = saved == nullptr ? nullptr : as_arc ? partial(object, request, *saved)
                                                             : full(object, request, *saved);
    // Handing back the object itself tells the requester that no new construction was made; the
    // rebuilding of a contour tests for exactly that.
    cut_set_request_result(request, result != nullptr ? result : object);
}

template <class Object, class Record>
bool cut_event(Object* object, zor_node_rec* node, void* data, void (*full)(Object*, cut_request*),
               void (*partial)(Object*, cut_request*))
{
    // A duplication only asks whether the object is simple, and the answer does not depend on the
    // object's value.
    if (node == &n_d2con_multi_duplicate)
        return cut_answer_simple(data);
    if (node != &n_d2con_redefine_cutall)
        return false;
    return cut_answer_request(data, [&](cut_request* request) {
        // A value that is not of the expected type goes to the full routine, where simple_creact
        // finds no record and returns the object unchanged.
        const auto* saved = dynamic_cast<const Record*>(request->get_value());
        (saved != nullptr && saved->arc ? partial : full)(object, request);
    });
}

}  // namespace

// Takes the full-circle route even when the saved record is flagged as an arc.
void d2con_circle_simple_creact(D2con_circle* circle, cut_request* request)
{
    simple_creact<D2con_circle, D2con_cir_rec>(circle, request, &full_circle, &arc, false);
}

// Takes the three-point route without testing the arc flag, so the saved record must have usable
// start and end points.
void d2con_arc_simple_creact(D2con_circle* circle, cut_request* request)
{
    simple_creact<D2con_circle, D2con_cir_rec>(circle, request, &full_circle, &arc, true);
}

void d2con_ellips_simple_creact(D2con_ellips* ellips, cut_request* request)
{
    simple_creact<D2con_ellips, D2con_ellips_rec>(ellips, request, &full_ellipse, &elliptic_arc, false);
}

// Like the arc of a circle, this relies on the caller having seen that the saved ellipse is an
// arc.
void d2con_ellipsarc_simple_creact(D2con_ellips* ellips, cut_request* request)
{
    simple_creact<D2con_ellips, D2con_ellips_rec>(ellips, request, &full_ellipse, &elliptic_arc, true);
}

bool d2con_circle_cut_event(D2con_circle* circle, zor_node_rec* node, void* data)
{
    return cut_event<D2con_circle, D2con_cir_rec>(circle, node, data, &d2con_circle_simple_creact,
                                                   &d2con_arc_simple_creact);
}

bool d2con_ellips_cut_event(D2con_ellips* ellips, zor_node_rec* node, void* data)
{
    return cut_event<D2con_ellips, D2con_ellips_rec>(ellips, node, data, &d2con_ellips_simple_creact,
                                                      &d2con_ellipsarc_simple_creact);
}
