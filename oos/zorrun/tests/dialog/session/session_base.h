#pragma once

// What the interactive session tests of any demo share: a scratch folder,
// clicks on column cells the demo names, values typed into the text line,
// the model dump of the program, and the journal's replay by the same
// program without a display.
// Each test runs at depth 24 and 8 (the test parameter).

#include <gtest/gtest.h>

#include "demo_client.h"
#include "gui_harness.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace session_test {

class Session_base : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zor_sessionXXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
    }
    void TearDown() override
    {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }

    // Where the demo's answer "<expect> x y" points to; false when it
    // answers none.
    static bool answer_point(frame_test::Demo_client& demo, const std::string& command, const std::string& expect,
                             int* x, int* y)
    {
        const std::string at = demo.command(command, expect + " ");
        return std::sscanf(at.c_str() + std::min(at.size(), expect.size()), " %d %d", x, y) == 2;
    }

    // Clicks at the point an answer "<expect> x y" of the demo gives.
    static void click_answer(frame_test::Demo_client& demo, const std::string& command, const std::string& expect)
    {
        int x = 0, y = 0;
        ASSERT_TRUE(answer_point(demo, command, expect, &x, &y)) << command << "\n" << demo.log();
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    }

    // Clicks the centre of the cell that shows the node.
    static void click_cell(frame_test::Demo_client& demo, const std::string& name)
    {
        click_answer(demo, "where_cell " + name, "cell");
    }

    // The model as the demo holds it now.
    static std::string dump_now(frame_test::Demo_client& demo)
    {
        const std::size_t from = demo.log_size();
        demo.command("dump", "=== dump end");
        const std::string log = demo.log();
        const std::size_t at = log.find("=== dump ===\n", from);
        const std::size_t end = log.find("=== dump end", from);
        return at == std::string::npos || end == std::string::npos ? "(no dump)" : log.substr(at + 13, end - at - 13);
    }

    // The events the dialog took, in order, from the "-log_event" lines
    // ("<event> ( <data> )") that name one of `names`.
    static std::string taken(const std::string& log, const std::vector<std::string>& names)
    {
        std::string out;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            const std::string event = line.substr(0, line.find(' '));
            for (const std::string& name : names)
                if (event == name)
                    out += (out.empty() ? "" : " ") + event;
        }
        return out;
    }

    // Types a value into the text line and waits until the dialog took it.
    static void type_value(frame_test::Demo_client& demo, const std::string& text)
    {
        const std::size_t from = demo.log_size();
        ASSERT_TRUE(demo.xdo({"type", "--delay", "20", text}));
        ASSERT_TRUE(demo.xdo({"key", "Return"}));
        EXPECT_EQ(demo.wait_line("text_event", from).rfind("text_event", 0), 0u) << demo.log();
    }

    // Asks the demo to stop and answers its model dump; the demo must end
    // cleanly (under the sanitizers, also its static destruction).
    static std::string stop_and_dump(frame_test::Demo_client& demo)
    {
        demo.command("stop", "stopping");
        EXPECT_EQ(demo.wait_line("=== end ===", 0, 20).rfind("=== end", 0), 0u) << demo.log();
        EXPECT_EQ(demo.wait_exit(30), std::optional<int>(0)) << demo.log();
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

    // The journal run by the program without a display.
    static std::string replay_of(const std::string& program, const std::string& journal)
    {
        std::string output;
        if (FILE* pipe = popen((program + " -batch -replay '" + journal + "' 2>&1").c_str(),
                               "r")) {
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
