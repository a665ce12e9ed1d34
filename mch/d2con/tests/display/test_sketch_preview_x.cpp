// The line sketch's proposed line on the test X servers (depth 8 and 24):
// moved off the elements it crossed, it leaves the picture a redraw makes,
// with the elements of the layers the view shows drawn again under it and
// none of a layer the view hides; the same whether the pixels saved from
// under it are put back or it is erased and the elements drawn again, and
// when the model changed on the screen between two motions.

#include "show_x_fixture.h"

#include "d2con_display/s_sk2pos.h"
#include "d2con_display/s_sk2pos_screen.h"
#include "d2con_display/s_sketch.h"

#include "d23bs_core/s_create.h"
#include "dbm/zor_action.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

namespace {

class SketchPreviewX : public Show_x_fixture {
protected:
    void SetUp() override
    {
        Show_x_fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (zor_node_rec* type : {&n_d2con_circle, &n_d2con_line, &n_d2con_point})
            gra_set_type_visible(type, vp_.get());
        vp_->act_as_managed(true);
    }
    void TearDown() override
    {
        // The model outlives the case: what it made would be drawn and
        // caught in the next one (a layer keeps its viewport bits for the
        // next viewport of the number).
        for (auto o = made_.rbegin(); o != made_.rend(); ++o)
            if (!(*o)->deleted_on())
                (*o)->set_deleted();
        made_.clear();
        // Its pixmap goes before the display.
        preview_.reset();
        two_.reset();
        fut_batch = true;
        Show_x_fixture::TearDown();
    }
    Zor_object* layer(bool shown)
    {
        Zor_object* l = dbm_create_object(basket_, &n_basic_user);
        l->get_user_rec()->pick_through = true;
        l->close(false, true);
        EXPECT_TRUE(l->is_layer());
        made_.push_back(l);
        if (shown)
            gra_set_owner_visible(l, vp_.get());
        else
            gra_set_owner_not_visible(l, vp_.get());
        return l;
    }
    // A full circle of radius 5 at (x, y), in `content`.
    Zor_object* circle_in(Zor_basket_rec* content, double x, double y)
    {
        Zor_basket_rec* was = dbm_set_active_basket(content);
        GDGArc arc;
        arc.set({x, y, 0}, 5, 0, 0, 6.283185307179586);
        Zor_object* c = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
        dbm_set_active_basket(was);
        EXPECT_NE(c, nullptr);
        if (c != nullptr)
            made_.push_back(c);
        return c;
    }
    Picture redrawn()
    {
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        return read_back();
    }
    // Changed pixels between two pictures in the window box of a world box.
    long differing_in(const Picture& a, const Picture& b, double x1, double y1, double x2, double y2)
    {
        int ax = 0, ay = 0, bx = 0, by = 0;
        window_of(x1, y1, &ax, &ay);
        window_of(x2, y2, &bx, &by);
        long n = 0;
        for (int y = std::max(0, std::min(ay, by)); y <= std::min(side - 1, std::max(ay, by)); ++y)
            for (int x = std::max(0, std::min(ax, bx)); x <= std::min(side - 1, std::max(ax, bx)); ++x)
                n += a[std::size_t(y) * side + x] != b[std::size_t(y) * side + x] ? 1 : 0;
        return n;
    }

    // A point at (10, 50), circles and points along y = 50, drawn; the picture a redraw makes
    // of them.
    Picture crowd()
    {
        start_ = point(10, 50);
        if (start_ != nullptr) {
            made_.push_back(start_);
            show(start_);
        }
        // In a shown layer, as the start point's sketch takes none of them
        // for its second position.
        Zor_basket_rec* content = layer(true)->get_user_rec();
        for (double x : {30.0, 50.0, 70.0}) {
            if (Zor_object* c = circle_in(content, x, 50))
                show(c);
            Zor_basket_rec* was = dbm_set_active_basket(content);
            for (double y : {44.0, 56.0})
                if (Zor_object* p = point(x + 10, y)) {
                    made_.push_back(p);
                    show(p);
                }
            dbm_set_active_basket(was);
        }
        return redrawn();
    }
    // A line sketch from the point at (10, 50) and its preview.
    void start_line()
    {
        ASSERT_NE(start_, nullptr);
        fut_batch = false;
        Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
        ASSERT_NE(sketch, nullptr);
        pickables_.collect(basket_, ske_sketch_settings{}, true);
        two_ = std::make_unique<ske_2pos_client_data>(&n_d2con_line_sketch, &pickables_, 5.0);
        two_->set_sketch_action(sketch);
        int px = 0, py = 0;
        window_of(10, 50, &px, &py);
        ASSERT_TRUE(two_->click_first(10, 50, px, py));
        ASSERT_EQ(two_->first_element(), start_);
    }
    void move_to(double x, double y)
    {
        int px = 0, py = 0;
        window_of(x, y, &px, &py);
        two_->move_to(x, y, px, py);
        // The proposal makes the result shown.
        ASSERT_NE(two_->proposal().action, nullptr) << "at " << x << ", " << y;
        ASSERT_TRUE(two_->result_valid()) << "at " << x << ", " << y;
        preview_->show(two_.get(), vp_.get());
    }
    void end_line()
    {
        preview_->take_off(two_.get(), vp_.get());
        two_->finish();
        two_->drop_result_object();
    }

