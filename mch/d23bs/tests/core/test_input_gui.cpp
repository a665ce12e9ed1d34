// The module's dialogs and cursors in the engine under the test X servers
// (depth 8 and 24), used with the pointer and the keyboard as a user does:
// shortening a text column of a table in the table editor so that a text
// would be cut asks first, and its Cancel keeps the column; the plot
// command's corners show their rubber bands in the viewport while they are
// picked.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Places in the main window of 1000x750 (the columns on the right, the tool
// bar at the top, the 2D viewport under it).
struct Place {
    int x, y;
};
// The menu's columns stand right of the viewport, one button 60 wide and
// 29 high a row from the top: the object groups (the module's among them,
// in their order) in the first, the chosen group's entries in the second.
constexpr int column_x(int column) { return 786 + 60 * (column - 1); }
constexpr int row_y(int row) { return 124 + 29 * (row - 1); }
constexpr Place table_group{column_x(1), row_y(15)};    // "ag_table", the last group
constexpr Place absolute_table{column_x(2), row_y(3)};  // "tab_absolute" among its entries
constexpr Place print_tool{101, 31};        // the printer of the tool bar: "output_plotscaled"
// In the table editor of an absolute table (its window at the main
// window's upper left): the type of the first column, the "String" entry
// of its menu, the column's length and its first cell.
constexpr Place column_type{55, 160};
constexpr Place string_type{96, 205};
constexpr Place column_length{108, 160};
constexpr Place first_cell{84, 254};
// The question's place on the screen, its Cancel and Continue buttons.
constexpr Place question{200, 75};
constexpr Place question_cancel{112, 120};
constexpr Place question_continue{55, 120};
// The size dialog's OK of the plot command.
constexpr Place size_ok{98, 597};

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class D23bs_input : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }
    // The engine on a new model; its main window (0 when it did not come).
    unsigned long start(const std::string& display)
    {
        if (!engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "1000x750"}, display,
                           {"HOME=" + fs::current_path().string()}, "engine.log"))
            return 0;
        const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
        pause(1000);
        return window;
    }
    bool click(const std::string& display, unsigned long window, Place p)
    {
        const bool done = gui::click(display, window, p.x, p.y);
        pause(700);
        return done;
    }
    // Keys and texts go where the keyboard focus is, as the user's do.
    bool keys(const std::string& display, std::vector<std::string> keys)
    {
        keys.insert(keys.begin(), {"xdotool", "key"});
        return gui::run_tool(keys, display) == 0;
    }
    bool type(const std::string& display, const std::string& text)
    {
        return gui::run_tool({"xdotool", "type", "--delay", "20", text}, display) == 0;
    }
    std::string log() { return gui::read_file("engine.log"); }
    gui::Program engine_;
};

// In the table editor of a new absolute table: its column made a text column
// with a text of 20 characters, then its length set to 12.
TEST_P(D23bs_input, ShorteningATextColumnThatCutsATextAsksFirstAndCancelKeepsTheColumn)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start(display);
    ASSERT_NE(window, 0u) << log();
    ASSERT_TRUE(click(display, window, table_group));
    ASSERT_TRUE(click(display, window, absolute_table));
    const unsigned long editor = gui::wait_window(display, "tab");
    ASSERT_NE(editor, 0u) << "no table editor\n" << log();
    ASSERT_TRUE(click(display, window, column_type));
    ASSERT_TRUE(click(display, window, string_type));
    ASSERT_TRUE(click(display, window, first_cell));
    ASSERT_TRUE(keys(display, {"ctrl+a", "BackSpace", "BackSpace", "BackSpace"}));
    ASSERT_TRUE(type(display, "abcdefghijklmnopqrst"));
    ASSERT_TRUE(keys(display, {"Return"}));
    pause(500);
    // Twice: Cancel keeps the length (the question comes again), Continue
    // takes the new one.
    for (const Place answer : {question_cancel, question_continue}) {
        ASSERT_TRUE(click(display, window, column_length));
        ASSERT_TRUE(keys(display, {"End", "BackSpace", "BackSpace", "BackSpace"}));
        ASSERT_TRUE(type(display, "12"));
        ASSERT_TRUE(keys(display, {"Return"}));
        const unsigned long asked = gui::wait_popup_at(display, question.x, question.y, {editor});
        ASSERT_NE(asked, 0u) << "no question before the text is cut\n" << log();
        gui::Image shot;
        ASSERT_TRUE(gui::screenshot(display, asked, shot));
        const std::string reference = std::string(ZOR_TEST_DATA) + "/references/data_loss_question.png";
        EXPECT_TRUE(gui::matches_reference(shot, reference, "d23bs_data_loss_question_" + std::to_string(GetParam())));
        ASSERT_TRUE(click(display, window, answer));
    }
    // The length is 12 now: setting 12 again is no change and asks nothing.
    ASSERT_TRUE(click(display, window, column_length));
    ASSERT_TRUE(keys(display, {"End", "BackSpace", "BackSpace", "BackSpace"}));
    ASSERT_TRUE(type(display, "12"));
    ASSERT_TRUE(keys(display, {"Return"}));
    EXPECT_EQ(gui::wait_popup_at(display, question.x, question.y, {editor}, 3.0), 0u) << log();
    EXPECT_FALSE(engine_.wait_exit(0.1).has_value()) << log();
}

