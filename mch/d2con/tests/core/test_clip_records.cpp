// Value records drawn in a clip run: their visible pieces as new records,
// planes that hide what is drawn after them, the contour objects of clipped
// planes, and a model clip that makes objects in a new model.

#include "clip_fixture.h"
#include "clip_model_fixture.h"
#include "obj_fixture.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_clip_records.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_graphinst_walk.h"
#include "d2con_core/s_shortcuts.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_plane_parts.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "d2con_values/v_var_rec.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_schema/basic_nodes_tree.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double eps = 1e-6;
constexpr double two_pi = 6.283185307179586;

// The program's manager in a run of the fixture's model, emptied at the end.
class D2conClipRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        fut_batch = true;
        model_ = dbm_new_model("clip_source", "", true, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
        m.set_world(d2con_get_first_world());
        m.set_z_value(d2con_get_zero_length());
        m.set_basket(model_->get_user_rec());
        m.set_active();
        m.set_mode(false);
    }
    void TearDown() override
    {
        output.discard();
        m.clear_active();
        m.discard_lists();
        m.clear_lists();
        m.set_use_substitute_style(false);
    }

    static void make_line(D2con_line_rec& r, double x1, double y1, double x2, double y2, int16_t kind)
    {
        r.set_two_points(GDGVector(x1, y1, 0), GDGVector(x2, y2, 0));
        r.constr_type = kind;
        r.world = d2con_get_first_world();
    }
    // A variable shown at (5, 25), two units high.
    static void show_variable(D2con_var_rec& shown)
    {
        shown.position = GDGVector(5, 25, 0);
        shown.text_height = 2;
        shown.world = d2con_get_first_world();
    }
    std::vector<const D2con_line_rec*> lines_of(const clip_list& list) const
    {
        std::vector<const D2con_line_rec*> lines;
        for (const clip_list_elem* e = list.start; e != nullptr; e = e->nxt)
            if (e->elem_typ == ISD2con_line_rec)
                lines.push_back(static_cast<const D2con_line_rec*>(e->src));
        return lines;
    }

    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    clip_list output;
    Zor_object* model_ = nullptr;
};

// The x of the ends of horizontal line pieces, sorted.
std::vector<std::pair<double, double>> spans(const std::vector<const D2con_line_rec*>& lines)
{
    std::vector<std::pair<double, double>> s;
    for (const D2con_line_rec* l : lines) {
        const double a = l->start_point().x, b = l->end_point().x;
        s.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(s.begin(), s.end());
    return s;
}

}  // namespace

TEST_F(D2conClipRecords, LinesAreExtendedByTheirKindThenCutAtTheMasks)
{
    struct {
        const char* name;
        int16_t kind;
        bool window;
        std::vector<std::pair<double, double>> want;
    } const cases[] = {
        {"segment, no mask", line_rec::is_limited, false, {{10, 20}}},
        {"midline, no mask", line_rec::is_midline, false, {{10 - 3.5, 20 + 3.5}}},
        {"endless, no mask", line_rec::not_limited, false, {{10 - 300000, 20 + 300000}}},
        {"endless in a window", line_rec::not_limited, true, {{-50, 50}}},
        {"segment in a window", line_rec::is_limited, true, {{10, 20}}},
    };
    for (const auto& c : cases) {
        if (c.window)
            m.add_window_area(GDGVector(-50, -50, 0), GDGVector(50, 50, 0));
        D2con_line_rec r;
        make_line(r, 10, 5, 20, 5, c.kind);
        m.clip_line_rec(r, output, false);
        const auto pieces = lines_of(output);
        ASSERT_EQ(spans(pieces).size(), c.want.size()) << c.name;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_NEAR(spans(pieces)[i].first, c.want[i].first, eps) << c.name;
            EXPECT_NEAR(spans(pieces)[i].second, c.want[i].second, eps) << c.name;
        }
        for (const D2con_line_rec* p : pieces) {
            EXPECT_EQ(p->constr_type, line_rec::is_limited) << c.name;
            EXPECT_EQ(p->world, m.get_world()) << c.name;
        }
        output.discard();
        m.discard_lists();
        m.clear_lists();
    }
}

