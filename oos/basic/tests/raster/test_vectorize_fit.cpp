// A small scanned drawing traced into chains and the chains fitted with the
// geometry library's lines and arcs, as the 2D construction module does.
#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"

#include "rst_fixture.h"

#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Every pixel gets palette index 0, so whatever is later drawn in index 1 stands out from a
// uniform background.
Zor_bitmap white_image(int w, int h)
{
    Zor_bitmap image = rst_image(std::vector<std::string>(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '0')));
    image.init_colormap();
    // Only entry 0 is set to white here; the other entries keep what init_colormap gave them.
    image.r[0] = image.g[0] = image.b[0] = 255;
    return image;
}

// Tests every pixel of the image instead of stepping along the curve, so the arc has no gaps from
// rounding. Angles are in radians, counterclockwise from the positive x axis, between 0 and 2 pi
// with a0 not above a1; an arc that crosses angle 0 needs two calls.
void draw_arc(Zor_bitmap& image, double cx, double cy, double radius, double a0, double a1)
{
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x) {
            // Rows grow downwards, so dy is taken as cy - y; this makes the range 0 to pi the
            // upper half as seen on the image.
            const double dx = x - cx, dy = cy - y;
            double a = std::atan2(dy, dx);
            // atan2 gives negative angles below the centre; -pi/2 becomes 3 pi/2, without which a
            // full circle would lose its lower half.
            if (a < 0)
                a += 2 * std::numbers::pi;
            // The ring is one pixel wide: with radius 22, an offset of (22, 4) has distance 22.36
            // and is set, while (21, 4) has 21.38 and is not.
            if (std::fabs(std::hypot(dx, dy) - radius) < 0.5 && a >= a0 && a <= a1)
                image.pic[static_cast<std::size_t>(y * image.w + x)] = 1;
        }
}

struct Fit {
    // Borrowed pointers: the entries belong to the lists of the tracers, which must live as long
    // as they are used.
    std::vector<const GDGObjectEntry*> lines, arcs;
};

}  // namespace

TEST(VectorizeFitTests, ScannedDrawingBecomesItsLinesCircleAndArc)
{
    // The figures must not touch, or their chains would merge: the circle covers columns 78 to
    // 122, the half circle 27 to 63.
    Zor_bitmap image = white_image(140, 100);
    image.draw_line_pixels(10, 8, 130, 8, 1);         // horizontal
    image.draw_line_pixels(8, 20, 8, 90, 1);          // vertical
    draw_arc(image, 100, 60, 22, 0, 2 * std::numbers::pi);          // circle
    draw_arc(image, 45, 70, 18, 0, std::numbers::pi);  // upper half circle

    int count = 0;
    bitm_edge_array edges;
    ASSERT_TRUE(image.vectorize(true, 1, &count, &edges, false));
    ASSERT_EQ(count, 4);

    // Each chain in world coordinates (y up, one unit a pixel) goes to the
    // fitter; a chain it breaks into many pieces is offered as one open arc.
    GDGTraceContext ctx;
    // Keeps each tracer, and with it the entries that fit points to, alive until the checks are
    // done. As ctx is declared earlier, it is destroyed after them.
    std::vector<std::unique_ptr<GDGUP>> tracers;
    Fit fit;
    Mes_print_capture quiet;
    for (const auto& e : edges) {
        std::vector<GDGVector> pts;
        for (const bitm_vertex* v = e->first; v; v = v->next)
            pts.emplace_back(v->x, image.h - 1 - v->y, 0);
        const int n = static_cast<int>(pts.size());
        auto up = std::make_unique<GDGUP>(ctx, pts.data(), n, 1.5, 0);
        up->Trace(false);
        // The first tracer is replaced before any of its entries is recorded in fit, so no pointer
        // is left dangling.
        if (up->list()->count() > 3) {
            up = std::make_unique<GDGUP>(ctx, pts.data(), n, 1.5, 0);
            int end = up->count();
            EXPECT_TRUE(up->TraceArc(0, end));
        }
        // Whatever is not an arc counts as a line, so the size check on lines also catches
        // unexpected kinds of entry.
        for (const auto& entry : *up->list())
            (entry->obj->type == GDGARC ? fit.arcs : fit.lines).push_back(entry.get());
        tracers.push_back(std::move(up));
    }
    EXPECT_EQ(fit.lines.size(), 2u);
    EXPECT_EQ(fit.arcs.size(), 2u);

    // The same flip as for the chain points: row 8 of the 100 rows becomes y = 91.
    auto world = [&](double x, double y) { return GDGVector(x, image.h - 1 - y, 0); };
    // A chain may run from either end, so both directions are accepted.
    auto has_line = [&](GDGVector a, GDGVector b) {
        for (const GDGObjectEntry* l : fit.lines) {
            const bool forward = gdg_point_distance(l->p1(), a) < 1.5 && gdg_point_distance(l->p2(), b) < 1.5;
            const bool backward = gdg_point_distance(l->p1(), b) < 1.5 && gdg_point_distance(l->p2(), a) < 1.5;
            if (forward || backward)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has_line(world(10, 8), world(130, 8)));
    EXPECT_TRUE(has_line(world(8, 20), world(8, 90)));

    const GDGObjectEntry* circle = nullptr;
    const GDGObjectEntry* half = nullptr;
    for (const GDGObjectEntry* a : fit.arcs) {
        const GDGArc* arc = a->obj->arc();
        // The radii differ by 4, so with a tolerance of 1 no arc can match both figures.
        if (std::fabs(arc->radius - 22) < 1.0)
            circle = a;
        if (std::fabs(arc->radius - 18) < 1.0)
            half = a;
    }
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->obj->arc()->center.x, 100, 0.7);
    EXPECT_NEAR(circle->obj->arc()->center.y, image.h - 1 - 60, 0.7);
    // The sign of the angle depends on the direction of the trace, so only its size is compared.
    EXPECT_NEAR(std::fabs(circle->obj->arc()->arc_angle), 2 * std::numbers::pi, 1e-6);
    ASSERT_NE(half, nullptr);
    EXPECT_NEAR(half->obj->arc()->center.x, 45, 0.7);
    EXPECT_NEAR(half->obj->arc()->center.y, image.h - 1 - 70, 0.7);
    // At radius 18 the 0.2 radians allow about 3.6 pixels of arc length.
    EXPECT_NEAR(std::fabs(half->obj->arc()->arc_angle), std::numbers::pi, 0.2);
}
