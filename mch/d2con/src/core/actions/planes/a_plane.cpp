// Planes of picked elements, of a contour and of a full circle or ellipse:
// the elements become closed chains, the chains areas nested into each
// other, and the plane takes the hatch distance and angle of its
// construction in its world's terms.

#include "actions/common/a_action.h"
#include "actions/contours/a_contour.h"
#include "actions/contours/a_contour_cut.h"

#include "d2con_core/d2con_classes_actions_plane.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_globals.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_value_math.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double least_hatch_distance = 0.025;

struct Hatch {
    double distance = 0.0;
    double angle = 0.0;
};

bool hatch_of(Zor_action* action, zor_node_rec* d, zor_node_rec* a, Hatch* hatch, zor_boolean& ok)
{
    hatch->distance = d2con_length_value(action->select_obj_par(d));
    const D23bs_an_rec* angle = zor_record_of<D23bs_angle>(action->select_obj_par(a));
    hatch->angle = angle != nullptr ? angle->get_value() : 0.0;
    if (hatch->distance < least_hatch_distance)
        d2con_report(55, "Hatch line distance too small: minimum 0.025 mm", ok);
    return ok;
}

// The chains as the result's areas, then the hatch in the plane's world
// (or as it is given, when it is in model terms).
void build_areas(D2con_plane* result, const std::vector<contourpart_rec*>& chains, const Hatch& hatch,
                 zor_boolean& ok, bool in_world_terms = true)
{
    Zor_key key;
    D2con_plane_rec* record = result->access_geo(key);
    record->release_planeparts();
    for (contourpart_rec* chain : chains) {
        auto* area = new planepart_rec;
        area->first_element = chain->first_element;
        chain->first_element = nullptr;
        contourpart_rec::release(chain);
        record->append_planepart(area);
    }
    // Only the first execution of a plane that was not just loaded refuses
    // areas that cross; later ones keep the plane and warn.
    const bool first = result->get_is_created_by() == nullptr ||
                       (result->get_is_created_by()->first_exec_on() && !result->get_flag(flag_just_loaded));
    ok = record->install_areas(first);
    if (ok && !in_world_terms) {
        record->dist = hatch.distance;
        record->alfa = hatch.angle;
    } else if (ok) {
        const world_2d_rec* w = d2con_world_record_of(record->world);
        record->dist = w != nullptr ? w->scale_x_length(hatch.distance) : hatch.distance;
        record->alfa = d23bs_normalize_angle(hatch.angle) + (w != nullptr ? w->a : 0.0);
    }
    result->update_geo(key, false);
}

// The areas of the objects' closed chains into the result.
void build(Zor_action* action, const std::vector<Zor_object*>& objects, const Hatch& hatch, zor_boolean& ok,
           bool in_world_terms = true)
{
    auto* result = dynamic_cast<D2con_plane*>(action->select_result());
    if (!d2con_elements_ready(result, objects, ok))
        return;
    build_areas(result, d2con_chains_of(objects), hatch, ok, in_world_terms);
}

// Each element object of the contour once, parts and elements in order.
std::vector<Zor_object*> elements_of(D2con_contour& contour)
{
    std::vector<Zor_object*> objects;
    for (const contourpart_rec* p = contour.record()->first_part_of(); p != nullptr; p = p->next())
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->next())
            if (std::find(objects.begin(), objects.end(), e->el) == objects.end())
                objects.push_back(e->el);
    return objects;
}

}  // namespace

void D2con_plane_ofelements::EXECUTE(zor_boolean& ok)
{
    Hatch hatch;
    if (!ok || !hatch_of(this, &n_d2con_plane_ofelements_d, &n_d2con_plane_ofelements_a, &hatch, ok))
        return;
    std::vector<Zor_object*> objects =
        d2con_star_elements(this, &n_d2con_plane_ofelements_poe,
                            {&n_d2con_plane_ofelements_poe_poea_l, &n_d2con_plane_ofelements_poe_poea_c,
                             &n_d2con_plane_ofelements_poe_poea_e});
    // An object picked twice bounds the plane once.
    std::vector<Zor_object*> once;
    for (Zor_object* o : objects)
        if (std::find(once.begin(), once.end(), o) == once.end())
            once.push_back(o);
    build(this, once, hatch, ok);
}

