/*
 * Runs whole plots through g2d_plot_to_file and reads back the files and messages they leave. The
 * fixture rebuilds the device table, resets g2d_plot and installs a redraw callback that draws one
 * line; plot() then looks up a table entry and hands over its functions and unit factor. Later
 * tests call the clip box set-up and the print command directly, with a shell script standing in
 * for the printer. The last test needs no device and covers only the lookup of keys in a parameter
 * file. Device, plot state and argument store are global, so tests that change them beyond the
 * fixture's reset put them back themselves.
 */
#include "v3_plot/g2d_plot_run.h"
#include "v3_plot/plot_hpgl.h"

#include "plot_test_dir.h"

#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_world/v3_vector.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

void draw_a_line()
{
    // The HP-GL test looks for this line's end point (100, 50) as 400 and 200, so other
    // coordinates here need other numbers there.
    g2d_current_device.set_attributes(0, 1, 0, 1);
    g2d_current_device.line(0, 0, 100, 50, 1);
}

class V3PlotRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        vector_init();
        g2d_device_table_init(false);
        g2d_plot = g2d_plot_state{};
        g2d_set_plot_redraw(draw_a_line);
    }
    // The callback is global and would otherwise outlive the test that installed it.
    void TearDown() override { g2d_set_plot_redraw(nullptr); }

    void plot(const std::string& path, int index, bool print = false)
    {
        // The index must be a valid one in the present table, since the entry is dereferenced at
        // once.
        const g2d_device_entry* entry = g2d_device_at(index);
        g2d_plot_to_file(path.c_str(), 0.0, 0.0, 0.0, 1.0, index, entry->setup, entry->switch_b, entry->switch_a,
                         entry->units_factor, print);
    }

    Plot_test_dir dir;
};

TEST_F(V3PlotRun, HpglPlotIsWrittenAndTheScreenComesBack)
{
    // The blank in the name checks that the path reaches both the file and the quoted message
    // whole.
    const std::string path = dir / "part 1.hpg";
    Mes_print_capture printed;
    // The counter runs on through the process, so only the difference of one is tested, not its
    // value.
    const int before = g2d_plot_counter();
    plot(path, g2d_device_find("hp-gl"));
    EXPECT_EQ(g2d_plot_counter(), before + 1);
    const std::string text = Plot_test_dir::read(path);
    EXPECT_NE(text.find("pu        0        0; pd      400      200;\n"), std::string::npos) << text;
    EXPECT_NE(printed.text().find("plotfile: \"" + path + "\" is written\n"), std::string::npos);
    // Afterwards: the screen device and the window's clip box again.
    EXPECT_EQ(g2d_current_device.pen_plotter, 0);
    EXPECT_EQ(g2d_current_device.open, nullptr);
    // While plotting, the box starts at -5 (see ClipBoxCoversThePaper); 0 shows that the window's
    // own box is back.
    EXPECT_EQ(g2d_clip_box().x, 0);
    EXPECT_EQ(g2d_plot.window_x, 0.0);
}

