// Dimensions and texts in a 2D viewport's kept drawing on the test X
// servers (depth 8 and 24): kept whole after their first drawing (their
// lines, arrows and text strokes held with the pens they were drawn with)
// and replayed as a drawing of them shows them; a dimension moved, a text
// edited, the view zoomed or panned, a layer hidden makes the list anew,
// and the picture is again what drawing the objects gives.

#include "gui_harness.h"

#include "bench_drawing.h"
#include "d2_window_viewport.h"
#include "x_drawing_area.h"

#include "v2uru_schema/v2uru_nodes_objects.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_core/s_create.h"
#include "d2con_core/s_drawable_state.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_layer_contents.h"
#include "d2con_display/s_order.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "grs_screen/grs_screen.h"
#include "kex/kex_program.h"
#include "runtime/fut.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compares pictures of three dimensions and a text, read back from the X window of a 2D viewport,
// with what drawing the objects one by one gives. SetUp runs the script, makes the view and
// attaches the viewport; the tests then work through expect_built_and_replayed, which redraws
// twice and draws the objects directly once. The first of those redraws must find no valid list
// and the second a valid one, so a test has to change something between two calls of it. The
// window, the viewport and the pictures share one side length in pixels.
constexpr int side = 200;

using Picture = X_picture;

// Three lines measured by dimensions whose texts are stroked (1.5 units,
// three pixels), a text, all on base points moved by the length "move";
// the text's string is named "words".
const char* const drawing = R"(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
F = "Helvetica"
mv = length_absolute(0)
name(mv, "move")
b = point_relative(o, mv, length_absolute(0))
function len(v)
  return (length_absolute(v))
end
function pt(x, y)
  return (point_relative(b, len(x), len(y)))
end
function seg(p, q)
  return (line_pointpoint(zl, {"solid", 0.35}, "is_limited", p, q))
end
function dim(p, q, at)
  return (measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", F, 0.0, 1.0, len(1.5), angle_absolute(0), {0, 0}, p, q, at, 0))
end
i = 0
while i < 3 do
  p1 = pt(10 + 25 * i, 20 + 20 * i)
  p2 = pt(30 + 25 * i, 20 + 20 * i)
  l = seg(p1, p2)
  m = dim(p1, p2, 6)
  i = i + 1
end
w = string_absolute("Kept 2 and 8")
name(w, "words")
t = text_absolute(F, angle_absolute(0.3), prop_one(), "mnone", "beginv", w, pt(20, 75), len(6))
)";