void D2con_plane_ofcontour::EXECUTE(zor_boolean& ok)
{
    Hatch hatch;
    if (!ok || !hatch_of(this, &n_d2con_plane_ofcontour_d, &n_d2con_plane_ofcontour_a, &hatch, ok))
        return;
    Zor_object* k = select_obj_par(&n_d2con_plane_ofcontour_k);
    auto* contour = dynamic_cast<D2con_contour*>(k);
    if (contour == nullptr || !contour->eval() || contour->record()->first_part_of() == nullptr) {
        ok = false;
        return;
    }
    const std::vector<Zor_object*> objects = elements_of(*contour);
    build(this, objects, hatch, ok);
}

void D2con_plane_circle::EXECUTE(zor_boolean& ok)
{
    Hatch hatch;
    if (!ok || !hatch_of(this, &n_d2con_plane_circle_d, &n_d2con_plane_circle_a, &hatch, ok))
        return;
    Zor_object* o = select_obj_par(&n_d2con_plane_circle_el_c);
    if (o == nullptr)
        o = select_obj_par(&n_d2con_plane_circle_el_e);
    if (o == nullptr || !o->eval()) {
        ok = false;
        return;
    }
    contourelement_rec probe;
    probe.el = o;
    if (probe.elem_type() == 3) {
        if (d2con_contour_element_kind(o) == contour_element_kind::circle)
            d2con_report(71, "Only full circles allowed", ok);
        else
            d2con_report(72, "Only full ellipse allowed", ok);
        return;
    }
    build(this, {o}, hatch, ok);
}

// The plane of a contour with the hatch of another plane, taken as it is:
// the other plane's distance and angle are already in model terms.
void D2con_plane_same::EXECUTE(zor_boolean& ok)
{
    auto* contour = dynamic_cast<D2con_contour*>(select_obj_par(&n_d2con_plane_same_k));
    const D2con_plane_rec* other = d2con_drawable_par<D2con_plane>(this, &n_d2con_plane_same_h, ok);
    if (!ok || other == nullptr)
        return;
    if (contour == nullptr || !contour->eval() || !select_obj_par(&n_d2con_plane_same_h)->eval()) {
        ok = false;
        return;
    }
    const std::vector<Zor_object*> objects = elements_of(*contour);
    const Hatch unscaled{other->dist, other->alfa};
    build(this, objects, unscaled, ok, false);
}

// The plane bounded by picked construction elements cut at the
// intersections their selectors choose; only closed boundaries count.
void D2con_plane_onconstructi::EXECUTE(zor_boolean& ok)
{
    Hatch hatch;
    if (!ok || !hatch_of(this, &n_d2con_plane_onconstructi_d, &n_d2con_plane_onconstructi_a, &hatch, ok))
        return;
    auto* result = dynamic_cast<D2con_plane*>(select_result());
    if (result == nullptr) {
        ok = false;
        return;
    }
    const std::vector<D2con_coc_entry> entries =
        d2con_coc_entries(this, &n_d2con_plane_onconstructi_coc,
                          {&n_d2con_plane_onconstructi_coc_cocs_cocsa_l, &n_d2con_plane_onconstructi_coc_cocs_cocsa_c,
                           &n_d2con_plane_onconstructi_coc_cocs_cocsa_e},
                          &n_d2con_plane_onconstructi_coc_cocs_which);
    if (get_flag(flag_temporary))
        return;
    if (entries.empty()) {
        ok = false;
        return;
    }
    contourpart_rec* cut = d2con_contour_cut(this, entries, ok, true);
    if (!ok) {
        contourpart_rec::release(cut);
        return;
    }
    contour_rec pieces;
    pieces.append_part(cut);
    const std::vector<contourpart_rec*> chains = d2con_sorted_parts(pieces);
    pieces.release_parts();
    build_areas(result, chains, hatch, ok);
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_plane_ofelements_poe::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
