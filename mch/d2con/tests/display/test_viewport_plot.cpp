// A 2D viewport without a window drawn through an output driver, as the
// plot and fit commands draw it: every object it shows, the figures in
// window pixels, the output record and the objects' marks as they were
// afterwards; and the clipped drawing of window figures during a clip run.

#include <gtest/gtest.h>

#include "../core/clip_fixture.h"
#include "../core/obj_fixture.h"
#include "d2_offscreen_viewport.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_annotation_pass.h"
#include "d2con_display/s_clip_draw.h"
#include "d2con_display/s_clip_plot.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_mask_window.h"
#include "d2con_display/s_order.h"
#include "d2con_display/s_plot_segments.h"
#include "d2con_display/s_viewport_plot.h"

#include "basic_core/o_view.h"
#include "basic_records/v_boolean.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/s_settings.h"
#include "d2con_display/s_draw_areas.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"
#include "d2con_values/s_plane_parts.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_var_rec.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "grs/grs_font.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "d2con_core/s_clip_records.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_configure.h"
#include "d23bs_core/s_plot_view.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "grs/grs_clip_plot.h"
#include "grs/grs_drawfull.h"
#include "grs/grs_drivers.h"
#include "grs/grs_postscript.h"
#include "d23bs_values/v_styletype_rec.h"
#include "gdglib/gdg_records.h"
#include "runtime/fut.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <memory>
#include <vector>

namespace {

struct Segment {
    Point a, b;
};

// Keeps the lines and arcs it is given, in window pixels.
class Recording_driver : public grs_rec {
public:
    Recording_driver() : grs_rec("recording", "rec", 0) {}
    void line(const Point* a, const Point* b) override
    {
        lines.push_back({*a, *b});
        line_widths.push_back(width);
    }
    void set_line_width(double w) override { width = w; }
    void arc_3p(const Point* c, const Point* s, const Point* e) override { arcs.push_back({*c, *s, *e}); }
    void fill_arc(const Point* c, double r, uint8_t) override { circles.push_back({c->x, c->y, r}); }
    void fill_polygon(const Point* p, int32_t n, int32_t) override { polygons.emplace_back(p, p + n); }
    struct Arc {
        Point centre, start, end;
    };
    struct Circle {
        double x, y, r;
    };
    std::vector<Segment> lines;
    std::vector<double> line_widths;  // the pen's width for each line
    double width = 0;
    std::vector<Arc> arcs;
    std::vector<Circle> circles;
    std::vector<std::vector<Point>> polygons;
};

double length(const Segment& s) { return std::hypot(s.b.x - s.a.x, s.b.y - s.a.y); }

class ViewportPlot : public ::testing::Test {
protected:
    void SetUp() override
    {
        fut_batch = true;
        obj_register();
        grs_register_drivers();
        basic_display_install();
        d2con_connect_install();
        basket_ = dbm_get_active_basket();
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket_, &n_basic_view));
        ASSERT_NE(view, nullptr);
        basic_view_link_make(view).user = basket_->get_owner();
        // 400 x 300 pixels, four a unit.
        vp_ = std::make_unique<D2_offscreen_viewport>(view, 400, 300, 4);
        basic_apply_default_vis_methods(vp_.get());
        // What earlier tests of the process made stays out.
        for (Zor_object* o = basket_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            o->set_deleted();
    }
    // A model clip run into the new model `name`, the shown model active
    // again, the window drawn with its hiding redraw while it lasts; none
    // when the model cannot be made.
    Zor_basket_rec* begin_clip_run(const char* name)
    {
        Zor_object* target = dbm_new_model(name, "", true, false, nullptr, nullptr);
        if (target == nullptr)
            return nullptr;
        Zor_basket_rec* into = target->get_user_rec();
        dbm_set_active_basket(basket_);
        clip_flags_ = vp_->output().flags;
        d2con_clip_model_begin(into, nullptr);
        vp_->output().flags = static_cast<uint16_t>(clip_flags_ | d2con_out_all_visible | d2con_out_hiding |
                                                    d2con_out_descending);
        return into;
    }
    void end_clip_run()
    {
        vp_->output().flags = clip_flags_;
        d2con_clip_model_end();
    }
    Zor_object* point(double x, double y) { return d2con_create_point_relative(origin_, x, y, false); }
    Zor_object* line(double x1, double y1, double x2, double y2)
    {
        Zor_object* l = d2con_create_line_pointpoint(point(x1, y1), point(x2, y2), nullptr, nullptr, nullptr, nullptr,
                                                     nullptr);
        EXPECT_NE(l, nullptr);
        if (l != nullptr)
            gra_set_visible(l, vp_.get());
        return l;
    }

    // A shown variable "w" of value 42 whose text starts at the world point.
    D2con_variable* variable(double x, double y)
    {
        auto* v = dynamic_cast<D2con_variable*>(dbm_create_object(basket_, &n_d2con_variable));
        EXPECT_NE(v, nullptr);
        if (v == nullptr)
            return nullptr;
        {
            Zor_key key;
            D2con_var_rec* r = v->access_geo(key);
            r->kind = 'r';
            r->value = 42;
            r->var_name = "w";
            r->text_height = 3;
            r->position = GDGVector(x, y, 0);
            r->world = d2con_get_first_world();
            v->update_geo(key, false);
        }
        v->close(true, true);
        gra_set_visible(v, vp_.get());
        return v;
    }

    Zor_basket_rec* basket_ = nullptr;
    Zor_object* origin_ = nullptr;
    std::unique_ptr<D2_offscreen_viewport> vp_;
    uint16_t clip_flags_ = 0;
};

}  // namespace

