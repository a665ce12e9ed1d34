// The 2D viewport's kept drawing on the test X servers (depth 8 and 24): a
// redraw of an unchanged model sends the kept lines and draws the picture
// a full drawing gives; a change of the model (deletion, highlight, a value
// evaluated anew) or of the view makes the list anew, and the picture is
// again the one a full drawing gives; a new view of an unchanged model
// keeps the drawing order; the index of the objects' boxes draws and
// picks what asking every object does; solid circles are kept with the
// lines, and so are the figures a highlighted circle draws after its arc.

#include "gui_harness.h"

#include "../core/obj_fixture.h"
#include "d2_window_viewport.h"
#include "x_drawing_area.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_drawing_side.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_order.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_core/s_display.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/v_vp_options_rec.h"
#include "d23bs_core/o_length.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "grs_screen/grs_screen.h"
#include "runtime/fut.h"

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int side = 200;

using Picture = std::vector<unsigned long>;

class DisplayListX : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        ASSERT_TRUE(x_.open(name, "d2list", "D2list", side));
        Widget area = x_.area;

        fut_batch = true;
        obj_register();
        basic_display_install();
        d2con_connect_install();
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
        basket_ = dbm_get_active_basket();
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket_, &n_basic_view));
        ASSERT_NE(view, nullptr);
        vp_ = std::make_unique<D2_window_viewport>(side);
        basic_view_link_make(view).user = basket_->get_owner();
        ASSERT_TRUE(vp_->attach(area, view));
        basic_apply_default_vis_methods(vp_.get());
        // The model may be picked there, as a view's own entry lets it.
        basic_set_owner_selectable(basket_->get_owner(), vp_.get(), true);
        vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        // What earlier tests of the process left in the model stays out.
        for (Zor_object* o = basket_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            gra_set_not_visible(o, vp_.get());

        // A star of lines through the middle and a shown point: lines kept,
        // the point drawn again every time.
        centre_ = point(50, 50);
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{10, 10}, {90, 20}, {80, 90}, {15, 70}}) {
            Zor_object* line =
                d2con_create_line_pointpoint(centre_, point(x, y), nullptr, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(line, nullptr);
            lines_.push_back(line);
        }
        for (Zor_object* o : lines_)
            show(o);
        show(point(30, 40));
    }
    void TearDown() override
    {
        vp_.reset();
    }

    Zor_object* point(double x, double y) { return d2con_create_point_relative(origin_, x, y, false); }
    // The square window of the given size whose lower left corner is (x, y).
    void view_square(double x, double y, double size)
    {
        vp_->set_view({0, 0, 1}, {x, y, 0}, {x, y + size, 0}, {x + size, y, 0});
    }
    void show(Zor_object* o)
    {
        shown_.push_back(o);
        gra_set_visible(o, vp_.get());
        gra_set_present(o, vp_.get());
        gra_set_shown(o);
    }
    // The window's pixels.
    Picture read_back()
    {
        XImage* image = XGetImage(vp_->get_x_display(), vp_->get_x_window(), 0, 0, side, side, AllPlanes, ZPixmap);
        Picture p;
        if (image == nullptr)
            return p;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                p.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return p;
    }
    // The window cleared, redrawn and read back.
    Picture redraw()
    {
        Display* d = vp_->get_x_display();
        XClearWindow(d, vp_->get_x_window());
        vp_->redraw_now();
        XSync(d, False);
        return read_back();
    }
    // The picture that drawing the drawing order's objects one by one,
    // without the viewport's list, gives: every object its state word lets
    // be drawn is asked, also one the list's window answers for.
    Picture ordered_drawing()
    {
        Display* d = vp_->get_x_display();
        XClearWindow(d, vp_->get_x_window());
        std::vector<Zor_object*> drawable;
        for (Zor_object* o = basket_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (d2con_drawable_state_in(o, vp_.get()))
                drawable.push_back(o);
        void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
        // Drawing outside a redraw of the window is drawing in progress.
        const zor_boolean was = gra_redraw_in_progress;
        gra_redraw_in_progress = true;
        for (const D2con_draw_item& item : d2con_drawing_order(drawable, false))
            basic_draw_direct(item.object, item.highlighted, false, vp_.get(), &reason);
        if (grs_screen_rec* driver = vp_->screen_driver())
            driver->flush_lines();
        // What a redraw draws over the objects.
        d2con_draw_grid(vp_.get(), false);
        vp_->Zor_viewport_window::draw_contents(0);
        gra_redraw_in_progress = was;
        XSync(d, False);
        return read_back();
    }
    // The picture a drawing of every object gives.
    Picture full_drawing()
    {
        vp_->display_list().forget();
        Picture p = redraw();
        EXPECT_EQ(vp_->display_list().last(), D2con_display_list::Last::built);
        return p;
    }
    // The length the centre lies at in x, changed in place as a value
    // update does, and what depends on it evaluated again.
    void move_centre_x(double x)
    {
        Zor_action* made = centre_->get_is_created_by();
        ASSERT_NE(made, nullptr);
        auto* dx = dynamic_cast<D23bs_length*>(made->select_obj_par(&n_d2con_point_relative_dx));
        ASSERT_NE(dx, nullptr);
        dx->record()->set_value(x);
        dx->uneval(true);
        for (Zor_object* line : lines_)
            ASSERT_TRUE(line->deleted_on() || line->eval());
    }
    uint32_t visible_bit() const
    {
        uint32_t bit = 0;
        gra_set_visible(&bit, vp_.get());
        return bit;
    }
    // More writes of the object's graphic-state word than its model lists,
    // the bits flipped an odd number of times.
    static void flip_often(Zor_object* o, uint32_t bits)
    {
        for (int i = 0; i < 2 * 70000 + 1; ++i)
            o->set_graphic_state(o->graphic_state() ^ bits);
    }
    static long differing(const Picture& a, const Picture& b)
    {
        if (a.size() != b.size())
            return -1;
        long n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    X_drawing_area x_;
    std::unique_ptr<D2_window_viewport> vp_;
    Zor_basket_rec* basket_ = nullptr;
    Zor_object* origin_ = nullptr;
    Zor_object* centre_ = nullptr;
    std::vector<Zor_object*> lines_;
    std::vector<Zor_object*> shown_;
};

TEST_P(DisplayListX, ARedrawOfAnUnchangedModelSendsTheKeptLinesAndDrawsTheSamePicture)
{
    const Picture full = full_drawing();
    const uint64_t changes = basket_->display_changes();
    const unsigned long background = full.at(0);
    long drawn = 0;
    for (unsigned long pixel : full)
        drawn += pixel != background ? 1 : 0;
    EXPECT_GT(drawn, 100);
    EXPECT_GE(vp_->display_list().run_count(), 1u);
    EXPECT_GE(vp_->display_list().live_count(), 1u) << "the point is drawn again";

    for (int round = 0; round < 2; ++round) {
        const Picture again = redraw();
        EXPECT_EQ(vp_->display_list().last(), D2con_display_list::Last::replayed) << round;
        EXPECT_EQ(differing(again, full), 0) << round;
    }
    EXPECT_EQ(basket_->display_changes(), changes) << "a redraw is no change of the model";
}

TEST_P(DisplayListX, AChangeOfTheModelOrTheViewMakesTheListAnewAndShowsTheChange)
{
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"a line deleted", [&] { lines_[0]->set_deleted(); }},
        {"a line highlighted", [&] { gra_set_marked(lines_[1]); }},
        {"a line made not visible in the viewport", [&] { gra_set_not_visible(lines_[2], vp_.get()); }},
        {"a new line shown",
         [&] {
             Zor_object* line =
                 d2con_create_line_pointpoint(point(60, 35), point(5, 95), nullptr, nullptr, nullptr, nullptr, nullptr);
             ASSERT_NE(line, nullptr);
             show(line);
         }},
        {"the centre moved and its lines evaluated anew",
         [&] { move_centre_x(35); }},
        {"the view panned", [&] { vp_->set_view({0, 0, 1}, {-20, 5, 0}, {-20, 105, 0}, {80, 5, 0}); }},
        {"the view zoomed", [&] { vp_->set_view({0, 0, 1}, {-50, -50, 0}, {-50, 150, 0}, {150, -50, 0}); }},
    };
    Picture before = full_drawing();
    for (const Change& c : changes) {
        ASSERT_EQ(redraw(), before) << "kept before " << c.what;
        ASSERT_EQ(vp_->display_list().last(), D2con_display_list::Last::replayed) << c.what;
        c.make();
        const Picture after = redraw();
        EXPECT_NE(vp_->display_list().last(), D2con_display_list::Last::replayed) << c.what;
        EXPECT_GT(differing(after, before), 0) << c.what << " shows";
        const Picture full = full_drawing();
        EXPECT_EQ(differing(after, full), 0) << c.what;
        before = full;
    }
}

