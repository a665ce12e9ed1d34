// The commands that make scalars and groups, run the way the framework runs
// them: an action of the node with its parameters stored and its result in
// place, then EXECUTE with the flag it is handed.

#include "bas_fixture.h"

#include "basic_core/basic_classes_base.h"
#include "basic_core/o_group.h"
#include "basic_core/o_scalar.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A case builds its operands with scalar(), stores them in an action made by action(), executes it
// and reads the result object back with value_of().
class Basic_commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(basket());
    }
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }

    Basic_scalar* scalar(double value)
    {
        auto* s = static_cast<Basic_scalar*>(dbm_create_object(basket(), &n_basic_scalar));
        objval_access_rec access;
        // The value is written between get_val and update_val, which share one access record; the
        // update completes the change.
        s->get_val(access)->data = value;
        s->update_val(access, false);
        return s;
    }
    static double value_of(Basic_scalar* s)
    {
        objval_access_rec access;
        return s->get_val(access)->data;
    }
    // An action of the node whose result is `result`, its object
    // parameters x (and y) set.
    Zor_action* action(zor_node_rec* node, Zor_object* result)
    {
        // The parameters are left to the caller, who stores them before EXECUTE. The result may be
        // null when a case looks only at the parameters.
        Zor_action* a = dbm_create_pseudo_interactive_action(basket(), node);
        a->set_result(result);
        return a;
    }

    Zor_object* model_ = nullptr;
};

// When y_node is null no second operand is stored, and y then appears only in the trace text.
struct Scalar_case {
    zor_node_rec* node;
    zor_node_rec* x_node;
    zor_node_rec* y_node;  // none for the one-argument command
    double x;
    double y;
    bool ok;
    double result;  // what the result scalar holds after the command
};

}  // namespace

