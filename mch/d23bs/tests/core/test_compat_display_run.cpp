// The former generation's functions and the drawing attributes in the
// interactive program, under the test X servers: a wrong call is reported
// with a line break after the function's name (batch runs have none), and
// the view of the start model, shown in a viewport, answers its drawing as
// a group.

#include "engine_process.h"
#include "gui_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

class D23bs_compat_display : public ::testing::TestWithParam<int> {};

TEST_P(D23bs_compat_display, WrongCallsBreakTheLineAfterTheNameAndAShownViewAnswersAGroup)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("calls.kex", R"(function tried(label)
  `[` [label] `] ` [errmes.text] `|` [errmes.number] nl
end
try r = popup_digits() catch tried("digits") end
try r = popup_linestyle(1, 2) catch tried("linestyle") end
try r = get_world_length_of_string("a", "Helvetica", 1, 1) catch tried("width") end
views = 0
for v in root.list_all do
  if v.actual_type.name = "view" then
    views = views + 1
    `[view] ` [len(v.drawinfo)] ` ` [len(v.drawdesc)] ` ` [len(v.drawhide)] ` ` [len(v.drawinfodis)] nl
  end
end
`[views] ` [views] nl
`shown` nl
)");
    gui::Program program;
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "600x400", "-start",
                               "calls.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_EQ(gui::wait_for_line("engine.log", "shown", 0), "shown") << gui::read_file("engine.log");
    program.terminate();
    const std::string log = gui::read_file("engine.log");
    for (const char* report : {"[digits] Function popup_digits :  \nwrong argument(s): ( digits_rec ) expected. |999\n",
                               "[linestyle] Function popup_linestyle :  \nwrong argument(s): ( styletype_rec, boolean ) "
                               "expected. |999\n",
                               "[width] Function get_world_length_of_string :  \nwrong argument(s): ( "
                               "string,font,real,real ) expected. |999\n"})
        EXPECT_NE(log.find(report), std::string::npos) << report << log;
    // The start model is empty: each drawing of its view is an empty group.
    EXPECT_NE(log.find("[view] 0 0 0 0\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("[views] 0\n"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, D23bs_compat_display, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
