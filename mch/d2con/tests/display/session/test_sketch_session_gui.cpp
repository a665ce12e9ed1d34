// Sketching as a user does, at depth 24 and 8: the sketch entries chosen
// in the column windows and positions clicked in a 2D viewport make points
// (an offset from the origin, one level with a point the pointer passed),
// a line through two points and a circle to the pointer; Escape at a
// second position leaves no half-made point; the session's journal
// replayed without a display gives the same model.

#include "demo_client.h"
#include "gui_harness.h"
#include "session_view.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

class SketchSessionGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zor_sketch_sessionXXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
    }
    void TearDown() override
    {
        if (!folder_.empty())
            std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    static void click_cell(frame_test::Demo_client& demo, const std::string& name)
    {
        int x = 0, y = 0;
        const std::string at = demo.command("where_cell " + name, "cell ");
        ASSERT_EQ(std::sscanf(at.c_str(), "cell %d %d", &x, &y), 2) << name << "\n" << demo.log();
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1", "sleep", "0.3"}));
    }
    // Moves the pointer to the model position and a few pixels beside it.
    static void pass_by(frame_test::Demo_client& demo, int x, int y, int dx)
    {
        const auto [rx, ry] = session_test::view_point(demo, x, y);
        ASSERT_GE(rx, 0) << demo.log();
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx + dx), std::to_string(ry + dx), "sleep", "0.2"}));
    }
    static void click_at(frame_test::Demo_client& demo, int x, int y)
    {
        ASSERT_TRUE(session_test::click_view(demo, x, y, 1));
        ASSERT_TRUE(demo.xdo({"sleep", "0.3"}));
    }
    // The properties the result of a line or circle sketch asks first: its
    // level typed, its style taken as the form gives it, a line bounded
    // by its points, a circle without axes.
    static void properties(frame_test::Demo_client& demo, bool circle)
    {
        std::size_t from = demo.log_size();
        ASSERT_TRUE(demo.xdo({"type", "--delay", "20", "0"}));
        ASSERT_TRUE(demo.xdo({"key", "Return"}));
        EXPECT_EQ(demo.wait_line("text_event", from).rfind("text_event", 0), 0u) << demo.log();
        from = demo.log_size();
        demo.command("style", "style");
        EXPECT_EQ(demo.wait_line("value_event", from).rfind("value_event", 0), 0u) << demo.log();
        click_cell(demo, circle ? "no_axes" : "is_limited");
    }
    static std::string dump_now(frame_test::Demo_client& demo)
    {
        const std::size_t from = demo.log_size();
        demo.command("dump", "=== dump end");
        const std::string log = demo.log();
        const std::size_t at = log.find("=== dump ===\n", from);
        const std::size_t end = log.find("=== dump end", from);
        return at == std::string::npos || end == std::string::npos ? "(no dump)" : log.substr(at + 13, end - at - 13);
    }
    static std::string model_of(const std::string& output)
    {
        const std::size_t at = output.find("=== model ===\n");
        const std::size_t end = output.find("=== end ===", at);
        if (at == std::string::npos || end == std::string::npos)
            return "(no model in)\n" + output;
        return output.substr(at + 14, end - at - 14);
    }
    static std::string replay(const std::string& journal)
    {
        std::string output;
        if (FILE* pipe =
                popen((std::string(SKETCH_SESSION_DEMO_PATH) + " -batch -replay '" + journal + "' 2>&1").c_str(), "r")) {
            char buffer[4096];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                output.append(buffer, n);
            pclose(pipe);
        }
        return output;
    }
    static std::size_t count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    std::string folder_;
};

TEST_P(SketchSessionGui, ClicksMakeTheConstructionsEscapeLeavesNothingAndTheJournalReplaysIntoTheSameModel)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    const std::string journal = folder_ + "/session.kex";
    demo.start(0, {"-log_event", "-protocol", journal});
    if (HasFatalFailure())
        return;
    const std::string start = dump_now(demo);

    // Two points in empty space, then one level with the first, which the
    // pointer passed on its way.
    click_cell(demo, "ag_point");
    click_cell(demo, "point_sketch");
    click_at(demo, 20, 20);
    click_at(demo, 70, 40);
    pass_by(demo, 20, 20, 2);
    {
        const auto [rx, ry] = session_test::view_point(demo, 20, 60);
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx + 1), std::to_string(ry), "sleep", "0.2", "click", "1",
                              "sleep", "0.3"}));
    }
    // A line through the first two points.
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 20);
    click_at(demo, 70, 40);
    // A circle round the second to the pointer.
    click_cell(demo, "ag_circle");
    click_cell(demo, "circle_sketch");
    properties(demo, true);
    click_at(demo, 70, 40);
    click_at(demo, 90, 40);
    const std::string made = dump_now(demo);
    EXPECT_EQ(count(made, " by point_relative\n"), count(start, " by point_relative\n") + 2) << made;
    EXPECT_EQ(count(made, " by point_samex\n"), 1u) << made;
    EXPECT_NE(made.find("point 20.000 "), std::string::npos) << made;
    EXPECT_EQ(count(made, " by line_pointpoint\n"), count(start, " by line_pointpoint\n") + 1) << made;
    EXPECT_EQ(count(made, " by circle_centerradius\n"), 1u) << made;
    // Nothing the sketches made stays without its construction.
    EXPECT_EQ(count(made, " by none\n"), count(start, " by none\n")) << made;

    // A line begun in empty space and given up at its second position.
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 40, 80);
    EXPECT_NE(dump_now(demo), made);
    ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 50, 50));
    ASSERT_TRUE(demo.xdo({"sleep", "0.5"}));
    EXPECT_EQ(dump_now(demo), made);

    demo.command("stop", "stopping");
    EXPECT_EQ(demo.wait_line("=== end ===", 0, 20).rfind("=== end", 0), 0u) << demo.log();
    EXPECT_EQ(demo.wait_exit(30), std::optional<int>(0)) << demo.log();
    const std::string session = model_of(demo.log());
    EXPECT_EQ(session, made);
    EXPECT_EQ(model_of(replay(journal)), session) << gui::read_file(journal);
}

INSTANTIATE_TEST_SUITE_P(Depths, SketchSessionGui, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "depth" + std::to_string(info.param);
                         });

} // namespace
