// The values the dialog tries for the selectors of the trims: the
// intersection numbers in turn, round from the current one, the end that
// stays both ways, the sides of the lines in every combination; silently,
// and the selector as it was afterwards. And the element to trim chosen
// again while a trim is edited, and the limiting elements asked or not.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_actions_corner.h"
#include "d2con_core/d2con_classes_actions_multi.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_settings.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_core/s_trim_trials.h"
#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_int.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The list holds as many values as there are intersections, starts at the current number and wraps
// within 1 to count. The sign is kept, so with 3 intersections 2 gives 2, 3, 1 and -2 gives -2,
// -3, -1. A current 0 starts at 1, and a count of 0 gives an empty list whatever the current
// number is.
TEST(D2conTrimSelectors, IntersectionNumbersAreTriedRoundFromTheCurrentOne)
{
    struct Case {
        int current;
        int count;
        std::vector<int> tried;
    };
    const std::vector<Case> cases = {
        {2, 3, {2, 3, 1}},
        {-2, 3, {-2, -3, -1}},
        {0, 3, {1, 2, 3}},
        {1, 1, {1}},
        {-1, 2, {-1, -2}},
        {3, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d2con_trim_selector_trials(c.current, c.count), c.tried) << c.current << " of " << c.count;
}

namespace {

// The trial values seen, each trial reporting a message that must not show.
template <class Value, class Read>
std::vector<int> tried_values(Zor_par& par, Value& value, Read read, std::string& printed)
{
    // The traversal takes a plain function and a data pointer, so the list and the reader travel
    // together in this struct.
    struct Seen {
        std::vector<int> values;
        Read read;
        static void each(Zor_value* v, void* data)
        {
            auto* seen = static_cast<Seen*>(data);
            // The value is reduced to an int during the call, so the result does not depend on
            // what the object holds later. The cast to a reference throws if the traversal hands
            // over a value of another type.
            seen->values.push_back(seen->read(dynamic_cast<Value&>(*v)));
            // Reported on purpose in each trial: the callers search the captured output for this
            // text, and without it their check for silence would prove nothing.
            mes_report_error(d2con_application(), 1, MES_WARNING, "a trial message");
        }
    } seen{{}, read};
    // The same object is the starting value here and the one the callers inspect afterwards to see
    // that it was restored.
    printed = obj_printed([&] { par.TRAVERSE_VALUES_PAR(nullptr, &value, &Seen::each, &seen); });
    return seen.values;
}

}  // namespace

// Each parameter is traversed without an action, from a current value that the test sets. The
// trials must begin with that value where it is a valid one, and the object must hold it again at
// the end.
TEST(D2conTrimSelectors, EndsAndSidesAreTriedBothWaysAndRestored)
{
    obj_register();
    std::string printed;
    const auto int_of = [](Basic_int& v) { return static_cast<int>(v.data); };
    D2con_trim_elemonelem_sel2 sel2;
    Basic_int end;
    for (const auto& [current, tried] : std::vector<std::pair<int, std::vector<int>>>{
             {5, {0, 1}}, {1, {1, 0}}, {0, {0, 1}}}) {
        // 5 is neither end, so the trials fall back to 0, 1, but the 5 itself must still be there
        // afterwards.
        end.data = current;
        EXPECT_EQ(tried_values(sel2, end, int_of, printed), tried) << current;
        EXPECT_EQ(end.data, current);
        EXPECT_EQ(printed.find("a trial message"), std::string::npos) << printed;
    }

    D2con_trim_lineonline_which which;
    Basic_boolean side;
    side.data = true;
    EXPECT_EQ(tried_values(which, side, [](Basic_boolean& b) { return b.data ? 1 : 0; }, printed),
              (std::vector<int>{1, 0}));
    EXPECT_TRUE(side.data);

    D2con_trim_2lines_which both;
    D2con_doubleboolean sides;
    sides.flag1 = false;
    sides.flag2 = true;
    // Packs the two flags into one number, flag1 as 1 and flag2 as 2, so that a combination
    // compares as an int.
    const auto pair_of = [](D2con_doubleboolean& b) { return (b.flag1 ? 1 : 0) + (b.flag2 ? 2 : 0); };
    // The start false/true packs to 2, and the trials go on from there modulo 4: 2, 3, 0, 1.
    EXPECT_EQ(tried_values(both, sides, pair_of, printed), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_FALSE(sides.flag1);
    EXPECT_TRUE(sides.flag2);
    EXPECT_EQ(printed.find("a trial message"), std::string::npos) << printed;
}

namespace {

Zor_object* line_of(double x1, double y1, double x2, double y2)
{
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    return d2con_create_line_pointpoint(d2con_create_point_relative(o, x1, y1, false),
                                        d2con_create_point_relative(o, x2, y2, false), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

}  // namespace

TEST(D2conTrimSelectors, AnotherElementChosenWhileEditingBringsTheTrimmedOneBack)
{
    obj_register();
    Zor_object* trimmed = line_of(0, 0, 4, 0);
    Zor_object* chosen = line_of(0, 1, 4, 1);
    // An action past its first execution stands for the trim edited.
    Zor_action* editing = chosen->get_is_created_by();
    ASSERT_NE(editing, nullptr);
    ASSERT_FALSE(editing->first_exec_on());

    D2con_trim_elemonelem_el1_li el1;
    ASSERT_TRUE(el1.set_object(trimmed));
    // The pre-action has to run while the parameter still holds the old element, since the
    // post-action finds only the new one there.
    el1.PRE_ACTION(editing, &dbm_pre_or_post_for_dialog);
    // Puts the old element in the state a finished trim leaves it in, hidden behind its trimmed
    // copy.
    trimmed->set_deleted();
    ASSERT_TRUE(el1.set_object(chosen));
    el1.POST_ACTION(editing, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(trimmed->deleted_on());
    EXPECT_TRUE(chosen->deleted_on());

    // The same element again, or an element set by a script (nothing
    // remembered), changes nothing.
    D2con_trim_cutelement_el1_li again;
    // This element was brought back above, so it starts out drawn and must stay so when it is
    // chosen again.
    ASSERT_TRUE(again.set_object(trimmed));
    again.PRE_ACTION(editing, &dbm_pre_or_post_for_dialog);
    again.POST_ACTION(editing, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(trimmed->deleted_on());
    Zor_object* scripted = line_of(0, 2, 4, 2);
    ASSERT_TRUE(again.set_object(scripted));
    again.PRE_ACTION(editing, &dbm_pre_or_post_for_kex);
    again.POST_ACTION(editing, &dbm_pre_or_post_for_kex);
    EXPECT_FALSE(scripted->deleted_on());
}

// The pre-action of the trim writes the implicit attribute on the parameter nodes, not on the
// action. Each step therefore starts from what the step before left there, and the order of the
// steps matters.
TEST(D2conTrimSelectors, TheLimitingElementsAreAskedByTheStoredChoiceOrWhileEditing)
{
    obj_register();
    Zor_basket_rec* model = d2con_settings_model();
    Zor_action* trim = dbm_create_temporary_action(model, &n_d2con_trim_cutelement);
    ASSERT_NE(trim, nullptr);
    const auto implicit = [](zor_node_rec* node) { return dbm_node_has_attribute(node, att_par_implicit) != 0; };
    const auto limits_implicit = [&] {
        return implicit(&n_d2con_trim_cutelement_el2) && implicit(&n_d2con_trim_cutelement_el3);
    };

    trim->set_flag(flag_first_exec, true);
    trim->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(limits_implicit());
    EXPECT_FALSE(implicit(&n_d2con_trim_cutelement_inputparam));
    // A choice stored for the model (where the node keeps one).
    dbm_node_set_attribute(&n_d2con_trim_cutelement_inputparam, att_par_model_optional, true);
    dbm_set_optional_enum(&n_d2con_trim_cutelement_inputparam, &n_d2con_input_param_on, dbm_optional_level_model,
                          model);
    // Run again because the stored choice is read by the pre-action; storing it does not by itself
    // alter the nodes checked here.
    trim->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(implicit(&n_d2con_trim_cutelement_el2));

    // Edited: asked even with the stored choice "off"; a script changes nothing.
    dbm_set_optional_enum(&n_d2con_trim_cutelement_inputparam, &n_d2con_input_param_off, dbm_optional_level_model,
                          model);
    trim->set_flag(flag_first_exec, false);
    trim->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(implicit(&n_d2con_trim_cutelement_el2));
    EXPECT_FALSE(implicit(&n_d2con_trim_cutelement_el3));
    EXPECT_TRUE(implicit(&n_d2con_trim_cutelement_inputparam));
    trim->set_flag(flag_first_exec, true);
    // With a first execution and "off" stored, a dialog would make the limits implicit. The script
    // run must leave el2 as the editing step left it, not implicit.
    trim->PRE_ACTION(&dbm_pre_or_post_for_kex);
    EXPECT_FALSE(implicit(&n_d2con_trim_cutelement_el2));

    // The choice made in the dialog leaves them out or asks them.
    Zor_par* input = trim->find_par(&n_d2con_trim_cutelement_inputparam);
    ASSERT_NE(input, nullptr);
    input->set_enum(&n_d2con_input_param_off);
    // The post-action of the parameter carries the new choice over to the limit nodes, without
    // another pre-action of the trim.
    input->POST_ACTION(trim, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(limits_implicit());
    input->set_enum(&n_d2con_input_param_on);
    input->POST_ACTION(trim, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(implicit(&n_d2con_trim_cutelement_el2));

    dbm_set_model_optional_enum_off(&n_d2con_trim_cutelement_inputparam, model);
    // The nodes outlive the temporary action, so both attributes are cleared for later tests: the
    // one set by hand above and the implicit one that the editing step put on this node.
    dbm_node_set_attribute(&n_d2con_trim_cutelement_inputparam, att_par_model_optional | att_par_implicit, false);
    dbm_free_action(trim, true, true);
}
