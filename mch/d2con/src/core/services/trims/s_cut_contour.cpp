// The simple construction of a contour or plane whose construction is
// cut: a contour (plane) on construction over the simple constructions of
// its elements, described to the builder as a user would pick them.

#include "services/trims/s_cut_contour.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_coc_create.h"
#include "services/trims/s_cut_multi_purpose.h"
#include "d2con_core/s_cut_redefine.h"
#include "d2con_core/s_cut_request.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_color.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_hooks.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Decides whether the rebuilding prints its steps; at debug level 0 it stays silent.
bool tracing() { return redef_debug_level() != 0; }

const char* node_name(const Zor_object* o)
{
    // The result goes straight into a %s, so a missing object, type or name gives an empty string
    // and not null.
    return o != nullptr && o->get_main_type() != nullptr && o->get_main_type()->name != nullptr
               ? o->get_main_type()->name
               : "";
}

// The ends of an element's geometry: an arc's start and end point, a
// line's start and end, exchanged when the line runs reversed.
bool ends_of(const Zor_value* v, bool reversed, GDGVector& s, GDGVector& f)
{
    // An arc gives its ends as stored even when the element runs reversed; simple_element allows
    // for that later by its choice of end point. A null value fits none of the casts and gives
    // false.
    if (const auto* c = dynamic_cast<const D2con_cir_rec*>(v)) {
        s = c->start_point();
        f = c->end_point();
    } else if (const auto* e = dynamic_cast<const D2con_ellips_rec*>(v)) {
        s = e->start_point();
        f = e->end_point();
    } else if (const auto* l = dynamic_cast<const D2con_line_rec*>(v)) {
        s = l->start;
        // A line from (1,1) with the vector (3,4) ends at (4,5); reversed, s becomes (4,5) and f
        // becomes (1,1).
        f = l->start + l->s_vec;
        if (reversed)
            std::swap(s, f);
    } else {
        return false;
    }
    return true;
}

Zor_value* value_of(Zor_object* o)
{
    // The value's place is found through the schema from the object's main type, so one routine
    // serves lines, circles and ellipses, old and new.
    zor_node_rec* objval = o != nullptr ? cdl_get_objvals_of_object(o->get_main_type()) : nullptr;
    return objval != nullptr ? o->GET_OBJVAL(objval) : nullptr;
}

// A copy of the element's value as it stands.
std::unique_ptr<Zor_value> copy_of(Zor_object* o)
{
    const Zor_value* value = o != nullptr && o->eval() ? value_of(o) : nullptr;
    // The new value is made from the node of the original, so COPY meets a value of the same type.
    // The caller owns the copy; null makes the whole run fail.
    std::unique_ptr<Zor_value> copy(value != nullptr ? dbm_new_value(value->get_node()) : nullptr);
    if (copy != nullptr)
        copy->COPY(value, 0);
    return copy;
}

// The point of the group at the position, none when there is none.
Zor_object* point_in(const Zor_group_rec& points, const GDGVector& p)
{
    // The first match wins, and members without a point record are passed over, so the group may
    // hold other objects too.
    for (int i = 0; i < points.count(); ++i)
        if (const D2con_point_rec* r = zor_record_of<D2con_point>(points.at(i)))
            if (GDGVectorEqual(r->get_point(), p))
                return points.at(i);
    return nullptr;
}

void trace_arc(const char* kind, bool clockwise, bool inverted)
{
    mes_printf("%s%s%s", kind, clockwise ? "\tclockwise, " : "\tanticlockwise, ",
               inverted ? "\tinverted" : "\tnot inverted");
}

void trace_element(const char* when, const Zor_object* o, const Zor_value* v, const GDGVector& s,
                   const GDGVector& f)
{
    mes_printf("%s %s: start_point = (%f,%f);  end_point = (%f,%f)\n", when, node_name(o), s.x, s.y, f.x, f.y);
    (void)v;
}

