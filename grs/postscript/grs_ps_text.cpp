// Texts of the PostScript driver: PostScript fonts where they render the
// text faithfully, strokes of the output font otherwise.
#include <cmath>
#include <cstring>

#include "grs/grs_deferred.h"
#include "grs/grs_font.h"
#include "grs/grs_postscript.h"
#include "grs_ps_charmap.h"
#include "grs_ps_writer.h"

namespace {
constexpr double rad_to_deg = 57.29577951308232;

// Null for composites and for the start value 99 of run_kind; the callers write nothing for those.
const char* kind_procedure(int kind, bool courier)
{
    switch (kind) {
    case ps_kind_text: return courier ? "Tcou" : "Thel";
    case ps_kind_symbol: return "Symb";
    case ps_kind_bitmap: return "BitSymb";
    case ps_kind_drawn: return "AnalFont";
    default: return nullptr;
    }
}

// Keeps zigzag off while a text is drawn, so that the strokes of letters come out as plain lines.
// The destructor restores the setting on each return path of font().
class zigzag_guard {
public:
    explicit zigzag_guard(grs_rec* d) : driver(d), saved(d->get_zigzag()) { d->set_zigzag(0); }
    ~zigzag_guard() { driver->set_zigzag(saved); }
    zigzag_guard(const zigzag_guard&) = delete;
    zigzag_guard& operator=(const zigzag_guard&) = delete;
private:
    grs_rec* driver;
    uint8_t saved;
};
}  // namespace

// Moves from pos along the text direction by the text width plus 0.16 * h. A width of 3 from the
// font, h = 5 and both factors 1 give 15 + 0.8 = 15.8.
void grs_postscript_rec::text_end(const char* font_name, const char* text, const Point* pos,
                                  double angle, double h, double width_factor, int32_t mirror,
                                  Point* end)
{
    if (!end) return;
    const double w = grs_font_text_width(font_name, text) * coordinate_factor * h * width_factor;
    offset_point(pos, w + 0.16 * h, 0, std::cos(angle), std::sin(angle), mirror, end);
}

// Gathers neighbouring characters of one kind into a single show. The flush must come before
// run_kind changes, because flush_run() picks the font procedure from it.
void grs_postscript_rec::add_to_run(const char* token, int kind)
{
    if (kind != run_kind) {
        flush_run();
        run.clear();
        run_kind = kind;
    }
    run += token;
}

// The show operator leaves the current point behind the last glyph, so the next run continues
// there without a moveto. A run with size 0.3 or less, or without a procedure, is dropped.
void grs_postscript_rec::flush_run()
{
    const char* proc = kind_procedure(run_kind, courier);
    if (run.empty() || !(std::fabs(run_size) > 0.3) || !proc) {
        run.clear();
        return;
    }
    grs_text_writer& o = *out;
    o.put("                      ");
    o.put_fixed(run_size, 10, 4);
    o.put(' ');
    o.put(proc);
    if (run_kind == ps_kind_text) {
        o.put(" (");
        o.put(run);
        o.put(") show\n\n");
    } else {
        o.put(" (");
        o.put(run);
        o.put(") show\n");
    }
    ++lines_written;
    run.clear();
}

// Moves the current point past the first upto characters without painting: stringwidth pushes
// their advance and rmoveto consumes it. Neighbours of one kind are measured together, in their
// own font.
void grs_postscript_rec::replay_widths(std::size_t upto)
{
    grs_text_writer& o = *out;
    std::size_t i = 0;
    while (i < upto) {
        const int kind = char_table[i].kind;
        std::string group;
        for (; i < upto && char_table[i].kind == kind; ++i) group += char_table[i].token;
        const char* proc = kind_procedure(kind, courier);
        if (!proc) continue;
        o.put_fixed(run_size, 10, 4);
        o.put(' ');
        o.put(proc);
        o.put(" (");
        o.put(group);
        o.put(") stringwidth rmoveto\n ");
    }
}

