// The layout of a dimension's terminators and text, and its inverse for
// texts placed at an absolute point.

#include "v2uru_core/s_measure_layout.h"

#include "v2uru_core/s_measure_geometry.h"

#include "d2con_values/s_world_2d_rec.h"

#include <cmath>
#include <numbers>

namespace {

// Works out where a dimension's text, leader and terminators go, and turns a text placed at a
// point back into the stored displacement. v2uru_measure_layout first asks for the terminator
// layout, whose text case and places steer everything after it. One Layout_steps object then
// carries the working values through a placing step for the kind, a displacement step if the text
// was moved, and a final shift above or below the line. The placing step must run first, because
// the later ones read the anchor, direction and text angle it leaves. v2uru_measure_text_offset
// undoes these steps in reverse order.
constexpr double pi = std::numbers::pi;

double distance(const GDGVector& p, const GDGVector& q) { return std::hypot(p.x - q.x, p.y - q.y); }
double cross(const GDGVector& p, const GDGVector& q) { return p.x * q.y - p.y * q.x; }
double angle_of(const GDGVector& d) { return v2uru_atan2(d.y, d.x); }
GDGVector unit(double angle) { return {std::cos(angle), std::sin(angle), 0.0}; }
GDGVector moved(const GDGVector& p, double length, double angle)
{
    return {p.x + length * std::cos(angle), p.y + length * std::sin(angle), p.z};
}
// True for directions in the left half of the circle, where text would read upside down. Callers
// then turn the text by pi, or start it at the other end of its box.
bool upside_down(double t) { return v2uru_angle_in_sector(t, pi / 2.0, 3.0 * pi / 2.0); }

bool angle_kind(measure_kind k)
{
    return k == measure_kind::angle3points || k == measure_kind::angle2lines || k == measure_kind::anglesector ||
           k == measure_kind::arclength;
}

bool framed(const control_rec& c) { return c.measkind == 4 || c.measkind == 5; }

// Foot of the perpendicular from p on the infinite line through a and b, so t is not clamped to
// 0..1. A line shorter than 0.00001 has no usable direction and would divide by almost zero, hence
// the fallback to a.
GDGVector foot_on(const GDGVector& p, const GDGVector& a, const GDGVector& b)
{
    const GDGVector d = b - a;
    const double l2 = d.x * d.x + d.y * d.y;
    if (std::sqrt(l2) < 0.00001)
        return a;
    const double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / l2;
    return {a.x + t * d.x, a.y + t * d.y, 0.0};
}

// The text case's default direction for a kind: the stored direction for
// mode 'p', for a dimension of no length and for the angle kinds.
double direction_of(const measure_rec& m, bool with_angle_kinds)
{
    if (m.angle_mode == 'p' || m.p4 == m.p5 || (with_angle_kinds && angle_kind(m.kind)))
        return m.a;
    return angle_of(m.p5 - m.p4);
}

// The anchor that the layout gives the measure (step 4 of the layout).
GDGVector anchor_of(const measure_rec& m, const world_2d_rec& world, const V2uru_terminator_layout& tl, double I)
{
    const double s = world.scale;
    switch (m.kind) {
    case measure_kind::radiusofsect:
        // These anchors must agree with those set by place_radius_of_sector, or an offset computed
        // here would not lead back to the same text point. The 0.01 keeps a dimension line ending
        // on the arc itself in the outside case.
        if (m.radius - 0.01 > m.line_dist) {
            if (m.p2 == m.p5)
                return GDGVector((m.p3.x + m.p4.x) / 2.0, (m.p3.y + m.p4.y) / 2.0, 0.0);
            const double w = tl.box_width + 3.75 + (framed(m.control) ? tl.height : 0.0);
            return moved(m.p4, -w / 2.0 / s, I);
        }
        return moved(m.p4, 3.75 / s, I);
    case measure_kind::angle3points:
    case measure_kind::angle2lines:
    case measure_kind::anglesector:
    case measure_kind::arclength: return moved(m.p3, m.radius, I);
    case measure_kind::relative0: return m.p5;
    default: return moved(m.p4, distance(m.p4, m.p5) / 2.0, I);
    }
}

}  // namespace

