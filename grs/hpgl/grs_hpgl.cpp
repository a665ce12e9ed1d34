// HP-GL driver: file, pen table, coordinates, pen selection and line types.
#include "grs/grs_hpgl.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "../base/grs_builtin_dashes.h"
#include "../postscript/grs_ps_writer.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

namespace {
// Adds up the differences of the three 8-bit channels: 0xFF0000 against 0x00FF00 gives 255 + 255 =
// 510. The largest result is 765, so the bound of 2000 in the pen searches lies above any
// distance.
int32_t color_distance(int32_t a, int32_t b)
{
    return std::abs(((a >> 16) & 0xFF) - ((b >> 16) & 0xFF)) +
           std::abs(((a >> 8) & 0xFF) - ((b >> 8) & 0xFF)) + std::abs((a & 0xFF) - (b & 0xFF));
}

// Only a regular file counts: a FIFO or a device in the table's place
// would hang the look-up or be read without end.
bool readable(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

// Far above any real pen table (256 pen lines of at most 255 characters).
constexpr std::size_t max_pen_table_size = 1u << 20;
}  // namespace

void grs_print_error(const char* message) { mes_error_printf("Error: %s\n", message); }
void grs_print_warning(const char* message) { mes_error_printf("Warning: %s\n", message); }

std::string grs_hpgl_find_pen_table(const char* name)
{
    // The working directory is not searched: a plot must not pick up a
    // stray table from wherever the program was started.
    for (const char* prefix : {"~/", "#/d23bs/"}) {
        const std::string wanted = std::string(prefix) + name;
        char* expanded = fut_extend_filename(wanted.c_str());
        std::string path = expanded ? expanded : wanted;
        delete[] expanded;  // the expansion is allocated with new[]
        if (readable(path)) return path;
    }
    return std::string();
}

grs_hpgl_rec::grs_hpgl_rec(const char* name_, const char* short_name_, uint8_t plot_format_,
                           bool color_pens_)
    : grs_rec(name_, short_name_, plot_format_), out(std::make_unique<grs_text_writer>())
{
    capabilities = 0x66A;
    unit_scale = 1.0;
    config_name = "hpgl.cfg";
    color_pens = color_pens_;
    use_colors = color_pens_ ? 255 : 0;
    current_pen_color = pens[0].color;
}

grs_hpgl_rec::~grs_hpgl_rec() = default;

double grs_hpgl_rec::get_device_scale() { return unit_scale; }

// Shifts the flipped point so that the corner or centre named by origin becomes zero: with width
// 400 and height 200, "m" takes a flipped (400, 200) to (200, 100) and "ru" takes it to (0, 0).
// "lb" needs no shift and so has no branch.
void grs_hpgl_rec::transform_point(const Point* in, Point* o)
{
    transform_point_flipped(in, o);
    const double w = width, h = height;
    if (std::strcmp(origin, "m") == 0) {
        o->x -= w / 2;
        o->y -= h / 2;
    } else if (std::strcmp(origin, "lu") == 0) {
        o->y -= h;
    } else if (std::strcmp(origin, "rb") == 0) {
        o->x -= w;
    } else if (std::strcmp(origin, "ru") == 0) {
        o->x -= w;
        o->y -= h;
    }
}

int32_t grs_hpgl_rec::transform_points(const Point* in, Point* o, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) transform_point(in + i, o + i);
    return n < 0 ? 0 : n;
}