TEST_F(D2conClipRecords, PiecesTakeTheSecondStyleWhenTheRunAsksAndAreListedWhenCopied)
{
    D2con_line_rec r;
    make_line(r, 0, 0, 10, 0, line_rec::is_limited);
    r.style.set_thickness(0.7);
    auto* second = new D23bs_styletype_rec;
    second->set_thickness(0.13);
    r.style.set_second_style(second);
    m.add_quad_area(GDGVector(4, -1, 0), GDGVector(6, -1, 0), GDGVector(4, 1, 0), GDGVector(6, 1, 0));
    m.set_use_substitute_style(true);
    m.clip_line_rec(r, output, true);
    const auto pieces = lines_of(output);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(spans(pieces)[0].second, 4, eps);
    EXPECT_NEAR(spans(pieces)[1].first, 6, eps);
    for (const D2con_line_rec* p : pieces)
        EXPECT_DOUBLE_EQ(p->style.get_thickness(), 0.13);
    ASSERT_EQ(m.result_list.count(), 2);
    EXPECT_EQ(m.result_list.start->src, output.start->src);
    output.clear();  // the result list owns the records now
}

TEST_F(D2conClipRecords, CirclePiecesRunCounterclockwiseAndAWholeCircleStaysWhole)
{
    D2con_cir_rec c;
    c.set(GDGVector(0, 0, 0), 5, 0, 0, -two_pi);  // drawn clockwise
    c.world = d2con_get_first_world();
    m.clip_cir_rec(c, output, false);
    ASSERT_EQ(output.count(), 1);
    const auto* whole = static_cast<const D2con_cir_rec*>(output.start->src);
    EXPECT_NEAR(whole->arc_angle, two_pi, eps);
    EXPECT_DOUBLE_EQ(whole->start_angle, 0);
    EXPECT_FALSE(whole->arc);
    output.discard();

    m.add_quad_area(GDGVector(4, -10, 0), GDGVector(10, -10, 0), GDGVector(4, 10, 0), GDGVector(10, 10, 0));
    m.clip_cir_rec(c, output, false);
    ASSERT_EQ(output.count(), 1);
    const auto* piece = static_cast<const D2con_cir_rec*>(output.start->src);
    EXPECT_TRUE(piece->arc);
    EXPECT_GT(piece->arc_angle, 0);
    EXPECT_NEAR(piece->point_at(0).x, 4, eps);
    EXPECT_NEAR(piece->point_at(0).y, 3, eps);  // from above the cut round the left to below it
    EXPECT_NEAR(piece->point_at(1).y, -3, eps);
}

TEST_F(D2conClipRecords, ACentreCrossIsTwoThinDashedArmsThroughTheCentre)
{
    struct {
        const char* name;
        bool arc;
        double arm;
    } const cases[] = {
        {"circle", false, 2 * (4 + 3.5)},
        {"arc", true, 2 * 0.5 * 3.5},
    };
    for (const auto& c : cases) {
        D2con_cir_rec r;
        r.set(GDGVector(1, 2, 0), 4, 0, 0, c.arc ? 1.0 : two_pi);
        r.arc = c.arc;
        r.axes = true;
        r.world = d2con_get_first_world();
        m.add_window_area(GDGVector(-100, -100, 0), GDGVector(100, 100, 0));
        m.clip_cir_rec(r, output, false);
        const auto arms = lines_of(output);
        ASSERT_EQ(arms.size(), 2u) << c.name;
        EXPECT_EQ(output.count(), 3) << c.name;
        for (const D2con_line_rec* a : arms) {
            EXPECT_NEAR(a->length(), c.arm, eps) << c.name;
            const GDGVector mid = (a->start_point() + a->end_point()) * 0.5;
            EXPECT_NEAR(mid.x, 1, eps) << c.name;
            EXPECT_NEAR(mid.y, 2, eps) << c.name;
            EXPECT_DOUBLE_EQ(a->style.get_thickness(), 0.25);
            EXPECT_EQ(a->style.get_style(), 3);
        }
        EXPECT_FALSE(static_cast<const D2con_cir_rec*>(output.start->src)->axes) << c.name;
        output.discard();
        m.discard_lists();
        m.clear_lists();
    }
}