    void moved_over_and_away(bool save_under)
    {
        const Picture plain = crowd();
        ASSERT_NO_FATAL_FAILURE(start_line());
        preview_->set_save_under(save_under);
        // Along the row, across it at slants (the last long: its pixels
        // saved box by box), then off to an empty corner.
        for (const auto& [x, y] :
             {std::pair{90.0, 50.0}, {90.0, 53.0}, {80.0, 30.0}, {75.0, 70.0}, {60.0, 48.0}, {95.0, 2.0}}) {
            ASSERT_NO_FATAL_FAILURE(move_to(x, y));
            EXPECT_EQ(preview_->saved_under(), save_under) << "at " << x << ", " << y;
        }
        ASSERT_GT(x_differing(read_back(), plain), 0) << "no proposal drawn";
        // Up the left edge: the rest of the window is as a redraw makes it.
        ASSERT_NO_FATAL_FAILURE(move_to(10, 95));
        EXPECT_EQ(differing_in(read_back(), plain, 16, 0, 100, 100), 0)
            << "the elements the proposal crossed are damaged";
        end_line();
        EXPECT_EQ(x_differing(read_back(), plain), 0) << "the proposal taken off leaves another picture";
    }
    // A circle drawn under the shown proposal, or one deleted and the view
    // redrawn; the proposal moved away then leaves what a redraw of the
    // changed model makes.
    void changed_under(bool deleted_and_redrawn)
    {
        (void)crowd();
        // The circle at (30, 50), made after the start point and its layer.
        ASSERT_GE(made_.size(), 3u);
        Zor_object* circle = made_[2];
        ASSERT_NO_FATAL_FAILURE(start_line());
        ASSERT_NO_FATAL_FAILURE(move_to(90, 50));
        ASSERT_TRUE(preview_->saved_under());
        if (!deleted_and_redrawn) {
            Zor_object* c = circle_in(made_[1]->get_user_rec(), 60, 50);
            ASSERT_NE(c, nullptr);
            // Drawn at once, as the program draws what a command made.
            vp_->force_drawing(true);
            show(c);
            vp_->force_drawing(false);
        } else {
            circle->set_deleted();
            (void)redrawn();
        }
        ASSERT_NO_FATAL_FAILURE(move_to(10, 95));
        const Picture moved = read_back();
        ASSERT_NO_FATAL_FAILURE(end_line());
        EXPECT_EQ(differing_in(moved, redrawn(), 16, 0, 100, 100), 0) << "the proposal moved on undid the change";
    }

