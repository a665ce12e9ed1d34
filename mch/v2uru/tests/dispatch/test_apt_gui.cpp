// The APT output by clicks in the engine under the test X servers (depth 8
// and 24): the second menu, ag_output, output_apt, the world picked by its
// axis, the line picked into the element list, a file name typed into the
// file form and the machining settings' form taken. The command is
// journalled with its four parameters and writes no file.

#include "engine_forms_fixture.h"

namespace {

using namespace engine_forms;

constexpr Spot menu_icon{585, 94};
constexpr Spot ag_output{585, 327};
constexpr Spot output_apt{646, 182};
constexpr Spot world_axis{95, 549};
constexpr Spot line_middle{250, 449};
constexpr Spot elements_form_ok{90, 274};
constexpr Spot file_form_field{265, 336};
constexpr Spot file_form_ok{125, 416};
constexpr Spot settings_form_ok{89, 124};

const char* const program = R"kex(m = model()
o = search_obj("origin", m)
zl = search_obj("zero_length", m)
a = point_relative(o, length_absolute(0), length_absolute(0))
b = point_relative(o, length_absolute(100), length_absolute(50))
l = line_pointpoint(zl, {"solid", 0.5}, "is_limited", a, b)
)kex";

class AptGui : public Engine_forms {
protected:
    // The engine on the program with its session journalled into
    // session.kex; its main window.
    unsigned long start_journalled(const std::string& display)
    {
        write_text("start.kex", std::string(program) + "`ready` nl\n");
        started_ = engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-protocol",
                                  "session.kex", "-start", "start.kex"},
                                 display, {"HOME=" + fs::current_path().string()}, "engine.log");
        if (!started_ || gui::wait_for_line("engine.log", "ready", 0) != "ready")
            return 0;
        return gui::wait_window(display, gui::main_window_name("std"));
    }
};

TEST_P(AptGui, TheCommandTakesItsParametersByClicksAndWritesNothing)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_journalled(display);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    press_window(display, menu_icon);
    press_window(display, ag_output);
    press_window(display, output_apt);
    press_window(display, world_axis);
    Forms_in_turn forms(*this, display);
    ASSERT_TRUE(forms.answer(elements_form_ok)) << "no element form\n" << gui::read_file("engine.log");
    press_window(display, line_middle);
    press_window(display, elements_form_ok);
    ASSERT_TRUE(forms.up(file_form_ok)) << "no file form\n" << gui::read_file("engine.log");
    clear_field(display, file_form_field);
    type(display, "clicked.apt");
    press_window(display, file_form_ok);
    ASSERT_TRUE(forms.answer(settings_form_ok)) << "no settings form\n" << gui::read_file("engine.log");
    ASSERT_TRUE(file_gets("session.kex", " = output_apt (")) << gui::read_file("session.kex")
                                                              << gui::read_file("engine.log");
    const std::string journal = gui::read_file("session.kex");
    EXPECT_TRUE(contains(journal, ", \"./clicked.apt\", {  })\n")) << journal;
    EXPECT_FALSE(fs::exists("clicked.apt"));
    const std::string log = gui::read_file("engine.log");
    EXPECT_FALSE(contains(log, "copy method")) << log;
    EXPECT_FALSE(contains(log, "ERROR")) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, AptGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
