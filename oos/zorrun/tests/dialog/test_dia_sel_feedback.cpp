// The selection cursors that answer to what lies under the pointer, driven
// through the frame's cursor controller on a viewport of the test X
// servers: the arrow or the right-button glyph by what the viewport shows,
// the icons beside the pointer, and the preselection's highlights; every
// figure drawn by exclusive-or is gone again once the cursor leaves.

#include "dia_select_fixture.h"

#include "frame/ima_cells.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"

#include <X11/Xutil.h>

#include <vector>

namespace {

class Feedback : public Sel_fixture {
protected:
    void SetUp() override
    {
        Sel_fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        glob_cursor_controller.set_init_cursor_routine(glob_display, &dia_par_cursor_control);
    }
    void TearDown() override
    {
        if (glob_display != nullptr) {
            glob_cursor_controller.remove_cursor(glob_display);
            glob_cursor_controller.set_init_cursor_routine(glob_display, nullptr);
            // The icons' graphics context goes with the display.
            ima_forget_display(glob_display);
        }
        Sel_fixture::TearDown();
    }
    void move_to(int x, int y) { glob_cursor_controller.move_cursor(viewport(), x, y); }
    void leave() { glob_cursor_controller.remove_cursor(glob_display); }
    static const dia_sel_feedback_rec* top(int kind)
    {
        const std::vector<dia_sel_feedback_rec*>& stack = dia_sel_feedback_stack(kind);
        return stack.empty() ? nullptr : stack.back();
    }
    // The viewport's pixels, to compare before and after.
    std::vector<unsigned long> pixels() const
    {
        std::vector<unsigned long> out;
        XWindowAttributes a;
        if (XGetWindowAttributes(glob_display, viewport()->get_x_window(), &a) == 0)
            return out;
        XImage* image = XGetImage(glob_display, viewport()->get_x_window(), 0, 0, unsigned(a.width),
                                  unsigned(a.height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return out;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                out.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return out;
    }
};

TEST_P(Feedback, TheArrowShowsWhereTheViewportShowsAWantedObjectElseTheRightButton)
{
    struct Case {
        const char* what;
        bool with_point;
        int32_t mode;
        unsigned int glyph;
    };
    const Case cases[] = {
        {"nothing of the type shown", false, dia_create_mode, dia_glyph_right_button},
        {"the edit dialog counts as found", false, dia_edit_mode, dia_glyph_top_left_arrow},
        {"a point shown", true, dia_create_mode, dia_glyph_top_left_arrow},
    };
    for (const Case& c : cases) {
        if (c.with_point) // the last case: the model had none until now
            point(50, 50);
        dia_reset_state(c.mode);
        set_cursor_icons_option(false);
        dia_sel_mode_rec record;
        dia_sel_begin_select(true, &record, 3, nullptr, nullptr, false, geo().o_point, nullptr);
        ASSERT_NE(top(0), nullptr) << c.what;
        move_to(100, 100);
        move_to(110, 100);
        EXPECT_EQ(top(0)->window, viewport()) << c.what;
        EXPECT_EQ(dia_sel_feedback_glyph(top(0)), c.glyph) << c.what;
        leave();
        EXPECT_EQ(dia_sel_feedback_glyph(top(0)), 0u) << "off once the cursor left: " << c.what;
        dia_sel_end_select(record);
    }
    dia_reset_state(dia_create_mode);
}

TEST_P(Feedback, TheIconCursorsShowTheParametersIconsAndLeaveNoTrace)
{
    point(50, 50);
    const std::vector<unsigned long> before = pixels();
    ASSERT_FALSE(before.empty());
    set_cursor_icons_option(true);
    dia_sel_mode_rec record;
    dia_sel_begin_select(true, &record, 3, geo().a_point_xy, geo().o_point, false, geo().o_point, nullptr);
    ASSERT_NE(top(8), nullptr);
    move_to(100, 100);
    move_to(120, 110);
    EXPECT_EQ(dia_sel_feedback_glyph(top(8)), dia_glyph_top_left_arrow);
    EXPECT_NE(pixels(), before) << "the icons beside the pointer";

    // Kind 9 on the same record: the icons with the type feedback as well.
    leave();
    auto* icons = const_cast<std::vector<dia_sel_feedback_rec*>*>(&dia_sel_feedback_stack(8));
    ASSERT_TRUE(dia_sel_set_cursor(9, true, icons));
    move_to(100, 100);
    move_to(130, 90);
    EXPECT_EQ(dia_sel_feedback_glyph(top(8)), dia_glyph_top_left_arrow) << "a point is shown";
    leave();
    dia_sel_set_cursor(9, false, icons);
    dia_sel_end_select(record);
    EXPECT_EQ(pixels(), before) << "every icon was drawn twice";
}

TEST_P(Feedback, ThePreselectionHighlightsWhatIsUnderThePointerAndLetsGoOfItAfterwards)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(150, 100);
    const std::vector<unsigned long> before = pixels();
    set_cursor_icons_option(true);
    dia_sel_mode_rec record;
    dia_sel_begin_select(true, &record, 3, nullptr, nullptr, true, geo().o_point, nullptr);
    const dia_sel_feedback_rec* r = top(7);
    ASSERT_NE(r, nullptr);

    move_to(50, 50);
    ASSERT_NE(dia_sel_preselected(r), nullptr);
    EXPECT_EQ(members(*dia_sel_preselected(r)), std::vector<Zor_object*>{a});
    EXPECT_EQ(members(dia_highlighted_objects()), std::vector<Zor_object*>{a});
    EXPECT_EQ(dia_sel_feedback_glyph(r), dia_glyph_top_left_arrow);
    EXPECT_NE(pixels(), before) << "the point's icon above the pointer";

    move_to(150, 100);
    EXPECT_EQ(members(dia_highlighted_objects()), std::vector<Zor_object*>{b}) << "a drawn normally again";

    move_to(250, 180); // nothing here
    EXPECT_TRUE(dia_highlighted_objects().is_empty());
    EXPECT_EQ(dia_sel_feedback_glyph(r), dia_glyph_right_button);

    move_to(150, 100);
    leave();
    EXPECT_TRUE(dia_highlighted_objects().is_empty()) << "leaving draws the highlighted normally";
    EXPECT_EQ(dia_sel_preselected(r), nullptr);
    dia_sel_end_select(record);
    EXPECT_EQ(pixels(), before);
}

TEST_P(Feedback, AnObjectFreedWhileItIsPreselectedIsNeverTouchedAgain)
{
    Zor_object* a = point(50, 50);
    set_cursor_icons_option(true);
    dia_sel_mode_rec record;
    dia_sel_begin_select(true, &record, 3, nullptr, nullptr, true, geo().o_point, nullptr);
    const dia_sel_feedback_rec* r = top(7);
    ASSERT_NE(r, nullptr);
    move_to(50, 50);
    ASSERT_EQ(dia_sel_preselected(r)->count(), 1);
    // What a script run inside a wait may do.
    dia_highlighted_objects().remove_object(a);
    dbm_free_object(a, 1);
    move_to(60, 50);
    EXPECT_TRUE(dia_sel_preselected(r)->is_empty());
    move_to(250, 180);
    leave();
    EXPECT_EQ(dia_sel_preselected(r), nullptr);
    dia_sel_end_select(record);
}

// The selection ends while the pointer stays in the viewport: its cursor
// is erased and left at once, and the next motion finds no trace of it.
TEST_P(Feedback, ASelectionThatEndsUnderThePointerLeavesNothingBehind)
{
    point(50, 50);
    const std::vector<unsigned long> before = pixels();
    set_cursor_icons_option(true);
    dia_sel_mode_rec record;
    dia_sel_begin_select(true, &record, 3, nullptr, nullptr, true, geo().o_point, nullptr);
    move_to(50, 50);
    ASSERT_EQ(dia_highlighted_objects().count(), 1);
    dia_sel_end_select(record);
    EXPECT_TRUE(dia_highlighted_objects().is_empty());
    EXPECT_EQ(pixels(), before) << "the icons went with the selection";
    move_to(60, 50); // the cursor stack is empty now: no routine of the selection runs
    move_to(50, 50);
    EXPECT_TRUE(dia_highlighted_objects().is_empty());
}

INSTANTIATE_TEST_SUITE_P(Depths, Feedback, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
