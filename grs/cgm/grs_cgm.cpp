// CGM driver: headers, attributes and primitives go to the generator; the
// status it reports decides whether a file was made.
#include "grs/grs_cgm.h"

#include <cmath>
#include <vector>

#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

grs_cgm_rec::grs_cgm_rec() : grs_rec("cgm", "cgm", 255) {}

double grs_cgm_rec::get_device_scale() { return unit_scale; }
void grs_cgm_rec::transform_point(const Point* in, Point* out) { transform_point_flipped(in, out); }
int32_t grs_cgm_rec::transform_points(const Point* in, Point* out, int32_t n)
{
    return transform_points_flipped(in, out, n);
}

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
    grs_rec::color(rgb);
    int32_t pct[3];
    if (rgb == foreground_color) {
        pct[0] = pct[1] = pct[2] = 0;
    } else if (rgb == background_color) {
        pct[0] = pct[1] = pct[2] = 100;
    } else {
        const int32_t bytes[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
        for (int i = 0; i < 3; ++i) pct[i] = zor_round_to_int(bytes[i] * 0.39215686274509803);
    }
    for (int i = 0; i < 3; ++i) color_percent[i] = pct[i];
}

void grs_cgm_rec::set_line_attributes()
{
    if (style_written != line_style) {
        doln(&ctx, &line_type_code);
        check_status("doln");
        style_written = line_style;
    }
    double w = 0.0;
    transform_length(line_width, &w);
    if (!zoom_widths) w *= inverse_scale * scale_reciprocal();
    if (std::fabs(w - width_written) > 0.0001) {
        width_written = w;
        double sent = w > 0 ? w : 0.35;
        dolnw(&ctx, &sent);
        check_status("dolnw");
    }
    dolnc(&ctx, color_percent);
    check_status("dolnc");
}

bool grs_cgm_rec::open(const char* target, double h, double w, const double* matrix,
                       double scale_, int32_t mirror, uint8_t, const char*)
{
    set_transform(matrix, scale_, mirror);
    file_name = target ? target : "";
    const double u = unit_scale;
    height = u * h;
    width = u * w;
    const int32_t length = static_cast<int32_t>(file_name.size());
    // Numbers are formatted without the process locale, so none is switched.
    cgm_generator_open(&ctx, file_name.c_str(), length);
    if (ctx.unit == 0) return false;
    set_line_style(1);
    style_written = line_style;
    width_written = 0.5;
    set_line_width(0.5);
    status = 2;  // the generator reports success by overwriting it
    problem_reported = false;
    doi(&ctx, file_name.c_str(), length);
    check_status("doi");
    int32_t two = 2;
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
    double vw = w, vh = h;
    dov(&ctx, &x0, &y0, &vw, &vh);
    check_status("dov");
    // Without a system colour table only the two fixed entries are sent.
    color_count = 2;
    color_table[0][0] = color_table[0][1] = color_table[0][2] = 100;
    color_table[1][0] = color_table[1][1] = color_table[1][2] = 0;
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

void grs_cgm_rec::send_points(void (*op)(cgm_generator_context*, int32_t*, double*, double*),
                              const char* name, const Point* pts, int32_t n)
{
    if (n < 1) return;
    set_line_attributes();
    std::vector<double> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        Point p;
        transform_point(pts + i, &p);
        xs[static_cast<std::size_t>(i)] = p.x;
        ys[static_cast<std::size_t>(i)] = p.y;
    }
    op(&ctx, &n, xs.data(), ys.data());
    check_status(name);
}

void grs_cgm_rec::line(const Point* a, const Point* b)
{
    if (zigzag) {
        zigzag_line(*a, *b);
        return;
    }
    const Point pts[2] = {*a, *b};
    send_points(dopl, "dopl", pts, 2);
}

void grs_cgm_rec::polyline(const Point* pts, int32_t n) { send_points(dopl, "dopl", pts, n); }
void grs_cgm_rec::fill_multiline(const Point* pts, int32_t n)
{
    send_points(dodjpl, "dodjpl", pts, n - n % 2);
}
void grs_cgm_rec::fill_polygon(const Point* pts, int32_t n, int32_t)
{
    send_points(dopg, "dopg", pts, n);
}

void grs_cgm_rec::fill_arc(const Point* centre, double radius, uint8_t)
{
    set_line_attributes();
    Point c;
    transform_point(centre, &c);
    double r = 0;
    transform_length(radius, &r);
    doc(&ctx, &c.x, &c.y, &r);
    check_status("doc");
}

void grs_cgm_rec::arc_3p(const Point* centre, const Point* start, const Point* end)
{
    set_line_attributes();
    Point c, s, e;
    transform_point(centre, &c);
    transform_point(start, &s);
    transform_point(end, &e);
    // The intermediate point halfway along the arc in drawing direction.
    const double r = std::hypot(s.x - c.x, s.y - c.y);
    const double a1 = grs_angle_of(s.x - c.x, s.y - c.y);
    double a2 = grs_angle_of(e.x - c.x, e.y - c.y);
    if (a2 <= a1) a2 += 2 * M_PI;
    const double mid = (a1 + a2) / 2;
    double mx = c.x + r * std::cos(mid), my = c.y + r * std::sin(mid);
    double ey_again = e.y;
    doca3p(&ctx, &s.x, &s.y, &mx, &my, &e.x, &e.y, &ey_again);
    check_status("doca3p");
}

grs_cgm_rec& grs_cgm_device()
{
    static grs_cgm_rec d;
    return d;
}
