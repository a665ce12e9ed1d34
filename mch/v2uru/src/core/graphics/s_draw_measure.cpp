// The entry of the dimension graphics: the text pieces and the layout in
// window units, then by kind the witness lines, the text and the
// dimension line.

#include "v2uru_core/s_draw_measure.h"

#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_services_impl.h"

#include "v2uru_values/s_measure_text.h"
#include "v2uru_values/v_measure_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "dbm/zor_object.h"
#include "grs/grs_font.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Tests the numeric range of the enumeration, so reordering or inserting values in measure_kind
// changes which kinds take the angular path.
bool angular(measure_kind k)
{
    const auto n = static_cast<uint32_t>(k);
    return n >= 3 && n <= 7;
}

}  // namespace

// Converts p4 and a point one model unit away and normalises the difference, so turns and
// mirrorings of the window are included. If both land on the same window point, the fallback
// assumes y running down.
Point V2uru_measure_drawing::dir(double angle) const
{
    const GDGVector o = m.p4;
    const Point a = w(o), b = w(GDGVector(o.x + std::cos(angle), o.y + std::sin(angle), 0.0));
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l == 0.0)
        return {std::cos(angle), -std::sin(angle)};
    return {(b.x - a.x) / l, (b.y - a.y) / l};
}

// L() takes lengths on the drawing, such as the 2.5 of an arrowhead; model lengths must be
// multiplied by the world scale first.
double V2uru_measure_drawing::model_length(double l) const { return L(l * world.scale); }

