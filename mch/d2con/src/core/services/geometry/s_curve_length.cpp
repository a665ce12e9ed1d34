// Lengths and points along lines, circles, ellipses and splines (see
// s_curve_length.h).

#include "d2con_core/s_curve_length.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_angles.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"

#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"

#include <cmath>
#include "runtime/mes_print.h"

// Measures where a point, length, proportion or angle falls on a curve, and converts between
// points and angles on circles and ellipses. d2con_length_to_point chooses by the kind of its
// second object: an angle is first made into a point, and points go through
// d2con_get_length_from_point_on_curve. That function measures lines and circles on a trimmed
// GDGObject copy, ellipses and splines by the parameter on a GDGCurve. A length of -1 stands for
// failure, and the latest results stay in the two globals here, which the next measurement
// overwrites.
double d2con_last_curve_length = 0.0;
// Set here only when a point or an angle was measured successfully. After a length, a proportion
// or a failure it still holds the tangent of an earlier call.
GDGVector d2con_last_curve_tangent{};

namespace {

// Below this an object has no length to take a fraction of.
constexpr double length_tolerance = 0.00001;

void length_error(const char* what, Zor_object* curve)
{
    mes_printf("ERROR: d2con_get_length_from_point_on_curve - %s %s\n", what, dbm_object_name(curve));
}

GDGVector tangent_at_point(const GDGObject& object, const GDGVector& point)
{
    // The type indexes the function tables unchecked, so the object must have passed the range
    // test of d2con_length_on_object first.
    return GDGObjectTangentAt[object.type](&object, GDGObjectParameterOf[object.type](&object, point));
}

// The first curve parameter of the point; -1 after the message when the
// point is not on the curve.
double length_on_curve(const GDGCurve& curve, const GDGVector& point, Zor_object* object, GDGVector* tangent)
{
    if (!curve.contains_point(point)) {
        length_error("point is not on curve", object);
        return -1.0;
    }
    GDGRealList parameters{};
    if (!curve.parameters_of_point(point, parameters)) {
        gdg_real_array_clear(parameters);
        length_error("failed to get parameters of curve", object);
        return -1.0;
    }
    // Where a point has several parameters, the first one counts. It is read before the list is
    // cleared, and the list is cleared on the failing path too.
    const double t = parameters.items[0];
    gdg_real_array_clear(parameters);
    if (tangent != nullptr)
        *tangent = curve.tangent_at(t, 1);
    return t;
}

// The reference direction of the frame as the object runs: its x axis,
// half a turn further when it counts as reversed.
double frame_reference(const GDGVector& x_axis, bool reversed)
{
    // An axis at 270 degrees that counts as reversed gives 450, brought back to 90. One
    // subtraction is enough as long as the axis angle itself is no more than a full turn.
    double d = GDGVectorAngleXY(x_axis) + (reversed ? GDG_PI : 0.0);
    if (d > GDG_2PI)
        d -= GDG_2PI;
    return d;
}

}  // namespace

double d2con_length_on_object(const GDGObject& object, const GDGVector& point)
{
    // The type is used as an index below, so it has to be in range before any table is read.
    if (object.geometry == nullptr || object.type < 0 || object.type >= GDG_TYPE_COUNT)
        return -1.0;
    // The start is tested before the end, so on a closed object the shared point gives 0 and not
    // the full length.
    if (GDGObjectPointAt[object.type](&object, 0.0) == point)
        return 0.0;
    if (GDGObjectPointAt[object.type](&object, object.length) == point)
        return object.length;
    // Moving the end changes the object, so this is done on a copy, which is destroyed once its
    // new length has been read.
    GDGObject copy;
    GDGObjectCopy(&copy, &object);
    if (copy.geometry == nullptr)
        return -1.0;
    copy.adjust_end_to(point);
    const double length = copy.length;
    GDGObjectDestruct(&copy);
    return length;
}

bool d2con_spline_curve(const D2con_spline_rec& spline, D2con_owned_curve& out)
{
    // Releases whatever curve the caller's holder had before it is overwritten.
    GDGCurveDestruct(&out.curve);
    out.curve = spline.to_curve(0.01);
    return !out.empty();
}

