// Contours and planes on construction made from described elements, as
// the services that rebuild contours and the tracing make them: the
// elements are picked at the positions given, the result is named after
// its action and survives a save and a load.

#include "coc_fixture.h"
#include "model_file_fixture.h"
#include "obj_fixture.h"
#include "pick_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_coc_create.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_values/v_choice_records.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class D2conCocCreate : public D2conSavedModel {
protected:
    // The model saved and loaded again into a new one.
    Zor_basket_rec* reloaded()
    {
        if (!save(model_->get_user_rec(), path("a.mod")))
            return nullptr;
        bool ok = false;
        Zor_object* loaded = load(path("a.mod"), &ok);
        return ok && loaded != nullptr ? loaded->get_user_rec() : nullptr;
    }
};

// The direction flag of every selector of the contour's star, in order.
std::string directions_of(Zor_action* action)
{
    std::string text;
    auto* star = dynamic_cast<Zor_star*>(action->find_par(&n_d2con_contour_onconstruc_coc));
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr; s = s->get_next()) {
        Zor_par* which = dbm_find_par_of_node(static_cast<Zor_sequence*>(s)->first(),
                                              &n_d2con_contour_onconstruc_coc_cocs_which);
        const auto* selector = which != nullptr ? dynamic_cast<const D2con_threeboolean*>(which->get_value()) : nullptr;
        text += selector == nullptr ? "?" : selector->flag3 ? "1" : "0";
    }
    return text;
}

int sequences_of(Zor_action* action, zor_node_rec* star)
{
    auto* s = dynamic_cast<Zor_star*>(action->find_par(star));
    return s != nullptr ? s->count() : -1;
}

}  // namespace

TEST_F(D2conCocCreate, ASquareAndATriangleOfCrossingLinesBecomeNamedClosedContoursThatReadBack)
{
    const std::vector<Zor_object*> sides = coc_square_sides();
    Zor_object *bottom = sides[0], *right = sides[1], *top = sides[2], *left = sides[3];
    ASSERT_TRUE(bottom && right && top && left);
    coc_create_contour_plane square(true);
    Zor_object* k = coc_build(square, {{{0, 0, bottom, false}, {10, 0, right, false}, {10, 10, top, false},
                                    {0, 10, left, false}}},
                          {true});
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(sequences_of(square.get_action(), &n_d2con_contour_onconstruc_coc), 4);
    EXPECT_EQ(coc_shape_of(k), "(0 0)(10 0)(10 10)(0 10) closed\n");
    const std::string square_name = coc_name_of(square.get_action());
    EXPECT_STREQ(k->get_name(), square_name.c_str());

    // The same square the other way round, and a triangle whose sides are
    // described from their far ends.
    coc_create_contour_plane back(true);
    Zor_object* kb = coc_build(back, {{{0, 0, left, false}, {0, 10, top, false}, {10, 10, right, false},
                                   {10, 0, bottom, false}}},
                           {true});
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(coc_shape_of(kb), "(0 0)(0 10)(10 10)(10 0) closed\n");
    Zor_object* a = line_of(-5, 0, 25, 0);
    Zor_object* b = line_of(-5, -5, 15, 15);
    Zor_object* c = line_of(25, -5, 5, 15);
    coc_create_contour_plane triangle(true);
    Zor_object* kt = coc_build(triangle, {{{20, 0, a, false}, {0, 0, b, false}, {10, 10, c, false}}}, {true});
    ASSERT_NE(kt, nullptr);
    EXPECT_EQ(sequences_of(triangle.get_action(), &n_d2con_contour_onconstruc_coc), 3);
    EXPECT_EQ(coc_shape_of(kt), "(20 0)(0 0)(10 10) closed\n");
    const std::string triangle_name = coc_name_of(triangle.get_action());
    EXPECT_NE(triangle_name, square_name);

    Zor_basket_rec* in = reloaded();
    ASSERT_NE(in, nullptr);
    Zor_object* read_square = in->find_object_by_name(square_name.c_str());
    Zor_object* read_triangle = in->find_object_by_name(triangle_name.c_str());
    ASSERT_NE(read_square, nullptr);
    ASSERT_NE(read_triangle, nullptr);
    EXPECT_EQ(coc_shape_of(read_square), "(0 0)(10 0)(10 10)(0 10) closed\n");
    EXPECT_EQ(coc_shape_of(read_triangle), "(20 0)(0 0)(10 10) closed\n");
    // Evaluated again from its construction, it gives the same contour.
    read_triangle->uneval(false);
    ASSERT_TRUE(read_triangle->eval());
    EXPECT_EQ(coc_shape_of(read_triangle), "(20 0)(0 0)(10 10) closed\n");
}