TEST_P(DisplayListX, SolidCirclesAreKeptWithTheLinesAndDrawnAgainAsAskingThemDraws)
{
    (void)full_drawing();
    const std::size_t live = vp_->display_list().live_count();
    std::vector<Zor_object*> circles;
    for (const auto& [x, y, r] : {std::tuple{50.0, 50.0, 20.0}, std::tuple{30.0, 40.0, 7.5}}) {
        Zor_object* c = d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                               {{&n_d2con_circle_centerradiu_p, point(x, y)},
                                                {&n_d2con_circle_centerradiu_r, obj_length(r)}},
                                               false, false, true);
        ASSERT_NE(c, nullptr);
        show(c);
        circles.push_back(c);
    }
    const Picture full = full_drawing();
    EXPECT_EQ(vp_->display_list().live_count(), live) << "the circles are not asked again";
    EXPECT_EQ(differing(full, ordered_drawing()), 0);
    const Picture again = redraw();
    EXPECT_EQ(vp_->display_list().last(), D2con_display_list::Last::replayed);
    EXPECT_EQ(differing(again, full), 0);
    // Highlighted, a circle draws in another pen: the runs hold it so.
    gra_set_marked(circles[1]);
    const Picture marked = redraw();
    EXPECT_EQ(differing(marked, ordered_drawing()), 0);
    EXPECT_EQ(differing(redraw(), marked), 0);
    EXPECT_EQ(vp_->display_list().last(), D2con_display_list::Last::replayed);
}

