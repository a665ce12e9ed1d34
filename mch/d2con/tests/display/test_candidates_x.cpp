// The candidates of the copy commands seen in a 2D viewport on the test X
// servers (depth 8 and 24): while the dialog asks for a copy's ellipse
// (circle, line) or vector, every object of that type changes colour (drawn in
// the highlight pen) and the others stay as they were; once it is answered
// the viewport is plain again, with no direction mark of a highlighted
// circle or line left behind. The mirror commands' source highlights nothing. The
// hooks are called as the dialog calls them: PRE_ACTION and POST_ACTION
// only where the parameter's node asks for them.

#include "show_x_fixture.h"

#include "basic_display/x_viewports.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include <set>

namespace {

// A box of the world round one object.
struct Box {
    double x1, y1, x2, y2;
};

class CandidatesX : public Show_x_fixture {
protected:
    void SetUp() override
    {
        Show_x_fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        wide_ = ellipse(25, 75, 18, 8);
        narrow_ = ellipse(72, 75, 10, 5);
        GDGArc arc;
        arc.set({25, 28, 0}, 12, 0, 0, 6.283185307179586);
        circle_ = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
        shift_ = d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
                                        point(60, 15), &n_d2con_vector_pointpoint_p2, point(90, 40), false, false,
                                        true);
        edge_ = d2con_create_line_pointpoint(point(10, 54), point(90, 54), nullptr, nullptr, nullptr, nullptr,
                                             nullptr);
        ASSERT_TRUE(wide_ && narrow_ && circle_ && shift_ && edge_);
        // The model and these types shown in the viewport, as a view of
        // the program shows them: state changes are drawn there.
        ASSERT_NE(gra_owner_of(wide_), nullptr);
        gra_set_owner_visible(gra_owner_of(wide_), vp_.get());
        basic_set_owner_selectable(gra_owner_of(wide_), vp_.get(), true);
        for (zor_node_rec* type : {&n_d2con_ellips, &n_d2con_circle, &n_d2con_vector, &n_d2con_line})
            gra_set_type_visible(type, vp_.get());
        for (Zor_object* o : {wide_, narrow_, circle_, shift_, edge_})
            ASSERT_NO_FATAL_FAILURE(show(o));
        vp_->act_as_managed(true);
        redraw_plain();
    }
    void redraw_plain()
    {
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        plain_ = read_back();
    }
    void TearDown() override
    {
        fut_batch = true;
        Show_x_fixture::TearDown();
    }

    // The pixels in the box that differ between two pictures.
    long differing_in(const Picture& a, const Picture& b, const Box& box)
    {
        int ax = 0, ay = 0, bx = 0, by = 0;
        window_of(box.x1, box.y1, &ax, &ay);
        window_of(box.x2, box.y2, &bx, &by);
        long n = 0;
        for (int y = std::max(0, std::min(ay, by)); y <= std::min(side - 1, std::max(ay, by)); ++y)
            for (int x = std::max(0, std::min(ax, bx)); x <= std::min(side - 1, std::max(ax, bx)); ++x)
                n += a[std::size_t(y) * side + x] != b[std::size_t(y) * side + x] ? 1 : 0;
        return n;
    }
    // The object's drawn pixels in its box (against the empty window).
    long drawn_in(const Box& box) { return changed_in(plain_, box.x1, box.y1, box.x2, box.y2); }

    Zor_object* wide_ = nullptr;
    Zor_object* narrow_ = nullptr;
    Zor_object* circle_ = nullptr;
    Zor_object* shift_ = nullptr;
    Zor_object* edge_ = nullptr;
    Picture plain_;
};

