// The create road as a user walks it, at depth 8 and 24: the action chosen
// by clicks in the column windows, its values typed into the text line, the
// taken events in the event log, and the session's journal replayed by the
// batch runner into the same model.

#include <gtest/gtest.h>

#include "demo_client.h"
#include "gui_harness.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class CreateRoadGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/create_roadXXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
    }
    void TearDown() override
    {
        if (!folder_.empty())
            std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    // Clicks the centre of the cell that shows the node.
    static void click_cell(frame_test::Demo_client& demo, const std::string& name)
    {
        const std::string at = demo.command("where_cell " + name, "cell ");
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(at.c_str(), "cell %d %d", &x, &y), 2) << name << ": " << at << "\n" << demo.log();
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    }

    // Types a value into the text line and waits until the dialog took it.
    static void type_value(frame_test::Demo_client& demo, const std::string& text)
    {
        const std::size_t from = demo.log_size();
        ASSERT_TRUE(demo.xdo({"type", "--delay", "20", text}));
        ASSERT_TRUE(demo.xdo({"key", "Return"}));
        EXPECT_EQ(demo.wait_line("text_event", from).rfind("text_event", 0), 0u) << demo.log();
    }

    // The text between the markers of the program's or the runner's dump.
    static std::string model_of(const std::string& output)
    {
        const std::size_t at = output.find("=== model ===\n");
        if (at == std::string::npos)
            return "(no model in)\n" + output;
        const std::size_t end = output.find("=== end ===", at);
        const std::size_t runner_end = output.rfind("status ");
        const std::size_t stop = end != std::string::npos ? end : runner_end;
        return output.substr(at + 14, stop == std::string::npos ? std::string::npos : stop - at - 14);
    }

    static std::string replay(const std::string& journal)
    {
        std::string output;
        if (FILE* pipe = popen((std::string(PCL_RUNNER) + " -dump '" + journal + "' 2>&1").c_str(), "r")) {
            char buffer[4096];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                output.append(buffer, n);
            pclose(pipe);
        }
        return output;
    }

    std::string folder_;
};

TEST_P(CreateRoadGui, AMenuChoiceAndTypedValuesMakePointsWhoseJournalReplaysIntoTheSameModel)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string journal = folder_ + "/session.kex";
    frame_test::Demo_client demo(display, CREATE_ROAD_DEMO_PATH, "Zor create road demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal});
    if (HasFatalFailure())
        return;

    // The menu's group, then its entry: the dialog asks for the two values
    // and then for the next point, until something else is chosen.
    click_cell(demo, "points");
    click_cell(demo, "point_xy");
    for (const char* value : {"1", "2", "30", "40"})
        type_value(demo, value);
    EXPECT_NE(demo.log().find("act_or_obj_event"), std::string::npos) << demo.log();

    demo.command("stop", "stopping");
    ASSERT_NE(demo.wait_line("=== end ===", 0, 20).rfind("=== end", 0), std::string::npos) << demo.log();
    const std::string session = model_of(demo.log());
    EXPECT_NE(session.find("point_xy"), std::string::npos) << session;
    EXPECT_NE(session.find("30"), std::string::npos) << session;
    EXPECT_EQ(model_of(replay(journal)), session);
}

INSTANTIATE_TEST_SUITE_P(Depths, CreateRoadGui, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

} // namespace