// Returns the displacement in the dimension's own directions: x along it, y across it. An absolute
// point is converted through the view first, and if that conversion fails the raw value is used as
// it stands. A displacement of exactly (0, 0) counts as not given, so the text then gets its
// automatic place.
GDGVector v2uru_measure_text_position(const measure_rec& m, const world_2d_rec& world, bool* given)
{
    GDGVector d = m.trans;
    if (m.trans_absolute) {
        GDGVector p = m.trans;
        world.view_to_intern(&p);
        if (!v2uru_measure_world_to_local(m, world, p.x, p.y, &d))
            d = m.trans;
    }
    *given = !(d.x == 0.0 && d.y == 0.0);
    return d;
}

// Decides whether the text fits between the terminators. Text case 2 means between them, 1 beyond
// p4, 3 beyond p5, and 0 leaves the choice to the placing step of the kind. Sizes are drawing
// sizes, so model distances are multiplied by world.scale before they are compared.
V2uru_terminator_layout v2uru_measure_terminator_layout(const measure_rec& m, const world_2d_rec& world,
                                                        const V2uru_text_metrics& text)
{
    V2uru_terminator_layout r;
    const control_rec& c = m.control;
    bool given = false;
    v2uru_measure_text_position(m, world, &given);
    r.first_place = c.first_pos;
    r.second_place = c.second_pos;
    const bool normal = c.symetrie == 0;
    // With symetrie set only one end may carry a place, and the first one wins. The preset chain
    // below relies on this when it looks at the second place only after the first.
    if (!normal && r.first_place != 0 && r.second_place != 0)
        r.second_place = 0;
    int preset = 0;
    if (!normal) {
        if (r.first_place == 1)
            preset = 2;
        else if (r.first_place == 2)
            preset = 1;
        else if (r.second_place == 1)
            preset = 2;
        else if (r.second_place == 2)
            preset = 3;
    }
    r.width = text.width;
    r.height = std::fabs(text.height);
    r.gap = 0.3 * r.height;
    r.box_height = r.height;
    r.box_width = r.width;
    double extra = 0.0;
    // Each frame kind widens the box and may reserve extra room in the fit test. With a text
    // height of 3 the gap is 0.9, so measkind 4 gives a box height of 4.8, a box 1.8 wider than
    // the text, and 4.8 of extra room.
    switch (c.measkind) {
    case 4:
        r.box_height += 2 * r.gap;
        r.box_width += 2 * r.gap;
        extra += r.height + 2 * r.gap;
        break;
    case 5:
        r.box_height += 2 * r.gap;
        r.box_width += 3 * r.gap;
        extra += r.height + 2 * r.gap;
        break;
    case 3:
        r.box_height += 2 * r.gap;
        r.box_width += (c.meassymbol == 4 ? 4 : 2) * r.gap;
        extra += 2 * r.gap;
        break;
    default:
        if (c.box == 1 || c.box == 2)
            r.box_height += r.gap / 2.0;
        break;
    }
    if (m.kind == measure_kind::arclength)
        r.box_width += 1.25 * r.height;
    r.text_outside = false;
    // A preset fixes the text case without measuring the room. The box sizes are already filled in
    // by now, which matters because the placing steps read them whatever the case.
    if (preset == 1 || preset == 3) {
        r.text_outside = true;
        r.text_case = preset;
        return r;
    }
    if (preset == 2) {
        r.text_case = 2;
        return r;
    }
    // Room the text needs between the ends. A box 10 wide without extra needs 17.5: a distance of
    // 20 takes the text inside, 15 only if the text was moved by hand and symetrie is 0, since
    // need then drops to 12.5, and at 5 or less the text goes outside.
    double need = r.box_width + 7.5 + extra;
    const double g = distance(m.p4, m.p5) * world.scale;
    switch (m.kind) {
    case measure_kind::plc1plc2:
    case measure_kind::diamofcircle:
    case measure_kind::chain:
    case measure_kind::relative1:
        if (g <= 5.0) {
            r.first_place = r.second_place = 2;
            r.text_outside = true;
            r.text_case = 3;
        } else if (g > need) {
            r.text_case = 2;
        } else if (need -= 5.0; g > need && normal && given) {
            r.text_case = 2;
        } else {
            r.text_outside = true;
            r.text_case = 3;
            if (normal) {
                // An end set explicitly to place 1 keeps it; the other values become 2, which
                // v2uru_measure_layout reads as a terminator that is not inside.
                if (r.first_place != 1)
                    r.first_place = 2;
                if (r.second_place != 1)
                    r.second_place = 2;
            }
        }
        break;
    case measure_kind::angle3points:
    case measure_kind::angle2lines:
    case measure_kind::anglesector:
    case measure_kind::arclength:
        if (g <= 5.0) {
            // The text case has to be taken from the places before the next line overwrites both
            // of them with 2.
            r.text_case = normal || r.first_place != 0 || r.second_place == 0 ? 1 : 3;
            r.first_place = r.second_place = 2;
            r.text_outside = true;
        } else if (g > need) {
            r.text_case = 2;
        } else if (need -= 5.0; g > need && normal && given) {
            r.text_case = 2;
        } else {
            r.text_outside = true;
            if (normal) {
                r.first_place = r.second_place = 2;
                r.text_case = 1;
            } else {
                r.text_case = r.first_place == 0 && r.second_place != 0 ? 3 : 1;
            }
        }
        break;
    case measure_kind::radiusofsect:
        r.text_outside = m.line_dist >= m.radius;
        r.text_case = 0;
        break;
    default: r.text_case = 0; break;
    }
    return r;
}

