// A full redraw of a 2D viewport showing dimensions, or texts and symbols,
// on an X server, beside the same figures sent as raw X calls into the same
// window: the drawing made by a KEX program run in the process
// (scripts/annotation-drawing), shown in a viewport of 1000x1000 pixels on
// a Motif drawing area over the square of 1000 units. The raw side's
// figures are what the objects' own display methods hand the output
// driver: drawn once into a recording driver in the viewport's place, in
// window coordinates, texts stroked as the screen driver strokes them (a
// text under two pixels high as one line along it); the raw side sends
// them as one XDrawSegments, one XDrawArcs and one XFillPolygon a filled
// figure (arrowheads), with the viewport's pen.
//
//   v2uru_redraw_x_bench PROGRAM.kex ROUNDS dimensions|annotations
//
// prints one tab-separated row (work, project, anchor, ratio, goal, met)
// with medians over ROUNDS; every figure ends with XSync and the window is
// cleared before each side, outside the time. The drawn pixels of the two
// sides in the first and the last round are compared (told on stderr; a
// side that drew nothing fails). With V2URU_BENCH_PICTURE set to a file
// name the viewport's picture of the first round is written there as a
// PGM file (drawn pixels black), to look at.

#include "bench_drawing.h"

#include "bench_x_window.h"
#include "d2_window_viewport.h"

#include "v2uru_schema/v2uru_nodes_objects.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_graphic.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "grs/grs.h"
#include "grs/grs_font.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr int side_pixels = 1000;

short window_coord(double c) { return static_cast<short>(std::lround(std::fmax(-32000, std::fmin(32000, c)))); }

// The figures an output hands its driver, in window coordinates, as the
// raw X calls of the anchor take them.
class Figures final : public grs_rec {
public:
    Figures() : grs_rec("bench_figures", "fig", 255) {}
    void line(const Point* a, const Point* b) override
    {
        segments.push_back({window_coord(a->x), window_coord(a->y), window_coord(b->x), window_coord(b->y)});
    }
    void arc_3p(const Point* c, const Point* s, const Point* e) override
    {
        const double r = std::hypot(s->x - c->x, s->y - c->y);
        const double from = std::atan2(-(s->y - c->y), s->x - c->x);
        double sweep = std::atan2(-(e->y - c->y), e->x - c->x) - from;
        while (sweep <= 0)
            sweep += 2 * std::numbers::pi;
        const auto degrees64 = [](double a) { return static_cast<short>(std::lround(a * 180 / std::numbers::pi * 64)); };
        const long d = std::lround(2 * r);
        arcs.push_back({window_coord(c->x - r), window_coord(c->y - r), static_cast<unsigned short>(d),
                        static_cast<unsigned short>(d), degrees64(from), degrees64(sweep)});
    }
    // A full circle (filled ones are small marks: their outline stands
    // for them).
    void fill_arc(const Point* c, double r, uint8_t) override
    {
        const Point s{c->x + r, c->y};
        arc_3p(c, &s, &s);
        arcs.back().angle1 = 0;
        arcs.back().angle2 = 360 * 64;
    }
    void fill_polygon(const Point* pts, int32_t n, int32_t) override
    {
        std::vector<XPoint> polygon;
        for (int32_t i = 0; i < n; ++i)
            polygon.push_back({window_coord(pts[i].x), window_coord(pts[i].y)});
        polygons.push_back(std::move(polygon));
    }
    // As the screen driver: a text under 1.8 pixels high is a line along
    // its advance, a higher one its glyphs' strokes.
    void font(const char* font_name, const char* text, const Point* pos, double angle, double h, double width_factor,
              double slant, int32_t mirror, Point* end) override
    {
        const grs_font_rec* f = grs_font_rec_lookup(font_name);
        if (f == nullptr)
            f = grs_font_rec_get_default();
        const double w = width_factor < 0.001 ? 1.0 : width_factor;
        if (f == nullptr || text == nullptr)
            return;
        const double advance = f->text_width(text) * h * w;
        if (h <= 1.8) {
            const Point q{pos->x + advance * std::cos(angle), pos->y - advance * std::sin(angle)};
            line(pos, &q);
        } else {
            Point scratch;
            f->draw_text(this, text, pos, angle, h, w, slant, mirror, &scratch);
        }
        if (end != nullptr)
            *end = *pos;
    }
    std::vector<XSegment> segments;
    std::vector<XArc> arcs;
    std::vector<std::vector<XPoint>> polygons;
};