TEST_P(DisplayListX, AHighlightedCircleAfterAKeptLineOfItsPenIsKeptWithItsArrow)
{
    // A highlighted line too short on the screen for its direction arrow
    // draws one kept point in the highlight pen; the highlighted circle
    // after it holds its arc in that run, then fills its arrow, which the
    // run keeps as well: replayed, both show as a drawing of them does.
    Zor_object* tiny = d2con_create_line_pointpoint(point(70, 30), point(70.001, 30), nullptr, nullptr,
                                                    nullptr, nullptr, nullptr);
    ASSERT_NE(tiny, nullptr);
    show(tiny);
    Zor_object* c = d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                           {{&n_d2con_circle_centerradiu_p, point(40, 60)},
                                            {&n_d2con_circle_centerradiu_r, obj_length(15)}},
                                           false, false, true);
    ASSERT_NE(c, nullptr);
    show(c);
    (void)full_drawing();
    EXPECT_EQ(vp_->display_list().kept_circle_count(), 1u) << "the plain circle is kept";
    const std::size_t live = vp_->display_list().live_count();
    gra_set_marked(tiny);
    gra_set_marked(c);
    const Picture full = full_drawing();
    EXPECT_EQ(vp_->display_list().live_count(), live) << "the highlighted circle is kept too";
    EXPECT_EQ(vp_->display_list().kept_circle_count(), 1u);
    EXPECT_EQ(differing(full, ordered_drawing()), 0);
    EXPECT_EQ(differing(redraw(), full), 0);
    EXPECT_EQ(vp_->display_list().last(), D2con_display_list::Last::replayed);
}

TEST_P(DisplayListX, ANewViewOfAnUnchangedModelKeepsTheDrawingOrder)
{
    (void)full_drawing();
    (void)redraw();
    ASSERT_EQ(vp_->display_list().last(), D2con_display_list::Last::replayed);
    // Further out: nothing falls outside, nothing is left out.
    vp_->set_view({0, 0, 1}, {-100, -100, 0}, {-100, 200, 0}, {200, -100, 0});
    (void)redraw();
    EXPECT_EQ(vp_->display_list().last(), D2con_display_list::Last::built_with_kept_order);
    (void)redraw();
    EXPECT_EQ(vp_->display_list().last(), D2con_display_list::Last::replayed);
}

