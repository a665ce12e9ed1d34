// Straight and angular dimension lines with their terminators and their
// continuations beyond the witness lines and under an outside text.

#include "v2uru_core/s_draw_measure.h"

#include "v2uru_core/s_measure_geometry.h"

#include "v2uru_values/v_measure_rec.h"

#include "d2con_values/s_world_2d_rec.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr uint32_t none = control_rec::arrow_none, point = control_rec::arrow_point, cross = control_rec::arrow_cross;

// The step k is a length in window units only while u is a unit vector, as d.dir() returns it; a
// negative k steps backwards.
Point plus(Point p, double k, Point u) { return {p.x + k * u.x, p.y + k * u.y}; }

bool is_empty_arrow(uint32_t k) { return k == control_rec::arrow_empty || k == control_rec::arrow_auto_empty; }
bool is_full_arrow(uint32_t k) { return k == control_rec::arrow_full || k == control_rec::arrow_auto_full; }

}  // namespace

// Works in window units throughout: Wv and hs come in already converted. The line between the ends
// is drawn first, then the terminators, then what runs on beyond the ends. U is taken to point
// from A to B, so -U leads outwards at A and +U outwards at B; all signs below rest on that.
bool v2uru_draw_linear_dimension_line(const V2uru_measure_drawing& d, const V2uru_measure_layout& l, double Wv,
                                      double hs, bool carrier, bool not_result, bool first_side, bool second_side)
{
    const V2uru_measure_rec& m = d.m;
    const control_rec& c = m.control;
    AvoidMultPlotting& plot = avoidMultPlotting();
    const V2uru_output& out = d.out;
    Point A = d.w(m.p4), B = d.w(m.p5);
    const Point U0 = d.dir(m.a);
    Point U = U0;
    const double t = d.L(2.5), r = d.L(0.625), cl = d.L(3.0), q = d.L(1.0) + t;
    // A bent radius line follows its own bend instead of the angle m.a. With three points the
    // direction runs from point 0 to point 1, with four from point 1 to point 2.
    if (m.kind == measure_kind::radiusofsect && m.witness1.npoints > 2) {
        const GDGVector& a = m.witness1.points[m.witness1.npoints - 3];
        const GDGVector& b = m.witness1.points[m.witness1.npoints - 2];
        U = d.dir(v2uru_atan2(b.y - a.y, b.x - a.x));
    }
    const bool first_inside = l.first_inside, second_inside = l.second_inside;
    const bool text_outside = l.text_outside, text_first = l.text_at_first_end;

    // A hidden side loses its terminator here, so the code below need not ask for the side again
    // when it draws one.
    uint32_t k1 = first_side ? c.first_arrow : none;
    uint32_t k2 = second_side ? c.second_arrow : none;
    Point A_line = A, B_line = B;
    // A half dimension runs on past its hidden end by the length t, which shows that the line is
    // broken off there.
    if (!first_side && c.symetrie == 1)
        A_line = plus(A, -t, U0);
    if (!second_side && c.symetrie == 1)
        B_line = plus(B, t, U0);
    if (m.kind == measure_kind::radiusofsect)
        k2 = none;
    // The short kinds turn into a point or nothing before the terminators are drawn. At the first
    // end not_result decides; at the second it is a point in either case.
    if (k1 == control_rec::arrow_short_none || k1 == control_rec::arrow_short_point)
        k1 = not_result ? none : point;
    if (k2 == control_rec::arrow_short_none || k2 == control_rec::arrow_short_point)
        k2 = point;

    const bool middle = c.mtpos == 2;
    // A radius gets no line between A and B here, since v2uru_draw_witness_lines() has already
    // drawn its polyline from witness1.
    if (m.kind != measure_kind::radiusofsect) {
        if (c.symetrie == 2) {
            const double dd = std::hypot(B.x - A.x, B.y - A.y);
            if (dd > 0.0 && (!carrier || m.trans.y != 0.0)) {
                // The part drawn reaches half the distance plus half the text width, so that it
                // passes under a centred text. With dd = 100 and Wv = 20, p is 0.6 and the line is
                // 60 long. The test for dd above zero also protects this division.
                const double p = (dd + Wv) / dd / 2.0;
                if (first_side)
                    plot.drawLine(out, A, {A.x + p * (B.x - A.x), A.y + p * (B.y - A.y)}, !middle);
                if (second_side)
                    plot.drawLine(out, B, {B.x + p * (A.x - B.x), B.y + p * (A.y - B.y)}, !middle);
            }
        } else {
            plot.drawLine(out, A_line, B_line, !middle || text_outside);
        }
    }

    auto terminator = [&](uint32_t k, Point at, Point base, bool inside, double point_radius) {
        if (is_empty_arrow(k) || is_full_arrow(k)) {
            plot.drawArrowhead(out, base, at, inside, t / 3.0, is_full_arrow(k), false);
        } else if (k == point) {
            plot.drawCircle(out, at, point_radius);
        } else if (k == cross) {
            // The stroke stands at 45 degrees to the dimension line and is centred on its end,
            // half of cl to either side.
            const Point x = d.dir(m.a + pi / 4.0);
            plot.drawLine(out, plus(at, cl / 2.0, x), plus(at, -cl / 2.0, x), true);
        }
    };
    // relative0 marks its origin with a larger point, whatever arrow the control record asks for.
    // The base lies one unit from A towards B and so gives the arrowhead its direction; at B the
    // base lies the other way.
    terminator(m.kind == measure_kind::relative0 ? point : k1, A, plus(A, 1.0, U), first_inside,
               m.kind == measure_kind::relative0 ? d.L(1.0) : r);
    terminator(k2, B, plus(B, -1.0, U), second_inside, r);

    // With the text between the ends, a tail of length q is needed just where an arrowhead stands
    // outside. Everything after this block deals with an outside text.
    if (!text_outside) {
        if (!first_inside && first_side)
            plot.drawLine(out, plus(A, -q, U), A, true);
        if (!second_inside && second_side)
            plot.drawLine(out, plus(B, q, U), B, true);
        return true;
    }
    // The continuation must carry the whole text with a margin of t before and after it.
    // Inspection frames bulge beyond the text width with their round ends, hence the extra 2 * hs.
    double e = 2.0 * t + Wv;
    if (c.measkind == 4 || c.measkind == 5)
        e += 2.0 * hs;
    if (m.kind == measure_kind::radiusofsect && second_inside)
        e = -e;
    // Here the text stands on a carrier of its own, so the dimension line needs no more than an
    // ordinary tail.
    if (carrier && m.kind != measure_kind::radiusofsect)
        e = q;
    Point O;
    uint32_t kO;
    (void)kO;
    // Picks the end on the text's side. At A the length changes sign to lead outwards, except for
    // a radius, whose sign was settled above.
    if (text_first || !second_side) {
        O = A;
        kO = k1;
        if (m.kind != measure_kind::radiusofsect)
            e = -e;
    } else {
        O = B;
        kO = k2;
        if (second_inside && carrier)
            e = 0.0;
    }
    plot.drawLine(out, O, plus(O, e, U), !middle);
    // The end opposite the text gets a plain tail, unless its arrowhead stands inside or its
    // terminator is a point. Since symetrie is 0, both sides are shown, and text_first alone tells
    // which end is left over.
    if (m.kind != measure_kind::radiusofsect && c.symetrie == 0) {
        double f;
        bool inside;
        if (text_first) {
            O = B;
            kO = k2;
            inside = second_inside;
            f = q;
        } else {
            O = A;
            kO = k1;
            inside = first_inside;
            f = -q;
        }
        if (inside)
            f = 0.0;
        if (kO != point && f != 0.0)
            plot.drawLine(out, O, plus(O, f, U), true);
    }
    return true;
}