TEST_F(D2conClipRecords, GeometryOfAnotherWorldIsTakenIntoTheRunsWorld)
{
    Zor_object* half = d2con_create_world_firstrota_at(20, 10, 0, 0, 0.5);
    ASSERT_NE(half, nullptr);
    const world_2d_rec* w = d2con_world_record_of(half);
    ASSERT_NE(w, nullptr);
    ASSERT_DOUBLE_EQ(w->scale, 0.5);
    D2con_cir_rec c;
    c.set(GDGVector(4, 6, 0), 8, 0, 0, two_pi);
    c.world = half;
    m.clip_cir_rec(c, output, false);
    ASSERT_EQ(output.count(), 1);
    const auto* piece = static_cast<const D2con_cir_rec*>(output.start->src);
    GDGVector centre(4, 6, 0);
    w->intern_to_view(&centre);
    EXPECT_NEAR(piece->center.x, centre.x, eps);
    EXPECT_NEAR(piece->center.y, centre.y, eps);
    EXPECT_NEAR(piece->radius, 4, eps);
    EXPECT_EQ(piece->world, m.get_world());

    D2con_var_rec v;
    v.position = GDGVector(4, 6, 0);
    v.text_height = 3;
    v.world = half;
    D2con_var_rec moved;
    d2con_clip_convert_variable(v, moved);
    EXPECT_NEAR(moved.position.x, centre.x, eps);
    EXPECT_NEAR(moved.text_height, 1.5, eps);
}

TEST_F(D2conClipRecords, ASplineIsCutAsTheLinesOfItsPolygon)
{
    Zor_object* spline = obj_straight_spline(0, 0, 10, 0);
    const auto* r = dynamic_cast<const D2con_spline_rec*>(spline->GET_OBJVAL(&n_d2con_spline_geo));
    ASSERT_NE(r, nullptr);
    m.add_quad_area(GDGVector(4, -1, 0), GDGVector(6, -1, 0), GDGVector(4, 1, 0), GDGVector(6, 1, 0));
    ASSERT_TRUE(d2con_clip_value_record(*r, output, false));
    const auto s = spans(lines_of(output));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].first, 0, eps);
    EXPECT_NEAR(s[0].second, 4, eps);
    EXPECT_NEAR(s[1].first, 6, eps);
    EXPECT_NEAR(s[1].second, 10, eps);
    EXPECT_EQ(lines_of(output)[0]->constr_type, line_rec::is_limited);
}

TEST_F(D2conClipRecords, AnEllipsesCentreCrossFollowsItsAxes)
{
    D2con_ellips_rec e;
    int16_t status = 0;
    e.set(GDGVector(0, 0, 0), M_PI / 6, 6, 2, status);
    ASSERT_EQ(status, 0);
    e.axes = true;
    e.world = d2con_get_first_world();
    m.clip_ellips_rec(e, output, false);
    const auto arms = lines_of(output);
    ASSERT_EQ(arms.size(), 2u);
    const GDGVector along(std::cos(M_PI / 6), std::sin(M_PI / 6), 0);
    for (const D2con_line_rec* a : arms) {
        const GDGVector d = a->end_point() - a->start_point();
        const double cross = std::fabs(d.x * along.y - d.y * along.x) / a->length();
        if (cross < 0.5)
            EXPECT_NEAR(a->length(), 2 * (6 + 3.5), eps);  // along the major axis
        else
            EXPECT_NEAR(a->length(), 2 * (2 + 3.5), eps);
        EXPECT_TRUE(cross < eps || std::fabs(cross - 1) < eps) << cross;
    }
}

