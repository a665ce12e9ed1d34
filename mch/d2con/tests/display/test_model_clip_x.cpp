// A model clip of a 2D viewport on the test X servers (depth 8 and 24):
// what the window shows, less what lies under a text drawn in it, becomes
// the objects of a new model, which is saved and read back.

#include "gui_harness.h"
#include "../core/clip_model_fixture.h"

#include "../core/obj_fixture.h"
#include "d2_window_viewport.h"
#include "x_drawing_area.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/s_mask_window.h"
#include "d2con_display/s_model_clip.h"
#include "d2con_display/s_viewport_plot.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/s_clip_records.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "v2uru_core/v2uru_register.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_var_rec.h"

#include "basic_core/v_view_rec.h"
#include "basic_records/v_dynstring.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "kex/kex_program.h"
#include "pcl/pcl.h"
#include "basic_records/v_boolean.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "frame/g_strategy.h"
#include "file_io/fil_userdefs.h"
#include "grs_screen/grs_screen.h"
#include "grs/grs_font.h"
#include "grs/grs_postscript.h"
#include "zor_test_paths.h"
#include "runtime/fut.h"
#include "frame/zor_viewport_window.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the clip of a 2D window from its single steps up to the whole command, and compares the
// lines, circle and variable left in the new model with coordinates worked out by hand. The
// fixture supplies a source model, a view and a window of 200 by 200 pixels that shows 0 .. 100
// both ways, so two pixels make one unit. A run has to be begun before masks and records are
// handed over, and the target model is read once the run has ended. The clip manager is global
// state shared by the tests, so it is emptied after each of them.
constexpr int side = 200;
constexpr double eps = 1e-6;

// The parameter is the depth of the X server to draw on. Tests put their lines into source_, the
// model the window shows, and clip into another model, so whatever lines_of finds in the target
// came from the run.
class ModelClipX : public ::testing::TestWithParam<int> {
protected:
    // The order matters: the node types are registered before an object is made, and source_
    // becomes the active model before the view is created, because the view goes into whichever
    // basket is active. A failed ASSERT or the skip leaves here at once, and googletest then
    // leaves out the test body but still calls TearDown.
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        ASSERT_TRUE(x_.open(name, "d2clip", "D2clip", side));
        Widget area = x_.area;

