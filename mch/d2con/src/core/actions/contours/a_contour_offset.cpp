// Contours derived from the curves of another contour: the parallel contour
// of one of its parts at a signed distance, its corners rounded on request,
// and a copy of a whole contour with rounded corners that takes the
// source's place. Their pieces are effects of the action keyed by the
// source elements they come from, found again when the action runs once
// more. Only the first execution is strict: later ones (an input moved)
// keep an empty contour where the geometry leaves none, and go on.

#include "actions/common/a_action.h"
#include "actions/contours/a_contour.h"
#include "actions/common/a_selector_pick.h"

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/s_globals.h"
#include "services/geometry/s_part_from_curve.h"
#include "d2con_values/s_contour_order.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_id_rec.h"

#include "dbm/dbm_hooks.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_offset.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

// The schema index of the ellipse object type in the contour's look-ups.
constexpr int32_t ellips_type = 16;

bool strict(Zor_action* action, const Zor_object* result)
{
    return action->first_exec_on() && !result->get_flag(flag_just_loaded);
}

// A length in the contour's world, keeping its sign.
double scaled(const D2con_contour_rec& contour, Zor_object* length)
{
    const double l = d2con_length_value(length);
    const world_2d_rec* world = d2con_world_record_of(contour.world);
    return world != nullptr ? world->scale_x_length(l) : l;
}

// The curve of a part and its release, on every path.
struct Part_curve {
    GDGCurve curve;
    explicit Part_curve(const contourpart_rec& part) : curve(part.make_GDGCurve()) {}
    explicit Part_curve(GDGCurve c) : curve(c) {}
    ~Part_curve() { GDGCurveDestruct(&curve); }
    Part_curve(const Part_curve&) = delete;
    Part_curve& operator=(const Part_curve&) = delete;
};

void cannot_make_pieces(zor_boolean& ok)
{
    d2con_report(69, "Can't create effect object(s) for contour/plane", ok);
}

// The 1-based index of the part that holds the element the selector names;
// 1 when it names none, 0 when no part holds it.
int32_t selected_part(const contour_rec& contour, const D2con_id_rec* id)
{
    int32_t index = 1;
    if (id == nullptr || (id->first == nullptr && id->second == nullptr))
        return index;
    return contour.index_of_part(id->first, id->second, &index) ? index : 0;
}

const D2con_id_rec* selector_of(Zor_action* action)
{
    zor_boolean given = false;
    return dynamic_cast<const D2con_id_rec*>(action->select_value_par(&n_d2con_contour_parallel_sel, given));
}

// The source contour is replaced by its rounded copy: it is marked deleted
// and its graphics go, and so do the other effects of the action that made it.
void retire(Zor_object* source)
{
    source->set_flag(flag_deleted, true);
    dbm_display().uneval_object(source);
    Zor_action* maker = source->get_is_created_by();
    if (!source->is_result() || maker == nullptr)
        return;
    for (Zor_object* effect : maker->get_effects()) {
        effect->set_flag(flag_deleted, true);
        dbm_display().uneval_object(effect);
    }
}

// Runs `derive` (source contour object, its record, the result's record)
// once the source of the parameter is checked and the result's record is
// open and emptied; the record is closed on every path.
template <class Derive>
void derive_contour(Zor_action* action, zor_node_rec* source_node, zor_boolean& ok, Derive&& derive)
{
    const D2con_contour_rec* contour = d2con_drawable_par<D2con_contour>(action, source_node, ok);
    if (!ok || contour == nullptr)
        return;
    D2con_result<D2con_contour> result{action};
    if (!result) {
        ok = false;
        return;
    }
    result->release_parts();
    derive(action->select_obj_par(source_node), *contour, *result.get());
}

