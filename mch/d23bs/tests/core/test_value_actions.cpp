// The value actions made, executed and executed again in this process:
// formulas and constants, failures that keep the result, the success flag
// given false, the answer to "redefine", lengths from texts in the unit in
// force.

#include "act_fixture.h"

#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_number.h"
#include "d23bs_schema/d23bs_nodes_actions_prop.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_values/s_settings.h"

#include "dbm/dbm_step_run.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// Expected angles are written as expressions of this double, so that they can be compared for
// equality without a tolerance.
constexpr double pi = std::numbers::pi;

// Passes a null action on as a null result, so a call can be nested around act_make without a
// check between.
Zor_object* result_of(Zor_action* action) { return action != nullptr ? action->select_result() : nullptr; }

}  // namespace

// The actions are made while the table is filled, and the loop afterwards only reads their
// results. The angles are compared exactly, so a formula that rounds differently fails here.
TEST(ValueActions, AngleConstantsAndFormulas)
{
    act_register();
    struct Case {
        const char* what;
        Zor_action* action;
        double radians;
    };
    // Several rows share this input, so no formula may write to it. With -0.5 the sum gives -0.5 +
    // 2 = 1.5, the difference -0.5 - 2 = -2.5, and the product with -1 gives 0.5.
    Zor_object* a = act_angle(-0.5);
    const Case cases[] = {
        {"horizontalplus", act_make(&n_d23bs_angle_horizontalpl, {}), 0.0},
        {"half", act_make(&n_d23bs_angle_half, {}), pi / 4},
        {"verticalplus", act_make(&n_d23bs_angle_verticalplus, {}), pi / 2},
        {"oneandahalf", act_make(&n_d23bs_angle_oneandahalf, {}), 3 * pi / 4},
        {"horizontalminus", act_make(&n_d23bs_angle_horizontalmi, {}), pi},
        {"verticalminus", act_make(&n_d23bs_angle_verticalminu, {}), 3 * pi / 2},
        {"mod360 -pi/2", act_make(&n_d23bs_angle_mod360, {{&n_d23bs_angle_mod360_a, act_angle(-pi / 2)}}), 3 * pi / 2},
        {"mod360 2pi", act_make(&n_d23bs_angle_mod360, {{&n_d23bs_angle_mod360_a, act_angle(2 * pi)}}), 0.0},
        {"mod360 7pi", act_make(&n_d23bs_angle_mod360, {{&n_d23bs_angle_mod360_a, act_angle(7 * pi)}}), pi},
        {"abs", act_make(&n_d23bs_angle_abs, {{&n_d23bs_angle_abs_a, a}}), 0.5},
        {"inverse", act_make(&n_d23bs_angle_inverse, {{&n_d23bs_angle_inverse_a, a}}), 0.5},
        {"sum", act_make(&n_d23bs_angle_sum, {{&n_d23bs_angle_sum_a1, a}, {&n_d23bs_angle_sum_a2, act_angle(2.0)}}), 1.5},
        {"difference",
         act_make(&n_d23bs_angle_difference, {{&n_d23bs_angle_difference_a1, a}, {&n_d23bs_angle_difference_a2, act_angle(2.0)}}),
         -2.5},
        {"scalprod -1",
         act_make(&n_d23bs_angle_scalprod, {{&n_d23bs_angle_scalprod_r, act_number(-1)}, {&n_d23bs_angle_scalprod_a1, a}}),
         0.5},
        {"qotient 2e-100",
         act_make(&n_d23bs_angle_qotient, {{&n_d23bs_angle_qotient_a, act_angle(1.0)}, {&n_d23bs_angle_qotient_r, act_number(2e-100)}}),
         5e99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(act_angle_of(result_of(c.action)), c.radians) << c.what;
}

// The rows follow the same pattern as the angle table, but with a small tolerance, since a sine or
// cosine of a rounded multiple of pi need not hit its value exactly.
TEST(ValueActions, LengthAndNumberFormulas)
{
    act_register();
    struct Case {
        const char* what;
        Zor_action* action;
        double value;
    };
    // Both lengths serve several rows and keep their values throughout: 3 + 5 = 8, 3 - 5 = -2, 2 *
    // 5 = 10.
    Zor_object* three = act_length(3);
    Zor_object* five = act_length(5);
    const Case cases[] = {
        {"inverse", act_make(&n_d23bs_length_inverse, {{&n_d23bs_length_inverse_l, five}}), -5},
        {"abs", act_make(&n_d23bs_length_abs, {{&n_d23bs_length_abs_l, act_length(-5)}}), 5},
        {"sum", act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, three}, {&n_d23bs_length_sum_l2, five}}), 8},
        {"diff", act_make(&n_d23bs_length_diff, {{&n_d23bs_length_diff_l1, three}, {&n_d23bs_length_diff_l2, five}}), -2},
        {"prod", act_make(&n_d23bs_length_prod, {{&n_d23bs_length_prod_r, act_number(2)}, {&n_d23bs_length_prod_l1, five}}), 10},
        {"qotient", act_make(&n_d23bs_length_qotient, {{&n_d23bs_length_qotient_l, act_length(10)}, {&n_d23bs_length_qotient_r, act_number(4)}}), 2.5},
        {"sin -pi/2", act_make(&n_d23bs_length_sin, {{&n_d23bs_length_sin_a, act_angle(-pi / 2)}}), -1},
        {"cos 2pi", act_make(&n_d23bs_length_cos, {{&n_d23bs_length_cos_a, act_angle(2 * pi)}}), 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(act_length_of(result_of(c.action)), c.value, 1e-15) << c.what;
    // The cosine of 60 degrees is a length of 0.5, no unit applied.
    EXPECT_NEAR(act_length_of(result_of(act_make(&n_d23bs_length_cos, {{&n_d23bs_length_cos_a, act_angle(pi / 3)}}))), 0.5,
                1e-15);

    // This action is kept in a variable because its result, 0.5, is also the input of the
    // conversion to a number at the end.
    Zor_action* prop = act_make(&n_d23bs_prop_half, {});
    EXPECT_EQ(act_prop_of(result_of(prop)), 0.5);
    EXPECT_EQ(act_prop_of(result_of(act_make(&n_d23bs_prop_nul, {}))), 0.0);
    EXPECT_EQ(act_prop_of(result_of(act_make(&n_d23bs_prop_one, {}))), 1.0);
    EXPECT_EQ(act_prop_of(result_of(act_make(&n_d23bs_prop_two, {}))), 2.0);
    EXPECT_EQ(act_number_of(result_of(act_make(&n_d23bs_number_ofprop, {{&n_d23bs_number_ofprop_prop, result_of(prop)}}))),
              0.5);
}

// An execution reads its inputs and writes its result inline where each
// parameter stands at the place its node learnt, and looks them up
// otherwise: every formula stores the same value either way (the result
// spoilt before each execution), also where each node's learnt place holds
// another node's parameter.
TEST(ValueActions, FormulasStoreTheSameValueWhetherTheirInputsStandWhereTheirNodesLearnt)
{
    act_register();
    Zor_object* a = act_angle(-0.5);
    Zor_object* three = act_length(3);
    // Each action is paired with the value it must store on every pass below; all of them have one
    // or two parameters.
    const std::vector<std::pair<Zor_action*, double>> cases = {
        {act_make(&n_d23bs_angle_mod360, {{&n_d23bs_angle_mod360_a, act_angle(7 * pi)}}), pi},
        {act_make(&n_d23bs_angle_abs, {{&n_d23bs_angle_abs_a, a}}), 0.5},
        {act_make(&n_d23bs_angle_inverse, {{&n_d23bs_angle_inverse_a, a}}), 0.5},
        {act_make(&n_d23bs_angle_sum, {{&n_d23bs_angle_sum_a1, a}, {&n_d23bs_angle_sum_a2, act_angle(2.0)}}), 1.5},
        {act_make(&n_d23bs_angle_difference, {{&n_d23bs_angle_difference_a1, a}, {&n_d23bs_angle_difference_a2, act_angle(2.0)}}),
         -2.5},
        {act_make(&n_d23bs_angle_scalprod, {{&n_d23bs_angle_scalprod_r, act_number(-3)}, {&n_d23bs_angle_scalprod_a1, a}}),
         1.5},
        {act_make(&n_d23bs_angle_qotient, {{&n_d23bs_angle_qotient_a, act_angle(1.0)}, {&n_d23bs_angle_qotient_r, act_number(4)}}),
         0.25},
        {act_make(&n_d23bs_length_inverse, {{&n_d23bs_length_inverse_l, three}}), -3},
        {act_make(&n_d23bs_length_abs, {{&n_d23bs_length_abs_l, act_length(-5)}}), 5},
        {act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, three}, {&n_d23bs_length_sum_l2, act_length(5)}}), 8},
        {act_make(&n_d23bs_length_diff, {{&n_d23bs_length_diff_l1, three}, {&n_d23bs_length_diff_l2, act_length(5)}}), -2},
        {act_make(&n_d23bs_length_prod, {{&n_d23bs_length_prod_r, act_number(2)}, {&n_d23bs_length_prod_l1, three}}), 6},
        {act_make(&n_d23bs_length_qotient, {{&n_d23bs_length_qotient_l, act_length(10)}, {&n_d23bs_length_qotient_r, act_number(4)}}),
         2.5},
        {act_make(&n_d23bs_length_sin, {{&n_d23bs_length_sin_a, act_angle(pi / 2)}}), 1},
        {act_make(&n_d23bs_length_cos, {{&n_d23bs_length_cos_a, act_angle(pi)}}), -1},
    };
    for (const auto& [action, value] : cases) {
        ASSERT_NE(result_of(action), nullptr);
        const char* what = action->get_node()->name;
        auto* length = dynamic_cast<D23bs_length*>(result_of(action));
        auto* angle = dynamic_cast<D23bs_angle*>(result_of(action));
        // Exactly one of the two casts is expected to succeed. Without this check value_now would
        // go through a null angle when the result is neither type.
        ASSERT_TRUE(length != nullptr || angle != nullptr) << what;
        auto value_now = [&] { return length != nullptr ? length->record()->get_value() : angle->record()->get_value(); };
        EXPECT_NEAR(value_now(), value, 1e-15) << what;
        std::vector<zor_node_rec*> nodes;
        // The position in this list is the parameter's position in the action, which is what a
        // node's place is compared with below.
        for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
            nodes.push_back(p->get_node());
        // Learnt, forgotten, and learnt the other way round (each node
        // finding the other node's parameter at its place, which the
        // inline read must refuse).
        for (const char* how : {"learnt", "forgotten", "reversed", "learnt"}) {
            // The places belong to the nodes, not to this action, so each pass saves them and puts
            // them back straight after the execution, before a check can report.
            std::vector<uint8_t> places;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                places.push_back(nodes[i]->par_place);
                // With two parameters the reversed pass gives the first node place 1 and the
                // second place 0. With one parameter it gives 0 again, the same as the learnt
                // pass.
                const std::size_t at = how[0] == 'r' ? nodes.size() - 1 - i : i;
                nodes[i]->par_place = how[0] == 'f' ? zor_no_par_place : static_cast<uint8_t>(at);
            }
            // 1234.5 is the result of none of the cases, so an execution that stores nothing
            // cannot pass on the value of the pass before.
            if (length != nullptr)
                length->record()->set_value(1234.5);
            else
                angle->record()->set_value(1234.5);
            zor_boolean ok = true;
            action->EXECUTE(ok);
            for (std::size_t i = 0; i < nodes.size(); ++i)
                nodes[i]->par_place = places[i];
            EXPECT_TRUE(ok) << what << " " << how;
            EXPECT_NEAR(value_now(), value, 1e-15) << what << " " << how;
        }
    }
}