// Prints two glyphs over each other for one byte. The pending run goes out first; then the pen
// returns to the text start, skips the earlier characters and shows the shifted second glyph, and
// does the same again for the base letter. The base comes last so that the following text
// continues behind it.
void grs_postscript_rec::write_composite(const Point& p, double angle_deg, bool rotated,
                                         uint8_t byte, double size)
{
    const grs_ps_composite* c = grs_ps_find_composite(byte, courier);
    if (!c) return;
    flush_run();
    run.clear();
    grs_text_writer& o = *out;
    const double f = coordinate_factor;
    const std::size_t before = char_table.size();
    auto reposition = [&] {
        // Ends the gsave opened by font() or by the previous round; a new one follows below, which
        // leaves exactly one for font() to close.
        if (rotated) o.put("\n grestore csn\n");
        put_xy(p.x * f, p.y * f);
        o.put(" moveto\n ");
        if (rotated) {
            o.put("\n gsave ");
            o.put_fixed(angle_deg, 10, 4);
            o.put(" rotate\n");
        }
        replay_widths(before);
    };
    auto part = [&](int div) -> int64_t {
        if (div == 0) return 0;
        // Cuts towards zero: size 14 gives 4 for a divisor of 3 and -2 for -6.
        return static_cast<int64_t>(std::trunc(size / div));
    };
    const char* proc = courier ? "Tcou " : "Thel ";
    reposition();
    o.put_int(part(c->dx_div), 8);
    o.put(' ');
    o.put_int(part(c->dy_div), 8);
    o.put(" rmoveto ");
    o.put_fixed(size, 10, 4);
    o.put(' ');
    o.put(proc);
    o.put(" (");
    o.put(c->second);
    o.put(") show\n ");
    reposition();
    if (!courier) o.put(' ');
    o.put_fixed(size, 10, 4);
    o.put(' ');
    o.put(proc);
    o.put(" (");
    o.put(c->base);
    if (c->advance_div) {
        o.put(") show  ");
        o.put_int(part(c->advance_div), 8);
        o.put(' ');
        o.put_int(0, 8);
        o.put(" rmoveto\n");
    } else {
        o.put(") show\n ");
    }
    lines_written += 2;
    // Added after both repositions, so this character did not count itself. Later composites use
    // this token's width to skip it.
    char_table.push_back({c->width_token, ps_kind_text});
}

