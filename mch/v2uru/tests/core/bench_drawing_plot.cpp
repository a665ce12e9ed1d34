// Texts and symbols (or dimensions) plotted to PostScript by the plot
// command: the drawing made by a KEX program run in the process
// (scripts/annotation-drawing), in a 2D viewport without window of
// 1000 x 1000 pixels over its square of 1000 units, plotted scaled onto A3
// landscape; every figure drawn by the objects' display methods through
// the PostScript driver.
//
//   v2uru_drawing_plot_bench PROGRAM.kex ROUNDS [FILE]
//   v2uru_drawing_plot_bench --once PROGRAM.kex FILE
//
// prints tab-separated rows (work, figure, anchor, ratio, goal, met): the
// MB/s of the file by the clock of the first plot and of the slowest plot
// after it (ROUNDS plots in all); times and size on stderr. With FILE the
// plot is kept there. With --once the program makes the drawing and plots
// it once to FILE, a whole process to stand beside another program that
// reads the drawing and prints it.

#include "bench_drawing.h"

#include "d2_offscreen_viewport.h"
#include "bench_plot_command.h"

#include "basic_core/o_view.h"
#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_tree.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {


std::unique_ptr<D2_offscreen_viewport> viewport_of(Zor_basket_rec* basket)
{
    auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
    if (view == nullptr)
        return nullptr;
    basic_view_link_make(view).user = basket->get_owner();
    auto vp = std::make_unique<D2_offscreen_viewport>(view, 1000, 1000, 1);
    basic_apply_default_vis_methods(vp.get());
    return vp;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool once = argc == 4 && std::strcmp(argv[1], "--once") == 0;
    const int rounds = once ? 1 : argc >= 3 ? std::atoi(argv[2]) : 0;
    if (rounds <= 0 || argc > 4) {
        std::fprintf(stderr, "usage: %s PROGRAM.kex ROUNDS [FILE] | --once PROGRAM.kex FILE\n",
                     argc > 0 ? argv[0] : "bench");
        return 2;
    }
    const char* program = once ? argv[2] : argv[1];
    bench_drawing_setup();
    Zor_basket_rec* basket = bench_run_drawing(program);
    if (basket == nullptr)
        return 1;
    std::unique_ptr<D2_offscreen_viewport> vp = viewport_of(basket);
    if (vp == nullptr)
        return 1;
    const fs::path file = argc == 4 ? fs::path(argv[3])
                                    : fs::temp_directory_path() / ("v2uru_drawing_plot_bench_" + std::to_string(::getpid()) + ".cps");
    if (once) {
        if (bench_plot_viewport(*vp, file) == 0) {
            std::fprintf(stderr, "the plot failed\n");
            return 1;
        }
        std::fflush(stdout);
        std::_Exit(0);
    }
    std::vector<double> rates, times;
    std::uintmax_t bytes = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto t = bench_clock::now();
        bytes = bench_plot_viewport(*vp, file);
        const double ms = bench_ms_since(t);
        if (bytes == 0) {
            std::fprintf(stderr, "the plot failed\n");
            return 1;
        }
        times.push_back(ms);
        rates.push_back(static_cast<double>(bytes) / 1e6 / (ms / 1000.0));
    }
    std::error_code ignored;
    if (argc != 4)
        fs::remove(file, ignored);
    const long texts = static_cast<long>(bench_objects_of(basket, {&n_v2uru_text}).size());
    const long symbols = static_cast<long>(bench_objects_of(basket, {&n_v2uru_symbol}).size());
    const long measures = static_cast<long>(bench_objects_of(basket, {&n_v2uru_measure}).size());
    std::fprintf(stderr, "%.1f MB in %.1f ms (median), the first plot %.1f ms\n", static_cast<double>(bytes) / 1e6,
                 bench_median(times), times.front());
    char work[160];
    std::snprintf(work, sizeof work, "first plot of %ld texts, %ld symbols, %ld dimensions to PostScript, A3", texts,
                  symbols, measures);
    std::printf("%s\t%.1f MB/s\t-\t-\t>= 300 MB/s\t%s\n", work, rates.front(), rates.front() >= 300 ? "yes" : "no");
    if (rates.size() > 1) {
        const double slowest = *std::min_element(rates.begin() + 1, rates.end());
        std::printf("every further plot of the viewport, the slowest\t%.1f MB/s\t-\t-\t>= 300 MB/s\t%s\n", slowest,
                    slowest >= 300 ? "yes" : "no");
    }
    std::fflush(stdout);
    std::_Exit(0);
}
