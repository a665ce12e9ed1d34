/*
 * Checks the table of output devices and the hand-over of a finished plot file to a print script.
 * The table is state shared by the whole program, so each test that reads it builds it first, with
 * or without the debug switch, and looks entries up by index or by name. The printer tests write
 * small shell scripts into a temporary directory, run them through the call under test and judge
 * it by its return value and by what the script recorded or what was printed as an error.
 */
#include "v3_plot/g2d_device.h"

#include "plot_test_dir.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

std::vector<std::string> names()
{
    std::vector<std::string> out;
    // The last index is itself a valid entry, so the loop includes it.
    for (int i = 0; i <= g2d_device_last_index(); ++i)
        out.push_back(g2d_device_at(i)->name);
    return out;
}

TEST(V3DeviceTable, EntriesWithAndWithoutTheDebugSwitch)
{
    g2d_device_table_init(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"screen", "postscript", "cgm", "hp-gl", "picture-file"}));
    EXPECT_EQ(g2d_device_find("picture-file"), 4);
    EXPECT_EQ(g2d_device_find("test-hpgl"), -1);

    // A second initialisation rebuilds the table; the debug switch adds
    // the test device before the picture file.
    g2d_device_table_init(true);
    g2d_device_table_init(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"screen", "postscript", "cgm", "hp-gl", "test-hpgl", "picture-file"}));
    EXPECT_EQ(g2d_device_find("picture-file"), 5);

    const g2d_device_entry* hpgl = g2d_device_at(3);
    ASSERT_NE(hpgl, nullptr);
    EXPECT_EQ(hpgl->short_name, "hpg");
    EXPECT_EQ(hpgl->name_length, 5);
    EXPECT_EQ(hpgl->units_factor, 10.0);
    EXPECT_EQ(hpgl->switch_a, 0);
    EXPECT_EQ(g2d_device_at(0)->switch_b, 0xff);
    EXPECT_EQ(g2d_device_at(4)->units_factor, 1.0);
    EXPECT_EQ(g2d_device_extension(1), ".ps");
    EXPECT_EQ(g2d_device_extension(3), ".hpg");

    // Names are matched exactly.
    EXPECT_EQ(g2d_device_find("HP-GL"), -1);
    EXPECT_EQ(g2d_device_find("hp-g"), -1);
    EXPECT_EQ(g2d_device_find("screen"), 0);
    EXPECT_EQ(g2d_device_at(6), nullptr);
}

TEST(V3DeviceTable, RegisteringStopsAtTheTableSize)
{
    g2d_device_table_init(true);
    int added = 0;
    while (g2d_device_register("extra", "x", 5, nullptr, 1.0, 0, 0))
        ++added;
    // With the debug switch six entries, 0 to 5, are already taken, so the loop ends after size
    // minus six additions, when registering returns false.
    EXPECT_EQ(added, G2D_DEVICE_TABLE_SIZE - 6);
    EXPECT_EQ(g2d_device_last_index(), G2D_DEVICE_TABLE_SIZE - 1);
    // Initialising again drops the extra entries, which leaves the table small for later tests.
    g2d_device_table_init(false);
    EXPECT_EQ(g2d_device_last_index(), 4);
}

// The print script gets its arguments as they are: blanks, quotes and ";"
// in a plot file's name stay inside one argument, and nothing is run
// by a shell.
TEST(V3DeviceTable, PrintScriptGetsOneArgumentPerWord)
{
    Plot_test_dir dir;
    const std::string script = dir / "plot.cmd";
    const std::string record = dir / "argv.txt";
    {
        std::ofstream out(script);
        // Each argument is written in brackets on a line of its own, so a name split at a blank or
        // an argument changed by a shell would show in the record.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << record << "'\n";
    }
    chmod(script.c_str(), 0700);
    const std::string name = dir / "my \"part\"; touch hacked";
    // The empty first element does not reach the script as an argument, and the third arrives in
    // capitals.
    ASSERT_TRUE(g2d_send_to_printer(script.c_str(), {"", name, "hpg", "a b", "$HOME"}));
    EXPECT_EQ(Plot_test_dir::read(record), "[" + name + "]\n[HPG]\n[a b]\n[$HOME]\n");
    // A shell running the text after the ";" would leave this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("hacked"));
    EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));

    // A plain call: the script, the name and the short name in capitals.
    ASSERT_TRUE(g2d_send_to_printer(script.c_str(), {"", "part1", "hpg"}));
    EXPECT_EQ(Plot_test_dir::read(record), "[part1]\n[HPG]\n");
}

TEST(V3DeviceTable, MissingOrFailingPrintScriptIsReported)
{
    Plot_test_dir dir;
    Mes_print_capture errors(Mes_stream::error);
    EXPECT_FALSE(g2d_send_to_printer((dir / "plot.cmd").c_str(), {"", "part1", "hpg"}));
    EXPECT_NE(errors.text().find("The file could not be send to the printer"), std::string::npos);

    const std::string script = dir / "fails.cmd";
    std::ofstream(script) << "#!/bin/sh\nexit 3\n";
    chmod(script.c_str(), 0700);
    // The script starts but ends with status 3, which counts as a failure just like a missing
    // script.
    EXPECT_FALSE(g2d_send_to_printer(script.c_str(), {"", "part1", "hpg"}));
}

} // namespace