TEST_F(Basic_commands, ScalarCommandsComputeAndADivisionByASubnormalIsRefused)
{
    // None of the computed results below is 99, so finding it afterwards proves that a refused
    // division left the result object untouched.
    const double before = 99.0;
    // The last three rows mark the border of the division. 1e-300 is still a normal double, so 3 /
    // 1e-300 gives 3e300. 1e-310 lies below the smallest normal double, about 2.2e-308, and is
    // refused although it is not zero. -0.0 is refused like zero.
    const Scalar_case cases[] = {
        {&n_basic_scalar_plus, &n_basic_scalar_plus_x, &n_basic_scalar_plus_y, 3, 4, true, 7},
        {&n_basic_scalar_minus, &n_basic_scalar_minus_x, &n_basic_scalar_minus_y, 3, 4, true, -1},
        {&n_basic_scalar_multiply, &n_basic_scalar_multiply_x, &n_basic_scalar_multiply_y, 3, 4, true, 12},
        {&n_basic_scalar_invert, &n_basic_scalar_invert_x, nullptr, 4, 0, true, -4},  // negation
        {&n_basic_scalar_devide, &n_basic_scalar_devide_x, &n_basic_scalar_devide_y, 3, 1e-300, true, 3e300},
        {&n_basic_scalar_devide, &n_basic_scalar_devide_x, &n_basic_scalar_devide_y, 3, 1e-310, false, before},
        {&n_basic_scalar_devide, &n_basic_scalar_devide_x, &n_basic_scalar_devide_y, 3, -0.0, false, before},
    };
    for (const Scalar_case& c : cases) {
        SCOPED_TRACE(std::string(c.node->name) + " y=" + std::to_string(c.y));
        Basic_scalar* result = scalar(before);
        Zor_action* a = action(c.node, result);
        ASSERT_TRUE(a->store_object_par(scalar(c.x), c.x_node));
        if (c.y_node != nullptr) {
            ASSERT_TRUE(a->store_object_par(scalar(c.y), c.y_node));
        }
        // The capture starts after the operands are stored, so it holds the output of EXECUTE
        // alone.
        Mes_print_capture out;
        zor_boolean ok = true;
        a->EXECUTE(ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_DOUBLE_EQ(value_of(result), c.result);
        // Both sides are booleans: the message has to appear when the command is refused and has
        // to be absent when it succeeds.
        EXPECT_EQ(out.text().find("Division by zero recognized") != std::string::npos, !c.ok);
    }
}

TEST_F(Basic_commands, AScalarCommandHandedAFalseFlagChangesNothing)
{
    Basic_scalar* result = scalar(5);
    Zor_action* a = action(&n_basic_scalar_devide, result);
    a->store_object_par(scalar(1), &n_basic_scalar_devide_x);
    // With a divisor of zero the command would print its message if it looked at the operands. The
    // empty output below shows that the false flag is respected before that.
    a->store_object_par(scalar(0), &n_basic_scalar_devide_y);
    Mes_print_capture out;
    zor_boolean ok = false;
    a->EXECUTE(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value_of(result), 5);
    EXPECT_EQ(out.text(), "");
}

TEST_F(Basic_commands, AGroupThatWouldHoldItselfIsTakenOutOfItsListAndNamed)
{
    auto* group = static_cast<Basic_group*>(dbm_create_object(basket(), &n_basic_group));
    Basic_scalar* a = scalar(1);
    Basic_scalar* b = scalar(2);
    Basic_group_rec list;
    list.store_object(a, false);
    // The group stands between two scalars, so the checks below also show that taking it out keeps
    // the order of the others.
    list.store_object(group, false);
    list.store_object(b, false);
    Basic_shortstring name;
    name.set("pair");
    Zor_action* create = action(&n_basic_group_create, group);
    ASSERT_TRUE(create->store_value_par(&list, &n_basic_group_create_list));
    ASSERT_TRUE(create->store_value_par(&name, &n_basic_group_create_name));
    Mes_print_capture out;
    zor_boolean ok = true;
    create->EXECUTE(ok);
    // A group listed in itself is repaired with a message and does not make the command fail.
    EXPECT_TRUE(ok);
    EXPECT_NE(out.text().find("A group can NEVER contain itself\nIt will now be removed"), std::string::npos);
    ASSERT_EQ(group->list()->count(), 2);
    EXPECT_EQ(group->list()->at(0), a);
    EXPECT_EQ(group->list()->at(1), b);
    EXPECT_STREQ(group->get_name(), "pair");
}

TEST_F(Basic_commands, TheGroupListTakesNoNameOnlyInTheDialogOrAScript)
{
    const struct {
        const Dbm_reason* reason;
        bool name_allowed;
    } cases[] = {{&dbm_pre_or_post_for_dialog, false}, {&dbm_pre_or_post_for_kex, false}, {nullptr, true}};
    for (const auto& c : cases) {
        // A new action for each reason keeps the permission set by one PRE_ACTION from showing up
        // in the next round.
        Zor_action* create = action(&n_basic_group_create, nullptr);
        Zor_par* par = create->find_par(&n_basic_group_create_list);
        ASSERT_NE(par, nullptr);
        // The hook sets the permission on the parameter's own list value, so it has to run before
        // that value is selected and read.
        par->PRE_ACTION(create, c.reason);
        zor_boolean found = false;
        auto* list = dynamic_cast<Basic_group_rec*>(create->select_value_par(&n_basic_group_create_list, found));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->is_ok_name_allowed, c.name_allowed);
    }
}

// The file-name parameters take symbolic names, whose values are file
// names of their own node: a file name is stored into them (the quit
// dialog's save of a model never saved does so), a flag is refused.
TEST_F(Basic_commands, AFileNameStandsForTheSymbolicNameOfAParameterAndAnotherValueDoesNot)
{
    Zor_action* save = dbm_create_pseudo_interactive_action(basket(), &n_basic_model_save);
    // The value is asked for by the symbolic name's node but reports the file name's node. This is
    // the mismatch that store_value_par has to accept below.
    std::unique_ptr<Zor_value> file(dbm_new_value(&n_basic_symbolic_name));
    auto* name = dynamic_cast<Basic_filename*>(file.get());
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(file->get_node(), &n_basic_filename);
    name->set_path("dir/drawing.mod");
    ASSERT_TRUE(save->store_value_par(file.get(), &n_basic_model_save_fname));
    zor_boolean found = false;
    auto* stored = dynamic_cast<Basic_filename*>(save->select_value_par(&n_basic_model_save_fname, found));
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->full_path().content(), "dir/drawing.mod");
    Basic_boolean flag;
    Mes_print_capture out;
    // The refusal is both returned as false and printed.
    EXPECT_FALSE(save->store_value_par(&flag, &n_basic_model_save_fname));
    EXPECT_NE(out.text().find("wrong descriptor node"), std::string::npos) << out.text();
}