namespace {

// One layout worked out in steps: the measure, the text's sizes and the
// values the steps work out in turn.
struct Layout_steps {
    const measure_rec& m;
    const world_2d_rec& world;
    const V2uru_text_metrics& text;
    const control_rec& c;
    const V2uru_reference_angles& ref;
    V2uru_measure_layout& out;
    const V2uru_terminator_layout& tl;
    bool is_angle = false;
    bool given = false;
    bool fr = false;
    double s = 0, h = 0, bw = 0, R = 0;
    double t = 0, t0 = 0, I = 0, O = 0, P = 0;
    GDGVector tp{};
    GDGVector L{};

    void place_radius_of_sector();
    void place_angle();
    void place_relative0();
    void place_linear();
    void displace();
    void shift_by_text_position();
};

void Layout_steps::place_radius_of_sector()
{
    const double len = distance(m.p3, m.p4) * s;
    out.text_outside = true;
    double off;
    if (R - 0.01 > m.line_dist) {
        out.first_inside = false;
        out.second_inside = true;
        const double w = bw + 3.75;
        // The text is centred between p3 and p4 if it fits, else pushed back so that it ends 3.75
        // before p4. With len 30 and bw 10, w is 13.75 and the text starts 10 from p3, leaving 10
        // on both sides.
        off = len > w ? (len - bw) / 2.0 : len - w - (fr ? h : 0.0);
        if (m.p2 == m.p5) {
            tp = m.p3;
            out.anchor = GDGVector((m.p3.x + m.p4.x) / 2.0, (m.p3.y + m.p4.y) / 2.0, 0.0);
        } else {
            tp = m.p4;
            off = -w - (fr ? h : 0.0);
            out.anchor = moved(m.p4, off / 2.0 / s, I);
        }
    } else {
        out.first_inside = true;
        out.second_inside = false;
        off = 3.75 + (fr ? h : 0.0);
        tp = m.p4;
        out.anchor = moved(m.p4, 3.75 / s, I);
    }
    if (upside_down(I))
        off += bw;
    out.text_at_first_end = true;
    tp = moved(tp, off / s, I);
}

// The text of an angle or arc length: on the arc where it was moved near
// it, else by the terminators' places.
void Layout_steps::place_angle()
{
    out.anchor = moved(m.p3, R, I);
    if (given) {
        // The displacement is turned out of the p4-p5 direction and freed of the world's scales,
        // because scale_rotate_vector applies the world's rotation and scales again.
        const double J = angle_of(m.p4 - m.p5) - world.a;
        double vx = (O * std::cos(J) - P * std::sin(J)) / world.scale_x;
        double vy = (O * std::sin(J) + P * std::cos(J)) / world.scale_y;
        double ix = 0.0, iy = 0.0;
        world.scale_rotate_vector(vx, vy, &ix, &iy);
        out.arc_text_point = GDGVector(out.anchor.x + ix, out.anchor.y + iy, 0.0);
        // The moved text counts as lying on the arc when its distance from the centre p3 differs
        // from the arc's by no more than one text height. It then follows the tangent at its own
        // position, and otherwise takes the reference direction r0.
        if (h / s >= std::fabs(distance(m.p3, m.p4) - distance(m.p3, out.arc_text_point))) {
            out.text_on_arc = true;
            t = angle_of(out.arc_text_point - m.p3) - pi / 2.0;
            if (v2uru_angle_in_sector(t, ref.r90 - world.a, ref.r270 - world.a))
                t += pi;
        } else {
            t = ref.r0;
        }
    } else {
        t = m.a - pi / 2.0;
    }
    // Kept from before the readability turn, because displace goes back to this direction when it
    // centres a moved text on the anchor.
    t0 = t;
    if (upside_down(t))
        t += pi;
    double off = 0.0;
    const double w = bw + 3.75 + (fr ? 1.5 * h : 0.0);
    if (tl.text_case == 2) {
        off = -bw / 2.0;
        if (c.symetrie == 1) {
            tp = tl.first_place != 0 || tl.second_place == 0 ? m.p5 : m.p4;
            t = angle_of(tp - m.p3) - pi / 2.0;
            if (upside_down(t))
                t += pi;
        } else {
            tp = out.anchor;
        }
    } else if (tl.text_case == 3) {
        tp = m.p5;
        I = angle_of(m.p5 - m.p3);
        // The text stands tangent to the arc at the middle of its own stretch, so the direction
        // advances by half the angle that w covers. With R 100, w 20 and s 1 that is 0.1 radians
        // past p5. The point then steps back w / 2 along the tangent towards p5, from where off is
        // counted.
        if (R / w >= 1.0) {
            I += (w / s / R) / 2.0;
            tp = moved(moved(m.p3, R, I), w / 2.0 / s, I - pi / 2.0);
        }
        off = -(bw + 3.75) - (fr ? 1.5 * h : 0.0);
        t = I - pi / 2.0;
        if (upside_down(t)) {
            t += pi;
            off = 3.75 + (fr ? 1.5 * h : 0.0);
        }
    } else {
        out.text_at_first_end = true;
        tp = m.p4;
        I = angle_of(m.p4 - m.p3);
        if (R / w >= 1.0) {
            I -= (w / s / R) / 2.0;
            tp = moved(moved(m.p3, R, I), w / 2.0 / s, I + pi / 2.0);
        }
        off = 3.75 + (fr ? h : 0.0);
        t = I - pi / 2.0;
        if (upside_down(t)) {
            t += pi;
            off = -(bw + 3.75) - (fr ? 1.5 * h : 0.0);
        }
    }
    tp = moved(tp, off / s, t);
}

void Layout_steps::place_relative0()
{
    out.text_outside = false;
    out.first_inside = out.second_inside = true;
    const GDGVector w = m.p5 - m.p2;
    const double lw = std::hypot(w.x, w.y);
    const GDGVector back(w.x + std::cos(t), w.y + std::sin(t), 0.0);
    // Tells whether the text runs towards p2 by checking if one unit along t shortens the vector
    // from p2 to p5. For w = (10, 0), t = 0 gives 11 and a gap of 2.5; t = pi gives 9, so the box
    // width is added and the whole text still lies beyond p5.
    const double g = lw > std::hypot(back.x, back.y) ? bw + 2.5 : 2.5;
    const GDGVector u = lw > 0.0 ? GDGVector(w.x / lw, w.y / lw, 0.0) : unit(m.a);
    tp = GDGVector(m.p5.x + g / s * u.x + 2.5 / s * std::sin(t), m.p5.y + g / s * u.y - 2.5 / s * std::cos(t), 0.0);
    out.anchor = m.p5;
}

// A distance, diameter or chain: by the terminators' places along the
// measure line.
void Layout_steps::place_linear()
{
    out.anchor = moved(m.p4, distance(m.p4, m.p5) / 2.0, I);
    double off = 0.0;
    // In case 2 the text is centred on the anchor, or on one end when symetrie is 1. In case 3 it
    // starts 3.75 past p5. Otherwise it ends 3.75 before p4, so a box 10 wide starts 13.75 before
    // it. A framed text keeps one more text height of distance.
    if (tl.text_case == 2) {
        off = -bw / 2.0;
        tp = c.symetrie == 1 ? (tl.first_place != 0 ? m.p5 : m.p4) : out.anchor;
    } else if (tl.text_case == 3) {
        tp = m.p5;
        off = 3.75 + (fr ? h : 0.0);
    } else {
        tp = m.p4;
        off = -(bw + 3.75) - (fr ? h : 0.0);
        out.text_at_first_end = true;
    }
    if (upside_down(I))
        off += bw;
    tp = moved(tp, off / s, I);
}

// A text moved by the user: the leader from the anchor to it, and the
// text beside the leader's end.
void Layout_steps::displace()
{
    out.displaced = true;
    GDGVector S1, S2;
    if (m.kind == measure_kind::relative0) {
        tp = m.p5;
        S1 = m.p2;
        S2 = m.p5;
        I = angle_of(m.p5 - m.p2);
    } else {
        if (is_angle) {
            t = t0;
            I = angle_of(m.p4 - m.p5);
        }
        tp = moved(out.anchor, -bw / 2.0 / s, t);
        S1 = m.p4;
        S2 = m.p5;
        // The ends are swapped for a line running to the left, so that the sign of the cross
        // products below means the same side of the text in either direction.
        if (upside_down(I))
            std::swap(S1, S2);
    }
    out.leader_end = GDGVector(out.anchor.x + O * std::cos(I) - P * std::sin(I),
                               out.anchor.y + O * std::sin(I) + P * std::cos(I), 0.0);
    L = out.leader_end;
    if (c.measkind == 0 || c.measkind == 1 || c.measkind == 2) {
        const double b = angle_of(out.leader_end - out.anchor);
        // For these kinds the drawn leader stops short of the text by 1.5 in view size. Both
        // components are reduced towards the anchor, whichever way the leader points.
        const double step = world.unview_scale(1.5);
        L.x -= (L.x > out.anchor.x ? 1.0 : -1.0) * step * std::fabs(std::cos(b));
        L.y -= (L.y > out.anchor.y ? 1.0 : -1.0) * step * std::fabs(std::sin(b));
    }
    const GDGVector foot = m.kind == measure_kind::relative0 ? foot_on(out.leader_end, m.p2, m.p5)
                                                             : foot_on(out.leader_end, m.p4, m.p5);
    const double dir = out.anchor == out.leader_end ? 0.0 : angle_of(out.leader_end - out.anchor);
    const bool near = !is_angle && distance(out.leader_end, foot) <= (h + 0.00001) / s;
    if (near) {
        tp = moved(tp, O, I);
        // Clearing P makes shift_by_text_position treat the text like one on the line, so it gets
        // the normal place above, on or below it.
        P = 0.0;
        double W = 0.0;
        // W carries the line on to the edge of the text farther from the anchor. Equal cosines
        // normally mean that text and line run the same way, but pi / 2 and -pi / 2 both have
        // cosine 0. A line pointing straight down is therefore tested separately and handled as
        // running against its text.
        if (std::fabs(std::cos(I) - std::cos(t)) < 0.00001) {
            if (std::fabs(v2uru_reduce_angle(I + pi / 2.0)) < 1e-9 ||
                std::fabs(v2uru_reduce_angle(I + pi / 2.0) - 2.0 * pi) < 1e-9)
                W = O <= 0.0 ? (fr ? -(bw + h) : -(bw + 1.0)) : (fr ? -h : 0.0);
            else
                W = O > 0.0 ? (fr ? bw + h : bw + 1.0) : (fr ? -h : 0.0);
        } else {
            W = O < 0.0 ? -bw - (fr ? h : 0.0) : (fr ? h : 0.0);
        }
        out.leader_end = moved(tp, W / s, I);
        L = out.leader_end;
    } else {
        if (is_angle && out.text_on_arc) {
            const GDGVector d = out.arc_text_point - m.p3;
            const double l = std::hypot(d.x, d.y);
            if (l > 0.0)
                tp = tp + (GDGVector(m.p3.x + R * d.x / l, m.p3.y + R * d.y / l, 0.0) - out.anchor);
        } else {
            tp = GDGVector(tp.x + O * std::cos(I) - P * std::sin(I), tp.y + O * std::sin(I) + P * std::cos(I),
                           tp.z);
        }
        if (is_angle) {
            if (cross(out.leader_end - out.anchor, S2 - S1) < 0.0 && !out.text_on_arc)
                tp = moved(tp, (h + 2.5) / s, dir);
        } else if (m.kind == measure_kind::relative0) {
            if (O < 0.0 && P < 0.0)
                tp = moved(tp, h / s, dir);
        } else if (cross(S1 - out.leader_end, S2 - out.leader_end) < 0.0) {
            // A negative cross product means the leader end lies below the line: with S1 (0, 0),
            // S2 (10, 0) and the end at (5, -5) it is -50. The text rises from its baseline, so it
            // is pushed one text height further out to keep clear of the leader.
            tp = moved(tp, h / s, dir);
        }
    }
    // The leader end lies outside the sector between the rays from p3 through p4 and p5. The
    // leader then starts at the nearer end of the arc, but only if that end's terminator is shown;
    // otherwise the anchor stays.
    if (is_angle && (cross(m.p3 - out.leader_end, m.p4 - out.leader_end) < 0.0 ||
                     cross(m.p3 - out.leader_end, m.p5 - out.leader_end) > 0.0)) {
        const double d5 = distance(out.leader_end, m.p5), d4 = distance(out.leader_end, m.p4);
        if (d5 >= d4 && c.first_show)
            out.anchor = m.p4;
        else if (d5 < d4 && c.second_show)
            out.anchor = m.p5;
    }
}

// The text above, on or below its line as the measure's text position
// asks, with room for a stacked tolerance.
void Layout_steps::shift_by_text_position()
{
    double tol = 0.0;
    if (text.stacked_tolerance)
        tol = std::fabs(2.0 * h / text.frame_factor + h / 4.0 - h);
    // A text moved away from the line is left where the user put it, apart from tolerance room
    // when it lies below. All others shift across the text direction: for t = 0, s = 1, a box
    // height of 3 and no tolerance, mtpos 1 lowers it by 4, 2 by 1.5, and other values raise it by
    // 1.
    if (!given || P == 0.0 || out.text_on_arc) {
        switch (c.mtpos) {
        case 1: tp = GDGVector(tp.x + (tol + (tl.box_height + 1.0) / s) * std::sin(t),
                               tp.y - (tol + (tl.box_height + 1.0) / s) * std::cos(t), tp.z);
            break;
        case 2: tp = GDGVector(tp.x + (tl.box_height / 2.0) / s * std::sin(t),
                               tp.y - (tl.box_height / 2.0) / s * std::cos(t), tp.z);
            break;
        default: tp = GDGVector(tp.x - 1.0 / s * std::sin(t), tp.y + 1.0 / s * std::cos(t), tp.z); break;
        }
    } else if (P < 0.0) {
        tp = GDGVector(tp.x + tol * std::sin(t), tp.y - tol * std::cos(t), tp.z);
    }
}

}  // namespace