        fut_batch = true;
        // The command is the drawing module's.
        v2uru_module_register();
        obj_register();
        pcl_link_units();
        basic_display_install();
        d2con_connect_install();
        fil_connect_object_system();
        source_ = dbm_new_model("shown", "", true, false, nullptr, nullptr);
        ASSERT_NE(source_, nullptr);
        dbm_set_active_basket(source_->get_user_rec());
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(dbm_get_active_basket(), &n_basic_view));
        ASSERT_NE(view, nullptr);
        // The view's record and its link (below) both name the 2D viewport's type. The command
        // refuses a view of another type, which the test of the bad inputs provokes with a 3D one.
        view->record()->vp_type = &n_d2con_d2_viewport;
        view->set_name("shown_view", true);
        vp_ = std::make_unique<D2_window_viewport>(side);
        Basic_view_link& link = basic_view_link_make(view);
        // The link's user decides which model the window shows. It is the source model here; the
        // plot test later points the same field at the clipped model to have that drawn instead.
        link.user = source_->get_user_rec()->get_owner();
        link.vptype = &n_d2con_d2_viewport;
        ASSERT_TRUE(vp_->attach(area, view));
        basic_apply_default_vis_methods(vp_.get());
        // The three corners span the square 0 .. 100 of the plane z = 0. Clipped ends at x = 100
        // or y = 100 in the tests below come from this square, so changing it changes their
        // expected values.
        vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
    }
    // Runs after a skipped or failed SetUp as well, when vp_ may still be null, and resetting an
    // empty pointer does nothing. A test that stops at an ASSERT inside a run leaves the global
    // manager active with its lists filled, so both are cleared here before the next test starts.
    void TearDown() override
    {
        clip_manager_D2con& m = globals_d2con_get_clip_manager();
        m.clear_active();
        m.discard_lists();
        m.clear_lists();
        vp_.reset();
    }
    // The coordinates are offsets from the world's origin. The tests compare them directly with
    // the geometry found in the clipped model, which works as long as that origin lies at (0, 0).
    Zor_object* line(double x1, double y1, double x2, double y2)
    {
        Zor_object* p = d2con_create_point_relative(origin_, x1, y1, false);
        Zor_object* q = d2con_create_point_relative(origin_, x2, y2, false);
        return d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    // A view of the active model of the 2D window's type (or of another)
    // that no window shows, its world square [0, side_of_view] looked at.
    Basic_view* other_view(const char* name, double side_of_view, zor_node_rec* type = &n_d2con_d2_viewport)
    {
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(dbm_get_active_basket(), &n_basic_view));
        // An ASSERT cannot be used in a function that returns a value, so the failure is handed
        // back as null and the caller asserts on it.
        if (view == nullptr)
            return nullptr;
        Basic_view_rec* r = view->record();
        r->vp_type = type;
        const double dir[3] = {0, 0, 1}, rb[3] = {side_of_view, 0, 0}, lt[3] = {0, side_of_view, 0};
        std::copy(dir, dir + 3, r->dir);
        std::copy(rb, rb + 3, r->right_bottom);
        std::copy(lt, lt + 3, r->left_top);
        view->set_name(name, true);
        basic_view_link_known(view);
        return view;
    }
    // The command run as a dialog gives it its inputs; its success.
    bool model_clip(const char* name, Zor_object* view)
    {
        // The action is filled by hand with the three inputs that the program text in a later test
        // passes as model_clip(true, name, view). The local records stay in scope until close has
        // run, and what close returns is the verdict that the tests check.
        Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_v2uru_model_clip);
        EXPECT_NE(a, nullptr);
        if (a == nullptr)
            return false;
        Basic_boolean model;
        model.data = true;
        a->store_value_par(&model, &n_v2uru_model_clip_model);
        Basic_dynstring text;
        text.data = name;
        a->store_value_par(&text, &n_v2uru_model_clip_name);
        a->store_object_par(view, &n_v2uru_model_clip_view);
        return a->close(true, true);
    }

    X_drawing_area x_;
    // Declared after x_ so that it would be destroyed first even without the reset in TearDown:
    // the viewport is attached to the drawing area that x_ owns.
    std::unique_ptr<D2_window_viewport> vp_;
    Zor_object* source_ = nullptr;
    Zor_object* origin_ = nullptr;
};

// The ends of the model's lines, (x1, y1, x2, y2) with x1 <= x2, sorted.
std::vector<std::vector<double>> lines_of(Zor_basket_rec* basket)
{
    // Neither the order of the objects in the basket nor the direction of a line is part of what
    // the tests check. Ends are swapped only if x decreases, so a vertical line keeps its
    // direction: the piece of (20, 90)-(20, 130) has to come out as 20, 90, 20, 100. The expected
    // starts differ clearly in x, so rounding cannot change the sorted order.
    std::vector<std::vector<double>> lines;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        // The walk can also meet objects marked as deleted, which have to be passed over or they
        // would count as pieces.
        if (o->deleted_on() || o->get_main_type() != &n_d2con_line)
            continue;
        const auto* r = dynamic_cast<const D2con_line_rec*>(o->GET_OBJVAL(&n_d2con_line_geo));
        if (r == nullptr)
            continue;
        GDGVector a = r->start_point(), b = r->end_point();
        if (b.x < a.x)
            std::swap(a, b);
        lines.push_back({a.x, a.y, b.x, b.y});
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

Zor_basket_rec* model_named(const char* name)
{
    // Gives null if no model has this name, which callers assert on before they use the basket.
    Zor_object* model = dbm_global_basket()->find_object_by_name_of_type(name, dbm_basic_object_node("user"));
    return model != nullptr ? model->get_user_rec() : nullptr;
}

int models()
{
    int n = 0;
    // The lambda captures nothing, so it can be passed as a plain function pointer, and the
    // counter travels through the void pointer instead. Tests compare counts taken before and
    // after a command, because models made earlier are counted too.
    dbm_global_basket()->traverse_by_type(dbm_basic_object_node("user"), [](Zor_object*, void* d) { ++*static_cast<int*>(d); },
                                          &n);
    return n;
}

int count_of(Zor_basket_rec* basket, zor_node_rec* type)
{
    int n = 0;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        n += !o->deleted_on() && o->get_main_type() == type ? 1 : 0;
    return n;
}

}  // namespace

