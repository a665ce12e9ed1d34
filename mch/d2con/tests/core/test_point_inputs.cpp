// The inputs and results of the point constructions as their executions
// reach them: the casts of the module's own classes, crossings that fail and
// are made again, crossings of more points than the usual few, and results
// that equal an input.

#include "point_fixture.h"

#include "d2con_core/d2con_classes_actions_point.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_object.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"

#include "basic_records/v_int.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par_records.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

Zor_object* relative(Zor_object* base, Zor_object* dx, Zor_object* dy)
{
    return d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p, base,
                                  &n_d2con_point_relative_dx, dx, &n_d2con_point_relative_dy, dy, false, false, true);
}

Zor_object* at(double x, double y) { return relative(obj_origin(), obj_length(x), obj_length(y)); }

Zor_object* line(Zor_object* p1, Zor_object* p2)
{
    return d2con_create_line_pointpoint(p1, p2, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The crossing the selector names of a contour and a line.
Zor_object* contour_crossing(Zor_object* contour, Zor_object* l, Basic_int& selector)
{
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_point_intersection,
        {{&n_d2con_point_intersection_test, &n_d2con_testelements_no_test_elements},
         {&n_d2con_point_intersection_s, &selector}},
        {{&n_d2con_point_intersection_el1, {&n_d2con_point_intersection_el1_k1, contour}},
         {&n_d2con_point_intersection_el2, {&n_d2con_point_intersection_el2_l2, l}}});
    return a != nullptr ? d2con_execute_and_get_result(a, false, false) : nullptr;
}

void expect_at(Zor_object* point, double x, double y)
{
    const GDGVector p = obj_point_at(point);
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

// Each class's cast answers for objects of that class alone, the short way
// and the general one alike.
TEST(D2conPointInputs, TheModulesCastsAnswerOnlyForTheirOwnClass)
{
    Zor_object* p = at(1, 2);
    Zor_object* q = at(3, 2);
    Zor_object* l = line(p, q);
    Zor_object* len = obj_length(4);
    ASSERT_TRUE(p != nullptr && l != nullptr && len != nullptr);
    EXPECT_EQ(d2con_object_cast<D2con_point>(p), dynamic_cast<D2con_point*>(p));
    EXPECT_EQ(d2con_object_cast<D2con_line>(l), dynamic_cast<D2con_line*>(l));
    EXPECT_EQ(d2con_object_cast<D23bs_length>(len), dynamic_cast<D23bs_length*>(len));
    for (Zor_object* other : {l, len}) {
        EXPECT_EQ(d2con_object_cast<D2con_point>(other), nullptr);
        EXPECT_EQ(d2con_record_of<D2con_point>(other), nullptr);
    }
    EXPECT_EQ(d2con_object_cast<D2con_line>(p), nullptr);
    EXPECT_EQ(d2con_object_cast<D23bs_length>(p), nullptr);
    EXPECT_EQ(d2con_object_cast<D2con_point>(nullptr), nullptr);
    EXPECT_EQ(d2con_record_of<D2con_point>(p), dynamic_cast<D2con_point*>(p)->record());
}

// Two lines made parallel by a move: the crossing fails with its message and
// is made again, at the new place, when they cross once more.
TEST(D2conPointInputs, ACrossingOfLinesMadeParallelFailsAndIsMadeAgain)
{
    Zor_object* drop = obj_length(-1.0);
    Zor_object* a = at(0, 0);
    Zor_object* b = at(1, 0);
    Zor_object* c = at(0, 1);
    Zor_object* d = relative(c, obj_length(1.0), drop);
    Zor_object* x = obj_crossing(line(a, b), line(c, d));
    ASSERT_NE(x, nullptr);
    expect_at(x, 1, 0);

    obj_collect_messages();
    d23bs_set_object_value(drop, 0.0);
    EXPECT_FALSE(x->eval());
    obj_stop_collecting();
    EXPECT_EQ(obj_reported(), std::vector<std::string>{"2 No intersection of these 2 lines"});

    obj_collect_messages();
    d23bs_set_object_value(drop, -0.5);
    expect_at(x, 2, 0);
    obj_stop_collecting();
    EXPECT_TRUE(obj_reported().empty());
}

// A line meets a zigzag contour six times: every selector names its point in
// order along the line, a negative one from the line's end, one beyond the
// count the last.
TEST(D2conPointInputs, AContourMetInMorePointsThanUsualGivesEveryOneInOrder)
{
    std::vector<Zor_object*> corners;
    for (int k = 0; k <= 6; ++k)
        corners.push_back(at(k, k % 2));
    corners.push_back(at(6, -1));
    corners.push_back(at(0, -1));
    Zor_object* contour = obj_closed_contour(corners);
    ASSERT_NE(contour, nullptr);
    // From right to left: the contour gives its points from left to right.
    Zor_object* across = line(at(7, 0.5), at(-1, 0.5));
    ASSERT_NE(across, nullptr);

    struct Case {
        int32_t selector;
        double x;
    };
    const Case cases[] = {{1, 5.5}, {2, 4.5}, {4, 2.5}, {6, 0.5}, {9, 0.5}, {-1, 0.5}, {-6, 5.5}};
    std::vector<Basic_int> selectors(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        selectors[i].data = cases[i].selector;
        Zor_object* point = contour_crossing(contour, across, selectors[i]);
        ASSERT_NE(point, nullptr) << "selector " << cases[i].selector;
        expect_at(point, cases[i].x, 0.5);
    }
}

// Results that equal their inputs: the point between a point and itself is
// that point, and the line from a point to itself fails with its message and
// is made again once its end moves away.
TEST(D2conPointInputs, AResultEqualToItsInputsIsWrittenOrRefusedAndMadeAgain)
{
    Zor_object* len = obj_length(2.0);
    Zor_object* p = relative(obj_origin(), len, obj_length(3.0));
    Zor_object* half = d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, 0.5, false, true);
    Zor_object* middle = d2con_create_with_3par(&n_d2con_point_pointbetween, nullptr, 0,
                                                &n_d2con_point_pointbetween_p1, p, &n_d2con_point_pointbetween_p2,
                                                p, &n_d2con_point_pointbetween_p, half, false, false, true);
    ASSERT_NE(middle, nullptr);
    expect_at(middle, 2, 3);
    d23bs_set_object_value(len, 5.0);
    expect_at(middle, 5, 3);

    Zor_object* shift = obj_length(1.0);
    Zor_object* q = relative(p, shift, obj_length(0.0));
    Zor_object* l = line(p, q);
    ASSERT_NE(l, nullptr);
    obj_collect_messages();
    d23bs_set_object_value(shift, 0.0);
    EXPECT_FALSE(l->eval());
    obj_stop_collecting();
    EXPECT_EQ(obj_reported(), std::vector<std::string>{"9 Begin- and endpoint are the same"});
    d23bs_set_object_value(shift, 2.0);
    ASSERT_TRUE(l->eval());
    const D2con_line_rec* r = d2con_record_of<D2con_line>(l);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->start.x, 5, 1e-9);
    EXPECT_NEAR(r->start.y, 3, 1e-9);
    EXPECT_NEAR(r->s_vec.x, 2, 1e-9);
    EXPECT_NEAR(r->s_vec.y, 0, 1e-9);
}

