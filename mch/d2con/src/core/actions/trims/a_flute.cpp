// A flute: a groove of a width and depth, with square or rounded bottom
// corners, cut into a line, a circle or an ellipse at a point and in a
// direction. The
// groove's points, lines and arcs and the two pieces left of the element
// are effects of the action, rewritten on every execution; the element
// itself is hidden behind them.

#include "actions/common/a_action.h"
#include "actions/sketching/a_macro.h"
#include "actions/trims/a_trim.h"

#include "d2con_core/d2con_classes_actions_multi.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/s_absolute.h"
#include "d2con_core/s_core_interfaces.h"
#include "actions/trims/s_flute_crossing.h"
#include "d2con_core/s_saved_style.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_value_math.h"
#include "d23bs_values/v_styletype_rec.h"
#include "basic_core/s_display.h"
#include "gdglib/gdg_records.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr double least = 0.00001;
constexpr int16_t axis_nr = 10, flank1_nr = 11, flank2_nr = 12, bottom_nr = 13, corner1_nr = 14,
                  corner2_nr = 15, line_piece_nr = 16, circle_piece_nr = 18, last_nr = 21;

double cross(const GDGVector& a, const GDGVector& b) { return a.x * b.y - a.y * b.x; }

constexpr double full_turn = 6.283185307179586;

// The turn from a to b counter-clockwise, in [0, 2 pi).
double turn(double a, double b)
{
    const double t = std::fmod(b - a, full_turn);
    return t < 0.0 ? t + full_turn : t;
}

// The eccentric angle of a point of the ellipse.
double parameter_of(const GDGElliptic& e, const GDGVector& x)
{
    const GDGVector o = GDGVectorSub(x, e.center);
    return std::atan2(GDGVectorDot(o, e.frame[1]) / e.min_radius, GDGVectorDot(o, e.frame[0]) / e.maj_radius);
}

// How far along the elliptic arc from its parameter start a point lies,
// as a turn; outside the arc it is more than the sweep.
double along(const GDGElliptic& e, const GDGVector& x)
{
    const double t = parameter_of(e, x);
    return e.arc_angle < 0.0 ? turn(t, e.start_angle) : turn(e.start_angle, t);
}

bool on_elliptic(const GDGElliptic& e, const GDGVector& x)
{
    if (!e.is_arc())
        return true;
    const double a = along(e, x), sweep = std::fabs(e.arc_angle);
    const double tol = least / std::max(e.min_radius, least);
    return a <= sweep + tol || a >= full_turn - tol;
}

// The elliptic arc of the ellipse from a to b counter-clockwise in the
// eccentric angle.
GDGElliptic elliptic_piece(const GDGElliptic& e, const GDGVector& a, const GDGVector& b)
{
    GDGElliptic piece = e;
    piece.start_angle = parameter_of(e, a);
    piece.arc_angle = turn(piece.start_angle, parameter_of(e, b));
    piece.update_orientation();
    return piece;
}

// The element being cut: a line or a circle, with its properties.
struct Element {
    Zor_object* object = nullptr;
    const D2con_line_rec* line = nullptr;
    const D2con_cir_rec* circle = nullptr;
    const D2con_ellips_rec* ellips = nullptr;

