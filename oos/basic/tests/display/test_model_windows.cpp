// What the model commands and view records ask of the display side: the
// windows of a model, the views shown, the dialog's fit-form flag, the
// stored definition of a view's window and a window's scale.

#include "bdi_fixture.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_view_windows.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dialog/dia_state.h"
#include "frame/vp_positions.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"

#include <cmath>

namespace {
// Fixture for tests that let the display side open windows itself. The base fixture knows nothing
// of those windows, so this class finds them through the global array glob_viewport_arr and
// removes them after each test.
class ModelWindows : public Bdi_test {
protected:
    void TearDown() override
    {
        // The fixture's own viewports first; the rest the display made.
        Bdi_test::TearDown();
        // Empty slots are harmless here, since deleting a null pointer does nothing.
        for (Zor_viewport_window*& vp : glob_viewport_arr)
            delete vp;
        // The list of read definitions is global. An entry left by a test that stopped early would
        // open as an extra window in the next one.
        loaded_view_positions().clear();
    }
    // A view of the model as a model file brings it: the display never made it.
    Zor_object* read_view()
    {
        // Made directly in the basket and not through basic_create_view, so no window exists for
        // it until a test opens one.
        Zor_object* view = dbm_create_object(basket(), &n_basic_view);
        view->close(false, true);
        return view;
    }
    // The open windows in slot order, with empty slots skipped. The result is a snapshot of
    // borrowed pointers, so call it again after anything that opens or closes a window.
    static std::vector<Zor_viewport_window*> windows()
    {
        std::vector<Zor_viewport_window*> open;
        for (Zor_viewport_window* vp : glob_viewport_arr)
            if (vp != nullptr)
                open.push_back(vp);
        return open;
    }
};

// A window place given wholly in fractions of the main window: x 0.25 with width 0.75 covers the
// right three quarters.
Basic_window_definition fractions(float x, float y, float w, float h)
{
    Basic_window_definition d;
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    d.relative_x = d.relative_y = d.relative_width = d.relative_height = true;
    return d;
}

// Reads the window's definition back and compares it. The ASSERT leaves only this helper, so a
// caller goes on after a failure.
void expect_definition(Zor_viewport_window* window, const Basic_window_definition& expected)
{
    Basic_window_definition d;
    ASSERT_TRUE(basic_view_windows().window_definition(window, &d));
    EXPECT_FLOAT_EQ(d.x, expected.x);
    EXPECT_FLOAT_EQ(d.y, expected.y);
    EXPECT_FLOAT_EQ(d.width, expected.width);
    EXPECT_FLOAT_EQ(d.height, expected.height);
    EXPECT_EQ(d.relative_x && d.relative_y && d.relative_width && d.relative_height, true);
    EXPECT_FALSE(d.movable);
}
}  // namespace

TEST_F(ModelWindows, TheViewportsOfAModelAreFoundAndClosedAndThoseOfOthersStay)
{
    Basic_command_ui_interface& ui = basic_command_ui();
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    EXPECT_FALSE(ui.model_in_viewport(model_));
    ASSERT_TRUE(ui.create_viewport_scheme(model_, &n_basic_vp_scheme_d2_and_struct));
    ASSERT_TRUE(ui.create_viewport_scheme(other, &n_basic_vp_scheme_d2));
    // Two windows come from the first scheme and one from the second, which is why a single one is
    // left after model_ is closed.
    ASSERT_EQ(windows().size(), 3u);
    EXPECT_TRUE(ui.model_in_viewport(model_));
    EXPECT_TRUE(ui.model_in_viewport(other));
    // Relies on the lowest slot belonging to model_, whose scheme was opened first.
    Zor_object* shown = static_cast<Zor_object*>(windows().front()->get_corresponding_view());
    EXPECT_TRUE(ui.view_in_viewport(shown));
    // A view that exists in the model but has no window does not count as shown.
    EXPECT_FALSE(ui.view_in_viewport(basic_create_view(model_, nullptr)));

    ui.close_model_viewports(model_);
    EXPECT_FALSE(ui.model_in_viewport(model_));
    EXPECT_FALSE(ui.view_in_viewport(shown));
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(static_cast<Zor_object*>(windows().front()->get_user()), other);
}