// The pixel of the picture at (x, y) as one number.
uint32_t pixel(const gui::Image& image, int x, int y)
{
    const std::size_t at = (std::size_t(y) * image.width + x) * 3;
    return uint32_t(image.rgb[at]) << 16 | uint32_t(image.rgb[at + 1]) << 8 | image.rgb[at + 2];
}

// The share of the pixels from (x1, y1) to (x2, y2) (a row or a column)
// that differ from the background.
double drawn_share(const gui::Image& image, int x1, int y1, int x2, int y2, uint32_t background)
{
    int drawn = 0, all = 0;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y, ++all)
            drawn += pixel(image, x, y) != background ? 1 : 0;
    return all > 0 ? double(drawn) / all : 0.0;
}

// "output_plotscaled" from the tool bar, its sheet (DIN A4 upright) taken
// as proposed: the first corner shows its two lines from the pointer to the
// right and down; once it is picked the second shows the sheet's
// rectangle from the first corner, as wide as the pointer is away.
TEST_P(D23bs_input, ThePlotCommandsCornersShowTheirRubberBandsInTheViewport)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start(display);
    ASSERT_NE(window, 0u) << log();
    ASSERT_TRUE(click(display, window, print_tool));
    ASSERT_TRUE(click(display, window, size_ok));
    gui::Image before;
    ASSERT_TRUE(gui::screenshot(display, window, before));
    const uint32_t background = pixel(before, 400, 250);

    // The pointer moved in from a little above and left, and the window
    // as it shows then.
    const auto pointer_at = [&](int x, int y, gui::Image& shot) {
        return gui::move_pointer(display, window, x - 10, y - 10) && (pause(200), true) &&
               gui::move_pointer(display, window, x, y) && (pause(700), true) && gui::screenshot(display, window, shot);
    };
    // The first corner at (250, 300).
    gui::Image corner;
    ASSERT_TRUE(pointer_at(250, 300, corner));
    EXPECT_GT(drawn_share(corner, 252, 300, 700, 300, background), 0.9) << "no line to the right";
    EXPECT_GT(drawn_share(corner, 250, 302, 250, 700, background), 0.9) << "no line down";
    EXPECT_LT(drawn_share(corner, 252, 310, 700, 310, background), 0.1);
    EXPECT_LT(drawn_share(corner, 50, 300, 240, 300, background), 0.1) << "the lines go right and down only";

    // Picked there; the pointer at (450, 420): the upright sheet 200 wide
    // and 283 (200 x 297 / 210) high from the corner, and a square at the
    // pointer.
    ASSERT_TRUE(click(display, window, {250, 300}));
    gui::Image sheet;
    ASSERT_TRUE(pointer_at(450, 420, sheet));
    EXPECT_GT(drawn_share(sheet, 252, 300, 448, 300, background), 0.9) << "no top edge";
    EXPECT_GT(drawn_share(sheet, 252, 583, 448, 583, background), 0.9) << "no bottom edge";
    EXPECT_GT(drawn_share(sheet, 250, 302, 250, 581, background), 0.9) << "no left edge";
    EXPECT_GT(drawn_share(sheet, 450, 302, 450, 415, background), 0.9) << "no right edge";
    // (The square's left side: where its top and bottom cross the sheet's
    // right edge the two drawings take each other back.)
    EXPECT_GT(drawn_share(sheet, 447, 417, 447, 423, background), 0.9) << "no square at the pointer";
    EXPECT_LT(drawn_share(sheet, 252, 310, 448, 310, background), 0.1) << "the sheet is empty inside";
    EXPECT_LT(drawn_share(sheet, 460, 300, 700, 300, background), 0.1) << "the first corner's lines are gone";
    EXPECT_FALSE(engine_.wait_exit(0.1).has_value()) << log();
}

INSTANTIATE_TEST_SUITE_P(Depths, D23bs_input, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