// The parallel contour of the chosen part into the result's record.
void parallel(Zor_action* action, Zor_object* k, const D2con_contour_rec& contour, D2con_contour_rec& record,
              zor_boolean& ok)
{
    // Without a named element the first part (none in an empty contour).
    contourpart_rec* source = nullptr;
    const D2con_id_rec* id = selector_of(action);
    if (id != nullptr && (id->first != nullptr || id->second != nullptr)) {
        int32_t index = 0;
        if (!contour.index_of_part(id->first, id->second, &index) || !contour.find_part(index, &source)) {
            d2con_report(107, "Invalid selector (id_rec): contour_parallel not created", ok);
            return;
        }
    } else {
        (void)contour.find_part(1, &source);
    }
    if (contour.count_elements_of_type(ellips_type) > 0) {
        d2con_report(50, "Ellipses are not allowed in parallel contour", ok);
        return;
    }
    // A spline would be left out of the part's curve: no contour is made
    // rather than one that has lost its piece.
    if (source != nullptr && !d2con_part_of_lines_and_circles(*source)) {
        cannot_make_pieces(ok);
        return;
    }
    const bool strict_run = strict(action, action->select_result());
    const double d = scaled(contour, action->select_obj_par(&n_d2con_contour_parallel_le));
    double r = std::fabs(scaled(contour, action->select_obj_par(&n_d2con_contour_parallel_r)));
    double rin = std::fabs(scaled(contour, action->select_obj_par(&n_d2con_contour_parallel_rin)));
    if ((rin > std::fabs(d) || r > std::fabs(d)) && strict_run)
        mes_report_error(d2con_application(), 109, MES_WARNING,
                         "Rounding radius is larger than offset distance\nContour will be created anyway");
    if (d < 0)
        std::swap(r, rin);
    // A positive distance runs to the left of the part's direction.
    // The offset with its corners rounded (NaN radii count as radii: the
    // rounding decides what they give).
    Part_curve offset(NULLGDGCurve);
    bool rounding_failed = false;
    if (source != nullptr) {
        const Part_curve u(*source);
        offset.curve = gdg_curve_offset_rounded(u.curve, -d, rin, r, &rounding_failed);
    }
    GDGCurve& o = offset.curve;
    bool empty = false;
    if (rounding_failed && strict_run) {
        d2con_report(65, "Rounding with this radius is not possible\nContour not created", ok);
        return;
    }
    if (rounding_failed) {
        mes_report_error(d2con_application(), 81, MES_WARNING,
                         "With this rounding radius an empty contour has been created\ntrying to continue ...");
        empty = true;
    }
    if (o.count == 0 && strict_run) {
        d2con_report(78, "Can't create a parallel contour", ok);
        return;
    }
    if (o.count == 0) {
        mes_report_error(d2con_application(), 82, MES_WARNING,
                         "With these parameters an empty contour has been created\ntrying to continue ...");
        empty = true;
    }
    if (!empty) {
        auto* part = new contourpart_rec;
        part->init(nullptr, nullptr);
        D2con_piece_numbers numbers;
        if (!d2con_part_from_curve(part, o, action, *source, numbers)) {
            contourpart_rec::release(part);
            cannot_make_pieces(ok);
            return;
        }
        ok = d2con_contour_finish(record, part, strict_run);
        d2con_name_derived_contour(action, k, "PK");
    }
}

// The rounded copy of every part into the result's record; the source goes.
void rounded(Zor_action* action, Zor_object* k, const D2con_contour_rec& contour, D2con_contour_rec& record,
             zor_boolean& ok)
{
    const double r = std::fabs(scaled(contour, action->select_obj_par(&n_d2con_contour_rounded_l)));
    if (contour.count_elements_of_type(ellips_type) > 0) {
        d2con_report(50, "Ellipses are not allowed in parallel contour", ok);
        return;
    }
    const bool strict_run = strict(action, action->select_result());
    contourpart_rec* first = nullptr;
    contourpart_rec* last = nullptr;
    D2con_piece_numbers numbers;
    for (const contourpart_rec* p = contour.first_part_of(); p != nullptr && ok; p = p->next()) {
        if (!d2con_part_of_lines_and_circles(*p)) {
            cannot_make_pieces(ok);
            break;
        }
        Part_curve u(*p);
        if (u.curve.count > 0 && r > 0) {
            gdg_curve_round_corners(u.curve, r, r, false);
            // A radius that a corner cannot take: said, not passed over.
            if (u.curve.count == 0 && strict_run) {
                d2con_report(65, "Rounding with this radius is not possible\nContour not created", ok);
                break;
            }
            if (u.curve.count == 0)
                mes_report_error(d2con_application(), 81, MES_WARNING,
                                 "With this rounding radius an empty contour has been created\ntrying to continue ...");
        }
        if (u.curve.count == 0)
            continue;
        auto* part = new contourpart_rec;
        part->init(last, nullptr);
        if (last != nullptr)
            last->set_next(part);
        else
            first = part;
        last = part;
        if (!d2con_part_from_curve(part, u.curve, action, *p, numbers))
            cannot_make_pieces(ok);
    }
    if (!ok) {
        for (contourpart_rec* p = first; p != nullptr;) {
            contourpart_rec* next = p->next();
            contourpart_rec::release(p);
            p = next;
        }
        return;
    }
    // A later run where rounding left nothing keeps the empty contour.
    if (first == nullptr && !strict_run)
        return;
    ok = d2con_contour_finish(record, first, strict_run);
    if (ok)
        retire(k);
    d2con_name_derived_contour(action, k, "RK");
}

}  // namespace