// The plot view is the 2D module's; the objects come through the driver
// in window pixels; one outside the window is left out of a plot and
// measured by the extent driver; the record, the flags and the marks stay.
TEST_F(ViewportPlot, AViewportWithoutWindowDrawsItsModelThroughTheDriverAndKeepsItsRecord)
{
    EXPECT_TRUE(d23bs_plot_view().can_plot(vp_.get()));
    Zor_object* inside = line(0, 10, 50, 10);
    Zor_object* outside = line(200, 10, 300, 10);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(outside, nullptr);
    const uint32_t state_before = outside->graphic_state();
    grs_rec* screen_before = vp_->output().driver;
    const uint16_t flags_before = vp_->output().flags;

    Recording_driver plot;
    d23bs_plot_view().draw_plot(vp_.get(), &plot);
    ASSERT_EQ(plot.lines.size(), 1u);
    EXPECT_NEAR(plot.lines[0].a.x, 0, 1e-9);
    EXPECT_NEAR(plot.lines[0].a.y, 260, 1e-9);
    EXPECT_NEAR(length(plot.lines[0]), 200, 1e-9);
    EXPECT_EQ(vp_->output().driver, screen_before);
    EXPECT_EQ(vp_->output().flags, flags_before);
    EXPECT_FALSE(vp_->plotting());
    EXPECT_EQ(outside->graphic_state(), state_before);

    auto* extent = dynamic_cast<grs_drawfull_rec*>(grs_set_device("drawfull"));
    ASSERT_NE(extent, nullptr);
    ASSERT_TRUE(extent->open("", 297, 210, nullptr, 1, 0, 0, nullptr));
    d23bs_plot_view().draw_plot(vp_.get(), extent);
    EXPECT_NEAR(extent->get_max().x, 1200, 1e-9);
    EXPECT_EQ(vp_->output().driver, screen_before);
}

// A full circle is plotted when its box reaches into the window (100 x 75
// units, y up) and left out when it ends just short of an edge.
TEST_F(ViewportPlot, AFullCircleIsPlottedExactlyWhenItsBoxReachesIntoTheWindow)
{
    struct Case {
        double x, y, r;
        bool plotted;
    };
    const Case cases[] = {{-3, 30, 4, true},  {-5, 30, 4, false}, {50, 80, 6, true},  {50, 82, 6, false},
                          {104, 30, 5, true}, {106, 30, 5, false}, {50, -3, 4, true}, {50, -5, 4, false}};
    std::vector<const Case*> expected;
    for (const Case& c : cases) {
        GDGArc arc;
        arc.set(GDGVector(c.x, c.y, 0.0), c.r, 0.0, 0.0, 6.283185307179586);
        Zor_object* circle =
            d2con_create_circle_of_arc(arc, d2con_get_first_world(), d2con_get_zero_length(), nullptr, nullptr);
        ASSERT_NE(circle, nullptr);
        gra_set_visible(circle, vp_.get());
        if (c.plotted)
            expected.push_back(&c);
    }
    Recording_driver plot;
    d23bs_plot_view().draw_plot(vp_.get(), &plot);
    ASSERT_EQ(plot.circles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(plot.circles[i].x, 4 * expected[i]->x, 1e-9);
        EXPECT_NEAR(plot.circles[i].y, 300 - 4 * expected[i]->y, 1e-9);
        EXPECT_NEAR(plot.circles[i].r, 4 * expected[i]->r, 1e-9);
    }
}

namespace {

// A PostScript driver that counts the batches of segments it is given.
class Counting_postscript : public grs_postscript_rec {
public:
    explicit Counting_postscript(const char* name) : grs_postscript_rec(name, "cnt", 255, true) {}
    void segments(const Point* ends, int32_t n) override
    {
        ++batches;
        given += n;
        grs_postscript_rec::segments(ends, n);
    }
    int batches = 0;
    int given = 0;
};

// The file without its header lines that name the file and the time.
std::string plotted_text(const std::string& path)
{
    std::ifstream in(path);
    std::string line, text;
    while (std::getline(in, line))
        if (line.rfind("%%Title", 0) != 0 && line.rfind("%%CreationDate", 0) != 0 && line.find(") show") == line.npos)
            text += line + "\n";
    return text;
}

}  // namespace

// Lines one after the other reach the driver together while their pen
// stays; pens that change between them, circles among them and the long
// path's breaks give the file that the lines drawn one by one give.
TEST_F(ViewportPlot, LinesInARowGoToThePlotTogetherAndWriteWhatLineByLineWrites)
{
    D23bs_styletype_rec styles[3];
    styles[0].set_thickness(0.35);
    styles[1].set_thickness(0.25);
    styles[1].set_style(2);
    styles[2].set_thickness(0.5);
    int lines = 0;
    for (int i = 0; i < 1200; ++i) {
        const double x = (i * 7) % 90, y = (i * 13) % 70;
        if (i % 50 == 25) {
            GDGArc arc;
            arc.set(GDGVector(x + 5, y + 2, 0.0), 2.0, 0.0, 0.0, 6.283185307179586);
            Zor_object* c =
                d2con_create_circle_of_arc(arc, d2con_get_first_world(), d2con_get_zero_length(), nullptr, nullptr);
            ASSERT_NE(c, nullptr);
            gra_set_visible(c, vp_.get());
        }
        const int style = i % 10 < 7 ? 0 : i % 10 < 9 ? 1 : 2;
        Zor_object* l = d2con_create_line_pointpoint(point(x, y), point(x + 9, y + 4), nullptr, nullptr,
                                                     d2con_get_zero_length(), &styles[style], nullptr);
        ASSERT_NE(l, nullptr);
        gra_set_visible(l, vp_.get());
        ++lines;
    }
    const std::string dir = ::testing::TempDir();
    const std::string one_by_one = dir + "/lines_one_by_one.cps", together = dir + "/lines_together.cps";
    Counting_postscript by_line("one_by_one_ps"), counting("together_ps");
    D2con_plot_segments::use(false);
    ASSERT_TRUE(by_line.open(one_by_one.c_str(), 297, 420, nullptr, 1, 0, 0, ""));
    ASSERT_TRUE(d2con_draw_viewport_to(vp_.get(), &by_line));
    by_line.close();
    D2con_plot_segments::use(true);
    EXPECT_EQ(by_line.batches, 0);
    ASSERT_TRUE(counting.open(together.c_str(), 297, 420, nullptr, 1, 0, 0, ""));
    ASSERT_TRUE(d2con_draw_viewport_to(vp_.get(), &counting));
    counting.close();
    const std::string expected = plotted_text(one_by_one);
    EXPECT_NE(expected.find("dashed"), std::string::npos);
    EXPECT_NE(expected.find(" arc"), std::string::npos);
    EXPECT_EQ(plotted_text(together), expected);
    EXPECT_EQ(counting.given, lines);
    EXPECT_GT(counting.batches, 0);
    EXPECT_LT(counting.batches, lines / 2);
}

