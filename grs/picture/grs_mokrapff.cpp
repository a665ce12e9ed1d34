// Picture-file driver: records, colour table and pen preparation.
#include "grs/grs_mokrapff.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "../base/grs_builtin_dashes.h"
#include "../postscript/grs_ps_writer.h"
#include "grs_pff_headers.h"
#include "runtime/zor_rgb_list.h"
#include "runtime/mes_print.h"

namespace {
// Lies above the 24-bit colours, so after open() the first line or fill attribute is written in
// any case.
constexpr int32_t no_attribute = 0x1000000;
// More parallel strokes than this never make a visible difference.
constexpr int32_t max_strokes = 1000;

// Used in width mode 0 only. Styles without a code of their own, user dash lists included, come
// out as 1.
int32_t line_type_code(int32_t style)
{
    switch (style) {
    case 2: return 2;
    case 3: return 4;
    case 4: return 6;
    case 5: return 3;
    default: return 1;
    }
}

// Gives a class from 6 to 12, with the bounds scaled by f to page coordinates. For f = 1 a width
// of 0.25 gives 7, and 1.2 or more gives 12. A width exactly on a bound belongs to the next class.
int32_t width_class(double w, double f)
{
    static const double bounds[] = {0.2, 0.3, 0.4, 0.6, 0.8, 1.2, 1.6};
    for (int32_t i = 0; i < 7; ++i)
        if (w < bounds[i] * f) return 6 + i;
    return 12;  // the widest class covers everything above
}
}  // namespace

grs_mokrapff_rec::grs_mokrapff_rec(const char* name_, const char* short_name_,
                                   uint8_t plot_format_)
    : grs_rec(name_, short_name_, plot_format_), file(std::make_unique<grs_text_writer>())
{
    capabilities = 0x64A;
    set_background_color(0xFFFFFF);
    set_foreground_color(0);
    normalize_factor = 1.0;
    unit_scale = 1.0;
    color_scale = 1.0 / 255.0;
    color_count = 0;
    wanted_width = 1.0;
    plot_pen_width = 0.318;
}

// Defined where the writer type is complete, which unique_ptr needs to delete it.
grs_mokrapff_rec::~grs_mokrapff_rec() = default;

double grs_mokrapff_rec::get_device_scale() { return unit_scale; }

// Turns y upwards and scales the longer page side to 1. On a page 200 wide and 100 high, (50, 20)
// after the base transform becomes (0.25, 0.4). The local point lets in and out be the same
// object.
void grs_mokrapff_rec::transform_point(const Point* in, Point* out)
{
    Point p;
    grs_rec::transform_point(in, &p);
    out->x = normalize_factor * p.x;
    out->y = normalize_factor * (height - p.y);
}

int32_t grs_mokrapff_rec::transform_points(const Point* in, Point* out, int32_t n)
{
    if (n <= 0) return 0;
    // The qualified name binds to this class's transform for each point.
    for (int32_t i = 0; i < n; ++i) grs_mokrapff_rec::transform_point(in + i, out + i);
    return n;
}

// The picture scale counts only while a transform is active; the normalising factor applies either
// way.
void grs_mokrapff_rec::transform_length(double length, double* out)
{
    *out = transform_active ? length * normalize_factor * scale : length * normalize_factor;
}

bool grs_mokrapff_rec::drawing() const { return file->is_open(); }

// Five fields of width 5, the last one zero. The counts must match the integers and reals that the
// caller writes next: a polyline of 3 points needs 0 and 6.
void grs_mokrapff_rec::header(int32_t group, int32_t code, int32_t ints, int32_t reals)
{
    grs_text_writer& o = *file;
    o.put_int(group, 5);
    o.put_int(code, 5);
    o.put_int(ints, 5);
    o.put_int(reals, 5);
    o.put_int(0, 5);
    o.put('\n');
}

void grs_mokrapff_rec::put_int_line(int32_t v)
{
    file->put_int(v, 15);
    file->put('\n');
}

// Seven values make one line of five and one of two. For n = 0 nothing is written, not even a line
// end.
void grs_mokrapff_rec::put_reals(const double* v, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        file->put_fixed(v[i], 15, 6);
        if (i % 5 == 4 || i == n - 1) file->put('\n');
    }
}

