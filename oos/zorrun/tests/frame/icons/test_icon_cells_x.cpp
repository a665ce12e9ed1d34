// Icon cells drawn into X windows under the test servers at depth 8 and 24:
// hatching, the cursor icon and shadow icons read back with XGetImage; the
// text layout, slot labels and hatch offsets without a display.

#include "ima_fixture.h"

#include "cell_widget.h"

#include "frame/ima_cell_text.h"
#include "frame/ima_cells.h"
#include "frame/ima_draw.h"
#include "frame/zor_font_table.h"

#include "gui_harness.h"

#include <Xm/DrawingA.h>
#include <Xm/PushB.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

TEST(IconCells, TextsFillTheAreaLineByLineAndTheLastLineTakesTheRemainder)
{
    struct Case {
        const char* text;
        int w, h;
        std::vector<std::string> lines;
        int top;
    };
    // Characters 6 wide, lines 10 high: an area of 24 x 20 holds 4 x 2.
    const Case cases[] = {
        {"abcdef", 24, 20, {"abcd", "ef"}, 0},
        {"abcdefgh", 24, 20, {"abcd", ""}, 0},   // the remainder modulo 4
        {"ab", 24, 20, {"ab"}, 5},                // one line, centred
        {"abcdefghij", 24, 35, {"abcd", "efgh", "ij"}, 2},
    };
    for (const Case& c : cases) {
        const Ima_text_layout layout = ima_text_layout(c.text, c.w, c.h, 8, 2, 6);
        EXPECT_EQ(layout.lines, c.lines) << c.text;
        EXPECT_EQ(layout.top, c.top) << c.text;
        EXPECT_EQ(layout.chars_per_line, 4);
    }
}

// A node's name in a cell: whole words in lines, the larger font where
// they fit, the smaller where only it holds them; a word broken only where
// no font holds it.
TEST(IconCells, ANamesWordsStayWholeInTheFirstFontThatHoldsThem)
{
    // Characters 6 x 10 and 5 x 8.
    const Ima_cell_font fonts[] = {{8, 2, 6}, {7, 1, 5}};
    struct Case {
        const char* name;
        int w, h;
        int font;
        std::vector<std::string> lines;
        bool in_words, whole;
    };
    const Case cases[] = {
        // 56 x 24: 9 x 2 in the larger font, 11 x 3 in the smaller.
        {"window", 56, 24, 0, {"window"}, false, true},
        {"viewport_window", 56, 24, 0, {"viewport_", "window"}, false, true},
        {"view_zoom_in", 56, 24, 0, {"view_", "zoom_in"}, false, true},
        {"wastebasket", 56, 24, 1, {"wastebasket"}, false, true},
        {"layer_convert_to_user", 56, 24, 1, {"layer_", "convert_to_", "user"}, false, true},
        {"udo_master_of_model", 56, 24, 1, {"udo_master_", "of_model"}, false, true},
        {"load model", 56, 24, 0, {"load", "model"}, false, true},  // a blank at a break is dropped
        {"set  std library", 56, 24, 0, {"set  std", "library"}, false, true},
        // 24 x 24: 4 x 2 and 4 x 3; longer words are broken.
        {"abc", 24, 24, 0, {"abc"}, false, true},
        {"abcdef", 24, 24, 0, {"abcd", "ef"}, true, true},
        {"shape_move", 24, 24, 1, {"shap", "e_", "move"}, true, true},
        // A broken word fills the rest of a line: the whole name in three.
        {"star_first", 24, 24, 1, {"star", "_fir", "st"}, true, true},
        {"viewport_window", 24, 24, 1, {"view", "port", "_win"}, true, false},
        {"", 56, 24, 0, {}, false, true},
    };
    for (const Case& c : cases) {
        const Ima_cell_text t = ima_cell_text(c.name, c.w, c.h, fonts);
        EXPECT_EQ(t.font, c.font) << c.name;
        EXPECT_EQ(t.lines, c.lines) << c.name;
        EXPECT_EQ(t.in_words, c.in_words) << c.name;
        EXPECT_EQ(t.whole, c.whole) << c.name;
    }
    // The block is centred in the area's height, each line across its width.
    const Ima_cell_text two = ima_cell_text("viewport_window", 56, 24, fonts);
    EXPECT_EQ(two.top, 2);
    EXPECT_EQ(ima_cell_line_x("window", 56, fonts[0]), 10);
    // An area narrower than a character holds nothing.
    EXPECT_EQ(ima_cell_text("x", 4, 24, fonts).font, -1);
}