// The points a plot leaves out are passed by without their drawing method:
// the file is the one their methods give, with the lines in the same
// batches.
TEST_F(ViewportPlot, PointsPassedByGiveTheFileTheirMethodsGive)
{
    gra_set_visible(origin_, vp_.get());
    int lines = 0;
    for (int i = 0; i < 300; ++i) {
        const double x = (i * 7) % 90, y = (i * 13) % 70;
        Zor_object* a = point(x, y);
        Zor_object* b = point(x + 9, y + 4);
        gra_set_visible(a, vp_.get());
        gra_set_visible(b, vp_.get());
        Zor_object* l = d2con_create_line_pointpoint(a, b, nullptr, nullptr, d2con_get_zero_length(), nullptr, nullptr);
        ASSERT_NE(l, nullptr);
        gra_set_visible(l, vp_.get());
        ++lines;
        if (i % 40 == 0)
            gra_set_visible(point(x + 1, y + 1), vp_.get());
    }
    const std::string dir = ::testing::TempDir();
    const std::string each = dir + "/points_each.cps", passed = dir + "/points_passed.cps";
    Counting_postscript by_method("points_each_ps"), passing("points_passed_ps");
    d2con_plot_pass_left_out(false);
    ASSERT_TRUE(by_method.open(each.c_str(), 297, 420, nullptr, 1, 0, 0, ""));
    const bool drawn_each = d2con_draw_viewport_to(vp_.get(), &by_method);
    by_method.close();
    d2con_plot_pass_left_out(true);
    ASSERT_TRUE(drawn_each);
    ASSERT_TRUE(passing.open(passed.c_str(), 297, 420, nullptr, 1, 0, 0, ""));
    ASSERT_TRUE(d2con_draw_viewport_to(vp_.get(), &passing));
    passing.close();
    const std::string expected = plotted_text(each);
    EXPECT_NE(expected.find("lineto"), std::string::npos);
    EXPECT_EQ(plotted_text(passed), expected);
    EXPECT_EQ(by_method.given, lines);
    EXPECT_EQ(passing.given, lines);
    EXPECT_EQ(passing.batches, by_method.batches);
    // The points were in the plot's way.
    int points = 0;
    for (const D2con_draw_item& item : vp_->display_list().drawing_order(vp_.get(), basket_))
        points += item.object != nullptr && item.object->get_main_type() == &n_d2con_point;
    EXPECT_GT(points, 2 * lines);
}

// Without masks a window line is drawn whole; a mask takes out what lies
// under it; with the driver's clip flag only the window area counts, and
// the flag is set again after the pieces were drawn.
TEST_F(ViewportPlot, ClippedWindowLinesLeaveTheGapsOfTheMasksOrOfTheWindowArea)
{
    Recording_driver plot;
    const D2con_plot_output output(vp_.get(), &plot, false);
    clip_run run;
    run.manager.set_world(d2con_get_first_world());

    // Pixels (0, 260) .. (400, 260): the model's y = 10 from x = 0 to 100.
    d2con_clip_draw_line(run.manager, vp_.get(), {0, 260}, {400, 260});
    ASSERT_EQ(plot.lines.size(), 1u);
    EXPECT_NEAR(length(plot.lines[0]), 400, 1e-6);

    plot.lines.clear();
    clip_add_mask(run.manager, 40, 0, 60, 20);  // a text frame over the middle
    d2con_clip_draw_line(run.manager, vp_.get(), {0, 260}, {400, 260});
    ASSERT_EQ(plot.lines.size(), 2u);
    EXPECT_NEAR(length(plot.lines[0]) + length(plot.lines[1]), 320, 1e-6);

    plot.lines.clear();
    d2con_clip_draw_line(run.manager, vp_.get(), {180, 260}, {220, 260});  // wholly under it
    EXPECT_TRUE(plot.lines.empty());

    // From the driver: the mask is ignored, the window area keeps x 0 .. 25.
    run.manager.window_area = clip_rectangle_part(0, 0, 25, 50);
    grs_clip_plotting = 1;
    d2con_clip_draw_line(run.manager, vp_.get(), {0, 260}, {400, 260});
    EXPECT_EQ(grs_clip_plotting, 1);
    grs_clip_plotting = 0;
    ASSERT_EQ(plot.lines.size(), 1u);
    EXPECT_NEAR(length(plot.lines[0]), 100, 1e-6);
}

// Arcs and circles are cut as lines are; a circle of radius 0 and a
// degenerate triangle draw at most their outline; a filled triangle adds
// strokes inside its outline at the fill spacing.
TEST_F(ViewportPlot, ClippedArcsCirclesAndTrianglesDrawTheirVisiblePieces)
{
    Recording_driver plot;
    const D2con_plot_output output(vp_.get(), &plot, false);
    clip_run run;
    run.manager.set_world(d2con_get_first_world());
    clip_add_mask(run.manager, 40, 0, 60, 60);  // over the right half of the circle round (40, 30)

    // Radius 10 units = 40 pixels around the model point (40, 30) = pixel (160, 180).
    d2con_clip_draw_circle(run.manager, vp_.get(), {160, 180}, 40);
    ASSERT_EQ(plot.arcs.size(), 1u);
    const auto& half = plot.arcs[0];
    EXPECT_NEAR(half.centre.x, 160, 1e-6);
    EXPECT_NEAR(std::hypot(half.start.x - 160, half.start.y - 180), 40, 1e-6);
    // The left half: from the top (160, 140) counterclockwise to the bottom.
    EXPECT_NEAR(half.start.x, 160, 1e-6);
    EXPECT_NEAR(half.start.y, 140, 1e-6);
    EXPECT_NEAR(half.end.y, 220, 1e-6);

    plot.arcs.clear();
    d2con_clip_draw_arc(run.manager, vp_.get(), {40, 180}, {80, 180}, {40, 140});  // a quarter left of the mask
    EXPECT_EQ(plot.arcs.size(), 1u);

    plot.arcs.clear();
    d2con_clip_draw_circle(run.manager, vp_.get(), {40, 180}, 0);
    EXPECT_LE(plot.arcs.size(), 1u);

    plot.lines.clear();
    d2con_clip_draw_filled_triangle(run.manager, vp_.get(), {0, 0}, {20, 0}, {40, 0}, true);
    EXPECT_LE(plot.lines.size(), 3u);

    plot.lines.clear();
    d2con_clip_draw_filled_triangle(run.manager, vp_.get(), {0, 100}, {40, 100}, {0, 60}, false);
    EXPECT_EQ(plot.lines.size(), 3u);
    plot.lines.clear();
    d2con_clip_draw_filled_triangle(run.manager, vp_.get(), {0, 100}, {40, 100}, {0, 60}, true);
    // Strokes about a pixel apart across a triangle 40 pixels high.
    EXPECT_GT(plot.lines.size(), 3u + 20u);
    for (const Segment& s : plot.lines)
        for (const Point& p : {s.a, s.b}) {
            EXPECT_GE(p.x, -1e-6);
            EXPECT_GE(p.y, 60 - 1e-6);
            EXPECT_LE(p.x + (100 - p.y), 40 + 1e-6);
        }
}

