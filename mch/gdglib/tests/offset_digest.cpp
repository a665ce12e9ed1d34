// A digest of offsets over many shapes, distances and corner modes: every
// object of every result printed to 17 digits and hashed, one line per
// case. Two builds that print the same lines give the same offsets; a line
// that differs names the case. Not a test: run it before and after a change
// that must keep the results.
//
//   gdglib_offset_digest            the polygons up to 3,000 corners and
//                                   the random chains
//   gdglib_offset_digest big        polygons of 10,000 corners (the
//                                   star at +-0.01 only)
//   gdglib_offset_digest -v FILTER  the objects of the cases whose label
//                                   holds FILTER, printed

#include "offset_reference.h"
#include "region_polygons.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"
#include "gdglib/gdg_tolerance.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using offset_reference::Chain;
using offset_reference::Piece;

GDGVector xy(double x, double y) { return GDGVectorSet(x, y, 0); }

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void add(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            h ^= static_cast<unsigned char>(*c);
            h *= 1099511628211ull;
        }
    }
};

const char* verbose_filter = nullptr;
Digest total;

void add_vector(std::string& s, const GDGVector& v)
{
    char b[96];
    std::snprintf(b, sizeof b, " %.17g %.17g %.17g", v.x, v.y, v.z);
    s += b;
}

void add_number(std::string& s, double v)
{
    char b[32];
    std::snprintf(b, sizeof b, " %.17g", v);
    s += b;
}

// Hashes the curve (and prints its objects when the label matches the filter).
void report(const std::string& label, const GDGCurve& c)
{
    Digest d;
    const bool verbose = verbose_filter && label.find(verbose_filter) != std::string::npos;
    char head[64];
    std::snprintf(head, sizeof head, "%u %d\n", c.count, c.count > 0 && c.is_closed() ? 1 : 0);
    d.add(head);
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        std::string s = std::to_string(o.type) + " " + std::to_string(gdg_curve_origin(c, i));
        add_number(s, o.length);
        if (o.type == GDGLINE) {
            add_vector(s, o.line()->start);
            add_vector(s, o.line()->s_vec);
        } else if (o.type == GDGARC) {
            const GDGArc& a = *o.arc();
            add_vector(s, a.center);
            add_vector(s, a.frame[0]);
            add_vector(s, a.frame[2]);
            add_number(s, a.radius);
            add_number(s, a.start_angle);
            add_number(s, a.arc_angle);
        } else {
            add_vector(s, c.object_start_point(i));
            add_vector(s, c.object_end_point(i));
        }
        s += " " + std::to_string(c.body->joins[i]) + "\n";
        d.add(s.c_str());
        if (verbose)
            std::fputs(s.c_str(), stdout);
    }
    std::printf("%s %u %016" PRIx64 "\n", label.c_str(), c.count, d.h);
    total.add(label.c_str());
    char h[32];
    std::snprintf(h, sizeof h, " %016" PRIx64 "\n", d.h);
    total.add(h);
}

// The offsets of one source: the four corner modes with origins, the
// contour commands' offset, and that offset with its corners rounded.
void offsets_of(const std::string& name, const GDGCurve& source, double d)
{
    char dist[32];
    std::snprintf(dist, sizeof dist, " d %.17g", d);
    for (int mode = 0; mode < 4; ++mode) {
        GDGCurve o = GDGCurveOffset2D(source, d, mode, true);
        report(name + dist + " mode " + std::to_string(mode), o);
        GDGCurveDestruct(&o);
    }
    GDGCurve o = gdg_curve_offset_rounded(source, d, d > 0 ? d : 0.0, d > 0 ? 0.0 : -d);
    report(name + dist + " rounded", o);
    GDGCurveDestruct(&o);
}

struct Shape {
    PolygonShape shape;
    const char* name;
};
constexpr Shape all_shapes[] = {{PolygonShape::regular, "regular"},
                                {PolygonShape::wavy, "wavy"},
                                {PolygonShape::star, "star"},
                                {PolygonShape::near_circle, "near-circle"}};

void polygons(const std::vector<int>& sizes, const std::vector<double>& distances,
              const std::vector<Shape>& shapes = {std::begin(all_shapes), std::end(all_shapes)})
{
    for (const auto& s : shapes)
        for (const int n : sizes) {
            GDGCurve c = polygon_curve(polygon_corners(s.shape, n, 0));
            for (const double d : distances)
                offsets_of(std::string(s.name) + " " + std::to_string(n), c, d);
            GDGCurveDestruct(&c);
        }
}

// The stars of the shared geometry benchmark at its distances.
void bench_stars()
{
    for (const int n : {100, 1000}) {
        GDGCurve c = polygon_curve(random_star_corners(n, 0, 0, 0.8, 7));
        const double d = n == 100 ? 0.005 : 0.0005;
        for (const double s : {1.0, -1.0})
            offsets_of("bench star " + std::to_string(n), c, s * d);
        GDGCurveDestruct(&c);
    }
}