TEST_F(D2conClipRecords, AnEllipseIsCutLikeACircle)
{
    D2con_ellips_rec e;
    int16_t status = 0;
    e.set(GDGVector(0, 0, 0), 0, 6, 2, status);
    ASSERT_EQ(status, 0);
    e.world = d2con_get_first_world();
    m.add_quad_area(GDGVector(-1, -5, 0), GDGVector(1, -5, 0), GDGVector(-1, 5, 0), GDGVector(1, 5, 0));
    m.clip_ellips_rec(e, output, false);
    // Left and right of the strip; the right side also parts at the
    // ellipse's seam.
    ASSERT_EQ(output.count(), 3);
    for (const clip_list_elem* p = output.start; p != nullptr; p = p->nxt) {
        EXPECT_EQ(p->elem_typ, ISD2con_ellips_rec);
        const auto* piece = static_cast<const D2con_ellips_rec*>(p->src);
        EXPECT_TRUE(piece->arc);
        EXPECT_GT(std::fabs(piece->point_at(0.5).x), 1);
        for (const double t : {0.0, 1.0}) {
            const double x = std::fabs(piece->point_at(t).x);
            EXPECT_TRUE(std::fabs(x - 1) < eps || std::fabs(x - 6) < eps) << x;
        }
    }
}

TEST_F(D2conClipRecords, AHidingPlaneMasksWhatIsDrawnAfterItAndAnOpenOneDoesNot)
{
    for (const bool hidden : {true, false}) {
        D2con_plane_rec* plane = obj_square_plane(0, 0, 10, hidden);
        ASSERT_TRUE(d2con_clip_value_record(*plane, output, false));
        ASSERT_EQ(output.count(), 1) << hidden;
        const auto* piece = static_cast<const D2con_plane_rec*>(output.start->src);
        ASSERT_NE(piece->first_planepart, nullptr);
        EXPECT_EQ(piece->first_planepart->count_elements(), 4);
        EXPECT_EQ(piece->world, m.get_world());
        EXPECT_EQ((hidden ? m.area_list : m.open_area_list).count(), 1);
        // The element objects are temporary objects styled like the plane's.
        for (const contourelement_rec* el = piece->first_planepart->first_element; el != nullptr; el = el->nxt) {
            ASSERT_NE(el->el, nullptr);
            EXPECT_TRUE(el->el->deleted_on());
            const auto* r = dynamic_cast<const D2con_line_rec*>(el->el->GET_OBJVAL(&n_d2con_line_geo));
            ASSERT_NE(r, nullptr);
            EXPECT_DOUBLE_EQ(r->style.get_thickness(), 0.7);
        }
        EXPECT_EQ(m.temp_object_list.count(), 4);
        output.discard();

        D2con_line_rec across;
        make_line(across, -5, 5, 15, 5, line_rec::is_limited);
        ASSERT_TRUE(d2con_clip_value_record(across, output, false));
        const auto s = spans(lines_of(output));
        if (hidden) {
            ASSERT_EQ(s.size(), 2u);
            EXPECT_NEAR(s[0].second, 0, eps);
            EXPECT_NEAR(s[1].first, 10, eps);
        } else {
            EXPECT_EQ(s.size(), 1u);
        }
        output.discard();
        m.discard_lists();
        m.clear_lists();
        delete plane;
    }
}

TEST_F(D2conClipRecords, APlaneInAGraphicalInstanceIsCutWhereShownAndKeptWhereItLies)
{
    D2con_plane_rec* plane = obj_square_plane(0, 0, 10, false);
    D2con_instance_transform& t = d2con_instance_transform();
    const D2con_instance_transform saved = t;
    t.matrix = GDGMatrixTranslation(GDGVector(100, 0, 0));
    t.active = 1;
    t.mode = 2;
    m.add_quad_area(GDGVector(105, -1, 0), GDGVector(111, -1, 0), GDGVector(105, 11, 0), GDGVector(111, 11, 0));
    d2con_clip_value_record(*plane, output, false);
    t = saved;
    ASSERT_EQ(output.count(), 1);
    const auto* piece = static_cast<const D2con_plane_rec*>(output.start->src);
    EXPECT_NEAR(piece->box.min.x, 0, eps);
    EXPECT_NEAR(piece->box.max.x, 5, eps);
    // The mask list keeps the piece where the instance shows it.
    EXPECT_NEAR(static_cast<const curve_rec*>(m.open_area_list.start->src)->box.min.x, 100, eps);
    delete plane;
}