// The flag is set around an annotation's drawing only in a run that
// clips annotations with its source world set; the window is named and
// both are given back.
TEST_F(ViewportPlot, TheDriverClipFlagIsSetOnlyInARunThatClipsAnnotations)
{
    D2con_world_rec* source = reinterpret_cast<D2con_world_rec*>(this);  // only compared
    const struct {
        const char* why;
        bool active, annotations, source_set, model_clip;
        bool on;
    } cases[] = {
        {"a plot run", true, true, true, false, true},
        {"a model clip (image texts on)", true, true, true, true, true},
        {"no run", false, true, true, false, false},
        {"annotations left alone", true, false, true, false, false},
        {"no source world", true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clip_manager_D2con manager;
        if (c.active)
            manager.set_active();
        if (!c.annotations)
            manager.clear_annotations_enabled();
        if (c.source_set)
            manager.set_source_world(source);
        manager.set_mode(c.model_clip);
        grs_clip_window = &manager;
        {
            const D2con_clip_plotting scope(manager, vp_.get());
            EXPECT_EQ(scope.on(), c.on);
            EXPECT_EQ(grs_clip_plotting, c.on ? 1 : 0);
            EXPECT_EQ(grs_clip_window, c.on ? static_cast<void*>(vp_.get()) : static_cast<void*>(&manager));
        }
        EXPECT_EQ(grs_clip_plotting, 0);
        EXPECT_EQ(grs_clip_window, static_cast<void*>(&manager));
    }
    grs_clip_window = nullptr;
}

// The HP-GL driver of a plot run, its flag set, hands a line to the run's
// callback, which cuts it at the window area and has the driver plot the
// piece: one stroke of the piece's length in the file.
TEST_F(ViewportPlot, AnHpglLineOfAPlotRunIsCutAtTheWindowAreaAndPlottedOnce)
{
    auto* hpgl = grs_set_device("hpgl");
    ASSERT_NE(hpgl, nullptr);
    const std::string file = ::testing::TempDir() + "viewport_plot_clip.hpg";
    const double unit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_TRUE(hpgl->open(file.c_str(), 300, 400, unit, 1, 0, 0, ""));
    d2con_clip_plot_begin();
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    m.window_area = clip_rectangle_part(0, 0, 25, 50);  // pixels 0 .. 100 across
    {
        const D2con_plot_output output(vp_.get(), hpgl, false);
        grs_clip_window = vp_.get();
        grs_clip_plotting = 1;
        const Point a{0, 260}, b{400, 260};
        hpgl->line(&a, &b);
        grs_clip_plotting = 0;
    }
    d2con_clip_plot_end();
    EXPECT_EQ(m.get_window_area(), nullptr);
    hpgl->close();
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<double, double>> at;
    for (std::size_t p = text.find("pa"); p != std::string::npos; p = text.find("pa", p + 1)) {
        double x = 0, y = 0;
        if (std::sscanf(text.c_str() + p, "pa%lf,%lf", &x, &y) == 2)
            at.push_back({x, y});
    }
    std::size_t strokes = 0;
    for (std::size_t p = text.find("pd;"); p != std::string::npos; p = text.find("pd;", p + 1))
        ++strokes;
    EXPECT_EQ(strokes, 1u) << text;
    // 100 pixels of 1 mm at 40 plotter units each.
    ASSERT_GE(at.size(), 2u) << text;
    EXPECT_NEAR(std::fabs(at.back().first - at[at.size() - 2].first), 4000, 1) << text;
    std::remove(file.c_str());
}

namespace {

// Image texts off for the model, as the setting command stores it from the
// dialog; on again (the default) at the end.
class Image_texts_off {
public:
    Image_texts_off()
    {
        zor_node_rec* node = &n_d2con_set_image_text_onoff;
        std::unique_ptr<Zor_par> par(dbm_par_spec(node)->make_inst(node));
        par->set_kind(dbm_par_kind_bits(dbm_node_par_kind(node)));
        auto* off = static_cast<Basic_boolean*>(dbm_new_value(&n_basic_boolean));
        off->data = false;
        par->set_content(off);
        par->set_value_set(true);
        par->POST_ACTION(static_cast<Zor_action*>(nullptr), &dbm_pre_or_post_for_dialog);
    }
    ~Image_texts_off() { (void)dbm_set_optional_off(&n_d2con_set_image_text_onoff, d2con_settings_model(), false); }
    Image_texts_off(const Image_texts_off&) = delete;
    Image_texts_off& operator=(const Image_texts_off&) = delete;
};

}  // namespace

// A plot run that hides, in the plotters' order: the variable's text,
// drawn first, leaves a mask (its frame, 0.15 of its height around it)
// that cuts the line drawn after it under the text. The text draws and
// masks in that first pass whatever the annotation switch was before, and
// the switch is given back afterwards. Without image texts there is no
// mask; a run that does not hide leaves the switch alone, so a text that
// it bars neither draws nor masks.
TEST_F(ViewportPlot, AVariableTextMasksTheLinePlottedAfterItInAHidingRun)
{
    ASSERT_NE(line(0, 10, 100, 10), nullptr);  // pixels (0, 260) .. (400, 260)
    D2con_variable* variable = this->variable(40, 9.95);  // the base line at pixel y 260.2
    ASSERT_NE(variable, nullptr);
    const std::string text = "w = " + variable->record()->value_text();

    const struct {
        const char* why;
        bool hiding, enabled_before, image_texts, cut;
    } cases[] = {
        {"hiding", true, true, true, true},
        {"hiding, the switch cleared before", true, false, true, true},
        {"hiding without image texts", true, true, false, false},
        {"not hiding, the switch cleared", false, false, true, false},
    };
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::unique_ptr<Image_texts_off> off;
        if (!c.image_texts)
            off = std::make_unique<Image_texts_off>();
        const uint16_t flags = vp_->output().flags;
        vp_->output().flags = static_cast<uint16_t>(flags | d2con_out_descending | (c.hiding ? d2con_out_hiding : 0));
        Recording_driver plot;
        double h = 0;
        {
            const D2con_plot_output output(vp_.get(), &plot, false);
            h = d2con_window_text_height(vp_.get());
        }
        d2con_clip_plot_begin();
        if (!c.enabled_before)
            m.clear_annotations_enabled();
        d23bs_plot_view().draw_plot(vp_.get(), &plot);
        EXPECT_EQ(m.get_annotations_enabled(), c.enabled_before);
        d2con_clip_plot_end();
        m.set_annotations_enabled();
        vp_->output().flags = flags;

        // The line's pieces: the long strokes on its row, not the text's.
        std::vector<Segment> pieces;
        for (const Segment& s : plot.lines)
            if (std::fabs(s.a.y - 260) < 1e-6 && std::fabs(s.b.y - 260) < 1e-6 && length(s) > 10)
                pieces.push_back(s);
        const bool text_drawn = plot.lines.size() > pieces.size();
        EXPECT_EQ(text_drawn, c.enabled_before || c.hiding);
        if (!c.cut) {
            ASSERT_EQ(pieces.size(), 1u);
            EXPECT_NEAR(length(pieces[0]), 400, 1e-6);
            continue;
        }
        ASSERT_EQ(pieces.size(), 2u);
        std::sort(pieces.begin(), pieces.end(), [](const Segment& p, const Segment& q) {
            return std::min(p.a.x, p.b.x) < std::min(q.a.x, q.b.x);
        });
        const double w = grs_font_text_width("Helvetica", text.c_str()) * h;
        const auto left = std::minmax(pieces[0].a.x, pieces[0].b.x), right = std::minmax(pieces[1].a.x, pieces[1].b.x);
        EXPECT_NEAR(left.first, 0, 1e-6);
        EXPECT_NEAR(left.second, 160 - 0.15 * h, 1e-6);
        EXPECT_NEAR(right.first, 160 + w + 0.15 * h, 1e-6);
        EXPECT_NEAR(right.second, 400, 1e-6);
    }
}