TEST_P(DisplayListX, TheIndexOfBoxesDrawsAndPicksWhatAskingEveryObjectDoes)
{
    // A walk of lines over the view, an endless line and a midline among
    // them, and points.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> step(-7, 7);
    double x = 50, y = 50;
    Zor_object* previous = point(x, y);
    for (int i = 0; i < 150; ++i) {
        x = std::clamp(x + step(random), 0.0, 100.0);
        y = std::clamp(y + step(random), 0.0, 100.0);
        Zor_object* next = point(x, y);
        Zor_object* line = d2con_create_line_pointpoint(previous, next, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(line, nullptr);
        show(line);
        lines_.push_back(line);
        if (i % 25 == 0)
            show(next);
        previous = next;
    }
    static_cast<D2con_line*>(lines_[20])->record()->constr_type = line_rec::not_limited;
    static_cast<D2con_line*>(lines_[40])->record()->constr_type = line_rec::is_midline;

    struct View {
        const char* what;
        double x, y, size;
        bool part;  // shows part of the model
    };
    const std::vector<View> views = {
        {"the whole model", -20, -20, 140, false}, {"a corner", 0, 0, 20, true},   {"the middle", 45, 45, 10, true},
        {"beside the model", 300, 300, 10, true},  {"a tiny window", 50, 50, 0.5, true},
        {"across an edge", 90, -5, 30, true},
    };
    D2con_display_list& list = vp_->display_list();
    // A drawing leaves the objects it did not draw out of the viewport's
    // visible ones: both start from everything shown.
    const std::vector<Zor_object*> all = shown_;
    auto show_all = [&] {
        for (Zor_object* o : all)
            show(o);
    };
    // The whole view drawn first, then the view: its list is made from the
    // kept order.
    auto zoom = [&](const View& v, bool indexed) {
        list.use_index(indexed);
        show_all();
        vp_->set_view({0, 0, 1}, {-10, -10, 0}, {-10, 110, 0}, {110, -10, 0});
        (void)full_drawing();
        vp_->set_view({0, 0, 1}, {v.x, v.y, 0}, {v.x, v.y + v.size, 0}, {v.x + v.size, v.y, 0});
        Picture p = redraw();
        EXPECT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order) << v.what;
        return p;
    };
    for (const View& v : views) {
        const Picture every = zoom(v, false);
        const std::size_t asked_every = list.asked_count();
        const Picture indexed = zoom(v, true);
        EXPECT_EQ(differing(indexed, every), 0) << v.what;
        if (v.part)
            EXPECT_LT(list.asked_count(), asked_every) << v.what;
        else
            EXPECT_EQ(list.asked_count(), asked_every) << v.what;
    }
    vp_->set_view({0, 0, 1}, {-10, -10, 0}, {-10, 110, 0}, {110, -10, 0});
    show_all();
    const Picture whole = full_drawing();
    const unsigned long background = whole.at(0);
    EXPECT_GT(std::count_if(whole.begin(), whole.end(), [&](unsigned long p) { return p != background; }), 500);
    // A zoomed drawing takes the visible mark off what it left out, asked
    // or not: the whole view after it is the same either way, and so is a
    // pick beside the window.
    for (const View& v : views) {
        std::vector<Picture> after;
        std::vector<std::vector<Zor_object*>> picked;
        for (bool indexed : {false, true}) {
            vp_->model_index().use(indexed);
            (void)zoom(v, indexed);
            vp_->set_view({0, 0, 1}, {-10, -10, 0}, {-10, 110, 0}, {110, -10, 0});
            after.push_back(redraw());
            Zor_group_rec result;
            zor_pick_coord at;
            at.pick_vpc.viewport = vp_.get();
            at.pick_pos[0] = v.x - 1;
            at.pick_pos[1] = v.y - 1;
            D2con_drawing_side().pick(D2con_drawing_kind::line, at, nullptr, &result, nullptr, nullptr);
            picked.emplace_back();
            for (Zor_object* o = result.first(); o != nullptr; o = result.get_next_object(o))
                picked.back().push_back(o);
        }
        EXPECT_EQ(differing(after[1], after[0]), 0) << v.what;
        EXPECT_EQ(picked[1], picked[0]) << v.what;
    }
    list.use_index(true);
    show_all();

    D2con_drawing_side side;
    auto pick = [&](D2con_drawing_kind kind, double px, double py, bool indexed) {
        vp_->model_index().use(indexed);
        zor_pick_coord at;
        at.pick_vpc.viewport = vp_.get();
        at.pick_pos[0] = px;
        at.pick_pos[1] = py;
        Zor_group_rec result;
        side.pick(kind, at, nullptr, &result, nullptr, nullptr);
        std::vector<Zor_object*> found;
        for (Zor_object* o = result.first(); o != nullptr; o = result.get_next_object(o))
            found.push_back(o);
        return found;
    };
    const std::vector<std::pair<double, double>> positions = {
        {50, 50}, {0, 0}, {100, 100}, {-50, 30}, {33.3, 66.6}, {500, -400}, {71.5, 12.25}, {50.01, 49.99},
    };
    for (D2con_drawing_kind kind : {D2con_drawing_kind::line, D2con_drawing_kind::point}) {
        for (const auto& [px, py] : positions) {
            const std::vector<Zor_object*> every = pick(kind, px, py, false);
            EXPECT_FALSE(every.empty()) << px << " " << py;
            EXPECT_EQ(pick(kind, px, py, true), every) << static_cast<int>(kind) << ": " << px << " " << py;
        }
    }
    // The index is kept while the model is unchanged and through a change
    // of a graphic-state word alone, and made anew after another change.
    const uint64_t builds = vp_->model_index().builds();
    (void)pick(D2con_drawing_kind::line, 20, 20, true);
    EXPECT_EQ(vp_->model_index().builds(), builds);
    const std::vector<Zor_object*> before = pick(D2con_drawing_kind::line, 50, 50, true);
    ASSERT_FALSE(before.empty());
    gra_set_not_visible(before.front(), vp_.get());
    const std::vector<Zor_object*> after = pick(D2con_drawing_kind::line, 50, 50, true);
    EXPECT_EQ(vp_->model_index().builds(), builds);
    EXPECT_EQ(after, pick(D2con_drawing_kind::line, 50, 50, false));
    EXPECT_TRUE(std::find(after.begin(), after.end(), before.front()) == after.end());
    Zor_object* added =
        d2con_create_line_pointpoint(point(49, 51), point(51, 49), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(added, nullptr);
    show(added);
    const std::vector<Zor_object*> with_added = pick(D2con_drawing_kind::line, 50, 50, true);
    EXPECT_EQ(vp_->model_index().builds(), builds + 1);
    EXPECT_EQ(with_added, pick(D2con_drawing_kind::line, 50, 50, false));
}

// Lines inside a zoomed view, across its edges and outside it: drawn from
// the kept order and the index of boxes, the view shows the picture that
// sending every line's window segment to the server (which clips them)
// gives, and the lines outside lose their visible mark.
TEST_P(DisplayListX, AZoomedViewDrawsExactlyTheLinesThatMeetIt)
{
    for (Zor_object* o : shown_)
        gra_set_not_visible(o, vp_.get());
    struct Placed {
        double x0, y0, x1, y1;
        bool meets;  // the view 40..60 x 40..60
    };
    const std::vector<Placed> placed = {
        {42, 42, 58, 55, true},   {45, 59, 55, 41, true},   // inside
        {30, 50, 50, 52, true},   {55, 45, 75, 35, true},   // across one edge
        {35, 35, 65, 65, true},   {50, 30, 50, 70, true},   // across two
        {10, 10, 20, 30, false},  {80, 80, 95, 70, false},  // outside
        {61, 40, 90, 60, false},  {30, 10, 39, 90, false},  // beside an edge
        {20, 65, 38, 80, false},                            // beside a corner
    };
    std::vector<Zor_object*> lines;
    for (const Placed& p : placed) {
        Zor_object* line =
            d2con_create_line_pointpoint(point(p.x0, p.y0), point(p.x1, p.y1), nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(line, nullptr);
        lines.push_back(line);
    }
    auto show_lines = [&] {
        for (Zor_object* o : lines)
            show(o);
    };
    show_lines();
    D2con_display_list& list = vp_->display_list();
    vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
    (void)full_drawing();
    vp_->set_view({0, 0, 1}, {40, 40, 0}, {40, 60, 0}, {60, 40, 0});
    const Picture zoomed = redraw();
    ASSERT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order);
    EXPECT_LT(list.asked_count(), lines.size()) << "the lines far outside are not asked";
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(d2con_visible_in(lines[i], vp_.get()) != 0, placed[i].meets) << i;

    Display* d = vp_->get_x_display();
    const Window w = vp_->get_x_window();
    std::vector<XSegment> segments;
    for (Zor_object* o : lines) {
        Point s, e;
        ASSERT_TRUE(d2con_line_display_segment(*static_cast<D2con_line*>(o)->record(), vp_.get(), 0, &s, &e));
        segments.push_back({static_cast<short>(std::lround(s.x)), static_cast<short>(std::lround(s.y)),
                            static_cast<short>(std::lround(e.x)), static_cast<short>(std::lround(e.y))});
    }
    XClearWindow(d, w);
    XDrawSegments(d, w, vp_->get_normal_gc(), segments.data(), static_cast<int>(segments.size()));
    XSync(d, False);
    const Picture clipped = read_back();
    ASSERT_FALSE(clipped.empty());
    const unsigned long background = clipped.at(0);
    EXPECT_GT(std::count_if(zoomed.begin(), zoomed.end(), [&](unsigned long p) { return p != background; }), 500);
    EXPECT_EQ(differing(zoomed, clipped), 0);
}

// More graphic-state writes than the model lists keep the order, its index
// of boxes and the plain marks when they only change highlights, and a
// moved line after them is found where it is now.
TEST_P(DisplayListX, AZoomAfterManyWritesOrAMoveDrawsWhatAskingEveryObjectDraws)
{
    D2con_display_list& list = vp_->display_list();
    // Beside the star, until its centre comes near.
    auto zoomed = [&] { vp_->set_view({0, 0, 1}, {5, 43, 0}, {5, 57, 0}, {19, 43, 0}); };
    // A zoom takes the visible mark off what it leaves out: each view
    // starts from everything shown.
    const std::vector<Zor_object*> all = shown_;
    auto compare = [&](const char* what) {
        for (Zor_object* o : all)
            show(o);
        zoomed();
        const Picture fast = redraw();
        EXPECT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order) << what;
        list.use_index(false);
        list.use_direct(false);
        for (Zor_object* o : all)
            show(o);
        vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        (void)redraw();
        zoomed();
        const Picture asked = redraw();
        list.use_index(true);
        list.use_direct(true);
        EXPECT_EQ(differing(fast, asked), 0) << what;
        return fast;
    };
    (void)full_drawing();
    const Picture first = compare("at first");
    // Writes beyond the list, ending where they began.
    vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
    (void)redraw();
    for (int i = 0; i < 70001 * 2; ++i)
        lines_[0]->set_graphic_state(lines_[0]->graphic_state() ^ c_highlight);
    (void)redraw();
    EXPECT_EQ(differing(compare("after many writes"), first), 0);
    // The centre moved into the view: every line of the star with it.
    move_centre_x(5);
    vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
    (void)redraw();
    EXPECT_GT(differing(compare("after the move"), first), 0);
}

