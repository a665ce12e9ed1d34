// CGM driver: headers, colours, line and edge attributes and the status
// the generator reports, which decides whether a file was made.
#include "grs/grs_cgm.h"

#include <cmath>
#include <cstring>

#include "runtime/zor_rgb_list.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

namespace {
// Opens a CGM output, keeps the generator's line and edge attributes in step with the pen, and
// closes with a message on whether a file came of it. Setters such as color and set_line_style
// just prepare values; set_line_attributes or set_edge_attributes sends them before an element is
// drawn. Both compare with the shared style_written, width_written and edge_mode, so what was sent
// last decides what is sent next. check_status fetches the generator's status after a call, and
// open and close judge the result by it. Colours go out as percentages: 255 becomes 100 and 128
// becomes 50.
int32_t percent(int32_t byte) { return zor_round_to_int(byte * 0.39215686274509803); }
}  // namespace

grs_cgm_rec::grs_cgm_rec() : grs_rec("cgm", "cgm", 255)
{
    // Areas go to fill_path whole, the generator hatches them.
    solid_fill_b = 255;
}

double grs_cgm_rec::get_device_scale() { return unit_scale; }
void grs_cgm_rec::transform_point(const Point* in, Point* out) { transform_point_flipped(in, out); }
int32_t grs_cgm_rec::transform_points(const Point* in, Point* out, int32_t n)
{
    return transform_points_flipped(in, out, n);
}

// Keeps the first problem: after code 1 or 2 the early return leaves status untouched, so one
// message is printed per output and open and close still see that code. Both of them reset
// problem_reported.
void grs_cgm_rec::check_status(const char* operation)
{
    if (problem_reported) return;
    cgm_generator_status(&ctx, &status);
    if (status == 1 || status == 2) {
        mes_printf("  *** problem in cgm generator: %s returns status code %d, i.e.\"%s\"\n",
                   operation, status,
                   status == 1 ? "CGM generated incompletely" : "CGM not generated");
        problem_reported = true;
    }
}

// Translates the style into line_type_code but sends nothing; the next attribute call does. Styles
// from 100 on are negated, so 105 becomes -105, and other unlisted styles fall back to 1.
void grs_cgm_rec::set_line_style(int32_t style)
{
    grs_rec::set_line_style(style);
    switch (style) {
    case 2: line_type_code = 2; break;
    case 3: line_type_code = 4; break;
    case 4: line_type_code = 5; break;
    case 5: line_type_code = 3; break;
    default: line_type_code = style >= 100 ? -style : 1; break;
    }
}

void grs_cgm_rec::color(int32_t rgb)
{
    if (rgb == current_color) return;
    grs_rec::color(rgb);
    // The foreground is written as black and the background as white, whatever rgb values they
    // have. Another colour is split into bytes: 0xFF8000 gives 100, 50 and 0.
    if (rgb == foreground_color) {
        color_percent[0] = color_percent[1] = color_percent[2] = 0;
    } else if (rgb == background_color) {
        color_percent[0] = color_percent[1] = color_percent[2] = 100;
    } else {
        color_percent[0] = percent((rgb >> 16) & 0xFF);
        color_percent[1] = percent((rgb >> 8) & 0xFF);
        color_percent[2] = percent(rgb & 0xFF);
    }
}

// Style and width are sent when they differ from those written last, or when edge_mode shows that
// the last ones went to the edge attributes, which are set by separate calls. The colour is sent
// each time because no written colour is remembered.
void grs_cgm_rec::set_line_attributes()
{
    if (style_written != line_style || edge_mode) {
        doln(&ctx, &line_type_code);
        check_status("doln");
        style_written = line_style;
    }
    double w = 0.0;
    transform_length(line_width, &w);
    if (std::fabs(width_written - w) > 0.0001 || edge_mode) {
        // The unscaled width is remembered, so that an unchanged pen is not
        // sent again when the device scale is not 1.
        width_written = w;
        double sent = zoom_widths ? w : inverse_scale * w * scale_reciprocal();
        dolnw(&ctx, &sent);
        check_status("dolnw");
    }
    dolnc(&ctx, color_percent);
    check_status("dolnc");
    edge_mode = false;
}

