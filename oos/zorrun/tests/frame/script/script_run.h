#pragma once

// A KEX program run by script_demo on a test server: the program is written
// to the scratch directory, its output goes to a log that the test reads,
// and it waits for the test with read_key() between its steps.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace script_test {

inline const char* const title = "Zor script demo    Model : scripts  ";

inline std::string read_all(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Script_run {
public:
    explicit Script_run(std::string display) : display_(std::move(display)) {}
    ~Script_run()
    {
        if (x_ != nullptr)
            XCloseDisplay(x_);
    }

    // Writes the program and starts it; waits for its window and "ready".
    // Options go before the program ("-history", "f.mod").
    void start(const std::string& program, const std::vector<std::string>& options = {})
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        log_ = name + ".log";
        const std::string path = name + ".kex";
        std::ofstream(path) << program;
        std::vector<std::string> argv = {SCRIPT_DEMO_PATH};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(path);
        ASSERT_TRUE(program_.start(argv, display_, {}, log_));
        const std::string ready = wait_line("ready ");
        ASSERT_EQ(ready.rfind("ready ", 0), 0u) << read_all(log_);
        std::istringstream(ready.substr(6)) >> origin_x_ >> origin_y_ >> key_window_;
        x_ = gui::open_display(display_);
        ASSERT_NE(x_, nullptr);
    }

    // The first line from `from` on that starts with `expect`.
    std::string wait_line(const std::string& expect, double timeout_s = 10)
    {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(timeout_s)) {
            std::istringstream log(read_all(log_));
            for (std::string line; std::getline(log, line);)
                if (line.rfind(expect, 0) == 0)
                    return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "(no \"" + expect + "\" in the log)";
    }

    // Lets the program go on from its read_key() after it printed `step`.
    void next(const std::string& step, const std::string& key = "space")
    {
        ASSERT_EQ(wait_line(step), step) << log();
        // To the viewport's drawing area, which selects key presses from
        // the start. The answer is the program's output: xdotool fails its
        // key release when the program ended at the press.
        gui::send_keys(display_, key_window_, key);
    }

    std::string log() { return read_all(log_); }
    Display* x() const { return x_; }
    // The main window, looked up on first use (a program without steps
    // may have ended before).
    Window window()
    {
        if (window_ == 0)
            window_ = gui::wait_window(display_, title);
        EXPECT_NE(window_, 0u) << log();
        return window_;
    }
    const std::string& display() const { return display_; }
    int origin_x() const { return origin_x_; }
    int origin_y() const { return origin_y_; }
    // The program ended with status 0 (a sanitizer's report ends it with
    // another).
    bool ended()
    {
        const std::optional<int> status = program_.wait_exit(10);
        return status.has_value() && *status == 0;
    }

private:
    std::string display_;
    gui::Program program_;
    std::string log_;
    Window window_ = 0;
    Display* x_ = nullptr;
    int origin_x_ = 0, origin_y_ = 0;
    unsigned long key_window_ = 0;
};

} // namespace script_test
