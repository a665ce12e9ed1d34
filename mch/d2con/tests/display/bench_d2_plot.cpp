// What a plot of a 2D viewport to PostScript costs: a model of N short
// lines made by construction (the walk of the viewport benchmarks), N / 10
// circles and N / 100 planes of circles hatched, in a viewport without
// window of 1000 x 1000 pixels over the model's square of 1000 units,
// plotted scaled onto A3 landscape by the plot command. Every figure is
// drawn by the viewport's drawing methods through the PostScript driver.
//
//   d2con_plot_bench N ROUNDS [FILE]
//   d2con_plot_bench --plot MODEL FILE
//
// prints tab-separated rows (work, figure, anchor, ratio, goal, met): the
// MB/s of the file by the clock of the first plot of the viewport and of
// the slowest plot after it (ROUNDS plots in all); the times and the file's
// size on stderr. With FILE the plot is kept there, to compare two builds'
// files. With D2CON_PLOT_DXF set to a file name the drawing is also written
// there as DXF, and with D2CON_PLOT_MODEL as a model file. With --plot the
// program reads such a model file and plots it once to FILE, as a whole
// process beside another program reading and printing the DXF.

#include "bench_d2_dxf.h"
#include "bench_plot_command.h"
#include "bench_d2_model.h"

#include "../core/obj_fixture.h"
#include "d2_offscreen_viewport.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/o_d2_viewport.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "file_io/fil_userdefs.h"
#include "model_files.h"
#include "runtime/fut.h"
#include "frame/g_strategy.h"
#include "gdglib/gdg_records.h"
#include "grs/grs_drivers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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


// The viewport over the model's square in the basket's model, and its
// plot onto FILE; the file's size and the time (0 when it failed).
struct Plotter {
    std::unique_ptr<D2_offscreen_viewport> vp;
    explicit Plotter(Zor_basket_rec* basket)
    {
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
        if (view == nullptr)
            return;
        basic_view_link_make(view).user = basket->get_owner();
        vp = std::make_unique<D2_offscreen_viewport>(view, 1000, 1000, 1);
        basic_apply_default_vis_methods(vp.get());
    }
};

// A model file read and plotted once: the whole work of a process that
// prints a drawing file.
int plot_model_file(const char* model_file, const char* out)
{
    fut_batch = true;
    obj_register();
    fil_connect_object_system();
    grs_register_drivers();
    basic_display_install();
    d2con_connect_install();
    bool ok = false;
    Zor_object* model = zor_test_load_model(&n_basic_zor_blob_type_enum_model, model_file, true, &ok);
    if (!ok || model == nullptr || model->get_user_rec() == nullptr) {
        std::fprintf(stderr, "the model %s could not be read\n", model_file);
        return 1;
    }
    dbm_set_active_basket(model->get_user_rec());
    Plotter plotter(model->get_user_rec());
    if (plotter.vp == nullptr || bench_plot_viewport(*plotter.vp, out) == 0) {
        std::fprintf(stderr, "the plot failed\n");
        return 1;
    }
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--plot")
        return plot_model_file(argv[2], argv[3]);
    const std::optional<Bench_d2_arguments> arguments = bench_d2_arguments(argc == 4 ? 3 : argc, argv);
    if (!arguments)
        return 2;
    const long count = arguments->count;
    const std::vector<Zor_object*> lines = bench_d2_model(count);
    if (lines.empty())
        return 1;
    grs_register_drivers();
    basic_display_install();
    d2con_connect_install();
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
    if (const char* saved = std::getenv("D2CON_PLOT_MODEL"); saved != nullptr && *saved != '\0') {
        fil_connect_object_system();
        if (!zor_test_save_model(&n_basic_zor_blob_type_enum_model, basket, saved)) {
            std::fprintf(stderr, "the model file %s could not be written\n", saved);
            return 1;
        }
    }
    Plotter plotter(basket);
    if (plotter.vp == nullptr)
        return 1;
    D2_offscreen_viewport& vp = *plotter.vp;

    const fs::path file = argc == 4 ? fs::path(argv[3])
                                    : fs::temp_directory_path() / ("d2con_plot_bench_" + std::to_string(::getpid()) + ".cps");
    std::vector<double> rates;
    std::uintmax_t bytes = 0;
    double ms = 0;
    std::vector<double> times;
    for (int r = 0; r < arguments->rounds; ++r) {
        t = bench_clock::now();
        bytes = bench_plot_viewport(vp, file);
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
    const double first = rates.front();
    std::printf("first plot of %ld lines, %ld circles, %ld hatched planes to PostScript, A3\t%.1f MB/s\t-\t-\t>= 250 MB/s\t%s\n",
                count, count / 10, planes, first, first >= 250 ? "yes" : "no");
    if (rates.size() > 1) {
        const double slowest = *std::min_element(rates.begin() + 1, rates.end());
        std::printf("every further plot of the viewport, the slowest\t%.1f MB/s\t-\t-\t>= 300 MB/s\t%s\n", slowest,
                    slowest >= 300 ? "yes" : "no");
    }
    std::fflush(stdout);
    std::_Exit(0);
}
