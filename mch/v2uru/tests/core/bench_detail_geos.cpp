// A detail view of a region holding N lines and arcs beside GEOS's
// intersection of the same segments and arcs with the same circle, in one
// process. The model (a border circle of radius 60 and a detail world of
// scale 2, made by a KEX program; N/2 segments and N/2 arcs of random
// places and sizes over a square of 200, set directly) is made once; a round
// executes the detail view again (every object boxed, examined, clipped and
// its piece carried into the detail world) or intersects every segment and
// every arc (as a line string within 0.01, as the detail view finds a
// spline's crossings) with the disc of the circle (a polygon within 0.01),
// the two alternating, the order swapped every round. Both must find the
// same pieces: the count of pieces of the detail view and of parts of the
// GEOS results are compared.
//
//   v2uru_detail_bench N ROUNDS
//
// prints one tab-separated row (work, project, anchor, ratio, goal, met):
// the medians and the median of the per-round ratios; min and max on
// stderr. Then the detail view as a user meets it, beside the median of its
// rounds: its first execution after the model was made (before the
// rounds), its first after a line was added outside the border (in no
// piece) and its first after one was added across it (one piece more).

#include "bench_drawing.h"
#include "bench_first_evaluations.h"

#include "v2uru_core/s_annotation_inputs.h"

#include "basic_core/o_group.h"
#include "basic_records/v_group_rec.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double border_radius = 60.0;
// The chord error of the polygons and line strings handed to GEOS.
constexpr double tolerance = 0.01;

const char* const program = R"kex(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
border = circle_centerradius(zl, {"solid", 0.5}, "no_axes", o, length_absolute(60))
name(border, "border")
w = world_rota_scale(point_relative(o, length_absolute(400), length_absolute(0)), angle_absolute(0), length_absolute(2), length_absolute(2))
name(w, "detail world")
)kex";

const char* const detail_program = R"kex(border = search_obj("border", model())
w = search_obj("detail world", model())
r = group_detail("detail_window", border, w, string_absolute("B"), wcoord_absolute({70, 0, 0}), string_absolute("DETAIL"), string_absolute(""), wcoord_absolute({0, -130, 0}))
)kex";

struct Element {
    bool arc = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;     // a segment's ends
    double cx = 0, cy = 0, r = 0, a = 0, w = 0;  // an arc: centre, radius, start, sweep
};

std::vector<Element> elements_of(int n)
{
    std::mt19937_64 random(20270101);
    std::uniform_real_distribution<double> place(-100.0, 100.0), size(1.0, 30.0), turn(0.0, 2 * pi),
            sweep(0.3, 1.8 * pi);
    std::vector<Element> out(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        Element& e = out[static_cast<std::size_t>(k)];
        e.arc = k % 2 == 1;
        if (e.arc) {
            e.cx = place(random);
            e.cy = place(random);
            e.r = size(random) / 2;
            e.a = turn(random);
            e.w = sweep(random);
        } else {
            e.x1 = place(random);
            e.y1 = place(random);
            const double l = size(random), t = turn(random);
            e.x2 = e.x1 + l * std::cos(t);
            e.y2 = e.y1 + l * std::sin(t);
        }
    }
    return out;
}

// The elements as free objects of the model in the border's world.
bool make_objects(Zor_basket_rec* basket, Zor_object* world, const std::vector<Element>& elements)
{
    for (const Element& e : elements) {
        if (e.arc) {
            auto* c = dynamic_cast<D2con_circle*>(dbm_create_object(basket, &n_d2con_circle));
            if (c == nullptr)
                return false;
            Zor_key key;
            D2con_cir_rec* r = c->access_geo(key);
            r->set(GDGVector(e.cx, e.cy, 0), e.r, e.a, 0.0, e.w);
            r->update_arc_flag();
            r->world = world;
            c->update_geo(key, false);
            basket->append(c);
        } else {
            auto* l = dynamic_cast<D2con_line*>(dbm_create_object(basket, &n_d2con_line));
            if (l == nullptr)
                return false;
            Zor_key key;
            D2con_line_rec* r = l->access_geo(key);
            r->set_two_points(GDGVector(e.x1, e.y1, 0), GDGVector(e.x2, e.y2, 0));
            r->world = world;
            l->update_geo(key, false);
            basket->append(l);
        }
    }
    return true;
}