// Lines of several pens interleaved (endless lines, centre lines, dashed
// and thick ones, a highlighted one) in a zoomed view: the lines the list
// draws from their records give the picture that asking every line gives,
// from the first zoom and again after panning.
TEST_P(DisplayListX, LinesDrawnFromTheirRecordsInAZoomedViewDrawWhatAskingThemDraws)
{
    for (Zor_object* o : shown_)
        gra_set_not_visible(o, vp_.get());
    // Thick lines drawn thick: their pens' widths follow the view's scale.
    auto* options = new D2con_vp_options_rec;
    options->hiddenline = true;
    options->drawthick = true;
    Basic_view_rec* view = vp_->get_corresponding_view()->record();
    delete view->add_data;
    view->add_data = options;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, 100), step(-8, 8);
    // Groups of three lines side by side, one pen a group: in a view the
    // lines of a group take the pen of the one before, and a group after
    // another of another pen must not.
    std::vector<Zor_object*> lines;
    for (int g = 0; g < 100; ++g) {
        const double x = at(random), y = at(random), dx = step(random), dy = step(random);
        for (int k = 0; k < 3; ++k) {
            Zor_object* line = d2con_create_line_pointpoint(point(x + 0.6 * k, y), point(x + 0.6 * k + dx, y + dy),
                                                            nullptr, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(line, nullptr);
            D2con_line_rec& record = *static_cast<D2con_line*>(line)->record();
            switch (g % 5) {
            case 1: record.constr_type = line_rec::not_limited; break;
            case 2: record.constr_type = line_rec::is_midline; break;
            case 3: record.get_style()->set_style(D23bs_styletype_rec::style_dashed); break;
            case 4: record.get_style()->set_thickness(1.5); break;
            default: break;
            }
            lines.push_back(line);
        }
    }
    auto show_lines = [&] {
        for (Zor_object* o : lines)
            show(o);
    };
    D2con_display_list& list = vp_->display_list();
    struct View {
        double x, y, size;
    };
    // Zoomed, then panned and zoomed further from the same kept order.
    const std::vector<View> views = {{40, 40, 20}, {55, 30, 20}, {10, 55, 12}};
    for (bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted ? "one highlighted" : "none highlighted");
        if (highlighted)
            gra_set_marked(lines[40]);
        std::vector<Picture> pictures[2];
        std::size_t direct = 0;
        for (bool use_direct : {false, true}) {
            list.use_direct(use_direct);
            show_lines();
            vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
            (void)full_drawing();
            for (const View& v : views) {
                vp_->set_view({0, 0, 1}, {v.x, v.y, 0}, {v.x, v.y + v.size, 0}, {v.x + v.size, v.y, 0});
                pictures[use_direct].push_back(redraw());
                ASSERT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order);
                if (use_direct)
                    direct += list.direct_count();
                else
                    EXPECT_EQ(list.direct_count(), 0u);
            }
        }
        EXPECT_GT(direct, 0u);
        for (std::size_t i = 0; i < views.size(); ++i) {
            ASSERT_FALSE(pictures[0][i].empty());
            const unsigned long background = pictures[0][i].at(0);
            EXPECT_GT(std::count_if(pictures[0][i].begin(), pictures[0][i].end(),
                                    [&](unsigned long p) { return p != background; }),
                      100)
                << i;
            EXPECT_EQ(differing(pictures[1][i], pictures[0][i]), 0) << i;
        }
    }
}

