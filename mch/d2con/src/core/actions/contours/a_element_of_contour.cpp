// One element of a contour as an object of its own: a line, circle or
// ellipse equal to an element that the user names by picking near it (an
// empty pick names the first element of the kind). The picked element is
// kept as an identification value: the element object and its source.

#include "actions/common/a_action.h"
#include "actions/common/a_selector_pick.h"

#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_ellips.h"
#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/s_angles.h"

#include "d2con_values/v_id_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_tolerance.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace {

// What differs between the kinds: the element type of the contour's
// look-ups, the contour parameter and the two refusals.
struct Element_kind {
    int32_t type;
    zor_node_rec* contour_node;
    int invalid_number;
    const char* invalid_text;
    int missing_number;
    const char* missing_text;
};

const Element_kind line_kind{4, &n_d2con_line_of_contour_k, 104,
                             "Invalid selector (id_rec): line_of_contour not created", 47,
                             "Contour does not contain any line element"};
const Element_kind circle_kind{10, &n_d2con_circle_of_contour_k, 105,
                               "Invalid selector (id_rec): circle_of_contour not created", 48,
                               "Contour does not contain any circle element"};
const Element_kind ellips_kind{16, &n_d2con_ellips_of_contour_k, 106,
                               "Invalid selector (id_rec): ellips_of_contour not created", 67,
                               "Contour does not contain any ellipse element"};

// The contour of the action's contour parameter; none for another object.
D2con_contour_rec* contour_of(const Zor_action* action, const Element_kind& kind, Zor_object** object = nullptr)
{
    Zor_object* k = action->select_obj_par(kind.contour_node);
    if (object != nullptr)
        *object = k;
    return zor_record_of<D2con_contour>(k);
}

// The 1-based position among the elements of the kind that the id names
// (1 for an empty id); 0, with the refusal reported, when the contour has
// no such element.
int32_t position_of(const contour_rec& contour, const D2con_id_rec* id, const Element_kind& kind)
{
    Zor_object* el = nullptr;
    Zor_object* original = nullptr;
    if (id != nullptr && (id->first != nullptr || id->second != nullptr)) {
        int32_t n = 0;
        if (!contour.index_of_element(id->first, id->second, kind.type, &n) ||
            !contour.find_element_of_type(kind.type, n, &el, &original)) {
            mes_report_error(d2con_application(), kind.invalid_number, MES_WARNING, kind.invalid_text);
            return 0;
        }
        return n;
    }
    if (!contour.find_element_of_type(kind.type, 1, &el, &original)) {
        mes_report_error(d2con_application(), kind.missing_number, MES_WARNING, kind.missing_text);
        return 0;
    }
    return 1;
}

// The element object that EXECUTE copies; none (the action failed and the
// refusal reported) when the id names no element of the kind.
Zor_object* named_element(Zor_action* action, const contour_rec& contour, zor_node_rec* id_node,
                          const Element_kind& kind, zor_boolean& ok)
{
    zor_boolean given = false;
    const auto* id = dynamic_cast<const D2con_id_rec*>(action->select_value_par(id_node, given));
    const int32_t n = position_of(contour, id, kind);
    Zor_object* el = nullptr;
    Zor_object* original = nullptr;
    if (n == 0 || !contour.find_element_of_type(kind.type, n, &el, &original) || el == nullptr) {
        ok = false;
        return nullptr;
    }
    return el;
}

// The id takes the element of the kind nearest to the pick of the contour
// (the first of equally near ones); without a pick, or without such an
// element, it stays empty.
void select_nearest_element(Zor_par* par, Zor_action* action, const Element_kind& kind,
                            const std::function<double(Zor_object*, const GDGVector&)>& distance)
{
    D2con_selector_value<D2con_id_rec> id(par);
    if (!id)
        return;
    id->first = id->second = nullptr;
    Zor_object* object = nullptr;
    const D2con_contour_rec* contour = contour_of(action, kind, &object);
    GDGVector at;
    if (contour == nullptr || !object->eval() || !d2con_element_pick(action, {kind.contour_node}, object, at))
        return;
    at.z = 0.0;
    double least = std::numeric_limits<double>::max();
    for (const contourpart_rec* p = contour->first_part; p != nullptr; p = p->nxt)
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt) {
            if (e->el == nullptr)
                continue;
            const double d = distance(e->el, at);
            if (d >= 0.0 && d < least) {
                least = d;
                id->first = e->el;
                id->second = e->original;
            }
        }
}

// Offers every element of the kind, the named one first and then those
// after it cyclically (from the last one when the id names none), and
// leaves the value as it was.
void traverse_elements(Zor_action* action, Zor_value* value, void (*function)(Zor_value*, void*), void* data,
                       const Element_kind& kind)
{
    auto* id = dynamic_cast<D2con_id_rec*>(value);
    if (id == nullptr || function == nullptr)
        return;
    D2con_id_rec kept;
    kept.COPY(id, 0);
    const message_visualiser saved = disable_messages();
    const D2con_contour_rec* record = contour_of(action, kind);
    const contour_rec empty;
    const contour_rec& contour = record != nullptr ? *record : empty;
    const int32_t count = contour.count_elements_of_type(kind.type);
    int32_t n = position_of(contour, id, kind);
    if (n == 0)
        n = count;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = n + i > count ? n + i - count : n + i;
        Zor_object* el = nullptr;
        Zor_object* original = nullptr;
        if (!contour.find_element_of_type(kind.type, j, &el, &original))
            continue;
        id->first = el;
        id->second = original;
        function(id, data);
    }
    enable_messages(saved);
    id->COPY(&kept, 0);
}

