// Dimensions on lines evaluated again after the lines moved, beside the same
// lines alone, in one process: two drawings made by their KEX programs
// (scripts/annotation-drawing dims and lines, each into a model of its
// own), every end point of a drawing hanging on its length "move". A round
// sets that length of one drawing and evaluates every line and every
// dimension of it; the two drawings alternate, the order swapped every
// round, and every round moves to a new place. After each round the
// dimensions must measure their lines where they now are (a drawing that
// did not follow fails). Beside the rounds, the drawing of dimensions is
// timed as a user meets it: its first move after it was made, its first
// after a point was added on the world's origin (outside what the move
// reaches) and its first after a point was added on "move".
//
//   v2uru_evaluate_bench DIMENSIONS.kex LINES.kex ROUNDS
//
// prints tab-separated rows (work, project, anchor, ratio, goal, met): the
// medians and the median of the per-round ratios, then the first
// evaluations beside the drawing's kept replay; min and max on stderr.

#include "bench_drawing.h"
#include "bench_first_evaluations.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

#include "d23bs_core/s_create.h"
#include "dbm/zor_basket.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "v2uru_core/s_annotation_inputs.h"
#include "d2con_values/v_point_rec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Drawing {
    Zor_basket_rec* basket = nullptr;
    Zor_object* move = nullptr;
    std::vector<Zor_object*> objects;  // lines, then dimensions
    std::vector<V2uru_measure*> measures;
    long lines = 0;
};

bool make_drawing(const char* program, Drawing* d)
{
    Zor_basket_rec* basket = bench_run_drawing(program);
    if (basket == nullptr)
        return false;
    d->basket = basket;
    d->move = basket->find_object_by_name("move");
    d->objects = bench_objects_of(basket, {&n_d2con_line});
    d->lines = static_cast<long>(d->objects.size());
    for (Zor_object* o : bench_objects_of(basket, {&n_v2uru_measure})) {
        d->objects.push_back(o);
        d->measures.push_back(static_cast<V2uru_measure*>(o));
    }
    if (d->move == nullptr || d->lines == 0) {
        std::fprintf(stderr, "%s: no length \"move\" or no lines\n", program);
        return false;
    }
    return true;
}

// The move and the evaluation of everything; false when an object did not
// evaluate.
bool move_and_evaluate(Drawing& d, double to)
{
    d23bs_set_object_value(d.move, to);
    bool all = true;
    for (Zor_object* o : d.objects)
        all = o->eval() != 0 && all;
    return all;
}

// Every dimension measures 6 from its first point, which stands on the
// grid moved by the length.
bool followed(const Drawing& d, double moved)
{
    for (V2uru_measure* m : d.measures) {
        const V2uru_measure_rec* r = m->record();
        const double column = r != nullptr ? (r->p1.x - moved - 2.0) / 10.0 : NAN;
        if (r == nullptr || std::fabs(r->norm - 6.0) > 1e-9 || std::fabs(column - std::round(column)) > 1e-9) {
            std::fprintf(stderr, "a dimension did not follow its points moved by %g\n", moved);
            return false;
        }
    }
    return true;
}

// One point construction added to the drawing by a KEX statement, relative
// to the world's origin by the length `dx` and the zero length, named
// "added"; none when it was not made.
Zor_object* add_point(Drawing& d, const char* dx)
{
    dbm_set_active_basket(d.basket);
    std::ofstream("added.kex") << "zl = search_obj(\"zero_length\", model())\n"
                               << "name(point_relative(search_obj(\"origin\", model()), " << dx
                               << ", zl), \"added\")\n";
    if (kex_run_program_file("added.kex", 0, nullptr) != 0)
        return nullptr;
    return d.basket->find_object_by_name("added");
}

