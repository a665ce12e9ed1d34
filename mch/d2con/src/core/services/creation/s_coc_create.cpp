// Contours and planes on construction built from described elements: each
// element is "picked" a small step from its start vertex in the way the
// contour runs, and the selectors follow from those picks as they do for
// a user's picks.

#include "d2con_core/s_coc_create.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_values/s_record_pools.h"

#include "dbm/dbm_hooks.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include <algorithm>
#include <string>

D2CON_DEFINE_RECORD_POOL(coc_object, "coc_object")
D2CON_DEFINE_RECORD_POOL(coc_object_list, "coc_object_list")
D2CON_DEFINE_RECORD_POOL(coc_create_contour_plane, "coc_create_contour_plane")

namespace {

// The pools exist from the start of the program.
[[maybe_unused]] const bool pools_made = (basic_record_pool<coc_object>("coc_object"),
                                          basic_record_pool<coc_object_list>("coc_object_list"),
                                          basic_record_pool<coc_create_contour_plane>("coc_create_contour_plane"),
                                          true);

// The step from an element's start vertex to its pick. The line direction
// test allows 0.00001 around the vertex, so a step of exactly that could
// fall on either side of it; twice that is clear of it.
constexpr double pick_step = 0.00002;

// The schema nodes of one command. The two tables below fill it by position and all fields have
// the same type, so a swapped pair would compile unnoticed; new fields must be added to both
// tables in the same place.
struct Command_nodes {
    zor_node_rec* action;
    zor_node_rec* star;
    zor_node_rec* sequence;
    zor_node_rec* alternative;
    zor_node_rec* l;
    zor_node_rec* c;
    zor_node_rec* e;
    zor_node_rec* which;
};

const Command_nodes contour_nodes{&n_d2con_contour_onconstruc,
                                  &n_d2con_contour_onconstruc_coc,
                                  &n_d2con_contour_onconstruc_coc_cocs,
                                  &n_d2con_contour_onconstruc_coc_cocs_cocsa,
                                  &n_d2con_contour_onconstruc_coc_cocs_cocsa_l,
                                  &n_d2con_contour_onconstruc_coc_cocs_cocsa_c,
                                  &n_d2con_contour_onconstruc_coc_cocs_cocsa_e,
                                  &n_d2con_contour_onconstruc_coc_cocs_which};
const Command_nodes plane_nodes{&n_d2con_plane_onconstructi,
                                &n_d2con_plane_onconstructi_coc,
                                &n_d2con_plane_onconstructi_coc_cocs,
                                &n_d2con_plane_onconstructi_coc_cocs_cocsa,
                                &n_d2con_plane_onconstructi_coc_cocs_cocsa_l,
                                &n_d2con_plane_onconstructi_coc_cocs_cocsa_c,
                                &n_d2con_plane_onconstructi_coc_cocs_cocsa_e,
                                &n_d2con_plane_onconstructi_coc_cocs_which};

const Command_nodes& nodes_of(bool is_contour) { return is_contour ? contour_nodes : plane_nodes; }

// A step along the tangent of a curve whose point lies at D from the
// centre: clockwise, or counter-clockwise when reversed.
GDGVector tangent_step(const GDGVector& d, bool reversed)
{
    const double s = reversed ? -1.0 : 1.0;
    // Only the signs of d count, so the step is always diagonal. For d = (3,4), up and to the
    // right of the centre, it is (0.00002, -0.00002), which runs clockwise; reversed turns both
    // signs round.
    return GDGVector(s * (d.y >= 0.0 ? pick_step : -pick_step), s * (d.x >= 0.0 ? -pick_step : pick_step), 0.0);
}

// The unit tangent of the full ellipse at its point nearest to p.
GDGVector ellipse_tangent(const ellips_rec& e, const GDGVector& p)
{
    GDGElliptic full = e;
    const GDGObject o = gdg_object_of_elliptic(&full);
    // The tangent is the difference of two points at h on either side of the nearest one. For a
    // length of 100, h is 0.0001. Both parameters are held within 0 and the length, so at the ends
    // the difference becomes one-sided.
    const double t = o.parameter_of_nearest(p);
    const double h = std::max(o.length * 1e-6, 1e-9);
    GDGVector tangent = GDGVectorSub(o.point_at(std::min(o.length, t + h)), o.point_at(std::max(0.0, t - h)));
    const double l = GDGVectorLength(tangent);
    // If both points coincide there is no direction to scale, and dividing by l would fail.
    return l > 0.0 ? GDGVector(tangent.x / l, tangent.y / l, 0.0) : GDGVector{};
}

}  // namespace

coc_object::coc_object(const GDGVector& point, Zor_object* object, bool reversed)
    : point_(point), object_(object), reversed_(reversed)
{
}