void D2con_contour_parallel::EXECUTE(zor_boolean& ok)
{
    derive_contour(this, &n_d2con_contour_parallel_k, ok,
                   [&](Zor_object* k, const D2con_contour_rec& source_contour, D2con_contour_rec& record) {
                       parallel(this, k, source_contour, record, ok);
                   });
}

void D2con_contour_rounded::EXECUTE(zor_boolean& ok)
{
    derive_contour(this, &n_d2con_contour_rounded_k, ok,
                   [&](Zor_object* k, const D2con_contour_rec& source_contour, D2con_contour_rec& record) {
                       rounded(this, k, source_contour, record, ok);
                   });
}

// The selector names the element of the contour nearest to where the
// contour was picked (the first of equally near ones); without a pick it
// names none, which is the first part.
zor_boolean D2con_contour_parallel_sel::SELECT(Zor_action* action)
{
    D2con_selector_value<D2con_id_rec> id(this);
    if (!id)
        return true;
    id->first = id->second = nullptr;
    Zor_object* k = action->select_obj_par(&n_d2con_contour_parallel_k);
    const D2con_contour_rec* contour = zor_record_of<D2con_contour>(k);
    GDGVector at;
    if (contour == nullptr || !k->eval() || !d2con_element_pick(action, {&n_d2con_contour_parallel_k}, k, at))
        return true;
    at.z = 0.0;
    double least = std::numeric_limits<double>::max();
    for (const contourpart_rec* p = contour->first_part; p != nullptr; p = p->nxt)
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt) {
            double d = -1.0;
            if (const D2con_line_rec* line = zor_record_of<D2con_line>(e->el))
                d = line->distance_to_point(at, true);
            else if (const D2con_cir_rec* circle = zor_record_of<D2con_circle>(e->el))
                d = circle->distance_to_point(at, true);
            else if (const D2con_ellips_rec* ellips = zor_record_of<D2con_ellips>(e->el))
                d = ellips->distance_to_point(at, true);
            if (d >= 0.0 && d < least) {
                least = d;
                id->first = e->el;
                id->second = e->original;
            }
        }
    return true;
}

// The candidates are the parts, by their first elements: the current one
// first, then the others cyclically. The value is as it was afterwards.
void D2con_contour_parallel_sel::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    auto* id = dynamic_cast<D2con_id_rec*>(value);
    if (id == nullptr || function == nullptr)
        return;
    D2con_id_rec kept;
    kept.COPY(id, 0);
    const message_visualiser saved = disable_messages();
    const D2con_contour_rec* contour = zor_record_of<D2con_contour>(action->select_obj_par(&n_d2con_contour_parallel_k));
    const int32_t index = contour != nullptr ? selected_part(*contour, id) : 0;
    const int32_t n = contour != nullptr ? contour->count_parts() : 0;
    for (int32_t i = 0; index > 0 && i < n; ++i) {
        const int32_t j = index + i > n ? index + i - n : index + i;
        contourpart_rec* part = nullptr;
        if (!contour->find_part(j, &part) || part->first_element == nullptr)
            continue;
        id->first = part->first_element->el;
        id->second = part->first_element->original;
        function(id, data);
    }
    enable_messages(saved);
    id->COPY(&kept, 0);
}