// A closed chain of 3 to 12 lines and arcs round the origin, the arcs
// leaving their start turned from the chord by up to 70 degrees.
Chain closed_chain(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int n = 3 + static_cast<int>(rng() % 10);
    std::vector<GDGVector> v;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + 0.3 * (u(rng) - 0.5)) / n, r = 0.5 + 0.5 * u(rng);
        v.push_back(xy(r * std::cos(a), r * std::sin(a)));
    }
    Chain c;
    for (int i = 0; i < n; ++i) {
        const GDGVector a = v[i], b = v[(i + 1) % n];
        if (u(rng) < 0.4) {
            c.push_back(Piece::line(a, b));
            continue;
        }
        const double turn = (u(rng) - 0.5) * 2.4, cx = b.x - a.x, cy = b.y - a.y;
        c.push_back(Piece::arc_from_to(
            a, b, xy(cx * std::cos(turn) - cy * std::sin(turn), cx * std::sin(turn) + cy * std::cos(turn))));
    }
    return c;
}

// An open walk of 2 to 40 lines and tangent or turned arcs.
Chain open_chain(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int n = 2 + static_cast<int>(rng() % 39);
    Chain c;
    GDGVector p = xy(0, 0);
    double heading = 2 * M_PI * u(rng);
    for (int i = 0; i < n; ++i) {
        const double l = 0.05 + 0.3 * u(rng);
        const bool smooth = u(rng) < 0.5;
        if (!smooth)
            heading += (u(rng) - 0.5) * 2.8;
        const GDGVector t = xy(std::cos(heading), std::sin(heading));
        if (u(rng) < 0.5) {
            const GDGVector q = xy(p.x + l * t.x, p.y + l * t.y);
            c.push_back(Piece::line(p, q));
            p = q;
            continue;
        }
        const double bend = (u(rng) - 0.5) * 2.0;
        const GDGVector q = xy(p.x + l * std::cos(heading + bend), p.y + l * std::sin(heading + bend));
        const Piece arc = Piece::arc_from_to(p, q, t);
        c.push_back(arc);
        const GDGVector e = arc.end_tangent();
        heading = std::atan2(e.y, e.x);
        p = q;
    }
    return c;
}

void random_chains(int count)
{
    std::mt19937 rng(58);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int k = 0; k < count; ++k) {
        const bool closed = k % 3 != 2;
        const Chain chain = closed ? closed_chain(rng) : open_chain(rng);
        GDGCurve c = offset_reference::curve_of(chain);
        const double d = (0.005 + 0.5 * u(rng) * u(rng)) * ((rng() % 2) ? 1 : -1);
        offsets_of(std::string(closed ? "closed " : "open ") + std::to_string(k), c, d);
        GDGCurveDestruct(&c);
    }
    // Long open polylines.
    for (int k = 0; k < 40; ++k) {
        const int n = 50 + static_cast<int>(rng() % 600);
        GDGCurve c = NULLGDGCurve;
        GDGVector p = xy(0, 0);
        const double along = 2 * M_PI * u(rng);
        for (int i = 0; i < n; ++i) {
            const double heading = along + (u(rng) - 0.5) * 0.95 * M_PI * (i % 2 ? 1 : 0.5);
            const double l = 0.02 + 0.05 * u(rng);
            const GDGVector q = xy(p.x + l * std::cos(heading), p.y + l * std::sin(heading));
            c.append_line(GDGLineSet(p, GDGVectorSub(q, p)));
            p = q;
        }
        const double d = (0.01 + 0.1 * u(rng)) * ((rng() % 2) ? 1 : -1);
        offsets_of("polyline " + std::to_string(k), c, d);
        GDGCurveDestruct(&c);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool big = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "big") == 0)
            big = true;
        else if (std::strcmp(argv[i], "-v") == 0 && i + 1 < argc)
            verbose_filter = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [big] [-v FILTER]\n", argv[0]);
            return 2;
        }
    }
    gdg_set_default_precision();
    const std::vector<double> distances{0.01, -0.01, 0.05, -0.05, 0.2, -0.2};
    if (big) {
        // The star inwards only at one distance: before the trim's cells
        // took the shapes' own extent, one such offset took minutes.
        polygons({10000}, distances, {all_shapes[0], all_shapes[1], all_shapes[3]});
        polygons({10000}, {0.01, -0.01}, {all_shapes[2]});
    } else {
        polygons({4, 7, 32, 100, 256, 1000, 3000}, distances);
        bench_stars();
        random_chains(1500);
    }
    std::printf("total %016" PRIx64 "\n", total.h);
    return 0;
}
