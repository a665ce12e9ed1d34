// Commands whose alternatives lead the dialog, made by clicks on the test
// X servers (depth 8 and 24): once the line is picked a point on it asks
// for the proportion along it, so the number typed next is a proportion;
// a rule variable names its arguments from the formula and asks only for
// their values, and its list of arguments ends by itself after the last.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "v2p_prelude.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// A line from (10, 50) to (90, 50).
const std::string program = v2p_prelude + R"kex(h = seg(pt(10, 50), pt(90, 50))
`done` nl
)kex";

class V2uru_alternatives_gui : public V2uru_click_gui {
protected:
    // The prompt's text typed over, then Return.
    void typed(const std::string& display, unsigned long window, const std::string& text)
    {
        move(display, window, 100, 63);
        std::vector<std::vector<std::string>> keys{{"key", "End"}};
        keys.back().insert(keys.back().end(), 20, "BackSpace");
        if (!text.empty())
            keys.push_back({"type", "--delay", "30", "--", text});
        keys.push_back({"key", "Return"});
        inputs(display, keys);
    }
    std::string journal()
    {
        engine_.terminate();
        return gui::read_file("session.kex");
    }
};

TEST_P(V2uru_alternatives_gui, APointOnALineIsPlacedByTheProportionTypedAfterThePick)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    // The first menu's point group: point_pointonelement, "absolute", the
    // line left of its middle.
    click(display, window, 646, 443);
    click(display, window, 767, 124);
    click(display, window, 200, 516);
    typed(display, window, "0.25");
    const std::string made = journal();
    const std::regex point(R"((e_\d+) = prop_absolute \(0.25\)\n(e_\d+) = point_pointonelement \("absolute", e_\d+, (e_\d+)\)\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(made, m, point)) << made;
    EXPECT_EQ(m[1], m[3]) << "the point takes the proportion typed";
}

TEST_P(V2uru_alternatives_gui, ARulesArgumentsAreNamedFromItsFormulaAndEndAfterTheLastValue)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    // The variable group, variable_rule; the scale as offered, the formula,
    // the two values only, the line's end point and the name.
    click(display, window, 585, 472);
    click(display, window, 646, 211);
    typed(display, window, "3.5");
    typed(display, window, "\"x+y\"");
    typed(display, window, "2");
    typed(display, window, "3");
    click(display, window, 409, 516);
    typed(display, window, "\"v\"");
    const std::string made = journal();
    const std::regex rule(R"((e_\d+) = string_absolute \("x"\)\n(e_\d+) = length_absolute \(2.0\)\n)"
                          R"((e_\d+) = string_absolute \("y"\)\n(e_\d+) = length_absolute \(3.0\)\n)"
                          R"(e_\d+ = string_absolute \("v"\)\n)"
                          R"(e_\d+ = variable_rule \(e_\d+, e_\d+, \{\{(e_\d+), (e_\d+)\}, \{(e_\d+), (e_\d+)\}\}, e_\d+, e_\d+\)\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(made, m, rule)) << made;
    EXPECT_EQ(std::vector<std::string>({m[5], m[6], m[7], m[8]}), std::vector<std::string>({m[1], m[2], m[3], m[4]}))
        << made;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_alternatives_gui, ::testing::Values(24, 8));

}  // namespace