// The position is copied now, so a later move of the point object is not followed. If the object
// has no point record, point_ keeps its default.
coc_object::coc_object(Zor_object* point_object, Zor_object* object, bool reversed)
    : object_(object), reversed_(reversed)
{
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(point_object))
        point_ = p->get_point();
}

void coc_object_list::delete_all()
{
    reset();
    while (coc_object* entry = next())
        delete entry;
    reset();
}

void coc_object_list::destroy()
{
    // The entries are reached through the links, so they must be deleted before the links are
    // released.
    delete_all();
    releaseLinks();
}

coc_create_contour_plane::coc_create_contour_plane(bool is_contour)
    : list_(new coc_object_list), is_contour_(is_contour)
{
}

coc_create_contour_plane::~coc_create_contour_plane() { delete list_; }

// The old list is deleted, so pointers to it taken before this call must not be used any more.
void coc_create_contour_plane::renew_list()
{
    delete list_;
    list_ = new coc_object_list;
}

// Has to succeed before fill_parameters and close_action can do anything. It gives false without
// an active model, without an action, or if the action lacks the star parameter that the elements
// are appended to.
bool coc_create_contour_plane::create_action(bool plain)
{
    const Command_nodes& nodes = nodes_of(is_contour_);
    Zor_basket_rec* model = dbm_get_active_basket();
    if (model == nullptr)
        return false;
    action_ = plain ? dbm_create_pseudo_interactive_action(model, nodes.action) : dupl_create_action(model, nodes.action);
    if (action_ == nullptr)
        return false;
    if (is_contour_) {
        if (z != nullptr)
            d2con_store_parameter(action_, z, &n_d2con_contour_z);
    } else {
        // Parameters left null are not stored at all. fill, fill_color, d and a exist for the
        // plane command only and are ignored for a contour.
        if (z != nullptr)
            d2con_store_parameter(action_, z, &n_d2con_plane_z);
        if (fill != nullptr)
            d2con_store_parameter(action_, fill, &n_d2con_plane_fill);
        if (fill_color != nullptr)
            d2con_store_parameter(action_, fill_color, &n_d2con_plane_fill_color);
        if (d != nullptr)
            d2con_store_parameter(action_, d, &n_d2con_plane_onconstructi_d);
        if (a != nullptr)
            d2con_store_parameter(action_, a, &n_d2con_plane_onconstructi_a);
    }
    star_ = dynamic_cast<Zor_star*>(action_->find_par(nodes.star));
    sequence_node_ = nodes.sequence;
    alternative_node_ = nodes.alternative;
    which_node_ = nodes.which;
    // The plane command chooses its selectors the same way.
    select_ = &d2con_contour_select_vertex;
    close_ = &d2con_contour_close_selectors;
    // The selectors belong to the parameters of the previous action and must not be written to
    // again.
    selectors_.clear();
    return star_ != nullptr;
}

// Null for any other kind of object; append_element then refuses the entry.
zor_node_rec* coc_create_contour_plane::alternative_node(const coc_object& entry) const
{
    const Command_nodes& nodes = nodes_of(is_contour_);
    Zor_object* o = entry.get_object();
    if (dynamic_cast<D2con_circle*>(o) != nullptr)
        return nodes.c;
    if (dynamic_cast<D2con_ellips*>(o) != nullptr)
        return nodes.e;
    if (dynamic_cast<D2con_line*>(o) != nullptr)
        return nodes.l;
    return nullptr;
}

// Adds one sequence to the star and sets the element in the branch that fits its type. A success
// adds exactly one selector and a failure none, which keeps selectors_ in step with the entries of
// fill_parameters.
bool coc_create_contour_plane::append_element(Zor_object* element, zor_node_rec* alternative)
{
    if (star_ == nullptr || alternative == nullptr || element == nullptr)
        return false;
    auto* sequence = dynamic_cast<Zor_sequence*>(dbm_prepare_par(sequence_node_, false, action_));
    if (sequence == nullptr)
        return false;
    Zor_par* branch = nullptr;
    for (Zor_par* m = sequence->first(); m != nullptr; m = m->get_next())
        if (m->get_node() == alternative_node_)
            branch = m;
    Zor_par* which = dbm_find_par_of_node(sequence->first(), which_node_);
    if (branch == nullptr || which == nullptr) {
        // The sequence is not yet part of the star here, so deleting it is enough.
        delete sequence;
        return false;
    }
    star_->append_par(sequence);
    Zor_par* chosen = branch->resolve_in_sequence(alternative, sequence, action_);
    // From here on the star holds the sequence, so it must be taken out before it is deleted, or
    // the star would keep a dangling parameter.
    if (chosen == nullptr || !chosen->set_object(element)) {
        (void)star_->remove_par(sequence);
        delete sequence;
        return false;
    }
    // Looked up afresh rather than taken from which, because the sequence has been resolved in
    // between.
    selectors_.push_back(dbm_find_par_of_node(sequence->first(), which_node_));
    return true;
}

