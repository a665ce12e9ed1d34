// The plot commands through a stand-in viewport that shows world
// millimetres: the sheet and the scale of the file, the view given back,
// the plot command started, and the plots that fail.

#include "act_fixture.h"
#include "sheet_view.h"

#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"

#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lengths of the lines a PostScript file draws ("x y moveto x y lineto").
std::vector<double> postscript_lines(const std::string& text)
{
    std::vector<double> lengths;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        double x1, y1, x2, y2;
        if (std::sscanf(line.c_str(), "%lf %lf moveto %lf %lf lineto", &x1, &y1, &x2, &y2) == 4)
            lengths.push_back(std::hypot(x2 - x1, y2 - y1));
    }
    return lengths;
}

class PlotOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        act_register();
        grs_register_drivers();
        std::string pattern = (fs::temp_directory_path() / "plot_output_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        previous = d23bs_install_plot_view(&view, "test");
        view.segments = {{10, 10, 110, 10}, {10, 20, 10, 70}};
        saved_install = fut_get_install_dir();
    }
    void TearDown() override
    {
        d23bs_install_plot_view(previous, "test");
        fut_set_install_dir(saved_install.c_str());
        std::error_code ignored;
        fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }

    struct Plot {
        int size_code = 4;
        const char* format = "postscript";
        std::string file = "plan.cps";
        Segment pick{0, 0, 0, 0};        // press and release, window pixels
        Segment second{0, 0, 0, 0};      // plotscaled: press of "rightbottom"
        bool send = false;
        const char* arguments = "";
        bool in_window = true;
    };

    // Runs a plot command; its success.
    bool run(zor_node_rec* node, const Plot& p)
    {
        const bool scaled = node == &n_d23bs_output_plotscaled;
        Zor_action* action = act_make_with(node, [&](Zor_action* a) {
            D23bs_size_rec size;
            size.set_code(static_cast<int8_t>(p.size_code));
            a->store_value_par(&size, scaled ? &n_d23bs_output_plotscaled_size : &n_d23bs_output_plotformatt_size);
            Basic_selection_rec pick;
            pick.press = {p.pick.x1, p.pick.y1, p.in_window ? view.window() : nullptr};
            pick.release = {p.pick.x2, p.pick.y2, p.in_window ? view.window() : nullptr};
            a->store_value_par(&pick, scaled ? &n_d23bs_output_plotscaled_leftup : &n_d23bs_output_plotformatt_window);
            if (scaled) {
                Basic_selection_rec second;
                second.press = second.release = {p.second.x1, p.second.y1, view.window()};
                a->store_value_par(&second, &n_d23bs_output_plotscaled_rightbottom);
            }
            D23bs_format_rec format;
            format.data = p.format;
            a->store_value_par(&format, scaled ? &n_d23bs_output_plotscaled_form : &n_d23bs_output_plotformatt_form);
            Basic_filename name;
            name.set_path((dir / p.file).c_str());
            a->store_value_par(&name, scaled ? &n_d23bs_output_plotscaled_name : &n_d23bs_output_plotformatt_name);
            Basic_boolean send;
            send.data = p.send;
            a->store_value_par(&send, scaled ? &n_d23bs_output_plotscaled_sendit : &n_d23bs_output_plotformatt_sendit);
            Basic_dynstring words;
            words.data = p.arguments;
            a->store_value_par(&words, scaled ? &n_d23bs_output_plotscaled_args : &n_d23bs_output_plotformatt_args);
        });
        return action != nullptr && act_last_close;
    }

    // The view to a millionth.
    std::string view_state() const
    {
        const auto near = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
        char text[80];
        std::snprintf(text, sizeof text, "%.6f %.6f %.6f", near(view.ppu), near(view.ox), near(view.oy));
        return text;
    }

    Sheet_view view;
    D23bs_plot_view_interface* previous = nullptr;
    fs::path dir;
    std::string saved_install;
};

}  // namespace