TEST_P(CandidatesX, TheCandidatesOfACopysParametersAreHighlightedWhileTheDialogAsksForThem)
{
    // The boxes hold their object's drawing and nothing of the others'.
    const std::pair<Zor_object*, Box> boxes[] = {
        {wide_, {5, 65, 45, 85}},
        {narrow_, {60, 68, 84, 82}},
        {circle_, {11, 14, 39, 42}},
        {shift_, {56, 11, 94, 44}},
        {edge_, {5, 50, 95, 58}},
    };
    for (const auto& [object, box] : boxes)
        ASSERT_GT(drawn_in(box), 20) << "nothing drawn in the box of " << object->get_main_type()->name;
    const std::set<Zor_object*> ellipses{wide_, narrow_}, circles{circle_}, vectors{shift_}, lines{edge_},
        none{};
    struct Case {
        zor_node_rec* command;
        zor_node_rec* par;
        const std::set<Zor_object*>* highlighted;
    } cases[] = {
        {&n_d2con_ellips_copyellips, &n_d2con_ellips_copyellips_e, &ellipses},
        {&n_d2con_ellips_copyellips, &n_d2con_ellips_copyellips_v, &vectors},
        {&n_d2con_ellips_mirrorellip, &n_d2con_ellips_mirrorellip_e, &none},
        {&n_d2con_circle_copycircle, &n_d2con_circle_copycircle_c, &circles},
        {&n_d2con_circle_copycircle, &n_d2con_circle_copycircle_v, &vectors},
        {&n_d2con_circle_mirrorcircl, &n_d2con_circle_mirrorcircl_c, &none},
        {&n_d2con_line_copyline, &n_d2con_line_copyline_l, &lines},
        {&n_d2con_line_copyline, &n_d2con_line_copyline_v, &vectors},
        {&n_d2con_line_mirrorline, &n_d2con_line_mirrorline_l, &none},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.command->name) + " " + t.par->name);
        Zor_action* action = dbm_create_pseudo_interactive_action(basket_, t.command);
        ASSERT_NE(action, nullptr);
        Zor_par* par = action->find_par(t.par);
        ASSERT_NE(par, nullptr);
        fut_batch = false;
        if (dbm_node_has_attribute(t.par, att_par_pre_action))
            par->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
        const Picture asked = read_back();
        for (const auto& [object, box] : boxes) {
            const long changed = differing_in(asked, plain_, box);
            if (t.highlighted->count(object) != 0)
                // Most of its drawing takes the highlight pen.
                EXPECT_GT(changed, drawn_in(box) / 2) << object->get_main_type()->name;
            else
                EXPECT_EQ(changed, 0) << object->get_main_type()->name;
        }
        // What is shown at once is what a redraw meanwhile shows.
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        EXPECT_EQ(x_differing(read_back(), asked), 0) << "a redraw while asked";
        if (dbm_node_has_attribute(t.par, att_par_post_action))
            par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        fut_batch = true;
        EXPECT_EQ(x_differing(read_back(), plain_), 0) << "the viewport is plain again once answered";
    }
}

// A layer made active takes the new objects and is the basket a command's
// candidates come from. A view may go on showing that layer and no longer
// let its objects be picked (a script sets it "visible"): the viewport then
// highlights none of them, as its pick takes none of them; where the view
// lets the layer be picked they are highlighted.
TEST_P(CandidatesX, ACandidateIsHighlightedOnlyWhereTheViewLetsItsLayerBePicked)
{
    Zor_object* layer = dbm_create_object(basket_, &n_basic_user);
    ASSERT_NE(layer, nullptr);
    layer->get_user_rec()->pick_through = true;
    layer->close(false, true);
    ASSERT_TRUE(layer->is_layer());
    Zor_basket_rec* model = basket_;
    basket_ = layer->get_user_rec();
    Zor_basket_rec* before = dbm_set_active_basket(basket_);
    Zor_object* inside = ellipse(50, 93, 8, 4);
    basket_ = model;
    ASSERT_NE(inside, nullptr);
    ASSERT_EQ(inside->get_basket(), layer->get_user_rec());
    gra_set_owner_visible(layer, vp_.get());
    ASSERT_NO_FATAL_FAILURE(show(inside));
    const Box box{40, 87, 60, 99}, model_box{5, 65, 45, 85};

    for (const bool selectable : {true, false}) {
        SCOPED_TRACE(selectable ? "selectable there" : "shown, not selectable there");
        basic_set_owner_selectable(layer, vp_.get(), selectable);
        redraw_plain();
        ASSERT_GT(drawn_in(box), 20) << "the layer's ellipse is drawn either way";
        Zor_action* action = dbm_create_pseudo_interactive_action(layer->get_user_rec(), &n_d2con_ellips_copyellips);
        ASSERT_NE(action, nullptr);
        Zor_par* par = action->find_par(&n_d2con_ellips_copyellips_e);
        ASSERT_NE(par, nullptr);
        fut_batch = false;
        par->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
        const Picture asked = read_back();
        if (selectable)
            EXPECT_GT(differing_in(asked, plain_, box), drawn_in(box) / 2);
        else
            EXPECT_EQ(differing_in(asked, plain_, box), 0);
        // The model's own ellipses are no candidates of the layer's command.
        EXPECT_EQ(differing_in(asked, plain_, model_box), 0);
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        EXPECT_EQ(x_differing(read_back(), asked), 0) << "a redraw while asked";
        par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        fut_batch = true;
        EXPECT_EQ(x_differing(read_back(), plain_), 0) << "the viewport is plain again once answered";
    }
    dbm_set_active_basket(before);
    // The model outlives the case: the next one starts without this layer.
    inside->set_deleted();
    layer->set_deleted();
}

INSTANTIATE_TEST_SUITE_P(Depths, CandidatesX, ::testing::Values(8, 24));

}  // namespace