void grs_mokrapff_rec::polyline_record(const Point* pts, int32_t n)
{
    header(1, 1, 0, 2 * n);
    for (int32_t i = 0; i < n; ++i) {
        const double v[2] = {pts[i].x, pts[i].y};
        // Five to a line across the whole record, as if written in one run.
        for (int32_t j = 0; j < 2; ++j) {
            // k counts the coordinates over the whole record, so a line may break inside a point:
            // with 3 points the first line ends after the x of the third.
            const int32_t k = 2 * i + j;
            file->put_fixed(v[j], 15, 6);
            if (k % 5 == 4 || k == 2 * n - 1) file->put('\n');
        }
    }
}

void grs_mokrapff_rec::arc_record(Point c, double r, double a1, double a2)
{
    header(1, 5, 0, 5);
    const double v[5] = {c.x, c.y, r, a1, a2};
    put_reals(v, 5);
}

// Written once per file, before the first fill; open() clears the flag.
void grs_mokrapff_rec::write_fill_mode()
{
    if (fill_mode_written) return;
    fill_mode_written = true;
    header(2, 9, 1, 0);
    put_int_line(1);
}

// An exact match wins; otherwise the smallest sum of the three channel differences does. Index 0
// is returned when no entry is closer than the starting bound, an empty table included.
int32_t grs_mokrapff_rec::nearest_color(int32_t rgb) const
{
    for (int32_t i = 0; i < color_count; ++i)
        if (color_table[i].color == rgb) return i;
    const double r = ((rgb >> 16) & 0xFF) * color_scale;
    const double g = ((rgb >> 8) & 0xFF) * color_scale;
    const double b = (rgb & 0xFF) * color_scale;
    // 3.0 is the distance from black to white, the largest possible. In a table of just these two,
    // 0x808080 is 1.506 from black and 1.494 from white, so white is taken. On a tie the lower
    // index stays.
    double bound = 3.0;
    int32_t found = 0;
    for (int32_t i = 0; i < color_count; ++i) {
        const color_entry& e = color_table[i];
        const double d = std::fabs(e.red - r) + std::fabs(e.green - g) + std::fabs(e.blue - b);
        if (d < bound) {
            bound = d;
            found = i;
        }
    }
    return found;
}

// kind selects the slot that remembers the last value, 0 for lines and 1 for fills, so that equal
// values in a row give one record. write_color shares these slots.
void grs_mokrapff_rec::write_attribute(int32_t kind, int32_t value, const char* head)
{
    if (attribute_written[kind] == value) return;
    attribute_written[kind] = value;
    file->put(head);
    put_int_line(value);
    // The value stands in for a colour index, and the colour part of the record is filled with
    // fixed numbers.
    const double v[3] = {1, 0, 0};
    put_reals(v, 3);
}

void grs_mokrapff_rec::write_color(int32_t kind, const char* head)
{
    if (attribute_written[kind] == current_color) return;
    // The requested colour is remembered, not its index, so two colours that share a table entry
    // each write a record.
    attribute_written[kind] = current_color;
    const int32_t index = nearest_color(current_color);
    file->put(head);
    put_int_line(index);
    const color_entry& e = color_table[index];
    const double v[3] = {e.red, e.green, e.blue};
    put_reals(v, 3);
}