    // The crossing of the endless line through `from` along `dir` with the
    // element's carrier nearest to `near`, when it lies on the element.
    std::optional<GDGVector> crossing(const GDGVector& from, const GDGVector& dir, const GDGVector& near) const
    {
        const GDGLine ray = GDGLineSet(from, dir);
        std::array<GDGVector, 2> found{};
        int count = 0;
        if (line != nullptr) {
            GDGVector x;
            if (!GDGLineIntersect(ray, *line, true, x))
                return std::nullopt;
            found[0] = x;
            count = 1;
        } else if (circle != nullptr) {
            if (!ray.intersect_arc(*circle, true, count, found) || count == 0)
                return std::nullopt;
        } else if (ellips != nullptr) {
            if (!ray.intersect_elliptic(*ellips, true, count, found) || count == 0)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        GDGVector x = found[0];
        if (count > 1 && !(gdg_point_distance(found[1], near) > gdg_point_distance(found[0], near)))
            x = found[1];
        if (!on_element(x))
            return std::nullopt;
        return x;
    }

    bool on_element(const GDGVector& x) const
    {
        if (line != nullptr) {
            if (line->constr_type == line_rec::not_limited)
                return true;
            const double l2 = GDGVectorDot(line->s_vec, line->s_vec);
            const double t = l2 > 0.0 ? GDGVectorDot(GDGVectorSub(x, line->start), line->s_vec) / l2 : 0.0;
            const double tol = l2 > 0.0 ? least / std::sqrt(l2) : 0.0;
            return t >= -tol && t <= 1.0 + tol;
        }
        if (circle != nullptr)
            return !circle->is_arc() || circle->contains_point(x);
        return on_elliptic(*ellips, x);
    }
};

// The counter-clockwise arc about c from a to b when that is the short way
// round, else from b to a.
GDGArc corner(const GDGVector& c, const GDGVector& a, const GDGVector& b, double rotation)
{
    GDGArc arc;
    if (cross(GDGVectorSub(a, c), GDGVectorSub(b, c)) > 0.0)
        arc.set_circle(c, a, b, rotation);
    else
        arc.set_circle(c, b, a, rotation);
    return arc;
}

// A piece of the element's circle from a to b as the element runs: the
// counter-clockwise arc when its middle lies on the element, else the other.
GDGArc piece_of(const D2con_cir_rec& element, const GDGVector& a, const GDGVector& b, double rotation)
{
    GDGArc arc;
    arc.set_circle(element.center, a, b, rotation);
    if (element.is_arc() && !element.contains_point(arc.pm()))
        arc.set_circle(element.center, b, a, rotation);
    return arc;
}

class Flute_effects {
public:
    Flute_effects(Zor_action* action, const D2con_point_rec& p) : action_(action), p_(&p) {}

    // The groove's lines and arcs that still have the saved style take spec.
    void adopt(const D23bs_styletype_rec* saved, const D23bs_styletype_rec* spec)
    {
        saved_ = saved;
        spec_ = spec;
    }

    Zor_object* old(int16_t nr) const { return action_->find_effect_v(true, nr, 0, nullptr); }

    void point(int16_t nr, const GDGVector& at, bool hide)
    {
        (void)old(nr);
        D2con_point_rec record;
        record.copy_world(*p_);
        record.set_point(at);
        d2con_create_absolute_point(record, action_, nr, hide);
    }

    void line(int16_t nr, const GDGVector& a, const GDGVector& b, Zor_object* z, D23bs_styletype_rec* style,
              zor_node_rec* end, bool own_style)
    {
        D2con_line_rec record;
        record.copy_world(*p_);
        // A piece of no length (a radius of half the width or of the
        // whole depth) is not drawn rather than left as it was.
        if (!record.set_two_points(a, b)) {
            drop(nr);
            return;
        }
        if (Zor_object* before = old(nr)) {
            (void)before->GET_PROPERTY(&n_d2con_line_z, z);
            if (own_style) {
                (void)before->GET_PROPERTY(&n_d2con_line_spec, style);
                d2con_adopt_spec_if_unchanged(*style, saved_, spec_);
            }
        }
        d2con_create_absolute_line(record, action_, z, style, end, nr, true, false);
    }

    void arc(int16_t nr, const GDGArc& arc, Zor_object* z, D23bs_styletype_rec* style, zor_node_rec* axes)
    {
        D2con_cir_rec record;
        static_cast<GDGArc&>(record) = arc;
        record.copy_world(*p_);
        record.update_arc_flag();
        if (Zor_object* before = old(nr)) {
            (void)before->GET_PROPERTY(&n_d2con_circle_z, z);
            (void)before->GET_PROPERTY(&n_d2con_circle_spec, style);
            (void)before->GET_PROPERTY(&n_d2con_circle_axes, axes);
            d2con_adopt_spec_if_unchanged(*style, saved_, spec_);
        }
        d2con_create_absolute_circle(record, action_, z, axes, style, nr, true, false);
    }

    void ellips(int16_t nr, const GDGElliptic& geometry, Zor_object* z, D23bs_styletype_rec* style,
                zor_node_rec* axes)
    {
        D2con_ellips_rec record;
        static_cast<GDGElliptic&>(record) = geometry;
        record.copy_world(*p_);
        record.arc = record.is_arc();
        if (Zor_object* before = old(nr)) {
            (void)before->GET_PROPERTY(&n_d2con_ellips_z, z);
            (void)before->GET_PROPERTY(&n_d2con_ellips_spec, style);
            (void)before->GET_PROPERTY(&n_d2con_ellips_axes, axes);
        }
        d2con_create_absolute_ellips(record, action_, z, axes, style, nr, true, false);
    }

