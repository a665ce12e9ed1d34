// A highlight taken back in a 2D viewport on the test X servers (depth 8
// and 24) leaves the picture a redraw makes: the dots of a line's end
// points and of a point on it, a vector across it and a circle under its
// direction arrow look as before the highlight, whichever of them was
// highlighted, one at a time, several at once, or all lines through the
// copy command's candidates. The grid's dots under it come back, an object
// hidden, deleted, taken out of the viewport or into a layer it does not
// show, or one that no longer evaluates, leaves the picture of a redraw
// without it, and the highlight of an ellipse, an endless line or a vector
// taken back touches nothing beyond their place, also after the model
// changed; what the dialog shows (plain, by exclusive-or for its cursor, by
// a form's widget) comes back where a highlight went.

#include "show_x_fixture.h"

#include "d2con_core/s_candidates.h"
#include "d2con_core/s_show_info.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "dialog/dia_show.h"
#include "d2con_core/o_line.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_grid.h"
#include "d2con_values/v_vp_options_rec.h"

#include "basic_core/v_view_rec.h"
#include "d23bs_core/o_length.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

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
        for (zor_node_rec* type : {&n_d2con_circle, &n_d2con_line, &n_d2con_point, &n_d2con_vector, &n_d2con_ellips})
            gra_set_type_visible(type, vp_.get());
        for (Zor_object* o : {circle_, start_, end_, line_, on_line_, shift_})
            ASSERT_NO_FATAL_FAILURE(show(o));
        vp_->act_as_managed(true);
        plain_ = redrawn();
        fut_batch = false;
    }
    void TearDown() override
    {
        fut_batch = true;
        Show_x_fixture::TearDown();
    }
    // A point of the fixture given a new distance from the origin along x
    // or y (its parameter node), with what depends on it evaluated anew.
    void move(Zor_object* p, zor_node_rec* coordinate, double value)
    {
        Zor_action* made = p->get_is_created_by();
        ASSERT_NE(made, nullptr);
        auto* length = dynamic_cast<D23bs_length*>(made->select_obj_par(coordinate));
        ASSERT_NE(length, nullptr);
        length->record()->set_value(value);
        length->uneval(true);
        ASSERT_TRUE(p->eval());
    }
    // The grid of the first world, 5 units (10 pixels) a step.
    void grid_on(double size = 5.0)
    {
        Basic_view_rec* view = vp_->get_corresponding_view()->record();
        if (dynamic_cast<D2con_vp_options_rec*>(view->add_data) == nullptr) {
            delete view->add_data;
            view->add_data = new D2con_vp_options_rec;
        }
        d2con_set_grid(vp_.get(), true, false, d2con_get_first_world(), size);
    }
    Picture redrawn()
    {
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        return read_back();
    }
    // The state changes drawn at once, as the dialog's are between redraws.
    template <class F>
    bool at_once(F&& f)
    {
        const zor_boolean was = gra_redraw_in_progress;
        gra_redraw_in_progress = true;
        const bool done = f();
        gra_redraw_in_progress = was;
        return done;
    }
    void change(const std::vector<Zor_object*>& objects, bool highlight)
    {
        void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
        (void)at_once([&] {
            for (Zor_object* o : objects)
                (void)(highlight ? gra_highlight_object(o, &reason) : gra_draw_object(o, &reason));
            return true;
        });
    }

    // The point 60 above (20 20), its distance along y the parameter whose
    // arrow the dialog shows (from (20 20) up to it, across the line).
    Zor_action* distance_along_y()
    {
        d2con_dispatch_install();
        Zor_object* made = d2con_create_with_pars(&n_d2con_point_samex, nullptr, 0,
                                                  {{&n_d2con_point_samex_p1, point(20, 20)},
                                                   {&n_d2con_point_samex_deltay, obj_length(60)}},
                                                  false, false, true);
        return made != nullptr && made->eval() ? made->get_is_created_by() : nullptr;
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

TEST_P(HighlightBackX, WithTheGridOnAHighlightTakenBackLeavesItsDots)
{
    grid_on();
    const Picture with_grid = redrawn();
    ASSERT_GT(x_differing(with_grid, plain_), 100) << "no grid drawn";
    for (Zor_object* o : {line_, circle_, shift_, end_}) {
        SCOPED_TRACE(o->get_main_type()->name);
        change({o}, true);
        ASSERT_GT(x_differing(read_back(), with_grid), 0) << "nothing highlighted";
        change({o}, false);
        EXPECT_EQ(x_differing(read_back(), with_grid), 0);
    }
}

// The grid's dots inside a rectangle drawn again are the whole grid's
// there: at a step of whole pixels and of fractions of one, with the
// rectangle over its text, over an edge of the window, over one dot.
TEST_P(HighlightBackX, TheGridWithinARectangleIsTheWholeGridThere)
{
    for (Zor_object* o : {circle_, start_, end_, line_, on_line_, shift_})
        gra_set_not_visible(o, vp_.get());
    struct Rectangle {
        int x, y, width, height;
    };
    const Rectangle places[] = {{0, 0, 200, 200}, {10, 20, 60, 15}, {33, 47, 41, 58}, {150, 180, 80, 40},
                                {-5, 100, 20, 20}, {99, 99, 3, 3}};
    for (double size : {5.0, 6.3, 1.3}) {
        grid_on(size);
        const Picture whole = redrawn();
        ASSERT_GT(x_differing(whole, blank_), 20) << size;
        long cleared = 0;
        for (const Rectangle& r : places) {
            SCOPED_TRACE(testing::Message() << size << ": " << r.x << " " << r.y << " " << r.width << " " << r.height);
            XClearArea(vp_->get_x_display(), vp_->get_x_window(), r.x, r.y, r.width, r.height, False);
            cleared += x_differing(read_back(), whole);
            d2con_draw_grid_within(vp_.get(), r.x, r.y, r.width, r.height);
            EXPECT_EQ(x_differing(read_back(), whole), 0);
        }
        EXPECT_GT(cleared, 100) << size;
    }
}

// Hidden (the graphic state), deleted (removed from the display), taken
// out of the viewport (its view no longer shows it) or moved into a layer
// the viewport does not show: the erase took pixels
// of the line, the dots and the grid under the object.
TEST_P(HighlightBackX, AnObjectErasedLeavesThePictureOfARedrawWithoutIt)
{
    // Across the line, under it in the drawing order.
    Zor_object* oval = ellipse(20, 50, 5, 3);
    ASSERT_NE(oval, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(oval));
    grid_on();
    (void)redrawn();
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    // A layer the viewport does not show.
    Zor_object* hidden_layer = dbm_create_object(basket_, &n_basic_user);
    ASSERT_NE(hidden_layer, nullptr);
    hidden_layer->get_user_rec()->pick_through = true;
    hidden_layer->close(false, true);
    ASSERT_TRUE(hidden_layer->is_layer());
    gra_set_owner_not_visible(hidden_layer, vp_.get());
    enum class Gone { hidden, deleted, left_viewport, left_layer };
    struct Case {
        const char* what;
        Zor_object* object;
        Gone how;
    } cases[] = {
        {"the circle hidden", circle_, Gone::hidden},
        {"an end point hidden", end_, Gone::hidden},
        {"the vector deleted", shift_, Gone::deleted},
        {"the point on the line deleted", on_line_, Gone::deleted},
        {"the start point out of the viewport", start_, Gone::left_viewport},
        {"the line hidden over an ellipse", line_, Gone::hidden},
        {"the ellipse into a layer not shown", oval, Gone::left_layer},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const Picture before = read_back();
        ASSERT_TRUE(at_once([&] {
            switch (t.how) {
            case Gone::hidden:
                return bool(gra_erase_object(t.object, &reason));
            case Gone::deleted:
                return bool(gra_remove_object(t.object, &reason));
            case Gone::left_viewport:
                gra_remove_viewport(t.object, vp_.get(), &reason);
                return true;
            case Gone::left_layer:
                gra_layer_change(t.object, gra_owner_of(t.object), hidden_layer, &reason);
                return true;
            }
            return false;
        }));
        const Picture after = read_back();
        ASSERT_GT(x_differing(after, before), 0) << "nothing erased";
        EXPECT_EQ(x_differing(after, redrawn()), 0);
    }
}

// A line whose end point moved onto its start no longer evaluates: its
// erase draws nothing, and the place where it was drawn last is cleared
// and drawn again (the grid, the points there now).
TEST_P(HighlightBackX, ALineThatNoLongerEvaluatesLeavesThePictureOfARedrawWithoutIt)
{
    grid_on();
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    for (auto [y, deleted] : {std::pair{85.0, false}, {15.0, true}}) {
        SCOPED_TRACE(deleted ? "deleted" : "hidden");
        Zor_object* from = point(20, y);
        Zor_object* to = point(60, y);
        ASSERT_TRUE(from && to);
        Zor_object* line = d2con_create_line_pointpoint(from, to, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(line, nullptr);
        for (Zor_object* o : {from, to, line})
            ASSERT_NO_FATAL_FAILURE(show(o));
        const Picture before = redrawn();
        ASSERT_TRUE(drawn_at_world(before, 42, y));
        ASSERT_NO_FATAL_FAILURE(move(to, &n_d2con_point_relative_dx, 20));
        ASSERT_FALSE(line->is_evaluated_stable());
        ASSERT_TRUE(at_once([&] {
            return bool(deleted ? gra_remove_object(line, &reason) : gra_erase_object(line, &reason));
        }));
        const Picture after = read_back();
        EXPECT_FALSE(drawn_at_world(after, 42, y)) << "the line left";
        EXPECT_EQ(x_differing(after, redrawn()), 0);
    }
}

// Objects hidden one after another between two draws: each hide changes
// what the order holds, so repairing each place from an order made anew
// would cost a walk of the whole model every time.
TEST_P(HighlightBackX, ObjectsHiddenOneAfterAnotherMakeTheOrderAnewAtMostOnceBetweenDraws)
{
    (void)redrawn();
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    const std::size_t made = vp_->display_list().orders_made();
    for (Zor_object* o : {circle_, end_, start_, on_line_, shift_}) {
        const Picture before = read_back();
        ASSERT_TRUE(at_once([&] { return gra_erase_object(o, &reason); }));
        ASSERT_GT(x_differing(read_back(), before), 0) << "nothing erased";
    }
    EXPECT_LE(vp_->display_list().orders_made(), made + 1);
    // The next draw shows the model without them.
    const Picture after = redrawn();
    for (auto [x, y] : {std::pair{48.0, 54.0}, {30.0, 35.0}})
        EXPECT_FALSE(drawn_at_world(after, x, y)) << x << " " << y;
}

// The index of places is made for the model as it is: a point moved onto
// the line after the index was made is found there when the line's
// highlight goes.
TEST_P(HighlightBackX, APointMovedOntoTheLineIsDrawnAgainWhereItIsNow)
{
    Zor_object* moving = point(60, 85);
    ASSERT_NE(moving, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(moving));
    (void)redrawn();
    // The index made with the point far from the line.
    change({line_}, true);
    change({line_}, false);
    ASSERT_NO_FATAL_FAILURE(move(moving, &n_d2con_point_relative_dy, 50));
    const Picture moved = redrawn();
    ASSERT_TRUE(drawn_at_world(moved, 60, 50));
    ASSERT_FALSE(drawn_at_world(moved, 60, 85));
    change({line_}, true);
    ASSERT_GT(x_differing(read_back(), moved), 0) << "nothing highlighted";
    change({line_}, false);
    EXPECT_EQ(x_differing(read_back(), moved), 0);
}

// The objects without the box of a limited line: what a redraw draws far
// from them (here a region cleared by hand) stays as it is.
TEST_P(HighlightBackX, TheHighlightOfACurveOrAnEndlessElementTakenBackTouchesOnlyItsPlace)
{
    Zor_object* oval = ellipse(70, 80, 12, 6);
    Zor_object* endless = d2con_create_line_pointpoint(point(20, 15), point(40, 15), nullptr, nullptr, nullptr,
                                                       nullptr, nullptr);
    ASSERT_TRUE(oval && endless);
    static_cast<D2con_line*>(endless)->record()->constr_type = line_rec::not_limited;
    ASSERT_NO_FATAL_FAILURE(show(oval));
    ASSERT_NO_FATAL_FAILURE(show(endless));
    grid_on();
    // The end point at (90, 50) with the line's end and the grid there.
    int x = 0, y = 0;
    window_of(84, 56, &x, &y);
    auto clear_far = [&] { XClearArea(vp_->get_x_display(), vp_->get_x_window(), x, y, 30, 30, False); };
    for (Zor_object* o : {oval, endless, shift_}) {
        SCOPED_TRACE(o->get_main_type()->name);
        (void)redrawn();
        clear_far();
        const Picture expected = read_back();
        ASSERT_FALSE(drawn_at_world(expected, 90, 50)) << "the far place not cleared";
        change({o}, true);
        ASSERT_GT(x_differing(read_back(), expected), 0) << "nothing highlighted";
        change({o}, false);
        EXPECT_EQ(x_differing(read_back(), expected), 0);
    }
}

// A widget's own helper: a stroke across the line at x = 40.
void widget_stroke(void* widget, zor_boolean erase, Zor_viewport_window* viewport, void*)
{
    auto* vp = static_cast<D2con_d2_viewport*>(widget);
    if (viewport != vp)
        return;
    int ax = 0, ay = 0, bx = 0, by = 0;
    double x = 0, y = 0;
    vp->world_to_viewport(40, 40, 0.0, &x, &y);
    ax = static_cast<int>(x), ay = static_cast<int>(y);
    vp->world_to_viewport(40, 60, 0.0, &x, &y);
    bx = static_cast<int>(x), by = static_cast<int>(y);
    XDrawLine(vp->get_x_display(), vp->get_x_window(), erase ? vp->get_erase_gc() : vp->get_highlight_gc(), ax, ay,
              bx, by);
}

// The arrow of a point's distance along y, shown by the dialog for no
// reason, for its cursor (by exclusive-or) or for its own showing, and a
// form widget's stroke cross the line; a redraw draws them over the
// objects. A highlight taken back, or the line hidden, leaves them as a
// redraw shows them.
TEST_P(HighlightBackX, AShownParameterUnderAHighlightTakenBackIsDrawnAgain)
{
    Zor_action* action = distance_along_y();
    ASSERT_NE(action, nullptr);
    Zor_par* par = action != nullptr ? action->find_par(&n_d2con_point_samex_deltay) : nullptr;
    ASSERT_NE(par, nullptr);
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    enum class Shown { plain, for_cursor, by_widget, by_dialog };
    for (Shown how : {Shown::plain, Shown::for_cursor, Shown::by_widget, Shown::by_dialog}) {
        SCOPED_TRACE(static_cast<int>(how));
        const Dbm_reason* why = how == Shown::for_cursor  ? &dbm_cursor_reason
                                : how == Shown::by_dialog ? static_cast<const Dbm_reason*>(dia_show_reason)
                                                          : &dbm_no_reason;
        dia_show_par(par, &n_d2con_point_samex_deltay, true, action, nullptr, false, why);
        if (how == Shown::by_widget) {
            // Listed behind the parameter, as the list frees its entries.
            auto* entry = new dia_show_par_rec;
            entry->widget = vp_.get();
            entry->show_widget = widget_stroke;
            auto* head = const_cast<dia_show_par_rec*>(dia_shown_pars());
            ASSERT_NE(head, nullptr);
            entry->next = head->next;
            head->next = entry;
        }
        const Picture shown = redrawn();
        EXPECT_TRUE(drawn_at_world(shown, 20, 65)) << "the arrow not drawn";
        EXPECT_FALSE(drawn_at_world(plain_, 20, 65));
        if (how == Shown::by_widget) {
            EXPECT_TRUE(drawn_at_world(shown, 40, 42)) << "the stroke not drawn";
        }
        for (Zor_object* o : {line_, start_}) {
            SCOPED_TRACE(o->get_main_type()->name);
            change({o}, true);
            ASSERT_GT(x_differing(read_back(), shown), 0) << "nothing highlighted";
            change({o}, false);
            EXPECT_EQ(x_differing(read_back(), shown), 0);
        }
        ASSERT_TRUE(at_once([&] { return bool(gra_erase_object(line_, &reason)); }));
        EXPECT_EQ(x_differing(read_back(), redrawn()), 0) << "the line hidden";
        ASSERT_TRUE(at_once([&] { return bool(gra_draw_object(line_, &reason)); }));
        dia_clear_shown_pars();
    }
}

// Objects erased one after another in a group of changes (the walk of a
// drag), each erase leaving the order out of date for the next: the
// places are drawn again together at the group's end, leaving the picture
// of a redraw without them, from one order made anew; places close
// together in one pass, places far apart (two corners, each over a point
// that stays) one by one.
TEST_P(HighlightBackX, ObjectsErasedInAGroupLeaveThePictureOfARedrawWithoutThem)
{
    grid_on();
    // Two points at two corners, each over one that stays.
    Zor_object* low = point(5, 5);
    Zor_object* high = point(95, 95);
    for (Zor_object* o : {point(5, 5), point(95, 95), low, high}) {
        ASSERT_NE(o, nullptr);
        ASSERT_NO_FATAL_FAILURE(show(o));
    }
    const std::vector<std::vector<Zor_object*>> groups{{circle_, end_, start_, on_line_, shift_}, {low, high}};
    for (const std::vector<Zor_object*>& group : groups) {
        SCOPED_TRACE(group.size());
        (void)redrawn();
        void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
        const std::size_t made = vp_->display_list().orders_made();
        gra_init_group_of_objects_in_viewport(vp_.get());
        for (Zor_object* o : group)
            ASSERT_TRUE(at_once([&] { return gra_erase_object(o, &reason); }));
        ASSERT_TRUE(at_once([&] {
            gra_finished_group_of_objects_in_viewport(vp_.get());
            return true;
        }));
        EXPECT_LE(vp_->display_list().orders_made(), made + 1);
        const Picture after = read_back();
        EXPECT_TRUE(drawn_at_world(after, 30, 50)) << "the line under the vector's start";
        EXPECT_EQ(x_differing(after, redrawn()), 0);
    }
}

// The arrow of a point's distance along y, shown for the cursor by
// exclusive-or, lies under objects erased one after another while the
// cursor's helpers are held (a walk of the exec cursor): the arrow is
// taken off once, before the first erase, and put back once at the end.
int arrow_draws = 0;
zor_fref_par_control arrow_show = nullptr;
void counting_arrow(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* vp,
                    const Dbm_reason* reason)
{
    ++arrow_draws;
    reinterpret_cast<dia_show_control_par_fn>(arrow_show)(par, action, remove, vp, reason);
}

TEST_P(HighlightBackX, AWalkOfErasesTakesTheCursorsHelperOffOnceAndLeavesThePictureOfARedraw)
{
    Zor_action* action = distance_along_y();
    ASSERT_NE(action, nullptr);
    Zor_par* par = action->find_par(&n_d2con_point_samex_deltay);
    Zor_par_node_spec* spec = dbm_par_spec(&n_d2con_point_samex_deltay);
    ASSERT_TRUE(par != nullptr && spec != nullptr && spec->show_control_par != nullptr);
    arrow_show = spec->show_control_par;
    spec->show_control_par = reinterpret_cast<zor_fref_par_control>(&counting_arrow);
    dia_show_par(par, &n_d2con_point_samex_deltay, true, action, nullptr, false, &dbm_cursor_reason);
    const Picture shown = redrawn();
    ASSERT_TRUE(drawn_at_world(shown, 20, 65)) << "the arrow not drawn";
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    arrow_draws = 0;
    {
        const Dia_cursor_shows_held held;
        ASSERT_TRUE(at_once([&] {
            bool erased = true;
            for (Zor_object* o : {start_, line_, circle_, end_})
                erased = gra_erase_object(o, &reason) && erased;
            return erased;
        }));
        EXPECT_EQ(arrow_draws, 1) << "taken off before the first erase only";
    }
    EXPECT_EQ(arrow_draws, 2) << "put back once";
    spec->show_control_par = arrow_show;
    const Picture after = read_back();
    EXPECT_TRUE(drawn_at_world(after, 20, 65)) << "the arrow is not back";
    EXPECT_EQ(x_differing(after, redrawn()), 0);
    dia_clear_shown_pars();
}

// A shown parameter that a refresh took off the window (the exec cursor
// does so before its live pictures): the place of an erased object under
// it is drawn again without it, and its removal from the list erases
// nothing of what was drawn over its place since.
TEST_P(HighlightBackX, AParameterARefreshTookOffIsNeitherDrawnAgainNorErasedOnceMore)
{
    Zor_action* action = distance_along_y();
    ASSERT_NE(action, nullptr);
    Zor_par* par = action->find_par(&n_d2con_point_samex_deltay);
    ASSERT_NE(par, nullptr);
    dia_show_par(par, &n_d2con_point_samex_deltay, true, action, nullptr, false, &dbm_no_reason);
    ASSERT_TRUE(drawn_at_world(redrawn(), 20, 65)) << "the arrow not drawn";
    dia_refresh_show_par(vp_.get(), true, &dbm_no_reason);
    ASSERT_FALSE(drawn_at_world(read_back(), 20, 65));
    // The line the arrow crosses erased: its place drawn again.
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    ASSERT_TRUE(at_once([&] { return bool(gra_erase_object(line_, &reason)); }));
    EXPECT_FALSE(drawn_at_world(read_back(), 20, 50)) << "the arrow drawn again where the line was";
    // A point drawn on the arrow's place, then the arrow taken away.
    Zor_object* on_arrow = point(20, 40);
    ASSERT_NE(on_arrow, nullptr);
    ASSERT_TRUE(at_once([&] {
        show(on_arrow);
        return !HasFatalFailure();
    }));
    ASSERT_TRUE(drawn_at_world(read_back(), 20, 40));
    dia_show_par(par, &n_d2con_point_samex_deltay, true, action, nullptr, true, &dbm_no_reason);
    const Picture after = read_back();
    EXPECT_TRUE(drawn_at_world(after, 20, 40, 0)) << "the point erased with the arrow";
    EXPECT_EQ(x_differing(after, redrawn()), 0);
}

// Shown again while a refresh has it off (the exec cursor's live value of
// the parameter whose marker it took off), the arrow is drawn again, for
// the new reason: by exclusive-or, so that its removal takes it off.
TEST_P(HighlightBackX, AParameterShownAgainAfterARefreshTookItOffIsDrawnAgain)
{
    Zor_action* action = distance_along_y();
    ASSERT_NE(action, nullptr);
    Zor_par* par = action->find_par(&n_d2con_point_samex_deltay);
    ASSERT_NE(par, nullptr);
    dia_show_par(par, &n_d2con_point_samex_deltay, true, action, nullptr, false, &dbm_no_reason);
    const Picture shown = redrawn();
    dia_refresh_show_par(vp_.get(), true, &dbm_no_reason);
    const Picture taken_off = read_back();
    ASSERT_FALSE(drawn_at_world(taken_off, 20, 65));
    dia_show_par(par, &n_d2con_point_samex_deltay, true, action, nullptr, false, &dbm_cursor_reason);
    EXPECT_TRUE(drawn_at_world(read_back(), 20, 65)) << "the arrow not drawn again";
    ASSERT_NE(dia_shown_pars(), nullptr);
    EXPECT_EQ(dia_shown_pars()->reason, &dbm_cursor_reason);
    EXPECT_EQ(dia_shown_pars()->next, nullptr) << "listed once";
    dia_show_par(par, &n_d2con_point_samex_deltay, true, action, nullptr, true, &dbm_cursor_reason);
    EXPECT_EQ(x_differing(read_back(), taken_off), 0) << "its removal leaves the window as the refresh left it";
    EXPECT_GT(x_differing(shown, taken_off), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, HighlightBackX, ::testing::Values(8, 24));

}  // namespace