// Each element is picked a small step past its start vertex; the step
// must stay clear of the tolerance of the direction test wherever the
// square lies.
TEST_F(D2conCocCreate, SquaresAnywhereRunTheWayTheyAreDescribed)
{
    for (const double o : {0.0, 5.0, 7.0, 10.0}) {
        const std::vector<Zor_object*> sides = coc_square_sides(o);
        Zor_object *bottom = sides[0], *right = sides[1], *top = sides[2], *left = sides[3];
        ASSERT_TRUE(bottom && right && top && left);
        const GDGVector a(o, o, 0), b(o + 10, o, 0), c(o + 10, o + 10, 0), d(o, o + 10, 0);
        coc_create_contour_plane forward(true);
        Zor_object* kf = coc_build(forward, {{{a.x, a.y, bottom, false}, {b.x, b.y, right, false},
                                          {c.x, c.y, top, false}, {d.x, d.y, left, false}}},
                               {true});
        ASSERT_NE(kf, nullptr) << o;
        EXPECT_EQ(coc_shape_of(kf), coc_at(a) + coc_at(b) + coc_at(c) + coc_at(d) + " closed\n") << o;
        // Every side runs along its own line.
        EXPECT_EQ(directions_of(forward.get_action()), "1111") << o;
        coc_create_contour_plane backward(true);
        Zor_object* kb = coc_build(backward, {{{a.x, a.y, left, false}, {d.x, d.y, top, false},
                                           {c.x, c.y, right, false}, {b.x, b.y, bottom, false}}},
                               {true});
        ASSERT_NE(kb, nullptr) << o;
        EXPECT_EQ(coc_shape_of(kb), coc_at(a) + coc_at(d) + coc_at(c) + coc_at(b) + " closed\n") << o;
        EXPECT_EQ(directions_of(backward.get_action()), "0000") << o;
    }
}

TEST_F(D2conCocCreate, TheTurningFlagChoosesWhichWayACircleOrEllipseIsFollowed)
{
    Zor_object* line = line_of(-2, 0, 12, 0);
    Zor_object* circle = circle_of(5, 0, 5);
    Zor_object* ellipse = d2con_create_with_pars(
        &n_d2con_ellips_angle2lengt, nullptr, 0,
        {{&n_d2con_ellips_angle2lengt_mp, point_at(5, 0)},
         {&n_d2con_ellips_angle2lengt_phi, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true)},
         {&n_d2con_ellips_angle2lengt_as_1, obj_length(5)},
         {&n_d2con_ellips_angle2lengt_as_2, obj_length(3)}},
        false, false, true);
    ASSERT_TRUE(line && circle && ellipse);
    struct Case {
        Zor_object* curve;
        bool reversed;
        const char* middle;
    } cases[] = {{circle, true, "(5 5)"}, {circle, false, "(5 -5)"}, {ellipse, true, "(5 3)"}, {ellipse, false, "(5 -3)"}};
    for (const Case& c : cases) {
        coc_create_contour_plane builder(true);
        Zor_object* k = coc_build(builder, {{{0, 0, line, false}, {10, 0, c.curve, c.reversed}}}, {true});
        ASSERT_NE(k, nullptr) << c.middle;
        EXPECT_EQ(coc_shape_of(k), "(0 0)(10 0) closed\n") << c.middle;
        const contourelement_rec* arc = zor_record_of<D2con_contour>(k)->first_part->first_element->nxt;
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(coc_at(arc->midpoint()), c.middle);
    }
}

TEST_F(D2conCocCreate, AnOpenChainEndsAtItsLastEntryAndOneEntryIsAWholeElement)
{
    Zor_object* first = line_of(0, 0, 10, 0);
    Zor_object* second = line_of(10, -2, 10, 12);
    ASSERT_TRUE(first && second);
    coc_create_contour_plane open(true);
    Zor_object* k = coc_build(open, {{{0, 0, first, false}, {10, 0, second, false}, {10, 12, second, true}}}, {false});
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(sequences_of(open.get_action(), &n_d2con_contour_onconstruc_coc), 2);
    EXPECT_EQ(coc_shape_of(k), "(0 0)(10 0) open\n");
    EXPECT_EQ(coc_at(zor_record_of<D2con_contour>(k)->first_part->first_element->nxt->endpoint()), "(10 12)");

    Zor_object* circle = circle_of(30, 0, 4);
    ASSERT_NE(circle, nullptr);
    coc_create_contour_plane one(true);
    Zor_object* ring = coc_build(one, {{{34, 0, circle, false}}}, {true});
    ASSERT_NE(ring, nullptr);
    auto* star = dynamic_cast<Zor_star*>(one.get_action()->find_par(&n_d2con_contour_onconstruc_coc));
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->count(), 1);
    Zor_par* which =
        dbm_find_par_of_node(static_cast<Zor_sequence*>(star->first())->first(), &n_d2con_contour_onconstruc_coc_cocs_which);
    const auto* selector = dynamic_cast<const D2con_threeboolean*>(which->get_value());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->number, 'a');
    EXPECT_TRUE(selector->flag1);
    EXPECT_TRUE(selector->flag2);
    EXPECT_EQ(zor_record_of<D2con_contour>(ring)->first_part->is_closed, 1);
}