TEST(IconCells, SlotLabelsAndHatchOffsets)
{
    EXPECT_EQ(ima_index_label(-5, 24), "-5");
    EXPECT_EQ(ima_index_label(-5, 32), "-5 Ref");
    EXPECT_EQ(ima_index_label(7, 32), "7     ");
    EXPECT_EQ(ima_hatch_offsets(24), (std::vector<int>{0, 15}));
    EXPECT_EQ(ima_hatch_offsets(48), (std::vector<int>{0, 15, 30, 45}));
}

class IconCellsAtDepth : public Icon_test, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Icon_test::SetUp();
        display_ = gui::display_for_depth(GetParam());
        if (display_.empty())
            return;
        d_ = gui::open_display(display_);
        ASSERT_NE(d_, nullptr);
        const int s = DefaultScreen(d_);
        window_ = XCreateSimpleWindow(d_, RootWindow(d_, s), 0, 0, 100, 100, 0, BlackPixel(d_, s),
                                      WhitePixel(d_, s));
        XSetWindowAttributes a{};
        a.override_redirect = True;
        XChangeWindowAttributes(d_, window_, CWOverrideRedirect, &a);
        XMapRaised(d_, window_);
        XSync(d_, False);
    }
    void TearDown() override
    {
        if (d_ != nullptr) {
            XDestroyWindow(d_, window_);
            ima_forget_display(d_);
            glob_active_fonts.forget_display(d_);
            XCloseDisplay(d_);
        }
        Icon_test::TearDown();
    }

    std::vector<unsigned long> pixels()
    {
        XSync(d_, False);
        std::vector<unsigned long> out;
        XImage* image = XGetImage(d_, window_, 0, 0, 100, 100, AllPlanes, ZPixmap);
        if (image == nullptr)
            return out;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                out.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return out;
    }
    unsigned long at(const std::vector<unsigned long>& p, int x, int y) { return p[std::size_t(y * 100 + x)]; }
    unsigned long black() { return BlackPixel(d_, DefaultScreen(d_)); }
    unsigned long white() { return WhitePixel(d_, DefaultScreen(d_)); }

    std::string display_;
    Display* d_ = nullptr;
    Window window_ = 0;
};

TEST_P(IconCellsAtDepth, HatchingDrawsTwoPairsOfLinesOverATwentyFourPixelIcon)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    ima_draw_hatch(d_, window_, 10, 10);
    const std::vector<unsigned long> p = pixels();
    ASSERT_EQ(p.size(), 10000u);
    // The icon starts at (12, 12): offset 0 on the diagonal, offset 15 off it
    // on both sides.
    EXPECT_EQ(at(p, 12, 12), black());
    EXPECT_EQ(at(p, 24, 24), black());
    EXPECT_EQ(at(p, 30, 15), black());
    EXPECT_EQ(at(p, 15, 30), black());
    EXPECT_EQ(at(p, 20, 14), white());
    EXPECT_EQ(at(p, 33, 12), white()) << "no third pair at offset 30";
    EXPECT_EQ(at(p, 5, 5), white());
}

TEST_P(IconCellsAtDepth, TheCursorIconDrawnTwiceAtOnePlaceRestoresTheWindow)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    Zor_icon_cache& cache = ima_icon_caches()[2];
    cache.init(-1, -1, true, 80, 16);
    cache.last_index = 1;
    Zor_bitmap image = icon(24, 24, 3);
    ASSERT_TRUE(cache.set_icon(&image, 1, true));
    ima_draw_hatch(d_, window_, 10, 10);
    const std::vector<unsigned long> before = pixels();
    const unsigned long colour = black() ^ white();
    for (const int index : {1, 0}) {
        ASSERT_TRUE(ima_cursor_icon(d_, window_, 10, 10, 2, index, "go", colour)) << index;
        const std::vector<unsigned long> once = pixels();
        EXPECT_NE(once, before) << "the icon shows, index " << index;
        if (index == 1) {
            // The icon's set pixels invert the window: its diagonal over the
            // hatch's turns white, its marks in the first row turn black; its
            // background leaves the window alone.
            EXPECT_EQ(at(once, 13, 13), white());
            EXPECT_EQ(at(once, 34, 12), black());
            EXPECT_EQ(at(once, 20, 14), white());
        }
        ASSERT_TRUE(ima_cursor_icon(d_, window_, 10, 10, 2, index, "go", colour));
        EXPECT_EQ(pixels(), before) << "index " << index;
    }
}

// The colours a push button made on the widget gets: what the cells are
// drawn in.
struct Button_colours {
    Pixel foreground = 0, background = 0, arm = 0;
};
Button_colours button_colours(Widget parent)
{
    Widget probe = XtVaCreateWidget("probe", xmPushButtonWidgetClass, parent, nullptr);
    Button_colours c;
    XtVaGetValues(probe, XmNforeground, &c.foreground, XmNbackground, &c.background, XmNarmColor, &c.arm, nullptr);
    XtDestroyWidget(probe);
    return c;
}