namespace {

// The x extent of a set of window points.
std::pair<double, double> x_extent(const std::vector<Point>& points)
{
    std::pair<double, double> e{1e300, -1e300};
    for (const Point& p : points)
        e = {std::min(e.first, p.x), std::max(e.second, p.x)};
    return e;
}

std::vector<Point> ends_of(const std::vector<Segment>& lines)
{
    std::vector<Point> points;
    for (const Segment& s : lines)
        points.insert(points.end(), {s.a, s.b});
    return points;
}

// The pieces on the window row y, sorted by their left end, as x ranges.
std::vector<std::pair<double, double>> row_pieces(const std::vector<Segment>& lines, double y)
{
    std::vector<std::pair<double, double>> pieces;
    for (const Segment& s : lines)
        if (std::fabs(s.a.y - y) < 1e-6 && std::fabs(s.b.y - y) < 1e-6)
            pieces.push_back(std::minmax(s.a.x, s.b.x));
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// The circle round (40, 30) of radius 10 in the first world.
D2con_circle* circle_round_40_30()
{
    GDGArc arc;
    arc.set(GDGVector(40, 30, 0.0), 10, 0.0, 0.0, 6.283185307179586);
    return dynamic_cast<D2con_circle*>(
        d2con_create_circle_of_arc(arc, d2con_get_first_world(), d2con_get_zero_length(), nullptr, nullptr));
}

void show_centre_cross(D2con_circle* circle)
{
    Zor_key key;
    circle->access_geo(key)->axes = true;
    circle->update_geo(key, false);
}

}  // namespace

// A plot run with a mask over the circle's right side (model x 45 .. 60,
// the circle round (40, 30) of radius 10) plots the arc left of the mask,
// counterclockwise from 60 to 300 degrees, and the arms of its centre
// cross as far as the mask lets them; without a mask the circle is whole.
TEST_F(ViewportPlot, APlottedCircleIsCutAtTheMasksWithItsCentreCross)
{
    auto* circle = circle_round_40_30();
    ASSERT_NE(circle, nullptr);
    gra_set_visible(circle, vp_.get());
    clip_manager_D2con& m = globals_d2con_get_clip_manager();

    Recording_driver whole;
    d2con_clip_plot_begin();
    d23bs_plot_view().draw_plot(vp_.get(), &whole);
    d2con_clip_plot_end();
    ASSERT_EQ(whole.circles.size(), 1u);
    EXPECT_NEAR(whole.circles[0].r, 40, 1e-9);
    EXPECT_TRUE(whole.arcs.empty());

    show_centre_cross(circle);
    Recording_driver cut;
    d2con_clip_plot_begin();
    clip_add_mask(m, 45, 0, 60, 60);
    d23bs_plot_view().draw_plot(vp_.get(), &cut);
    d2con_clip_plot_end();
    EXPECT_TRUE(cut.circles.empty());
    ASSERT_EQ(cut.arcs.size(), 1u);
    const auto& a = cut.arcs[0];
    const double h = 40 * std::sin(M_PI / 3);  // half the chord, in pixels
    EXPECT_NEAR(a.centre.x, 160, 1e-6);
    EXPECT_NEAR(a.centre.y, 180, 1e-6);
    EXPECT_NEAR(a.start.x, 180, 1e-6);
    EXPECT_NEAR(a.start.y, 180 - h, 1e-6);
    EXPECT_NEAR(a.end.x, 180, 1e-6);
    EXPECT_NEAR(a.end.y, 180 + h, 1e-6);
    // Arms of radius + 3.5 units: the one across ends at the mask, the
    // upright one is whole.
    const auto across = row_pieces(cut.lines, 180);
    ASSERT_EQ(across.size(), 1u);
    EXPECT_NEAR(across[0].first, 4 * (40 - 13.5), 1e-6);
    EXPECT_NEAR(across[0].second, 180, 1e-6);
    ASSERT_EQ(cut.lines.size(), 2u);
    const Segment& up = std::fabs(cut.lines[0].a.y - 180) < 1e-6 ? cut.lines[1] : cut.lines[0];
    EXPECT_NEAR(up.a.x, 160, 1e-6);
    EXPECT_NEAR(up.b.x, 160, 1e-6);
    EXPECT_NEAR(length(up), 4 * 27, 1e-6);
}

// An ellipse plotted under a mask over its right end keeps the arc left of
// the mask; a spline along a row leaves the mask's gap. Whole without it.
TEST_F(ViewportPlot, PlottedEllipsesAndSplinesLeaveTheGapOfAMask)
{
    auto* ellipse = dynamic_cast<D2con_ellips*>(dbm_create_object(basket_, &n_d2con_ellips));
    ASSERT_NE(ellipse, nullptr);
    {
        Zor_key key;
        D2con_ellips_rec* r = ellipse->access_geo(key);
        int16_t status = 0;
        r->set(GDGVector(40, 30, 0), 0, 10, 5, status);  // x 30 .. 50, y 25 .. 35
        ASSERT_EQ(status, 0);
        r->world = d2con_get_first_world();
        ellipse->update_geo(key, false);
    }
    ellipse->close(true, true);
    gra_set_visible(ellipse, vp_.get());
    auto* spline = dynamic_cast<D2con_spline*>(obj_straight_spline(0, 10, 100, 10));  // the row of pixel y 260
    ASSERT_NE(spline, nullptr);
    {
        Zor_key key;
        spline->access_geo(key)->world = d2con_get_first_world();
        spline->update_geo(key, false);
    }
    spline->close(true, true);
    gra_set_visible(spline, vp_.get());

    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "masked" : "whole");
        Recording_driver plot;
        d2con_clip_plot_begin();
        if (masked) {
            clip_add_mask(m, 45, 20, 60, 40);  // the ellipse's right end
            clip_add_mask(m, 40, 5, 60, 15);   // the spline's middle
        }
        d23bs_plot_view().draw_plot(vp_.get(), &plot);
        d2con_clip_plot_end();

