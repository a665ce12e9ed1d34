// A detail view made by clicks on the test X servers (depth 8 and 24): the
// command from the second menu, the border circle and the detail world
// picked, the letter offered as "Z" taken, the label positions and the
// prefix typed. The viewport shows the spline's middle and the hatched
// square closed along the border's copy, and the journal holds the command.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>


namespace {

// The border about (20, 80) of radius 20, a spline and a hatched square
// through it, and the world "W2" of scale 2 at (90, 30).
const char* const program = R"kex(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
st = {"solid", 0.5}
function len(v)
  return (length_absolute(v))
end
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function seg(a, b)
  return (line_pointpoint(zl, st, "is_limited", a, b))
end
function b(x, y)
  return ({pt(x, y), angle_absolute(0), len(1)})
end
border = circle_centerradius(zl, st, "no_axes", pt(20, 80), len(20))
wave = spline_interpol(zl, st, "free", false, number_absolute(3), endcond_natural(), endcond_natural(), {b(-10, 80), b(5, 95), b(20, 70), b(35, 92), b(50, 85)}, {0})
q1 = pt(15, 60)
q2 = pt(50, 60)
q3 = pt(50, 78)
q4 = pt(15, 78)
square = plane_ofelements(zl, "", {"hatch_single", false}, {seg(q1, q2), seg(q2, q3), seg(q3, q4), seg(q4, q1)}, len(2), angle_absolute(45))
w = world_rota_scale(pt(90, 30), angle_absolute(0), len(2), len(2))
name(w, "W2")
`done` nl
)kex";

class V2uru_detail_gui : public V2uru_click_gui {
protected:
    // The prompt's text replaced by `text` (which may start with a dash):
    // a coordinate's prompt offers its selected inner part to type over,
    // a string's is emptied first.
    void answer(const std::string& display, unsigned long window, const std::string& text, bool coordinate = false)
    {
        move(display, window, 100, 63);
        std::vector<std::vector<std::string>> keys;
        if (!coordinate) {
            keys.push_back({"key", "End"});
            keys.back().insert(keys.back().end(), 20, "BackSpace");
        }
        if (!text.empty())
            keys.push_back({"type", "--delay", "30", "--", text});
        keys.push_back({"key", "Return"});
        inputs(display, keys);
    }
    // The engine with the program, the command chosen (second menu,
    // ag_multi, group_detail, detail_window), the border circle picked at
    // its top and the detail world on its x axis; 0 without a window.
    unsigned long started_with_border_and_world(const std::string& display)
    {
        const unsigned long window = start_engine(display, program);
        if (window == 0)
            return 0;
        click(display, window, 585, 94);
        click(display, window, 585, 211);
        click(display, window, 646, 153);
        click(display, window, 768, 123);
        click(display, window, 128, 316);
        click(display, window, 449, 596);
        return window;
    }
};

TEST_P(V2uru_detail_gui, ADetailViewMadeByClicksShowsTheSplineAndTheHatchedSquareInside)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = started_with_border_and_world(display);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // The letter as offered, the first label above the border, the prefix,
    // no suffix, the second label below the copy.
    answer(display, window, "\"Z\"");
    answer(display, window, "0.0, 24.0, 0.0", true);
    answer(display, window, "\"DETAIL\"");
    answer(display, window, "\"\"");
    answer(display, window, "-20.0, -46.0, 0.0", true);
    const gui::Image made = viewport(display, window);
    EXPECT_TRUE(gui::matches_reference(made, std::string(ZOR_TEST_DATA) + "/references/detail_clicked.png",
                                       "detail_clicked_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
    engine_.terminate();
    const std::string journal = gui::read_file("session.kex");
    EXPECT_TRUE(std::regex_search(journal, std::regex(R"(= string_absolute \("Z"\)\n)"))) << journal;
    EXPECT_TRUE(std::regex_search(
            journal, std::regex(R"(= group_detail \("detail_window", e_\d+, e_\d+, e_\d+, e_\d+, e_\d+, e_\d+, e_\d+\)\n)")))
        << journal;
}

// The label places clicked, not typed: each is kept as the offset of the
// click from the border's centre (20, 80) and from the detail world's
// origin (90, 30), four pixels a unit (a click a pixel off the place).
TEST_P(V2uru_detail_gui, TheLabelsStandWhereTheirPlacesWereClicked)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = started_with_border_and_world(display);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    answer(display, window, "\"Z\"");
    // (20, 104): 24 above the border's centre.
    click(display, window, 128, 300);
    answer(display, window, "\"DETAIL\"");
    answer(display, window, "\"\"");
    // (60, 20): 30 left of and 10 below the detail world's origin.
    click(display, window, 288, 636);
    engine_.terminate();
    const std::string journal = gui::read_file("session.kex");
    const std::regex group(R"(= group_detail \("detail_window", e_\d+, e_\d+, e_\d+, (e_\d+), e_\d+, e_\d+, (e_\d+)\)\n)");
    std::smatch made;
    ASSERT_TRUE(std::regex_search(journal, made, group)) << journal;
    const std::string number = R"(\s*(-?[0-9.]+))";
    const auto coordinate = [&](const std::string& name, double* x, double* y) {
        std::smatch m;
        if (!std::regex_search(journal, m, std::regex(name + R"( = wcoord_absolute \(\{)" + number + "," + number + ",")))
            return false;
        *x = std::stod(m[1].str());
        *y = std::stod(m[2].str());
        return true;
    };
    double x = 99, y = 99;
    ASSERT_TRUE(coordinate(made[1].str(), &x, &y)) << journal;
    EXPECT_NEAR(x, 0.0, 0.5) << journal;
    EXPECT_NEAR(y, 24.0, 0.5) << journal;
    ASSERT_TRUE(coordinate(made[2].str(), &x, &y)) << journal;
    EXPECT_NEAR(x, -30.0, 0.5) << journal;
    EXPECT_NEAR(y, -10.0, 0.5) << journal;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_detail_gui, ::testing::Values(24, 8));

}  // namespace
