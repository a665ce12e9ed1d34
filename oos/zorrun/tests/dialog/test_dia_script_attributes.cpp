// The program object's attributes that tell a script where the dialog
// stands: answered from the dialog state while the dialog is installed, the
// batch answers without it, and every other attribute still reaches the
// layer that answered it before.

#include <gtest/gtest.h>

#include "dia_test_put_back.h"
#include "dia_test_actions.h"
#include "geo_schema.h"

#include "dialog/dialog.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_script_attributes.h"

#include "dbm/dbm.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_par.h"
#include "kex/kex.h"
#include "kex/kex_system_types.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"

#include <string>
#include <vector>

namespace {

// Answers one program attribute of its own, to show that the chain holds.
struct Lower_attributes : Pcl_attribute_interface {
    // Counts the calls of get(), including those it turns down, so a case that wants an exact
    // number sets it back to 0 just before its query.
    int asked = 0;
    // Returning false tells the caller that this layer has no answer and leaves result as it was.
    // Anything but program.language ends that way, program.mode included.
    zor_boolean get(const char* type, Kex_symbol_rec*, const char* name, const char*, Kex_symbol_rec* result) override
    {
        ++asked;
        if (std::string(type) == "program" && std::string(name) == "language") {
            kex_return_static_string(result, "De");
            return true;
        }
        return false;
    }
};

// Each case runs with two layers of attributes: `lower` at the bottom and the dialog above it. A
// query therefore meets the dialog first and comes down to `lower` when the dialog has no answer
// of its own.
class Script_attributes : public ::testing::Test {
protected:
    void SetUp() override
    {
        dbm_reset_global_basket();
        fut_batch = true;
        geo_new_model();
        // Below the dialog in the module's place: the cases count what
        // reaches it.
        module_ = pcl_install_attributes(&lower, "test");
        // The cases write straight into the dialog's global state, so it is set aside here and
        // TearDown puts it back.
        dia_save_state(&saved, dia_inactive_mode);
        // Has to follow the installation of `lower`: the dialog goes on top of what is there, and
        // the last case expects `lower` to be what remains once the dialog is taken off.
        dia_install_interfaces();
    }
    // Undoes SetUp from the top down. The dialog comes off first, and module_ replaces `lower`
    // last, before the fixture that holds `lower` is destroyed.
    void TearDown() override
    {
        dia_uninstall_interfaces();
        dia_restore_state(&saved);
        // The recent actions and the highlighted objects are cleared separately, because the case
        // on groups fills both and expects both to be empty when it starts.
        dia_clear_recent_actions();
        dia_highlighted_objects().clear();
        dia_test_put_back(pcl_install_attributes, module_);
    }
    // The layer that pcl_install_attributes() returned when `lower` took its place; kept so that
    // it can be put back.
    Pcl_attribute_interface* module_ = nullptr;

    // Uses a fresh program area per call, so no name carries over from one expression to the next.
    // A failed evaluation is recorded with the expression's text, but the case goes on.
    static Kex_symbol_rec eval(const char* expression)
    {
        Kex_program_area area;
        Kex_symbol_rec result;
        EXPECT_EQ(area.kex_evaluate_expression(expression, &result), 0) << expression;
        return result;
    }
    static std::string text(const char* expression)
    {
        Kex_symbol_rec r = eval(expression);
        const char* t = nullptr;
        return kex_read_string(&r, &t) && t != nullptr ? t : "<none>";
    }
    // Gives the bare address, which lets nodes, objects, actions and parameters be compared in the
    // same way. The result's type is not checked here.
    static void* element(const char* expression) { return eval(expression).deref()->get_object_value(); }
    // Keeps the group's own order, which the cases compare. A group without a first element gives
    // an empty vector.
    static std::vector<void*> elements(const char* expression)
    {
        Kex_symbol_rec r = eval(expression);
        std::vector<void*> out;
        element_pointer at = nullptr;
        for (bool more = kex_group_get_first(&r, &at); more; more = kex_group_next(&at))
            out.push_back(at->deref()->get_object_value());
        return out;
    }