    // Models made before the pieces of circles and ellipses had numbers of
    // their own kept them at the line pieces' numbers: such a piece takes
    // its present number, unless an effect has that already. False when
    // the number could not be changed.
    template <class Kind>
    bool renumber_old_piece(int16_t from, int16_t to)
    {
        if (action_->find_effect_v(false, to, 0, nullptr) != nullptr)
            return true;
        Zor_object* before = action_->find_effect_v(false, from, 0, nullptr);
        if (before == nullptr || zor_record_of<Kind>(before) == nullptr)
            return true;
        if (before->change_id(to, 0, nullptr))
            return true;
        mes_printf("!!!! macro_flute : error in change_id. an other object with this id exists\n");
        return false;
    }

    void drop(int16_t nr)
    {
        if (Zor_object* before = action_->find_effect_v(false, nr, 0, nullptr))
            before->set_flag(flag_hidden_effect, true);
    }

private:
    Zor_action* action_;
    const D2con_point_rec* p_;
    const D23bs_styletype_rec* saved_ = nullptr;
    const D23bs_styletype_rec* spec_ = nullptr;
};

// The element the flute action cuts, as it is chosen (none when unset).
Element element_of(Zor_action* flute)
{
    Element el;
    for (zor_node_rec* node : {&n_d2con_macro_flute_el_l, &n_d2con_macro_flute_el_c, &n_d2con_macro_flute_el_e})
        if (Zor_object* o = flute->select_obj_par(node))
            el.object = o;
    el.line = zor_record_of<D2con_line>(el.object);
    el.circle = zor_record_of<D2con_circle>(el.object);
    el.ellips = zor_record_of<D2con_ellips>(el.object);
    return el;
}

// The properties of the element that what is left of it keeps.
struct Element_properties {
    Zor_object* z = nullptr;
    D23bs_styletype_rec style;
    zor_node_rec* third = nullptr;
};

void read_properties(const Element& el, Element_properties& out)
{
    Zor_object*& el_z = out.z;
    D23bs_styletype_rec& el_style = out.style;
    zor_node_rec*& third = out.third;
    third = el.line != nullptr ? &n_d2con_endless_is_limited : &n_d2con_withaxes_no_axes;
    if (el.line != nullptr) {
        (void)el.object->GET_PROPERTY(&n_d2con_line_z, el_z);
        (void)el.object->GET_PROPERTY(&n_d2con_line_spec, &el_style);
        (void)el.object->GET_PROPERTY(&n_d2con_line_end, third);
    } else if (el.circle != nullptr) {
        (void)el.object->GET_PROPERTY(&n_d2con_circle_z, el_z);
        (void)el.object->GET_PROPERTY(&n_d2con_circle_spec, &el_style);
        (void)el.object->GET_PROPERTY(&n_d2con_circle_axes, third);
    } else {
        (void)el.object->GET_PROPERTY(&n_d2con_ellips_z, el_z);
        (void)el.object->GET_PROPERTY(&n_d2con_ellips_spec, &el_style);
        (void)el.object->GET_PROPERTY(&n_d2con_ellips_axes, third);
    }
}

// The two pieces of a line beside the groove.
void keep_line_pieces(Flute_effects& effects, const Element& el, const GDGVector& v1, const GDGVector& v2,
                      const Element_properties& kept)
{
    Zor_object* const el_z = kept.z;
    const D23bs_styletype_rec& el_style = kept.style;
    zor_node_rec* const third = kept.third;
    const GDGVector s = el.line->start_point(), e = el.line->end_point();
    const bool v1_first = !(gdg_point_distance(v2, s) < gdg_point_distance(v1, s));
    const GDGVector ends[2][2] = {{v1_first ? v1 : v2, s}, {v1_first ? v2 : v1, e}};
    for (int16_t k = 0; k < 2; ++k) {
        D23bs_styletype_rec piece_style;
        piece_style.assign(el_style);
        Zor_object* piece_z = el_z;
        zor_node_rec* end = third;
        if (Zor_object* before = effects.old(int16_t(line_piece_nr + k)))
            (void)before->GET_PROPERTY(&n_d2con_line_end, end);
        effects.line(int16_t(line_piece_nr + k), ends[k][0], ends[k][1], piece_z, &piece_style, end, true);
    }
    for (int16_t nr = circle_piece_nr; nr <= last_nr; ++nr)
        effects.drop(nr);
}

// What is left of a circle or arc; false when an earlier piece could not
// take its new number.
bool keep_circle_pieces(Flute_effects& effects, const Element& el, const GDGVector& v0, const GDGVector& v1,
                        const GDGVector& v2, double rotation, const Element_properties& kept)
{
    Zor_object* const el_z = kept.z;
    const D23bs_styletype_rec& el_style = kept.style;
    zor_node_rec* const third = kept.third;
    const D2con_cir_rec& c = *el.circle;
    GDGArc pieces[2];
    int count = 1;
    if (c.is_arc()) {
        const GDGVector s = c.start_point(), e = c.end_point();
        const double f0 = c.start_point() == c.point_at(0.0) ? 0.0 : 1.0;
        const double l1 = std::fabs(c.fraction_of_point(v1) - f0), l2 = std::fabs(c.fraction_of_point(v2) - f0);
        const bool v1_first = l2 >= l1;
        pieces[0] = piece_of(c, s, v1_first ? v1 : v2, rotation);
        pieces[1] = piece_of(c, v1_first ? v2 : v1, e, rotation);
        count = 2;
    } else {
        // The piece that leaves out the groove around v0.
        const GDGVector o0 = GDGVectorSub(v0, c.center), o1 = GDGVectorSub(v1, c.center),
                        o2 = GDGVectorSub(v2, c.center);
        GDGArc sweep;
        sweep.set_circle(c.center, v2, v1, rotation);
        const bool groove_between = sweep.contains_point(v0) && gdg_points_differ(o0, o1) && gdg_points_differ(o0, o2);
        pieces[0] = piece_of(c, groove_between ? v1 : v2, groove_between ? v2 : v1, rotation);
    }
    for (int16_t k = 0; k < 2; ++k) {
        const int16_t nr = int16_t(circle_piece_nr + k);
        if (k >= count) {
            effects.drop(nr);
            continue;
        }
        if (!effects.renumber_old_piece<D2con_circle>(int16_t(line_piece_nr + k), nr))
            return false;
        D23bs_styletype_rec piece_style;
        piece_style.assign(el_style);
        effects.arc(nr, pieces[k], el_z, &piece_style, third);
    }
    for (int16_t nr : {line_piece_nr, int16_t(line_piece_nr + 1), int16_t(20), last_nr})
        effects.drop(nr);
    return true;
}

// What is left of an ellipse or elliptic arc; false as above.
bool keep_ellips_pieces(Flute_effects& effects, const Element& el, const GDGVector& v0, const GDGVector& v1,
                        const GDGVector& v2, const Element_properties& kept)
{
    Zor_object* const el_z = kept.z;
    const D23bs_styletype_rec& el_style = kept.style;
    zor_node_rec* const third = kept.third;
    const D2con_ellips_rec& e = *el.ellips;
    GDGElliptic pieces[2];
    int count = 1;
    // A piece as the element runs: the counter-clockwise one when its
    // middle lies on the element, else the other.
    const auto piece = [&](const GDGVector& from, const GDGVector& to) {
        GDGElliptic made = elliptic_piece(e, from, to);
        if (e.is_arc() && !on_elliptic(e, made.pm()))
            made = elliptic_piece(e, to, from);
        return made;
    };
    if (e.is_arc()) {
        const GDGVector s = e.start_point(), en = e.end_point();
        const double a0 = along(e, s);
        const bool v1_first = std::fabs(along(e, v2) - a0) >= std::fabs(along(e, v1) - a0);
        pieces[0] = piece(s, v1_first ? v1 : v2);
        pieces[1] = piece(v1_first ? v2 : v1, en);
        count = 2;
    } else {
        // The piece that leaves out the groove around v0.
        const GDGElliptic sweep = elliptic_piece(e, v2, v1);
        const bool groove_between = turn(sweep.start_angle, parameter_of(e, v0)) < sweep.arc_angle;
        pieces[0] = groove_between ? elliptic_piece(e, v1, v2) : elliptic_piece(e, v2, v1);
    }
    for (int16_t k = 0; k < 2; ++k) {
        const int16_t nr = int16_t(20 + k);
        if (k >= count) {
            effects.drop(nr);
            continue;
        }
        if (!effects.renumber_old_piece<D2con_ellips>(int16_t(line_piece_nr + k), nr))
            return false;
        D23bs_styletype_rec piece_style;
        piece_style.assign(el_style);
        effects.ellips(nr, pieces[k], el_z, &piece_style, third);
    }
    for (int16_t nr = line_piece_nr; nr < 20; ++nr)
        effects.drop(nr);
    return true;
}

}  // namespace