// The contour objects of a plane drawn in a plot run belong to the run's
// list of temporary objects alone: the drawn plane records and the end of
// the run release them once (the sanitizer build catches a second free).
TEST_F(D2conClipRecords, TheContourObjectsOfAPlottedPlaneAreFreedOnce)
{
    D2con_plane_rec* plane = obj_square_plane(0, 0, 10, true);
    m.add_quad_area(GDGVector(5, -1, 0), GDGVector(11, -1, 0), GDGVector(5, 11, 0), GDGVector(11, 11, 0));
    Zor_basket_rec* basket = model_->get_user_rec();
    auto count_objects = [basket] {
        int n = 0;
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            ++n;
        return n;
    };
    const int before = count_objects();
    ASSERT_TRUE(d2con_clip_value_record(*plane, output, false));
    ASSERT_EQ(output.count(), 1);
    EXPECT_EQ(count_objects(), before + 4);
    output.discard();  // the drawn record goes first, as after drawing
    m.clear_active();
    m.discard_lists();  // the end of the run
    EXPECT_EQ(count_objects(), before);
    delete plane;
}

namespace {

// The object types of a model and how many of each are not deleted.
std::map<std::string, int> objects_by_type(Zor_basket_rec* basket)
{
    std::map<std::string, int> count;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && o->get_main_type() != nullptr)
            ++count[o->get_main_type()->name];
    return count;
}

}  // namespace

TEST_F(D2conClipRecords, AModelClipMakesItsObjectsInTheNewModelAndTheyAreSavedAndReadBack)
{
    Zor_object* target = dbm_new_model("clip_target", "", true, false, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    Zor_basket_rec* into = target->get_user_rec();
    const std::map<std::string, int> empty = objects_by_type(into);
    // What the model clip makes: the objects beyond those of an empty model.
    auto made_in = [&empty](Zor_basket_rec* basket) {
        std::map<std::string, int> made = objects_by_type(basket);
        for (const auto& [type, n] : empty)
            made[type] -= n;
        return made;
    };
    m.clear_active();
    d2con_clip_model_begin(into, nullptr);
    EXPECT_TRUE(m.in_model_clip());
    EXPECT_NE(m.marker, -1);
    EXPECT_NE(m.get_world(), d2con_get_first_world());  // the new model's
    EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());

    // The window 0..30 x 0..30; a line leaving it, an endless line, a circle
    // with a cross and a plane that the window cuts.
    m.add_window_area(GDGVector(0, 0, 0), GDGVector(30, 30, 0));
    clip_list drawn;
    D2con_line_rec leaving;
    make_line(leaving, 10, 10, 50, 10, line_rec::is_limited);
    D2con_line_rec endless;
    make_line(endless, 0, 20, 1, 20, line_rec::not_limited);
    d2con_clip_value_record(leaving, drawn, true);
    d2con_clip_value_record(endless, drawn, true);
    D2con_cir_rec circle;
    circle.set(GDGVector(15, 15, 0), 3, 0, 0, two_pi);
    circle.axes = true;
    circle.world = d2con_get_first_world();
    d2con_clip_value_record(circle, drawn, true);
    drawn.clear();  // copied: the result list owns them
    D2con_plane_rec* plane = obj_square_plane(20, 20, 20, true);
    d2con_clip_value_record(*plane, drawn, false);
    // A plane that does not hide what lies below it is made all the same.
    D2con_plane_rec* open = obj_square_plane(2, 2, 5, false);
    d2con_clip_value_record(*open, drawn, false);
    drawn.discard();
    D2con_var_rec shown;
    show_variable(shown);
    ASSERT_NE(d2con_clip_create_variable(shown), nullptr);
    d2con_clip_model_end();
    EXPECT_FALSE(m.is_active());
    EXPECT_EQ(m.marker, -1);

    // Lines: the two pieces (the arms of the cross are not copied); the
    // circle; two planes of four sides each.
    std::map<std::string, int> made = made_in(into);
    EXPECT_EQ(made["line"], 2 + 8);
    EXPECT_EQ(made["circle"], 1);
    EXPECT_EQ(made["plane"], 2);
    EXPECT_EQ(made["variable"], 1);
    EXPECT_TRUE(m.result_list.empty());
    EXPECT_TRUE(m.area_list.empty());
    EXPECT_EQ(m.get_window_area(), nullptr);

    Zor_object* made_plane = nullptr;
    for (Zor_object* o = into->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->get_main_type() == &n_d2con_plane && made_plane == nullptr)
            made_plane = o;
    ASSERT_NE(made_plane, nullptr);
    const auto* pr = dynamic_cast<const D2con_plane_rec*>(made_plane->GET_OBJVAL(&n_d2con_plane_geo));
    ASSERT_NE(pr, nullptr);
    EXPECT_NEAR(pr->box.min.x, 20, eps);
    EXPECT_NEAR(pr->box.max.x, 30, eps);
    EXPECT_NEAR(pr->box.max.y, 30, eps);

    Zor_basket_rec* loaded = clip_saved_and_read(into);
    ASSERT_NE(loaded, nullptr);
    std::map<std::string, int> read = made_in(loaded);
    EXPECT_EQ(read["line"], 2 + 8);
    EXPECT_EQ(read["circle"], 1);
    EXPECT_EQ(read["plane"], 2);
    EXPECT_EQ(read["variable"], 1);
    delete plane;
    delete open;
}