// What a change of graphic-state words alone does to the kept order: a
// highlight or a visible mark keeps it, and the picture after a zoom is
// the one drawing the drawing order object by object gives; a deletion
// makes it anew.
TEST_P(DisplayListX, AHighlightAfterAZoomKeepsTheOrderAndDrawsRight)
{
    D2con_display_list& list = vp_->display_list();
    auto whole = [&] { vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0}); };
    auto zoomed = [&] { vp_->set_view({0, 0, 1}, {40, 40, 0}, {40, 60, 0}, {60, 40, 0}); };
    Zor_object* far_line =
        d2con_create_line_pointpoint(point(5, 95), point(20, 80), nullptr, nullptr, nullptr, nullptr, nullptr);
    // A short line lying on a longer one made after it: its highlight
    // (a wider line) shows beside the longer one.
    Zor_object* under =
        d2con_create_line_pointpoint(point(44, 48), point(56, 48), nullptr, nullptr, nullptr, nullptr, nullptr);
    Zor_object* over =
        d2con_create_line_pointpoint(point(30, 48), point(70, 48), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(far_line != nullptr && under != nullptr && over != nullptr);
    for (Zor_object* o : {far_line, under, over})
        show(o);
    struct Change {
        const char* what;
        std::function<void()> make;
        bool order_kept;
    };
    const std::vector<Change> changes = {
        {"a line in the view highlighted", [&] { gra_set_marked(under); }, true},
        {"a line outside the view highlighted", [&] { gra_set_marked(far_line); }, true},
        {"both highlights taken off", [&] { gra_set_not_marked(under); gra_set_not_marked(far_line); }, true},
        {"a line made not visible", [&] { gra_set_not_visible(lines_[1], vp_.get()); }, true},
        // More writes than the model lists, each kind ending in a change.
        {"visible marks written beyond the list", [&] { flip_often(lines_[1], visible_bit()); }, true},
        {"highlights written beyond the list", [&] { flip_often(under, c_highlight); }, true},
        {"a line deleted", [&] { lines_[2]->set_deleted(); }, false},
    };
    for (const Change& c : changes) {
        whole();
        for (Zor_object* o : shown_)
            gra_set_visible(o, vp_.get());
        (void)redraw();
        zoomed();
        (void)redraw();
        ASSERT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order) << c.what;
        c.make();
        const Picture after = redraw();
        EXPECT_EQ(list.last() == D2con_display_list::Last::built_with_kept_order, c.order_kept) << c.what;
        EXPECT_EQ(differing(after, ordered_drawing()), 0) << c.what;
    }
}

// Zooms one after another without the model shown again: the objects a
// zoom left out stay without their visible mark, and one given it back in
// the meantime (by a write the model lists or one beyond its list) loses
// it again when the next zoom leaves it out, as asking it would.
TEST_P(DisplayListX, AZoomAfterAZoomLeavesOutWhatWasShownAgainMeanwhile)
{
    D2con_display_list& list = vp_->display_list();
    Zor_object* far_line =
        d2con_create_line_pointpoint(point(5, 95), point(20, 80), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(far_line, nullptr);
    show(far_line);
    view_square(0, 0, 100);
    (void)redraw();
    const uint32_t visible = visible_bit();
    struct Step {
        const char* what;
        std::function<void()> before;
    };
    const std::vector<Step> steps = {
        {"a zoom into the middle", [] {}},
        {"a zoom elsewhere", [] {}},
        {"after the line was shown again", [&] { gra_set_visible(far_line, vp_.get()); }},
        {"after writes beyond the list showed it again", [&] { flip_often(far_line, visible); }},
    };
    double x = 40;
    for (const Step& step : steps) {
        step.before();
        view_square(x, 30, 20);
        x += 5;
        const Picture zoomed = redraw();
        ASSERT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order) << step.what;
        EXPECT_FALSE(d2con_visible_in(far_line, vp_.get())) << step.what;
        EXPECT_EQ(differing(zoomed, ordered_drawing()), 0) << step.what;
    }
}