// Points of an arc of radius r, start a and sweep w, within the tolerance.
int steps_of(double r, double w)
{
    const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - tolerance / r));
    return std::max(1, static_cast<int>(std::ceil(w / step)));
}

GEOSGeometry* line_string(GEOSContextHandle_t h, const Element& e)
{
    GEOSCoordSequence* s = nullptr;
    if (!e.arc) {
        s = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, s, 0, e.x1, e.y1);
        GEOSCoordSeq_setXY_r(h, s, 1, e.x2, e.y2);
    } else {
        const int n = steps_of(e.r, e.w);
        s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(n + 1), 2);
        for (int k = 0; k <= n; ++k) {
            const double t = e.a + e.w * k / n;
            GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(k), e.cx + e.r * std::cos(t), e.cy + e.r * std::sin(t));
        }
    }
    return GEOSGeom_createLineString_r(h, s);
}

GEOSGeometry* disc(GEOSContextHandle_t h)
{
    const int n = steps_of(border_radius, 2 * pi);
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(n + 1), 2);
    for (int k = 0; k <= n; ++k) {
        const double t = 2 * pi * (k % n) / n;
        GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(k), border_radius * std::cos(t),
                             border_radius * std::sin(t));
    }
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, s), nullptr, 0);
}

// The members of the detail view's group.
std::vector<Zor_object*> members_of(Zor_object* group)
{
    std::vector<Zor_object*> out;
    const auto* g = dynamic_cast<Basic_group*>(group);
    if (const Zor_group_rec* list = g != nullptr ? g->list() : nullptr)
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->at(i));
    return out;
}

// The parts of every non-empty intersection.
long geos_round(GEOSContextHandle_t h, const GEOSGeometry* circle, const std::vector<GEOSGeometry*>& strings)
{
    long parts = 0;
    for (const GEOSGeometry* g : strings) {
        GEOSGeometry* cut = GEOSIntersection_r(h, circle, g);
        if (cut != nullptr && GEOSisEmpty_r(h, cut) == 0)
            parts += std::max(1, GEOSGetNumGeometries_r(h, cut));
        if (cut != nullptr)
            GEOSGeom_destroy_r(h, cut);
    }
    return parts;
}

