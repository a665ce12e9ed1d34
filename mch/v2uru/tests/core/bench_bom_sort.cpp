// The balloons of a parts list collected, ordered and summed beside
// `sort | uniq -c` of the same keys in a file, in one process. The drawing
// (N balloons of N/10 parts, each part's balloons spread over the model,
// Quantities 1 to 5) is made once by a KEX program; a round collects the
// balloons from the picks, orders them by Position and Identification and
// walks the runs of equal parts summing their Quantities (what a summed
// list does before it places its lines), or runs `sort | uniq -c` over the
// file of the balloons' keys (one "Position Identification" a line,
// written once), the two alternating, the order swapped every round. Both
// must find the same number of parts.
//
//   v2uru_bom_bench N ROUNDS
//
// prints one tab-separated row (work, project, anchor, ratio, goal, met):
// the medians and the median of the per-round ratios; min and max on
// stderr.

#include "bench_drawing.h"

#include "v2uru_core/s_bom.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_values/v_symbol_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string drawing_program(int n)
{
    return "n = " + std::to_string(n) + "\nparts = " + std::to_string(n / 10) + R"kex(
o = search_obj("origin", model())
k = 0
while k < n do
  part = mod(k * 7919, parts) + 1
  p = point_relative(o, length_absolute(mod(k, 100)), length_absolute(k / 100))
  b = symbol_balloon({{1, 0}, "bal_circle"}, string(part), "P" + string(mod(part, 13)), string(mod(k, 5) + 1), {}, p, posball_absolute({10, 10}), 3.5)
  k = k + 1
end
)kex";
}

struct Summed {
    std::size_t parts = 0;
    double quantity = 0;
};

Summed bom_round(const std::vector<Zor_object*>& picked)
{
    const V2uru_bom_parts parts = v2uru_collect_bom_parts(picked);
    const V2uru_bom_order order = v2uru_order_balloons(parts.balloons, false);
    Summed s;
    for (std::size_t i = 0; i < order.balloons.size();) {
        const V2uru_bom_run run = v2uru_bom_sum_run(order.keys, order.quantities, i);
        s.quantity += run.quantity;
        ++s.parts;
        i = run.end;
    }
    return s;
}

std::size_t uniq_round()
{
    if (std::system("sort bom_keys.txt | uniq -c > bom_counts.txt") != 0)
        return 0;
    std::ifstream in("bom_counts.txt");
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc == 3 ? std::atoi(argv[1]) : 0;
    const int rounds = argc == 3 ? std::atoi(argv[2]) : 0;
    if (n < 10 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s N ROUNDS (N at least 10)\n", argc > 0 ? argv[0] : "bench");
        return 2;
    }
    bench_drawing_setup();
    std::ofstream("bom_drawing.kex") << drawing_program(n);
    Zor_basket_rec* basket = bench_run_drawing("bom_drawing.kex");
    const std::vector<Zor_object*> picked =
            basket != nullptr ? bench_objects_of(basket, {&n_v2uru_symbol}) : std::vector<Zor_object*>{};
    if (picked.size() != static_cast<std::size_t>(n)) {
        std::fprintf(stderr, "the drawing holds %zu balloons, not %d\n", picked.size(), n);
        return 1;
    }
    {
        std::ofstream keys("bom_keys.txt");
        for (Zor_object* b : picked) {
            const auto* r = dynamic_cast<const V2uru_symbol_rec*>(b->GET_OBJVAL(&n_v2uru_symbol_geo));
            keys << r->position_text.content() << ' ' << r->identification_text.content() << '\n';
        }
    }
    std::vector<double> project, anchor, ratios;
    Summed ours;
    std::size_t theirs = 0;
    for (int r = 0; r < rounds; ++r) {
        double p = 0, a = 0;
        for (int side = 0; side < 2; ++side) {
            const bool bom = (side == 0) == (r % 2 == 0);
            const auto t = bench_clock::now();
            if (bom)
                ours = bom_round(picked);
            else
                theirs = uniq_round();
            (bom ? p : a) = bench_ms_since(t);
        }
        project.push_back(p);
        anchor.push_back(a);
        ratios.push_back(p / a);
    }
    // Every balloon's Quantity is summed into its part's line: k % 5 + 1
    // over k < n.
    double expected = 0;
    for (int k = 0; k < n; ++k)
        expected += k % 5 + 1;
    if (ours.parts != theirs || ours.parts != static_cast<std::size_t>(n / 10) || ours.quantity != expected) {
        std::fprintf(stderr, "the list has %zu parts of %g pieces, sort | uniq -c %zu lines (%d parts of %g wanted)\n",
                     ours.parts, ours.quantity, theirs, n / 10, expected);
        return 1;
    }
    const double pm = bench_median(project), am = bench_median(anchor), ratio = bench_median(ratios);
    std::fprintf(stderr, "min-max %.2f-%.2f ms against %.2f-%.2f ms; %zu parts\n",
                 *std::min_element(project.begin(), project.end()), *std::max_element(project.begin(), project.end()),
                 *std::min_element(anchor.begin(), anchor.end()), *std::max_element(anchor.begin(), anchor.end()),
                 ours.parts);
    std::printf("the balloons of a parts list of %d balloons collected, sorted and summed beside sort | uniq -c of "
                "their keys\t%.2f ms\t%.2f ms\t%.2fx\t<= 2x\t%s\n",
                n, pm, am, ratio, ratio <= 2 ? "yes" : "no");
    std::fflush(stdout);
    std::_Exit(0);
}