bool d2con_flute_crossing(Zor_action* flute, const GDGVector& from, const GDGVector& dir, GDGVector* at)
{
    if (flute == nullptr || at == nullptr)
        return false;
    const Element el = element_of(flute);
    if (el.object == nullptr || !el.object->eval())
        return false;
    const std::optional<GDGVector> x = el.crossing(from, dir, from);
    if (!x)
        return false;
    *at = *x;
    return true;
}

void D2con_macro_flute::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Element el = element_of(this);
    if (!first_exec_on())
        d2con_settle_undone_choice(this, el.object);
    const D2con_point_rec* p_rec = d2con_point_par(this, &n_d2con_macro_flute_p, ok);
    if (p_rec == nullptr || el.object == nullptr) {
        ok = false;
        return;
    }
    const double b = d2con_length_value(select_obj_par(&n_d2con_macro_flute_b));
    const double d = d2con_length_value(select_obj_par(&n_d2con_macro_flute_d));
    const double r = d2con_length_value(select_obj_par(&n_d2con_macro_flute_r));
    if (std::fabs(r) > std::fabs(d) || std::fabs(r) > std::fabs(b) / 2.0) {
        d2con_report(18, "It is not possible to create a circle with this radius", ok);
        return;
    }
    if (std::fabs(d) < least) {
        d2con_report(30, "Length is too small", ok);
        return;
    }
    const world_2d_rec* world = d2con_world_record_of(p_rec->world);
    if (world != nullptr && !world->check_equal_scales()) {
        ok = false;
        return;
    }
    const auto scaled = [&](double v) { return world != nullptr ? world->scale_x_length(v) : v; };
    const double B = scaled(b), Dd = scaled(d), R = scaled(r);
    const double rotation = world != nullptr ? world->a : 0.0;
    const D23bs_an_rec* an = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_macro_flute_an));
    const double theta = (an != nullptr ? d23bs_normalize_angle(an->get_value()) : 0.0) + rotation;
    const GDGVector D(std::cos(theta), std::sin(theta), 0.0), N(-D.y, D.x, 0.0);
    const double sb = B < 0.0 ? -1.0 : 1.0, sd = Dd < 0.0 ? -1.0 : 1.0;
    const GDGVector P = p_rec->get_point();

    // The starts of the middle line and of the flanks' lines.
    zor_node_rec* where = select_enum_par(&n_d2con_macro_flute_flute_point_pos);
    const double shift = where == &n_d2con_flute_point_pos_left ? B / 2.0
                         : where == &n_d2con_flute_point_pos_right ? -B / 2.0
                                                                    : 0.0;
    const GDGVector m = GDGVectorAdd(P, GDGVectorScale(N, shift));
    const GDGVector f1 = GDGVectorAdd(m, GDGVectorScale(N, B / 2.0));
    const GDGVector f2 = GDGVectorAdd(m, GDGVectorScale(N, -B / 2.0));
    const std::optional<GDGVector> c0 = el.crossing(m, D, P), c1 = el.crossing(f1, D, P), c2 = el.crossing(f2, D, P);
    if (!c0 || !c1 || !c2) {
        d2con_report(77, "Point not on object", ok);
        return;
    }
    const GDGVector v0 = *c0, v1 = *c1, v2 = *c2;
    const auto at = [&](double x, double y) {
        return GDGVectorAdd(v0, GDGVectorAdd(GDGVectorScale(D, x), GDGVectorScale(N, y)));
    };
    Flute_effects effects(this, *p_rec);
    Zor_object* z = select_obj_par(&n_d2con_macro_flute_z);
    zor_boolean given = false;
    D23bs_styletype_rec style;
    const auto* spec = dynamic_cast<const D23bs_styletype_rec*>(select_value_par(&n_d2con_macro_flute_spec, given));
    if (spec != nullptr)
        style.assign(*spec);
    effects.adopt(d2con_saved_style(get_unique_nr()), spec);
    const std::unique_ptr<D23bs_styletype_rec> thin(d2con_macro_thin_style(3));

    if (std::fabs(B) < least) {
        // No width: only the axis; the element stays whole.
        const GDGVector v3 = at(Dd, 0.0);
        effects.line(axis_nr, v0, v3, z, thin.get(), &n_d2con_endless_is_midline, false);
        effects.point(3, v3, false);
        if (gdg_points_differ(v0, P))
            effects.point(0, v0, false);
        else
            effects.drop(0);
        for (int16_t nr = 1; nr <= last_nr; ++nr)
            if (nr != 3 && nr != axis_nr)
                effects.drop(nr);
        if (el.object->get_flag(flag_deleted))
            el.object->set_undeleted();
        return;
    }
    const GDGVector v3 = at(Dd, 0.0), v4 = at(Dd, B / 2.0), v5 = at(Dd, -B / 2.0);
    const GDGVector v6 = at(Dd, B / 2.0 - R * sb), v7 = at(Dd, -B / 2.0 + R * sb);
    const GDGVector v8 = at(Dd - R * sd, B / 2.0), v9 = at(Dd - R * sd, -B / 2.0);
    const GDGVector w0 = at(Dd - R * sd, B / 2.0 - R * sb), w1 = at(Dd - R * sd, -B / 2.0 + R * sb);
    const bool round = R > least;
    const GDGVector flank1_end = round ? v8 : v4, flank2_end = round ? v9 : v5;
    // Flanks that run opposite ways did not reach the bottom.
    if (gdg_points_differ(GDGVectorSub(flank1_end, v1).normalized(), GDGVectorSub(flank2_end, v2).normalized())) {
        d2con_report(30, "Length is too small", ok);
        return;
    }
    const GDGVector v[10] = {v0, v1, v2, v3, v4, v5, v6, v7, v8, v9};
    for (int16_t k = 0; k < 10; ++k) {
        const bool hide = (k <= 2 && v[k] == P) || ((k == 4 || k == 5) && round) || (k >= 6 && !round);
        effects.point(k, v[k], hide);
    }
    effects.line(axis_nr, v0, v3, z, thin.get(), &n_d2con_endless_is_midline, false);
    effects.line(flank1_nr, v1, flank1_end, z, &style, &n_d2con_endless_is_limited, true);
    effects.line(flank2_nr, v2, flank2_end, z, &style, &n_d2con_endless_is_limited, true);
    effects.line(bottom_nr, round ? v6 : v4, round ? v7 : v5, z, &style, &n_d2con_endless_is_limited, true);
    if (round) {
        // Each corner is turned about its own centre.
        effects.arc(corner1_nr, corner(w0, v6, v8, rotation), z, &style, &n_d2con_withaxes_no_axes);
        effects.arc(corner2_nr, corner(w1, v9, v7, rotation), z, &style, &n_d2con_withaxes_no_axes);
    } else {
        effects.drop(corner1_nr);
        effects.drop(corner2_nr);
    }

    // What is left of the element keeps the element's own properties.
    Element_properties kept;
    read_properties(el, kept);
    if (el.line != nullptr) {
        keep_line_pieces(effects, el, v1, v2, kept);
    } else if (el.circle != nullptr) {
        if (!keep_circle_pieces(effects, el, v0, v1, v2, rotation, kept)) {
            ok = false;
            return;
        }
    } else if (!keep_ellips_pieces(effects, el, v0, v1, v2, kept)) {
        ok = false;
        return;
    }
    if (first_exec_on() && !get_flag(flag_temporary))
        el.object->set_deleted();
}

// The command ends: a flute that never entered the model (cancelled, or
// failed to close) leaves its element whole and drawn as it was before.
// An edit ends with the flute in the model and its element hidden.
void D2con_macro_flute::POST_ACTION(const Dbm_reason*)
{
    d2con_drop_saved_style(get_unique_nr());
    d2con_forget_choice(this);
    if (!first_exec_on() || d2con_core_display().dialog_edits())
        return;
    Zor_object* element = element_of(this).object;
    if (element == nullptr || !element->deleted_on())
        return;
    element->set_undeleted();
    basic_display().reeval_or_draw_first_time(element);
}