// The sheet at true scale: a line of 100 mm is 100 mm in the file's
// coordinates, whatever the view showed, and the view comes back.
TEST_F(PlotOutput, APlacedSheetIsPlottedAtTrueScaleOnItsPaperAndTheViewComesBack)
{
    const struct {
        int size_code;
        const char* box;
    } sheets[] = {
        {4, "%%BoundingBox: 0  0   595  842\n"},    // A4 upright
        {13, "%%BoundingBox: 0  0   1191  842\n"},  // A3 turned
    };
    view.ppu = 2.5;
    const std::string before = view_state();
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.size_code);
        Plot p;
        p.size_code = s.size_code;
        p.pick = {400, 300, 400, 300};
        ASSERT_TRUE(run(&n_d23bs_output_plotformatt, p));
        const std::string text = read_file(dir / "plan.cps");
        EXPECT_NE(text.find(s.box), std::string::npos) << text.substr(0, 200);
        const std::vector<double> lines = postscript_lines(text);
        ASSERT_EQ(lines.size(), 2u) << text;
        EXPECT_NEAR(lines[0], 100.0, 1e-6);
        EXPECT_NEAR(lines[1], 50.0, 1e-6);
        EXPECT_EQ(view_state(), before);
    }
    EXPECT_EQ(d23bs_plot_extension(), "cps");
}