        std::vector<Segment> curve;
        for (const Segment& s : plot.lines)
            if (std::fabs(s.a.y - 260) > 1e-6 || std::fabs(s.b.y - 260) > 1e-6)
                curve.push_back(s);
        ASSERT_FALSE(curve.empty());
        const auto e = x_extent(ends_of(curve));
        EXPECT_NEAR(e.first, 120, 1e-6);
        EXPECT_NEAR(e.second, masked ? 180 : 200, 1e-6);

        const auto row = row_pieces(plot.lines, 260);
        double drawn = 0;
        for (const auto& p : row) {
            drawn += p.second - p.first;
            if (masked) {
                EXPECT_TRUE(p.second <= 160 + 1e-6 || p.first >= 240 - 1e-6) << p.first << " .. " << p.second;
            }
        }
        EXPECT_NEAR(drawn, masked ? 320 : 400, 1e-6);
    }
}

// A plane plotted in a run is cut at the masks before it (the fill of a
// square 0 .. 20 under a mask from x 10 on covers only x 0 .. 10), and a
// plane that hides masks the line plotted after it, with or without a
// mask before it; a plane that does not hide leaves the line whole.
TEST_F(ViewportPlot, APlottedPlaneIsCutAtTheMasksAndHidesTheLinesAfterIt)
{
    // y = 11 across the window, pixels (0, 256) .. (400, 256), between the
    // plane's hatch lines.
    D2con_line_rec row;
    row.set_two_points(GDGVector(0, 11, 0), GDGVector(100, 11, 0));
    row.constr_type = line_rec::is_limited;
    row.world = d2con_get_first_world();
    const struct {
        const char* why;
        bool hidden, mask;
        std::pair<double, double> fill;               // its x extent, none when empty
        std::vector<std::pair<double, double>> line;  // the pieces of the row
    } cases[] = {
        {"hiding", true, false, {0, 80}, {{80, 400}}},
        {"hiding, masked", true, true, {0, 40}, {{120, 400}}},
        {"open", false, false, {0, 0}, {{0, 400}}},
    };
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::unique_ptr<D2con_plane_rec> plane(obj_square_plane(0, 0, 20, c.hidden));
        Recording_driver plot;
        d2con_clip_plot_begin();
        if (c.mask)
            clip_add_mask(m, 10, -5, 30, 25);
        {
            const D2con_plot_output output(vp_.get(), &plot, false);
            const D2con_draw_request r{nullptr, false, false, vp_.get(), nullptr};
            EXPECT_TRUE(d2con_draw_plane_rec(*plane, r, true, true));
            (void)d2con_draw_line_rec(row, r);
        }
        d2con_clip_plot_end();
        if (c.hidden) {
            ASSERT_EQ(plot.polygons.size(), 1u);
            const auto e = x_extent(plot.polygons[0]);
            EXPECT_NEAR(e.first, c.fill.first, 1e-6);
            EXPECT_NEAR(e.second, c.fill.second, 1e-6);
        } else {
            EXPECT_TRUE(plot.polygons.empty());
        }
        const auto pieces = row_pieces(plot.lines, 256);
        ASSERT_EQ(pieces.size(), c.line.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].first, c.line[i].first, 1e-6);
            EXPECT_NEAR(pieces[i].second, c.line[i].second, 1e-6);
        }
        plane->release_planeparts();
    }
}