// Zooms into one corner, then into the opposite one, then out to the
// whole view: each window shows the lines that lie in it, drawn as asking
// every shown object gives, and the visible marks are those that drawing
// leaves, whatever an earlier zoom took off.
TEST_P(DisplayListX, AZoomIntoAnotherPartDrawsWhatLiesThere)
{
    D2con_display_list& list = vp_->display_list();
    std::vector<Zor_object*> spread;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const double x = 4 + 20 * i, y = 4 + 20 * j;
            Zor_object* line =
                d2con_create_line_pointpoint(point(x, y), point(x + 8, y + 5), nullptr, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(line, nullptr);
            show(line);
            spread.push_back(line);
        }
    auto marks = [&] {
        std::vector<bool> m;
        for (Zor_object* o : shown_)
            m.push_back(d2con_visible_in(o, vp_.get()));
        return m;
    };
    struct Window {
        const char* what;
        double x, y, size;
        std::size_t first_shown;  // a spread line lying in the window
    };
    const std::vector<Window> windows = {
        {"the whole view", 0, 0, 100, 0},
        {"the lower-left corner", 0, 0, 30, 0},
        {"the upper-right corner", 70, 70, 30, 24},
        {"the lower-left corner again", 0, 0, 30, 6},
        {"the whole view again", 0, 0, 100, 12},
    };
    for (const Window& w : windows) {
        view_square(w.x, w.y, w.size);
        const Picture shown = redraw();
        const std::vector<bool> left = marks();
        EXPECT_TRUE(d2con_visible_in(spread[w.first_shown], vp_.get())) << w.what;
        // The same objects drawn one by one, each given its mark first;
        // quietly, as no one else gave it back.
        std::vector<uint32_t> states;
        for (Zor_object* o : shown_) {
            states.push_back(o->graphic_state());
            uint32_t state = o->graphic_state();
            gra_set_visible(&state, vp_.get());
            o->set_graphic_state_quietly(state);
        }
        const Picture expected = ordered_drawing();
        ASSERT_FALSE(expected.empty());
        const unsigned long background = expected.at(0);
        EXPECT_GT(std::count_if(expected.begin(), expected.end(), [&](unsigned long p) { return p != background; }),
                  50)
            << w.what;
        EXPECT_EQ(differing(shown, expected), 0) << w.what;
        EXPECT_EQ(left, marks()) << w.what;
        // The marks are left as the redraw left them.
        for (std::size_t i = 0; i < shown_.size(); ++i)
            shown_[i]->set_graphic_state_quietly(states[i]);
        if (w.size < 100) {
            EXPECT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order) << w.what;
        }
    }
}

// A zoom after a drawing of the whole view: the line it leaves out far
// outside its window is neither visible nor picked there, by a point on it
// or a rectangle around everything, whether the window answers for it (its
// state word left as it was) or its mark is taken off; the next drawing of
// the whole view draws it again.
TEST_P(DisplayListX, ALineAZoomLeavesOutIsNeitherVisibleNorPickedThere)
{
    D2con_display_list& list = vp_->display_list();
    Zor_object* near_line =
        d2con_create_line_pointpoint(point(42, 42), point(55, 50), nullptr, nullptr, nullptr, nullptr, nullptr);
    Zor_object* far_line =
        d2con_create_line_pointpoint(point(80, 80), point(95, 90), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(near_line, nullptr);
    ASSERT_NE(far_line, nullptr);
    show(near_line);
    show(far_line);
    auto picked_at = [&](double x, double y) {
        zor_pick_coord at;
        at.pick_vpc.viewport = vp_.get();
        at.pick_pos[0] = x;
        at.pick_pos[1] = y;
        Zor_group_rec result;
        D2con_drawing_side().pick(D2con_drawing_kind::line, at, nullptr, &result, nullptr, nullptr);
        return std::pair{result.is_object_present(near_line) != 0, result.is_object_present(far_line) != 0};
    };
    auto picked_around = [&] {
        zor_pick_coord first, second;
        first.pick_vpc = {-5000, -5000, vp_.get()};
        second.pick_vpc = {5000, 5000, vp_.get()};
        Zor_group_rec result;
        D2con_drawing_side().pick(D2con_drawing_kind::line, first, &second, &result, nullptr, nullptr);
        return std::pair{result.is_object_present(near_line) != 0, result.is_object_present(far_line) != 0};
    };
    struct Mode {
        const char* what;
        bool window_answers;
    };
    for (const Mode& m : {Mode{"the window answers", true}, Mode{"the marks taken off", false}}) {
        list.use_window_marks(m.window_answers);
        gra_set_visible(far_line, vp_.get());
        view_square(0, 0, 100);
        (void)redraw();
        ASSERT_TRUE(d2con_visible_in(far_line, vp_.get())) << m.what;
        ASSERT_EQ(picked_at(87.5, 85), std::pair(false, true)) << m.what;
        const uint32_t word = far_line->graphic_state();
        view_square(40, 40, 20);
        const Picture zoomed = redraw();
        ASSERT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order) << m.what;
        EXPECT_EQ(far_line->graphic_state() == word, m.window_answers) << m.what;
        EXPECT_FALSE(d2con_visible_in(far_line, vp_.get())) << m.what;
        EXPECT_TRUE(d2con_visible_in(near_line, vp_.get())) << m.what;
        EXPECT_FALSE(picked_at(87.5, 85).second) << m.what;
        EXPECT_EQ(picked_at(48.5, 46), std::pair(true, false)) << m.what;
        EXPECT_EQ(picked_around(), std::pair(true, false)) << m.what;
        EXPECT_EQ(differing(zoomed, ordered_drawing()), 0) << m.what;

        view_square(0, 0, 100);
        const Picture whole = redraw();
        EXPECT_TRUE(d2con_visible_in(far_line, vp_.get())) << m.what;
        EXPECT_EQ(picked_around(), std::pair(true, true)) << m.what;
        EXPECT_EQ(differing(whole, ordered_drawing()), 0) << m.what;
        EXPECT_GT(differing(whole, zoomed), 0) << m.what;
    }
}