// The first character of a line selects its meaning. A bad entry is reported, and the rest of the
// table still counts. Read errors other than those named below return silently and leave pen_count
// as open() set it.
void grs_hpgl_rec::read_pen_table(const char* path)
{
    std::string text;
    int error = 0;
    if (!fut_read_regular_file(path, text, max_pen_table_size, &error)) {
        if (error == EFBIG)
            grs_print_error("error in optionsfile, file larger than 1 MB");
        else if (error == EINVAL || error == EISDIR)
            grs_print_error("error in optionsfile, not a regular file");
        return;
    }
    std::istringstream in(text);
    std::string line;
    int32_t declared = 0;
    while (std::getline(in, line)) {
        if (line.size() > 255) line.resize(255);
        if (line.empty()) continue;
        switch (line[0]) {
        case ' ':
        case '#':
        case 'm': break;
        case 'i':
            // Lines were cut to 255 characters above, so an overlong one still has 255 here and is
            // refused rather than used in part. Up to 253 characters of text pass.
            if (line.size() - 1 + 1 >= 255)
                grs_print_error("error in optionsfile, initstring too long");
            else  // the line end is part of the string, as the table has it
                init_string = line.substr(1) + (in.eof() ? "" : "\n");
            break;
        case 'p': {
            // The line "p 3 255 0.35 2" declares pen 3 with colour 255, width 0.35 and pressure 2.
            // When a field is missing or not a number, it and the later ones are 0, so the checks
            // below refuse the line.
            std::istringstream words(line);
            std::string p;
            int32_t number = 0, color = 0, pressure = 0;
            double pen_width = 0.0;
            words >> p >> number >> color >> pen_width >> pressure;
            if (number < 1 || number > 256)
                grs_print_error("error in optionsfile, pen# must be within 1...MAX_PENS(256)");
            else if (!(pen_width > 0.0))
                grs_print_error("error in optionsfile, illegal pen width (must be >0.0) ");
            else if (pressure < 1 || pressure > 8)
                grs_print_error("error in optionsfile, illage pen pressure (must be 1..8) ");
            else if (declared >= 256)
                grs_print_error("error in optionsfile, more than 256 pens");
            else
                pens[declared++] = {pressure, color, pen_width, number};
            break;
        }
        case 't': {
            const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
            // The line end counted in the limit is gone after getline.
            if (rest.size() + 1 >= 4) {
                grs_print_error("error in optionsfile, transformation_type too long");
                break;
            }
            // Whatever starts with m means the centre; otherwise at most two characters go on,
            // which bounds the strcpy below.
            const std::string kind = !rest.empty() && rest[0] == 'm' ? "m" : rest.substr(0, 2);
            if (kind == "m" || kind == "lb" || kind == "lu" || kind == "rb" || kind == "ru") {
                std::strcpy(origin, kind.c_str());
            } else {
                grs_print_error("error in optionsfile, transformation_type unknown");
                std::strcpy(origin, "m");
            }
            break;
        }
        default: mes_printf("unknown option: %c\n", line[0]); break;
        }
    }
    pen_count = declared;
}

// Origin and init string are reset first, so neither carries over from an earlier plot's table.
// The table is read before any output, because the init string has to lead the file, and before
// color() and prepare_pen(), which choose among its pens. If the target does not open, both
// counters become -1.
bool grs_hpgl_rec::open(const char* target, double h, double w, const double* matrix,
                        double scale_, int32_t mirror, uint8_t, const char*)
{
    set_transform(matrix, scale_, mirror);
    width = w;
    height = h;
    std::strcpy(origin, "m");
    init_string.clear();
    if (!target || !out->open(target)) {
        lines_written = instructions_on_line = -1;
        return false;
    }
    pen_count = 0;
    std::string table = config_path ? config_path : grs_hpgl_find_pen_table(config_name);
    if (!table.empty()) read_pen_table(table.c_str());
    lines_written = instructions_on_line = 0;
    grs_text_writer& o = *out;
    if (!init_string.empty()) {
        o.put(init_string);
        o.put(";");
    }
    o.put("sp1;");
    for (int32_t i = 0; i < pen_count; ++i) {
        o.put("fs");
        o.put_int(pens[i].pressure);
        o.put(',');
        o.put_int(pens[i].number);
        o.put(';');
    }
    o.put('\n');
    set_line_width(0.25);
    color(0);
    set_line_style(1);
    prepare_pen();
    count_instructions(7);
    mes_printf("plotter is now configured to: \npen declarations: %d\n", pen_count);
    for (int32_t i = 0; i < pen_count; ++i)
        mes_printf("pen(%d)   width: %g    color: %u      pressure: %d\n", pens[i].number,
                   pens[i].width, static_cast<unsigned>(pens[i].color), pens[i].pressure);
    mes_printf("initstring: %s\n", init_string.c_str());
    return true;
}

// Raises the pen and puts it away, and clears pen_down so that the next plot starts with the pen
// taken as up. The result is -1 in either case; a failed write shows only in the error message.
int32_t grs_hpgl_rec::close()
{
    if (!out->is_open()) return -1;
    out->put("pu;sp0;\x1b.);\n");
    pen_down = false;
    count_instructions(2);
    if (!out->close()) grs_print_error("the plot file could not be written completely");
    mes_printf("  lines written on plotfile: %d\n", lines_written);
    return -1;
}

