// Parameter icons given as text in the interactive program, under the test
// X servers: the icon becomes a user icon of the definition's parameter, as
// its script form in the journal shows, and the saved definition keeps it.

#include "engine_process.h"
#include "gui_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;

class D23bs_input_icons_display : public ::testing::TestWithParam<int> {};

TEST_P(D23bs_input_icons_display, ATextIconBecomesTheParametersUserIcon)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("icons.kex", "a = length_absolute(1)\n"
                            "name(a, \"a\")\n"
                            "b = length_absolute(2)\n"
                            "name(b, \"b\")\n"
                            "inpar({a, b})\n"
                            "inpar_iconascii(1, \"X" +
                                std::string(47, '0') + "\")\n"
                                                       "inpar_icon(2, \"80\")\n"
                                                       "r = output_save(\"part\")\n"
                                                       "`shown` nl\n");
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "600x400", "-protocol",
                               "j.kex", "-start", "icons.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_EQ(gui::wait_for_line("engine.log", "shown", 0), "shown") << gui::read_file("engine.log");
    program.terminate();
    const std::string journal = gui::read_file("j.kex");
    const auto define = journal.find("uda_define (");
    ASSERT_NE(define, std::string::npos) << journal << gui::read_file("engine.log");
    const std::string line = journal.substr(define, journal.find('\n', define) - define);
    // Each parameter shows a user icon of its own.
    const std::regex user_icon(R"(\{ "user_icon", (\d+), (\d+) \})");
    std::smatch first, second;
    ASSERT_TRUE(std::regex_search(line, first, user_icon)) << line;
    const std::string rest = first.suffix();
    ASSERT_TRUE(std::regex_search(rest, second, user_icon)) << line;
    EXPECT_GE(std::stoi(first[1]), 40);
    EXPECT_NE(first[0], second[0]);
    EXPECT_FALSE(gui::read_file("part.uda").empty()) << gui::read_file("engine.log");
}

INSTANTIATE_TEST_SUITE_P(Depths, D23bs_input_icons_display, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
