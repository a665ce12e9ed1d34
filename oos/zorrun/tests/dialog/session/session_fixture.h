#pragma once

// What the interactive session tests share: a scratch folder, clicks on
// column cells the demo names, values typed into the text line, the model
// dump of the program or of the batch runner, and the journal's replay.
// Each test runs at depth 24 and 8 (the test parameter).

#include <gtest/gtest.h>

#include "demo_client.h"
#include "gui_harness.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace session_test {

class Session_fixture : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zor_sessionXXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
    }
    void TearDown() override
    {
        if (!folder_.empty())
            std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    // Clicks at the point an answer "<expect> x y" of the demo gives.
    static void click_answer(frame_test::Demo_client& demo, const std::string& command, const std::string& expect)
    {
        const std::string at = demo.command(command, expect + " ");
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(at.c_str() + expect.size(), " %d %d", &x, &y), 2)
            << command << ": " << at << "\n" << demo.log();
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    }

    // Clicks the centre of the cell that shows the node.
    static void click_cell(frame_test::Demo_client& demo, const std::string& name)
    {
        click_answer(demo, "where_cell " + name, "cell");
    }

    // Types a value into the text line and waits until the dialog took it.
    static void type_value(frame_test::Demo_client& demo, const std::string& text)
    {
        const std::size_t from = demo.log_size();
        ASSERT_TRUE(demo.xdo({"type", "--delay", "20", text}));
        ASSERT_TRUE(demo.xdo({"key", "Return"}));
        EXPECT_EQ(demo.wait_line("text_event", from).rfind("text_event", 0), 0u) << demo.log();
    }

    // Asks the demo to stop and answers its model dump.
    static std::string stop_and_dump(frame_test::Demo_client& demo)
    {
        demo.command("stop", "stopping");
        EXPECT_EQ(demo.wait_line("=== end ===", 0, 20).rfind("=== end", 0), 0u) << demo.log();
        return model_of(demo.log());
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

    std::string journal() const { return folder_ + "/session.kex"; }

    std::string folder_;
};

inline std::string depth_name(const ::testing::TestParamInfo<int>& info)
{
    return "Depth" + std::to_string(info.param);
}

} // namespace session_test