// Called after n instructions have been put: the line break goes behind them once the count would
// pass four. With 3 on the line, a call with 2 breaks it and starts the new count at 2.
void grs_hpgl_rec::count_instructions(int32_t n)
{
    lines_written += n;
    if (instructions_on_line + n > 4) {
        out->put('\n');
        instructions_on_line = 0;
    }
    instructions_on_line += n;
}

// The pen is lifted before the move, or the way there would be drawn. pen_down mirrors the
// plotter's state, so pu and pd are written only on a change.
void grs_hpgl_rec::move_to(double x, double y)
{
    if (pen_down) {
        out->put("pu;");
        pen_down = false;
    }
    out->put("pa");
    out->put_int(zor_round_to_int(x));
    out->put(',');
    out->put_int(zor_round_to_int(y));
    out->put(';');
}

void grs_hpgl_rec::draw_to(double x, double y)
{
    if (!pen_down) {
        out->put("pd;");
        pen_down = true;
    }
    out->put("pa");
    out->put_int(zor_round_to_int(x));
    out->put(',');
    out->put_int(zor_round_to_int(y));
    out->put(';');
}

// The arc runs from the present pen position, which therefore fixes the radius; the caller must
// have brought the pen there first. A positive angle turns counterclockwise.
void grs_hpgl_rec::arc_around(double x, double y, double degrees)
{
    if (!pen_down) {
        out->put("pd;");
        pen_down = true;
    }
    out->put("aa");
    out->put_int(zor_round_to_int(x));
    out->put(',');
    out->put_int(zor_round_to_int(y));
    out->put(',');
    out->put_fixed(static_cast<float>(degrees), 5, 2);
    out->put(';');
}

// Displacements are rounded one by one, so a run of short steps can drift from the exact path. pr
// switches the plotter to relative moves; move_to() and draw_to() write pa themselves and so
// switch back.
void grs_hpgl_rec::draw_relative(double dx, double dy)
{
    if (!pen_down) {
        out->put("pd;");
        pen_down = true;
    }
    out->put("pr");
    out->put_int(zor_round_to_int(dx));
    out->put(',');
    out->put_int(zor_round_to_int(dy));
    out->put(';');
}

void grs_hpgl_rec::prepare_pen()
{
    // The line type comes first, because an unchanged width ends the function early. A change of
    // colour alone is dealt with by color().
    if (line_type != line_style) set_line_type(line_style);
    double w = 0.0;
    transform_length(line_width, &w);
    if (!zoom_widths) w *= inverse_scale * scale_reciprocal();
    if (std::fabs(w - wanted_width) <= 0.0001) return;
    wanted_width = w;
    select_pen_by_width(w);
    // Colour has the last word over width and may bring a pen of another width; the stroke figures
    // below must therefore come after both choices.
    if (color_pens_active() && current_pen_color != current_color) select_pen_by_color(current_color);
    // A pen of no width would need endless strokes.
    const double pen = current_pen_width > 1e-6 ? current_pen_width : 1e-6;
    // For a wanted width of 0.7 and a pen of 0.3, ceil(2.33) gives 3 strokes. They would cover
    // 0.9, which is 0.2 too much, so the step becomes 0.3 - 0.2 / 2 = 0.2 and the strokes span 0.3
    // + 2 * 0.2 = 0.7.
    const double strokes = std::ceil(wanted_width / pen);
    stroke_count = strokes >= 1 && strokes < 10000 ? static_cast<int32_t>(strokes) : 1;
    stroke_excess = stroke_count * current_pen_width - wanted_width;
    stroke_step = current_pen_width - stroke_excess / std::max(stroke_count - 1, 1);
}

void grs_hpgl_rec::select_pen_by_width(double w)
{
    if (pen_count < 2) {
        current_pen = 0;
        current_pen_width = pens[0].width;
        current_pen_color = pens[0].color;
        return;
    }
    auto scan = [&](bool limited) {
        int32_t best = 0;
        double best_distance = std::fabs(pens[0].width - w);
        int32_t bound = 2000;
        bool any = false;
        for (int32_t i = 0; i < pen_count; ++i) {
            if (limited && pens[i].width > w + 0.0001) continue;
            any = true;
            const double d = std::fabs(pens[i].width - w);
            const int32_t cd = color_distance(pens[i].color, current_color);
            if (d < best_distance) {
                best = i;
                best_distance = d;
            } else if (d == best_distance && cd < bound) {
                best = i;
                bound = cd;
            }
        }
        return any ? best : -1;
    };
    int32_t best = scan(true);
    if (best < 0) best = scan(false);
    if (best == current_pen) return;
    current_pen = best;
    current_pen_width = pens[best].width;
    current_pen_color = pens[best].color;
    if (pens[best].width != w) grs_print_warning("No exact penwidth available");
    out->put("sp");
    out->put_int(pens[best].number);
    out->put(';');
    ++lines_written;
}

