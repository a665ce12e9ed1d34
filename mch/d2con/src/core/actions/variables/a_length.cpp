// The lengths measured on the geometry: the distance of two points or one
// of its signed coordinate differences, and the length of a limited line.
// They are plain model lengths, whatever the scale of the elements' worlds.

#include "actions/common/a_action.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/o_spline.h"

#include "d23bs_core/o_length.h"

#include "gdglib/gdg_elliptic_length.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_length.h"
#include "d2con_core/d2con_classes_actions_length.h"

namespace {

using Length_result = Zor_keyed_result<D23bs_length, &D23bs_length::access_val, &D23bs_length::update_val>;

// The length of the curve the contour's elements make one after the other,
// 0 when they make none. An elliptic piece's curve parameter runs along its
// major radius, not along the ellipse, so each piece is measured itself.
double contour_length(const D2con_contour_rec& contour)
{
    D2con_owned_curve curve;
    curve.curve = contour.make_GDGCurve();
    double length = 0.0;
    for (uint32_t i = 0; i < curve.curve.count; ++i) {
        const GDGObject& piece = curve.curve.body->objects[i];
        length += gdg_object_arc_length(piece, 0.0, piece.length);
    }
    return length;
}

}  // namespace

void D2con_length_pointpoint::EXECUTE(zor_boolean& ok)
{
    zor_node_rec* dist = select_enum_par(&n_d2con_length_pointpoint_dist);
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_length_pointpoint_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_length_pointpoint_p2, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    Length_result result{this};
    if (!result)
        return;
    const GDGVector d = p2->get_point() - p1->get_point();
    if (dist == &n_d2con_distance_h)
        result->set_value(gdg_point_distance(p1->get_point(), p2->get_point()));
    else if (dist == &n_d2con_distance_x)
        result->set_value(d.x);
    else if (dist == &n_d2con_distance_y)
        result->set_value(d.y);
    else if (dist == &n_d2con_distance_z)
        result->set_value(d.z);
}

// Skipped in the dialog, the distance itself is measured.
zor_boolean D2con_length_pointpoint_dist::SKIP(Zor_action*)
{
    set_enum(&n_d2con_distance_h);
    return true;
}

// A circle measures its arc, an ellipse or a spline its curve, a contour
// the curve its elements make one after the other (0 when they make none).
void D2con_length_ofline::EXECUTE(zor_boolean& ok)
{
    Zor_object* element = select_obj_par(&n_d2con_length_ofline_el_l);
    if (element == nullptr)
        for (zor_node_rec* member : {&n_d2con_length_ofline_el_c, &n_d2con_length_ofline_el_e,
                                     &n_d2con_length_ofline_el_k, &n_d2con_length_ofline_el_s})
            if (element == nullptr)
                element = select_obj_par(member);
    if (!ok)
        return;
    if (element == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    ok = element->eval();
    if (!ok)
        return;
    if (const D2con_cir_rec* circle = zor_record_of<D2con_circle>(element)) {
        if (Length_result result{this})
            result->set_value(circle->length());
        return;
    }
    if (const D2con_ellips_rec* ellipse = zor_record_of<D2con_ellips>(element)) {
        GDGElliptic copy = *ellipse;
        const GDGObject object = gdg_object_of_elliptic(&copy);
        if (Length_result result{this})
            result->set_value(gdg_elliptic_arc_length(&object));
        return;
    }
    if (const D2con_spline_rec* spline = zor_record_of<D2con_spline>(element)) {
        if (Length_result result{this})
            result->set_value(spline->length());
        return;
    }
    if (const D2con_contour_rec* contour = zor_record_of<D2con_contour>(element)) {
        if (Length_result result{this})
            result->set_value(contour_length(*contour));
        return;
    }
    const D2con_line_rec* line = zor_record_of<D2con_line>(element);
    if (line == nullptr)
        return;
    if (line->constr_type == line_rec::not_limited) {
        d2con_report(22, "Not valid for an endless line", ok);
        return;
    }
    if (Length_result result{this})
        result->set_value(line->length());
}