// Wb and h are model lengths, unlike the window lengths given to the linear variant, because they
// are compared with the model radius rA. Arcs are given counter-clockwise from p4 to p5, with p3
// as centre.
bool v2uru_draw_angular_dimension_line(const V2uru_measure_drawing& d, const V2uru_measure_layout& l, bool carrier,
                                       double Wb, double h, bool first_side, bool second_side)
{
    const V2uru_measure_rec& m = d.m;
    const control_rec& c = m.control;
    AvoidMultPlotting& plot = avoidMultPlotting();
    const V2uru_output& out = d.out;
    const Point M = d.w(m.p3), A = d.w(m.p4), B = d.w(m.p5);
    const double rA = std::hypot(m.p4.x - m.p3.x, m.p4.y - m.p3.y);
    const double R = d.model_length(rA);
    const double t = d.L(2.5), K = d.L(1.0);
    const double thA = v2uru_atan2(m.p4.y - m.p3.y, m.p4.x - m.p3.x);
    const double thB = v2uru_atan2(m.p5.y - m.p3.y, m.p5.x - m.p3.x);
    const bool middle = c.mtpos == 2;
    // The point is computed in the model and then converted, so a mirrored or scaled window needs
    // no special case.
    auto on_circle = [&](double th) { return d.w(GDGVector(m.p3.x + rA * std::cos(th), m.p3.y + rA * std::sin(th), 0)); };
    auto arc = [&](Point from, Point to) {
        // The arc runs counter-clockwise in the model from `from` to `to`.
        if (middle && out.driver != nullptr)
            out.driver->arc_3p(&M, &from, &to);
        else
            v2uru_draw_arc_3p_collectable(out, M, from, to);
    };
    const bool first_inside = l.first_inside, second_inside = l.second_inside;
    const uint32_t k1 = first_side ? c.first_arrow : none, k2 = second_side ? c.second_arrow : none;

    if (!(m.p4 == m.p5)) {
        if (c.symetrie == 2) {
            // Sixty percent of the sweep is drawn from the visible end. For a sweep of 90 degrees
            // the first side covers 0 to 54 degrees and the second 36 to 90.
            const double sigma = v2uru_sweep_angle(m.p3, m.p4, m.p5);
            if (first_side)
                arc(A, on_circle(thA + 0.6 * sigma));
            else
                arc(on_circle(thA + 0.4 * sigma), B);
        } else {
            arc(A, B);
        }
    }

    auto arc_arrowhead = [&](Point P, bool flag, bool filled) {
        // The base is the radius turned by a quarter, so it lies on the tangent at P. With M at
        // (0,0) and P at (10,0) it is (10,10) when flag is set and (10,-10) otherwise.
        const Point base = flag ? Point{P.x - (P.y - M.y), P.y + (P.x - M.x)} : Point{P.x + (P.y - M.y), P.y - (P.x - M.x)};
        plot.drawArrowhead(out, base, P, true, t / 3.0, filled, false);
    };
    auto terminator = [&](uint32_t k, Point P, double th, bool flag) {
        if (is_empty_arrow(k) || is_full_arrow(k)) {
            arc_arrowhead(P, flag, is_full_arrow(k));
        } else if (k == point) {
            plot.drawCircle(out, P, d.L(0.625));
        } else if (k == cross) {
            const Point x = d.dir(th - pi / 4.0);
            plot.drawLine(out, plus(P, d.L(3.0) / 2.0, x), plus(P, -d.L(3.0) / 2.0, x), true);
        }
    };
    // Window y runs down: a model counter-clockwise turn is clockwise there,
    // which the sense of the base points follows.
    const Point probe = d.dir(0.0), up = d.dir(pi / 2.0);
    // The sign of the cross product tells the handedness of the window: (1,0) and (0,-1) give -1,
    // so y runs down.
    const bool y_down = probe.x * up.y - probe.y * up.x < 0.0;
    terminator(k1, A, thA, y_down ? first_inside : !first_inside);
    terminator(k2, B, thB, y_down ? !second_inside : second_inside);

    // e1 and e2 are the window lengths of the continuations before A and after B; zero draws none.
    double e1 = 0.0, e2 = 0.0;
    bool tangent = false;
    const double run = 1.5 * t + K;
    // As with a straight half dimension, the hidden end is the one that is lengthened.
    if (c.symetrie == 1) {
        (first_side ? e2 : e1) = 1.5 * t;
    } else if (!l.text_outside) {
        if (!first_inside && first_side)
            e1 = run;
        if (!second_inside && second_side)
            e2 = run;
    }
    if (carrier && l.text_outside) {
        if (first_side)
            e1 = run;
        if (second_side)
            e2 = run;
    } else if (l.text_outside) {
        double e = Wb + 3.75 / d.world.scale;
        if (c.measkind == 4 || c.measkind == 5)
            e += 1.5 * h;
        // An arc longer than its radius would turn by more than one radian under the text, so the
        // continuation becomes a straight tangent. With rA = 10 and e = 15 it would turn by 1.5
        // radians.
        tangent = rA < e;
        const double ew = d.model_length(e);
        if (l.text_at_first_end) {
            e1 = ew;
            if (!second_inside && c.symetrie == 0)
                e2 = run;
        } else {
            e2 = ew;
            if (!first_inside && c.symetrie == 0)
                e1 = run;
        }
    }
    // Arc length over radius gives the angle: 20 over R = 100 is 0.2 radians. The new point comes
    // first in the call, because it lies clockwise of A and the arc must run counter-clockwise.
    if (e1 > 0.0 && R > 0.0) {
        if (tangent)
            plot.drawLine(out, A, plus(A, e1, d.dir(thA - pi / 2.0)), !middle);
        else
            arc(on_circle(thA - e1 / R), A);
    }
    if (e2 > 0.0 && R > 0.0) {
        if (tangent)
            plot.drawLine(out, B, plus(B, e2, d.dir(thB + pi / 2.0)), !middle);
        else
            arc(B, on_circle(thB + e2 / R));
    }
    return true;
}