namespace {

// The dialog of a program with a display: the objects it is asked to close
// and draw, closed as the batch dialog closes them.
struct Drawing_dialog : Pcl_dialog_interface {
    void close_and_draw_object(Zor_object* object) override
    {
        drawn.push_back(object);
        Pcl_dialog_interface::close_and_draw_object(object);
    }
    std::vector<Zor_object*> drawn;
};

}  // namespace

// Every object a model clip makes in the new model is closed and drawn
// there: the pieces of curves and planes at the end, a variable as soon as
// the run shows it.
TEST_F(D2conClipRecords, TheObjectsOfAModelClipAreDrawnWhenTheyAreMade)
{
    Zor_object* target = dbm_new_model("clip_drawn", "", true, false, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    Zor_basket_rec* into = target->get_user_rec();
    Drawing_dialog dialog;
    Pcl_dialog_interface* previous = pcl_install_dialog(&dialog, "test");
    m.clear_active();
    d2con_clip_model_begin(into, nullptr);

    clip_list drawn;
    D2con_line_rec line;
    make_line(line, 0, 0, 10, 0, line_rec::is_limited);
    d2con_clip_value_record(line, drawn, true);
    D2con_cir_rec circle;
    circle.set(GDGVector(15, 15, 0), 3, 0, 0, two_pi);
    circle.world = d2con_get_first_world();
    d2con_clip_value_record(circle, drawn, true);
    drawn.clear();
    D2con_plane_rec* plane = obj_square_plane(20, 20, 5, true);
    d2con_clip_value_record(*plane, drawn, false);
    drawn.discard();
    D2con_var_rec shown;
    show_variable(shown);
    Zor_object* variable = d2con_clip_create_variable(shown);
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(std::count(dialog.drawn.begin(), dialog.drawn.end(), variable), 1) << "the variable at once";
    d2con_clip_model_end();
    pcl_install_dialog(previous, "test");

    std::map<std::string, int> by_type;
    for (Zor_object* o : dialog.drawn) {
        EXPECT_EQ(o->get_basket(), into);
        EXPECT_FALSE(o->first_eval_on()) << "closed";
        ++by_type[o->get_main_type()->name];
    }
    const std::map<std::string, int> want = {{"line", 1}, {"circle", 1}, {"plane", 1}, {"variable", 1}};
    EXPECT_EQ(by_type, want);
    delete plane;
}