long drawn(const std::vector<unsigned long>& pixels, unsigned long background)
{
    return pixels.empty() ? -1
                          : static_cast<long>(std::count_if(pixels.begin(), pixels.end(),
                                                            [&](unsigned long p) { return p != background; }));
}

// Pixels drawn by one side only.
long drawn_by_one(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, unsigned long background)
{
    if (a.empty() || a.size() != b.size())
        return -1;
    long n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += (a[i] != background) != (b[i] != background) ? 1 : 0;
    return n;
}

bool write_picture(const char* file, const std::vector<unsigned long>& pixels, unsigned long background)
{
    std::FILE* f = std::fopen(file, "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P5\n%d %d\n255\n", side_pixels, side_pixels);
    for (unsigned long p : pixels)
        std::fputc(p == background ? 255 : 0, f);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc == 4 ? std::atoi(argv[2]) : 0;
    const bool dimensions = argc == 4 && std::strcmp(argv[3], "dimensions") == 0;
    if (rounds <= 0 || (!dimensions && std::strcmp(argv[3], "annotations") != 0)) {
        std::fprintf(stderr, "usage: %s PROGRAM.kex ROUNDS dimensions|annotations\n", argc > 0 ? argv[0] : "bench");
        return 2;
    }
    const Bench_x_window x = bench_open_x_window("v2bench", "V2bench", side_pixels);
    if (x.display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 3;
    }

    fut_batch = true;
    bench_drawing_setup();
    Zor_basket_rec* basket = bench_run_drawing(argv[1]);
    if (basket == nullptr)
        return 1;
    const std::vector<Zor_object*> shown =
        dimensions ? bench_objects_of(basket, {&n_v2uru_measure}) : bench_objects_of(basket, {&n_v2uru_text, &n_v2uru_symbol});
    const long texts = dimensions ? 0 : static_cast<long>(bench_objects_of(basket, {&n_v2uru_text}).size());
    Zor_object* owner = basket->get_model() != nullptr ? basket->get_model()->get_owner() : nullptr;
    auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
    if (shown.empty() || owner == nullptr || view == nullptr) {
        std::fprintf(stderr, "nothing to show, or no model owner or view\n");
        return 1;
    }
    D2_window_viewport vp(side_pixels);
    basic_view_link_make(view).user = owner;
    if (!vp.attach(x.area, view)) {
        std::fprintf(stderr, "the viewport has no window\n");
        return 1;
    }
    basic_apply_default_vis_methods(&vp);
    vp.set_view({0, 0, 1}, {0, 0, 0}, {0, 1000, 0}, {1000, 0, 0});
    auto show = [&] {
        for (Zor_object* o : shown) {
            gra_set_visible(o, &vp);
            gra_set_present(o, &vp);
            gra_set_shown(o);
        }
    };
    show();

    // The raw side's figures: the display methods drawn once into the
    // recording driver in the viewport's place.
    Figures figures;
    {
        // Drawn once first, so that the viewport has its pens; drawing
        // forced, as outside a redraw it draws only while managed.
        vp.redraw_now();
        vp.force_drawing(true);
        D2con_output_rec kept = vp.output();
        vp.output().driver = &figures;
        vp.output().flags = static_cast<uint16_t>(kept.flags | d2con_out_full_drawing);
        // Through each type's method itself: a batch process has the
        // direct drawing switched off.
        const int number = basic_display().viewport_number(&vp);
        for (Zor_object* o : shown)
            if (Zor_vis_method* method = basic_vis_method(o->get_main_type(), number))
                method->DRAW_DIRECT(o, false, false, &vp, nullptr);
        vp.output() = kept;
        vp.force_drawing(false);
    }
    if (figures.segments.empty()) {
        std::fprintf(stderr, "the display methods handed the driver no figure\n");
        return 1;
    }

    Display* d = vp.get_x_display();
    const Window w = vp.get_x_window();
    XClearWindow(d, w);
    XImage* one = XGetImage(d, w, 0, 0, 1, 1, AllPlanes, ZPixmap);
    const unsigned long background = one != nullptr ? XGetPixel(one, 0, 0) : 0;
    if (one != nullptr)
        XDestroyImage(one);

    std::vector<double> project, anchor, ratios;
    std::vector<unsigned long> first_ours, first_raw, last_ours, last_raw;
    for (int r = 0; r < rounds; ++r) {
        double p = 0, a = 0;
        for (int side = 0; side < 2; ++side) {
            const bool ours = (side == 0) == (r % 2 == 0);
            show();
            XClearWindow(d, w);
            XSync(d, False);
            const auto t = bench_clock::now();
            if (ours)
                vp.redraw_now();
            else {
                GC gc = vp.get_normal_gc();
                XDrawSegments(d, w, gc, figures.segments.data(), static_cast<int>(figures.segments.size()));
                if (!figures.arcs.empty())
                    XDrawArcs(d, w, gc, figures.arcs.data(), static_cast<int>(figures.arcs.size()));
                for (std::vector<XPoint>& polygon : figures.polygons)
                    XFillPolygon(d, w, gc, polygon.data(), static_cast<int>(polygon.size()), Complex, CoordModeOrigin);
            }
            XSync(d, False);
            (ours ? p : a) = bench_ms_since(t);
            if (r == 0)
                (ours ? first_ours : first_raw) = bench_window_pixels(d, w, side_pixels);
            else if (r == rounds - 1)
                (ours ? last_ours : last_raw) = bench_window_pixels(d, w, side_pixels);
        }
        project.push_back(p);
        anchor.push_back(a);
        ratios.push_back(a > 0 ? p / a : 0);
    }
    if (const char* picture = std::getenv("V2URU_BENCH_PICTURE"); picture != nullptr && *picture != '\0')
        if (!write_picture(picture, first_ours, background))
            std::fprintf(stderr, "the picture %s could not be written\n", picture);
    const long ours_drawn = drawn(first_ours, background), raw_drawn = drawn(first_raw, background);
    std::fprintf(stderr,
                 "%zu objects shown: %zu segments, %zu arcs, %zu filled figures; pixels drawn %ld (viewport) %ld (raw); "
                 "drawn by one side only %ld (first round), %ld (last round)\n",
                 shown.size(), figures.segments.size(), figures.arcs.size(), figures.polygons.size(), ours_drawn,
                 raw_drawn, drawn_by_one(first_ours, first_raw, background),
                 last_ours.empty() ? 0 : drawn_by_one(last_ours, last_raw, background));
    if (ours_drawn <= 0 || raw_drawn <= 0) {
        std::fprintf(stderr, "a side drew nothing\n");
        return 1;
    }
    const double pm = bench_median(project), am = bench_median(anchor), ratio = bench_median(ratios);
    char work[128];
    if (dimensions)
        std::snprintf(work, sizeof work, "full redraw of %zu dimensions", shown.size());
    else
        std::snprintf(work, sizeof work, "full redraw of %ld texts of 20 characters and %ld symbols", texts,
                      static_cast<long>(shown.size()) - texts);
    std::printf("%s\t%.1f ms\t%.1f ms\t%.2fx\t<= 1.5x\t%s\n", work, pm, am, ratio, ratio <= 1.5 ? "yes" : "no");
    std::fflush(stdout);
    std::_Exit(0);
}
