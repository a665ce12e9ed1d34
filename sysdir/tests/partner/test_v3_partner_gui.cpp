// The partner link against the stand-in partner on the test X servers: the
// marker arrives whole, the partner's "*TRANDONE*" ends the transfer, its
// error answers are shown while the wait goes on, and a "*TRANDONE*" from a
// window that does not own the partner's selection is not heard.

#include "gui_harness.h"

#include "v3_partner/v3_partner.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace {

struct Scratch {
    std::filesystem::path dir;
    Scratch()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base ? base : "/tmp") + "/v3partner.XXXXXX";
        dir = mkdtemp(pattern.data());
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
};

class V3Partner : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_name_ = gui::display_for_depth(24);
        if (display_name_.empty())
            GTEST_SKIP() << "no X server";
        display_ = gui::open_display(display_name_);
        ASSERT_NE(display_, nullptr);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
        log_ = (scratch_.dir / "partner.log").string();
        link_.show_error = [this](int n) { errors_.push_back(n); };
    }
    void TearDown() override
    {
        if (display_)
            XCloseDisplay(display_);
    }
    void start_partner(const char* mode)
    {
        ASSERT_TRUE(partner_.start({MOKRA_STANDIN_PATH, display_name_, log_, mode}, display_name_));
        ASSERT_EQ(gui::wait_for_line(log_, "ready", 0), "ready") << gui::read_file(log_);
        ASSERT_EQ(partner_link_start(link_, display_, window_), 1);
    }

    Scratch scratch_;
    std::string display_name_;
    Display* display_ = nullptr;
    Window window_ = 0;
    std::string log_;
    gui::Program partner_;
    V3_partner_link link_;
    std::vector<int> errors_;
};

TEST_F(V3Partner, NoPartnerNoLink)
{
    EXPECT_EQ(partner_link_start(link_, display_, window_), 0);
    EXPECT_EQ(partner_link_alive(link_), 0);
}

TEST_F(V3Partner, DoneEndsTheTransfer)
{
    start_partner("done");
    EXPECT_EQ(partner_link_alive(link_), 1);
    EXPECT_EQ(gui::selection_owner(display_name_, "KWAL_DRAFTING"), window_);
    EXPECT_EQ(partner_transfer(link_, "*TRANSAVE*"), 1);
    EXPECT_EQ(gui::wait_for_line(log_, "frame", 0), "frame 1 *TRANSAVE*");
    EXPECT_TRUE(errors_.empty());
    // The longest marker goes whole.
    EXPECT_EQ(partner_transfer(link_, "*18-CHARS-MARKER*!"), 1);
    EXPECT_NE(gui::read_file(log_).find("frame 1 *18-CHARS-MARKER*!"), std::string::npos) << gui::read_file(log_);
}

TEST_F(V3Partner, APartnerGoneEndsTheWait)
{
    start_partner("vanish");
    EXPECT_EQ(partner_transfer(link_, "*TRANSAVE*"), 0);
    EXPECT_EQ(errors_, std::vector<int>{91});
    EXPECT_EQ(partner_link_alive(link_), 0);
}

TEST_F(V3Partner, OnlyThePartnerIsHeard)
{
    start_partner("foreign");
    // The stand-in answers "*TRANDONE*" from another window, then its own
    // "*TRANERROR*"; it is ended after that, which ends the wait.
    std::thread end([this] {
        gui::wait_for_line(log_, "answered *TRANERROR*", 0, 20);
        partner_.kill_now();
    });
    const int answer = partner_transfer(link_, "*TRANSAVE*");
    end.join();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(errors_, (std::vector<int>{89, 91}));
}

} // namespace