// Both quotient actions run through the same steps; the table carries the nodes that differ and
// the function that reads the result. Each is made with a good divisor first, so that there is a
// result to keep: 1 / 4 = 0.25.
TEST(ValueActions, AQuotientByATinyDivisorFailsAndKeepsTheResult)
{
    struct Case {
        zor_node_rec *node, *dividend_par, *divisor_par;
        Zor_object* dividend;
        double (*read)(Zor_object*);
    };
    act_register();
    const Case cases[] = {
        {&n_d23bs_angle_qotient, &n_d23bs_angle_qotient_a, &n_d23bs_angle_qotient_r, act_angle(1.0), act_angle_of},
        {&n_d23bs_length_qotient, &n_d23bs_length_qotient_l, &n_d23bs_length_qotient_r, act_length(1.0), act_length_of},
    };
    for (const Case& c : cases) {
        Zor_object* r = act_number(4);
        Zor_action* q = act_make(c.node, {{c.dividend_par, c.dividend}, {c.divisor_par, r}});
        ASSERT_EQ(c.read(result_of(q)), 0.25) << c.node->name;
        // The limit is itself refused, with either sign, as is zero.
        for (double divisor : {1e-100, -1e-100, 0.0}) {
            // The divisor changes in place: the action still holds the same object and meets the
            // new value at its next execution.
            d23bs_set_object_value(r, divisor);
            // A new capture for each divisor, so every refusal has to print its own message.
            Mes_print_capture captured;
            EXPECT_FALSE(result_of(q)->eval()) << c.node->name << " " << divisor;
            EXPECT_NE(captured.take().find("Division by zero recognized"), std::string::npos) << c.node->name;
            EXPECT_EQ(c.read(result_of(q)), 0.25) << c.node->name << " " << divisor;
        }
        // Just above the limit the same action works again after three failures: 1 / 2e-100 =
        // 5e99.
        d23bs_set_object_value(r, 2e-100);
        EXPECT_TRUE(result_of(q)->eval());
        EXPECT_EQ(c.read(result_of(q)), 5e99) << c.node->name;
    }
}