TEST_P(IconCellsAtDepth, AHighlightedTextCellShowsItsTextInLinesOnTheArmColour)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    Cell_widget cell(display_);
    ASSERT_NE(cell.display(), nullptr);
    const Button_colours button = button_colours(cell.area());
    ASSERT_NE(button.arm, button.foreground);
    // Highlighting on, as the programs' start-up sets it by default.
    const zor_boolean no_highlight = ima_props.get_no_highlight();
    ima_props.set_no_highlight(false);
    // A node without icon: 6x10 characters in a 24 x 24 area make lines of
    // four; the one word is broken into "abcd" and "ef", the block centred
    // from y 12 + 2, each line across (x 12 and 18).
    for (const bool highlighted : {true, false}) {
        ASSERT_TRUE(ima_draw_node_icon(cell.area(), 10, 10, 2, 0, "abcdef", highlighted));
        const Pixel ground = highlighted ? button.arm : button.background;
        EXPECT_EQ(cell.pixel(34, 34), ground) << "the icon area's corner, highlighted " << highlighted;
        auto text_in = [&](int x1, int y1, int x2, int y2) {
            int n = 0;
            for (int y = y1; y < y2; ++y)
                for (int x = x1; x < x2; ++x)
                    n += cell.pixel(x, y) == button.foreground ? 1 : 0;
            return n;
        };
        EXPECT_GT(text_in(12, 14, 36, 24), 0) << "the first line, highlighted " << highlighted;
        EXPECT_GT(text_in(18, 24, 30, 34), 0) << "the second line, highlighted " << highlighted;
        EXPECT_EQ(text_in(12, 24, 18, 34) + text_in(30, 24, 36, 34), 0)
            << "the second line holds two characters in the middle, highlighted " << highlighted;
        EXPECT_EQ(text_in(38, 10, 70, 40), 0) << "nothing past the cell, highlighted " << highlighted;
    }
    ima_props.set_no_highlight(no_highlight);
}

TEST_P(IconCellsAtDepth, AShadowIconShowsAsASilhouetteBehindTheNodesIconAndTheCachesStayUnchanged)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    Cell_widget cell(display_);
    ASSERT_NE(cell.display(), nullptr);
    // The shadow: a black square 4..19; the icon: a black row at 10.
    Zor_bitmap shadow(24, 24, 8, 0, nullptr), node(24, 24, 8, 0, nullptr);
    for (Zor_bitmap* b : {&shadow, &node}) {
        b->r[0] = b->g[0] = b->b[0] = 255;
        b->r[1] = b->g[1] = b->b[1] = 0;
    }
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 20; ++x)
            shadow.draw_point(x, y, 1);
    for (int x = 6; x < 18; ++x)
        node.draw_point(x, 10, 1);
    Zor_icon_cache& shadows = ima_icon_caches()[3];
    Zor_icon_cache& icons = ima_icon_caches()[2];
    for (Zor_icon_cache* c : {&shadows, &icons}) {
        c->init(-1, -1, true, 80, 16);
        c->last_index = 1;
    }
    ASSERT_TRUE(shadows.set_icon(&shadow, 1, true));
    ASSERT_TRUE(icons.set_icon(&node, 1, true));
    shadows.reset_changed();

    // The silhouette takes the highlight colour: the arm colour of the
    // cells' push button, not the area's own (white) highlight colour. The
    // pixels are the ones the drawing took for this display: run whole, a
    // probe button of the test may get the other server's pixels from the
    // toolkit's colour cache.
    ASSERT_TRUE(ima_draw_with_icon(cell.area(), 10, 10, 2, 1, "n", 3, 1, "s", false));
    ASSERT_EQ(ima_display_state.display, static_cast<const void*>(cell.display()));
    const Pixel background = ima_display_state.background, highlight = ima_display_state.default_highlight;
    ASSERT_NE(background, highlight);
    ASSERT_NE(highlight, WhitePixel(cell.display(), DefaultScreen(cell.display())));
    for (const bool highlighted : {false, true}) {
        ASSERT_TRUE(ima_draw_with_icon(cell.area(), 10, 10, 2, 1, "n", 3, 1, "s", highlighted));
        const unsigned long ground = highlighted ? highlight : background;
        const unsigned long silhouette = highlighted ? background : highlight;
        // The icon is at (12, 12).
        EXPECT_EQ(cell.pixel(12 + 1, 12 + 1), ground) << highlighted;
        EXPECT_EQ(cell.pixel(12 + 5, 12 + 5), silhouette) << highlighted;
        const unsigned long row = cell.pixel(12 + 10, 12 + 10);
        EXPECT_NE(row, silhouette) << "the node's icon lies on top, highlighted " << highlighted;
        EXPECT_NE(row, ground) << highlighted;
    }
    EXPECT_FALSE(shadows.has_changed());
}

