// The browser columns of a frame program under the test X servers at depth
// 8 and 24: what they show, clicks that fill the next column, choosing
// objects with modifier keys, scrolling and the popup menu of a cell.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "frame/eve_messages.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace {

// The browser demo, its log (its standard output) and a connection that
// sends it commands.
class Browser_program {
public:
    explicit Browser_program(std::string display) : display_(std::move(display)) {}
    ~Browser_program()
    {
        if (sender_ != nullptr)
            XCloseDisplay(sender_);
    }

    ::testing::AssertionResult start()
    {
        log_path_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log";
        for (char& c : log_path_)
            if (c == '/')
                c = '_';
        if (!program_.start({BROWSER_DEMO_PATH, "-geometry", "320x300", "--accept-foreign"}, display_, {}, log_path_))
            return ::testing::AssertionFailure() << "cannot start the demo";
        window_ = gui::wait_window(display_, "Zor browser demo    Model : browser  ");
        if (window_ == 0 || !wait_for("ready", 0).has_value())
            return ::testing::AssertionFailure() << "no window: " << log();
        sender_ = gui::open_display(display_);
        if (sender_ == nullptr)
            return ::testing::AssertionFailure() << "no connection";
        return ::testing::AssertionSuccess();
    }

    std::string log() const
    {
        std::ifstream in(log_path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::size_t mark() const { return log().size(); }

    // The first line from `from` on that starts with `prefix`.
    std::optional<std::string> wait_for(const std::string& prefix, std::size_t from) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            std::istringstream lines(log().substr(std::min(from, log().size())));
            for (std::string line; std::getline(lines, line);)
                if (line.rfind(prefix, 0) == 0 && !lines.eof())
                    return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    std::string command(const std::string& text, const std::string& answer)
    {
        const std::size_t from = mark();
        eve_send_message(sender_, "ZOR_TARSEL", 8, text.c_str());
        XFlush(sender_);
        return wait_for(answer, from).value_or("(no answer to " + text + ")");
    }

    // The root position of a cell's centre.
    std::pair<int, int> cell(int column, int pos)
    {
        std::istringstream in(command("where " + std::to_string(column), "where"));
        std::string word;
        int n = 0, x = 0, y = 0;
        in >> word >> n >> x >> y;
        return {x + 14, y + 14 + 29 * (pos - 1)};
    }

    bool xdo(std::vector<std::string> args) const
    {
        args.insert(args.begin(), "xdotool");
        return gui::run_tool(args, display_) == 0;
    }

    // Clicks a cell with a button and modifier keys ("" or "ctrl", "shift").
    bool click(int column, int pos, int button = 1, const std::string& keys = "")
    {
        const auto [x, y] = cell(column, pos);
        std::vector<std::string> args = {"mousemove", std::to_string(x), std::to_string(y)};
        if (!keys.empty())
            args.insert(args.end(), {"keydown", keys});
        args.insert(args.end(), {"click", std::to_string(button)});
        if (!keys.empty())
            args.insert(args.end(), {"keyup", keys});
        return xdo(args);
    }

    // Waits, for at most 5 seconds, until a popup menu is shown over the
    // root position: a mapped override-redirect window of the root (the
    // menu's shell) that holds it. A picture taken before may lack the menu.
    bool menu_shown_at(int x, int y) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            if (menu_over(x, y))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

    // Presses a button over a cell and holds it: a click that ends while the
    // menu is coming up either leaves it unposted or chooses its first entry.
    bool hold(int column, int pos, int button)
    {
        const auto [x, y] = cell(column, pos);
        return xdo({"mousemove", std::to_string(x), std::to_string(y), "mousedown", std::to_string(button)});
    }
    // Lets the held button go at a root position.
    bool release_at(int x, int y, int button)
    {
        return xdo({"mousemove", std::to_string(x), std::to_string(y), "mouseup", std::to_string(button)});
    }

    // With `from_root` the picture is cut from the root window's, so that
    // windows above the program's (its popup menu) show too.
    ::testing::AssertionResult looks_like(const std::string& reference, int depth, bool from_root = false)
    {
        // Expose and drawing settle first.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gui::Image shot;
        if (!from_root && !gui::screenshot(display_, window_, shot))
            return ::testing::AssertionFailure() << "no screenshot";
        if (from_root && !root_cut(shot))
            return ::testing::AssertionFailure() << "no screenshot of the root window";
        const std::string name = reference + "_" + std::to_string(depth);
        return gui::matches_reference(shot, std::string(BROWSER_REFERENCES) + "/" + name + ".png", name);
    }

private:
    bool menu_over(int x, int y) const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(sender_, DefaultRootWindow(sender_), &root, &parent, &children, &count) == 0)
            return false;
        bool found = false;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            found = XGetWindowAttributes(sender_, children[i], &a) != 0 && a.override_redirect &&
                    a.map_state == IsViewable && x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }

