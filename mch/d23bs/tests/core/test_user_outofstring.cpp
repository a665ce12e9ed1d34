// User objects from a string: definitions named by a text, their
// comparison and the refusal of a name that names nothing.

#include "act_fixture.h"

#include "d23bs_core/s_user_definitions.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "basic_schema/basic_nodes.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(UserOutOfString, TextsThatNameNoDefinitionGiveNone)
{
    act_register();
    Mes_print_capture captured;
    for (const char* text : {"", "   ", "no_such_definition", "(1 + 2)", "(length_sum)",
                             "(system(\"touch definition_was_here\"))"})
        EXPECT_EQ(d23bs_find_user_definition(text), nullptr) << text;
    EXPECT_FALSE(std::ifstream("definition_was_here").good());
    EXPECT_EQ(d23bs_find_user_definition(nullptr), nullptr);
    // Value actions and object types are no definitions of user objects.
    EXPECT_FALSE(d23bs_is_user_definition(&n_d23bs_length_sum));
    EXPECT_FALSE(d23bs_is_user_definition(&n_d23bs_length));
    EXPECT_FALSE(d23bs_is_user_definition(&n_basic_user));
}

TEST(UserOutOfString, DefinitionsCompareByTheirParameterNodes)
{
    act_register();
    EXPECT_TRUE(d23bs_same_parameter_nodes(&n_d23bs_length_sum, &n_d23bs_length_sum));
    EXPECT_TRUE(d23bs_same_parameter_nodes(&n_d23bs_length_sum, nullptr));
    EXPECT_FALSE(d23bs_same_parameter_nodes(nullptr, &n_d23bs_length_sum));
    // Same kind, parameters of other nodes.
    EXPECT_FALSE(d23bs_same_parameter_nodes(&n_d23bs_length_sum, &n_d23bs_length_diff));
    // Another kind.
    EXPECT_FALSE(d23bs_same_parameter_nodes(&n_d23bs_length_sum, &n_d23bs_length));
}

TEST(UserOutOfString, ANameThatNamesNothingIsRefusedWithMessage88)
{
    act_register();
    Mes_print_capture captured;
    EXPECT_FALSE(d23bs_user_outofstring_check_name("no_such_definition", nullptr, false));
    EXPECT_NE(captured.take().find("String  no_such_definition  is not a valid UDA/UDOT name"), std::string::npos);
    Zor_action* made = act_make(&n_d23bs_user_outofstring, {{&n_d23bs_user_outofstring_str, act_string("(2)")}});
    EXPECT_FALSE(act_last_close);
    EXPECT_NE(captured.take().find("String  (2)  is not a valid UDA/UDOT name"), std::string::npos);
    EXPECT_NE(made, nullptr);
}