// Loads the pattern that the dash routines walk through, in page coordinates. dash_count 0 means
// solid, and this is also what style 1 and the styles from 6 to 100 get.
void grs_mokrapff_rec::set_dash_pattern(int32_t style)
{
    const double f = normalize_factor;
    const double u = unit_scale;
    const double k = inverse_scale;
    const double r = scale_reciprocal();
    double c = f;
    // The tests keep the division below away from zero; if one fails, c stays at the plain
    // normalising factor.
    if (zoom_widths && std::fabs(u * k - 1) > 0.001 && std::fabs(u * k) > 1e-6 && r * k != 0.0)
        c = 1 / (r * k);
    dash_count = 0;
    dash_total = 0.0;
    if (style >= 2 && style <= 5) {
        // Styles 2 to 5 use entries 0 to 3 of the built-in table.
        const grs_builtin_dash& b = grs_builtin_dashes[style - 2];
        for (int32_t i = 0; i < b.count; ++i) dash_total += dash_lengths[i] = b.lengths[i] * c;
        dash_count = b.count;
    } else if (style > 100) {
        int32_t n = 0;
        // User lengths count in tenths: 30 with c = 0.005 gives 0.015.
        const double* v = get_dash_list(style, &n);
        if (v && n > 0) {
            // Longer user lists are cut to the pattern's capacity.
            dash_count = n > max_dashes ? max_dashes : n;
            for (int32_t i = 0; i < dash_count; ++i)
                dash_total += dash_lengths[i] = v[i] * 0.1 * c;
        }
    }
    // A pattern of no length would never advance along a line: solid.
    if (!(dash_total > 0.0) || !std::isfinite(dash_total)) {
        dash_count = 0;
        dash_total = 0.0;
    }
}

// Must run before stroke records are written, since it brings both the file's attributes and the
// dash and stroke fields up to date. Mode 0 leaves style and width to file attributes, mode 1 has
// the driver draw dashes and parallel strokes, and mode 2 draws dashes but writes the width as a
// class number.
void grs_mokrapff_rec::prepare_pen()
{
    const double f = normalize_factor;
    const double k = inverse_scale;
    const double r = scale_reciprocal();
    const double p0 = plot_pen_width;
    double w = 0.0;
    transform_length(line_width, &w);
    if (!zoom_widths) w = r * k * w * f;
    switch (width_mode) {
    case 0:
        if (line_style != style_written) {
            style_written = line_style;
            header(2, 6, 1, 0);
            put_int_line(line_type_code(line_style));
        }
        // The tolerance grows with f like the width itself. open() sets wanted_width to -1, so the
        // first pen always gets past this test.
        if (std::fabs(w - wanted_width) > 0.0001 * f) {
            wanted_width = w;
            header(2, 15, 0, 1);
            // The width goes out as a multiple of the plot pen: 0.636 with a pen of 0.318 gives 2.
            const double v = p0 != 0.0 ? w / f / p0 : 0.0;
            put_reals(&v, 1);
            stroke_count = 1;
        }
        write_color(0, grs_pff_line_color_header);
        break;
    case 1:
        if (line_style != style_written) {
            style_written = line_style;
            set_dash_pattern(line_style);
        }
        if (std::fabs(w - wanted_width) > 0.0001 * f) {
            wanted_width = w;
            pen_width = p0 * f;
            const double q = pen_width > 0.0 ? std::ceil(wanted_width / pen_width) : 1.0;
            // Enough pens side by side to cover the width: 1.0 with a pen of 0.318 is 3.14 pens,
            // so 4 strokes. The limit is tested before the cast, so a huge quotient cannot
            // overflow the integer.
            stroke_count = q >= 1.0 ? (q < max_strokes ? static_cast<int32_t>(q) : max_strokes) : 1;
        }
        write_color(0, grs_pff_line_color_header);
        break;
    case 2:
        if (line_style != style_written) {
            style_written = line_style;
            set_dash_pattern(line_style);
        }
        wanted_width = w;
        // The class takes the place of the line colour, so this mode writes no colour for lines.
        write_attribute(0, width_class(w, f), grs_pff_line_color_header);
        stroke_count = 1;
        break;
    default:
        break;
    }
}