// One rebuilding of a contour or plane.
struct Simple_run {
    // The request put to the whole contour or plane; each element gets a request of its own
    // derived from it.
    cut_request* outer;
    coc_create_contour_plane& builder;
    // Elements and effects made so far. On success they go to the outer request's group, on
    // failure they are marked deleted and unevaluated.
    Zor_group_rec created;
    // Points of the current chain only, emptied at the start of each chain.
    Zor_group_rec part_points;
    // Once set it is not cleared again: the loops stop, and finish puts the original object back
    // as the result.
    bool failed = false;
};

// The simple construction of one element: made by the element's own
// answer to the cut, then described to the builder.
void simple_element(Simple_run& run, const contourelement_rec* e, const Zor_value* v, bool closing)
{
    const bool reversed = e->sorted == contourelement_rec::first_reverse ||
                          e->sorted == contourelement_rec::further_reverse;
    GDGVector s, f;
    if (!ends_of(v, reversed, s, f)) {
        run.failed = true;
        return;
    }
    if (tracing()) {
        mes_printf("\n\n---  in cut_create_simple_contel");
        trace_element("original", e->el, v, s, f);
        const char* names[] = {"sorted flag = not_sorted      (0)", "sorted flag = first_normal    (1)",
                               "sorted flag = first_reverse   (2)", "sorted flag = further_forward (3)",
                               "sorted flag = further_reverse (4)"};
        // The flag is used as an index into the five names, so it is checked against 0 to 4 first.
        if (e->sorted >= 0 && e->sorted <= 4)
            mes_printf("%s", names[e->sorted]);
        if (const auto* c = dynamic_cast<const D2con_cir_rec*>(v))
            trace_arc(c->arc ? "circle (arc):" : "circle (full):", c->arc_angle < 0.0, c->inverted);
        else if (const auto* el = dynamic_cast<const D2con_ellips_rec*>(v))
            trace_arc(el->arc ? "\tellipse (arc): " : "\tellipse (full): ", el->arc_angle < 0.0, el->inverted);
    }
    // The element is asked in the outer request's name, with the same action, world and node. The
    // mode is set straight to redefining, because simple_chain has already saved the value.
    cut_request sub(run.outer->get_calling_action(), run.outer->get_world());
    sub.set_node(run.outer->get_node());
    // The copy stays owned by the vector in simple_chain, which outlives this request.
    sub.set_value(const_cast<Zor_value*>(v));
    sub.mode = cut_mode_redefine;
    sub.reverse = reversed;
    // Points the element makes land here, where the elements after it look for theirs.
    sub.collect = &run.part_points;
    Zor_group_rec made;
    sub.first_group = &made;
    // The element before made the points it shares with this one.
    if (e->prv != nullptr) {
        // The first element has no neighbour yet and makes both its points. For the others a null
        // from the lookup just means that they make the point themselves.
        sub.given_start = point_in(run.part_points, s);
        // The end is looked up too, so the last element of a closed chain can meet the point where
        // the first one began.
        sub.given_end = point_in(run.part_points, f);
    }
    Zor_object* n = nullptr;
    if (cut_multi_purpose(e->el, &n_d2con_redefine_cutall, &sub))
        n = sub.get_result();
    // Getting the element itself back means it kept its old construction. One such element is
    // enough to fail the contour, which must rest on simple constructions throughout.
    if (n == nullptr || n == e->el) {
        if (tracing())
            mes_printf(">>>  %s: no simple construction for the element\n", node_name(e->el));
        run.failed = true;
        return;
    }
    run.created.store_object(n, false);
    GDGVector ns, nf;
    const Zor_value* nv = value_of(n);
    // The new line already runs the way the contour does.
    (void)ends_of(nv, false, ns, nf);
    coc_object* entry = nullptr;
    // Both stay false for a line, which has no turning sense.
    bool inverted = false, negative = false;
    if (const auto* c = dynamic_cast<const D2con_cir_rec*>(nv)) {
        inverted = c->inverted;
        negative = c->arc_angle < 0.0;
    } else if (const auto* el = dynamic_cast<const D2con_ellips_rec*>(nv)) {
        inverted = el->inverted;
        negative = el->arc_angle < 0.0;
    }
    // A line is entered at its start with true. An arc is entered at its end when reversed and at
    // its start otherwise, and the flag flips with it: for an arc angle of -1.5 that is not
    // inverted, negative is true and inverted false, so reversed gives true and forward gives
    // false.
    if (dynamic_cast<const D2con_line_rec*>(nv) != nullptr)
        entry = new coc_object(ns, n, true);
    else if (reversed)
        entry = new coc_object(nf, n, negative != inverted);
    else
        entry = new coc_object(ns, n, negative == inverted);
    run.builder.append_coc_object(entry);
    if (tracing())
        trace_element("redefined", n, nv, ns, nf);
    // Set only for the last element of an open chain, which gets one more entry; a closed chain
    // needs none.
    if (closing)
        run.builder.append_coc_object(new coc_object(nf, n, true));
}