void grs_cgm_rec::set_edge_attributes()
{
    if (style_written != line_style || !edge_mode) {
        doed(&ctx, &line_type_code);
        check_status("doed");
        style_written = line_style;
    }
    double w = 0.0;
    transform_length(line_width, &w);
    if (std::fabs(width_written - w) > 0.0001 || !edge_mode) {
        // The negated test replaces NaN as well as zero and negative widths.
        if (!(w > 0)) w = 0.35;
        doedw(&ctx, &w);
        check_status("doedw");
        width_written = w;
    }
    doedc(&ctx, color_percent);
    check_status("doedc");
    edge_mode = true;
}

// Undoes what fill_begin and set_hatch_fill switched: the edge flag goes back to 1 and the
// interior style to 0.
void grs_cgm_rec::reset_fill()
{
    int32_t one = 1, zero = 0;
    doedv(&ctx, &one);
    check_status("doedv");
    dois(&ctx, &zero);
    check_status("dois");
}

// Turns radians into a whole, negative number of degrees. 45 degrees gives -45; 0 and 180 are the
// same hatch direction and both give -180; -45 and 135 both give -135.
int32_t grs_cgm_hatch_index(double angle)
{
    double deg = std::round(angle * 180 / 3.14159265358979323846);
    // fmod brings the value into the range of the integer cast below, which would be undefined for
    // a huge, infinite or NaN number; the last two count as 0.
    deg = std::isfinite(deg) ? std::fmod(deg, 360.0) : 0.0;
    const int32_t b = static_cast<int32_t>(deg);
    if (b == 0 || b == 180 || b == -180) return -180;
    if (b > -180 && b < 0) return -180 - b;
    if (b > -360 && b < -180) return -360 - b;
    return -b;
}

// Packs width_written and style_written into the record, so the line attributes have to be sent
// first. The caller ends the hatching with reset_fill.
void grs_cgm_rec::set_hatch_fill(double x, double y, double spacing, double angle,
                                 int32_t* colour)
{
    char record[80];
    std::memset(record, ' ', 79);
    record[79] = 0;
    const int32_t one = 1;
    std::size_t at = 0;
    // The fields follow each other without gaps: spacing at byte 0, the 1 at byte 8, the width at
    // byte 12. memcpy is needed because a double at byte 12 may be misaligned. Unused bytes stay
    // blank up to the closing null.
    std::memcpy(record + at, &spacing, sizeof spacing);
    at += sizeof spacing;
    std::memcpy(record + at, &one, sizeof one);
    at += sizeof one;
    std::memcpy(record + at, &width_written, sizeof width_written);
    at += sizeof width_written;
    std::memcpy(record + at, &style_written, sizeof style_written);
    int32_t zero = 0, hatch = 3, id = -3, count = 1;
    int32_t index = grs_cgm_hatch_index(angle);
    doedv(&ctx, &zero);
    check_status("doedv");
    dois(&ctx, &hatch);
    check_status("dois");
    dofrf(&ctx, &x, &y);
    check_status("dofrf");
    dofc(&ctx, colour);
    check_status("dofc");
    dohai(&ctx, &index);
    check_status("dohai");
    doesc(&ctx, &id, &count, record);
    check_status("doesc");
}