// Performs the steps of a run by hand, without a redraw: begin, window mask, text mask, line
// records, end. This checks the cutting itself apart from the viewport's drawing, which the later
// tests add.
TEST_P(ModelClipX, TheWindowAndATextFrameCutTheLinesThatBecomeTheNewModel)
{
    // The window shows the view 0 .. 100 in both directions.
    d2con_viewport_mask_window window(vp_.get(), vp_->output().driver);
    // Checks the scale that the numbers below rest on: the lower right pixel (200, 200) is the
    // view point (100, 0), so screen y grows downwards while view y grows upwards.
    double vx = 0, vy = 0;
    window.screen_to_view(side, side, &vx, &vy);
    ASSERT_NEAR(vx, 100, eps);
    ASSERT_NEAR(vy, 0, eps);

    // One line for each case: wholly inside, crossing the right border at x = 100, wholly outside,
    // and inside but crossed by the text's frame. They should leave one, one, no and two pieces.
    std::vector<Zor_object*> lines = {line(10, 10, 40, 40), line(50, 50, 150, 50), line(120, 120, 180, 150),
                                      line(0, 80, 60, 80)};
    for (Zor_object* l : lines)
        ASSERT_NE(l, nullptr);

    Zor_object* target = dbm_new_model("clipped", "", true, false, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    Zor_basket_rec* into = target->get_user_rec();
    ASSERT_TRUE(lines_of(into).empty());
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    // The masks have to come after this call, since adding the window outside an active run leaves
    // the mask list empty.
    d2con_clip_model_begin(into, nullptr);
    m.set_annotations_enabled();

    d2con_clip_add_viewport_window(vp_.get(), vp_->output().driver);
    // A text "T" at the view point (20, 79), four units high.
    const world_2d_rec* world = d2con_world_record_of(d2con_get_first_world());
    ASSERT_NE(world, nullptr);
    d2con_text_description text;
    text.font = "Helvetica";
    text.text = "T";
    // Pixels, not units: x = 40 / 2 = 20, y = (200 - 42) / 2 = 79 and a height of 8 / 2 = 4 units.
    // The line at y = 80 therefore passes through the letter's frame.
    text.x = 40;
    text.y = 42;
    text.height = 8;
    d2con_clip_add_text_area(*world, window, text);
    ASSERT_EQ(m.area_list.count(), 2);

    clip_list drawn;
    for (Zor_object* l : lines)
        ASSERT_TRUE(d2con_clip_value_record(*l->GET_OBJVAL(&n_d2con_line_geo), drawn, true));
    drawn.clear();  // the run's result list holds them
    // Has to come before the target is read: the pieces are looked for in the new model only after
    // the run has ended.
    d2con_clip_model_end();

    // The frame reaches 0.6 beyond the text on either side. The line along y = 80 thus stops at 20
    // - 0.6 = 19.4 and goes on at 20 plus the width of the T at height 4 plus 0.6.
    const double right = 20 + grs_font_text_width("Helvetica", "T") * 4 + 0.6;
    std::vector<std::vector<double>> want = {
        {0, 80, 20 - 0.6, 80}, {10, 10, 40, 40}, {50, 50, 100, 50}, {right, 80, 60, 80}};
    std::sort(want.begin(), want.end());
    std::vector<std::vector<double>> made = lines_of(into);
    ASSERT_EQ(made.size(), want.size());

    Zor_basket_rec* loaded = clip_saved_and_read(into);
    ASSERT_NE(loaded, nullptr);
    std::vector<std::vector<double>> read = lines_of(loaded);
    ASSERT_EQ(read.size(), want.size());
    // The model in memory and the one read back from its file must both match. Their sizes were
    // asserted above, so the indices stay in range.
    for (const std::vector<std::vector<double>>* got : {&made, &read})
        for (size_t i = 0; i < want.size(); ++i)
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR((*got)[i][k], want[i][k], eps) << "line " << i << " value " << k;
}

// A hiding redraw inside a clip run masks the outside of the window before
// it draws; another redraw, or one outside a run, adds no mask.
TEST_P(ModelClipX, AHidingRedrawInAClipRunMasksWhatLiesOutsideTheWindow)
{
    Zor_object* crossing = line(50, 50, 150, 50);
    ASSERT_NE(crossing, nullptr);
    Zor_object* target = dbm_new_model("masked", "", true, false, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    Zor_basket_rec* into = target->get_user_rec();
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    const uint16_t flags = vp_->output().flags;
    // Confirms that the flag starts out cleared; otherwise the step below that expects no mask
    // without it would test nothing.
    ASSERT_EQ(flags & d2con_out_hiding, 0);

    vp_->output().flags = flags | d2con_out_hiding;
    vp_->redraw_now();
    EXPECT_EQ(m.area_list.count(), 0) << "outside a run";
    d2con_clip_model_begin(into, nullptr);
    vp_->output().flags = flags;
    vp_->redraw_now();
    EXPECT_EQ(m.area_list.count(), 0) << "without the hiding flag";
    vp_->output().flags = flags | d2con_out_hiding;
    vp_->redraw_now();
    // Put back before the assertions, which may leave the test early.
    vp_->output().flags = flags;
    ASSERT_EQ(m.area_list.count(), 1);
    EXPECT_NE(m.get_window_area(), nullptr);

    clip_list drawn;
    // The line is handed to the run directly, so the one piece expected below shows that the mask
    // added by the redraw does the cutting: 50 .. 150 ends at x = 100.
    ASSERT_TRUE(d2con_clip_value_record(*crossing->GET_OBJVAL(&n_d2con_line_geo), drawn, true));
    drawn.clear();
    d2con_clip_model_end();
    const std::vector<std::vector<double>> made = lines_of(into);
    ASSERT_EQ(made.size(), 1u);
    const std::vector<double> want = {50, 50, 100, 50};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(made[0][k], want[k], eps) << k;
}

// The model clip of the window as one call: the window's own redraw cuts
// the lines and the circle at its border, the new model holds the pieces,
// and its plot (PostScript rendered with Ghostscript) shows them and
// nothing of what lay outside.
TEST_P(ModelClipX, TheModelClipOfTheWindowMakesAModelWhosePlotShowsTheWindowsPieces)
{
    // A full circle about (90, 40) with radius 20 reaches x = 110 and stays within y = 20 .. 60,
    // so only the right border cuts it. Its start at angle 0, the point (110, 40), lies in the
    // part cut away, so what remains is a single arc.
    GDGArc arc;
    arc.set(GDGVector(90, 40, 0.0), 20, 0.0, 0.0, 6.283185307179586);
    for (Zor_object* o : {line(10, 10, 40, 40), line(50, 50, 150, 50), line(20, 90, 20, 130),
                          d2con_create_circle_of_arc(arc, d2con_get_first_world(), d2con_get_zero_length(),
                                                     nullptr, nullptr)}) {
        ASSERT_NE(o, nullptr);
        // The window's own redraw feeds this run, so an object has to be visible in the viewport
        // to be clipped.
        gra_set_visible(o, vp_.get());
    }
    Zor_object* target = dbm_new_model("window_clip", "", true, false, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    Zor_basket_rec* into = target->get_user_rec();
    dbm_set_active_basket(source_->get_user_rec());
    const uint16_t flags = vp_->output().flags;
    // Makes the whole run in one call. It has to leave the viewport's flags as they were and the
    // manager inactive, or the next redraw would still hide or clip.
    ASSERT_TRUE(d2con_model_clip_window(vp_.get(), into, nullptr));
    EXPECT_EQ(vp_->output().flags, flags);
    EXPECT_FALSE(globals_d2con_get_clip_manager().is_active());

    const std::vector<std::vector<double>> want = {{10, 10, 40, 40}, {20, 90, 20, 100}, {50, 50, 100, 50}};
    const std::vector<std::vector<double>> made = lines_of(into);
    ASSERT_EQ(made.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(made[i][k], want[i][k], eps) << "line " << i << " value " << k;
    int circles = 0;
    for (Zor_object* o = into->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (o->deleted_on() || o->get_main_type() != &n_d2con_circle)
            continue;
        const auto* c = dynamic_cast<const D2con_cir_rec*>(o->GET_OBJVAL(&n_d2con_circle_geo));
        ASSERT_NE(c, nullptr);
        ++circles;
        EXPECT_TRUE(c->arc);
        // Parameters 0 and 1 are the two ends of the arc. Both lie on the border x = 100, at y =
        // 40 plus and minus the root of 20² - 10², about 57.3 and 22.7.
        for (const double t : {0.0, 1.0})
            EXPECT_NEAR(c->point_at(t).x, 100, eps);
    }
    EXPECT_EQ(circles, 1);

    // The viewport shows the new model and plots it.
    Basic_view* view = vp_->get_corresponding_view();
    ASSERT_NE(view, nullptr);
    basic_view_link_make(view).user = into->get_owner();
    grs_postscript_rec ps("model_clip_ps", "cps", 255, true);
    ASSERT_TRUE(ps.open("model_clip.cps", side, side, nullptr, 1, 0, 0, ""));
    ASSERT_TRUE(d2con_draw_viewport_to(vp_.get(), &ps));
    // Closed before Ghostscript starts, so that the file is complete when it is read.
    ps.close();
    const std::vector<std::string> command = {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray",
                                              "-r30", "-sOutputFile=model_clip.png", "model_clip.cps"};
    std::string err;
    const int status = gui::run_tool(command, "", nullptr, 60.0, &err);
    ASSERT_EQ(status, 0) << gui::tool_failure(command, status, err);
    gui::Image image;
    std::string why;
    ASSERT_TRUE(gui::read_png("model_clip.png", image, &why)) << why;
    // Both depths are compared with the same reference image, as the plot is PostScript and not a
    // copy of the screen. The depth appears only in the name given to the comparison.
    EXPECT_TRUE(gui::matches_reference(image, std::string(ZOR_TEST_DATA) + "/references/model_clip_ps.png",
                                       "model_clip_ps_" + std::to_string(GetParam()), 16, 16));
}

// The command from a program: the window's pieces and the variable it
// shows become the objects of the named model, which is saved and read
// back; the shown model stays the active one.
TEST_P(ModelClipX, TheCommandFromAProgramMakesTheNamedModelOfTheWindowsPieces)
{
    // Makes a variable "w" with the value 42 at (60, 70) and prints whether it is valid, so that a
    // failure shows up here and not later as a variable that was not clipped.
    const char* const make = R"kex(o = search_obj("origin", model())
w = variable_oflength(length_absolute(3), length_absolute(42), point_relative(o, length_absolute(60), length_absolute(70)), string_absolute("w"))
`made ` [valid(w)] nl
)kex";
    std::string out = obj_printed([&] { EXPECT_EQ(kex_run_program_text(make), 0); });
    ASSERT_NE(out.find("made true"), std::string::npos) << out;
    for (Zor_object* o : {line(10, 10, 40, 40), line(50, 50, 150, 50), line(20, 90, 20, 130)})
        ASSERT_NE(o, nullptr);
    Zor_basket_rec* shown = source_->get_user_rec();
    // Walks the whole basket because the variable was made by the program and no pointer to it is
    // at hand.
    for (Zor_object* o = shown->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        gra_set_visible(o, vp_.get());
    const int before = models();

    const std::string name = "from_program_" + std::to_string(GetParam());
    // The text printed after the command shows that the program went on past it. The depth in the
    // model's name keeps the two instances of this test apart, since a name in use is refused.
    const std::string clip = "model_clip(true, \"" + name + "\", search_obj(\"shown_view\", model()))\n`clipped` nl\n";
    out = obj_printed([&] { EXPECT_EQ(kex_run_program_text(clip.c_str()), 0); });
    EXPECT_NE(out.find("clipped"), std::string::npos) << out;
    EXPECT_EQ(dbm_get_active_basket(), shown);
    EXPECT_EQ(models(), before + 1) << out;
    Zor_basket_rec* into = model_named(name.c_str());
    ASSERT_NE(into, nullptr);
    EXPECT_FALSE(globals_d2con_get_clip_manager().is_active());
    // The new model's object has its flag 8 (valid) cleared.
    EXPECT_FALSE(into->get_owner()->get_flag(flag_valid));

    const std::vector<std::vector<double>> want = {{10, 10, 40, 40}, {20, 90, 20, 100}, {50, 50, 100, 50}};
    Zor_basket_rec* loaded = clip_saved_and_read(into);
    ASSERT_NE(loaded, nullptr);
    for (Zor_basket_rec* model : {into, loaded}) {
        const std::vector<std::vector<double>> made = lines_of(model);
        ASSERT_EQ(made.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(made[i][k], want[i][k], eps) << "line " << i << " value " << k;
        // Asserted before the walk: without a variable in the model the checks inside the loop
        // would never run and the test would pass unnoticed.
        ASSERT_EQ(count_of(model, &n_d2con_variable), 1);
        for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            if (o->deleted_on() || o->get_main_type() != &n_d2con_variable)
                continue;
            const auto* v = dynamic_cast<const D2con_var_rec*>(o->GET_OBJVAL(&n_d2con_variable_geo));
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->var_name, "w");
            EXPECT_NEAR(v->value, 42, eps);
            EXPECT_NEAR(v->position.x, 60, eps);
            EXPECT_NEAR(v->position.y, 70, eps);
        }
    }
}

// A view that no window shows is shown by the window of the model for the
// run (its square of 50 cuts the line at 50), and the window shows its own
// view again afterwards.
TEST_P(ModelClipX, AViewNoWindowShowsIsBorrowedForTheRunAndTheWindowsOwnComesBack)
{
    // The line runs past both squares. An end at x = 50 shows that the borrowed view did the
    // cutting, as the window's own view would have cut at 100.
    Zor_object* crossing = line(10, 10, 150, 10);
    ASSERT_NE(crossing, nullptr);
    gra_set_visible(crossing, vp_.get());
    Basic_view* own = vp_->get_corresponding_view();
    Basic_view* half = other_view("half_view", 50);
    ASSERT_NE(half, nullptr);

    const std::string name = "borrowed_" + std::to_string(GetParam());
    ASSERT_TRUE(model_clip(name.c_str(), half));
    Zor_basket_rec* into = model_named(name.c_str());
    ASSERT_NE(into, nullptr);
    const std::vector<std::vector<double>> made = lines_of(into);
    ASSERT_EQ(made.size(), 1u);
    const std::vector<double> want = {10, 10, 50, 10};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(made[0][k], want[k], eps) << k;

    EXPECT_EQ(vp_->get_corresponding_view(), own);
    // Finding the old view object again is not enough: the lower right pixel has to map to x = 100
    // once more, not to the 50 of the borrowed view.
    d2con_viewport_mask_window window(vp_.get(), vp_->output().driver);
    double vx = 0, vy = 0;
    window.screen_to_view(side, side, &vx, &vy);
    EXPECT_NEAR(vx, 100, eps) << "the window's own view";
}

// Each bad input: its message, the command fails, no model is made and
// the shown model stays active.
TEST_P(ModelClipX, BadInputsAreRefusedWithTheirMessageAndMakeNoModel)
{
    Zor_object* l = line(10, 10, 40, 40);
    ASSERT_NE(l, nullptr);
    gra_set_visible(l, vp_.get());
    Zor_object* shown_view = vp_->get_corresponding_view();
    Basic_view* of_3d = other_view("view_3d", 100, &n_basic_x_3d_viewport);
    ASSERT_NE(of_3d, nullptr);
    Zor_object* other = dbm_new_model("not_shown", "", true, false, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    Zor_basket_rec* shown = source_->get_user_rec();
    struct Case {
        const char* what;
        const char* name;
        Zor_object* view;
        Zor_basket_rec* active;
        const char* message;
    };
    const char* const not_2d = "The action 'model_clip' requires a view object of type '2D-Window'";
    // Each row breaks one condition and keeps the others in order, so the message can be traced to
    // it. The last row makes a model active that no window shows, while the view itself is a valid
    // one.
    const Case cases[] = {
        {"a view of another type", "b", of_3d, shown, not_2d},
        {"no name", "", shown_view, shown, "No name was specified"},
        {"a name in use", "not_shown", shown_view, shown, "A model named 'not_shown' exists already"},
        {"no window shows the active model", "c", shown_view, other->get_user_rec(),
         "The active model is not visualised in any window of type '2D-Window'.\nAction aborted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbm_set_active_basket(c.active);
        const int before = models();
        obj_collect_messages();
        EXPECT_FALSE(model_clip(c.name, c.view));
        obj_stop_collecting();
        EXPECT_EQ(models(), before);
        EXPECT_EQ(dbm_get_active_basket(), c.active);
        // The expected text may be part of a longer message or one of several, so any reported
        // message that contains it will do.
        const std::vector<std::string>& said = obj_reported();
        EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                [&](const std::string& m) { return m.find(c.message) != std::string::npos; }))
            << (said.empty() ? std::string("nothing reported") : said.front());
        EXPECT_FALSE(globals_d2con_get_clip_manager().is_active());
    }
    // The last case left the other model active, so the shown one is made active again.
    dbm_set_active_basket(shown);
    EXPECT_EQ(vp_->get_corresponding_view(), shown_view);
}

// Gives the instances the suffixes depth8 and depth24. A depth without a server is skipped by
// SetUp and does not fail.
INSTANTIATE_TEST_SUITE_P(Depths, ModelClipX, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });
