// What the dialog of the variables keeps between its steps: the text height
// a new scale starts with, and the remembered formula that a checked rule
// leaves for the next one.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_actions_variable.h"

#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes its object under the string node, the same node that remembered() searches by.
Zor_object* text_object(const char* text)
{
    return d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, text, false, false, true);
}

// An object without a text record reads as "(none)", so a failed lookup shows up as a plain
// mismatch and no null record is read.
std::string text_of(Zor_object* o)
{
    const Basic_dynstring* s = zor_record_of<D23bs_blstring>(o);
    return s != nullptr ? s->data.content() : "(none)";
}

// The formula is looked up by a fixed name in the active basket, not in a rule, which is why one
// rule can see what another left.
std::string remembered()
{
    return text_of(dbm_get_active_basket()->find_object_by_name_of_type("actual_formula", &n_d23bs_string));
}

}  // namespace

TEST(D2conVariableDialog, ANewScaleStartsAtThreeAndAHalf)
{
    obj_register();
    D2con_variable_real_scale real_scale;
    D2con_variable_massprops_scale massprops_scale;
    Zor_object_par* const scales[] = {&real_scale, &massprops_scale};
    for (Zor_object_par* scale : scales) {
        // The length starts at 0, so the 3.5 below can only come from INIT_OBJ_PAR.
        Zor_object* length = obj_length(0);
        ASSERT_TRUE(scale->set_object(length));
        scale->INIT_OBJ_PAR(nullptr);
        EXPECT_DOUBLE_EQ(zor_record_of<D23bs_length>(length)->get_value(), 3.5) << scale->get_node()->name;
    }
}

TEST(D2conVariableDialog, ACheckedFormulaIsRememberedForTheNextRuleEvenWhenRefused)
{
    obj_register();
    obj_collect_messages();
    D2con_variable_rule_rule first;
    ASSERT_TRUE(first.set_object(text_object("2*x")));
    zor_boolean ok = false;
    first.CHECK_PAR(nullptr, &dbm_check_for_dialog, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(remembered(), "2*x");

    D2con_variable_rule_rule second;
    ASSERT_TRUE(second.set_object(text_object("sqrt(")));
    // ok is still true from the first rule, so a false afterwards was written by this call. The
    // unclosed bracket is refused, yet its text replaces "2*x".
    second.CHECK_PAR(nullptr, &dbm_check_for_dialog, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(remembered(), "sqrt(");

    // A check for a program refuses a call of the system and remembers nothing.
    D2con_variable_rule_rule scripted;
    ASSERT_TRUE(scripted.set_object(text_object("system(\"true\")")));
    scripted.CHECK_PAR(nullptr, &dbm_check_for_kex, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(remembered(), "sqrt(");

    D2con_variable_rule_rule next;
    // An empty text leaves room for the remembered formula; the pointer is kept because
    // INIT_OBJ_PAR writes into this same object.
    Zor_object* empty = text_object("");
    ASSERT_TRUE(next.set_object(empty));
    next.INIT_OBJ_PAR(nullptr);
    EXPECT_EQ(text_of(empty), "sqrt(");
    obj_stop_collecting();
}
