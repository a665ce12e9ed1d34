/*
 * Finds or makes the point objects at the two ends of a line, circle or ellipse. A search first
 * works out the end positions, then looks through the results and inputs of the element's creating
 * action and after that through the element's family. One record travels through these traversals
 * as their untyped data and gathers the hits. A point is constructed only for a wanted end that
 * the search left open. A second entry point hands out the coordinates alone and leaves the model
 * unchanged.
 */
#include "d2con_core/s_show_find.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

struct show_find_rec {
    Zor_object* element = nullptr;
    GDGVector start_point;
    GDGVector end_point;
    Zor_object* start = nullptr;
    Zor_object* end = nullptr;
    bool want_start = false;
    bool want_end = false;

    // An end that is not wanted counts as settled, so with neither end wanted this is true from
    // the start.
    bool done() const { return (!want_start || start != nullptr) && (!want_end || end != nullptr); }
};

// The element's ends, and the branch of "on_el" that takes it.
bool ends_of(Zor_object* element, GDGVector* start, GDGVector* end, zor_node_rec** branch)
{
    if (const auto* l = zor_record_of<D2con_line>(element)) {
        *start = l->start_point();
        *end = l->end_point();
        *branch = &n_d2con_point_pointoneleme_on_el_li;
    } else if (const auto* c = zor_record_of<D2con_circle>(element)) {
        *start = c->start_point();
        *end = c->end_point();
        *branch = &n_d2con_point_pointoneleme_on_el_ci;
    } else if (const auto* e = zor_record_of<D2con_ellips>(element)) {
        *start = e->start_point();
        *end = e->end_point();
        *branch = &n_d2con_point_pointoneleme_on_el_el;
    } else {
        return false;
    }
    return true;
}

// The two position tests are independent, so on a closed circle one point object fills both ends.
// An end that is not wanted is filled too if a point happens to lie there, and while the other end
// is still open a later hit replaces an earlier one.
void match(Zor_object* o, void* data)
{
    auto* f = static_cast<show_find_rec*>(data);
    const auto* p = zor_record_of<D2con_point>(o);
    if (p == nullptr || o == f->element || !o->eval())
        return;
    if (p->get_point() == f->start_point)
        f->start = o;
    if (p->get_point() == f->end_point)
        f->end = o;
    if (f->done())
        dbm_stop_traverse();
}

// Lets a parameter traversal use the same test; parameters that hold no object are passed over.
void match_input(Zor_par* par, void* data)
{
    if (par->is_objectpar() && par->get_object() != nullptr)
        match(par->get_object(), data);
}

void visit_family(show_find_rec& f)
{
    if (!f.done())
        f.element->traverse_family(false, false, true, match, &f);
}

// A point on the element at the proportion, made as a construction of its
// own (marked deleted when hidden) or through the running sketch.
Zor_object* make_end(Zor_object* element, zor_node_rec* branch, double proportion, bool hidden,
                     D2con_sketch_context* sketch)
{
    // The proportion's number object is made under the element's creating action, so an element
    // without one gets no point.
    Zor_action* creator = element->get_is_created_by();
    if (creator == nullptr)
        return nullptr;
    Zor_object* number = d23bs_create_number_object(&n_d23bs_prop, creator, 0, proportion, false, true);
    if (number == nullptr)
        return nullptr;
    const std::initializer_list<d2con_par_pair> pars = {
        {&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_relative}};
    const std::initializer_list<d2con_branch_pair> branches = {
        {&n_d2con_point_pointoneleme_on_el, {branch, element}},
        {&n_d2con_point_pointoneleme_by_el, {&n_d2con_point_pointoneleme_by_el_pr, number}}};
    if (sketch != nullptr)
        return sketch->make(&n_d2con_point_pointoneleme, pars, branches, hidden);
    Zor_action* action = d2con_create_action_with_branches(&n_d2con_point_pointoneleme, pars, branches);
    Zor_object* point = action != nullptr ? d2con_execute_and_get_result(action, false, false) : nullptr;
    // The deletion mark comes after the execution, and the point is still returned, so a hidden
    // point counts as a found end.
    if (point != nullptr && hidden)
        point->set_deleted();
    return point;
}

}  // namespace

// On failure the outputs keep their old values. A null output pointer or a cleared want flag
// leaves that end unwritten.
bool d2con_show_end_points(Zor_object* element, GDGVector* start, GDGVector* end, bool want_start, bool want_end,
                           D2con_sketch_context*)
{
    if (element == nullptr || !element->eval())
        return false;
    GDGVector s, e;
    zor_node_rec* branch = nullptr;
    if (!ends_of(element, &s, &e, &branch))
        return false;
    if (want_start && start != nullptr)
        *start = s;
    if (want_end && end != nullptr)
        *end = e;
    return true;
}

// True when each wanted end has an object. Both output pointers must be valid, as they are cleared
// before anything is checked. If making a point fails, the result is false but the other end may
// still be filled.
bool d2con_show_find_objects(Zor_object* element, Zor_object** start, Zor_object** end, bool hide_start,
                             bool hide_end, bool want_start, bool want_end, D2con_sketch_context* sketch)
{
    *start = nullptr;
    *end = nullptr;
    if (element == nullptr || !element->eval())
        return false;
    show_find_rec f;
    f.element = element;
    f.want_start = want_start;
    f.want_end = want_end;
    zor_node_rec* branch = nullptr;
    if (!ends_of(element, &f.start_point, &f.end_point, &branch))
        return false;
    if (Zor_action* creator = element->get_is_created_by()) {
        // The nearest candidates come first: a line built from two point objects finds them among
        // its creator's inputs, and the family need not be visited.
        creator->traverse_effects(match, true, &f);
        if (!f.done())
            creator->traverse_pars(match_input, &f);
    }
    visit_family(f);
    // Proportion 0.0 is the start of the element and 1.0 its end.
    if (want_start && f.start == nullptr)
        f.start = make_end(element, branch, 0.0, hide_start, sketch);
    if (want_end && f.end == nullptr) {
        // The new start point may lie on the end too (a closed circle).
        visit_family(f);
        if (f.end == nullptr)
            f.end = make_end(element, branch, 1.0, hide_end, sketch);
    }
    *start = f.start;
    *end = f.end;
    return f.done();
}
