// The drawing of texts (see v2uru_display/s_text_graphics.h).

#include "v2uru_display/s_text_graphics.h"

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/v_text_rec.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_settings.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Draws a text record either as straight rows or character by character along a carrier curve,
// depending on whether a carrier is set. Both ways turn model points into window points through
// the record's world, or one shared plain world when it has none, and mask a piece before drawing
// it. The straight way walks the linked columns while a row maximum, shared by the columns, grows,
// and then draws the border with the final maximum. The pen belongs to the canvas, so it is set
// before the output that uses it. The straight way returns whether the block is in view, the
// carrier way whether a character was drawn.
const world_2d_rec& world_of(const V2uru_text_rec& t)
{
    static const world_2d_rec plain;
    const world_2d_rec* w = t.world_record();
    return w != nullptr ? *w : plain;
}

// The italic angle in [0, 2 pi).
double slant_of(const V2uru_text_rec& t)
{
    const auto* a = d23bs_record_of_object<D23bs_an_rec>(t.italic);
    if (a == nullptr)
        return 0.0;
    // Subtracting whole turns with floor also lifts negative angles: -0.5 gives floor(-0.08) = -1
    // and so about 5.78, while 7.0 gives about 0.72.
    return a->get_value() - std::floor(a->get_value() / (2.0 * M_PI)) * 2.0 * M_PI;
}

const D23bs_styletype_rec& default_style()
{
    static const D23bs_styletype_rec style;
    return style;
}

// The clip box of the run's first area, in the run's world: a text whose
// block lies beyond it is not drawn.
bool beyond_clip_box(const V2uru_text_rec& t, const GDGVector& lo, const GDGVector& hi)
{
    const clip_manager_D2con& m = globals_d2con_get_clip_manager();
    const curve_part_rec* area = m.get_window_area();
    // Without an active run that draws annotations, or without an area, nothing counts as beyond,
    // so the caller's own visibility test decides alone.
    if (!m.is_active() || !m.get_annotations_enabled() || area == nullptr)
        return false;
    const world_2d_rec& w = world_of(t);
    // A turned text can swap its corners on either axis, hence the min and max below. The
    // comparisons are strict, so a block that just touches the box is still drawn.
    const GDGVector a = m.to_target_point(w, lo), b = m.to_target_point(w, hi);
    const boxing_rec& box = area->box;
    return box.min.x > std::max(a.x, b.x) || box.min.y > std::max(a.y, b.y) || std::min(a.x, b.x) > box.max.x ||
           std::min(a.y, b.y) > box.max.y;
}

void restore_blanks(stringframe_rec& column)
{
    std::string text(static_cast<const char*>(column.text));
    std::replace(text.begin(), text.end(), '\n', ' ');
    column.text = text.c_str();
}

}  // namespace

bool v2uru_draw_text_rec(V2uru_text_rec& text, V2uru_canvas& c)
{
    return text.carrier != nullptr ? v2uru_draw_text_on_carrier(text, c) : v2uru_draw_text_straight(text, c);
}

void v2uru_draw_text_border_line(const V2uru_text_rec& text, const V2uru_canvas& c, const GDGVector& a,
                                 const GDGVector& b)
{
    const world_2d_rec& w = world_of(text);
    c.line(c.window(w, a), c.window(w, b));
}

