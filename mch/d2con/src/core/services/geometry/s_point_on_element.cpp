// Points on circles, ellipses and splines (see s_point_on_element.h).

#include "services/geometry/s_point_on_element.h"

#include "actions/common/a_action.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/s_globals.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"

#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <cmath>

namespace {

// Below this an element has no length to take a fraction of.
constexpr double length_tolerance = 0.00001;

// The library geometry of an element: an object over a local copy of a
// line, circle or ellipse, or the curve of a spline or contour.
struct Element_geometry {
    GDGLine line;
    GDGArc arc;
    GDGElliptic ellipse;
    GDGObject object;
    D2con_owned_curve curve;
    bool is_curve = false;  // a spline or a contour, measured on its curve

    bool build(Zor_object* element)
    {
        if (const D2con_spline_rec* s = zor_record_of<D2con_spline>(element)) {
            is_curve = true;
            return d2con_spline_curve(*s, curve);
        }
        if (const D2con_contour_rec* k = zor_record_of<D2con_contour>(element)) {
            is_curve = true;
            curve.curve = k->make_GDGCurve();
            return !curve.empty();
        }
        return d2con_element_library_object(element, line, arc, ellipse, object);
    }

    // A full circle from its world's x axis counter-clockwise; an arc or
    // ellipse that counts as reversed turned round.
    void measure_absolute(Zor_object* element)
    {
        if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
            if (!c->arc) {
                arc.set(c->center, c->radius, d2con_world_rotation(*c), 0.0, GDG_2PI);
                object = gdg_object_of_arc(&arc);
            } else if (d2con_counts_reversed(c->arc_angle, c->inverted)) {
                object.reverse();
            }
        } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element)) {
            if (d2con_counts_reversed(e->arc_angle, e->inverted))
                object.reverse();
        }
    }

    double total() const { return is_curve ? curve.curve.length() : object.length; }

    // The point at the curve length s from the start.
    GDGVector at_length(double s, bool mirrored_start) const
    {
        if (is_curve)
            return curve.curve.point_at(s, 1);
        const double d = object.length;
        if (std::fabs(d) < length_tolerance)
            return object.point_at_fraction(std::fabs(s) < length_tolerance ? 0.0 : 1.0);
        double t = 0.0;
        if (mirrored_start && object.type == GDGELLIPTIC && ellipse.arc_angle < 0.0) {
            // The length runs the other way round a clockwise ellipse.
            GDGElliptic turned = ellipse;
            turned.start_angle = GDG_2PI - turned.start_angle;
            const GDGObject o = gdg_object_of_elliptic(&turned);
            t = GDGObjectParameterStep[o.type](&o, 0.0, s);
        } else {
            t = GDGObjectParameterStep[object.type](&object, 0.0, s);
        }
        return object.point_at_fraction(t / d);
    }

    GDGVector at_fraction(double p) const
    {
        return is_curve ? curve.curve.point_at(curve.curve.length() * p, 1) : object.point_at_fraction(p);
    }
};

}  // namespace

bool d2con_element_library_object(Zor_object* element, GDGLine& line, GDGArc& arc, GDGElliptic& ellipse,
                                  GDGObject& object)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
        line = *l;
        object = gdg_object_of_line(&line);
    } else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        arc = *c;
        object = gdg_object_of_arc(&arc);
    } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element)) {
        ellipse = *e;
        object = gdg_object_of_elliptic(&ellipse);
    } else {
        return false;
    }
    return object.geometry != nullptr;
}

g2d_drawable* d2con_curve_drawable(Zor_object* object)
{
    if (D2con_cir_rec* c = zor_record_of<D2con_circle>(object))
        return c;
    if (D2con_ellips_rec* e = zor_record_of<D2con_ellips>(object))
        return e;
    if (D2con_spline_rec* s = zor_record_of<D2con_spline>(object))
        return s;
    if (D2con_contour_rec* k = zor_record_of<D2con_contour>(object))
        return k;
    return nullptr;
}

void d2con_point_on_element(bool absolute, Zor_object* element, Zor_object* by, GDGVector& out, zor_boolean& ok)
{
    if (element == nullptr || by == nullptr || !element->eval() || !by->eval()) {
        ok = false;
        return;
    }
    Element_geometry g;
    if (!g.build(element)) {
        ok = false;
        return;
    }
    if (absolute)
        g.measure_absolute(element);
    if (const D23bs_len_rec* le = zor_record_of<D23bs_length>(by)) {
        out = g.at_length(le->get_value(), false);
        d2con_last_curve_length = le->get_value();
    } else if (const D23bs_prop_rec* pr = zor_record_of<D23bs_prop>(by)) {
        out = g.at_fraction(pr->get_prop());
        d2con_last_curve_length = g.total() * pr->get_prop();
    } else if (const D23bs_an_rec* an = zor_record_of<D23bs_angle>(by)) {
        if (g.is_curve || g.object.type == GDGLINE || !d2con_point_at_angle(element, absolute, d2con_normalized_angle(an->get_value()), out)) {
            d2con_report_wrong_type(ok);
            return;
        }
        d2con_last_curve_length = d2con_length_on_object(g.object, out);
    } else {
        ok = false;
    }
}

bool d2con_perpendicular_foot(Zor_object* element, const GDGVector& p, GDGVector& foot)
{
    if (element == nullptr || !element->eval())
        return false;
    if (const D2con_spline_rec* s = zor_record_of<D2con_spline>(element)) {
        foot = gdg_nurbs_point_at(*s, gdg_nurbs_parameter_of_nearest_point(*s, p));
        return true;
    }
    Element_geometry g;
    if (!g.build(element))
        return false;
    if (g.is_curve) {
        // A contour: the nearest point of all its parts' chains; where
        // several elements are as near, the first along the contour.
        foot = g.curve.curve.point_at(g.curve.curve.parameter_of_point(p), 1);
        return true;
    }
    GDGRealList candidates{};
    GDGObject::projection_parameters(candidates, g.object, p, false);
    const bool found = candidates.count > 0;
    gdg_real_array_clear(candidates);
    // The library tells on standard output when it finds no foot.
    const GDGVector at = g.object.type == GDGARC ? g.arc.project_point(p, false) : g.ellipse.project_point(p, false);
    if (found)
        foot = at;
    return found;
}