// Takes the height before the width. It returns false when the unit came back as 0 or when status
// is 2 at the end; a status of 1 still counts as opened.
bool grs_cgm_rec::open(const char* target, double h, double w, const double* matrix,
                       double scale_, int32_t mirror, uint8_t, const char*)
{
    set_transform(matrix, scale_, mirror);
    file_name = target ? target : "";
    const double u = unit_scale;
    height = u * h;
    width = u * w;
    const int32_t length = static_cast<int32_t>(file_name.size());
    // The generator formats its own numbers; the process locale is left
    // alone (switching it would change every other number the program prints).
    // A unit that an earlier failed open left at 0 is given again.
    ctx.unit = 42;
    cgm_generator_open(&ctx, file_name.c_str(), length);
    if (ctx.unit == 0) return false;
    set_line_style(1);
    // Records as written what doln and dolnw send further down, so that the first line element
    // does not repeat an unchanged style.
    style_written = line_style;
    width_written = 0.5;
    edge_mode = false;
    set_line_width(0.5);
    status = 2;  // the generator reports success by overwriting it
    problem_reported = false;
    doi(&ctx, file_name.c_str(), length);
    check_status("doi");
    int32_t two = 2;
    // Two names of 8 characters each, the second padded with a blank; font picks them by their
    // position here.
    dof(&ctx, &two, "HELVETICCOURIER ", 8);
    check_status("dof");
    int32_t types[2] = {0, 4};
    dochs(&ctx, &two, types, "@0", 1);
    check_status("dochs");
    dopvs(&ctx, "PICTURE001", 10);
    check_status("dopvs");
    int32_t zero = 0, one = 1;
    dolwsm(&ctx, &zero);
    check_status("dolwsm");
    domssm(&ctx, &zero);
    check_status("domssm");
    doewsm(&ctx, &zero);
    check_status("doewsm");
    docsm(&ctx, &one);
    check_status("docsm");
    double x0 = 0, y0 = 0, x1 = u * w, y1 = u * h;
    dovdcx(&ctx, &x0, &y0, &x1, &y1);
    check_status("dovdcx");
    double vx0 = 0, vy0 = 0, vw = w, vh = h;
    dov(&ctx, &vx0, &vy0, &vw, &vh);
    check_status("dov");
    const int32_t n = Zor_rgb_list::get_nr_rgb_values();
    // Rows 0 and 1 are fixed as white and black, so at least 2 rows are sent, and the list is cut
    // at 64: n = 1 gives 2, n = 200 gives 64.
    color_count = n > 64 ? 64 : (n < 2 ? 2 : n);
    color_table[0][0] = color_table[0][1] = color_table[0][2] = 100;
    color_table[1][0] = color_table[1][1] = color_table[1][2] = 0;
    for (int32_t i = 2; i < color_count; ++i) {
        uint32_t word = 0;
        col_get_color_by_number(i, &word);
        const int32_t c = static_cast<int32_t>(word & 0xFFFFFFu);  // without a hiding kind
        color_table[i][0] = percent((c >> 16) & 0xFF);
        color_table[i][1] = percent((c >> 8) & 0xFF);
        color_table[i][2] = percent(c & 0xFF);
    }
    int32_t start = 0;
    doct(&ctx, &start, &color_count, &color_table[0][0]);
    check_status("doct");
    doln(&ctx, &line_type_code);
    check_status("doln");
    double lw = width_written > 0 ? width_written : 0.35;
    dolnw(&ctx, &lw);
    check_status("dolnw");
    dolnc(&ctx, color_percent);
    check_status("dolnc");
    if (status == 2) {
        // Nothing was made: say so instead of claiming a written file.
        dompic(&ctx);
        dot(&ctx);
        mes_printf("Error: no CGM file was generated for %s\n", file_name.c_str());
        return false;
    }
    return true;
}

// Code 2 alone counts as no file. An incomplete one is still announced as written, since
// check_status has already reported it.
int32_t grs_cgm_rec::close()
{
    dompic(&ctx);
    check_status("dompic");
    dot(&ctx);
    check_status("dot");
    if (status == 2)
        mes_printf("Error: no CGM file was generated for %s\n", file_name.c_str());
    else
        mes_printf("           written on the output file  %s. \n", file_name.c_str());
    problem_reported = false;
    return -1;
}

// The one instance, built on the first call, holds the generator context and status, so one CGM
// output can be open at a time.
grs_cgm_rec& grs_cgm_device()
{
    static grs_cgm_rec d;
    return d;
}