// Inputs stored anew between two evaluations are what the next one reads,
// each of the kinds the executions read in one pass: a relative point's
// offset, the second end of a point between and of a line, a crossing's
// second line; the objects they replace no longer count.
TEST(D2conPointInputs, InputsStoredBetweenTwoEvaluationsAreWhatTheNextReads)
{
    Zor_object* a = at(0, 0);
    Zor_object* r = relative(a, obj_length(2.0), obj_length(0.0));
    Zor_object* half = d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, 0.5, false, true);
    Zor_object* middle = d2con_create_with_3par(&n_d2con_point_pointbetween, nullptr, 0,
                                                &n_d2con_point_pointbetween_p1, a, &n_d2con_point_pointbetween_p2,
                                                r, &n_d2con_point_pointbetween_p, half, false, false, true);
    Zor_object* up = at(1, -1);
    Zor_object* across = line(middle, up);
    Zor_object* x = obj_crossing(line(a, r), across);
    ASSERT_TRUE(middle != nullptr && across != nullptr && x != nullptr);
    expect_at(x, 1, 0);

    struct Store {
        const char* what;
        Zor_object* object;
        zor_node_rec* node;
        Zor_object* input;
        double x;  // where the crossing lies then
    };
    Zor_object* high = at(3, 1);
    const Store stores[] = {
        // The relative point goes to (6, 0), the middle to (3, 0).
        {"the offset", r, &n_d2con_point_relative_dx, obj_length(6.0), 3},
        // The middle is halfway to (4, 4): (2, 2); the line from there to
        // (1, -1) meets the x axis at 4/3.
        {"the second end", middle, &n_d2con_point_pointbetween_p2, at(4, 4), 4.0 / 3.0},
        // The line from (2, 2) to (3, 1) meets it at 4.
        {"the line's end", across, &n_d2con_line_pointpoint_p2, high, 4},
        // A line of its own, from (0, -2) to (3, 1): at 2.
        {"the second line", x, &n_d2con_point_intersection_el2_l2, line(at(0, -2), high), 2},
    };
    for (const Store& s : stores) {
        SCOPED_TRACE(s.what);
        ASSERT_NE(s.input, nullptr);
        ASSERT_TRUE(s.object->get_is_created_by()->store_object_par(s.input, s.node));
        s.object->uneval(true);
        expect_at(x, s.x, 0);
    }
}