// The elements of one chain, then the chain given to the builder.
void simple_chain(Simple_run& run, const contourelement_rec* first, bool closed, bool open_end)
{
    // All values are copied before the first element is rebuilt, because rebuilding can change an
    // old element: an elliptic arc, for one, rewrites the angles of its old record.
    std::vector<std::unique_ptr<Zor_value>> values;
    for (const contourelement_rec* e = first; e != nullptr; e = e->nxt)
        values.push_back(copy_of(e->el));
    // Points of another chain that happen to lie at the same position must not be shared with this
    // one.
    run.part_points.clear();
    std::size_t i = 0;
    // i moves with e, so values[i] is the copy taken from the same element.
    for (const contourelement_rec* e = first; e != nullptr && !run.failed; e = e->nxt, ++i) {
        if (values[i] == nullptr) {
            run.failed = true;
            break;
        }
        simple_element(run, e, values[i].get(), open_end && e->nxt == nullptr);
    }
    if (!run.failed)
        run.builder.fill_parameters(closed);
    // The list is renewed after a failure as well, so no entries of this chain are left for
    // another.
    run.builder.renew_list();
}

void simple_area(Simple_run& run, const planepart_rec* area)
{
    if (tracing())
        mes_printf("\n");
    // Boundaries of areas are passed as closed, so none of their elements gets the additional end
    // entry.
    simple_chain(run, area->first_element, true, false);
    // Inner areas are walked by recursion, each with its own inner ones, to whatever depth they
    // are nested; a failure stops all levels.
    for (const planepart_rec* inner = area->first_inner; inner != nullptr && !run.failed; inner = inner->nxt)
        simple_area(run, inner);
}

// The new construction in place of the object, or the object itself.
void finish(Simple_run& run, Zor_object* object, const char* action_name)
{
    Zor_action* action = run.builder.get_action();
    // The action is closed only after a run without failure. A failed run, a missing action, a
    // refused closing and a missing result all end in the same null result below.
    const bool closed = !run.failed && action != nullptr && run.builder.close_action();
    Zor_object* result = closed ? action->select_result() : nullptr;
    if (result == nullptr) {
        if (tracing())
            mes_printf("\nERROR: the following object could not be redefined: %s %s (%s)\n", node_name(object),
                       object->get_name() != nullptr ? object->get_name() : "", action_name);
        // The action is freed before the elements are taken down, since it was built over them.
        if (action != nullptr && !closed)
            dbm_free_action(action, true, true);
        // What was made for it is of no use now.
        for (int i = 0; i < run.created.count(); ++i) {
            run.created.at(i)->set_deleted();
            dbm_display().uneval_object(run.created.at(i));
        }
        // The object's own construction has not been replaced, so it can serve as the result.
        cut_set_request_result(run.outer, object);
        return;
    }
    cut_set_request_result(run.outer, result);
    for (Zor_object* effect : action->get_effects()) {
        if (effect == nullptr)
            continue;
        // Effects join the created objects before the whole group is handed to the requester at
        // the end.
        run.created.store_object(effect, false);
        if (dynamic_cast<D2con_point*>(effect) != nullptr) {
            effect->set_deleted();
            dbm_display().uneval_object(effect);
        }
    }
    if (run.outer->first_group != nullptr)
        run.outer->first_group->store_group(&run.created);
}