double d2con_get_length_from_point_on_curve(const GDGVector& point, Zor_object* curve, GDGVector* tangent)
{
    // The curve has to be evaluated before its record is read below.
    if (curve == nullptr || !curve->eval()) {
        length_error("failed to evaluate curve", curve);
        return -1.0;
    }
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(curve)) {
        GDGElliptic arc = *e;
        const GDGObject object = gdg_object_of_elliptic(&arc);
        D2con_owned_curve owned;
        GDGCurveFromObjectCopy(&owned.curve, &object);
        if (owned.empty()) {
            length_error("failed to create GDGCurve from", curve);
            return -1.0;
        }
        return length_on_curve(owned.curve, point, curve, tangent);
    }
    if (const D2con_spline_rec* s = zor_record_of<D2con_spline>(curve)) {
        D2con_owned_curve owned;
        if (!d2con_spline_curve(*s, owned)) {
            length_error("failed to create GDGCurve from", curve);
            return -1.0;
        }
        return length_on_curve(owned.curve, point, curve, tangent);
    }
    // The object is made from the address of the line or arc, so both are declared outside the
    // branches to outlive them.
    GDGLine line;
    GDGArc arc;
    GDGObject object;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(curve)) {
        line = *l;
        object = gdg_object_of_line(&line);
    } else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(curve)) {
        arc = *c;
        object = gdg_object_of_arc(&arc);
    } else {
        length_error("unexpected curve type", curve);
        return -1.0;
    }
    if (object.geometry == nullptr) {
        length_error("GDGObject::make() failed for object", curve);
        return -1.0;
    }
    const double length = d2con_length_on_object(object, point);
    if (length >= 0.0 && tangent != nullptr)
        *tangent = tangent_at_point(object, point);
    return length;
}

double d2con_normalized_angle(double a)
{
    // fmod keeps the sign of its argument, hence the added turn for negative results: -pi / 2
    // becomes 3 pi / 2, and 5 pi / 2 becomes pi / 2.
    a = std::fmod(a, GDG_2PI);
    return a < 0.0 ? a + GDG_2PI : a;
}

// A negative sweep counts as reversed unless the inverted flag is set as well.
bool d2con_counts_reversed(double arc_angle, bool inverted) { return arc_angle < 0.0 && !inverted; }

GDGVector d2con_ellipse_point_at_angle(const ellips_rec& e, bool absolute, double angle)
{
    const bool reversed = d2con_counts_reversed(e.arc_angle, e.inverted);
    const double d = frame_reference(e.frame[0], reversed);
    // The angle is mirrored for a relative angle on a reversed ellipse only; the half turn in the
    // reference direction applies to absolute angles too.
    const double g = !absolute && reversed ? -angle : angle;
    const double cg = std::cos(g) / e.maj_radius;
    const double sg = std::sin(g) / e.min_radius;
    // The angle is the polar one seen from the centre, not the ellipse parameter. Radii 2 and 1 at
    // 45 degrees give 1 / sqrt(0.125 + 0.5), about 1.265.
    const double r = std::sqrt(1.0 / (cg * cg + sg * sg));
    return GDGVectorAdd(e.center, GDGVector{r * std::cos(d + g), r * std::sin(d + g), 0.0});
}

bool d2con_point_at_angle(Zor_object* curve, bool absolute, double angle, GDGVector& out)
{
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(curve)) {
        const bool reversed = d2con_counts_reversed(c->arc_angle, c->inverted);
        // A relative 30 degrees on a reversed circle whose x axis points at 0 is taken from 180
        // degrees backwards, so the point lies at 150. An absolute angle starts from the world
        // rotation and keeps its sign.
        const double d = absolute ? d2con_world_rotation(*c) : frame_reference(c->frame[0], reversed);
        const double g = !absolute && reversed ? -angle : angle;
        out = GDGVectorAdd(c->center, GDGVector{c->radius * std::cos(g + d), c->radius * std::sin(g + d), 0.0});
        return true;
    }
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(curve)) {
        out = d2con_ellipse_point_at_angle(*e, absolute, angle);
        return true;
    }
    return false;
}

namespace {

// The parameter length of a line, circle or ellipse, or the length of a
// spline's curve; -1 for other kinds.
double total_length(Zor_object* curve)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(curve))
        return l->length();
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(curve))
        return std::fabs(c->radius * c->arc_angle);
    // The major radius times the sweep, not the true arc length: radius 2 over half a turn gives 2
    // pi whatever the minor radius is.
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(curve))
        return std::fabs(e->maj_radius * e->arc_angle);
    if (const D2con_spline_rec* s = zor_record_of<D2con_spline>(curve)) {
        D2con_owned_curve owned;
        return d2con_spline_curve(*s, owned) ? owned.curve.length() : -1.0;
    }
    return -1.0;
}

}  // namespace

