// The interactive program under the test X servers: a model it loads holds
// the module's defaults, the module leaves the program's title as "basic"
// gives it, and the module's font folders are no trouble to the server.

#include "d23_programs.h"
#include "engine_process.h"
#include "gui_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

class D23bs_display : public ::testing::TestWithParam<int> {};

TEST_P(D23bs_display, ALoadedModelHoldsTheDefaultsAndTheTitleStaysTheBasicModules)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("make.kex", "`made` nl\n");
    const Engine_result made = run_engine({"-batch", "-writeback", "-start", "make.kex", "first.mod"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    write_text("show.kex", std::string(print_defaults) + "show(model(\"first\"))\n`shown` nl\n");
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "600x400", "-start",
                               "show.kex", "first.mod"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_NE(gui::wait_window(display, gui::main_window_name("first")), 0u) << gui::read_file("engine.log");
    ASSERT_EQ(gui::wait_for_line("engine.log", "shown", 0), "shown") << gui::read_file("engine.log");
    program.terminate();
    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find(expected_defaults), std::string::npos) << log;
    EXPECT_EQ(log.find("Can't set XFontPath"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, D23bs_display, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