double line_distance(Zor_object* element, const GDGVector& at)
{
    const D2con_line_rec* line = zor_record_of<D2con_line>(element);
    return line != nullptr ? line->distance_to_point(at, true) : -1.0;
}

double circle_distance(Zor_object* element, const GDGVector& at)
{
    const D2con_cir_rec* circle = zor_record_of<D2con_circle>(element);
    return circle != nullptr ? circle->distance_to_point(at, true) : -1.0;
}

double ellips_distance(Zor_object* element, const GDGVector& at)
{
    const D2con_ellips_rec* ellips = zor_record_of<D2con_ellips>(element);
    return ellips != nullptr ? ellips->distance_to_point(at, true) : -1.0;
}

}  // namespace

void D2con_line_of_contour::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_object* object = nullptr;
    D2con_contour_rec* contour = contour_of(this, line_kind, &object);
    if (contour != nullptr)
        d2con_check_drawables(ok, {{contour, object}});
    if (!ok)
        return;
    const contour_rec empty;
    Zor_object* el = named_element(this, contour != nullptr ? *contour : empty, &n_d2con_line_of_contour_id,
                                   line_kind, ok);
    const D2con_line_rec* line = zor_record_of<D2con_line>(el);
    if (line == nullptr) {
        ok = false;
        return;
    }
    // Coinciding ends make no line: the command fails silently and the
    // result stays as it was.
    GDGLine through;
    if (!through.set_two_points(line->start_point(), line->end_point())) {
        ok = false;
        return;
    }
    D2con_result<D2con_line> result{this};
    if (!result) {
        ok = false;
        return;
    }
    result->copy_world(*line);
    result->set_two_points(line->start_point(), line->end_point());
}

void D2con_circle_of_contour::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const bool full = select_enum_par(&n_d2con_circle_of_contour_end) == &n_d2con_iscircle_is_circle;
    const D2con_contour_rec* contour = contour_of(this, circle_kind);
    const D2con_contour_rec empty;
    const D2con_contour_rec& k = contour != nullptr ? *contour : empty;
    const D2con_cir_rec* circle =
        zor_record_of<D2con_circle>(named_element(this, k, &n_d2con_circle_of_contour_id, circle_kind, ok));
    if (circle == nullptr) {
        ok = false;
        return;
    }
    GDGArc arc;
    if (circle->arc) {
        bool made = false;
        GDGArcThrough3Points(arc, circle->start_point(), circle->pm(), circle->end_point(), full, true,
                             d2con_world_rotation(k), made);
        // Three points that make no circle: the command fails silently.
        if (!made) {
            ok = false;
            return;
        }
    }
    D2con_result<D2con_circle> result{this};
    if (!result) {
        ok = false;
        return;
    }
    if (circle->arc)
        static_cast<GDGArc&>(*result.get()) = arc;
    else
        result->COPY(circle, 0);
    result->update_arc_flag();
    result->copy_world(*circle);
}

void D2con_ellips_of_contour::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const bool full = select_enum_par(&n_d2con_ellips_of_contour_end) == &n_d2con_isellips_is_ellips;
    Zor_object* object = nullptr;
    D2con_contour_rec* contour = contour_of(this, ellips_kind, &object);
    d2con_check_drawables(ok, {{contour, object}});
    if (!ok || contour == nullptr) {
        ok = false;
        return;
    }
    const D2con_ellips_rec* ellips =
        zor_record_of<D2con_ellips>(named_element(this, *contour, &n_d2con_ellips_of_contour_id, ellips_kind, ok));
    if (ellips == nullptr) {
        ok = false;
        return;
    }
    D2con_result<D2con_ellips> result{this};
    if (!result) {
        ok = false;
        return;
    }
    result->COPY(ellips, 0);
    if (full) {
        // The whole ellipse, counter-clockwise whatever sense the element had.
        result->start_angle = 0.0;
        result->arc_angle = GDG_2PI;
        result->arc = false;
        result->update_orientation();
    }
    result->copy_world(*ellips);
}

zor_boolean D2con_line_of_contour_id::SELECT(Zor_action* action)
{
    select_nearest_element(this, action, line_kind, line_distance);
    return true;
}

zor_boolean D2con_circle_of_contour_id::SELECT(Zor_action* action)
{
    select_nearest_element(this, action, circle_kind, circle_distance);
    return true;
}

zor_boolean D2con_ellips_of_contour_id::SELECT(Zor_action* action)
{
    select_nearest_element(this, action, ellips_kind, ellips_distance);
    return true;
}

void D2con_line_of_contour_id::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                   void (*function)(Zor_value*, void*), void* data)
{
    traverse_elements(action, value, function, data, line_kind);
}

void D2con_circle_of_contour_id::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    traverse_elements(action, value, function, data, circle_kind);
}

void D2con_ellips_of_contour_id::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    traverse_elements(action, value, function, data, ellips_kind);
}