V2uru_measure_layout v2uru_measure_layout(const measure_rec& m, const world_2d_rec& world,
                                          const V2uru_text_metrics& text, double text_angle)
{
    V2uru_measure_layout out;
    const V2uru_reference_angles& ref = v2uru_angle_globals();
    out.terminators = v2uru_measure_terminator_layout(m, world, text);
    Layout_steps st{m, world, text, m.control, ref, out, out.terminators};
    const V2uru_terminator_layout& tl = out.terminators;
    st.s = world.scale;
    st.is_angle = angle_kind(m.kind);
    st.t = text_angle;
    out.text_outside = tl.text_outside;
    out.first_inside = tl.first_place != 2;
    out.second_inside = tl.second_place != 2;
    st.I = direction_of(m, true);
    const GDGVector disp = v2uru_measure_text_position(m, world, &st.given);
    st.O = disp.x;
    st.P = disp.y;
    st.fr = framed(m.control);
    st.h = tl.height;
    st.bw = tl.box_width;
    st.R = m.radius;
    st.t0 = st.t;

    switch (m.kind) {
    case measure_kind::radiusofsect: st.place_radius_of_sector(); break;
    case measure_kind::angle3points:
    case measure_kind::angle2lines:
    case measure_kind::anglesector:
    case measure_kind::arclength: st.place_angle(); break;
    case measure_kind::relative0: st.place_relative0(); break;
    case measure_kind::plc1plc2:
    case measure_kind::diamofcircle:
    case measure_kind::chain:
    case measure_kind::relative1: st.place_linear(); break;
    // Kinds without a placing step return with only the terminator results and the unchanged text
    // angle; anchor, leader and text point are not set here.
    default:
        out.text_angle = st.t;
        return out;
    }

    out.leader_end = out.anchor;
    st.L = out.leader_end;
    if (st.given)
        st.displace();
    st.shift_by_text_position();
    // The shortened end replaces the full one only now, after the side tests in displace have used
    // the full one.
    if (st.given)
        out.leader_end = st.L;
    out.text_point = st.tp;
    out.text_angle = st.t;
    return out;
}

