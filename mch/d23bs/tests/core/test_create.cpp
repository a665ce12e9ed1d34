// The creation services: value objects and actions made without the
// dialog, standard objects under fixed numbers found again, the illegal
// combination refused.

#include "act_fixture.h"

#include "d23bs_core/o_nilprim.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_prop.h"

#include "dbm/zor_basket.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

TEST(Create, ObjectsTakeTheValueOfTheirType)
{
    act_register();
    EXPECT_EQ(act_number_of(d23bs_create_number_object(&n_d23bs_number, nullptr, 0, 2.5, false, true)), 2.5);
    EXPECT_EQ(act_angle_of(d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 1.0, false, true)), 1.0);
    // The three numbers land in x, y and z in this order. The length below gets the same arguments
    // and stays at 0.
    Zor_object* coord = d23bs_create_object(&n_d23bs_coord, nullptr, 0, 1, 2, 3, false, false, true);
    auto* record = dynamic_cast<D23bs_wcoord*>(coord)->record();
    EXPECT_EQ(record->x, 1);
    EXPECT_EQ(record->y, 2);
    EXPECT_EQ(record->z, 3);
    // A length takes no coordinates.
    EXPECT_EQ(act_length_of(d23bs_create_object(&n_d23bs_length, nullptr, 0, 1, 2, 3, false, false, true)), 0.0);
    // The first flag after the text is set here, unlike in the calls above, and the object comes
    // back marked deleted. Its text can still be read.
    Zor_object* deleted = d23bs_create_blstring_object(&n_d23bs_blstring, nullptr, 0, "text", true, false, true);
    EXPECT_EQ(act_text_of(deleted), "text");
    EXPECT_TRUE(deleted->deleted_on());
}

TEST(Create, AStandardObjectIsFoundAgainUnderItsNumber)
{
    act_register();
    // The number 900 identifies the object within the application; the name only matters when the
    // object is made. The second call passes 3.0 and "x": the same object returns with value 3.0
    // but is still called "two".
    Zor_object* first = d23bs_find_or_create_value_object(d23bs_application(), 900, &n_d23bs_length, 2.0, false, "two");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->get_name(), "two");
    // Found again, and its value set again.
    Zor_object* again = d23bs_find_or_create_value_object(d23bs_application(), 900, &n_d23bs_length, 3.0, false, "x");
    EXPECT_EQ(again, first);
    EXPECT_EQ(act_length_of(first), 3.0);
    EXPECT_STREQ(first->get_name(), "two");
    Zor_action* half = d23bs_find_or_create_action(d23bs_application(), 901, &n_d23bs_prop_half, false, "half");
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(act_prop_of(half->select_result()), 0.5);
    // An action is found by its number in the same way, here 901, and no name is needed once it
    // exists.
    EXPECT_EQ(d23bs_find_or_create_action(d23bs_application(), 901, &n_d23bs_prop_half, false, nullptr), half);
    Zor_object* nil = d23bs_create_nilprim_object(nullptr);
    ASSERT_NE(dynamic_cast<D23bs_nilprim*>(nil), nullptr);
    EXPECT_EQ(dynamic_cast<D23bs_nilprim*>(nil)->record()->object, nullptr);
    // Asking twice gives the same empty object, whose record refers to no object.
    EXPECT_EQ(d23bs_create_nilprim_object(nullptr), nil);
}

TEST(Create, WithoutAnActionOnlyAnInteractiveCallIsAllowed)
{
    act_register();
    // Has to exist before the two refused calls, since it collects what they print; one take()
    // then holds both messages.
    Mes_print_capture captured;
    EXPECT_EQ(d23bs_new_object(&n_d23bs_length, nullptr, 0, false, false), nullptr);
    EXPECT_EQ(d23bs_create_action(&n_d23bs_length_sum, nullptr, 0, false, false), nullptr);
    const std::string said = captured.take();
    EXPECT_NE(said.find("d23bs/s_create: object illegal parameter combination !"), std::string::npos) << said;
    EXPECT_NE(said.find("d23bs/s_create: action illegal parameter combination !"), std::string::npos) << said;
    // Same type as in the first refused call, with both flags now true: the flags decide, not the
    // type.
    EXPECT_NE(d23bs_new_object(&n_d23bs_length, nullptr, 0, true, true), nullptr);
}