// The flag is read on entry as well as written: an execution that enters with false must compute
// nothing and must not turn it to true.
TEST(ValueActions, AnExecuteEnteredWithTheFlagFalseLeavesTheResult)
{
    Zor_object* l1 = act_length(1);
    Zor_action* sum = act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, l1}, {&n_d23bs_length_sum_l2, act_length(2)}});
    ASSERT_EQ(act_length_of(result_of(sum)), 3);
    // From here on a real execution would store 10 + 2 = 12, so a result still at 3 shows that the
    // first call was skipped, and 12 that the second was not.
    d23bs_set_object_value(l1, 10);
    zor_boolean ok = false;
    sum->EXECUTE(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(act_length_of(result_of(sum)), 3);
    ok = true;
    sum->EXECUTE(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(act_length_of(result_of(sum)), 12);
}

// The action answers a request by the number in the node it is handed. Only the redefine request
// returns true and takes the creator from the result; the other returns false and leaves the link
// alone.
TEST(ValueActions, RedefineCutsAnAngleLooseAndOtherRequestsChangeNothing)
{
    Zor_object* a1 = act_angle(1);
    Zor_action* sum = act_make(&n_d23bs_angle_sum, {{&n_d23bs_angle_sum_a1, a1}, {&n_d23bs_angle_sum_a2, act_angle(2)}});
    Zor_object* result = result_of(sum);
    // All other fields are zero, so the number alone tells this request from the next one.
    zor_node_rec other{};
    other.number = (1 << 14) + 1141; // "mirror"
    EXPECT_FALSE(sum->handle_node_event(&other, nullptr));
    EXPECT_EQ(result->get_is_created_by(), sum);
    zor_node_rec redefine{};
    redefine.number = (1 << 14) + 1142;
    EXPECT_TRUE(sum->handle_node_event(&redefine, nullptr));
    EXPECT_EQ(result->get_is_created_by(), nullptr);
    // With the link still in place the result would follow to 5 + 2 = 7; staying at 3 shows that
    // the angle no longer depends on the sum.
    d23bs_set_object_value(a1, 5);
    result->eval();
    EXPECT_EQ(act_angle_of(result), 3);
}

namespace {

// Settings that put the inch in force by overriding the unit factor alone; the rest is inherited.
struct Inch_settings : D23bs_settings_interface {
    // The factor gives the millimetres of one unit: the text 2.5 becomes 2.5 * 25.4 = 63.5.
    double current_unit_factor() override { return d23bs_inch_factor; }
};

}  // namespace

TEST(ValueActions, ALengthFromATextTakesTheDecimalCommaAndTheUnitInForce)
{
    act_register();
    Inch_settings inch;
    // The installed settings are a local object and hold beyond this test until replaced, so the
    // previous ones have to be put back before the function returns. The loop uses EXPECT and not
    // ASSERT for that reason: a failed ASSERT would return past the last line.
    D23bs_settings_interface* previous = d23bs_install_settings(&inch, "test");
    struct Case {
        const char* text;
        double millimetres;
    };
    // The text is evaluated before the unit is applied: 1 + 1 gives 2 and so 50.8 mm. A text that
    // yields no number, a function call among them, gives a length of 0.
    const Case cases[] = {{"2,5", 63.5}, {"2.5", 63.5}, {"1 + 1", 50.8}, {"abc", 0.0}, {"system(\"true\")", 0.0}};
    for (const Case& c : cases) {
        Zor_action* of = act_make(&n_d23bs_length_ofstring, {{&n_d23bs_length_ofstring_s, act_string(c.text)}});
        EXPECT_NEAR(act_length_of(result_of(of)), c.millimetres, 1e-12) << c.text;
    }
    d23bs_install_settings(previous, "test");
}

// Evaluated again after its text changed, a length of a text follows it:
// the string is still its parameter although no one gave it anew.
TEST(ValueActions, ALengthFromATextFollowsALaterChangeOfTheText)
{
    act_register();
    Zor_object* text = act_string("3");
    Zor_action* of = act_make(&n_d23bs_length_ofstring, {{&n_d23bs_length_ofstring_s, text}});
    // Here 3 stays 3, so the unit in force has the factor 1; with the inch settings still
    // installed it would be 76.2.
    ASSERT_EQ(act_length_of(result_of(of)), 3);
    struct Case {
        const char* text;
        double length;
    };
    // The text without a number stands between two good ones: the length must drop to 0 and not
    // keep the 10, and must recover with the 4.
    for (const Case c : {Case{"10", 10}, Case{"abc", 0}, Case{"4", 4}}) {
        // The string object stays the same and only its value changes, so the action is not given
        // a new parameter.
        d23bs_set_object_value(text, c.text);
        text->uneval(true);
        result_of(of)->eval();
        EXPECT_EQ(act_length_of(result_of(of)), c.length) << c.text;
    }
}

// A chain of sums and differences in turn evaluated again and again (its
// order kept and replayed after the first moves) reads the inputs its
// actions hold now: a sum given another length, the places its
// parameters' nodes learnt forgotten or wrong, the chain's head failing
// and whole again.
TEST(ValueActions, AChainOfSumsEvaluatedAgainReadsTheInputsItsActionsHoldNow)
{
    act_register();
    Zor_object* first = act_length(0);
    Zor_object* divisor = act_number(1);
    Zor_object* step = act_length(1);
    Zor_object* other = act_length(100);
    // The chain starts with a quotient so that it can be made to fail at its head. With the
    // divisor at 1 the head equals `first`; with 0 it is refused.
    Zor_object* head = result_of(act_make(&n_d23bs_length_qotient, {{&n_d23bs_length_qotient_l, first},
                                                                    {&n_d23bs_length_qotient_r, divisor}}));
    ASSERT_NE(head, nullptr);
    // The relinked index has to be even, since only the even links are sums and the new length is
    // stored under the sum's node.
    constexpr int length = 200, relinked = 50;
    std::vector<Zor_object*> sums;
    // Each link takes the result of the one before as its first length, the quotient's for the
    // first link. Adding and taking away the same step keeps the values near x however long the
    // chain is.
    for (Zor_object* last = head; sums.size() < length; last = sums.back())
        sums.push_back(result_of(
            sums.size() % 2 == 0
                ? act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, last}, {&n_d23bs_length_sum_l2, step}})
                : act_make(&n_d23bs_length_diff, {{&n_d23bs_length_diff_l1, last}, {&n_d23bs_length_diff_l2, step}})));
    // The head moved to x, the chain's end evaluated: x + 1 after a sum, x
    // after a difference, and `extra` more from the relinked sum on.
    auto move = [&](double x) {
        // Only the input of the head is changed and only the last link evaluated, so everything
        // between has to be brought up to date by that one evaluation.
        d23bs_set_object_value(first, x);
        first->uneval(true);
        return sums.back()->eval();
    };
    // With x = 4 and the relinked sum adding 100 instead of 1, link 49 is 4, link 50 is 4 + 1 + 99
    // = 104 and link 51 is 103. A failed ASSERT in here leaves the lambda only, not the test.
    auto expect_sums = [&](double x, double extra, const char* what) {
        for (int i = 0; i < length; ++i) {
            ASSERT_TRUE(sums[i]->valid_on()) << what << " " << i;
            ASSERT_EQ(act_length_of(sums[i]), x + (i % 2 == 0 ? 1 : 0) + (i >= relinked ? extra : 0.0)) << what << " " << i;
        }
    };
    // Several moves in a row, so that the chain is checked both on its first evaluation and on
    // repeated ones.
    for (double x : {1.0, 2.0, 3.0}) {
        ASSERT_TRUE(move(x));
        expect_sums(x, 0, "as made");
    }

    // The chain keeps result objects; the action to be changed is reached as the creator of one.
    Zor_action* sum = sums[relinked]->get_is_created_by();
    // The sum now adds 100 where it added 1, which raises it and each link after it by 99.
    ASSERT_TRUE(sum->store_object_par(other, &n_d23bs_length_sum_l2));
    sum->uneval(true);
    for (double x : {4.0, 5.0, 6.0}) {
        ASSERT_TRUE(move(x));
        expect_sums(x, 99, "relinked");
    }

    struct Places {
        const char* what;
        uint8_t l1, l2;
    };
    // The places are the schema's, shared by every case of the process:
    // put back as they were, however this one ends.
    struct Kept_places {
        // This array must stay declared before `places`, whose initialisers read through it.
        zor_node_rec* nodes[4] = {&n_d23bs_length_sum_l1, &n_d23bs_length_diff_l1, &n_d23bs_length_sum_l2,
                                  &n_d23bs_length_diff_l2};
        uint8_t places[4] = {nodes[0]->par_place, nodes[1]->par_place, nodes[2]->par_place, nodes[3]->par_place};
        // Runs when the test function is left, also by a failed ASSERT.
        ~Kept_places()
        {
            for (int i = 0; i < 4; ++i)
                nodes[i]->par_place = places[i];
        }
    } kept_places;
    // The actions have two parameters, at places 0 and 1. Swapped places point each node at the
    // other's parameter, and 2 and 9 at none; in each case the inputs must still be found by their
    // nodes.
    for (const Places p : {Places{"forgotten", zor_no_par_place, zor_no_par_place}, Places{"swapped", 1, 0},
                           Places{"past the end", 2, 9}}) {
        // The places set by the last case stay in force until the test ends, so the failing head
        // and the linking back below also run with places that fit no parameter.
        n_d23bs_length_sum_l1.par_place = n_d23bs_length_diff_l1.par_place = p.l1;
        n_d23bs_length_sum_l2.par_place = n_d23bs_length_diff_l2.par_place = p.l2;
        ASSERT_TRUE(move(7));
        expect_sums(7, 99, p.what);
    }

    // The head fails: nothing after it is valid; whole again, the chain
    // follows the head.
    d23bs_set_object_value(divisor, 0.0);
    // The head's divisor is now 0, so the next move is refused at the first step of the chain.
    divisor->uneval(true);
    {
        Mes_print_capture captured;
        EXPECT_FALSE(move(8));
    }
    // Every link depends on the head, so none may still count as valid with its old value.
    for (Zor_object* s : sums)
        ASSERT_FALSE(s->valid_on());
    d23bs_set_object_value(divisor, 1.0);
    divisor->uneval(true);
    for (double x : {9.0, 10.0}) {
        ASSERT_TRUE(move(x));
        expect_sums(x, 99, "whole again");
    }

    // With the step back in the sum the extra 99 must vanish from link 50 onwards.
    ASSERT_TRUE(sum->store_object_par(step, &n_d23bs_length_sum_l2));
    sum->uneval(true);
    for (double x : {11.0, 12.0}) {
        ASSERT_TRUE(move(x));
        expect_sums(x, 0, "linked back");
    }
}