class AnnotationRedrawX : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        ASSERT_TRUE(x_.open(name, "v2redraw", "V2redraw", side));
        fut_batch = true;
        bench_drawing_setup();
        const std::filesystem::path program = std::filesystem::path(testing::TempDir()) / "annotations.kex";
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before it is run.
        std::ofstream(program) << drawing;
        basket_ = bench_run_drawing(program.c_str());
        ASSERT_NE(basket_, nullptr);
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket_, &n_basic_view));
        ASSERT_NE(view, nullptr);
        vp_ = std::make_unique<D2_window_viewport>(side);
        basic_view_link_make(view).user = basket_->get_owner();
        ASSERT_TRUE(vp_->attach(x_.area, view));
        basic_apply_default_vis_methods(vp_.get());
        // The last three points are a corner of the view and the ends of its vertical and
        // horizontal sides: 100 units over 200 pixels, two pixels a unit. The third line, from x
        // 60 to 80 at y 60, still lies inside.
        vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        for (Zor_object* o : bench_objects_of(basket_, {&n_v2uru_measure, &n_v2uru_text}))
            show(o);
        // The script's loop makes one dimension for each i from 0 to 2; fewer would mean that it
        // stopped early.
        ASSERT_EQ(bench_objects_of(basket_, {&n_v2uru_measure}).size(), 3u);
    }
    // The viewport goes while the window it was attached to still exists. After a skipped SetUp
    // the pointer is null and the reset does nothing.
    void TearDown() override { vp_.reset(); }

    void show(Zor_object* o)
    {
        gra_set_visible(o, vp_.get());
        gra_set_present(o, vp_.get());
        gra_set_shown(o);
    }
    Picture read_back() { return x_read_back(vp_->get_x_display(), vp_->get_x_window(), side); }
    Picture redraw()
    {
        Display* d = vp_->get_x_display();
        // Without the clearing, pixels of an earlier picture could stand in for something this
        // redraw did not draw.
        XClearWindow(d, vp_->get_x_window());
        vp_->redraw_now();
        // Waits until the server has carried out the drawing requests, so that the picture read
        // next is complete.
        XSync(d, False);
        return read_back();
    }
    // The objects of the drawing order drawn one by one without the
    // viewport's list (nothing captured), as a drawing of them does.
    Picture objects_drawn()
    {
        Display* d = vp_->get_x_display();
        XClearWindow(d, vp_->get_x_window());
        std::vector<Zor_object*> drawable;
        // The model and the layers the view shows.
        for (Zor_basket_rec* content : d2con_shown_contents(basket_, vp_.get()))
            for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
                if (d2con_drawable_in(o, vp_.get()))
                    drawable.push_back(o);
        void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
        const zor_boolean was = gra_redraw_in_progress;
        // Set only for the time of the direct drawing and put back to its former value afterwards,
        // so that a later redraw starts from the same state.
        gra_redraw_in_progress = true;
        for (const D2con_draw_item& item : d2con_drawing_order(drawable, false))
            basic_draw_direct(item.object, item.highlighted, false, vp_.get(), &reason);
        // Lines the driver still holds back have to go out before the XSync, or the reference
        // picture could lack them.
        if (grs_screen_rec* driver = vp_->screen_driver())
            driver->flush_lines();
        gra_redraw_in_progress = was;
        XSync(d, False);
        return read_back();
    }
    // An empty first picture gives -1, which fails the checks for 0 as well as those for more than
    // 0, so a read back that gave nothing cannot pass as a match.
    static long differing(const Picture& a, const Picture& b) { return a.empty() ? -1 : x_differing(a, b); }
    static long drawn(const Picture& p)
    {
        // The first pixel is taken as the background. An empty picture gives 0: the loop is not
        // entered, so at(0) is not reached.
        long n = 0;
        for (unsigned long pixel : p)
            n += pixel != p.at(0) ? 1 : 0;
        return n;
    }
    // Built, then replayed: both what drawing the objects shows.
    void expect_built_and_replayed(const std::string& when)
    {
        SCOPED_TRACE(when);
        const Picture built = redraw();
        // The list may be new or made anew here, so the check only rules out a replay.
        EXPECT_NE(vp_->display_list().last(), D2con_display_list::Last::replayed);
        const Picture again = redraw();
        EXPECT_EQ(vp_->display_list().last(), D2con_display_list::Last::replayed);
        EXPECT_EQ(vp_->display_list().live_count(), 0u) << "every dimension and text is kept";
        const Picture reference = objects_drawn();
        // Blank pictures would be equal too; more than 200 pixels off the background show that
        // something was drawn.
        EXPECT_GT(drawn(reference), 200);
        EXPECT_EQ(differing(built, reference), 0);
        EXPECT_EQ(differing(again, reference), 0);
    }
    void set_value(const char* name, const std::function<void(Zor_object*)>& set)
    {
        Zor_object* value = basket_->find_object_by_name(name);
        // On an unknown name the ASSERT leaves only this function. The test goes on with nothing
        // changed.
        ASSERT_NE(value, nullptr) << name;
        set(value);
        // Every live object is evaluated again in basket order, so that the points, dimensions and
        // text built on the value take up its change.
        for (Zor_object* o = basket_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (!o->deleted_on())
                o->eval();
    }

    // Declared before vp_ and therefore destroyed after it, since the viewport is attached to this
    // object's area.
    X_drawing_area x_;
    std::unique_ptr<D2_window_viewport> vp_;
    Zor_basket_rec* basket_ = nullptr;
    Zor_basket_rec* layer_ = nullptr;
};