bool v2uru_draw_text_straight(V2uru_text_rec& t, V2uru_canvas& c)
{
    const world_2d_rec& w = world_of(t);
    // Points 2 and 6 are opposite corners and span the visibility box; point 0 lies between them
    // and is where the columns and border lines start.
    const GDGVector b2 = t.block_point(2), b6 = t.block_point(6), b0 = t.block_point(0);
    const Point w2 = c.window(w, b2), w6 = c.window(w, b6);
    bool visible = c.box_visible(w2, w6);
    if (visible && beyond_clip_box(t, b2, b6))
        visible = false;
    // Written as a negated comparison so that a NaN height also stops here. A text of almost no
    // height still reports its visibility although nothing is drawn.
    if (!visible || !(std::fabs(t.height) > 0.00001))
        return visible;

    const bool images = d2con_get_control_flag();
    if (t.framed && images) {
        // Shifts the corners by rounded steps along the text's axes. At angle 0, e = 1 and f = 0,
        // so point 0 moves by (1, 1) and point 6 by (-1, 1) in window units, y downwards.
        const double e = v2uru_round(std::cos(t.angle)), f = v2uru_round(std::sin(t.angle));
        const Point w0 = c.window(w, b0);
        const Point p0{w2.x + e - f, w2.y - e - f};
        const Point p1{w0.x + e + f, w0.y + e - f};
        const Point p2{w6.x - e + f, w6.y + e + f};
        const Point p3{p0.x + p2.x - p1.x, p0.y + p2.y - p1.y};
        const Point quad[5] = {p0, p1, p2, p3, p0};
        c.erase_polygon(quad, 5);
    }
    const grs_font_rec* font = v2uru_font(t.get_font());
    const char* font_name = font->get_name();
    c.set_pen(t.color, 4, &default_style());
    const double height = c.model_length(w, t.height);
    const double f = t.width_factor();
    const double slant = slant_of(t);

    const GDGVector u = t.direction(), v = t.row_step();
    const GDGVector s = t.first_row_start(b0, u, v);
    // k keeps the start of the current column while p steps down its rows. edge, below, runs
    // beside them from the block corner and bounds the column masks.
    GDGVector k = s, p = s;
    int32_t max_rows = 1;
    GDGVector edge = b0;
    auto mask_column = [&](const GDGVector& from, const GDGVector& to) {
        const Point quad[4] = {c.window(w, from), c.window(w, from + v * max_rows), c.window(w, to + v * max_rows),
                               c.window(w, to)};
        c.mask_polygon(quad);
    };
    for (stringframe_rec* col = t.lines; col != nullptr; col = col->next) {
        int32_t rows = 1;
        // Has to come before the rows are drawn: it receives the addresses of rows, max_rows and
        // p, which the drawing and the mask then use.
        t.column_start(font, *col, u, &rows, &max_rows, &p);
        const GDGVector left = edge;
        edge = edge + u * col->width;
        const std::string text(static_cast<const char*>(col->text));
        std::size_t begin = 0;
        // Runs one step past the last character so that the final row is drawn without a closing
        // break: "AB\nC" draws "AB" at i = 2 and "C" at i = 4. An empty row draws nothing but
        // still moves p down.
        for (std::size_t i = 0;; ++i) {
            if (i < text.size() && text[i] != '\n' && text[i] != '\r')
                continue;
            if (i > begin) {
                const std::string row = text.substr(begin, i - begin);
                // A fresh point for each row, because drawing the text moves it to the row's end
                // while p must stay at the row's start.
                Point at = c.window(w, p);
                if (!t.framed)
                    c.mask_text(font_name, row.c_str(), at, t.angle, height, f, slant);
                c.text(font_name, row.c_str(), &at, t.angle, height, f, slant, t.mirror);
            }
            p = p + v;
            if (i >= text.size())
                break;
            begin = i + 1;
        }
        if (t.framed && images)
            mask_column(left, edge);
        if (rows > 1)
            restore_blanks(*col);
        k = k + u * col->width;
        p = k;
    }

    if (t.border != v2uru_bordertype::border_none) {
        c.set_pen(t.color, 0, &t.frame_style);
        // Taken after the loop, so the column lines all reach down to the tallest column. With
        // widths 10 and 15 they stand at 0, 10 and 25, and at is left on the right edge for the
        // top and bottom lines.
        const GDGVector e = v * max_rows;
        GDGVector at = b0;
        for (const stringframe_rec* col = t.lines; col != nullptr; col = col->next) {
            v2uru_draw_text_border_line(t, c, at, at + e);
            at = at + u * col->width;
        }
        v2uru_draw_text_border_line(t, c, at, at + e);
        if (t.border == v2uru_bordertype::border_top || t.border == v2uru_bordertype::border_all)
            v2uru_draw_text_border_line(t, c, at, b0);
        if (t.border == v2uru_bordertype::border_bottom || t.border == v2uru_bordertype::border_all)
            v2uru_draw_text_border_line(t, c, at + e, b0 + e);
    }
    return true;
}

bool v2uru_draw_text_on_carrier(V2uru_text_rec& t, V2uru_canvas& c)
{
    if (!(std::fabs(t.height) > 0.00001) || t.carrier == nullptr || t.carrier->count == 0)
        return false;
    const world_2d_rec& w = world_of(t);
    const grs_font_rec* font = v2uru_font(t.get_font());
    const char* font_name = font->get_name();
    c.set_pen(t.color, 4, &default_style());
    const double height = c.model_length(w, t.height);
    const double f = t.width_factor();
    const double slant = slant_of(t);
    const double k = t.height * f;
    const double sign = t.mirror == v2uru_mir::my || t.mirror == v2uru_mir::mxy ? -1.0 : 1.0;
    const GDGCurve& carrier = *t.carrier;
    double u = carrier.parameter_of_point(t.block_point(2));
    const std::string text(t.first_text());
    bool drawn = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int32_t bytes = 1;
        const double a = font->char_width(text.c_str() + i, &bytes);
        // Keeps the loop moving: a length of 0 would make the next line step back and the same
        // character repeat forever. A three-byte character at i = 4 leaves i at 6, and the loop
        // goes on at 7.
        bytes = std::max<int32_t>(bytes, 1);
        const std::string character = text.substr(i, static_cast<std::size_t>(bytes));
        i += static_cast<std::size_t>(bytes - 1);
        const double step = a * k;
        if (bytes == 1 && character[0] == '\n')
            continue;
        // Goes to the middle of the character first, so that the tangent is taken there; the
        // second half and the spacing follow at the end of the loop. With step 4 and spacing 1 the
        // middle lies at length 2 and the next character starts at 5. Blanks advance too.
        u += carrier.parameter_step_for_length(u, sign * step / 2.0);
        if (!(bytes == 1 && character[0] == ' ')) {
            const GDGVector tangent = carrier.tangent_at(u, 1);
            const double phi = GDGVectorAngleXY(tangent);
            const GDGVector dir(std::cos(phi), std::sin(phi), 0.0);
            // Half a step back along the tangent centres the character on the carrier point just
            // found.
            const GDGVector p = carrier.point_at(u, 1) + t.baseline_offset(t.textpos, dir.x, dir.y, t.height) -
                                dir * (sign * step / 2.0);
            const GDGVector across = (t.mirror == v2uru_mir::mx || t.mirror == v2uru_mir::mxy)
                                         ? GDGVector(dir.y, -dir.x, 0.0)
                                         : GDGVector(-dir.y, dir.x, 0.0);
            const GDGVector g = p + dir * (sign * step) + across * t.height;
            const Point pw = c.window(w, p), gw = c.window(w, g);
            if (c.box_visible(pw, gw) && !beyond_clip_box(t, p, g)) {
                Point at = pw;
                c.mask_text(font_name, character.c_str(), at, phi, height, f, slant);
                c.text(font_name, character.c_str(), &at, phi, height, f, slant, t.mirror);
                drawn = true;
            }
        }
        u += carrier.parameter_step_for_length(u, sign * step / 2.0 + sign * t.char_spacing);
    }
    return drawn;
}