// A chain of runs of like length actions (sums, differences, products,
// quotients, inverses and absolute values in runs of their own), long
// enough for its order to be kept, evaluated
// again after its head moved: each run's steps are taken by its class at
// once, and every length is what its own execution gives, to the bit. A
// divisor refused mid-run fails that quotient with the module's message
// once and leaves the chain after it invalid; a parameter replaced
// between two replays is read from then on.
TEST(ValueActions, RunsOfLikeActionsReplayedByTheirClassComputeWhatEachExecutionComputes)
{
    act_register();
    enum class Kind { sum, diff, prod, quotient, inverse, abs };
    // The runs make 273 links. The three single links put an absolute value between two inverses,
    // so runs of length one and changes of sign are covered too.
    const struct {
        Kind kind;
        int count;
    } runs[] = {{Kind::sum, 80}, {Kind::prod, 40}, {Kind::quotient, 30}, {Kind::inverse, 1}, {Kind::abs, 1},
                {Kind::inverse, 1}, {Kind::diff, 60}, {Kind::sum, 60}};
    Zor_object* head = act_length(0);
    // 0.25 and 1.125 are exact in binary, so rounding comes from the operations and not from these
    // operands.
    Zor_object* step = act_length(0.25);
    Zor_object* other = act_length(100);
    Zor_object* factor = act_number(1.125);
    std::vector<Zor_object*> divisors;
    // One step of the chain: what it does, its result and the operand besides the previous length.
    // The operand is null for an inverse or an absolute value.
    struct Link {
        Kind kind;
        Zor_object* object;
        Zor_object* operand;  // the step, the factor or the divisor
    };
    std::vector<Link> chain;
    Zor_object* last = head;
    for (const auto& run : runs)
        for (int i = 0; i < run.count; ++i) {
            Zor_object* operand = nullptr;
            Zor_action* action = nullptr;
            switch (run.kind) {
            case Kind::sum:
                operand = step;
                action = act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, last}, {&n_d23bs_length_sum_l2, step}});
                break;
            case Kind::diff:
                operand = step;
                action = act_make(&n_d23bs_length_diff, {{&n_d23bs_length_diff_l1, last}, {&n_d23bs_length_diff_l2, step}});
                break;
            case Kind::prod:
                operand = factor;
                // Here the chain runs through the second parameter; in the sums, differences and
                // quotients it is the first.
                action = act_make(&n_d23bs_length_prod, {{&n_d23bs_length_prod_r, factor}, {&n_d23bs_length_prod_l1, last}});
                break;
            case Kind::quotient:
                // Each quotient has a divisor of its own, from 1.0 to 15.5, so that one of them
                // can be refused later without touching the others.
                operand = divisors.emplace_back(act_number(1.0 + 0.5 * i));
                action = act_make(&n_d23bs_length_qotient,
                                  {{&n_d23bs_length_qotient_l, last}, {&n_d23bs_length_qotient_r, operand}});
                break;
            case Kind::inverse:
                action = act_make(&n_d23bs_length_inverse, {{&n_d23bs_length_inverse_l, last}});
                break;
            case Kind::abs:
                action = act_make(&n_d23bs_length_abs, {{&n_d23bs_length_abs_l, last}});
                break;
            }
            ASSERT_NE(result_of(action), nullptr);
            last = result_of(action);
            chain.push_back({run.kind, last, operand});
        }
    // Each length as its execution computes it from the one before.
    auto expected = [&](double x) {
        // The chain is worked out again in plain doubles, one operation for each link in the same
        // order, so that the results can be compared for equality. Operands are read from their
        // objects at the time of the call, so a changed divisor or a replaced operand is taken
        // into account.
        std::vector<double> lengths;
        for (const Link& link : chain) {
            const double operand = link.kind == Kind::sum || link.kind == Kind::diff ? act_length_of(link.operand)
                                   : link.operand != nullptr                         ? act_number_of(link.operand)
                                                                                     : 0.0;
            switch (link.kind) {
            case Kind::sum: x = x + operand; break;
            case Kind::diff: x = x - operand; break;
            case Kind::prod: x = operand * x; break;
            case Kind::quotient: x = x / operand; break;
            case Kind::inverse: x = -x; break;
            case Kind::abs: x = std::fabs(x); break;
            }
            lengths.push_back(x);
        }
        return lengths;
    };
    // The head moved to x and the end evaluated; answers the steps the
    // classes' runs took.
    auto move = [&](double x) {
        // The count of steps runs on through the process, so the difference around the evaluation
        // gives the steps of this move. It expects success, which is why the refused case below is
        // written out instead of calling it.
        d23bs_set_object_value(head, x);
        head->uneval(true);
        const uint64_t before = dbm_step_run_steps();
        EXPECT_TRUE(chain.back().object->eval());
        return dbm_step_run_steps() - before;
    };
    auto expect_chain = [&](double x, const char* what) {
        const std::vector<double> lengths = expected(x);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            ASSERT_TRUE(chain[i].object->valid_on()) << what << " " << i;
            ASSERT_EQ(act_length_of(chain[i].object), lengths[i]) << what << " " << i;
        }
    };
    // The kept order replays the end's inputs; the end evaluates itself.
    const uint64_t replayed = chain.size() - 1;
    // The steps of the first move are not checked; from the second on every link but the last must
    // be taken by the runs.
    move(1.5);
    for (double x : {2.75, -3.5, 1e-3}) {
        EXPECT_EQ(move(x), replayed) << x;
        expect_chain(x, "replayed");
    }

    // Index 127 is the eighth quotient, with the divisor 1.0 + 0.5 * 7 = 4.5. It has quotients on
    // both sides, so the refusal falls in the middle of a run.
    constexpr std::size_t refused_at = 80 + 40 + 7;
    Zor_object* divisor = chain[refused_at].operand;
    const double divisor_value = act_number_of(divisor);
    d23bs_set_object_value(divisor, 0.0);
    divisor->uneval(true);
    {
        Mes_print_capture captured;
        d23bs_set_object_value(head, 4.25);
        head->uneval(true);
        EXPECT_FALSE(chain.back().object->eval());
        const std::string messages = captured.take();
        // The second search starts behind the first hit: the message must be there once and not
        // again for any later link.
        const std::size_t first = messages.find("Division by zero recognized");
        EXPECT_NE(first, std::string::npos);
        EXPECT_EQ(messages.find("Division by zero recognized", first + 1), std::string::npos) << messages;
    }
    // From the refused link on these values come from a division by zero and mean nothing; only
    // those before it are compared.
    const std::vector<double> lengths = expected(4.25);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Validity must end exactly at the refused quotient: the part of its run already done
        // stays valid and correct.
        EXPECT_EQ(chain[i].object->valid_on(), i < refused_at) << i;
        if (i < refused_at)
            EXPECT_EQ(act_length_of(chain[i].object), lengths[i]) << i;
    }
    // The divisor returns to the value read before the refusal, so the expected lengths are finite
    // again over the whole chain.
    d23bs_set_object_value(divisor, divisor_value);
    divisor->uneval(true);
    // The orders kept meanwhile are replayed or walked again as their
    // keeping decides; the values follow in each.
    for (double x : {5.5, 5.75, 6.0}) {
        move(x);
        expect_chain(x, "mended");
    }
    // After three good moves the full count is demanded again, so the refusal must not have put an
    // end to the replay.
    EXPECT_EQ(move(6.5), replayed);
    expect_chain(6.5, "whole again");

    // A sum of the last run given another length, then the step again.
    Link& relinked = chain[chain.size() - 10];
    // The tenth link from the end, at index 263, lies within the last run of 60 sums, so the
    // change falls inside a run and not at its edge.
    Zor_action* sum = relinked.object->get_is_created_by();
    for (Zor_object* operand : {other, step}) {
        ASSERT_TRUE(sum->store_object_par(operand, &n_d23bs_length_sum_l2));
        // `relinked` refers to the entry in the chain, so this line also makes the expected
        // lengths use the new operand. Without it they would still be worked out with the old one.
        relinked.operand = operand;
        sum->uneval(true);
        // Two moves are checked for their values only; the third must again be a full replay, with
        // the replaced parameter in it.
        for (double x : {7.5, 7.75}) {
            move(x);
            expect_chain(x, "moved after the change");
        }
        EXPECT_EQ(move(8.5), replayed);
        expect_chain(8.5, operand == other ? "relinked" : "linked back");
    }
}
