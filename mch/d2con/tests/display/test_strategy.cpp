// The module's display strategies on viewports without a display: which
// windows a redraw clears, redraws at once or draws together afterwards,
// what it does around the drawing (messages, the repair clean-up, the
// annotation hook), and how an object's drawing and graphic-state bits in
// a 2D viewport follow its state, layer and viewport changes. The drawing
// calls are recorded by a visualisation method put in place of the point's.

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"
#include "d2_offscreen_viewport.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_strategy.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/v_vp_options_rec.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "lavis_display/s_generic_strat.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

Log& calls()
{
    static Log log;
    return log;
}

std::map<const Zor_viewport_window*, std::string>& labels()
{
    static std::map<const Zor_viewport_window*, std::string> names;
    return names;
}

std::string label(const Zor_viewport_window* vp)
{
    auto it = labels().find(vp);
    return it != labels().end() ? it->second : "?";
}

class Recorder : public Zor_vis_method {
public:
    void DRAW_DIRECT(Zor_object*, zor_boolean h, zor_boolean e, Zor_viewport_window* vp, void**) override
    {
        calls().push_back("draw " + label(vp) + " " + (h ? "h" : "-") + (e ? "e" : "-"));
    }
    void HIGHLIGHT_DIRECT(Zor_object*, zor_boolean e, Zor_viewport_window* vp, void**) override
    {
        calls().push_back("highlight " + label(vp) + " " + (e ? "e" : "-"));
    }
};
Recorder recorder;
Zor_vis_method_node_spec recorder_spec{&recorder};
zor_node_rec recorder_node = [] {
    zor_node_rec n;
    n.name = "recorder";
    n.typ = appl_visualisation_methods_of_object;
    n.special = &recorder_spec;
    return n;
}();

// A 2D viewport whose clearing and redrawing are recorded; its viewability
// is the test's. A redraw runs the test's action first, if any.
class Stand_in : public D2_offscreen_viewport {
public:
    Stand_in(Basic_view* view, bool mono) : D2_offscreen_viewport(view, 400, 300, 4)
    {
        set_init_graphic_ok(true);
        if (mono)
            state |= state_monochrome;
    }
    void clear() override { calls().push_back("clear " + label(this)); }
    void redraw() override
    {
        if (on_redraw)
            on_redraw();
        calls().push_back("redraw " + label(this));
    }
    zor_boolean is_viewable() const override { return viewable; }
    bool viewable = true;
    std::function<void()> on_redraw;
};

// A window of the 2D viewport type that is not a 2D viewport object, or
// one of the basic module's type, which no strategy is registered for.
class Other_window : public Basic_x_2d_viewport {
public:
    explicit Other_window(zor_node_rec* type)
        : Basic_x_2d_viewport(nullptr, "other", false, type, false, 0, false, 0, false, 400, false, 300)
    {
        set_init_graphic_ok(true);
    }
    void clear() override { calls().push_back("clear " + label(this)); }
    void redraw() override { calls().push_back("redraw " + label(this)); }
    zor_boolean is_viewable() const override { return true; }
};

// A pick of lines and what it is to find.
struct Pick_case {
    const char* what;
    Zor_viewport_window* vp;
    std::vector<double> corners;  // one position, or two corners
    std::vector<Zor_object*> found;
};