    std::vector<Zor_object*> made_;
    Zor_object* start_ = nullptr;
    ske_view_pickables pickables_;
    std::unique_ptr<ske_2pos_client_data> two_;
    std::unique_ptr<ske_2pos_screen_preview> preview_ = std::make_unique<ske_2pos_screen_preview>();
};

TEST_P(SketchPreviewX, TheProposedLineMovedOnRedrawsTheShownLayersElementsItCrossedAndNoHiddenOnes)
{
    Zor_object* start = point(10, 50);
    ASSERT_NE(start, nullptr);
    made_.push_back(start);
    ASSERT_NO_FATAL_FAILURE(show(start));
    Zor_object* shown = circle_in(layer(true)->get_user_rec(), 40, 50);
    Zor_object* hidden = circle_in(layer(false)->get_user_rec(), 70, 50);
    ASSERT_TRUE(shown && hidden);
    ASSERT_NO_FATAL_FAILURE(show(shown));
    ASSERT_NO_FATAL_FAILURE(show(hidden));
    const Picture plain = redrawn();
    ASSERT_GT(changed_in(plain, 34, 44, 46, 56), 0) << "the shown layer's circle is not drawn";
    ASSERT_EQ(changed_in(plain, 64, 44, 76, 56), 0) << "the hidden layer's circle is drawn";
    fut_batch = false;

    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    ASSERT_NE(sketch, nullptr);
    ske_view_pickables pickables;
    pickables.collect(basket_, ske_sketch_settings{}, true);
    auto two = std::make_unique<ske_2pos_client_data>(&n_d2con_line_sketch, &pickables, 5.0);
    two->set_sketch_action(sketch);
    int px = 0, py = 0;
    window_of(10, 50, &px, &py);
    ASSERT_TRUE(two->click_first(10, 50, px, py));
    ASSERT_EQ(two->first_element(), start);
    ske_2pos_screen_preview preview;
    // Across both circles, then up and away from them.
    const auto move_to = [&](double x, double y) {
        window_of(x, y, &px, &py);
        two->move_to(x, y, px, py);
        EXPECT_EQ(two->proposal().action, &n_d2con_line_pointpoint);
        ASSERT_TRUE(two->result_valid());
        preview.show(two.get(), vp_.get());
    };
    ASSERT_NO_FATAL_FAILURE(move_to(90, 50));
    const Picture across = read_back();
    ASSERT_GT(differing_in(across, plain, 34, 48, 46, 52), 0) << "no proposal over the shown circle";
    ASSERT_NO_FATAL_FAILURE(move_to(10, 95));
    const Picture away = read_back();
    EXPECT_EQ(differing_in(away, plain, 34, 44, 46, 56), 0) << "the shown layer's circle is damaged";
    EXPECT_EQ(differing_in(away, plain, 64, 44, 76, 56), 0) << "the hidden layer's circle is drawn";
    preview.take_off(two.get(), vp_.get());
    EXPECT_EQ(x_differing(read_back(), plain), 0) << "the proposal taken off leaves another picture";
    two->finish();
    two->drop_result_object();
}

// Both ways of taking the proposal off: the saved pixels put back, or
// the proposal erased and the elements drawn again.
TEST_P(SketchPreviewX, TheProposalMovedOverElementsAndAwayLeavesTheRedrawnPictureThroughTheSavedPixels)
{
    moved_over_and_away(true);
}

TEST_P(SketchPreviewX, TheProposalMovedOverElementsAndAwayLeavesTheRedrawnPictureThroughTheRedraw)
{
    moved_over_and_away(false);
}

// The window changed under the shown proposal: what was saved from under
// it is no longer what lies there.
TEST_P(SketchPreviewX, AnElementDrawnUnderTheProposalStaysWhenItMovesOn)
{
    changed_under(false);
}

TEST_P(SketchPreviewX, AnElementDeletedUnderTheProposalAndRedrawnStaysGoneWhenItMovesOn)
{
    changed_under(true);
}

// A window over part of the viewport, which keeps no backing store: the
// pixels under the proposal there cannot be copied, so none are put back;
// uncovered, they are saved again. (With a backing store the server copies
// the covered part too, and says so.)
TEST_P(SketchPreviewX, APartlyCoveredProposalIsErasedAndTheElementsDrawnAgain)
{
    const Picture plain = crowd();
    ASSERT_NO_FATAL_FAILURE(start_line());
    Display* display = vp_->get_x_display();
    XWindowAttributes was;
    ASSERT_NE(XGetWindowAttributes(display, vp_->get_x_window(), &was), 0);
    XSetWindowAttributes none;
    none.backing_store = NotUseful;
    XChangeWindowAttributes(display, vp_->get_x_window(), CWBackingStore, &none);
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(display, vp_->get_x_window(), DefaultRootWindow(display), 0, 0, &rx, &ry, &child);
    // A strip across the row at x 45 to 55.
    int cx = 0, cy = 0;
    window_of(45, 0, &cx, &cy);
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    const Window cover = XCreateWindow(display, DefaultRootWindow(display), rx + cx, ry, 20, side, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    // Along the row (one copy of the bounding box) and down at a slant
    // (box by box).
    for (const auto& [x, y] : {std::pair{90.0, 50.0}, {95.0, 2.0}}) {
        ASSERT_NO_FATAL_FAILURE(move_to(x, y));
        EXPECT_FALSE(preview_->saved_under()) << "pixels saved from under a covered part, at " << x << ", " << y;
        ASSERT_NO_FATAL_FAILURE(move_to(10, 95));
        const Picture away = read_back();
        EXPECT_EQ(differing_in(away, plain, 16, 0, 40, 100), 0) << "left of the cover damaged, from " << x << ", " << y;
        EXPECT_EQ(differing_in(away, plain, 60, 0, 100, 100), 0)
            << "right of the cover damaged, from " << x << ", " << y;
    }
    XDestroyWindow(display, cover);
    none.backing_store = was.backing_store;
    XChangeWindowAttributes(display, vp_->get_x_window(), CWBackingStore, &none);
    XSync(display, False);
    ASSERT_NO_FATAL_FAILURE(move_to(90, 48));
    EXPECT_TRUE(preview_->saved_under()) << "nothing saved once uncovered";
    end_line();
}

INSTANTIATE_TEST_SUITE_P(Depths, SketchPreviewX, ::testing::Values(8, 24));

}  // namespace