TEST_P(IconCellsAtDepth, TheIconToolPicksReferenceIconsWithTheirSlotNumbersAbove)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    Cell_widget cell(display_);
    ASSERT_NE(cell.display(), nullptr);
    Zor_icon_cache* references = Zor_icon_cache::get_icon_cache(0);
    ASSERT_NE(references, nullptr);
    references->last_index = 1;
    Zor_bitmap image = icon(24, 24, 0);
    ASSERT_TRUE(references->set_icon(&image, 1, true));
    ima_display_state.tool_mode = true;
    ima_props.set_show_bitmap_index(true);
    // The ground as the server shows it, read where nothing is drawn: run
    // whole, a process that met the other server first may have the
    // toolkit's colour cache answer that server's pixel for the resource.
    const unsigned long background = cell.pixel(95, 95);

    EXPECT_FALSE(ima_show_icon(cell.area(), 10, 40, 1)) << "one slot only";
    auto strip_marked = [&] {
        for (int y = 20; y < 40; ++y)
            for (int x = 10; x < 30; ++x)
                if (cell.pixel(x, y) != background)
                    return true;
        return false;
    };
    EXPECT_FALSE(strip_marked());
    ASSERT_TRUE(ima_show_icon(cell.area(), 10, 40, 0));
    EXPECT_TRUE(strip_marked()) << "the slot number above the cell";
    // The icon's diagonal at (12 + i, 42 + i).
    EXPECT_NE(cell.pixel(17, 47), background);
    EXPECT_EQ(cell.pixel(20, 47), background);
    ima_display_state.tool_mode = false;
}

TEST_P(IconCellsAtDepth, TheSessionTakesThePushButtonColoursOfTheMainWindow)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    Cell_widget cell(display_);
    ASSERT_NE(cell.display(), nullptr);
    Pixel background = 0;
    XtVaGetValues(cell.area(), XmNbackground, &background, nullptr);
    ima_display_state = ima_display_state_rec{};
    ima_display_state.icon_font_height = 0;
    const zor_boolean no_highlight = ima_props.get_no_highlight();
    ima_props.set_no_highlight(false);

    ASSERT_TRUE(Zor_icon_cache::init_session(cell.area(), 32, 32, false));
    const ima_display_state_rec& state = ima_display_state;
    EXPECT_EQ(state.background, background);  // a button inherits its parent's ground
    EXPECT_NE(state.top_shadow, state.bottom_shadow);
    EXPECT_EQ(state.highlight, state.default_highlight);
    EXPECT_EQ(state.icon_font_height, 10);  // "6x10"
    EXPECT_TRUE(state.tool_mode);
    EXPECT_EQ(Zor_icon_cache::get_icon_cache(0)->icon_width, 32);

    ima_props.set_no_highlight(true);
    ASSERT_TRUE(Zor_icon_cache::init_session(cell.area(), 24, 24, true));
    EXPECT_EQ(ima_display_state.highlight, background);
    EXPECT_FALSE(ima_display_state.tool_mode);
    EXPECT_FALSE(Zor_icon_cache::init_session(nullptr, 24, 24, true));
    ima_props.set_no_highlight(no_highlight);
}

TEST_P(IconCellsAtDepth, BlackAndWhiteOnlyDrawsTheNodesIconThroughItsPixmap)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    Cell_widget cell(display_);
    ASSERT_NE(cell.display(), nullptr);
    Zor_icon_cache& icons = ima_icon_caches()[2];
    icons.init(-1, -1, true, 80, 16);
    icons.last_index = 1;
    Zor_bitmap image = icon(24, 24, 0);
    ASSERT_TRUE(icons.set_icon(&image, 1, true));
    Zor_icon* slot = icons.get_icon(1);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(ima_draw_node_icon(cell.area(), 10, 10, 2, 1, "n", false));
    EXPECT_EQ(slot->pixmap, 0ul) << "in colour no pixmap is made";
    ima_props.set_bw_only(true);
    ASSERT_TRUE(ima_draw_node_icon(cell.area(), 10, 10, 2, 1, "n", false));
    const unsigned long made = slot->pixmap;
    EXPECT_NE(made, 0ul);
    ASSERT_TRUE(ima_draw_node_icon(cell.area(), 40, 10, 2, 1, "n", false));
    EXPECT_EQ(slot->pixmap, made) << "made once";
    ima_props.set_bw_only(false);
    // The diagonal in the icon foreground.
    EXPECT_EQ(cell.pixel(12 + 5, 12 + 5), ima_display_state.foreground);
}

INSTANTIATE_TEST_SUITE_P(Depths, IconCellsAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

} // namespace