void grs_postscript_rec::font(const char* font_name, const char* text, const Point* pos,
                              double angle, double height_, double width_factor, double slant,
                              int32_t mirror, Point* end)
{
    zigzag_guard keep(this);
    if (width_factor < 0.001) width_factor = 1.0;
    const double h = std::fabs(height_);
    double s = 0.0;
    transform_length(h, &s);
    const double u = unit_scale;
    const double f = coordinate_factor;
    const double size = s * 1.43 * f;
    if (!text || !*text || !(s > 0.18 * u) || !(std::fabs(size) > 0.3)) {
        text_end(font_name, text, pos, angle, h, width_factor, mirror, end);
        return;
    }
    if (recording) {
        grs_record_text(this, font_name, text, pos, angle, height_, width_factor, slant, mirror);
        text_end(font_name, text, pos, angle, h, width_factor, mirror, end);
        return;
    }
    const grs_font_rec* out_font = grs_font_rec_find(font_name);
    const bool ps_font = out_font && out_font->is_postscript_font();
    // Mirrored or slanted text, and fonts without a PostScript counterpart, are drawn as strokes
    // by the output font, with the pen settings saved before and put back after.
    if (!ps_font || mirror != 0 || get_mirror_kind() != 0 || !text_as_calls ||
        std::fabs(slant) > 0.001) {
        if (!out_font) {
            text_end(font_name, text, pos, angle, h, width_factor, mirror, end);
            return;
        }
        const double k = inverse_scale;
        const double r = scale_reciprocal();
        const double sw = out_font->get_stroke_width(h, k != 0.0 ? 1.0 / k : 1.0);
        const int32_t saved_style = line_style;
        const double saved_width = line_width;
        const int saved_cap = cap_wanted;
        set_line_style(1);
        // When widths do not zoom, write_line_width() multiplies by k * r; dividing here cancels
        // that. A product near zero skips the division.
        set_line_width(zoom_widths || k * r < 0.0001 ? sw : sw / (k * r));
        update_pen();
        cap_wanted = 1;
        out_font->draw_text(this, text, pos, angle, h, width_factor, slant, mirror, end);
        set_line_style(saved_style);
        set_line_width(saved_width);
        cap_wanted = saved_cap;
        return;
    }

    char_table.clear();
    run.clear();
    run_kind = 99;
    run_size = size;
    const bool rotated = std::fabs(angle) > 0.001;
    const bool stretched = std::fabs(width_factor - 1) > 0.001;
    // Stroke what is pending first: the text's moveto leaves a lone point in
    // the path, which the next stroke would paint as a dot with round caps.
    close_path();
    grs_text_writer& o = *out;
    // The colour is written directly, as shown glyphs need no dash or width. Recording it in
    // color_written keeps the next update_pen() correct.
    if (is_color()) {
        o.put("     ");
        put_rgb();
        o.put(" setrgbcolor\n");
        color_written = current_color;
        ++lines_written;
    }
    const std::size_t length = std::strlen(text);
    // The cap of 1048576 characters keeps the product within int32_t. Ten characters count as 15 +
    // 2 = 17 elements.
    count_path(static_cast<int32_t>(std::lround(static_cast<double>(std::min<std::size_t>(length, 1u << 20)) * 1.5)) + 2);
    Point p;
    transform_point(pos, &p);
    o.put(' ');
    // The moveto has to precede the rotate and scale, which would otherwise turn and stretch the
    // position as well. The current point keeps its place on the page when the axes change.
    put_xy(p.x * f, p.y * f);
    o.put(" moveto ");
    if (rotated || stretched) {
        o.put("gsave ");
        if (rotated) {
            o.put("      ");
            o.put_fixed(angle * rad_to_deg, 10, 4);
            o.put(" rotate");
        }
        if (stretched) {
            o.put("      ");
            o.put_fixed(width_factor, 10, 4);
            o.put(" 1.0 scale");
        }
        o.put('\n');
    }
    ++lines_written;
    courier = font_name && std::strcmp(font_name, "Courier") == 0;
    for (std::size_t j = 0; j < length; ++j) {
        const auto byte = static_cast<uint8_t>(text[j]);
        const grs_ps_char c = grs_ps_map_char(byte, courier);
        if (c.kind == ps_kind_composite) {
            write_composite(p, angle * rad_to_deg, rotated, byte, size);
        } else {
            add_to_run(c.token, c.kind);
            char_table.push_back({c.token, c.kind});
        }
    }
    flush_run();
    if (rotated || stretched) {
        o.put(" grestore ");
        ++lines_written;
    }
    // Discards the point left by moveto and show, so nothing is pending afterwards.
    o.put("newpath\n");
    path_closed = true;
    path_count = 0;
    text_end(font_name, text, pos, angle, h, width_factor, mirror, end);
}

// Paints only the blank box behind a text and returns the same end point as font(). The margin
// grows with the height: margin 1 and h = 4 give 1.8. Text below the minimum height gets no box.
void grs_postscript_rec::text_background(const char* font_name, const char* text,
                                         const Point* pos, double angle, double height_,
                                         double width_factor, double slant, int32_t mirror,
                                         Point* end, double descent, double margin)
{
    if (width_factor < 0.001) width_factor = 1.0;
    const double h = std::fabs(height_);
    if (text && *text && h >= 0.18 * unit_scale) {
        const double w = grs_font_text_width(font_name, text) * coordinate_factor * h * width_factor;
        Point pts[5];
        grs_text_box_corners(pos, angle, h, w, slant, descent * h, margin * h * 0.45, mirror, pts);
        paint_blank_quad(pts);
    }
    text_end(font_name, text, pos, angle, h, width_factor, mirror, end);
}
