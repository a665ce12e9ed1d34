// The taper symbol: its axis (a chain line), the triangle that shows where
// the taper narrows and the taper text "1:" with the ratio, a text before
// it, deviations or a fit after it and a comment (see
// v2uru_display/s_symbol_graphics.h).
//
// The text line is laid out here: the pieces one after the other along
// the axis direction, two deviations stacked at the reduced height of
// dimension deviations, the line that carries the text from B to E.

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/s_measure_text.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_optional.h"

#include "dbm/zor_basket.h"
#include "dbm/dbm_optional.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {
// The divisor of deviation heights: 1 when the model's tolerance text
// setting is "normal", else the square root of 2.
double tolerance_divisor()
{
    Dbm_optional_found found;
    if (dbm_optional_set_for_model(&n_v2uru_set_toltextheight_rep, dbm_get_active_basket(), &found) &&
        found.field != nullptr && found.field != &n_v2uru_toltextrep_small)
        return 1.0;
    return 1.4142135623730951;
}
}  // namespace

bool v2uru_draw_cone_symbol(V2uru_symbol_rec& r, D23bs_styletype_rec& style, V2uru_canvas& c)
{
    const world_2d_rec& w = v2uru_symbol_world(r, r.world);
    const double h = r.height_value();
    const double hs = c.paper(h);
    const double alpha = v2uru_symbol_italic_angle(r);
    const double f = r.width_factor();
    const double a = r.angle;
    const grs_font_rec* font = v2uru_font(r.get_font());
    const double k = tolerance_divisor();
    const Point u{std::cos(a), -std::sin(a)};
    const Point n{std::cos(a + M_PI / 2.0), -std::sin(a + M_PI / 2.0)};

    Point s = c.window(w, r.point1);
    s.x += c.model_length(w, r.point2.x);
    s.y -= c.model_length(w, r.point2.y);

    const Point a1{s.x - 0.75 * hs * u.x, s.y - 0.75 * hs * u.y};
    const Point a2{s.x + 3.5 * hs * u.x, s.y + 3.5 * hs * u.y};
    style.set_style(3);
    c.set_pen(r.color, 2, &style);
    c.line(a1, a2);
    style.set_style(1);
    c.set_pen(r.color, 2, &style);

    const double la = 2.5 * hs, lb = 0.75 * hs;
    Point t0, t1, t2;
    if (r.point3.x * r.point3.y > 0.0) {
        t0 = {s.x + la * u.x, s.y + la * u.y};
        t1 = {s.x - lb * std::sin(a), s.y - lb * std::cos(a)};
        t2 = {s.x + lb * std::sin(a), s.y + lb * std::cos(a)};
    } else {
        const double rr = std::hypot(la, lb);
        const double beta = std::acos(la / rr);
        t0 = s;
        t1 = {s.x + rr * std::cos(a - beta), s.y - rr * std::sin(a - beta)};
        t2 = {s.x + rr * std::cos(a + beta), s.y - rr * std::sin(a + beta)};
    }
    const Point outline[4] = {t0, t1, t2, t0};
    c.polyline(outline, 4);

    // The pieces of the text and its width (paper units).
    const control_rec control = r.cone_control ? *r.cone_control : control_rec();
    const posttext_rec post = r.cone_post ? *r.cone_post : posttext_rec();
    double width = 0.0;
    auto fw = [&](const std::string& text) { return font->text_width(text.c_str()); };
    std::string pre;
    if (!r.cone_pre.is_empty()) {
        pre = static_cast<const char*>(r.cone_pre);
        if (control.digits >= 0)
            pre += ' ';
        width += fw(pre) * h * f;
    }
    // The ratio of a text that is not "1:" and a number counts as 0.
    double ratio = 0.0;
    if (std::sscanf(r.text2, "1:%lf", &ratio) != 1)
        ratio = 0.0;
    const std::string value = "1:" + v2uru_format_measure_value(control, measure_kind::nokind, ratio);
    width += fw(value) * h * f;
    std::optional<std::string> fit, dev, upper, lower;
    switch (post.kind) {
    case posttext_rec::pminismax:
        dev = " " + std::string(static_cast<const char*>(post.text1));
        width += (h / k) * fw(*dev) * f;
        break;
    case posttext_rec::pfit:
        fit = " " + std::string(static_cast<const char*>(post.text1));
        width += fw(*fit) * h * f;
        break;
    case posttext_rec::pminandmax: {
        lower = " " + std::string(static_cast<const char*>(post.text1));
        upper = " " + std::string(static_cast<const char*>(post.text2));
        const std::string& longer = upper->size() > lower->size() ? *upper : *lower;
        width += (h / k) * fw(longer) * f;
        break;
    }
    default: break;
    }
    std::optional<std::string> comment;
    if (!r.cone_comment.is_empty()) {
        comment = " " + std::string(static_cast<const char*>(r.cone_comment));
        width += fw(*comment) * h * f;
    }
    width += r.italic_slant() * h;
    if (control.measkind == 4)
        width += 2 * h * 0.3;
    else if (control.measkind == 5)
        width += 3 * h * 0.3;
    else if (control.measkind == 3)
        width += (control.meassymbol == 4 ? 4 : 2) * h * 0.3;
    const double wv = c.paper(width);

    // Where the text starts (T) and the line that carries it (B to E).
    Point t = a2, b = a2, e = a2;
    if (r.cone_text_offset.x != 0.0 || r.cone_text_offset.y != 0.0) {
        double ox = c.paper(r.cone_text_offset.x), oy = c.paper(r.cone_text_offset.y);
        const double one = c.paper(1.0 / (w.scale != 0.0 ? w.scale : 1.0));
        Point p{0.0, 0.0};
        bool on_axis_ahead = false;
        if (std::fabs(r.cone_text_offset.y) >= 5.0) {
            b = s;
        } else {
            oy = 0.0;
            if (ox <= 0.0) {
                b = a1;
            } else {
                b = a2;
                ox -= std::hypot(a2.x - s.x, a2.y - s.y);
                p = {b.x + ox * u.x, b.y + ox * u.y};
                ox += wv;
                on_axis_ahead = true;
            }
        }
        e = {b.x + ox * u.x + oy * n.x, b.y + ox * u.y + oy * n.y};
        t = e;
        if (oy == 0.0 && on_axis_ahead) {
            t = p;
            t = {t.x + one * n.x, t.y + one * n.y};
        }
    }
    c.line(b, e);

    // The pieces along the direction, each advancing the start.
    const char* name = font->get_name();
    const double height = hs;
    auto piece = [&](const std::string& text, double size) {
        c.mask_text(name, text.c_str(), t, a, size, f, alpha);
        c.text(name, text.c_str(), &t, a, size, f, alpha, 0);
    };
    if (!pre.empty())
        piece(pre, height);
    piece(value, height);
    if (fit)
        piece(*fit, height);
    if (dev)
        piece(*dev, height / k);
    if (upper && lower) {
        const double small = height / k;
        Point above{t.x + 0.6 * height * n.x, t.y + 0.6 * height * n.y};
        Point below = t;
        c.text(name, upper->c_str(), &above, a, small, f, alpha, 0);
        c.text(name, lower->c_str(), &below, a, small, f, alpha, 0);
        const double far = std::max(std::hypot(above.x - t.x - 0.6 * height * n.x, above.y - t.y - 0.6 * height * n.y),
                                    std::hypot(below.x - t.x, below.y - t.y));
        t = {t.x + far * u.x, t.y + far * u.y};
    }
    if (comment)
        piece(*comment, height);
    return true;
}