TEST_P(AnnotationRedrawX, DimensionsAndTextsAreKeptAndReplayedAsTheirDrawingShowsThem)
{
    expect_built_and_replayed("first drawing");
    EXPECT_GE(vp_->display_list().run_count(), 1u);
}

TEST_P(AnnotationRedrawX, AChangeAfterARedrawDrawsTheAnnotationsAnew)
{
    expect_built_and_replayed("first drawing");
    const Picture before = redraw();
    // The changes add up: the zoom is made with the dimensions already moved and the text already
    // edited. The move of 7.5 units is 15 pixels at the first scale; the zoom shows 50 units over
    // 200 pixels, four pixels a unit, and the pan keeps that scale.
    const struct {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"the dimensions and the text moved", [&] { set_value("move", [](Zor_object* o) { d23bs_set_object_value(o, 7.5); }); }},
        {"the text edited", [&] {
             set_value("words", [](Zor_object* o) { d23bs_set_object_value(o, "Edited 333"); });
         }},
        {"zoomed in", [&] { vp_->set_view({0, 0, 1}, {10, 10, 0}, {10, 60, 0}, {60, 10, 0}); }},
        {"panned", [&] { vp_->set_view({0, 0, 1}, {30, 5, 0}, {30, 55, 0}, {80, 5, 0}); }},
    };
    Picture last = before;
    for (const auto& c : changes) {
        c.make();
        expect_built_and_replayed(c.what);
        const Picture now = redraw();
        // Compared with the picture of the step before, not with the first one, so each change has
        // to show by itself.
        EXPECT_GT(differing(now, last), 0) << c.what << ": the change shows";
        last = now;
    }
}

TEST_P(AnnotationRedrawX, ADimensionInAHiddenLayerIsNotReplayed)
{
    // A layer of the model holding one more line and dimension.
    Zor_object* layer = dbm_create_object(basket_, &n_basic_user);
    ASSERT_NE(layer, nullptr);
    layer->get_user_rec()->pick_through = true;
    layer->set_name("annotations");
    layer->close(true, true);
    ASSERT_TRUE(layer->is_layer());
    layer_ = layer->get_user_rec();
    gra_set_owner_visible(layer, vp_.get());
    const std::filesystem::path program = std::filesystem::path(testing::TempDir()) / "layer.kex";
    std::ofstream(program) << R"(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
p1 = point_relative(o, length_absolute(20), length_absolute(90))
p2 = point_relative(o, length_absolute(60), length_absolute(90))
l = line_pointpoint(zl, {"solid", 0.35}, "is_limited", p1, p2)
m = measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, length_absolute(1.5), angle_absolute(0), {0, 0}, p1, p2, 5, 0)
)";
    Zor_basket_rec* active = dbm_get_active_basket();
    // The layer is the active basket while the script runs, so that the new line and dimension
    // land in it. The former basket is put back before the result is checked, as a failing ASSERT
    // leaves the test at once.
    dbm_set_active_basket(layer_);
    const bool ran = kex_run_program_file(program.c_str(), 0, nullptr) == 0;
    dbm_set_active_basket(active);
    ASSERT_TRUE(ran);
    const std::vector<Zor_object*> in_layer = bench_objects_of(layer_, {&n_v2uru_measure});
    ASSERT_EQ(in_layer.size(), 1u);
    show(in_layer[0]);

    expect_built_and_replayed("the layer shown");
    // Used twice: the picture with the layer hidden must differ from it, the one with the layer
    // shown again must equal it.
    const Picture shown = redraw();
    gra_set_owner_not_visible(layer, vp_.get());
    expect_built_and_replayed("the layer hidden");
    const Picture hidden = redraw();
    EXPECT_GT(differing(shown, hidden), 0) << "the layer's dimension is gone";
    gra_set_owner_visible(layer, vp_.get());
    expect_built_and_replayed("the layer shown again");
    EXPECT_EQ(differing(redraw(), shown), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, AnnotationRedrawX, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives the runs the names depth24 and depth8; gtest needs such names
                             // to be unique and free of blanks and punctuation.
                             return "depth" + std::to_string(info.param);
                         });

}  // namespace