TEST_F(D2conCocCreate, APlaneTakesEachBoundaryClosedWithItsHatchAndReadsBack)
{
    const std::vector<Zor_object*> sides = coc_square_sides();
    Zor_object *bottom = sides[0], *right = sides[1], *top = sides[2], *left = sides[3];
    const std::vector<Zor_object*> hole = coc_inner_triangle();
    Zor_object *a = hole[0], *b = hole[1], *c = hole[2];
    ASSERT_TRUE(bottom && right && top && left && a && b && c);
    coc_create_contour_plane builder(false);
    builder.d = obj_length(2.5);
    builder.a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.5, false, true);
    Zor_object* plane = coc_build(builder,
                              {{{0, 0, bottom, false}, {10, 0, right, false}, {10, 10, top, false}, {0, 10, left, false}},
                               {{8, 2, a, false}, {2, 2, b, false}, {5, 5, c, false}}},
                              {true, true});
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(sequences_of(builder.get_action(), &n_d2con_plane_onconstructi_coc), 7);
    const std::string areas = coc_shape_of(plane);
    EXPECT_NE(areas.find(" hole "), std::string::npos) << areas;
    EXPECT_EQ(std::count(areas.begin(), areas.end(), '\n'), 1) << areas;
    const std::string name = coc_name_of(builder.get_action());
    EXPECT_STREQ(plane->get_name(), name.c_str());
    EXPECT_DOUBLE_EQ(zor_record_of<D2con_plane>(plane)->dist, 2.5);
    EXPECT_DOUBLE_EQ(zor_record_of<D2con_plane>(plane)->alfa, 0.5);

    Zor_basket_rec* in = reloaded();
    ASSERT_NE(in, nullptr);
    Zor_object* read = in->find_object_by_name(name.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(coc_shape_of(read), areas);
    EXPECT_DOUBLE_EQ(zor_record_of<D2con_plane>(read)->dist, 2.5);
    EXPECT_DOUBLE_EQ(zor_record_of<D2con_plane>(read)->alfa, 0.5);
}

TEST_F(D2conCocCreate, AnActionThatDoesNotCloseLeavesItsResultUnnamed)
{
    // An endless line may not start an open contour.
    Zor_object* endless = d2con_create_with_pars(
        &n_d2con_line_pointpointend, nullptr, 0,
        {{&n_d2con_line_pointpointend_p1, point_at(0, 0)}, {&n_d2con_line_pointpointend_p2, point_at(10, 0)}}, false,
        false, true);
    Zor_object* other = line_of(10, -2, 10, 12);
    ASSERT_TRUE(endless && other);
    coc_create_contour_plane builder(true);
    ASSERT_TRUE(builder.create_action(false));
    builder.append_coc_object(new coc_object(GDGVector(0, 0, 0), endless, false));
    builder.append_coc_object(new coc_object(GDGVector(10, 0, 0), other, false));
    builder.append_coc_object(new coc_object(GDGVector(10, 12, 0), other, true));
    builder.fill_parameters(false);
    obj_collect_messages();
    EXPECT_FALSE(builder.close_action());
    obj_stop_collecting();
    ASSERT_EQ(obj_reported().size(), 1u);
    EXPECT_NE(obj_reported()[0].find("not allowed\nto start an open contour"), std::string::npos) << obj_reported()[0];
    const Zor_object* result = builder.get_action()->select_result();
    const std::string name = result != nullptr && result->get_name() != nullptr ? result->get_name() : "";
    EXPECT_NE(name, coc_name_of(builder.get_action()));
}

// A side of the contour trimmed by a command: the contour follows the
// piece at once and opens where the piece no longer reaches its neighbour.
TEST_F(D2conCocCreate, AContourFollowsATrimOfOneOfItsPieces)
{
    const std::vector<Zor_object*> sides = coc_square_sides();
    Zor_object *bottom = sides[0], *right = sides[1], *top = sides[2], *left = sides[3];
    Zor_object* cutter = line_of(5, 5, 15, 5);
    ASSERT_TRUE(bottom && right && top && left && cutter);
    coc_create_contour_plane square(true);
    Zor_object* k = coc_build(square, {{{0, 0, bottom, false}, {10, 0, right, false}, {10, 10, top, false},
                                    {0, 10, left, false}}},
                          {true});
    ASSERT_NE(k, nullptr);
    Zor_object* piece = zor_record_of<D2con_contour>(k)->first_part->first_element->nxt->el;
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(piece->is_effect());
    Basic_boolean keep_start;
    keep_start.data = false;
    Zor_action* trim = d23bs_create_action(&n_d2con_trim_lineonline, nullptr, 0, false, true);
    ASSERT_NE(trim, nullptr);
    trim->store_object_par(piece, &n_d2con_trim_lineonline_l1);
    trim->store_object_par(cutter, &n_d2con_trim_lineonline_l2);
    trim->store_value_par(&keep_start, &n_d2con_trim_lineonline_which);
    ASSERT_TRUE(trim->close(true, true));
    EXPECT_EQ(coc_at(zor_record_of<D2con_line>(piece)->end_point()), "(10 5)");
    // The chain keeps its order: the bottom and the shortened side, then
    // the two sides from the far corner.
    EXPECT_EQ(coc_shape_of(k), "(0 0)(10 0) open\n(10 10)(0 10) open\n");
}