bool v2uru_draw_measure(Zor_object* object, const V2uru_measure_rec& record, const V2uru_output& out)
{
    // Rounding noise just below zero is accepted: -0.00005 is still drawn, while -0.001 makes the
    // call fail before the pen is touched.
    if (record.norm < -0.0001)
        return false;
    const world_2d_rec& world = v2uru_measure_world(record);
    const V2uru_measure_drawing d{out, record, world};
    out.pen(0.25, 1);
    // A null object counts as a result.
    const bool not_result = object != nullptr && !object->is_result();

    // This kind is a single thick line from p4 to p5, without text or witness lines. It succeeds
    // even when there is no driver to draw on.
    if (record.kind == measure_kind::cotab) {
        out.pen(0.7, 1);
        const Point a = d.w(record.p4), b = d.w(record.p5);
        if (out.driver != nullptr)
            out.driver->line_deferred(&a, &b);
        return true;
    }

    const V2uru_measure_texts parts = v2uru_measure_text_parts(record, record);
    const double h = parts.height.value_or(0.0);
    // A missing width factor becomes 1, and so does one below 0.1, zero and negative values
    // included, which would squash the text or mirror it.
    double f = parts.proportion.value_or(1.0);
    if (f < 0.1)
        f = 1.0;
    V2uru_text_line text;
    text.f = f;
    text.slant = parts.italic_angle.value_or(0.0);
    text.value = v2uru_format_measure_value(record.control, record.kind, record.norm);
    // An absent part leaves both the string and its flag untouched. The writer goes by the flags,
    // so a part can be present and empty.
    auto take = [](const std::optional<std::string>& part, std::string* into, bool* has) {
        if (part.has_value()) {
            *into = *part;
            *has = true;
        }
    };
    take(parts.pre, &text.pre, &text.has_pre);
    take(parts.fit, &text.fit, &text.has_fit);
    take(parts.symmetric, &text.dev, &text.has_dev);
    take(parts.upper, &text.upper, &text.has_upper);
    take(parts.lower, &text.lower, &text.has_lower);
    take(parts.comment, &text.comment, &text.has_comment);

    // The text reads from left to right.
    double a = record.a;
    // Only the local angle is turned. record.a keeps the measuring direction, which the dimension
    // line still uses.
    if (record.kind == measure_kind::relative0)
        a += pi / 2.0;
    // An angle of 120 degrees becomes 300, the same line read from the other end.
    if (v2uru_angle_in_sector(a, pi / 2.0, 3.0 * pi / 2.0))
        a += pi;

    // Which sides a symmetric or half dimension shows.
    bool first_side = true, second_side = true;
    const control_rec& c = record.control;
    // Just one side is switched off for a symmetric or half dimension. The kinds differ when both
    // positions are 0: an angular one then hides its second side, a straight one its first.
    if (c.symetrie != 0) {
        if (angular(record.kind))
            (c.first_pos == 0 && c.second_pos != 0 ? first_side : second_side) = false;
        else
            (c.first_pos == 0 ? first_side : second_side) = false;
    }

    const V2uru_text_metrics metrics = v2uru_measure_text_metrics(record);
    const V2uru_measure_layout l = v2uru_measure_layout(record, world, metrics, a);
    const V2uru_terminator_layout& tl = l.terminators;
    // From here on these sizes are window lengths, whereas tl and h keep drawing units; the
    // angular call below divides the latter by the scale to get model lengths.
    const double hs = d.L(tl.height), cell = d.L(tl.box_height), Wv = d.L(tl.box_width), gap = d.L(tl.gap);
    const double k = metrics.frame_factor;
    double dshift = 0.0;
    // Height by which stacked deviations rise above the text. Each is h / k high and the lower
    // edge of the upper one lies 0.25 * h above the lower one, so the stack measures (0.25 + 2 /
    // k) * h, which is (2 / k - 0.75) * h more than the text. For k = 2 that is 0.25 * h.
    if (metrics.stacked_tolerance)
        dshift = d.L(h * std::fabs(2.0 / k - 0.75));
    const Point T = d.w(l.text_point), B = d.w(l.anchor), E = d.w(l.leader_end);
    // The layout signals a separate line for the text by keeping its anchor and leader end apart.
    const bool carrier = !(l.anchor == l.leader_end);

    bool r = true;
    switch (record.kind) {
    case measure_kind::relative0:
        // The origin of a relative dimension gets an extra 0, placed beyond p4 in the direction
        // from p1. Its distance is the width of the digit plus 2.5, divided by the scale: a width
        // of 2 at scale 0.5 gives 9 model units. If p1 and p4 coincide, it stays at p4. The normal
        // drawing follows through the fallthrough.
        if (!not_result) {
            const GDGVector D = record.p4 - record.p1;
            const double len = std::hypot(D.x, D.y);
            const double w0 = grs_font_text_width(record.font, "0") * h * f;
            GDGVector at = record.p4;
            if (len > 0.0)
                at = GDGVector(at.x + (w0 + 2.5) / world.scale * D.x / len, at.y + (w0 + 2.5) / world.scale * D.y / len,
                               0.0);
            Point p = d.w(at);
            v2uru_draw_text(out, record.font, "0", &p, l.text_angle, hs, f, text.slant);
        }
        [[fallthrough]];
    case measure_kind::plc1plc2:
    case measure_kind::radiusofsect:
    case measure_kind::diamofcircle:
    case measure_kind::chain:
    case measure_kind::relative1:
    case measure_kind::angle3points:
    case measure_kind::angleofline:
    case measure_kind::angle2lines:
    case measure_kind::anglesector:
    case measure_kind::arclength:
        // The steps are chained, so a failure in one suppresses those after it and becomes the
        // result.
        r = v2uru_draw_witness_lines(d, hs, first_side, second_side) &&
            v2uru_draw_measure_text(d, text, T, B, E, l.arc_text_point, l.text_angle, hs, cell, Wv, gap, dshift, k);
        if (r && angular(record.kind))
            r = v2uru_draw_angular_dimension_line(d, l, carrier, tl.box_width / world.scale, h / world.scale,
                                                  first_side, second_side);
        else if (r)
            r = v2uru_draw_linear_dimension_line(d, l, Wv, hs, carrier, not_result, first_side, second_side);
        break;
    // Other kinds draw nothing, yet still report success.
    default: break;
    }
    return r;
}

// ---- witness lines ---------------------------------------------------------------------------------

void v2uru_draw_witness_arcs(const V2uru_measure_drawing& d)
{
    const V2uru_measure_rec& m = d.m;
    if (m.warc <= 0 || m.warc_points == nullptr)
        return;
    const GDGVector* A = m.warc_points.get();
    // Every arc takes three consecutive points: centre, start and end. The second bound caps the
    // count at max_arcs even if the record claims more.
    for (int i = 0; i < m.warc && i < measure_rec::max_arcs; ++i) {
        GDGVector centre = A[3 * i], from = A[3 * i + 1], to = A[3 * i + 2];
        if (m.kind == measure_kind::radiusofsect) {
            // Lengthened at the end away from P1 by at most 10 degrees.
            const double r = std::hypot(from.x - centre.x, from.y - centre.y);
            if (r > 0.0) {
                // The extension as an angle: one drawing unit along the arc, capped at 10 degrees.
                // At scale 1, a radius of 20 gives 0.05 radians, while a radius of 4 reaches the
                // cap.
                const double e = std::min(1.0 / d.world.scale, r * pi / 18.0) / r;
                if (m.p1 == from) {
                    const double s = std::atan2(from.y - centre.y, from.x - centre.x) - e;
                    from = GDGVector(centre.x + r * std::cos(s), centre.y + r * std::sin(s), 0.0);
                } else {
                    const double s = std::atan2(to.y - centre.y, to.x - centre.x) + e;
                    to = GDGVector(centre.x + r * std::cos(s), centre.y + r * std::sin(s), 0.0);
                }
            }
        }
        v2uru_draw_arc_3p_collectable(d.out, d.w(centre), d.w(from), d.w(to));
    }
}

