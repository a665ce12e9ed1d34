// A highlight taken back in a 2D viewport on the test X servers (depth 8
// and 24) leaves the picture a redraw makes: the dots of a line's end
// points and of a point on it, a vector across it and a circle under its
// direction arrow look as before the highlight, whichever of them was
// highlighted, one at a time, several at once, or all lines through the
// copy command's candidates.

#include "show_x_fixture.h"

#include "d2con_core/s_candidates.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

namespace {

class HighlightBackX : public Show_x_fixture {
protected:
    void SetUp() override
    {
        Show_x_fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The circle goes before the line in the drawing order, under the
        // arrow that shows the highlighted line's direction (half way
        // along it); the points and the vector go after it.
        GDGArc arc;
        arc.set({48, 50, 0}, 4, 0, 0, 6.283185307179586);
        circle_ = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
        start_ = point(10, 50);
        end_ = point(90, 50);
        line_ = d2con_create_line_pointpoint(start_, end_, nullptr, nullptr, nullptr, nullptr, nullptr);
        on_line_ = point(70, 50);
        shift_ = d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
                                        point(30, 30), &n_d2con_vector_pointpoint_p2, point(30, 70), false, false,
                                        true);
        ASSERT_TRUE(circle_ && line_ && on_line_ && shift_);
        gra_set_owner_visible(gra_owner_of(line_), vp_.get());
        for (zor_node_rec* type : {&n_d2con_circle, &n_d2con_line, &n_d2con_point, &n_d2con_vector})
            gra_set_type_visible(type, vp_.get());
        void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
        for (Zor_object* o : {circle_, start_, end_, line_, on_line_, shift_}) {
            ASSERT_TRUE(gra_draw_object_first_time(o, &reason));
            gra_set_visible(o, vp_.get());
            gra_set_present(o, vp_.get());
            gra_set_shown(o);
        }
        vp_->act_as_managed(true);
        plain_ = redrawn();
        fut_batch = false;
    }
    void TearDown() override
    {
        fut_batch = true;
        Show_x_fixture::TearDown();
    }
    Picture redrawn()
    {
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        return read_back();
    }
    // The state changes drawn at once, as the dialog's are between redraws.
    void change(const std::vector<Zor_object*>& objects, bool highlight)
    {
        void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
        const zor_boolean was = gra_redraw_in_progress;
        gra_redraw_in_progress = true;
        for (Zor_object* o : objects)
            (void)(highlight ? gra_highlight_object(o, &reason) : gra_draw_object(o, &reason));
        gra_redraw_in_progress = was;
    }

    Zor_object* circle_ = nullptr;
    Zor_object* start_ = nullptr;
    Zor_object* end_ = nullptr;
    Zor_object* line_ = nullptr;
    Zor_object* on_line_ = nullptr;
    Zor_object* shift_ = nullptr;
    Picture plain_;
};

TEST_P(HighlightBackX, TakingAHighlightBackLeavesThePictureOfARedraw)
{
    // The fixture's objects all show.
    for (auto [x, y] : {std::pair{10.0, 50.0}, {90.0, 50.0}, {70.0, 50.0}, {30.0, 35.0}, {48.0, 54.0}})
        ASSERT_TRUE(drawn_at_world(plain_, x, y)) << x << " " << y;
    struct Case {
        const char* what;
        std::vector<Zor_object*> objects;
    } cases[] = {
        {"the line", {line_}},
        {"the circle", {circle_}},
        {"the vector", {shift_}},
        {"an end point", {end_}},
        {"the line and the vector", {line_, shift_}},
        {"everything, taken back in the order of the model", {circle_, start_, end_, line_, on_line_, shift_}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        change(t.objects, true);
        const Picture highlighted = read_back();
        ASSERT_GT(x_differing(highlighted, plain_), 0) << "nothing highlighted";
        change(t.objects, false);
        EXPECT_EQ(x_differing(read_back(), plain_), 0);
        // The objects are plain again: a redraw draws what was there.
        EXPECT_EQ(x_differing(redrawn(), plain_), 0);
    }
}

// The copy command highlights every line while it asks for one; once the
// line is given, the end points' dots show as a redraw shows them.
TEST_P(HighlightBackX, TheCandidatesOfALineCopyTakenBackLeaveThePictureOfARedraw)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(basket_, &n_d2con_line_copyline);
    ASSERT_NE(action, nullptr);
    Zor_par* par = action->find_par(&n_d2con_line_copyline_l);
    ASSERT_NE(par, nullptr);
    par->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    ASSERT_GT(x_differing(read_back(), plain_), 0) << "no candidate highlighted";
    par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(x_differing(read_back(), plain_), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, HighlightBackX, ::testing::Values(8, 24));

}  // namespace