// Only the branch for lines uses after; on circles and ellipses the direction follows from the
// curve and the reversed flag alone.
GDGVector coc_create_contour_plane::pick_of(const coc_object& entry, const coc_object& after) const
{
    const GDGVector& p = entry.get_point();
    Zor_object* o = entry.get_object();
    GDGVector offset;
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(o)) {
        offset = tangent_step(GDGVectorSub(p, c->center), entry.get_reversed());
    } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(o)) {
        const GDGVector t = ellipse_tangent(*e, p);
        // On an ellipse the line to the centre is in general not at right angles to the curve, so
        // the normal is built from the tangent. At p = (0,2) with tangent (1,0) and centre (0,0),
        // a is (0,3) and b is (0,1); b is nearer, so d = p - b = (0,1), pointing outwards.
        const GDGVector m(-t.y, t.x, 0.0);
        const GDGVector a = GDGVectorAdd(p, m), b = GDGVectorSub(p, m);
        // Away from the centre.
        const GDGVector d = GDGVectorLength(GDGVectorSub(b, e->center)) <= GDGVectorLength(GDGVectorSub(a, e->center))
                                ? GDGVectorSub(p, b)
                                : GDGVectorSub(p, a);
        offset = tangent_step(d, entry.get_reversed());
    } else {
        // Towards the next entry's point.
        const GDGVector d = GDGVectorSub(p, after.get_point());
        // Again only the signs count: from (0,0) to (10,5) the step is (0.00002, 0.00002). Where a
        // coordinate does not change, the step goes to the negative side.
        offset = GDGVector(d.x >= 0.0 ? -pick_step : pick_step, d.y >= 0.0 ? -pick_step : pick_step, 0.0);
    }
    return GDGVectorAdd(p, offset);
}

void coc_create_contour_plane::store_selectors(std::size_t from, const std::vector<D2con_selector_entry>& entries)
{
    // entries[0] belongs to selectors_[from], as earlier calls for the same action may have added
    // selectors before it. Both lengths bound the loop.
    for (std::size_t i = 0; i < entries.size() && from + i < selectors_.size(); ++i)
        d2con_coc_store_selector(selectors_[from + i], entries[i].which);
}

void coc_create_contour_plane::fill_parameters(bool closed)
{
    if (action_ == nullptr || list_->isEmpty())
        return;
    // Remembered before any element is appended, so that store_selectors finds where this call's
    // selectors begin.
    const std::size_t from = selectors_.size();
    std::vector<D2con_selector_entry> entries;
    list_->reset();
    if (list_->d2con_list_count() == 1) {
        coc_object* only = list_->next();
        if (!append_element(only->get_object(), alternative_node(*only)))
            return;
        // A single element has no successor to give a direction, so its own point serves as the
        // pick without a step, and it is closed with itself.
        entries.push_back({only->get_object(), only->get_point(), {}});
        (void)close_(entries, 0, 0);
        store_selectors(from, entries);
        return;
    }
    coc_object* first = list_->next();
    // A plane is always closed. The copy of the first entry gives the last element a successor: A,
    // B, C becomes A, B, C, A with three elements, while an open contour A, B, C has only A and B,
    // with C orienting B. The copy stays in the list, so renew_list is needed before filling from
    // new entries.
    if (!is_contour_ || closed)
        list_->append(new coc_object(first->get_point(), first->get_object(), first->get_reversed()));
    std::size_t contour_first = 0;
    coc_object* entry = first;
    // Every entry that has a successor is an element; the last one only
    // orients the pick of the one before it.
    while (coc_object* after = list_->next()) {
        const GDGVector pick = pick_of(*entry, *after);
        // An entry that is refused is left out of both entries and selectors_, and the loop goes
        // on with the next one.
        if (append_element(entry->get_object(), alternative_node(*entry))) {
            entries.push_back({entry->get_object(), pick, {}});
            // The first element has none before it, so selection begins with the second.
            if (entries.size() > 1) {
                bool starts = false;
                // A free end that may not be left keeps its code in the
                // selector, for the construction to report.
                (void)select_(entries, contour_first, entries.size() - 1, starts);
                // The element just added opens a new contour, so later selections and the final
                // closing count from it.
                if (starts)
                    contour_first = entries.size() - 1;
            }
        }
        entry = after;
    }
    if (!entries.empty())
        (void)close_(entries, contour_first, entries.size() - 1);
    // Written last, when select_ and close_ have both worked on the entries.
    store_selectors(from, entries);
}

// True means that the action was closed, even if it has no result. A result is evaluated again for
// the display and named after the action's number, so action 12 gives "K12".
bool coc_create_contour_plane::close_action()
{
    if (action_ == nullptr || !action_->close(false, true))
        return false;
    Zor_object* result = action_->select_result();
    if (result != nullptr) {
        dbm_display().reeval_object(result);
        result->set_name(("K" + std::to_string(action_->get_unique_nr())).c_str(), true);
    }
    return true;
}