// The closest colour wins; among equally close ones a pen nearer to the wanted width replaces the
// earlier one, provided it is not wider. With two red pens of 0.25 and 0.5 and a wanted width of
// 0.5, the second is taken.
void grs_hpgl_rec::select_pen_by_color(int32_t c)
{
    if (pen_count < 2) {
        current_pen = 0;
        current_pen_width = pens[0].width;
        current_pen_color = pens[0].color;
        return;
    }
    int32_t best = 0;
    int32_t bound = 2000;
    for (int32_t i = 0; i < pen_count; ++i) {
        const int32_t d = color_distance(pens[i].color, c);
        if (d < bound) {
            best = i;
            bound = d;
        } else if (d == bound && pens[i].width <= wanted_width + 0.0001 &&
                   std::fabs(pens[i].width - wanted_width) <
                       std::fabs(pens[best].width - wanted_width)) {
            best = i;
        }
    }
    if (best == current_pen) return;
    current_pen = best;
    current_pen_width = pens[best].width;
    current_pen_color = pens[best].color;
    if (bound != 0) grs_print_warning("No exact pencolor available");
    out->put("sp");
    out->put_int(pens[best].number);
    out->put(';');
    ++lines_written;
}

// lt; is sent whatever the type: without parameters it selects solid lines, so the plotter adds no
// dashes of its own to the pattern kept in dash_lengths.
void grs_hpgl_rec::set_line_type(int32_t s)
{
    if (s == 0) {
        line_type = 1;
        out->put("lt;");
        ++lines_written;
        return;
    }
    zigzag = 0;
    const double k = inverse_scale;
    const double r = scale_reciprocal();
    double z = 40.0;
    // When widths zoom, the pattern is rescaled too: k * r = 2 halves z to 20. The last test keeps
    // a product near zero from becoming the divisor.
    if (zoom_widths && std::fabs(k * r - 1) > 0.001 && std::fabs(k * r) > 1e-6) z = 40.0 / (k * r);
    if (s > 100) s = 100;
    if (s >= 2 && s <= 5) {
        const grs_builtin_dash& b = grs_builtin_dashes[s - 2];
        line_type = s;
        dash_count = b.count;
        dash_total = 0;
        // The assignment on the right is done first and its value then added: lengths 0.5 and 0.25
        // with z = 40 store 20 and 10 and total 30.
        for (int32_t i = 0; i < b.count; ++i) dash_total += dash_lengths[i] = b.lengths[i] * z;
    } else if (s == 100) {
        int32_t n = 0;
        // s has been capped at 100 by now, so the list is looked up by line_style, which still
        // tells style 103 from 100.
        const double* v = get_dash_list(line_style, &n);
        if (v && n > 0) {
            // The pattern array holds 100 entries; longer lists are cut.
            dash_count = n > 100 ? 100 : n;
            dash_total = 0;
            for (int32_t i = 0; i < dash_count; ++i) dash_total += dash_lengths[i] = v[i] * 0.1 * z;
            line_type = 100;
        } else {
            line_type = 1;
        }
    } else if (s == 1 || s == 6) {
        line_type = 1;
    } else {
        grs_print_error("unknown linetype, using default instead");
        line_type = 1;
    }
    if (line_type != 1 && !(dash_total > 0)) line_type = 1;  // a pattern of no length never ends
    out->put("lt;");
    ++lines_written;
}

// The colour is kept even when no file is open; a pen is chosen at once only when there is an
// output that can take the sp.
void grs_hpgl_rec::color(int32_t rgb)
{
    current_color = rgb;
    if (color_pens_active() && out->is_open() && current_pen_color != rgb) select_pen_by_color(rgb);
}

// Both drivers are constructed on the first call and live until the program ends; they differ in
// name and in plot format, 255 against 0.
void grs_hpgl_devices()
{
    static grs_hpgl_rec plot("hpgl", "hpg", 255, true);
    static grs_hpgl_rec other("hp-gl", "hpg", 0, true);
}