// Finds the displacement that would make the layout put the text at tp. Returns false and leaves
// *displacement untouched when the measure has no displacement so far. The result is in model
// units along and across the direction I.
bool v2uru_measure_text_offset(const measure_rec& m, const world_2d_rec& world, const V2uru_text_metrics& text,
                               double text_angle, GDGVector tp, GDGVector* displacement)
{
    const V2uru_terminator_layout tl = v2uru_measure_terminator_layout(m, world, text);
    const double s = world.scale, t = text_angle, h = tl.height;
    const double I = direction_of(m, false);
    bool given = false;
    v2uru_measure_text_position(m, world, &given);
    const GDGVector anchor = anchor_of(m, world, tl, I);
    GDGVector foot;
    bool near = false;
    if (given) {
        foot = distance(m.p4, m.p5) < 0.00001 ? m.p4 : foot_on(tp, m.p4, m.p5);
        near = distance(tp, foot) <= (h + 0.00001) / s;
    }
    // Takes back the shift across the line that shift_by_text_position gives to a text on or near
    // it, with the same amounts in the opposite direction.
    if (!given || near) {
        switch (m.control.mtpos) {
        case 1: tp = moved(tp, (tl.box_height + 1.0) / s, t + pi / 2.0); break;
        case 2: tp = moved(tp, (tl.box_height / 2.0) / s, t + pi / 2.0); break;
        default: tp = moved(tp, 1.0 / s, t - pi / 2.0); break;
        }
        if (!given)
            return false;
    }
    // A baseline text is placed from p5 along its witness line.
    const GDGVector start = m.kind == measure_kind::relative0 ? m.p5 : moved(anchor, -tl.box_width / 2.0 / s, t);
    GDGVector S1 = m.kind == measure_kind::relative0 ? m.p2 : m.p4;
    GDGVector S2 = m.p5;
    if (upside_down(I))
        std::swap(S1, S2);
    const double dir = start == tp ? 0.0 : angle_of(tp - start);
    near = distance(tp, foot) <= (h + 0.00001) / s;
    // Near the line the layout ignores the part across it, so only the part along it is returned
    // and y is 0.
    if (near) {
        // The part along the line by the dot product, which holds for a
        // dimension line parallel to the y axis too.
        const GDGVector d = tp - start;
        *displacement = GDGVector(d.x * std::cos(I) + d.y * std::sin(I), 0.0, 0.0);
        return true;
    }
    // Takes back the text height that displace adds below the line. For a displacement of (0, -10)
    // with h 3 and s 1 the layout puts the text at -13, and this step brings it back to -10.
    if (cross(S1 - tp, S2 - tp) < 0.0)
        tp = moved(tp, -h / s, dir);
    const GDGVector d = tp - start;
    *displacement = GDGVector(d.x * std::cos(I) + d.y * std::sin(I), d.y * std::cos(I) - d.x * std::sin(I), 0.0);
    return true;
}