    bool root_cut(gui::Image& cut) const
    {
        gui::Image root;
        if (!gui::screenshot(display_, DefaultRootWindow(sender_), root))
            return false;
        int x = 0, y = 0;
        Window child = 0;
        XWindowAttributes a;
        if (XGetWindowAttributes(sender_, window_, &a) == 0 ||
            !XTranslateCoordinates(sender_, window_, DefaultRootWindow(sender_), 0, 0, &x, &y, &child))
            return false;
        if (x < 0 || y < 0 || x + a.width > root.width || y + a.height > root.height)
            return false;
        cut.width = a.width;
        cut.height = a.height;
        cut.rgb.clear();
        for (int row = y; row < y + a.height; ++row) {
            const auto start = root.rgb.begin() + (static_cast<long>(row) * root.width + x) * 3;
            cut.rgb.insert(cut.rgb.end(), start, start + static_cast<long>(a.width) * 3);
        }
        return true;
    }

    std::string display_;
    gui::Program program_;
    std::string log_path_;
    unsigned long window_ = 0;
    Display* sender_ = nullptr;
};

class BrowserAtDepth : public ::testing::TestWithParam<int> {};

TEST_P(BrowserAtDepth, AClickOnAnActionFillsTheParameterColumn)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Browser_program demo(display);
    ASSERT_TRUE(demo.start());
    EXPECT_EQ(demo.command("state 1", "state 1"), "state 1 depth 3 first 0 high - hatch -");
    EXPECT_EQ(demo.command("state 4", "state 4"), "state 4 depth 8 first 0 high - hatch -");
    // A stored tooltip, the node's name without a catalogue text, nothing
    // below the last cell.
    EXPECT_EQ(demo.command("prompt 1 2", "prompt"), "prompt 1 Move a shape");
    EXPECT_EQ(demo.command("prompt 1 3", "prompt"), "prompt 1 circle_grow");
    EXPECT_EQ(demo.command("prompt 1 4", "prompt"), "prompt 1 (none)");
    EXPECT_TRUE(demo.looks_like("browser_start", GetParam()));

    std::size_t from = demo.mark();
    ASSERT_TRUE(demo.click(1, 1));
    EXPECT_EQ(demo.wait_for("event", from).value_or(demo.log()), "event Basic_action_event circle_cr");
    EXPECT_EQ(demo.command("state 1", "state 1"), "state 1 depth 3 first 0 high 1 hatch -");
    // layer radius style c opt(hatched) star_t pt star_b ...: 16 cells.
    EXPECT_EQ(demo.command("state 2", "state 2"), "state 2 depth 16 first 0 high - hatch 5");
    EXPECT_TRUE(demo.looks_like("browser_filled", GetParam()));

    // The closing marker of the repetition steps it; the next click is a
    // parameter again.
    from = demo.mark();
    ASSERT_TRUE(demo.click(2, 8));
    ASSERT_TRUE(demo.click(2, 4));
    EXPECT_EQ(demo.wait_for("event", from).value_or(demo.log()), "event Basic_star_next_event pts");
    EXPECT_EQ(demo.wait_for("event Basic_prop", from).value_or(demo.log()), "event Basic_prop_or_par_event c");

    // Below the last cell nothing happens.
    from = demo.mark();
    ASSERT_TRUE(demo.click(1, 5));
    demo.command("state 1", "state 1");
    EXPECT_EQ(demo.log().find("event", from), std::string::npos) << demo.log().substr(from);
}

TEST_P(BrowserAtDepth, ScrollingMovesRowsUntilTheLastCellShows)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Browser_program demo(display);
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(demo.click(1, 1));
    std::istringstream where(demo.command("where 2", "where 2"));
    std::string word;
    int n = 0, x = 0, y = 0, rows = 0;
    where >> word >> n >> x >> y >> rows;
    ASSERT_GT(rows, 2);
    ASSERT_LT(rows, 16);
    EXPECT_EQ(demo.command("scroll 2 0", "scrolled"), "scrolled 2 0");
    EXPECT_EQ(demo.command("scroll 2 1", "scrolled"), "scrolled 2 1");
    for (int i = 0; i < 20; ++i)
        demo.command("scroll 2 1", "scrolled");
    const std::string last = demo.command("state 2", "state 2");
    // The window shows rows whole cells or rows - 1 and a cut one.
    const int first = std::stoi(last.substr(last.find("first ") + 6));
    EXPECT_TRUE(first == 16 - rows || first == 16 - rows + 1) << last << " rows " << rows;
    EXPECT_TRUE(demo.looks_like("browser_scrolled", GetParam()));
    EXPECT_EQ(demo.command("scroll 2 4", "scrolled"), "scrolled 2 " + std::to_string(std::max(0, first - rows / 2)));
}