bool v2uru_draw_witness_lines(const V2uru_measure_drawing& d, double hw, bool first_side, bool second_side)
{
    const V2uru_measure_rec& m = d.m;
    AvoidMultPlotting& plot = avoidMultPlotting();
    const double u1 = d.L(1.0);
    auto draw = [&](Point a, Point b) { plot.drawLine(d.out, a, b, false); };
    // The clip points come in pairs, the start and end of a gap, and must be ordered from a to b:
    // the pen draws up to the first of a pair and resumes at the second. Lines with bends are
    // drawn without gaps.
    auto gapped = [&](const witness_line_rec& w, Point a, Point b, int segment) {
        if (w.nclips > 0 && w.clip_points != nullptr && w.clip_in_use(segment) && w.npoints == 2) {
            Point from = a;
            for (int32_t i = 0; i < w.nclips; ++i) {
                draw(from, d.w(w.clip_points[2 * i]));
                from = d.w(w.clip_points[2 * i + 1]);
            }
            draw(from, b);
        } else {
            draw(a, b);
        }
    };
    // D is not normalised here, so k is a fraction of its length, unlike a step along a unit
    // vector.
    auto scaled = [](Point p, double k, Point D) { return Point{p.x + k * D.x, p.y + k * D.y}; };

    if (m.kind != measure_kind::radiusofsect) {
        for (int side = 1; side <= 2; ++side) {
            const witness_line_rec& w = side == 1 ? m.witness1 : m.witness2;
            if (!(side == 1 ? first_side : second_side) || w.npoints <= 1)
                continue;
            // Short lines are padded with their last point, so the code can always work with four
            // corners.
            Point W[4];
            for (int i = 0; i < 4; ++i)
                W[i] = d.w(w.points[std::min<int>(i, w.npoints - 1)]);
            if (w.npoints == 3)
                W[3] = W[2];
            // D becomes the direction of the last segment that has a length, as the line must
            // cross the dimension line along it.
            Point D;
            if (w.npoints == 4 && !(w.points[2] == w.points[3]))
                D = {W[3].x - W[2].x, W[3].y - W[2].y};
            else if (w.npoints == 2)
                D = {W[1].x - W[0].x, W[1].y - W[0].y};
            else
                D = {W[2].x - W[1].x, W[2].y - W[1].y};
            const double len = std::hypot(D.x, D.y);
            // e is the overshoot beyond the dimension line and f the length of a stub before it,
            // both as fractions of D. With len = 50, u1 = 4 and hw = 14 they are 0.08 and 0.32.
            // For a vanishing segment both stay 0, which avoids the division.
            const double e = len > 0.00001 ? u1 / len : 0.0, f = len > 0.00001 ? (0.5 * u1 + hw) / len : 0.0;
            // Without full witness lines a short stub around the dimension line's end is enough.
            // If that stub would be longer than the last segment, the real line is drawn instead.
            if (m.control.witness || f > 1.0) {
                if (w.npoints == 2) {
                    gapped(w, W[0], scaled(W[1], e, D), 0);
                } else {
                    W[3] = scaled(W[3], e, D);
                    draw(W[0], W[1]);
                    draw(W[1], W[2]);
                    draw(W[2], W[3]);
                }
            } else {
                const Point Q = d.w(side == 1 ? m.p4 : m.p5);
                draw(scaled(Q, -f, D), scaled(Q, e, D));
            }
        }
    } else if (m.witness1.npoints > 1) {
        const witness_line_rec& w = m.witness1;
        Point W[4];
        for (int i = 0; i < 4; ++i)
            W[i] = d.w(w.points[std::min<int>(i, w.npoints - 1)]);
        if (w.nclips > 0 && w.clip_points != nullptr) {
            gapped(w, W[0], W[1], 0);
        } else {
            draw(W[0], W[1]);
            if (w.npoints > 2) {
                draw(W[1], W[2]);
                draw(W[2], W[3]);
            }
        }
    }
    // Arcs that prolong the measured geometry follow the same switch as the full witness lines.
    if (m.warc > 0 && m.control.witness)
        v2uru_draw_witness_arcs(d);
    return true;
}