// The ordered redraw of a model clip that hides: the coordinate system at
// its head draws with the substitute switch off, the objects after it with
// the switch on, so that the pieces of a line take the second style of its
// style when it has one and keep their own otherwise. A plot run leaves
// the switch off; the redraw gives it back as it found it.
TEST_F(ViewportPlot, TheMainPassOfAModelClipCutsLinesIntoTheirSubstituteStyle)
{
    Zor_object* shown = line(0, 10, 100, 10);
    ASSERT_NE(shown, nullptr);
    const std::vector<D2con_draw_item> order = {{d2con_get_first_world(), false}, {shown, false}};
    const struct {
        const char* why;
        bool model_clip, second;
        double thickness;
    } cases[] = {
        {"model clip, a second style", true, true, 0.13},
        {"model clip, no second style", true, false, 0.7},
        {"plot run", false, true, 0.7},
    };
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    const uint16_t flags = vp_->output().flags;
    vp_->output().flags = static_cast<uint16_t>(flags | d2con_out_hiding | d2con_out_descending);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        D2con_line_rec record;
        record.set_two_points(GDGVector(0, 10, 0), GDGVector(100, 10, 0));
        record.constr_type = line_rec::is_limited;
        record.world = d2con_get_first_world();
        record.style.set_thickness(0.7);
        if (c.second) {
            auto* second = new D23bs_styletype_rec;
            second->set_thickness(0.13);
            record.style.set_second_style(second);
        }
        d2con_clip_plot_begin();
        m.set_mode(c.model_clip);
        {
            D2con_annotation_pass pass(vp_.get(), order);
            pass.before(0);
            EXPECT_FALSE(m.get_use_substitute_style());
            pass.before(1);
            EXPECT_EQ(m.get_use_substitute_style(), c.model_clip);
            clip_list pieces;
            m.clip_line_rec(record, pieces, false);
            ASSERT_EQ(pieces.count(), 1);
            EXPECT_DOUBLE_EQ(static_cast<const D2con_line_rec*>(pieces.start->src)->style.get_thickness(),
                             c.thickness);
            pieces.discard();
        }
        EXPECT_FALSE(m.get_use_substitute_style());
        m.set_mode(false);
        d2con_clip_plot_end();
    }
    vp_->output().flags = flags;
}

namespace {

// Keeps the texts and text backgrounds it is given, in order.
class Text_recording_driver : public Recording_driver {
public:
    struct Call {
        std::string op, text;
        Point at;
        double height;
        const Point* end;
        double descent, margin;
    };
    void text_background(const char* font_name, const char* text, const Point* pos, double angle, double h,
                         double width_factor, double slant, int32_t mirror, Point* end, double descent,
                         double margin) override
    {
        calls.push_back({"background", text, *pos, h, end, descent, margin});
        grs_rec::text_background(font_name, text, pos, angle, h, width_factor, slant, mirror, end, descent, margin);
    }
    void font(const char* font_name, const char* text, const Point* pos, double angle, double h,
              double width_factor, double slant, int32_t mirror, Point* end) override
    {
        calls.push_back({"font", text, *pos, h, end, 0, 0});
        grs_rec::font(font_name, text, pos, angle, h, width_factor, slant, mirror, end);
    }
    std::vector<Call> calls;
};

}  // namespace

// A window text on a plot is a boxed text: the driver paints its background
// (no descent, a margin of 0.15 of its height) at the text's place and
// height before the text.
TEST_F(ViewportPlot, AVariableTextIsPlottedOnItsBackground)
{
    ASSERT_NE(variable(40, 10), nullptr);
    Text_recording_driver plot;
    d23bs_plot_view().draw_plot(vp_.get(), &plot);
    ASSERT_EQ(plot.calls.size(), 2u);
    const auto& background = plot.calls[0];
    const auto& text = plot.calls[1];
    EXPECT_EQ(background.op, "background");
    EXPECT_EQ(text.op, "font");
    EXPECT_EQ(text.text.rfind("w = ", 0), 0u) << text.text;
    EXPECT_EQ(background.text, text.text);
    EXPECT_EQ(background.end, nullptr);
    EXPECT_NE(text.end, nullptr);
    EXPECT_DOUBLE_EQ(background.descent, 0.0);
    EXPECT_DOUBLE_EQ(background.margin, 0.15);
    EXPECT_DOUBLE_EQ(background.at.x, text.at.x);
    EXPECT_DOUBLE_EQ(background.at.y, text.at.y);
    EXPECT_DOUBLE_EQ(background.height, text.height);
    EXPECT_NEAR(text.at.x, 160, 1e-6);
    EXPECT_NEAR(text.at.y, 260, 1e-6);
}

namespace {

// The value records of the objects of a type in a model that are not
// deleted.
template <class Record>
std::vector<const Record*> records_of(Zor_basket_rec* basket, zor_node_rec* type, zor_node_rec* geo)
{
    std::vector<const Record*> found;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && o->get_main_type() == type)
            if (const auto* r = dynamic_cast<const Record*>(o->GET_OBJVAL(geo)))
                found.push_back(r);
    return found;
}

}  // namespace

// A model clip draws a circle's centre cross but makes no objects of it:
// the new model holds the circle alone, and the arms' records are given back
// (before, nobody kept them: lost memory, which the sanitizer build shows).
TEST_F(ViewportPlot, AModelClipDrawsACirclesCentreCrossAndKeepsOnlyTheCircle)
{
    auto* circle = circle_round_40_30();
    ASSERT_NE(circle, nullptr);
    show_centre_cross(circle);
    gra_set_visible(circle, vp_.get());
    Zor_basket_rec* into = begin_clip_run("model_clip_cross");
    ASSERT_NE(into, nullptr);
    Recording_driver plot;
    d2con_clip_add_viewport_window(vp_.get(), &plot);
    d23bs_plot_view().draw_plot(vp_.get(), &plot);
    end_clip_run();

    EXPECT_EQ(plot.circles.size(), 1u);
    EXPECT_EQ(plot.lines.size(), 2u) << "the two arms drawn";
    EXPECT_TRUE(records_of<D2con_line_rec>(into, &n_d2con_line, &n_d2con_line_geo).empty());
    ASSERT_EQ(records_of<D2con_cir_rec>(into, &n_d2con_circle, &n_d2con_circle_geo).size(), 1u);
}