// The inputs read in one pass by their parameters' classes are those read
// by their nodes, whatever place each node learnt last: right, unknown,
// another parameter's (whose class is another) or past the chain's end.
TEST(D2conPointInputs, InputsReadByTheirClassesAreThoseOfTheirNodes)
{
    Zor_object* base = at(1, 2);
    Zor_object* dx = obj_length(3.0);
    Zor_object* dy = obj_length(4.0);
    Zor_object* r = relative(base, dx, dy);
    ASSERT_NE(r, nullptr);
    const Zor_action* action = r->get_is_created_by();
    std::array<zor_node_rec*, 3> nodes{&n_d2con_point_relative_p, &n_d2con_point_relative_dx,
                                       &n_d2con_point_relative_dy};
    const std::array<uint8_t, 3> kept{nodes[0]->par_place, nodes[1]->par_place, nodes[2]->par_place};
    struct Places {
        const char* what;
        uint8_t p, dx, dy;
    };
    const Places places[] = {
        {"right", 0, 1, 2},
        {"unknown", zor_no_par_place, zor_no_par_place, zor_no_par_place},
        {"turned", 1, 2, 0},
        {"past the end", 3, 5, 7},
    };
    const Zor_typed_node<D2con_point_relative_p> p{nodes[0]};
    const Zor_typed_node<D2con_point_relative_dx> x{nodes[1]};
    const Zor_typed_node<D2con_point_relative_dy> y{nodes[2]};
    using Three = std::array<Zor_object*, 3>;
    for (const Places& h : places) {
        SCOPED_TRACE(h.what);
        // A read may learn a place anew: each starts from the table's.
        const auto learnt = [&] {
            nodes[0]->par_place = h.p;
            nodes[1]->par_place = h.dx;
            nodes[2]->par_place = h.dy;
        };
        learnt();
        EXPECT_EQ(zor_select_obj_pars(action, p, x, y), (Three{base, dx, dy}));
        // Asked backwards, and the same node twice.
        learnt();
        EXPECT_EQ(zor_select_obj_pars(action, y, x, p), (Three{dy, dx, base}));
        learnt();
        EXPECT_EQ(zor_select_obj_pars(action, y, p, p), (Three{dy, base, base}));
    }
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->par_place = kept[i];
}