// The picture file and, with the debug switch, the test device run the
// same way; the test device's frame mask keeps the line on the paper.
TEST_F(V3PlotRun, PictureFileAndTestDevice)
{
    const std::string picture = dir / "part.pff";
    Mes_print_capture printed;
    plot(picture, g2d_device_find("picture-file"));
    const std::string text = Plot_test_dir::read(picture);
    // A record is five fields of five characters and a line end, 26 in all, so the first and the
    // last record can be cut out by length.
    EXPECT_EQ(text.substr(0, 26), "    0    1    2    0    0\n");
    EXPECT_NE(text.find("    1    1    0    4    0\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 26), "    0    7    0    0    0\n");
    EXPECT_NE(printed.text().find("plotfile: \"" + picture + "\" is written\n"), std::string::npos);

    // Rebuilding the table with the test device changes what it holds, so indices are looked up
    // again instead of being kept from above.
    g2d_device_table_init(true);
    ASSERT_EQ(g2d_device_find("picture-file"), 5);
    const std::string test = dir / "test.hpg";
    plot(test, g2d_device_find("test-hpgl"));
    EXPECT_EQ(Plot_test_dir::read(test).substr(0, 10), "sp     1; ");
    EXPECT_EQ(g2d_current_device.pen_plotter, 0);
}

TEST_F(V3PlotRun, ClipBoxCoversThePaper)
{
    hpgl_device_setup();
    vector_init();
    g2d_plot_prepare(1.0);
    // 10 units a millimetre: from (-5, -5), 10 wider and 20 higher.
    EXPECT_EQ(g2d_clip_box().x, -5);
    EXPECT_EQ(g2d_clip_box().y, -5);
    EXPECT_EQ(g2d_clip_box().width, 297 + 10);
    EXPECT_EQ(g2d_clip_box().height, 210 + 20);
    // TearDown only drops the redraw callback; the plotter device chosen by this test has to be
    // undone here.
    g2d_plot_finish();
    g2d_screen_device_setup();
}

TEST_F(V3PlotRun, UnopenablePlotDrawsNothingAndSaysNothingMore)
{
    int redraws = 0;
    // A lambda without captures can still reach a static, and through it the local count. The
    // pointer outlives that local, which does no harm as long as TearDown drops the callback
    // before anything is redrawn.
    static int* counter = nullptr;
    counter = &redraws;
    g2d_set_plot_redraw([] { ++*counter; });
    Mes_print_capture printed;
    plot(dir / "no/such/part.hpg", g2d_device_find("hp-gl"));
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(printed.text().find("is written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST_F(V3PlotRun, DeviceWithoutAWriterIsRefused)
{
    Mes_print_capture printed;
    Mes_print_capture errors(Mes_stream::error);
    plot(dir / "part.cgm", g2d_device_find("cgm"));
    EXPECT_NE(errors.text().find("not available"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "part.cgm"));
}

// The print script of the installation gets the name without its
// extension, the short name in capitals, the paper for CGM, and what the
// user added; picture files are never printed.
TEST_F(V3PlotRun, PrintArgumentsByDevice)
{
    const std::string v3x = dir / "v3x";
    std::filesystem::create_directory(v3x);
    const std::string record = dir / "argv.txt";
    {
        // The inner block closes the stream, so the script is complete on disk before it is run.
        std::ofstream out(v3x + "/plot.cmd");
        // Each argument is written in its own brackets, which shows where one ends: "-P office 2"
        // has to arrive as one argument, not three, and an empty addition must leave no "[]".
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" << record << "'\n";
    }
    chmod((v3x + "/plot.cmd").c_str(), 0700);
    // '#' is the folder of the program as it was started.
    const V3_argument_store saved = v3_argument_store();
    // No such program is created; only the folder part of its path matters, which leads to the v3x
    // folder made above.
    const std::string program = dir / "portex_exe";
    const char* const args[] = {program.c_str()};
    v3_store_arguments(1, args);

    struct Case {
        const char* device;
        const char* path;
        const char* further;
        std::string argv;
    } cases[] = {
        {"hp-gl", "part1.hpg", "", "[part1][HPG]"},
        {"postscript", "my \"part\"; x.ps", "-P office 2", "[my \"part\"; x][PS][-P office 2]"},
        {"cgm", "a.cgm", "", "[a][CGM][297.000000][210.000000]"},
        {"hp-gl", "x", "", "[x][HPG]"},  // shorter than its extension: kept whole
    };
    for (const Case& c : cases) {
        // Without this, a record left by the case before could pass for the result of a script
        // that never ran.
        std::filesystem::remove(record);
        EXPECT_EQ(g2d_print_plot_file(c.path, g2d_device_find(c.device), c.further), 1) << c.device;
        EXPECT_EQ(Plot_test_dir::read(record), c.argv) << c.device;
    }
    // A picture file never reaches the script.
    std::filesystem::remove(record);
    EXPECT_EQ(g2d_print_plot_file("p.pff", g2d_device_find("picture-file"), ""), 0);
    EXPECT_FALSE(std::filesystem::exists(record));
    // Without the script: the message, and 0.
    std::filesystem::remove(v3x + "/plot.cmd");
    Mes_print_capture errors(Mes_stream::error);
    EXPECT_EQ(g2d_print_plot_file("part1.hpg", g2d_device_find("hp-gl"), ""), 0);
    EXPECT_NE(errors.text().find("The file could not be send to the printer"), std::string::npos);
    // The checks above are EXPECT, not ASSERT, so a failure still gets here and the saved
    // arguments are restored.
    v3_argument_store() = saved;
}

struct Lookup {
    const char* what;
    const char* file;
    const char* key;
    const char* value;  // null: not found
};

// A missing key and a missing file are told apart by the result alone: 1 when the file was read,
// even if the key is not in it, and 0 when there is no file. In both cases the caller's string
// stays as it was.
TEST(V3ConfigValue, KeysAliasesAndComments)
{
    const Lookup cases[] = {
        {"alias in quotes", "IGES_PFAD \"/data/iges/\"\n", "IGES_PATH", "/data/iges/"},
        {"dxf alias", "  DXF_PFAD /dxf\n", "DXF_PATH", "/dxf"},
        {"first word only", "DXF_PATH /a/b more words\n", "DXF_PATH", "/a/b"},
        {"key in a comment", "/* IGES_GRAF yes */\n", "IGES_GRAF", nullptr},
        {"comment over lines", "/* start\nIGES_GRAF no\nend */ IGES_GRAF yes\n", "IGES_GRAF", "yes"},
        {"comment inside the line", "IGES_/* x */GRAF on\n", "IGES_GRAF", "on"},
        {"first match wins", "IGES_GRAF one\nIGES_GRAF two\n", "IGES_GRAF", "one"},
        {"other key", "IGES_PATH /p\n", "IGES_GRAF", nullptr},
        {"no line end", "IGES_GRAF last", "IGES_GRAF", "last"},
        {"comment never closed", "/* IGES_GRAF x\n", "IGES_GRAF", nullptr},
    };
    Plot_test_dir dir;
    for (const Lookup& c : cases) {
        const std::string path = dir / "parameters.txt";
        // The temporary stream closes at the end of the statement, so the lookup reads the
        // finished file, and the text of the previous case is gone.
        std::ofstream(path, std::ios::trunc) << c.file;
        std::string value = "unchanged";
        EXPECT_EQ(g2d_config_value(path.c_str(), value, c.key, static_cast<int>(std::strlen(c.key))), 1) << c.what;
        EXPECT_EQ(value, c.value != nullptr ? c.value : "unchanged") << c.what;
    }
    std::string value = "unchanged";
    EXPECT_EQ(g2d_config_value((dir / "missing.txt").c_str(), value, "DXF_PATH", 8), 0);
    EXPECT_EQ(value, "unchanged");
}

} // namespace