class D2conStrategy : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        basic_display_install();
        d2con_connect_install();
        basket_ = dbm_get_active_basket();
        model_ = basket_->get_owner();
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
        // What earlier steps of the process made stays out of the drawing.
        for (Zor_object* o = basket_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            o->set_deleted();
        calls().clear();
        labels().clear();
    }
    void TearDown() override
    {
        for (const auto& [nr, method] : saved_methods_)
            dbm_object_spec(&n_d2con_point)->vis_methods[nr] = method;
        windows_.clear();
        others_.clear();
        glob_globals_d2con().redraw_hook = nullptr;
        fut_repair_model = false;
        fut_repair_mode = 0;
        mes_verbose = false;
    }

    Stand_in* open(const char* name, bool hiddenline = false, bool mono = false)
    {
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket_, &n_basic_view));
        basic_view_link_make(view).user = model_;
        // A new view is of the 2D viewport's type and carries its options,
        // which draw hidden lines by default.
        auto* options = dynamic_cast<D2con_vp_options_rec*>(view->record()->add_data);
        if (options == nullptr && hiddenline) {
            options = new D2con_vp_options_rec;
            view->record()->add_data = options;
        }
        if (options != nullptr)
            options->hiddenline = hiddenline;
        windows_.push_back(std::make_unique<Stand_in>(view, mono));
        Stand_in* vp = windows_.back().get();
        labels()[vp] = name;
        show_points_in(vp);
        return vp;
    }
    Other_window* open_other(const char* name, zor_node_rec* type = &n_d2con_d2_viewport)
    {
        others_.push_back(std::make_unique<Other_window>(type));
        Other_window* vp = others_.back().get();
        labels()[vp] = name;
        show_points_in(vp);
        return vp;
    }
    // The model shows and may be picked in the window, points there are
    // recorded.
    void show_points_in(Zor_viewport_window* vp)
    {
        gra_set_present(model_, vp);
        basic_set_owner_selectable(model_, vp, true);
        gra_set_type_visible(&n_d2con_point, vp);
        const int nr = vp->get_vp_number();
        saved_methods_.emplace_back(nr, dbm_object_spec(&n_d2con_point)->vis_methods[nr]);
        dbm_object_spec(&n_d2con_point)->vis_methods[nr] = &recorder_node;
    }
    // A point drawn the first time, the drawing not recorded.
    Zor_object* shown_point(double x, double y)
    {
        Zor_object* p = d2con_create_point_relative(origin_, x, y, false);
        EXPECT_NE(p, nullptr);
        gra_draw_object_first_time(p, data_);
        calls().clear();
        return p;
    }
    Zor_object* layer(Zor_basket_rec* in = nullptr)
    {
        Zor_object* l = dbm_create_object(in != nullptr ? in : basket_, &n_basic_user);
        l->get_user_rec()->pick_through = true;
        l->close(false, true);
        EXPECT_TRUE(l->is_layer());
        return l;
    }
    void redraw() { gra_active_strategy().strategy->REDRAW(data_); }
    // The lines picked in the viewport at one position or inside the
    // rectangle of two corners (world coordinates), as the viewport hands
    // them on: in the window and in the world.
    int pick_lines(Zor_viewport_window* vp, const std::vector<double>& corners, Zor_group_rec* found)
    {
        auto at = [vp](double x, double y) {
            zor_pick_coord c;
            c.pick_vpc.viewport = vp;
            vp->world_to_viewport(x, y, 0, &c.pick_vpc.x, &c.pick_vpc.y);
            c.pick_pos[0] = x;
            c.pick_pos[1] = y;
            return c;
        };
        if (corners.size() == 4)
            return gra_pick_in_rectangle(&n_d2con_line, nullptr, at(corners[0], corners[1]),
                                         at(corners[2], corners[3]), found, nullptr, data_);
        return gra_pick(&n_d2con_line, nullptr, at(corners[0], corners[1]), found, nullptr, data_);
    }

    Zor_basket_rec* basket_ = nullptr;
    Zor_object* model_ = nullptr;
    Zor_object* origin_ = nullptr;
    std::vector<std::unique_ptr<Stand_in>> windows_;
    std::vector<std::unique_ptr<Other_window>> others_;
    std::vector<std::pair<int, void*>> saved_methods_;
    void* reason_ = nullptr;
    void** data_ = &reason_;
};

}  // namespace

