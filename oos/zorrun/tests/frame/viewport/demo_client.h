#pragma once

// A frame demo program under a test X server, driven through texts sent as
// messages from another client; its answers are read from its log.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "frame/eve_messages.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace frame_test {

inline std::string read_all(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Demo_client {
public:
    Demo_client(const std::string& display, std::string program, std::string title,
                std::string geometry = "640x480")
        : display_(display), program_path_(std::move(program)), title_(std::move(title)),
          geometry_(std::move(geometry))
    {
    }
    ~Demo_client()
    {
        if (sender_ != nullptr)
            XCloseDisplay(sender_);
    }

    void start(int viewports = 0, const std::vector<std::string>& extra = {})
    {
        // One log per program started, also when a test starts several.
        static int started = 0;
        log_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(++started) + ".log";
        for (char& c : log_)
            if (c == '/')
                c = '_';
        std::vector<std::string> argv = {program_path_, "-geometry", geometry_, "--accept-foreign"};
        if (viewports > 0) {
            argv.push_back("--viewports");
            argv.push_back(std::to_string(viewports));
        }
        argv.insert(argv.end(), extra.begin(), extra.end());
        // The pointer where a fresh server has it (the screen's middle),
        // whatever an earlier case of the process left: the keyboard focus
        // follows it, and with it the text line's highlight.
        if (Display* d = gui::open_display(display_)) {
            const int screen = DefaultScreen(d);
            XWarpPointer(d, None, RootWindow(d, screen), 0, 0, 0, 0, DisplayWidth(d, screen) / 2,
                         DisplayHeight(d, screen) / 2);
            XSync(d, False);
            XCloseDisplay(d);
        }
        ASSERT_TRUE(program_.start(argv, display_, {}, log_));
        window_ = gui::wait_window(display_, title_);
        ASSERT_NE(window_, 0u) << read_all(log_);
        ASSERT_TRUE(shows("ready")) << read_all(log_);
        sender_ = gui::open_display(display_);
        ASSERT_NE(sender_, nullptr);
    }

    // Sends a command and waits for the answer that starts with `expect`;
    // answers that line.
    std::string command(const std::string& text, const std::string& expect)
    {
        const std::size_t from = read_all(log_).size();
        eve_send_message(sender_, "ZOR_TARSEL", 8, text.c_str());
        XFlush(sender_);
        return wait_line(expect, from);
    }

    std::string wait_line(const std::string& expect, std::size_t from, double timeout_s = 10)
    {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(timeout_s)) {
            const std::string log = read_all(log_);
            const std::size_t at = log.find(expect, from);
            if (at != std::string::npos) {
                const std::size_t end = log.find('\n', at);
                if (end != std::string::npos)
                    return log.substr(at, end - at);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "(no \"" + expect + "\" in the log)";
    }

    bool shows(const std::string& text) { return wait_line(text, 0).rfind("(no", 0) != 0; }
    std::size_t log_size() { return read_all(log_).size(); }
    std::string log() { return read_all(log_); }

    // xdotool commands, run to their end.
    bool xdo(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return gui::run_tool(argv, display_) == 0;
    }

    struct Where {
        int x = 0, y = 0, root_x = 0, root_y = 0, close_x = 0, close_y = 0;
    };
    Where where(int n)
    {
        Where w;
        const std::string line = command("where " + std::to_string(n), "where " + std::to_string(n));
        std::istringstream in(line.substr(line.find(' ') + 1));
        int number = 0;
        in >> number >> w.x >> w.y >> w.root_x >> w.root_y >> w.close_x >> w.close_y;
        return w;
    }

    // The program's exit status once it ends by itself (nothing while it
    // still runs after timeout_s).
    std::optional<int> wait_exit(double timeout_s) { return program_.wait_exit(timeout_s); }

    unsigned long window() const { return window_; }
    const std::string& display() const { return display_; }

private:
    std::string display_;
    std::string program_path_;
    std::string title_;
    std::string geometry_;
    gui::Program program_;
    std::string log_;
    unsigned long window_ = 0;
    Display* sender_ = nullptr;
};

// A picture close to the reference PNG; ZOR_GUI_UPDATE_REFERENCES=1 writes
// the reference instead. A differing picture is kept beside the test.
inline ::testing::AssertionResult matches_finely(const gui::Image& image, const std::string& reference_png,
                                          const std::string& keep_name)
{
    const char* update = std::getenv("ZOR_GUI_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1")
        return gui::write_png(image, reference_png) ? ::testing::AssertionSuccess()
                                                    : ::testing::AssertionFailure() << "cannot write " << reference_png;
    gui::Image reference;
    std::string why;
    if (!gui::read_png(reference_png, reference, &why))
        return ::testing::AssertionFailure() << why;
    ::testing::AssertionResult r = gui::similar(image, reference, image.width / 10, 2, 12);
    if (!r) {
        const std::string kept = keep_name + ".png";
        gui::write_png(image, kept);
        r << " (kept in " << kept << ")";
    }
    return r;
}

} // namespace frame_test