// A rectangle twice the sheet gives 1:2; one of the sheet's size 1:1. The
// rectangle grows to the sheet's aspect; a file name without extension
// takes the driver's.
TEST_F(PlotOutput, APickedRectangleFillsTheSheetAndNamesTheScale)
{
    const struct {
        Segment pick;
        Segment second;
        double line;
    } rectangles[] = {
        {{0, 0, 594, 420}, {0, 0, 0, 0}, 50.0},    // dragged, twice A4 turned
        {{0, 600, 0, 600}, {297, 390, 0, 0}, 100.0},  // clicked corners, A4 turned, grown to 297 x 210
    };
    for (const auto& r : rectangles) {
        Plot p;
        p.size_code = 14;
        p.pick = r.pick;
        p.second = r.second;
        p.file = "plan";
        ASSERT_TRUE(run(&n_d23bs_output_plotscaled, p));
        const std::vector<double> lines = postscript_lines(read_file(dir / "plan.cps"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NEAR(lines[0], r.line, 1e-6);
        EXPECT_EQ(view_state(), "1.000000 0.000000 0.000000");
    }
}

TEST_F(PlotOutput, HpglIsWrittenThroughItsDriver)
{
    Plot p;
    p.format = "hpgl";
    p.file = "plan";
    p.pick = {0, 0, 297, 210};
    p.size_code = 14;
    ASSERT_TRUE(run(&n_d23bs_output_plotscaled, p));
    const std::string text = read_file(dir / "plan.hpg");
    EXPECT_NE(text.find("pd;"), std::string::npos) << text;
    EXPECT_EQ(d23bs_plot_extension(), "hpg");
}

// The plot command of the installation gets the file, the frame and the
// words of the arguments as its argument vector.
TEST_F(PlotOutput, ASentPlotStartsTheInstallationsPlotCommandWithItsArguments)
{
    fs::create_directories(dir / "root/d23bs");
    const fs::path script = dir / "root/d23bs/plot.cmd";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                             "mv \"$0.tmp\" \"$0.received\"\n";
    fs::permissions(script, fs::perms::owner_all);
    fut_set_install_dir((dir / "root").c_str());
    Plot p;
    p.format = "picture_file";
    p.file = "plan.pff";
    p.pick = {400, 300, 400, 300};
    p.send = true;
    p.arguments = "-P  laser1";
    ASSERT_TRUE(run(&n_d23bs_output_plotformatt, p));
    const fs::path received = dir / "root/d23bs/plot.cmd.received";
    for (int i = 0; i < 200 && !fs::exists(received); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(read_file(received), (dir / "plan").string() + "\nPFF\n210.000000\n297.000000\n-P\nlaser1\n");
}

// A plot that fails leaves the view, fails the command with a message and
// sends nothing; the file that was there stays.
TEST_F(PlotOutput, AFailedPlotLeavesTheViewAndTheOldFileReportsAndSendsNothing)
{
    fs::create_directories(dir / "root/d23bs");
    const fs::path script = dir / "root/d23bs/plot.cmd";
    std::ofstream(script) << "#!/bin/sh\ntouch \"$0.ran\"\n";
    fs::permissions(script, fs::perms::owner_all);
    fut_set_install_dir((dir / "root").c_str());
    fs::create_directories(dir / "locked");
    std::ofstream(dir / "locked/plan.cps") << "old";
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(dir / "locked/plan.cps", fs::perms::owner_read);
    const bool can_write_anyway = ::access((dir / "locked/plan.cps").c_str(), W_OK) == 0;  // as root

    view.ppu = 2.5;
    view.ox = 7.0;
    const std::string before = view_state();
    struct Case {
        const char* why;
        Plot plot;
        const char* message;
    };
    std::vector<Case> cases;
    Case no_driver{"no driver of the format", {}, "no output driver \"GIF\""};
    no_driver.plot.format = "GIF";
    cases.push_back(no_driver);
    Case unknown{"an unknown format", {}, "no output driver \"pdf\""};
    unknown.plot.format = "pdf";
    cases.push_back(unknown);
    Case bad_size{"a paper size outside the table", {}, "paper size 9 names no sheet"};
    bad_size.plot.size_code = 9;
    cases.push_back(bad_size);
    Case no_window{"a pick without viewport", {}, "names no viewport"};
    no_window.plot.in_window = false;
    cases.push_back(no_window);
    if (!can_write_anyway) {
        Case locked{"a read-only folder", {}, "could not be written"};
        locked.plot.file = "locked/plan.cps";
        cases.push_back(locked);
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.plot.pick = {400, 300, 400, 300};
        c.plot.send = true;
        Mes_print_capture errors(Mes_stream::error);
        EXPECT_FALSE(run(&n_d23bs_output_plotformatt, c.plot));
        EXPECT_NE(errors.text().find(c.message), std::string::npos) << errors.text();
        EXPECT_EQ(view_state(), before);
    }
    EXPECT_EQ(view.drawn, 0);
    EXPECT_EQ(read_file(dir / "locked/plan.cps"), "old");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(dir / "root/d23bs/plot.cmd.ran"));
}

// A viewport that refuses the zoom the sheet needs (beyond its zoom range)
// is not plotted at a wrong scale: the plot fails and the view stays.
TEST_F(PlotOutput, AZoomTheViewportRefusesFailsThePlotAndLeavesTheView)
{
    view.ppu = 0.5;
    view.max_ppu = 1.0;  // the sheet A4 at 1:1 fills the window at about 2 pixels a unit
    const std::string before = view_state();
    Plot p;
    p.pick = {400, 300, 400, 300};
    Mes_print_capture errors(Mes_stream::error);
    EXPECT_FALSE(run(&n_d23bs_output_plotformatt, p));
    EXPECT_NE(errors.text().find("cannot be zoomed to the sheet"), std::string::npos) << errors.text();
    EXPECT_EQ(view_state(), before);
    EXPECT_EQ(view.drawn, 0);
    EXPECT_FALSE(fs::exists(dir / "plan.cps"));
}

// Without a display side no viewport can be plotted.
TEST_F(PlotOutput, TheBatchSidePlotsNoViewport)
{
    d23bs_install_plot_view(previous, "test");
    Plot p;
    p.pick = {400, 300, 400, 300};
    Mes_print_capture errors(Mes_stream::error);
    EXPECT_FALSE(run(&n_d23bs_output_plotformatt, p));
    EXPECT_NE(errors.text().find("cannot be plotted"), std::string::npos) << errors.text();
    EXPECT_FALSE(fs::exists(dir / "plan.cps"));
    d23bs_install_plot_view(&view, "test");
}

// A structure viewport is not plotted in a batch run, and the command still
// counts as done; outside a batch run it is plotted.
TEST_F(PlotOutput, AStructureViewportInABatchRunIsReportedAndNotPlotted)
{
    view.structure = true;
    const bool batch = fut_batch;
    for (zor_node_rec* node : {&n_d23bs_output_plotformatt, &n_d23bs_output_plotscaled}) {
        fut_batch = true;
        Plot p;
        p.pick = {400, 300, 500, 400};
        p.second = {500, 400, 500, 400};
        Mes_print_capture errors(Mes_stream::error);
        Mes_print_capture printed;
        EXPECT_TRUE(run(node, p)) << node->name;
        EXPECT_NE((errors.text() + printed.text()).find("Structure viewport: plot output not allowed in batch mode"),
                  std::string::npos)
            << errors.text() << printed.text();
        EXPECT_EQ(view.drawn, 0);
        EXPECT_FALSE(fs::exists(dir / "plan.cps"));

        fut_batch = false;
        EXPECT_TRUE(run(node, p)) << node->name;
        EXPECT_EQ(view.drawn, 1);
        EXPECT_TRUE(fs::exists(dir / "plan.cps"));
        fs::remove(dir / "plan.cps");
        view.drawn = 0;
    }
    fut_batch = batch;
}

// A placed sheet in a structure viewport keeps the viewport's zoom: the
// sheet's frame fills the window's shorter side around the pick and is
// panned to the window's corner for the plot, whose file has the paper's
// size and draws the frame's pixels onto it; the view comes back.
TEST_F(PlotOutput, AStructureViewportPlotsTheSheetFittedToItsWindow)
{
    const struct {
        const char* why;
        double width, height;
        int size_code;
        Segment pick;
        const char* box;
        double mm_a_pixel;
        double corner_x, corner_y;  // the frame's corner in the window
    } cases[] = {
        // 800 x 600: the frame is 600 high and 424.24 wide.
        {"a wide window, A4 upright", 800, 600, 4, {400, 300, 400, 300}, "%%BoundingBox: 0  0   595  842\n", 297.0 / 600,
         188, 0},
        // 600 x 800: the frame is 600 wide and 848.57 high.
        {"a tall window, A4 upright", 600, 800, 4, {300, 400, 300, 400}, "%%BoundingBox: 0  0   595  842\n", 210.0 / 600,
         0, -24},
        // 800 x 600: the frame is 600 high and 848.48 wide.
        {"a wide window, A3 turned", 800, 600, 13, {400, 300, 400, 300}, "%%BoundingBox: 0  0   1191  842\n", 297.0 / 600,
         -24, 0},
    };
    view.structure = true;
    view.ppu = 2.5;
    const bool batch = fut_batch;
    fut_batch = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        view.width = c.width;
        view.height = c.height;
        view.ox = view.oy = 0.0;
        view.drawn = 0;
        const std::string before = view_state();
        Plot p;
        p.size_code = c.size_code;
        p.pick = c.pick;
        ASSERT_TRUE(run(&n_d23bs_output_plotformatt, p));
        EXPECT_EQ(view.drawn, 1);
        EXPECT_EQ(view_state(), before);
        const std::string text = read_file(dir / "plan.cps");
        EXPECT_NE(text.find(c.box), std::string::npos) << text.substr(0, 200);
        const std::vector<double> lines = postscript_lines(text);
        ASSERT_EQ(lines.size(), 2u) << text;
        EXPECT_NEAR(lines[0], 100.0 * 2.5 * c.mm_a_pixel, 1e-4);
        EXPECT_NEAR(lines[1], 50.0 * 2.5 * c.mm_a_pixel, 1e-4);
        // The first line starts at the world point (10, 10), the window
        // pixel (25, height - 25): on the sheet as seen from the frame's
        // corner, y up from the sheet's lower edge (one millimetre of border).
        double x = 0.0, y = 0.0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            double x2, y2;
            if (std::sscanf(line.c_str(), "%lf %lf moveto %lf %lf lineto", &x, &y, &x2, &y2) == 4)
                break;
        }
        D23bs_size_rec paper;
        paper.set_code(static_cast<int8_t>(c.size_code));
        EXPECT_NEAR(x, (25 - c.corner_x) * c.mm_a_pixel, 1e-4);
        EXPECT_NEAR(y, paper.get_height() + 1 - (c.height - 25 - c.corner_y) * c.mm_a_pixel, 1e-4);
    }
    fut_batch = batch;
}