TEST_P(BrowserAtDepth, TheRightButtonOpensTheColumnsMenuOverFilledCellsOnly)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Browser_program demo(display);
    ASSERT_TRUE(demo.start());
    std::size_t from = demo.mark();
    ASSERT_TRUE(demo.click(3, 4, 3));
    demo.command("state 3", "state 3");
    EXPECT_EQ(demo.log().find("popup", from), std::string::npos) << "below the last cell";

    from = demo.mark();
    const auto [x, y] = demo.cell(3, 2);
    ASSERT_TRUE(demo.hold(3, 2, 3));
    EXPECT_EQ(demo.wait_for("popup", from).value_or(demo.log()), "popup win_c3 2");
    // The menu lies 10 pixels up and left of the press: the pointer is over
    // its first entry, which the release there chooses.
    const bool shown = demo.menu_shown_at(x, y);
    EXPECT_TRUE(shown) << demo.log();
    if (shown) {
        EXPECT_TRUE(demo.looks_like("browser_popup", GetParam(), true));
    }
    ASSERT_TRUE(demo.release_at(x + 4, y + 2, 3));
    EXPECT_EQ(demo.wait_for("menu", from).value_or(demo.log()), "menu set_prop");
}

TEST_P(BrowserAtDepth, ModifierClicksChooseObjectsForDeletion)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Browser_program demo(display);
    ASSERT_TRUE(demo.start());
    ASSERT_EQ(demo.command("delete_mode", "deleting"), "deleting");
    std::size_t from = demo.mark();
    ASSERT_TRUE(demo.click(1, 1));
    ASSERT_TRUE(demo.click(1, 2, 1, "ctrl"));
    EXPECT_EQ(demo.wait_for("event Basic_add_object_event s", from).value_or(demo.log()),
              "event Basic_add_object_event shape_move");
    EXPECT_EQ(demo.command("state 1", "state 1"), "state 1 depth 3 first 0 high 1,2 hatch -");

    ASSERT_TRUE(demo.click(1, 1, 1, "ctrl"));
    EXPECT_EQ(demo.wait_for("event Basic_remove_object_even", from).value_or(demo.log()),
              "event Basic_remove_object_even circle_cr");
    EXPECT_EQ(demo.command("state 1", "state 1"), "state 1 depth 3 first 0 high 2 hatch -");

    // From the anchor (shape_move) to circle_grow.
    from = demo.mark();
    ASSERT_TRUE(demo.click(1, 3, 1, "shift"));
    EXPECT_EQ(demo.wait_for("event Basic_add_object_event c", from).value_or(demo.log()),
              "event Basic_add_object_event circle_grow");
    EXPECT_EQ(demo.command("state 1", "state 1"), "state 1 depth 3 first 0 high 2,3 hatch -");
    EXPECT_TRUE(demo.looks_like("browser_deleting", GetParam()));
}

TEST_P(BrowserAtDepth, TheObjectGroupPopupListsTheOtherAndTheHiddenGroups)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Browser_program demo(display);
    ASSERT_TRUE(demo.start());
    ASSERT_EQ(demo.command("group_popups", "grouped"), "grouped");
    const std::size_t from = demo.mark();
    const auto [x, y] = demo.cell(3, 1);
    ASSERT_TRUE(demo.hold(3, 1, 3));
    const bool shown = demo.menu_shown_at(x, y);
    EXPECT_TRUE(shown) << demo.log();
    // "Change to" (g_aux), "Unhide" (g_hidden), then the node's entries.
    if (shown) {
        EXPECT_TRUE(demo.looks_like("browser_group_popup", GetParam(), true));
    }
    // The other group under "Change to", the hidden one under "Unhide",
    // never the current group.
    EXPECT_NE(demo.command("entry g_hidden", "entry g_hidden"), "entry g_hidden none");
    EXPECT_EQ(demo.command("entry g_main", "entry g_main"), "entry g_main none");
    EXPECT_NE(demo.command("entry g_aux", "entry g_aux"), "entry g_aux none");
    EXPECT_NE(demo.command("entry edit_objgrp", "entry edit_objgrp"), "entry edit_objgrp none");
    // g_main is the user's own: its entries stay offered.
    EXPECT_EQ(demo.log().find("sensitive", from), std::string::npos) << demo.log().substr(from);
    // Let go beside the menu: it goes down and chooses nothing.
    ASSERT_TRUE(demo.release_at(x + 200, y + 200, 3));
}

INSTANTIATE_TEST_SUITE_P(Depths, BrowserAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