bool grs_mokrapff_rec::open(const char* target, double h, double w, const double* matrix,
                            double scale_, int32_t mirror, uint8_t, const char*)
{
    set_transform(matrix, scale_, mirror);
    const double u = unit_scale;
    width = u * w;
    height = u * h;
    set_background_color(0xFFFFFF);
    set_foreground_color(0);
    const double longer = width > height ? width : height;
    // The page is checked before the file is opened, so a bad size creates no file. The negated
    // comparisons also catch NaN.
    if (!(longer > 0.0) || !std::isfinite(longer) || !(width >= 0.0) || !(height >= 0.0)) {
        mes_printf("Error: picture file %s: page size %g x %g cannot be normalised\n",
                   target ? target : "", w, h);
        return false;
    }
    if (!target || !file->open(target)) {
        mes_printf("can not open %s\n", target ? target : "");
        return false;
    }
    set_line_style(1);
    set_line_width(0.25);
    const int32_t n = Zor_rgb_list::get_nr_rgb_values();
    // The table is cut to 256 entries.
    color_count = n > 256 ? 256 : n;
    for (int32_t i = 0; i < color_count; ++i) {
        uint32_t word = 0;
        col_get_color_by_number(i, &word);
        const int32_t c = static_cast<int32_t>(word & 0xFFFFFFu);  // without a hiding kind
        color_entry& e = color_table[i];
        e.color = c;
        e.red = ((c >> 16) & 0xFF) * color_scale;
        e.green = ((c >> 8) & 0xFF) * color_scale;
        e.blue = (c & 0xFF) * color_scale;
    }
    // Must come after the size check, which rules out a zero side, and before the opening records,
    // which use it.
    normalize_factor = 1 / longer;
    const double f = normalize_factor;
    const int32_t m = nearest_color(0xFFFFFF);
    const color_entry& bg = color_table[m];
    const double rgb[3] = {bg.red, bg.green, bg.blue};
    // The page goes out normalised and in thousandths of its size: 100 wide and 200 high gives 0.5
    // x 1 and 0.1 x 0.2.
    file->put(grs_pff_opening_records(width * f, height * f, width / 1000, height / 1000, m, rgb));
    for (int32_t& a : attribute_written) a = no_attribute;
    // Style 1 and the empty pattern below belong together: a solid first line then needs no style
    // change.
    style_written = 1;
    fill_mode_written = false;
    wanted_width = -1;
    dash_count = 0;
    dash_total = 0.0;
    stroke_count = 1;
    return true;
}

// Returns -1 in each case, so a failed write shows only in the message. Closing a file that is not
// open does nothing.
int32_t grs_mokrapff_rec::close()
{
    if (!file->is_open()) return -1;
    header(0, 7, 0, 0);
    if (!file->close()) mes_printf("Error: the picture file could not be written completely\n");
    return -1;
}

// Builds the text without touching a file or the driver. The local helpers use the same field
// widths and line breaks as the record methods of the class.
std::string grs_pff_opening_records(double g, double h, double width_m, double height_m,
                                    int32_t background, const double rgb[3])
{
    std::string out;
    char field[64];
    const auto header = [&](int32_t group, int32_t code, int32_t ints, int32_t reals) {
        std::snprintf(field, sizeof field, "%5d%5d%5d%5d%5d\n", static_cast<int>(group),
                      static_cast<int>(code), static_cast<int>(ints), static_cast<int>(reals), 0);
        out += field;
    };
    const auto ints = [&](std::initializer_list<int32_t> v) {
        for (int32_t i : v) {
            std::snprintf(field, sizeof field, "%15d", static_cast<int>(i));
            out += field;
        }
        out += '\n';
    };
    // Five to a line, a line end after the last.
    const auto reals = [&](std::initializer_list<double> v) {
        int32_t i = 0;
        for (double x : v) {
            // The returned length says how much of the buffer to append.
            out.append(field, static_cast<std::size_t>(grs_format_fixed(field, x, 15, 6)));
            if (++i % 5 == 0 || i == static_cast<int32_t>(v.size())) out += '\n';
        }
    };
    // The third and fourth numbers of each header must equal the lengths of the lists beneath it;
    // the record 0, 4 has 2 integers and 9 reals.
    header(0, 1, 2, 0);
    ints({1, 2});
    header(0, 2, 4, 8);
    ints({0, 0, 1, 1});
    reals({g, h, 0, 0, g, h, width_m, height_m});
    header(0, 4, 2, 9);
    ints({1, background});
    reals({rgb[0], rgb[1], rgb[2], 0, 0, g, h, 0.10795, 0.10795});
    header(0, 5, 1, 0);
    ints({1});
    header(2, 1, 0, 0);
    return out;
}

// One instance, built on the first call, so only one picture file can be open through it at a
// time.
grs_mokrapff_rec& grs_picture_file_device()
{
    static grs_mokrapff_rec d("picture_file", "pff", 255);
    return d;
}