// Whoever else takes the visible mark off a line a zoom left out decides:
// the next window that holds the line draws it not, until its mark is
// given back.
TEST_P(DisplayListX, AMarkTakenOffALineAZoomLeftOutKeepsItUndrawn)
{
    Zor_object* far_line =
        d2con_create_line_pointpoint(point(78, 80), point(92, 86), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(far_line, nullptr);
    show(far_line);
    view_square(0, 0, 100);
    (void)redraw();
    view_square(0, 0, 30);
    (void)redraw();
    ASSERT_FALSE(d2con_visible_in(far_line, vp_.get()));
    gra_set_not_visible(far_line, vp_.get());
    view_square(70, 70, 30);
    const Picture zoomed = redraw();
    EXPECT_FALSE(gra_is_visible(far_line->graphic_state(), vp_.get()));
    EXPECT_EQ(differing(zoomed, ordered_drawing()), 0);

    gra_set_visible(far_line, vp_.get());
    const Picture shown = redraw();
    EXPECT_TRUE(d2con_visible_in(far_line, vp_.get()));
    EXPECT_GT(differing(shown, zoomed), 0);
    EXPECT_EQ(differing(shown, ordered_drawing()), 0);
}

// A line an earlier zoom left out, then taken out of the viewport as a
// view that hides it does (with a change of the model after it or not): a
// zoom onto it draws it not and leaves it out of the viewport; brought
// back, the next redraw draws it.
TEST_P(DisplayListX, ALineHiddenAfterAZoomLeftItOutStaysHidden)
{
    D2con_display_list& list = vp_->display_list();
    gra_set_type_visible(&n_d2con_line, vp_.get());
    struct Case {
        const char* what;
        double y;  // where the far line lies
        std::function<void()> after_hiding;
    };
    const std::vector<Case> cases = {
        {"taken out alone", 80, [] {}},
        {"taken out, then a line added elsewhere", 90,
         [&] {
             Zor_object* added = d2con_create_line_pointpoint(point(2, 2), point(9, 4), nullptr, nullptr, nullptr,
                                                              nullptr, nullptr);
             ASSERT_NE(added, nullptr);
             show(added);
         }},
    };
    for (const Case& c : cases) {
        Zor_object* far_line = d2con_create_line_pointpoint(point(78, c.y), point(92, c.y + 6), nullptr, nullptr,
                                                            nullptr, nullptr, nullptr);
        ASSERT_NE(far_line, nullptr);
        show(far_line);
        // Drawn once already, as a line a user sees, of a model the viewport
        // shows: the viewport's strategy takes it out and puts it back.
        far_line->set_flag(flag_first_draw, false);
        ASSERT_NE(gra_owner_of(far_line), nullptr);
        gra_set_owner_visible(gra_owner_of(far_line), vp_.get());
        view_square(0, 0, 100);
        (void)redraw();
        view_square(0, 0, 30);
        (void)redraw();
        ASSERT_EQ(list.last(), D2con_display_list::Last::built_with_kept_order) << c.what;
        ASSERT_FALSE(d2con_visible_in(far_line, vp_.get())) << c.what;

        gra_remove_viewport(far_line, vp_.get(), &gra_common_context);
        const uint32_t hidden = far_line->graphic_state();
        ASSERT_FALSE(gra_is_present(hidden, vp_.get())) << c.what;
        c.after_hiding();
        view_square(70, 70, 30);
        const Picture zoomed = redraw();
        EXPECT_EQ(far_line->graphic_state(), hidden) << c.what;
        EXPECT_EQ(differing(zoomed, ordered_drawing()), 0) << c.what;

        // Brought back into the viewport as a view showing it again does.
        gra_assign_viewport(far_line, vp_.get(), &gra_common_context);
        const Picture shown = redraw();
        EXPECT_TRUE(d2con_visible_in(far_line, vp_.get())) << c.what;
        EXPECT_GT(differing(shown, zoomed), 0) << c.what;
        EXPECT_EQ(differing(shown, ordered_drawing()), 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DisplayListX, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