void contour_simple_creact(D2con_contour* contour, cut_request* request)
{
    const auto* saved = dynamic_cast<const D2con_contour_rec*>(request->get_value());
    if (saved == nullptr) {
        cut_set_request_result(request, contour);
        return;
    }
    if (tracing()) {
        mes_printf("\n\n --- in d2con_cont_simple_creact:");
        mes_printf("%s", std::string(44, '-').c_str());
        saved->print("contrec_orig");
        mes_printf("\n--------------------------------------------\n");
    }
    // The flag tells the builder to make a contour; plane_simple_creact passes false.
    coc_create_contour_plane builder(true);
    // The new contour keeps the z level of the old.
    builder.z = saved->z_object;
    // The two groups start empty and failed keeps its initial false until the action has been
    // created.
    Simple_run run{request, builder, {}, {}};
    run.failed = !builder.create_action(false);
    // A part that is not closed asks for the additional end entry, so the last two arguments are
    // always opposite.
    for (const contourpart_rec* p = saved->first_part; p != nullptr && !run.failed; p = p->nxt)
        simple_chain(run, p->first_element, p->is_closed != 0, p->is_closed == 0);
    // The properties are carried over before finish closes the action.
    if (!run.failed && builder.get_action()->select_result() != nullptr)
        builder.get_action()->select_result()->copy_props(contour);
    finish(run, contour, "contour_onconstruction");
}

void plane_simple_creact(D2con_plane* plane, cut_request* request)
{
    const auto* saved = dynamic_cast<const D2con_plane_rec*>(request->get_value());
    if (saved == nullptr) {
        cut_set_request_result(request, plane);
        return;
    }
    if (tracing()) {
        mes_printf("\n\n ---- in d2con_plane_simple_creact");
        mes_printf("%s", std::string(39, '-').c_str());
        saved->print("plrec_orig");
        mes_printf("\n---------------------------------------");
    }
    // May be null; the hatch distance is then taken unscaled and the angle without a rotation.
    const world_2d_rec* world = d2con_world_record_of(saved->world);
    coc_create_contour_plane builder(false);
    // The new plane has a z level, hatch distance and angle of its own.
    builder.z = d23bs_create_number_object(&n_d23bs_length, nullptr, 0,
                                           saved->z_object != nullptr ? d2con_length_value(saved->z_object) : 0.0,
                                           false, true);
    // The saved distance is measured in the world, so its scale is taken out before it becomes a
    // length of its own.
    builder.d = d23bs_create_number_object(&n_d23bs_length, nullptr, 0,
                                           world != nullptr ? world->unscale_x(saved->dist) : saved->dist, false,
                                           true);
    // The world's rotation is taken off the saved angle: 1.2 in a world turned by 0.5 gives 0.7.
    builder.a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0,
                                           saved->alfa - (world != nullptr ? world->a : 0.0), false, true);
    D23bs_fillstyle_rec fill;
    // The builder is given pointers to the fill and the colour, so both are locals of this routine
    // that stay alive until finish has closed the action.
    fill.COPY(&saved->fill_style, 0);
    builder.fill = &fill;
    Basic_color colour;
    colour.data = saved->fill_color;
    builder.fill_color = &colour;
    Simple_run run{request, builder, {}, {}};
    run.failed = !builder.create_action(false);
    // Areas side by side are walked here, the ones nested inside each of them in simple_area.
    for (const planepart_rec* area = saved->first_planepart; area != nullptr && !run.failed; area = area->nxt)
        simple_area(run, area);
    if (!run.failed && builder.get_action()->select_result() != nullptr)
        plane->copy_props(builder.get_action()->select_result());
    finish(run, plane, "plane_onconstruction");
}

template <class Object>
bool cut_event(Object* object, zor_node_rec* node, void* data, void (*creact)(Object*, cut_request*))
{
    // Unlike circles and ellipses, contours and planes do not answer the duplication query here;
    // it gets false like any other node.
    if (node != &n_d2con_redefine_cutall)
        return false;
    return cut_answer_request(data, [object, creact](cut_request* request) { creact(object, request); });
}

}  // namespace

bool d2con_contour_cut_event(D2con_contour* contour, zor_node_rec* node, void* data)
{
    return cut_event(contour, node, data, &contour_simple_creact);
}

bool d2con_plane_cut_event(D2con_plane* plane, zor_node_rec* node, void* data)
{
    return cut_event(plane, node, data, &plane_simple_creact);
}