TEST_F(ModelWindows, ReadWindowDefinitionsOpenAtTheirPlacesOrAsOneWindow)
{
    Basic_command_ui_interface& ui = basic_command_ui();
    Basic_view_window_interface& views = basic_view_windows();
    const Basic_window_definition left = fractions(0, 0, 0.25f, 1), right = fractions(0.25f, 0, 0.75f, 1);
    Zor_object* first = read_view();
    Zor_object* second = read_view();
    views.add_read_definition(first, left);
    views.add_read_definition(second, right);
    ui.open_model_windows(model_, false);
    ASSERT_EQ(windows().size(), 2u);
    // Opening uses the definitions up, so a second opening would not find them again.
    EXPECT_TRUE(loaded_view_positions().is_empty());
    for (const auto& [view, place] : {std::pair{first, left}, {second, right}}) {
        Zor_viewport_window* window = basic_view_link(view)->window;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(static_cast<Zor_object*>(window->get_user()), model_);
        expect_definition(window, place);
    }
    // The second half must start without windows for its count of one to hold. The two views
    // outlive their windows and are used again.
    for (Zor_viewport_window*& vp : glob_viewport_arr)
        delete vp;

    // Asked for one window: the first stored view fills the main window.
    views.add_read_definition(first, left);
    views.add_read_definition(second, right);
    ui.open_model_windows(model_, true);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(basic_view_link(first)->window, windows().front());
    // The stored quarter width of the first view gives way to the full area, and the second
    // definition is dropped unopened.
    expect_definition(windows().front(), fractions(0, 0, 1, 1));
    EXPECT_TRUE(loaded_view_positions().is_empty());
}

TEST_F(ModelWindows, AModelWithoutStoredWindowsGetsOneOnItsView)
{
    // No definition is added for this view, so the window has to come from the model's existing
    // view.
    Zor_object* view = read_view();
    basic_command_ui().open_model_windows(model_, false);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(static_cast<Zor_object*>(windows().front()->get_corresponding_view()), view);
}

TEST_F(ModelWindows, TheZoomFactorIsTheWindowsPixelsOfOneWorldUnit)
{
    Bdi_viewport* vp = open(400, 300);
    double zoom = 0;
    EXPECT_FALSE(basic_view_windows().zoom_factor(nullptr, &zoom));
    // The factors multiply up over the passes: the scale goes 3, 7.5, 1.5.
    for (double factor : {1.0, 2.5, 0.2}) {
        vp->zoom(factor);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Two points 7 world units apart in x: their pixel distance divided by 7 is the scale,
        // whatever the window's offset. At scale 3 they lie 21 pixels apart.
        vp->world_to_viewport(10, 10, 0, &x0, &y0);
        vp->world_to_viewport(17, 10, 0, &x1, &y1);
        ASSERT_TRUE(basic_view_windows().zoom_factor(vp, &zoom));
        EXPECT_NEAR(zoom, std::abs(x1 - x0) / 7, 1e-9) << factor;
    }
    EXPECT_NEAR(zoom, 3 * 2.5 * 0.2, 1e-9);  // the default 300/100 zoomed twice
}

TEST_F(ModelWindows, TheFitFormFlagAnswersItsPreviousValueAndReachesTheDialog)
{
    Basic_command_ui_interface& ui = basic_command_ui();
    // The flag is global to the dialog, so it is set to a known value before the first answer is
    // checked.
    dia_set_content_sized_forms(0);
    EXPECT_FALSE(ui.set_fit_form_to_content(true));
    EXPECT_NE(dia_get_content_sized_forms(), 0);
    // Setting the same value again still answers the value before the call, now true.
    EXPECT_TRUE(ui.set_fit_form_to_content(true));
    EXPECT_TRUE(ui.set_fit_form_to_content(false));
    EXPECT_EQ(dia_get_content_sized_forms(), 0);
}

// A model whose read fails is freed with the views it read so far: no
// window opens on them, and the views of the model read next open.
TEST_F(ModelWindows, AFreedViewLeavesTheReadDefinitionsAndTheSavedOnes)
{
    Basic_view_window_interface& views = basic_view_windows();
    Zor_object* freed = read_view();
    Zor_object* kept = read_view();
    views.add_read_definition(freed, fractions(0, 0, 0.5f, 1));
    views.add_read_definition(kept, fractions(0.5f, 0, 0.5f, 1));
    // Only the view to be freed is put in the saved list, so that list must end up empty while the
    // loaded one keeps an entry.
    saved_view_positions().add(freed, 0, 0, 0, 1, 1);
    ASSERT_EQ(loaded_view_positions().count(), 2);
    dbm_free_object(freed, 1);
    EXPECT_EQ(loaded_view_positions().count(), 1);
    // The remaining entry may sit in either position, as the test does not demand that the gap be
    // closed.
    EXPECT_EQ(loaded_view_positions().entry(0).view == kept || loaded_view_positions().entry(1).view == kept, true);
    EXPECT_TRUE(saved_view_positions().is_empty());
    basic_command_ui().open_model_windows(model_, false);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(static_cast<Zor_object*>(windows().front()->get_corresponding_view()), kept);
}