double d2con_length_to_point(Zor_object* curve, Zor_object* by, bool absolute)
{
    // Leaving here does not touch the two globals, so they still describe the previous
    // measurement.
    if (curve == nullptr || by == nullptr || !by->eval())
        return -1.0;
    double length = -1.0;
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(by)) {
        length = d2con_get_length_from_point_on_curve(p->get_point(), curve, &d2con_last_curve_tangent);
    } else if (const D23bs_len_rec* le = zor_record_of<D23bs_length>(by)) {
        // The value is taken as it stands, without comparing it with the length of the curve.
        length = curve->eval() ? le->get_value() : -1.0;
    } else if (const D23bs_prop_rec* pr = zor_record_of<D23bs_prop>(by)) {
        const double total = curve->eval() ? total_length(curve) : -1.0;
        // A proportion of 0.25 on a line of length 8 gives 2. The test keeps the -1 of an
        // unsupported kind from being scaled into another number.
        length = total >= 0.0 ? total * pr->get_prop() : -1.0;
    } else if (const D23bs_an_rec* an = zor_record_of<D23bs_angle>(by)) {
        GDGVector at;
        // Angles work on circles and ellipses; for other curves no point is found and the length
        // stays -1.
        if (curve->eval() && d2con_point_at_angle(curve, absolute, d2con_normalized_angle(an->get_value()), at))
            length = d2con_get_length_from_point_on_curve(at, curve, &d2con_last_curve_tangent);
    }
    d2con_last_curve_length = length;
    return length;
}

double d2con_length_between(bool absolute, Zor_object* curve, Zor_object* a, Zor_object* b, zor_boolean& ok,
                            double* length_a, double* length_b)
{
    // ok is input as well as output: when it is false on entry nothing is measured and length_a
    // and length_b are not written.
    if (!ok)
        return 0.0;
    const double la = d2con_length_to_point(curve, a, absolute);
    // Measured second, so when both are measured the globals end up describing b.
    const double lb = d2con_length_to_point(curve, b, absolute);
    if (length_a != nullptr)
        *length_a = la;
    if (length_b != nullptr)
        *length_b = lb;
    ok = la >= 0.0 && lb >= 0.0;
    // The difference is signed: a at 7 and b at 3 give -4. A failure gives 0, the same as two
    // equal lengths, so callers must look at ok.
    return ok ? lb - la : 0.0;
}

bool d2con_length_is_valid(Zor_object* length_or_point, Zor_object* curve)
{
    // A length object is judged by its value alone, without the curve. The margin lets -0.05 pass
    // while the failure value -1 used below is still refused.
    if (const D23bs_len_rec* le = zor_record_of<D23bs_length>(length_or_point))
        return le->get_value() >= -0.1;
    return d2con_length_to_point(curve, length_or_point) >= -0.1;
}

namespace {

// The polar angle of the point where the object ends when its end is moved
// to p, seen from the centre.
double polar_angle_at(GDGObject object, const GDGVector& center, const GDGVector& p, bool reverse)
{
    GDGObject copy;
    GDGObjectCopy(&copy, &object);
    // Reversing must come before the end is moved, because it decides which end of the object is
    // trimmed.
    if (reverse)
        copy.reverse();
    copy.adjust_end_to(p);
    const GDGVector end = GDGObjectPointAt[copy.type](&copy, copy.length);
    GDGObjectDestruct(&copy);
    return std::atan2(end.y - center.y, end.x - center.x);
}

}  // namespace

void d2con_angle_of_point_on_arc(bool world_reference, Zor_object* curve, const GDGVector& point, double& angle)
{
    double a = 0.0;
    double reference = 0.0;
    bool reversed = false;
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(curve)) {
        GDGArc arc = *c;
        reversed = d2con_counts_reversed(c->arc_angle, c->inverted);
        reference = world_reference ? d2con_world_rotation(*c) : frame_reference(c->frame[0], reversed);
        a = polar_angle_at(gdg_object_of_arc(&arc), c->center, point, world_reference && reversed);
    } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(curve)) {
        GDGElliptic ellipse = *e;
        reversed = d2con_counts_reversed(e->arc_angle, e->inverted);
        reference = frame_reference(e->frame[0], reversed);
        a = polar_angle_at(gdg_object_of_elliptic(&ellipse), e->center, point, false);
    } else {
        // For any other kind of curve the caller's angle is left as it was.
        return;
    }
    // The inverse of d2con_point_at_angle: on a reversed circle with reference 180 degrees, a
    // point seen at 150 gives 30 again.
    double result = !world_reference && reversed ? reference - a : a - reference;
    while (result < 0.0)
        result += GDG_2PI;
    // Adding a turn to a tiny negative value can round to exactly a full turn, which this brings
    // back to 0.
    angle = result >= GDG_2PI ? result - GDG_2PI : result;
}
