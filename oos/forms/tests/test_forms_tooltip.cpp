// The tooltip manager: its settings and layout without a display, and a
// tooltip shown and hidden under synthetic pointer movement.

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "gui_harness.h"

#include "forms/forms.h"
#include "runtime/mes_print.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace {

TEST(TooltipSettings, DelaysTakeTheAbsoluteValueWithinTheirBounds)
{
    const int delay = Forms_Tooltip::get_delay();
    const int second = Forms_Tooltip::get_second_delay();
    struct Case {
        int given;
        int kept;
    };
    for (const Case c : {Case{-50, 100}, Case{20000, 15000}, Case{-3000, 3000}, Case{100, 100}, Case{0, 100}}) {
        Forms_Tooltip::set_delay(c.given);
        Forms_Tooltip::set_second_delay(c.given);
        EXPECT_EQ(Forms_Tooltip::get_delay(), c.kept) << c.given;
        EXPECT_EQ(Forms_Tooltip::get_second_delay(), c.kept) << c.given;
    }
    Forms_Tooltip::set_delay(delay);
    Forms_Tooltip::set_second_delay(second);
}

class Plug : public Forms_Tooltip {
public:
    Plug(const char* name, bool accepts, const char* text) : name_(name), accepts_(accepts), text_(text) {}
    const char* get_class_name() const override { return name_; }
    void hide_tooltip() override { ++hidden; }
    bool accepts_event(const XEvent*) override
    {
        ++asked;
        return accepts_;
    }
    char* show_tooltip(const XEvent*) override
    {
        ++answered;
        if (text_ == nullptr)
            return nullptr;
        char* copy = new char[std::char_traits<char>::length(text_) + 1];
        std::char_traits<char>::copy(copy, text_, std::char_traits<char>::length(text_) + 1);
        return copy;
    }
    int asked = 0, answered = 0, hidden = 0;

private:
    const char* name_;
    bool accepts_;
    const char* text_;
};

TEST(TooltipLayout, SizeCountsTheLongestLineAndTheLines)
{
    struct Case {
        const char* text;
        int width;
        int height;
    };
    const Case cases[] = {
        {"0123456789", 126, 18},   // 6 + 10 * 12, 6 + 12
        {"ab\nabcd\n", 54, 42},    // three lines, the longest of 4
        {"", 6, 6},
        {nullptr, 6, 6},
    };
    for (const Case& c : cases) {
        const auto size = Forms_Tooltip::compute_tooltip_size(c.text, nullptr);
        EXPECT_EQ(size.width, c.width) << (c.text ? c.text : "null");
        EXPECT_EQ(size.height, c.height) << (c.text ? c.text : "null");
    }
}

TEST(TooltipLayout, PlacesBelowAboveOrBesideAndClipsWhatFitsNowhere)
{
    // A board of 1000 x 800 at the screen origin on a 1280 x 1024 screen:
    // right limit 1000, bottom 800.
    const Forms_Tooltip::Box board{0, 0, 1000, 800};
    struct Case {
        const char* what;
        Forms_Tooltip::Size size;
        int px, py;
        int x, y, width, height;
    };
    const Case cases[] = {
        {"below, to the right", {126, 18}, 100, 100, 100, 115, 126, 18},
        {"below, to the left at the right edge", {126, 18}, 950, 100, 824, 115, 126, 18},
        // 50 above the bottom: 35 high does not fit below (750 + 15 + 35 = 800).
        {"above when 35 high 50 over the bottom", {126, 35}, 100, 750, 100, 700, 126, 35},
        {"34 high still fits below", {126, 34}, 100, 750, 100, 765, 126, 34},
        // Too tall for either side: the larger room above, less 30.
        {"too tall, room above", {100, 900}, 100, 500, 100, 0, 100, 470},
        {"too tall, room below", {100, 900}, 100, 200, 100, 215, 100, 570},
        // Too wide for either side of the pointer: against the right limit.
        {"wide, pushed to the right limit", {700, 18}, 500, 100, 300, 115, 700, 18},
        {"wider than the board, clipped", {1200, 18}, 500, 100, 0, 115, 985, 18},
    };
    for (const Case& c : cases) {
        const auto p = Forms_Tooltip::compute_tooltip_position(c.size, c.px, c.py, board, 1280, 1024);
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.y, c.y) << c.what;
        EXPECT_EQ(p.width, c.width) << c.what;
        EXPECT_EQ(p.height, c.height) << c.what;
    }
}

