// The angle between two lines made by clicks on the test X servers (depth
// 8 and 24): two lines meeting at a right-angled corner, the angle command
// of the group "ag_measure", the two lines picked in either order, and the
// dimension placed by a click in each of the four quadrants about the
// corner. The pointer chooses the quadrant, in the draft as in the
// dimension made: every dimension is the right angle it was placed in,
// whichever line was picked first and whichever way the lines were drawn,
// and the journal replays to the same angles.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "v2p_prelude.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace {

// The corner at (50, 20): a vertical line of 60 and a horizontal one of 40.
// The window place of a model point of the default view.
struct Place {
    int x, y;
};
Place place(double x, double y)
{
    return {static_cast<int>(std::lround(50 + 4 * x)), static_cast<int>(std::lround(716 - 4 * y))};
}

const Place vertical_pick = place(50, 55), horizontal_pick = place(80, 20);

// The journal replayed without a display: each dimension's angle and the
// direction of its bisector, in degrees, in the order they were made.
const char* const replay = R"kex(kex("session.kex")
mo = model()
s = ""
for x in mo.list_all do
  if x.type.name = "measure" then
    x.eval()
    b = round(x.a * 180.0 / 3.14159265358979)
    if b < 0 then b = b + 360 end
    s = s + " " + string(round(x.norm * 180.0 / 3.14159265358979)) + "@" + string(b)
  end
end
`angles` [s] nl
)kex";

class V2uru_angle_gui : public V2uru_click_gui {
protected:
    // The command from its group; then for each pick order the two lines
    // picked and the dimension placed in each quadrant, 10 from the corner
    // for the vertical picked first, 20 for the horizontal picked first.
    void dimension_every_quadrant(const std::string& display, unsigned long window)
    {
        click(display, window, 586, 355);
        click(display, window, 645, 298);
        for (const double radius : {10.0, 20.0}) {
            const bool vertical_first = radius == 10.0;
            for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{-1, -1}, std::pair{1, -1}}) {
                const Place first = vertical_first ? vertical_pick : horizontal_pick;
                const Place second = vertical_first ? horizontal_pick : vertical_pick;
                click(display, window, first.x, first.y);
                click(display, window, second.x, second.y);
                const double d = radius / std::sqrt(2.0);
                const Place at = place(50 + dx * d, 20 + dy * d);
                // The draft of the first dimension stands in the quadrant
                // of the pointer (it stood below the corner wherever the
                // pointer was).
                if (vertical_first && dx == 1 && dy == 1) {
                    move(display, window, at.x - 4, at.y);
                    move(display, window, at.x, at.y);
                    const std::string reference =
                        std::string(ZOR_TEST_DATA) + "/references/angle_quadrant_draft.png";
                    EXPECT_TRUE(gui::matches_reference(viewport(display, window), reference,
                                                       "angle_quadrant_draft_" + std::to_string(GetParam()), 532 / 4,
                                                       640 / 4));
                }
                click(display, window, at.x, at.y);
            }
        }
    }
    // The corner of the two lines (their ends as `seg` takes them), a
    // dimension in every quadrant for either pick order; the eight right
    // angles on the screen and, replayed, in the model.
    void every_quadrant_of(const std::string& display, const char* vertical, const char* horizontal)
    {
        const std::string program = v2p_prelude + "v = seg(" + vertical + ")\nh = seg(" + horizontal + ")\n`done` nl\n";
        const unsigned long window = start_engine(display, program.c_str());
        ASSERT_NE(window, 0u) << gui::read_file("engine.log");
        dimension_every_quadrant(display, window);
        EXPECT_TRUE(gui::matches_reference(viewport(display, window),
                                           std::string(ZOR_TEST_DATA) + "/references/angle_quadrants.png",
                                           "angle_quadrants_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
        engine_.terminate();
        const std::string journal = gui::read_file("session.kex");
        // The lines in the order picked: four times one way, four the other.
        const std::regex made(
            R"(= measure_angle2lines \(.*, (e_\d+), (e_\d+), e_\d+, \{ (true|false), (true|false) \}\)\n)");
        std::string orders;
        for (auto m = std::sregex_iterator(journal.begin(), journal.end(), made); m != std::sregex_iterator(); ++m)
            orders += (*m)[1].str() + "," + (*m)[2].str() + " ";
        const std::size_t comma = orders.find(','), blank = orders.find(' ');
        const std::string one = orders.substr(0, comma), other = orders.substr(comma + 1, blank - comma - 1);
        std::string expected;
        for (int n = 0; n < 8; ++n)
            expected += n < 4 ? one + "," + other + " " : other + "," + one + " ";
        EXPECT_EQ(orders, expected) << journal;
        write_text("replay.kex", replay);
        const Engine_result r = run_engine({"-batch", "-start", "replay.kex"});
        EXPECT_NE(r.out.find("angles 90@45 90@135 90@225 90@315 90@45 90@135 90@225 90@315\n"), std::string::npos)
            << r.out << r.err << journal;
    }
};

TEST_P(V2uru_angle_gui, TheClickChoosesTheQuadrantOfTheVerticalDrawnTowardsTheCorner)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    every_quadrant_of(display, "pt(50, 80), pt(50, 20)", "pt(50, 20), pt(90, 20)");
}

TEST_P(V2uru_angle_gui, TheClickChoosesTheQuadrantOfTheHorizontalDrawnTowardsTheCorner)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    every_quadrant_of(display, "pt(50, 20), pt(50, 80)", "pt(90, 20), pt(50, 20)");
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_angle_gui, ::testing::Values(24, 8));

}  // namespace