TEST_F(D2conStrategy, ARedrawDrawsOrdinaryWindowsAtOnceAndHiddenLineViewportsTogetherAfterwards)
{
    open("plain");
    Stand_in* first = open("hidden1", true);
    Stand_in* away = open("iconified", true);
    away->viewable = false;
    // A window of the type that is not a 2D viewport object: no options apply.
    open_other("other");
    Stand_in* second = open("hidden2", true);
    open_other("basic", &n_basic_x_2d_viewport);
    shown_point(10, 10);

    redraw();
    // The hidden-line viewports are cleared on the way and drawn, each
    // once, after every window was visited; the iconified one only cleared.
    EXPECT_EQ(calls(), (Log{"clear plain", "redraw plain", "clear hidden1", "clear iconified", "clear other",
                            "redraw other", "clear hidden2", "clear basic", "redraw basic", "draw hidden1 --",
                            "draw hidden2 --"}));
    const D2con_hiddenline_viewports& list = d2con_hiddenline_viewports();
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.windows[0], first);
    EXPECT_EQ(list.windows[1], second);

    // Without hidden-line viewports nothing is deferred.
    windows_.erase(windows_.begin() + 1, windows_.end());
    calls().clear();
    redraw();
    EXPECT_EQ(calls(), (Log{"clear plain", "redraw plain", "clear other", "redraw other", "clear basic", "redraw basic"}));
    EXPECT_EQ(d2con_hiddenline_viewports().count, 0);
}

TEST_F(D2conStrategy, ARedrawHidesMessagesUnlessVerboseAndRunsTheAnnotationHookOnce)
{
    static std::vector<int> hook_bytes;
    hook_bytes.clear();
    glob_globals_d2con().redraw_hook = [](unsigned char* flag) {
        hook_bytes.push_back(*flag);
        mes_report_error(nullptr, 1, 1, "while drawing");
    };
    open("plain");
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        mes_verbose = verbose;
        hook_bytes.clear();
        obj_collect_messages();
        redraw();
        EXPECT_EQ(hook_bytes, std::vector<int>{0});
        EXPECT_EQ(obj_reported().size(), verbose ? 1u : 0u);
        // The visualiser in force before is back.
        mes_report_error(nullptr, 2, 1, "after drawing");
        ASSERT_FALSE(obj_reported().empty());
        EXPECT_NE(obj_reported().back().find("fter drawing"), std::string::npos);
        obj_stop_collecting();
    }
}

TEST_F(D2conStrategy, TheRepairCleanUpRunsBeforeAndAfterTheDrawingOnlyWithItsChoice)
{
    struct Case {
        bool repair;
        int mode;
        bool removed;
    };
    const Case cases[] = {
        {true, fut_repair_cleanup, true},
        {true, fut_repair_cleanup | fut_repair_resolve, true},
        {true, fut_repair_resolve, false},
        {false, fut_repair_cleanup, false},
    };
    Stand_in* vp = open("plain");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "repair " << c.repair << " mode " << c.mode);
        fut_repair_model = c.repair;
        fut_repair_mode = c.mode;
        Zor_object* broken_before = d2con_create_point_relative(origin_, 1, 1, false);
        Zor_object* broken_while = d2con_create_point_relative(origin_, 2, 2, false);
        fil_repair_add_object(broken_before);
        bool deleted_while_drawing = false;
        // A read while drawing finds another broken object.
        vp->on_redraw = [&] {
            deleted_while_drawing = broken_before->deleted_on();
            fil_repair_add_object(broken_while);
        };
        redraw();
        EXPECT_EQ(deleted_while_drawing, c.removed);
        EXPECT_EQ(broken_while->deleted_on(), c.removed);
        // What no pass took stays for the next.
        repair_model_pass(fut_repair_cleanup);
    }
}