    dia_state_rec saved;
    Lower_attributes lower;
};

TEST_F(Script_attributes, TheModeAndItsFlagsFollowTheDialogState)
{
    struct Case {
        int32_t mode;
        int32_t flags;
        const char* text;
        bool temp, browse;
    };
    // The rows cover no flag, each flag alone and both together. The last one shows that the flags
    // are answered even in inactive mode, so they do not depend on the mode.
    const Case cases[] = {
        {dia_create_mode, 0, "create", false, false},
        {dia_edit_mode, dia_flag_temporary, "edit", true, false},
        {dia_delete_mode, dia_flag_browse, "delete", false, true},
        {dia_inactive_mode, dia_flag_temporary | dia_flag_browse, "not_active", true, true},
    };
    for (const Case& c : cases) {
        dia_reset_state(c.mode);
        // Set after the reset, so that the row's flags are what the queries see, whatever the
        // reset leaves in them.
        dia_state().flags = c.flags;
        EXPECT_EQ(text("program.mode"), c.text);
        EXPECT_EQ(bool(eval("program.is_temp_mode").get_boolean_value()), c.temp) << c.text;
        EXPECT_EQ(bool(eval("program.is_browse_mode").get_boolean_value()), c.browse) << c.text;
    }
}

TEST_F(Script_attributes, NodesObjectsAndTheAskedParameterAreTheDialogsOrNothing)
{
    // A real point is run to get an object, its creating action and a parameter that belong
    // together.
    Zor_object* p = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    ASSERT_NE(p, nullptr);
    Zor_action* xy = p->get_is_created_by();
    Zor_par* x = xy->get_pars();
    ASSERT_NE(x, nullptr);

    dia_reset_state(dia_edit_mode);
    EXPECT_EQ(text("program.is_par_prop_or_objval"), "no_node");
    // eval() also expects the evaluation to succeed, so an unset attribute has to answer with
    // something not valid rather than fail.
    for (const char* none : {"valid(program.menu_node)", "valid(program.action_node)", "valid(program.active_object)",
                             "valid(program.active_action)", "valid(program.active_par_or_prop)",
                             "valid(program.par_prop_or_objval_node)", "valid(program.active_objval)"})
        EXPECT_FALSE(eval(none).get_boolean_value()) << none;

    // A reference to the live state: each assignment below is visible to the next query without
    // installing anything again.
    dia_state_rec& s = dia_state();
    s.menu_node = geo().geo;
    s.action_group_node = geo().a_note;
    s.action_node = geo().a_point_xy;
    s.object_group_node = geo().basic;
    s.object_node = geo().o_point;
    s.par_kind = dia_par_kind_property;
    s.par_node = x->get_node();
    s.zor_object = p;
    s.zor_action = xy;
    s.current_par = x;
    EXPECT_EQ(element("program.menu_node"), geo().geo);
    EXPECT_EQ(element("program.action_group_node"), geo().a_note);
    EXPECT_EQ(element("program.action_node"), geo().a_point_xy);
    EXPECT_EQ(element("program.object_group_node"), geo().basic);
    EXPECT_EQ(element("program.object_node"), geo().o_point);
    EXPECT_EQ(text("program.is_par_prop_or_objval"), "prop_node");
    EXPECT_EQ(element("program.par_prop_or_objval_node"), x->get_node());
    EXPECT_EQ(element("program.active_object"), p);
    EXPECT_EQ(element("program.active_action"), xy);
    EXPECT_EQ(element("program.active_par_or_prop"), x);
    // Only the kind changes while par_node stays, so the text must come from par_kind and not from
    // the node.
    s.par_kind = dia_par_kind_objval;
    EXPECT_EQ(text("program.is_par_prop_or_objval"), "objval_node");
}

TEST_F(Script_attributes, GroupsListHighlightedSelectedAndRecentlyCreatedInOrder)
{
    Zor_object* a = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    Zor_object* b = dia_test_run(geo().a_point_xy, {dia_test_real(3), dia_test_real(4)});
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_TRUE(elements("program.list_highlighted_objects").empty());
    EXPECT_TRUE(elements("program.l5n").empty());
    dia_highlighted_objects().store_object(b);
    dia_highlighted_objects().store_object(a);
    // b was stored first, so {b, a} shows the order of storing, not that of creation.
    EXPECT_EQ(elements("program.list_highlighted_objects"), (std::vector<void*>{b, a}));
    Zor_group_rec selection;
    selection.store_object(a);
    Zor_group_rec* before = dia_sel_get_current_selection();
    dia_sel_put_current_selection(&selection);
    EXPECT_EQ(elements("program.current_selection"), std::vector<void*>{a});
    // `selection` is local to this case, so the earlier group goes back before it leaves scope.
    dia_sel_put_current_selection(before);
    dia_note_recent_action(geo().a_point_xy);
    dia_note_recent_action(geo().a_point_offset);
    // Newest first: a_point_offset was noted last and leads the list.
    EXPECT_EQ(elements("program.l5n"), (std::vector<void*>{geo().a_point_offset, geo().a_point_xy}));
}

TEST_F(Script_attributes, OtherAttributesReachTheLayerBelowAndTheBatchAnswersReturnWithoutTheDialog)
{
    dia_reset_state(dia_create_mode);
    EXPECT_EQ(text("program.language"), "De");
    EXPECT_EQ(text("program.mode"), "create");
    // Installing twice must not chain the dialog onto itself.
    dia_install_script_attributes(true);
    // The queries above have already been counted, so the count starts again for the single one
    // below.
    lower.asked = 0;
    EXPECT_EQ(text("program.language"), "De");
    EXPECT_EQ(lower.asked, 1);
    dia_uninstall_interfaces();
    EXPECT_EQ(&pcl_attributes(), &lower);
    // The case had set create mode, yet the answer is now the batch one; `lower` turns
    // program.mode down.
    EXPECT_EQ(text("program.mode"), "not_active");
    EXPECT_EQ(text("program.is_par_prop_or_objval"), "no_node");
    // TearDown uninstalls the dialog once more, so it is put back to keep the calls paired.
    dia_install_interfaces();
}

} // namespace
