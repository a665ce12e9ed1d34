// User objects from a string: definitions named by a text, their
// comparison and the refusal of a name that names nothing.

#include "act_fixture.h"

#include "d23bs_core/s_user_definition_stack.h"
#include "d23bs_core/s_user_definitions.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_input.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"

#include "basic_schema/basic_nodes_objects.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

// The texts cover nothing, blanks, an unknown name, a computed expression, a name in parentheses
// and a function call. Each is looked up while the message capture is alive, and each must answer
// null.
TEST(UserOutOfString, TextsThatNameNoDefinitionGiveNone)
{
    act_register();
    Mes_print_capture captured;
    for (const char* text : {"", "   ", "no_such_definition", "(1 + 2)", "(length_sum)",
                             "(system(\"touch definition_was_here\"))"})
        EXPECT_EQ(d23bs_find_user_definition(text), nullptr) << text;
    // If the lookup ran the last text as an expression, the command would leave this file in the
    // working directory. A file of that name left there beforehand fails the check as well.
    EXPECT_FALSE(std::ifstream("definition_was_here").good());
    // A null text is accepted and answers like an unknown name.
    EXPECT_EQ(d23bs_find_user_definition(nullptr), nullptr);
    // Value actions and object types are no definitions of user objects.
    EXPECT_FALSE(d23bs_is_user_definition(&n_d23bs_length_sum));
    EXPECT_FALSE(d23bs_is_user_definition(&n_d23bs_length));
    EXPECT_FALSE(d23bs_is_user_definition(&n_basic_user));
}

// The comparison goes by the parameter nodes themselves: two definitions of the same kind with two
// lengths each still differ, because their nodes differ.
TEST(UserOutOfString, DefinitionsCompareByTheirParameterNodes)
{
    act_register();
    EXPECT_TRUE(d23bs_same_parameter_nodes(&n_d23bs_length_sum, &n_d23bs_length_sum));
    // The two arguments are not interchangeable: a null second node counts as the same, a null
    // first node does not.
    EXPECT_TRUE(d23bs_same_parameter_nodes(&n_d23bs_length_sum, nullptr));
    EXPECT_FALSE(d23bs_same_parameter_nodes(nullptr, &n_d23bs_length_sum));
    // Same kind, parameters of other nodes.
    EXPECT_FALSE(d23bs_same_parameter_nodes(&n_d23bs_length_sum, &n_d23bs_length_diff));
    // Another kind.
    EXPECT_FALSE(d23bs_same_parameter_nodes(&n_d23bs_length_sum, &n_d23bs_length));
}

// The refusal is reached in two ways: by the name check called directly, and by making an action
// whose text is refused. The two texts differ, so the message of the first cannot satisfy the
// search for the second.
TEST(UserOutOfString, ANameThatNamesNothingIsRefusedWithMessage88)
{
    act_register();
    Mes_print_capture captured;
    EXPECT_FALSE(d23bs_user_outofstring_check_name("no_such_definition", nullptr, false));
    EXPECT_NE(captured.take().find("String  no_such_definition  is not a valid UDA/UDOT name"), std::string::npos);
    Zor_action* made = act_make(&n_d23bs_user_outofstring, {{&n_d23bs_user_outofstring_str, act_string("(2)")}});
    // The refusal shows in this flag, which reports on the act_make just before; the action itself
    // is still handed back, as the last check demands.
    EXPECT_FALSE(act_last_close);
    EXPECT_NE(captured.take().find("String  (2)  is not a valid UDA/UDOT name"), std::string::npos);
    EXPECT_NE(made, nullptr);
}