TEST_F(D2conStrategy, AHighlightIsDrawnOverTheObjectAndTakenOffBeforeItIsDrawnNormally)
{
    // A window no strategy is registered for draws a colour highlight's end
    // over the highlight, as the basic strategy does.
    struct Case {
        bool mono;
        Log highlight, unhighlight, erase;
    };
    const Case cases[] = {
        {false, {"draw d2 h-", "draw basic h-"}, {"draw d2 he", "draw d2 --", "draw basic --"}, {"draw d2 -e", "draw basic -e"}},
        {true, {"highlight d2 -"}, {"highlight d2 e", "draw d2 --"}, {"draw d2 -e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mono ? "monochrome" : "colour");
        windows_.clear();
        others_.clear();
        Stand_in* vp = open("d2", false, c.mono);
        if (!c.mono)
            open_other("basic", &n_basic_x_2d_viewport);
        Zor_object* p = shown_point(3, 4);
        gra_highlight_object(p, data_);
        EXPECT_EQ(calls(), c.highlight);
        EXPECT_TRUE(gra_is_marked(p->graphic_state()));
        calls().clear();
        gra_draw_object(p, data_);
        EXPECT_EQ(calls(), c.unhighlight);
        EXPECT_FALSE(gra_is_marked(p->graphic_state()));
        calls().clear();
        gra_erase_object(p, data_);
        EXPECT_EQ(calls(), c.erase);
        const uint32_t state = p->graphic_state();
        EXPECT_FALSE(gra_is_shown(state));
        EXPECT_TRUE(gra_is_present(state, vp));
        EXPECT_TRUE(gra_is_visible(state, vp));
        // Not ready: nothing is drawn there.
        vp->viewable = false;
        calls().clear();
        gra_draw_object(p, data_);
        EXPECT_EQ(calls(), c.mono ? Log{} : Log{"draw basic --"});
    }
}

TEST_F(D2conStrategy, ALayerChangeDrawsErasesOrRedrawsAsTheLayersShowInTheViewport)
{
    Stand_in* vp = open("d2");
    Zor_object* p = shown_point(5, 5);
    Zor_object* shown_a = layer();
    Zor_object* shown_b = layer();
    Zor_object* hidden = layer();
    gra_set_owner_visible(shown_a, vp);
    gra_set_owner_visible(shown_b, vp);
    gra_set_owner_not_visible(hidden, vp);

    gra_layer_change(p, shown_a, shown_b, data_);
    EXPECT_EQ(calls(), (Log{"draw d2 --"}));
    calls().clear();
    gra_layer_change(p, shown_b, hidden, data_);
    EXPECT_EQ(calls(), (Log{"draw d2 -e"}));
    EXPECT_FALSE(gra_is_present(p->graphic_state(), vp));
    EXPECT_TRUE(gra_is_visible(p->graphic_state(), vp));
    calls().clear();
    gra_layer_change(p, hidden, shown_a, data_);
    EXPECT_EQ(calls(), (Log{"draw d2 --"}));
    EXPECT_TRUE(gra_is_present(p->graphic_state(), vp));
    EXPECT_TRUE(gra_is_direct(p->graphic_state(), vp));
    // Between two hidden layers nothing happens.
    calls().clear();
    const uint32_t before = p->graphic_state();
    gra_layer_change(p, hidden, hidden, data_);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(p->graphic_state(), before);
}

// A redraw of a 2D viewport draws the objects of the layers that its view
// shows there and leaves out those of a layer it hides, whatever another
// viewport shows of the same layer.
TEST_F(D2conStrategy, ARedrawDrawsTheObjectsOfALayerOnlyInTheViewportsThatShowIt)
{
    Stand_in* a = open("a", true);
    Stand_in* b = open("b", true);
    Zor_object* l = layer();
    gra_set_owner_visible(l, a);
    gra_set_owner_not_visible(l, b);
    Zor_basket_rec* before = dbm_set_active_basket(l->get_user_rec());
    Zor_object* p = shown_point(5, 5);
    dbm_set_active_basket(before);
    ASSERT_EQ(p->get_basket(), l->get_user_rec());

    redraw();
    EXPECT_EQ(calls(), (Log{"clear a", "clear b", "draw a --"}));
    // Shown in b as well, and taken into it.
    gra_set_owner_visible(l, b);
    gra_assign_viewport(p, b, data_);
    calls().clear();
    redraw();
    EXPECT_EQ(calls(), (Log{"clear a", "clear b", "draw a --", "draw b --"}));
    // Hidden in a: a draws nothing of it, b still does.
    gra_set_owner_not_visible(l, a);
    calls().clear();
    redraw();
    EXPECT_EQ(calls(), (Log{"clear a", "clear b", "draw b --"}));
}

TEST_F(D2conStrategy, ViewportAssignmentDrawsObjectsAndLeavesLayersAlone)
{
    Stand_in* vp = open("d2");
    Zor_object* p = shown_point(6, 6);
    gra_remove_viewport(p, vp, data_);
    EXPECT_EQ(calls(), (Log{"draw d2 -e"}));
    EXPECT_FALSE(gra_is_present(p->graphic_state(), vp));
    EXPECT_FALSE(gra_is_visible(p->graphic_state(), vp));
    calls().clear();
    gra_assign_viewport(p, vp, data_);
    EXPECT_EQ(calls(), (Log{"draw d2 --"}));
    EXPECT_TRUE(gra_is_present(p->graphic_state(), vp));
    EXPECT_TRUE(gra_is_visible(p->graphic_state(), vp));
    EXPECT_TRUE(gra_is_direct(p->graphic_state(), vp));

    // A layer's bits say whether its contents show: assignment leaves
    // them, and a removal keeps its present bit.
    Zor_object* l = layer();
    gra_draw_object_first_time(l, data_);
    gra_set_present(l, vp);
    const uint32_t before = l->graphic_state();
    gra_assign_viewport(l, vp, data_);
    EXPECT_EQ(l->graphic_state(), before);
    gra_remove_viewport(l, vp, data_);
    EXPECT_EQ(l->graphic_state(), before);
    gra_set_visible(l, vp);
    gra_remove_object(l, data_);
    EXPECT_TRUE(gra_is_present(l->graphic_state(), vp));
    EXPECT_FALSE(gra_is_visible(l->graphic_state(), vp));
}

// A model's members assigned to a viewport at once end with the bits and
// drawings they get one by one: in a 2D viewport that is not ready (the
// model present, absent, the points' type hidden), in one that is ready
// (drawn), and in a window of a type no strategy serves.
TEST_F(D2conStrategy, AssigningAModelsMembersAtOnceGivesEachWhatItGetsAlone)
{
    Stand_in* waiting = open("waiting");
    waiting->viewable = false;
    Stand_in* absent = open("absent");
    absent->viewable = false;
    gra_set_not_present(model_, absent);
    Stand_in* hidden = open("hidden");
    hidden->viewable = false;
    gra_set_type_not_visible(&n_d2con_point, hidden);
    Stand_in* ready = open("ready");
    Other_window* basic = open_other("basic", &n_basic_x_2d_viewport);
    basic->set_init_graphic_ok(false);
    Other_window* basic_ready = open_other("basic ready", &n_basic_x_2d_viewport);

    Zor_object* first = shown_point(1, 1);
    Zor_object* second = shown_point(2, 2);
    Zor_object* gone = shown_point(3, 3);
    gone->set_deleted();
    Zor_object* pending = d2con_create_point_relative(origin_, 4, 4, false);
    ASSERT_TRUE(pending->first_draw_on());
    Zor_object* l = layer();
    gra_draw_object_first_time(l, data_);
    const std::vector<Zor_object*> members{first, l, second, gone, pending};

    const std::vector<Zor_viewport_window*> windows{waiting, absent, hidden, ready, basic, basic_ready};
    for (Zor_viewport_window* vp : windows) {
        SCOPED_TRACE(label(vp));
        // Out of the window, its direct bit cleared as well.
        for (Zor_object* o : members) {
            gra_remove_viewport(o, vp, data_);
            o->set_graphic_state_quietly(o->graphic_state() & ~(1u << (c_direct_shift + vp->get_vp_number())));
        }
        std::vector<uint32_t> before;
        for (Zor_object* o : members)
            before.push_back(o->graphic_state());
        calls().clear();
        for (Zor_object* o : members)
            gra_assign_viewport(o, vp, data_);
        std::vector<uint32_t> alone;
        for (Zor_object* o : members)
            alone.push_back(o->graphic_state());
        const Log drawn_alone = calls();
        if (vp == ready) {
            EXPECT_EQ(drawn_alone, (Log{"draw ready --", "draw ready --"}));
        }

        for (std::size_t i = 0; i < members.size(); ++i)
            members[i]->set_graphic_state_quietly(before[i]);
        calls().clear();
        gra_assign_viewport_to_all(members, vp, data_);
        std::vector<uint32_t> together;
        for (Zor_object* o : members)
            together.push_back(o->graphic_state());
        EXPECT_EQ(together, alone);
        EXPECT_EQ(calls(), drawn_alone);
    }
    // What the assignments gave, so that the comparison above compares
    // something.
    const uint32_t s = first->graphic_state();
    EXPECT_TRUE(gra_is_present(s, waiting) && gra_is_visible(s, waiting) && gra_is_direct(s, waiting));
    EXPECT_TRUE(gra_is_visible(s, absent) && !gra_is_present(s, absent));
    EXPECT_FALSE(gra_is_visible(s, hidden) || gra_is_present(s, hidden));
    EXPECT_TRUE(gra_is_present(s, basic) && gra_is_visible(s, basic));
    EXPECT_FALSE(gra_is_present(gone->graphic_state(), waiting));
}

// A pick in a 2D viewport reaches the basic module's pick of that viewport
// alone: what shows there is found, nearest first, at a position and in a
// rectangle; what shows only in another viewport is not.
TEST_F(D2conStrategy, APickInA2DViewportFindsWhatShowsThereAndNothingElse)
{
    Stand_in* a = open("a");
    Stand_in* b = open("b");
    Zor_object* p = d2con_create_point_relative(origin_, 0, 0, false);
    Zor_object* q = d2con_create_point_relative(origin_, 10, 0, false);
    Zor_object* r = d2con_create_point_relative(origin_, 0, 10, false);
    Zor_object* low = d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, nullptr);
    Zor_object* left = d2con_create_line_pointpoint(p, r, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(low != nullptr && left != nullptr);
    auto show = [](Zor_object* o, Zor_viewport_window* vp) {
        gra_set_present(o, vp);
        gra_set_visible(o, vp);
        gra_set_shown(o);
    };
    for (Stand_in* vp : {a, b})
        gra_set_type_visible(&n_d2con_line, vp);
    show(low, a);
    show(left, a);
    show(left, b);
    const std::vector<Pick_case> cases = {
        {"near the low line", a, {5, 1}, {low}},
        {"near the left line", a, {1, 6}, {left}},
        {"near the low line, where only the left one shows", b, {5, 1}, {left}},
        {"around the low line", a, {-1, -1, 11, 2}, {low}},
        {"around both", a, {-1, -1, 11, 11}, {low, left}},
        {"around the low line, where it does not show", b, {-1, -1, 11, 2}, {}},
    };
    for (const Pick_case& c : cases) {
        Zor_group_rec found;
        const bool rectangle = c.corners.size() == 4;
        const int count = pick_lines(c.vp, c.corners, &found);
        EXPECT_EQ(lavis_strat_event, rectangle ? lavis_ev_pick_in_rectangle : lavis_ev_pick) << c.what;
        EXPECT_EQ(lavis_pick_node, &n_d2con_line) << c.what;
        EXPECT_TRUE(lavis_pick_pending) << c.what;
        ASSERT_EQ(count, static_cast<int>(c.found.size())) << c.what;
        ASSERT_EQ(found.count(), count) << c.what;
        for (Zor_object* o : c.found)
            EXPECT_TRUE(found.is_object_present(o)) << c.what;
    }
    // Picking draws nothing.
    EXPECT_TRUE(calls().empty());
}

// A layer a view shows but does not let be picked keeps its objects drawn
// in that viewport and out of its picks, whether the pick asks the index or
// every object; another viewport that lets the layer be picked finds them.
// A sublayer follows its own entry, not its parent's; the model's own
// objects follow the model's entry.
TEST_F(D2conStrategy, APickLeavesOutTheObjectsOfALayerShownButNotSelectableThere)
{
    Stand_in* a = open("a", true);
    Stand_in* b = open("b", true);
    Zor_object* outer = layer();
    Zor_object* inner = layer(outer->get_user_rec());
    ASSERT_TRUE(inner->is_layer());
    auto line_at = [&](Zor_object* owner, double y) {
        Zor_basket_rec* before = dbm_set_active_basket(owner->get_user_rec());
        Zor_object* p = d2con_create_point_relative(origin_, 0, y, false);
        Zor_object* q = d2con_create_point_relative(origin_, 10, y, false);
        Zor_object* l = d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, nullptr);
        dbm_set_active_basket(before);
        EXPECT_TRUE(l != nullptr && l->get_basket() == owner->get_user_rec());
        return l;
    };
    Zor_object* low = line_at(model_, 0);
    Zor_object* mid = line_at(outer, 5);
    Zor_object* high = line_at(inner, 8);
    ASSERT_TRUE(low != nullptr && mid != nullptr && high != nullptr);
    // Drawn in the outer layer as well: its point must still be drawn in a.
    Zor_basket_rec* before = dbm_set_active_basket(outer->get_user_rec());
    Zor_object* dot = shown_point(3, 3);
    dbm_set_active_basket(before);
    for (Stand_in* vp : {a, b}) {
        gra_set_type_visible(&n_d2con_line, vp);
        for (Zor_object* l : {outer, inner}) {
            gra_set_owner_visible(l, vp);
            basic_set_owner_selectable(l, vp, true);
        }
        for (Zor_object* o : {low, mid, high, dot}) {
            gra_set_present(o, vp);
            gra_set_visible(o, vp);
            gra_set_shown(o);
        }
    }
    basic_set_owner_selectable(outer, a, false);

    redraw();
    EXPECT_EQ(calls(), (Log{"clear a", "clear b", "draw a --", "draw b --"}));

    const std::vector<Pick_case> cases = {
        {"on the middle line, not selectable there", a, {5, 5.5}, {high}},
        {"on the middle line, selectable there", b, {5, 5.5}, {mid}},
        {"nearer the middle line than the low one", a, {5, 3}, {low}},
        {"nearer the middle line than the low one, selectable", b, {5, 3}, {mid}},
        {"around all three", a, {-1, -1, 11, 9}, {low, high}},
        {"around all three, selectable", b, {-1, -1, 11, 9}, {low, mid, high}},
    };
    auto run = [&](const std::vector<Pick_case>& table, const char* how) {
        for (const Pick_case& c : table) {
            SCOPED_TRACE(std::string(how) + ": " + c.what);
            Zor_group_rec found;
            const int count = pick_lines(c.vp, c.corners, &found);
            ASSERT_EQ(count, static_cast<int>(c.found.size()));
            for (Zor_object* o : c.found)
                EXPECT_TRUE(found.is_object_present(o));
        }
    };
    run(cases, "by the index");
    for (Stand_in* vp : {a, b})
        vp->model_index().use(false);
    run(cases, "object by object");
    // The model's own entry not selectable either (a pick restricted to a
    // layer): only the sublayer's line is left.
    basic_set_owner_selectable(model_, a, false);
    for (Stand_in* vp : {a, b})
        vp->model_index().use(true);
    run({{"on the low line, the model not selectable", a, {5, 0.5}, {high}},
         {"around all three, the model not selectable", a, {-1, -1, 11, 9}, {high}}},
        "by the index");
}

// A group of changes is marked from its start to its end, whole or in one
// viewport; the 2D viewports draw nothing for it.
TEST_F(D2conStrategy, AGroupOfChangesIsMarkedFromItsStartToItsEnd)
{
    Stand_in* vp = open("d2");
    (void)shown_point(3, 3);
    struct Step {
        std::function<void()> run;
        int event;
        bool in_progress;
    };
    const std::vector<Step> steps = {
        {[] { gra_init_group_of_objects(); }, lavis_ev_init_group_of_objects, true},
        {[] { gra_finished_group_of_objects(); }, lavis_ev_finished_group_of_objects, false},
        {[&] { gra_init_group_of_objects_in_viewport(vp); }, lavis_ev_init_group_of_objects, true},
        {[&] { gra_finished_group_of_objects_in_viewport(vp); }, lavis_ev_finished_group_of_objects, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].run();
        EXPECT_EQ(lavis_strat_event, steps[i].event) << i;
        EXPECT_EQ(lavis_group_in_progress, steps[i].in_progress) << i;
    }
    EXPECT_TRUE(calls().empty());
}
