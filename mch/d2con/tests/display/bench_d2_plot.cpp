// What a plot of a 2D viewport to PostScript costs: a model of N short
// lines made by construction (the walk of the viewport benchmarks), N / 10
// circles and N / 100 planes of circles hatched, in a viewport without
// window of 1000 x 1000 pixels over the model's square of 1000 units,
// plotted scaled onto A3 landscape by the plot command. Every figure is
// drawn by the viewport's drawing methods through the PostScript driver.
//
//   d2con_plot_bench N ROUNDS [FILE]
//
// prints one tab-separated row (work, figure, anchor, ratio, goal, met):
// the MB/s of the file by the clock, the median over ROUNDS; the time and
// the file's size on stderr. With FILE the plot is kept there, to compare
// two builds' files. With D2CON_PLOT_DXF set to a file name the drawing is
// also written there as DXF.

#include "bench_d2_dxf.h"
#include "bench_d2_model.h"

#include "../core/obj_fixture.h"
#include "d2_offscreen_viewport.h"

#include "d2con_display/d2con_display.h"
#include "d2con_display/o_d2_viewport.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "frame/g_strategy.h"
#include "gdglib/gdg_records.h"
#include "grs/grs_drivers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Positions spread over the square, the same on every run.
struct Spread {
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    double next(double lo, double hi)
    {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return lo + (hi - lo) * static_cast<double>(seed % 1000001) / 1000000.0;
    }
};

Zor_object* circle_at(double x, double y, double r)
{
    GDGArc arc;
    arc.set(GDGVector(x, y, 0.0), r, 0.0, 0.0, 6.283185307179586);
    return d2con_create_circle_of_arc(arc, d2con_get_first_world(), d2con_get_zero_length(), nullptr, nullptr);
}

Zor_object* hatched_plane(Zor_object* circle)
{
    D23bs_fillstyle_rec fill;
    fill.set_hatch(D23bs_fillstyle_rec::hatch_single);
    fill.set_hidden(0);
    Zor_object* angle = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.7853981633974483, false, true);
    Zor_action* action = d2con_create_action_with_branches(
        &n_d2con_plane_circle, {{&n_d2con_plane_circle_d, obj_length(1.5)}, {&n_d2con_plane_circle_a, angle}},
        {{&n_d2con_plane_circle_el, {&n_d2con_plane_circle_el_c, circle}}});
    Zor_object* plane = action != nullptr ? d2con_execute_and_get_result(action, false, false) : nullptr;
    if (plane != nullptr)
        d2con_object_store_property(plane, &fill, &n_d2con_plane_fill);
    return plane;
}

// The plot command over the window's square onto A3 landscape; the file's
// size, 0 when it failed.
std::uintmax_t plot(D2_offscreen_viewport& vp, const fs::path& file)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_output_plotscaled);
    if (a == nullptr)
        return 0;
    D23bs_size_rec size;
    size.set_code(13);  // A3 turned
    a->store_value_par(&size, &n_d23bs_output_plotscaled_size);
    Basic_selection_rec pick;
    pick.press = {0, 0, &vp};
    pick.release = {1000, 1000, &vp};
    a->store_value_par(&pick, &n_d23bs_output_plotscaled_leftup);
    a->store_value_par(&pick, &n_d23bs_output_plotscaled_rightbottom);
    D23bs_format_rec format;
    format.data = "postscript";
    a->store_value_par(&format, &n_d23bs_output_plotscaled_form);
    Basic_filename name;
    name.set_path(file.c_str());
    a->store_value_par(&name, &n_d23bs_output_plotscaled_name);
    Basic_boolean send;
    a->store_value_par(&send, &n_d23bs_output_plotscaled_sendit);
    Basic_dynstring words;
    a->store_value_par(&words, &n_d23bs_output_plotscaled_args);
    if (!a->close(true, true))
        return 0;
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    return ec ? 0 : bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Bench_d2_arguments> arguments = bench_d2_arguments(argc == 4 ? 3 : argc, argv);
    if (!arguments)
        return 2;
    const long count = arguments->count;
    const std::vector<Zor_object*> lines = bench_d2_model(count);
    if (lines.empty())
        return 1;
    grs_register_drivers();
    basic_display_install();
    d2con_display_install();
    auto t = bench_clock::now();
    Spread spread;
    std::vector<Zor_object*> circles;
    for (long i = 0; i < count / 10; ++i)
        if (Zor_object* c = circle_at(spread.next(10, 990), spread.next(10, 990), spread.next(1, 10)))
            circles.push_back(c);
    long planes = 0;
    std::vector<Bench_dxf_hatch> hatched;
    for (long i = 0; i < count / 100; ++i) {
        Zor_object* circle = circle_at(spread.next(20, 980), spread.next(20, 980), spread.next(5, 15));
        if (hatched_plane(circle) != nullptr) {
            ++planes;
            hatched.push_back({circle, 1.5, 0.7853981633974483});
        }
    }
    if (static_cast<long>(circles.size()) != count / 10 || planes != count / 100) {
        std::fprintf(stderr, "the circles or planes could not be made\n");
        return 1;
    }
    std::fprintf(stderr, "%ld circles and %ld planes made in %.0f ms\n", count / 10, planes, bench_ms_since(t));
    // The same drawing as DXF, for a drafting program that prints it to PDF.
    if (const char* dxf = std::getenv("D2CON_PLOT_DXF"); dxf != nullptr && *dxf != '\0')
        if (!bench_write_dxf(dxf, lines, circles, hatched)) {
            std::fprintf(stderr, "the DXF file %s could not be written\n", dxf);
            return 1;
        }

    Zor_basket_rec* basket = dbm_get_active_basket();
    auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
    if (view == nullptr)
        return 1;
    basic_view_link_make(view).user = basket->get_owner();
    D2_offscreen_viewport vp(view, 1000, 1000, 1);
    basic_apply_default_vis_methods(&vp);

    const fs::path file = argc == 4 ? fs::path(argv[3])
                                    : fs::temp_directory_path() / ("d2con_plot_bench_" + std::to_string(::getpid()) + ".cps");
    std::vector<double> rates;
    std::uintmax_t bytes = 0;
    double ms = 0;
    std::vector<double> times;
    for (int r = 0; r < arguments->rounds; ++r) {
        t = bench_clock::now();
        bytes = plot(vp, file);
        ms = bench_ms_since(t);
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
    std::fprintf(stderr, "%.1f MB in %.0f ms (median), the first plot %.0f ms\n", static_cast<double>(bytes) / 1e6,
                 bench_median(times), times.front());
    std::printf("plot of %ld lines, %ld circles, %ld hatched planes to PostScript, A3\t%.1f MB/s\t-\t-\t-\t-\n", count,
                count / 10, planes, bench_median(rates));
    std::fflush(stdout);
    std::_Exit(0);
}