class TooltipAtDepth : public forms_test::At_depth {};

bool label_viewable()
{
    Widget label = Forms_Tooltip::get_tooltip_widget();
    if (label == nullptr || !XtIsRealized(label))
        return false;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(XtDisplay(label), XtWindow(label), &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// The button's tooltip appears after the show delay once the pointer
// rests on it, and goes when the pointer leaves; the hide delay closes
// it without further movement.
TEST_P(TooltipAtDepth, ShownAfterTheDelayAndHiddenWhenThePointerLeaves)
{
    Forms_Tooltip::set_delay(800);
    Forms_Tooltip::set_second_delay(2000);
    const auto r = forms_test::run(R"(
f = FormDialog(240, 160)
f.Caption = "Tips"
b = FormCommandButton(f, 20, 20, 100, 30, "Save")
b.Tooltip = "Save the model"
[b.Tooltip] nl
f.Show(0)
)");
    ASSERT_EQ(r.out, "Save the model\n");
    forms_test::process_events_for(0.3);
    ASSERT_NE(gui::wait_window(forms_test::display(), "Tips"), 0u);
    forms_test::start_in_background(forms_test::on_window("Tips", "mousemove --window %1 40 30 sleep 0.1 "
                                                                  "mousemove --window %1 45 32"));
    forms_test::process_events_for(0.45);
    EXPECT_FALSE(Forms_Tooltip::is_shown()) << "shown before the delay";
    forms_test::process_events_for(0.9);
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    EXPECT_TRUE(label_viewable());
    EXPECT_EQ(Forms_Tooltip::get_text(), "Save the model");
    forms_test::wait_background();

    // The label stands 15 pixels below the pointer, light yellow above its
    // black text (its top margin is background).
    const unsigned long window = gui::wait_window(forms_test::display(), "Tips");
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(forms_test::display(), window, image));
    Position lx = 0, ly = 0;
    Dimension lw = 0;
    XtVaGetValues(Forms_Tooltip::get_tooltip_widget(), XtNx, &lx, XtNy, &ly, XtNwidth, &lw, nullptr);
    EXPECT_EQ(lx, 45);
    EXPECT_EQ(ly, 47);
    EXPECT_EQ(lw, 14 * 7); // 14 characters of the 7 pixel wide font
    auto pixel = [&](int x, int y) {
        return &image.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) * 3];
    };
    const std::uint8_t* back = pixel(lx + 1 + lw / 2, ly + 1);
    EXPECT_GT(back[0], 230);
    EXPECT_GT(back[1], 230);
    EXPECT_GT(back[2], 200);
    int dark = 0;
    for (int x = lx + 1; x < lx + 1 + lw; ++x)
        for (int y = ly + 3; y < ly + 15; ++y)
            dark += pixel(x, y)[0] < 60 ? 1 : 0;
    EXPECT_GT(dark, 50) << "no text on the label";

    forms_test::start_in_background(forms_test::on_window("Tips", "mousemove --window %1 200 140"));
    forms_test::process_events_for(0.5);
    EXPECT_FALSE(Forms_Tooltip::is_shown()) << "kept after the pointer left";
    forms_test::wait_background();

    // Back on the button and resting: shown, then closed by the hide delay.
    forms_test::start_in_background(forms_test::on_window("Tips", "mousemove --window %1 41 31"));
    forms_test::process_events_for(1.4);
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    forms_test::process_events_for(2.3);
    EXPECT_FALSE(Forms_Tooltip::is_shown()) << "kept after the hide delay";
    forms_test::wait_background();
    frm_destroy_widget(for_get_shell(Forms_Tooltip::get_target_widget() != nullptr
                                         ? Forms_Tooltip::get_target_widget()
                                         : XtWindowToWidget(for_get_display(), window)));
    forms_test::process_events_for(0.1);
}

INSTANTIATE_TEST_SUITE_P(Depths, TooltipAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
