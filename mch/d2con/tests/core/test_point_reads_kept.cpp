// A chain of the four point constructions evaluated again from its kept
// order keeps what each execution read in the order's slot for its step,
// and takes it again while the graph holds. What changes between two
// evaluations (a parameter given another point, line or length, a length
// freed and another made, the world turned, a length's value, the
// crossing's test switch, a line that fails and is mended) must give the
// same points, flags and messages as the chain walked afresh each time;
// reads a slot kept that the records no longer give stop the check mode.

#include "kept_walk_fixture.h"
#include "obj_fixture.h"
#include "point_chain_fixture.h"
#include "point_fixture.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Enough steps for the chain's order to be kept and its later steps taken
// as one evaluation each.
constexpr int chain_steps = 80;

Zor_object* number(zor_node_rec* type, double value)
{
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

// A chain of the benchmarks' steps hung by the length `move` on the origin
// of a world turned by `angle`. Step 60's point between lies between its P
// and where a line from the chain's first point to (1, 0) meets step 59's
// second line: at move = 1 that line runs through one point twice and
// fails, and what hangs on it with it.
struct Turned_chain {
    Zor_object* angle = number(&n_d23bs_angle, 0.25);
    Zor_object* world = d2con_create_with_3par(
        &n_d2con_world_project, nullptr, 0, &n_d2con_world_project_pos,
        d2con_create_with_1par(&n_d2con_coord_onpoint, nullptr, 0, &n_d2con_coord_onpoint_p, obj_origin(), false,
                               false, true),
        &n_d2con_world_project_an, angle, &n_d2con_world_project_s, number(&n_d23bs_number, 1.5), false, false, true);
    Zor_object* origin = d2con_get_world_origin(world);
    Zor_object* move = obj_length(0.25);
    Zor_object* first = chain_relative(origin, move, obj_length(0.0));
    Zor_object* failing = chain_line(first, chain_relative(origin, obj_length(1.0), obj_length(0.0)));
    Chain_lengths len = chain_lengths();
    std::vector<Chain_step> steps;

    Turned_chain()
    {
        Zor_object* p = first;
        for (int k = 0; k < chain_steps && p != nullptr; ++k) {
            steps.push_back(chain_step(p, len));
            p = steps.back().x;
        }
        if (end() != nullptr)
            give(at(60).b, &n_d2con_point_pointbetween_p2, obj_crossing(failing, at(59).l2));
    }
    const Chain_step& at(int step) const { return steps[std::size_t(step)]; }
    Zor_object* end() const { return steps.empty() ? nullptr : steps.back().x; }

    // The object's creator given another input for the node.
    static void give(Zor_object* made, zor_node_rec* node, Zor_object* input)
    {
        Zor_action* creator = made->get_is_created_by();
        ASSERT_TRUE(creator->store_object_par(input, node));
        creator->uneval(true);
    }

    // What the evaluation left: each object's flags, each point and line
    // where it stands, to the bit (as stored: nothing evaluated by the
    // reading).
    std::string state() const
    {
        std::string s;
        char text[160];
        for (const Chain_step& st : steps)
            for (Zor_object* o : {st.a, st.b, st.c, st.d, st.l1, st.l2, st.x, failing}) {
                std::snprintf(text, sizeof text, "%d%d ", int(o->evaluated_on()), int(o->valid_on()));
                s += text;
                if (auto* p = dynamic_cast<D2con_point*>(o)) {
                    const GDGVector at = p->record()->get_point();
                    std::snprintf(text, sizeof text, "(%a %a) ", at.x, at.y);
                } else if (auto* l = dynamic_cast<D2con_line*>(o)) {
                    const D2con_line_rec& r = *l->record();
                    std::snprintf(text, sizeof text, "[%a %a %a %a] ", r.start.x, r.start.y, r.s_vec.x, r.s_vec.y);
                }
                s += text;
            }
        return s;
    }
};

void expect_as_walked(const std::vector<Kept_change<Turned_chain>>& changes)
{
    expect_kept_as_walked(changes);
}

const auto nothing = [](Turned_chain&) {};

// The crossing's test switch, as the point command sets it.
void test_elements(Turned_chain& c, int step, bool on)
{
    Zor_par* test = c.at(step).x->get_is_created_by()->find_par(&n_d2con_point_intersection_test);
    ASSERT_NE(test, nullptr);
    test->set_enum(on ? &n_d2con_testelements_test_elements : &n_d2con_testelements_no_test_elements);
}

}  // namespace