double timed_move(Drawing& d, double to, bool& ok)
{
    const auto t = bench_clock::now();
    ok = move_and_evaluate(d, to);
    return bench_ms_since(t);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc == 4 ? std::atoi(argv[3]) : 0;
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: %s DIMENSIONS.kex LINES.kex ROUNDS\n", argc > 0 ? argv[0] : "bench");
        return 2;
    }
    bench_drawing_setup();
    Drawing dims, lines;
    if (!make_drawing(argv[1], &dims) || !make_drawing(argv[2], &lines))
        return 1;
    if (dims.measures.size() != static_cast<std::size_t>(dims.lines) || !lines.measures.empty() ||
        dims.lines != lines.lines) {
        std::fprintf(stderr, "the drawings are no pair: %zu dimensions on %ld lines beside %zu on %ld\n",
                     dims.measures.size(), dims.lines, lines.measures.size(), lines.lines);
        return 1;
    }
    // The first move after each drawing was made finds the orders kept.
    Bench_first_evaluations first;
    bool ok = false;
    first.made_ms = timed_move(dims, 0.5, ok);
    if (!ok || !move_and_evaluate(lines, 0.5) || !followed(dims, 0.5))
        return 1;
    std::vector<double> project, anchor, ratios;
    for (int r = 0; r < rounds; ++r) {
        const double to = 1.0 + r;
        double p = 0, a = 0;
        for (int side = 0; side < 2; ++side) {
            const bool ours = (side == 0) == (r % 2 == 0);
            Drawing& d = ours ? dims : lines;
            const auto t = bench_clock::now();
            const bool ok = move_and_evaluate(d, to);
            (ours ? p : a) = bench_ms_since(t);
            if (!ok) {
                std::fprintf(stderr, "an object did not evaluate\n");
                return 1;
            }
        }
        if (!followed(dims, to))
            return 1;
        project.push_back(p);
        anchor.push_back(a);
        ratios.push_back(p / a);
    }
    // A point on the world's origin by the zero length: the graph changed,
    // but nothing the move reaches. Then one by the moved length: what it
    // reaches.
    const double apart_to = 1.0 + rounds, added_to = 2.0 + rounds;
    if (add_point(dims, "zl") == nullptr)
        return std::fprintf(stderr, "no point could be added on the origin\n"), 1;
    first.apart_ms = timed_move(dims, apart_to, ok);
    if (!ok || !followed(dims, apart_to))
        return 1;
    Zor_object* added = add_point(dims, "search_obj(\"move\", model())");
    if (added == nullptr)
        return std::fprintf(stderr, "no point could be added on the moved length\n"), 1;
    dims.objects.push_back(added);
    first.added_ms = timed_move(dims, added_to, ok);
    const auto* at = ok ? v2uru_record_of<D2con_point_rec>(added) : nullptr;
    if (at == nullptr || std::fabs(at->get_point().x - added_to) > 1e-9 || !followed(dims, added_to))
        return std::fprintf(stderr, "the added point did not follow the move\n"), 1;
    first.replay_ms = bench_median_of(project);
    first.rounds = rounds;
    const double pm = bench_median(project), am = bench_median(anchor), ratio = bench_median(ratios);
    std::fprintf(stderr, "min-max %.1f-%.1f ms against %.1f-%.1f ms\n", *std::min_element(project.begin(), project.end()),
                 *std::max_element(project.begin(), project.end()), *std::min_element(anchor.begin(), anchor.end()),
                 *std::max_element(anchor.begin(), anchor.end()));
    std::printf("%zu dimensions on %ld lines, the lines moved and evaluated again, beside the lines alone"
                "\t%.2f ms\t%.2f ms\t%.2fx\t<= 2x\t%s\n",
                dims.measures.size(), dims.lines, pm, am, ratio, ratio <= 2 ? "yes" : "no");
    std::fputs(bench_first_evaluation_lines(std::to_string(dims.measures.size()) + " dimensions on " +
                                                std::to_string(dims.lines) + " lines",
                                            first)
                   .c_str(),
               stdout);
    std::fflush(stdout);
    std::_Exit(0);
}