// The lent definitions: the node's text is followed by the parameter nodes
// of the definition on top and its result refers to that definition's
// result type; an empty stack leaves the text alone with the type "user".
TEST(UserOutOfString, TheNodeTakesTheParametersAndResultTypeOfTheDefinitionOnTop)
{
    act_register();
    zor_node_rec* node = &n_d23bs_user_outofstring;
    // Reads the node afresh at each call: first the parameter to the right of the text, then the
    // type below the result reference. Each comparison therefore sees what the push or pop before
    // it left behind.
    const auto bound = [node] {
        return std::make_pair(cdl_get_pars_of_action(node)->right, cdl_get_ref_result_of_action(node)->down);
    };
    // The text has to be the first parameter, or its right neighbour would not be the start of the
    // lent ones.
    ASSERT_EQ(cdl_get_pars_of_action(node), &n_d23bs_user_outofstring_str);
    // The depth found at the start is the measure, not zero, so entries already on the stack do
    // not disturb the test.
    const int depth = d23bs_user_definition_depth();
    d23bs_push_user_definition(node, &n_d23bs_length_sum);
    EXPECT_EQ(bound(), std::make_pair(cdl_get_pars_of_action(&n_d23bs_length_sum), &n_d23bs_length));
    // A null definition is an entry of its own: it hides length_sum and needs its own pop, which
    // makes three pushes and three pops.
    d23bs_push_user_definition(node, nullptr);
    EXPECT_EQ(bound(), std::make_pair(static_cast<zor_node_rec*>(nullptr), &n_basic_user));
    // An object type can be lent too: it brings no parameters and is itself the result type.
    d23bs_push_user_definition(node, &n_d23bs_angle);
    EXPECT_EQ(bound(), std::make_pair(static_cast<zor_node_rec*>(nullptr), &n_d23bs_angle));
    // The first pop uncovers the null entry, the second length_sum, whose parameters must be
    // linked to the text again.
    d23bs_pop_user_definition(node);
    d23bs_pop_user_definition(node);
    EXPECT_EQ(bound(), std::make_pair(cdl_get_pars_of_action(&n_d23bs_length_sum), &n_d23bs_length));
    d23bs_pop_user_definition(node);
    EXPECT_EQ(bound(), std::make_pair(static_cast<zor_node_rec*>(nullptr), &n_basic_user));
    EXPECT_EQ(d23bs_user_definition_depth(), depth);
    // A pop too many leaves the node unbound.
    d23bs_pop_user_definition(node);
    EXPECT_EQ(bound(), std::make_pair(static_cast<zor_node_rec*>(nullptr), &n_basic_user));
}

// The action's parameters after its text follow the definition: values of
// the same parameter nodes stay, others go.
TEST(UserOutOfString, RebuiltParametersKeepTheValuesOfTheSameNodes)
{
    act_register();
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_user_outofstring);
    ASSERT_NE(action, nullptr);
    Zor_object* text = act_string("length_sum");
    ASSERT_TRUE(action->store_object_par(text, &n_d23bs_user_outofstring_str));
    // Lists the nodes in the order of the action's parameters, so that order is compared as well
    // as content.
    const auto nodes = [action] {
        std::vector<zor_node_rec*> list;
        for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
            list.push_back(p->get_node());
        return list;
    };
    Zor_object* l1 = act_length(2.0);
    // The definition is handed over directly; the stored text is not what selects it here.
    d23bs_user_outofstring_rebuild_parameters(action, &n_d23bs_length_sum);
    EXPECT_EQ(nodes(), (std::vector<zor_node_rec*>{&n_d23bs_user_outofstring_str, &n_d23bs_length_sum_l1,
                                                    &n_d23bs_length_sum_l2}));
    ASSERT_TRUE(action->store_object_par(l1, &n_d23bs_length_sum_l1));
    d23bs_user_outofstring_rebuild_parameters(action, &n_d23bs_length_sum);
    EXPECT_EQ(action->select_obj_par(&n_d23bs_length_sum_l1), l1);
    EXPECT_EQ(action->select_obj_par(&n_d23bs_user_outofstring_str), text);
    // length_diff has two parameters as well, so the count stays at three, but they are of other
    // nodes and the stored l1 goes.
    d23bs_user_outofstring_rebuild_parameters(action, &n_d23bs_length_diff);
    EXPECT_EQ(action->select_obj_par(&n_d23bs_length_sum_l1), nullptr);
    EXPECT_EQ(nodes().size(), 3u);
    d23bs_user_outofstring_rebuild_parameters(action, nullptr);
    EXPECT_EQ(nodes(), (std::vector<zor_node_rec*>{&n_d23bs_user_outofstring_str}));
    EXPECT_EQ(action->select_obj_par(&n_d23bs_user_outofstring_str), text);
    dbm_free_action(action, true, true);
}