// A parameter given another input between two evaluations, each followed
// by one that changes nothing else (it takes the reads the one before
// kept).
TEST(D2conPointReadsKept, AnotherInputGivenBetweenTwoEvaluationsIsTakenAsAWalkTakesIt)
{
    obj_register();
    auto give = [](int step, Zor_object* Chain_step::*made, zor_node_rec* node, auto input) {
        return [=](Turned_chain& c) { Turned_chain::give(c.at(step).*made, node, input(c)); };
    };
    expect_as_walked({
        {"kept", 0.5, nothing},
        {"replayed", 0.75, nothing},
        {"replayed again", 1.25, nothing},
        {"a relative point on another point", 1.5,
         give(40, &Chain_step::a, &n_d2con_point_relative_p, [](Turned_chain& c) { return c.at(39).c; })},
        {"replayed on it", 1.75, nothing},
        {"a relative point by another length", 2.0,
         give(41, &Chain_step::c, &n_d2con_point_relative_dy, [](Turned_chain&) { return obj_length(0.3); })},
        {"replayed by it", 2.25, nothing},
        {"the point between by another point", 2.5,
         give(42, &Chain_step::b, &n_d2con_point_pointbetween_p2, [](Turned_chain& c) { return c.at(41).d; })},
        {"replayed between", 2.75, nothing},
        {"a line through another point", 3.0,
         give(43, &Chain_step::l1, &n_d2con_line_pointpoint_p2, [](Turned_chain& c) { return c.at(43).d; })},
        {"replayed through it", 3.25, nothing},
        {"a crossing of another line", 3.5,
         give(44, &Chain_step::x, &n_d2con_point_intersection_el2_l2, [](Turned_chain& c) { return c.at(43).l2; })},
        {"replayed crossing it", 3.75, nothing},
        {"a crossing of one line twice", 4.25,
         give(45, &Chain_step::x, &n_d2con_point_intersection_el2_l2, [](Turned_chain& c) { return c.at(45).l1; })},
        {"replayed refused", 4.5, nothing},
        {"the line given back", 4.75,
         give(45, &Chain_step::x, &n_d2con_point_intersection_el2_l2, [](Turned_chain& c) { return c.at(45).l2; })},
        {"replayed given back", 5.0, nothing},
        // The freed length's room may hold the one made after it.
        {"a spare length", 5.25,
         give(55, &Chain_step::a, &n_d2con_point_relative_dx, [](Turned_chain&) { return obj_length(0.3); })},
        {"replayed with the spare", 5.5, nothing},
        {"the spare freed, another made", 5.75,
         [](Turned_chain& c) {
             Zor_object* spare = c.at(55).a->get_is_created_by()->select_obj_par(&n_d2con_point_relative_dx);
             Turned_chain::give(c.at(55).a, &n_d2con_point_relative_dx, c.len.a);
             dbm_free_object(spare, 0);
             Turned_chain::give(c.at(55).a, &n_d2con_point_relative_dx, obj_length(0.35));
         }},
        {"replayed with the new one", 6.0, nothing},
    });
}

// What the records and parameters hold, read at each execution: the
// crossing's test switched between two replays, the world turned, the
// lengths' values, a line that fails by the move and is mended by the next.
TEST(D2conPointReadsKept, WhatTheRecordsHoldIsReadAtEachEvaluation)
{
    obj_register();
    expect_as_walked({
        {"kept", 0.5, nothing},
        {"replayed", 0.75, nothing},
        {"the crossing's test switched on", 1.25, [](Turned_chain& c) { test_elements(c, 50, true); }},
        {"replayed switched on", 1.5, nothing},
        {"the crossing's test switched off", 1.75, [](Turned_chain& c) { test_elements(c, 50, false); }},
        {"replayed switched off", 2.0, nothing},
        {"the world turned", 2.25, [](Turned_chain& c) { d23bs_set_object_value(c.angle, 0.75); }},
        {"replayed turned", 2.5, nothing},
        {"replayed turned again", 2.75, nothing},
        {"a length's value", 3.0, [](Turned_chain& c) { d23bs_set_object_value(c.len.d, 0.15); }},
        {"a proportion's value", 3.25, [](Turned_chain& c) { d23bs_set_object_value(c.len.share, 0.25); }},
        {"replayed with both", 3.5, nothing},
        {"replayed with both again", 3.75, nothing},
        {"the line through one point twice", 1.0, nothing},
        {"mended", 4.0, nothing},
        {"failed again", 1.0, nothing},
        {"mended again", 4.25, nothing},
    });
}

// A parameter given another input past the graph's serials (as nothing in
// the program does) leaves a slot's reads behind: the check mode tells it
// at the next evaluation, for each of the four executions that keep them.
struct Changed_past {
    const char* what;
    Zor_object* Chain_step::*made;
    zor_node_rec* node;
    Zor_object* Chain_step::*input;  // of the step before
};

TEST(D2conPointReadsKeptDeathTest, AParameterChangedPastTheSerialsIsToldByTheCheck)
{
    obj_register();
    const Changed_past cases[] = {
        {"relative point", &Chain_step::a, &n_d2con_point_relative_p, &Chain_step::c},
        {"point between", &Chain_step::b, &n_d2con_point_pointbetween_p1, &Chain_step::c},
        {"line through two points", &Chain_step::l1, &n_d2con_line_pointpoint_p1, &Chain_step::c},
        {"crossing", &Chain_step::x, &n_d2con_point_intersection_el1_l1, &Chain_step::l2},
    };
    for (const Changed_past& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_DEATH(
            {
                dbm_check_kept(true);
                Turned_chain c;
                for (const double x : {0.5, 0.75, 1.0}) {
                    d23bs_set_object_value(c.move, x);
                    c.end()->eval();
                }
                const uint64_t graph = dbm_graph_serial;
                const uint64_t words = dbm_step_words_serial;
                (c.at(70).*k.made)->get_is_created_by()->store_object_par(c.at(69).*k.input, k.node);
                dbm_graph_serial = graph;
                dbm_step_words_serial = words;
                d23bs_set_object_value(c.move, 1.25);
                c.end()->eval();
            },
            "the reads an execution kept");
    }
}