// A model clip's hiding redraw of the window (100 x 75 units) cuts what it
// draws at the window's border and at a plane that hides, draws the
// visible pieces, and makes them the objects of the new model: a line
// running out under the plane and past the border keeps 0 .. 85 in the
// second style of its style, a line inside stays whole in its own, a
// circle over the right border keeps its arc inside, the plane keeps its
// part inside the window.
TEST_F(ViewportPlot, AModelClipDrawsAndKeepsThePiecesInsideTheWindowOutsideThePlanes)
{
    D23bs_styletype_rec thick;
    thick.set_thickness(0.7);
    D23bs_styletype_rec with_second;
    with_second.set_thickness(0.7);
    auto* second = new D23bs_styletype_rec;
    second->set_thickness(0.13);
    with_second.set_second_style(second);
    Zor_object* out = d2con_create_line_pointpoint(point(0, 11), point(150, 11), nullptr, nullptr,
                                                   d2con_get_zero_length(), &with_second, nullptr);
    Zor_object* inside = d2con_create_line_pointpoint(point(10, 50), point(60, 50), nullptr, nullptr,
                                                      d2con_get_zero_length(), &thick, nullptr);
    GDGArc arc;
    arc.set(GDGVector(95, 40, 0.0), 10, 0.0, 0.0, 6.283185307179586);
    Zor_object* circle =
        d2con_create_circle_of_arc(arc, d2con_get_first_world(), d2con_get_zero_length(), nullptr, nullptr);
    for (Zor_object* o : {out, inside, circle}) {
        ASSERT_NE(o, nullptr);
        gra_set_visible(o, vp_.get());
    }
    std::unique_ptr<D2con_plane_rec> plane(obj_square_plane(85, 0, 20, true));  // x 85 .. 105

    Zor_basket_rec* into = begin_clip_run("model_clip_plot");
    ASSERT_NE(into, nullptr);
    Recording_driver plot;
    {
        const D2con_plot_output output(vp_.get(), &plot, false);
        d2con_clip_add_viewport_window(vp_.get(), &plot);
        const D2con_draw_request r{nullptr, false, false, vp_.get(), nullptr};
        EXPECT_TRUE(d2con_draw_plane_rec(*plane, r, true, true));
    }
    d23bs_plot_view().draw_plot(vp_.get(), &plot);
    end_clip_run();
    plane->release_planeparts();

    // Drawn: the pieces in window pixels (y 11 is row 256, between the plane's
    // hatch lines; y 50 row 100).
    ASSERT_EQ(plot.polygons.size(), 1u);
    const auto fill = x_extent(plot.polygons[0]);
    EXPECT_NEAR(fill.first, 340, 1e-6);
    EXPECT_NEAR(fill.second, 400, 1e-6);
    const auto cut = row_pieces(plot.lines, 256), whole = row_pieces(plot.lines, 100);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NEAR(cut[0].first, 0, 1e-6);
    EXPECT_NEAR(cut[0].second, 340, 1e-6);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_NEAR(whole[0].first, 40, 1e-6);
    EXPECT_NEAR(whole[0].second, 240, 1e-6);
    double cut_width = -1, whole_width = -1;
    for (std::size_t i = 0; i < plot.lines.size(); ++i) {
        if (std::fabs(plot.lines[i].a.y - 256) < 1e-6)
            cut_width = plot.line_widths[i];
        else if (std::fabs(plot.lines[i].a.y - 100) < 1e-6)
            whole_width = plot.line_widths[i];
    }
    EXPECT_GT(cut_width, 0);
    EXPECT_LT(cut_width, whole_width) << "the second style is the thinner one";
    EXPECT_TRUE(plot.circles.empty());
    ASSERT_EQ(plot.arcs.size(), 1u);
    EXPECT_NEAR(plot.arcs[0].centre.x, 380, 1e-6);
    EXPECT_NEAR(plot.arcs[0].centre.y, 140, 1e-6);
    for (const Point* p : {&plot.arcs[0].start, &plot.arcs[0].end})
        EXPECT_NEAR(p->x, 400, 1e-6);

    // Made: the same pieces as objects of the new model (beside the
    // plane's contour lines).
    std::vector<std::pair<std::pair<double, double>, double>> made;
    for (const D2con_line_rec* r : records_of<D2con_line_rec>(into, &n_d2con_line, &n_d2con_line_geo))
        if (std::fabs(r->start_point().y - r->end_point().y) < 1e-9 &&
            (std::fabs(r->start_point().y - 11) < 1e-9 || std::fabs(r->start_point().y - 50) < 1e-9))
            made.push_back({std::minmax(r->start_point().x, r->end_point().x), r->style.get_thickness()});
    std::sort(made.begin(), made.end());
    ASSERT_EQ(made.size(), 2u);
    const std::pair<std::pair<double, double>, double> want[2] = {{{0, 85}, 0.13}, {{10, 60}, 0.7}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(made[i].first.first, want[i].first.first, 1e-6) << i;
        EXPECT_NEAR(made[i].first.second, want[i].first.second, 1e-6) << i;
        EXPECT_NEAR(made[i].second, want[i].second, 1e-9) << i;
    }
    const auto circles = records_of<D2con_cir_rec>(into, &n_d2con_circle, &n_d2con_circle_geo);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0]->arc);
    EXPECT_GT(circles[0]->arc_angle, 0);
    for (const double t : {0.0, 1.0})
        EXPECT_NEAR(circles[0]->point_at(t).x, 100, 1e-6);
    const auto planes = records_of<D2con_plane_rec>(into, &n_d2con_plane, &n_d2con_plane_geo);
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_NEAR(planes[0]->box.min.x, 85, 1e-6);
    EXPECT_NEAR(planes[0]->box.max.x, 100, 1e-6);
}