// The pieces of lines and circles in the group (the border copy and the
// labels not counted).
long detail_round(Zor_object* group, Zor_object* border_copy)
{
    group->uneval(false);
    group->eval();
    long pieces = 0;
    for (Zor_object* o : members_of(group))
        if (o != border_copy &&
            (o->get_main_type() == &n_d2con_line || o->get_main_type() == &n_d2con_circle))
            ++pieces;
    return pieces;
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc == 3 ? std::atoi(argv[1]) : 0;
    const int rounds = argc == 3 ? std::atoi(argv[2]) : 0;
    if (n <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s N ROUNDS\n", argc > 0 ? argv[0] : "bench");
        return 2;
    }
    bench_drawing_setup();
    std::ofstream("detail_model.kex") << program;
    std::ofstream("detail_view.kex") << detail_program;
    Zor_basket_rec* basket = bench_run_drawing("detail_model.kex");
    Zor_object* border = basket != nullptr ? basket->find_object_by_name("border") : nullptr;
    const auto* border_rec = border != nullptr ? v2uru_record_of<D2con_cir_rec>(border) : nullptr;
    const std::vector<Element> elements = elements_of(n);
    if (border_rec == nullptr || !make_objects(basket, border_rec->world, elements) ||
        kex_run_program_file("detail_view.kex", 0, nullptr) != 0) {
        std::fprintf(stderr, "the model or its detail view could not be made\n");
        return 1;
    }
    Zor_object* group = basket->find_object_by_name("B");
    if (group == nullptr) {
        std::fprintf(stderr, "no detail view B\n");
        return 1;
    }
    Zor_object* border_copy = nullptr;
    for (Zor_object* o : members_of(group))
        if (o->get_main_type() == &n_d2con_circle) {
            border_copy = o;
            break;
        }

    GEOSContextHandle_t h = GEOS_init_r();
    GEOSGeometry* circle = disc(h);
    std::vector<GEOSGeometry*> strings;
    for (const Element& e : elements)
        strings.push_back(line_string(h, e));

    Bench_first_evaluations first;
    first.added_what = "one line was added across the border";
    first.apart_what = "one line was added outside the border";
    const auto first_at = bench_clock::now();
    const long first_pieces = detail_round(group, border_copy);
    first.made_ms = bench_ms_since(first_at);
    std::vector<double> project, anchor, ratios;
    long ours = 0, theirs = 0;
    for (int r = 0; r < rounds; ++r) {
        double p = 0, a = 0;
        for (int side = 0; side < 2; ++side) {
            const bool detail = (side == 0) == (r % 2 == 0);
            const auto t = bench_clock::now();
            if (detail)
                ours = detail_round(group, border_copy);
            else
                theirs = geos_round(h, circle, strings);
            (detail ? p : a) = bench_ms_since(t);
        }
        project.push_back(p);
        anchor.push_back(a);
        ratios.push_back(p / a);
    }
    for (GEOSGeometry* g : strings)
        GEOSGeom_destroy_r(h, g);
    GEOSGeom_destroy_r(h, circle);
    GEOS_finish_r(h);
    // The rounds executed the detail view indeed: emptied, it is filled again.
    if (auto* g = dynamic_cast<Basic_group*>(group)) {
        objval_access_rec access;
        if (Basic_group_rec* list = g->get_list(access))
            list->clear();
        g->update_list(access, false);
    }
    if (members_of(group).size() != 0 || detail_round(group, border_copy) != ours) {
        std::fprintf(stderr, "the detail view was not executed again\n");
        return 1;
    }
    // A piece that touches the border in one point only is no piece for the
    // detail view; GEOS may keep it: allow one in a thousand.
    if (std::labs(ours - theirs) > std::max(1L, theirs / 1000)) {
        std::fprintf(stderr, "the detail view made %ld pieces, GEOS %ld parts\n", ours, theirs);
        return 1;
    }
    // One line far outside the border, then one across it from its centre.
    Element outside, across;
    outside.x1 = outside.y1 = 90;
    outside.x2 = outside.y2 = 95;
    across.x2 = 2 * border_radius;
    long pieces = 0;
    for (auto [element, ms, more] : {std::tuple{outside, &first.apart_ms, 0}, std::tuple{across, &first.added_ms, 1}}) {
        if (!make_objects(basket, border_rec->world, {element}))
            return std::fprintf(stderr, "no line could be added\n"), 1;
        const auto t = bench_clock::now();
        pieces = detail_round(group, border_copy);
        *ms = bench_ms_since(t);
        if (pieces != ours + more || first_pieces != ours) {
            std::fprintf(stderr, "the detail view made %ld pieces after a line was added, not %ld\n", pieces,
                         ours + more);
            return 1;
        }
    }
    first.replay_ms = bench_median(project);
    first.rounds = rounds;
    const double pm = bench_median(project), am = bench_median(anchor), ratio = bench_median(ratios);
    std::fprintf(stderr, "min-max %.1f-%.1f ms against %.1f-%.1f ms; %ld pieces, GEOS %ld parts\n",
                 *std::min_element(project.begin(), project.end()), *std::max_element(project.begin(), project.end()),
                 *std::min_element(anchor.begin(), anchor.end()), *std::max_element(anchor.begin(), anchor.end()),
                 ours, theirs);
    std::printf("a detail view of %d lines and arcs beside GEOS's intersection with the circle"
                "\t%.2f ms\t%.2f ms\t%.2fx\t<= 1x\t%s\n",
                n, pm, am, ratio, ratio <= 1 ? "yes" : "no");
    std::fputs(bench_first_evaluation_lines("a detail view of " + std::to_string(n) + " lines and arcs", first).c_str(),
               stdout);
    std::fflush(stdout);
    std::_Exit(0);
}
