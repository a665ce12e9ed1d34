// Editing a property of an instance of a user-defined object type: the
// parameter the dialog works with hands the instance's values to what the
// property stands for in the type's template (a property of a template
// object or a parameter of a template action), lets the target's own code
// work with the template as the active basket, and brings the result back.
// The targets here are recording stand-ins whose code doubles the value.

#include "bas_display.h"
#include "bas_fixture.h"
#include "bas_targets.h"

#include "basic_core/o_user.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/s_udot_prop.h"
#include "basic_core/s_ud_forms.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_udot_rec.h"
#include "basic_records/v_dreal.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"
#include "runtime/zor_pick_coord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a target's code saw when it was called.
// The target parameters: their pre and post actions double their value.
class Recording_par : public Zor_par {
public:
    // The four overrides differ only in label and owner. The label tells a test whether the target
    // was reached as an action's parameter or an object's property, and in which phase.
    void PRE_ACTION(Zor_action* a, const Dbm_reason* r) override { record("pre par", a, r); }
    void POST_ACTION(Zor_action* a, const Dbm_reason* r) override { record("post par", a, r); }
    void PRE_ACTION(Zor_object* o, const Dbm_reason* r) override { record("pre prop", o, r); }
    void POST_ACTION(Zor_object* o, const Dbm_reason* r) override { record("post prop", o, r); }

private:
    void record(const char* what, const void* owner, const Dbm_reason* reason)
    {
        // The call is noted before the value is doubled, so the record holds what arrived: 1.5 is
        // logged and 3 is left in the parameter for the way back.
        bas_target_calls().push_back(Bas_target_call{what, owner, reason, dbm_get_active_basket(), bas_dreal_of(this)});
        bas_set_dreal(this, 2 * bas_dreal_of(this));
    }
};
// Hooked into the parameter spec as the maker, so the parameters of both target nodes are
// recording ones. The node isn't needed, since one class serves both.
Zor_par* make_recording(zor_node_rec*) { return new Recording_par; }

// The draft controls also hand back a node list, which must not come out.
void draft_prop(Zor_par* par, Zor_object* object, zor_viewport_coord*, zor_viewport_coord*,
                zor_node_list_rec** nodes, zor_boolean*)
{
    // This signature carries no reason, so null is recorded in its place. As in the pre and post
    // actions, the value is logged before it is doubled.
    bas_target_calls().push_back(
        Bas_target_call{"draft prop", object, nullptr, dbm_get_active_basket(), bas_dreal_of(par)});
    bas_set_dreal(par, 2 * bas_dreal_of(par));
    *nodes = dbm_new_nodelist(&n_basic_dreal);
}
void draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord*,
               zor_node_list_rec** nodes, zor_boolean*)
{
    bas_target_calls().push_back(
        Bas_target_call{"draft par", action, nullptr, dbm_get_active_basket(), bas_dreal_of(par)});
    bas_set_dreal(par, 2 * bas_dreal_of(par));
    *nodes = dbm_new_nodelist(&n_basic_dreal);
}
// There is no parameter to read or change here, only the node and the object, so the recorded
// value is a fixed 0 and says nothing about the property.
void show_prop(zor_node_rec*, Zor_object* object, zor_boolean, Zor_viewport_window*, const Dbm_reason* reason)
{
    bas_target_calls().push_back(Bas_target_call{"show prop", object, reason, dbm_get_active_basket(), 0});
}
void cursor_par(Zor_par* par, zor_boolean, Zor_action* action, Zor_object*, Zor_window*, _XGC*,
                Basic_prop_cursor_routine*, Basic_prop_cursor_routine*, void**, void**, zor_boolean,
                const Dbm_reason* reason)
{
    bas_target_calls().push_back(
        Bas_target_call{"cursor par", action, reason, dbm_get_active_basket(), bas_dreal_of(par)});
    // Doubled like the others, although the cursor is expected to fetch nothing back. That makes
    // an unwanted return visible: an instance value of 3 would turn into 6.
    bas_set_dreal(par, 2 * bas_dreal_of(par));
}

// Holds two worlds side by side: the type's template in the record's basket, with a tool object
// and a gauge action as targets, and an instance of that type in the model's user record. Tests
// edit the instance's properties and then look at the template.
class Udot_properties : public ::testing::Test {
protected:
    // The order matters: target nodes first, then the definition with its template pieces, then
    // the properties that point at those pieces, and last the instance, whose parameter sequence
    // is built from the finished type node.
    void SetUp() override
    {
        bas_register();
        // The call list is shared between tests, so calls left by an earlier one would spoil the
        // counts.
        bas_target_calls().clear();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());

        // The template's pieces: an object of the type "tool" with the
        // property "size", an action "gauge" with the parameter "reading".
        auto* target_spec = dots_.builder.spec<Zor_par_node_spec>(
            &make_recording, nullptr, reinterpret_cast<zor_fref_par_control>(&show_prop), nullptr, nullptr,
            reinterpret_cast<zor_fref_par_control>(&draft_par), reinterpret_cast<zor_fref_par_control>(&draft_prop));
        // The control is stored under a generic function type. It must be cast back to its real
        // signature before the call, so a change to cursor_par's parameter list has to match what
        // the caller casts to; the compiler won't notice a mismatch.
        target_spec->cursor_control_par = reinterpret_cast<zor_fref_par_control>(&cursor_par);
        tool_ = dots_.builder.make(nullptr, "tool", appl_objects_of_application, att_object_user);
        dots_.builder.header(tool_, 6);
        size_ = dots_.builder.par(nullptr, tool_, 1, "size", appl_ref_value_of_par, &n_basic_dreal, 0, target_spec);
        gauge_ = dots_.builder.make(nullptr, "gauge", appl_actions_of_application, att_action_void, nullptr,
                                    dots_.builder.spec<Zor_action_node_spec>(&bas_make_gauge));
        dots_.builder.header(gauge_, 2);
        // Shares target_spec with "size", so one set of recording routines serves both routes, and
        // the label shows which was taken.
        reading_ =
            dots_.builder.par(nullptr, gauge_, 2, "reading", appl_ref_value_of_par, &n_basic_dreal, 0, target_spec);

        record_ = static_cast<Basic_udot_rec*>(dbm_new_value(&n_basic_udot_rec));
        record_->create_definition(0, 0, true);
        basic_current_udot() = Basic_ud_current{};
        dbm_add_info_to_node(record_->node, glob_udot_or_uda_info_id,
                             static_cast<Zor_user_definition_rec*>(record_));
        // Made in the record's basket, not the model's: this is the template's object, which the
        // instance's "size" will stand for.
        tool_object_ = dbm_object_spec(&n_basic_user)->make_inst(record_->basket, nullptr, 0, nullptr, tool_);
        gauge_action_ = dbm_create_pseudo_interactive_action(record_->basket, gauge_);
        ASSERT_NE(gauge_action_, nullptr);
        // The reading gets a value before the action is closed. The 0 also differs from what the
        // tests hand over, so a later 4 or 8 must have come from the instance.
        bas_set_dreal(gauge_action_->find_par(reading_), 0);
        ASSERT_TRUE(gauge_action_->close(false, false));

        prop_or_par_info_rec* by_property = Basic_prop_or_par_rec::new_item();
        // A property of a template object is described by the object and the node of the property
        // on it.
        by_property->kind = prop_or_par_obj_prop;
        by_property->object = tool_object_;
        by_property->node = size_;
        ASSERT_TRUE(record_->append_prop(by_property, 0, false));
        // last_prop moves on with the next append, so the node has to be picked up between the
        // two.
        size_prop_ = record_->last_prop;
        prop_or_par_info_rec* by_parameter = Basic_prop_or_par_rec::new_item();
        // A parameter of a template action needs the action, the parameter's node and the
        // parameter itself, which belongs to that one action.
        by_parameter->kind = prop_or_par_act_par;
        by_parameter->action = gauge_action_;
        by_parameter->node = reading_;
        by_parameter->par = gauge_action_->find_par(reading_);
        ASSERT_TRUE(record_->append_prop(by_parameter, 0, false));
        reading_prop_ = record_->last_prop;

        // The instance, its properties built for the dialog.
        instance_ = dbm_object_spec(&n_basic_user)->make_inst(model_->get_user_rec(), nullptr, 0, nullptr,
                                                             record_->node);
        // Creates the parameters that property() later searches; without the sequence the tests
        // would find none.
        instance_->build_par_sequence(record_->node, false);
        // Sets the basket that the tests expect to find active again after each forwarded call.
        dbm_set_active_basket(model_->get_user_rec());
    }
    void TearDown() override
    {
        // Undone from the outside in: the instance's viewport entry and parameters go before the
        // instance, and the instance before the type node it was made from.
        basic_remove_draft_viewport(instance_);
        instance_->free_par_sequence();
        dbm_free_object(instance_, 0);
        // Taken before the record is deleted, since the way to the template's model leads through
        // the record's basket.
        Zor_object* template_model = record_->basket->get_owner();
        basic_ud_free_tree(record_->node);
        // The tree is already gone, so the record must not be left pointing at it when it is
        // deleted.
        record_->node = nullptr;
        delete record_;
        dbm_free_object(template_model, 1);
        dbm_free_object(model_, 1);
    }

    // Walks the instance's parameter sequence and compares node addresses, not names. Gives null
    // when no parameter belongs to the node; the result is good only until free_par_sequence.
    Zor_par* property(const zor_node_rec* node) const
    {
        for (Zor_par* p = instance_->get_master_action(); p != nullptr; p = p->get_next())
            if (p->get_node() == node)
                return p;
        return nullptr;
    }
    // Asks the template object itself, not a parameter, so it shows what was really stored there.
    // The -1 marks a failed query and can't be mistaken for the 0 of an untouched size.
    double template_size() const
    {
        Basic_dreal size;
        return tool_object_->GET_PROPERTY(size_, &size) ? size.data : -1;
    }
    // Reads the parameter in the closed template action, the place where a handed-over reading
    // ends up.
    double template_reading() const { return bas_dreal_of(gauge_action_->find_par(reading_)); }

    Bas_display display_;
    Bas_dots dots_;
    Zor_object* model_ = nullptr;
    zor_node_rec* tool_ = nullptr;
    zor_node_rec* size_ = nullptr;
    zor_node_rec* gauge_ = nullptr;
    zor_node_rec* reading_ = nullptr;
    Basic_udot_rec* record_ = nullptr;
    Zor_object* tool_object_ = nullptr;
    Zor_action* gauge_action_ = nullptr;
    zor_node_rec* size_prop_ = nullptr;
    zor_node_rec* reading_prop_ = nullptr;
    Zor_object* instance_ = nullptr;
};

}  // namespace

TEST_F(Udot_properties, ThePropertiesOfAnInstanceAreForwardingParametersOfTheirNodes)
{
    Zor_par* size = property(size_prop_);
    Zor_par* reading = property(reading_prop_);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(reading, nullptr);
    // The class sits in an unnamed namespace of another source, so it can't be named here for a
    // cast; its name is compared as text instead. Renaming or moving the class breaks this check.
    EXPECT_EQ(bas_class_of(size), "(anonymous namespace)::Basic_user_dummy_prop");
    EXPECT_EQ(bas_class_of(reading), "(anonymous namespace)::Basic_user_dummy_prop");
    EXPECT_TRUE(size->is_valuepar());
}

// Runs the four pairings of phase and target kind. Each round sets both properties afresh, because
// the one before left a doubled value in the instance and the template.
TEST_F(Udot_properties, APreOrPostActionWorksOnTheTargetWithTheInstancesValuesAndBringsTheResultBack)
{
    struct Case {
        const char* name;
        bool pre;
        bool of_parameter;  // else the template object's property
        const char* seen;
    };
    const Case cases[] = {
        {"pre, object property", true, false, "pre prop"},
        {"post, object property", false, false, "post prop"},
        {"pre, action parameter", true, true, "pre par"},
        {"post, action parameter", false, true, "post par"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bas_target_calls().clear();
        Zor_par* size = property(size_prop_);
        Zor_par* reading = property(reading_prop_);
        // Two different values, so a mix-up of the properties shows. Editing the size should give
        // 3 and leave the reading at 4; editing the reading should give 8 and leave the size at
        // 1.5.
        bas_set_dreal(size, 1.5);
        bas_set_dreal(reading, 4);
        Zor_par* edited = c.of_parameter ? reading : size;
        Zor_basket_rec* before = dbm_get_active_basket();
        if (c.pre)
            edited->PRE_ACTION(instance_, &dbm_pre_or_post_for_dialog);
        else
            edited->POST_ACTION(instance_, &dbm_pre_or_post_for_dialog);

        // Must stop the test on failure, since front() on an empty list is undefined. The count
        // also rules out that the property which was only handed over had its target's code run.
        ASSERT_EQ(bas_target_calls().size(), 1u);
        const Bas_target_call& call = bas_target_calls().front();
        EXPECT_EQ(call.what, c.seen);
        // The owner was recorded as a plain address, so the expected one is converted from the
        // same pointer types. The casts also give both branches of the condition a common type.
        EXPECT_EQ(call.owner, c.of_parameter ? static_cast<const void*>(gauge_action_)
                                             : static_cast<const void*>(tool_object_));
        EXPECT_EQ(call.reason, &dbm_pre_or_post_for_dialog);
        EXPECT_EQ(call.active, record_->basket) << "the template is the active basket";
        EXPECT_EQ(call.value, c.of_parameter ? 4 : 1.5) << "the instance's value reached the target";
        // Both properties went over, the edited one's result came back.
        EXPECT_EQ(template_size(), c.of_parameter ? 1.5 : 3);
        // The gauge's reading becomes 8 only when its own code ran; otherwise it is the bare 4
        // that went over along with the edited size.
        EXPECT_EQ(template_reading(), c.of_parameter ? 8 : 4);
        EXPECT_EQ(bas_dreal_of(edited), c.of_parameter ? 8 : 3);
        EXPECT_EQ(bas_dreal_of(c.of_parameter ? size : reading), c.of_parameter ? 1.5 : 4);
        EXPECT_EQ(dbm_get_active_basket(), before);
        EXPECT_EQ(tool_object_->get_master_action(), nullptr) << "a parameter sequence only for the duration";
        // The context of the running hand-over has to be empty again, or the next forwarded call
        // would start with this instance and template.
        EXPECT_EQ(basic_udot_prop_context().user_object, nullptr);
        EXPECT_EQ(basic_udot_prop_context().udot_template, nullptr);
        // Nothing of the hand-over stays for a later user-defined action's
        // execution, which would take a saved value for its own.
        EXPECT_EQ(basic_uda_context().marker, dbm_invalid_marker);
        EXPECT_TRUE(basic_uda_context().saved_values.empty());
    }
}

TEST_F(Udot_properties, APostActionWithoutValueAndTheFilesReasonForwardNothing)
{
    // Prepared straight from the node and outside the instance's sequence, so it starts without a
    // value and the test has to delete it itself.
    Zor_par* unset = dbm_prepare_par(size_prop_, false, nullptr);
    ASSERT_FALSE(unset->is_set());
    unset->POST_ACTION(instance_, &dbm_pre_or_post_for_dialog);
    delete unset;
    EXPECT_TRUE(bas_target_calls().empty());
    Zor_par* size = property(size_prop_);
    // A value is set so that the reason alone can be what stops the forwarding in the loop below.
    bas_set_dreal(size, 2);
    for (Zor_par* p : {size, property(reading_prop_)}) {
        p->PRE_ACTION(instance_, &dbm_pre_or_post_for_file);
        p->POST_ACTION(instance_, &dbm_pre_or_post_for_file);
    }
    EXPECT_TRUE(bas_target_calls().empty());
    // The instance holds 2 here, so a hand-over without a call to the target would still show up
    // as a 2 in the template.
    EXPECT_EQ(template_size(), 0) << "nothing was handed over";
    EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());
}

TEST_F(Udot_properties, TheDraftOfAPropertyKeepsItsViewportAndNeverHandsBackNodes)
{
    // Only the address of this int matters: it is stored and compared as a viewport and is not
    // used as one.
    int viewport_stand_in = 0;
    zor_viewport_coord first{1, 2, &viewport_stand_in};
    zor_viewport_coord second{3, 4, &viewport_stand_in};
    for (const zor_node_rec* node : {size_prop_, reading_prop_}) {
        bas_target_calls().clear();
        Zor_par* edited = property(node);
        bas_set_dreal(edited, 5);
        // Starts as null while the target's draft routine sets a list through its own pointer, so
        // a null afterwards shows that the list was held back.
        zor_node_list_rec* nodes = nullptr;
        zor_boolean ok = true;
        basic_user_dummy_draft_control_routine_prop(edited, instance_, &first, &second, &nodes, &ok);
        ASSERT_EQ(bas_target_calls().size(), 1u);
        // The first round goes to the object's property, the second to the action's parameter; the
        // same entry routine has to pick the matching control.
        EXPECT_EQ(bas_target_calls().front().what, node == size_prop_ ? "draft prop" : "draft par");
        EXPECT_EQ(bas_target_calls().front().active, record_->basket);
        EXPECT_EQ(bas_target_calls().front().value, 5);
        EXPECT_EQ(nodes, nullptr);
        EXPECT_EQ(bas_dreal_of(edited), 10) << "the target's result came back";
        EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());
    }
    // The first round turned 5 into 10 in the template and in the instance. The second edits only
    // the reading, so the size must still be 10 after it.
    EXPECT_EQ(template_size(), 10) << "the target object took its parameter's result";
    EXPECT_EQ(basic_get_draft_viewport(instance_), &viewport_stand_in);
    basic_remove_draft_viewport(instance_);
    EXPECT_EQ(basic_get_draft_viewport(instance_), nullptr);
    // Follows the removal on purpose: with no entry left, a null result shows that storing null
    // brought none back.
    basic_store_draft_viewport(instance_, nullptr);
    EXPECT_EQ(basic_get_draft_viewport(instance_), nullptr) << "stored only with a viewport";
}

TEST_F(Udot_properties, TheCursorHandsEverythingOverAndTheShowRoutineUsesASequenceOfItsOwn)
{
    Zor_par* reading = property(reading_prop_);
    bas_set_dreal(reading, 3);
    // The size isn't the one being edited. It gets a value of its own so that the 7 in the
    // template proves that the other properties go over too.
    bas_set_dreal(property(size_prop_), 7);
    basic_user_dummy_cursor_control_routine_prop(reading, false, nullptr, instance_, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, true, &dbm_cursor_reason);
    ASSERT_EQ(bas_target_calls().size(), 1u);
    EXPECT_EQ(bas_target_calls().front().what, "cursor par");
    EXPECT_EQ(bas_target_calls().front().owner, gauge_action_);
    EXPECT_EQ(bas_target_calls().front().value, 3);
    EXPECT_EQ(bas_target_calls().front().reason, &dbm_cursor_reason);
    EXPECT_EQ(template_size(), 7);
    // The target doubled its own parameter to 6, so a 3 here means that the result stayed on the
    // template's side.
    EXPECT_EQ(bas_dreal_of(reading), 3) << "the cursor fetches nothing back";

    bas_target_calls().clear();
    // Remembered because the show routine gets a node and no parameter. It may work with a
    // sequence of its own, but the dialog's must be the same one afterwards, not a rebuilt copy.
    Zor_par* master = instance_->get_master_action();
    basic_user_dummy_show_control_routine_prop(size_prop_, instance_, false, nullptr, &dbm_no_reason);
    ASSERT_EQ(bas_target_calls().size(), 1u);
    EXPECT_EQ(bas_target_calls().front().what, "show prop");
    EXPECT_EQ(bas_target_calls().front().owner, tool_object_);
    EXPECT_EQ(bas_target_calls().front().active, record_->basket);
    EXPECT_EQ(instance_->get_master_action(), master) << "the master action it had comes back";
    EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());
}

TEST_F(Udot_properties, ANodeWithoutTypeOrDescriptionIsReportedAndTheBasketStays)
{
    // Made without a parent, so no user-defined type can be found from it. The three routines
    // called with it must report that and give up.
    zor_node_rec* stray = dots_.builder.make(nullptr, "stray", appl_ref_value_of_par, 0, &n_basic_dreal);
    Zor_par* outside = dbm_prepare_par(stray, false, nullptr);
    Zor_par* size = property(size_prop_);
    bas_set_dreal(size, 1);
    zor_boolean ok = true;
    zor_node_list_rec* nodes = nullptr;
    Mes_print_capture out;
    basic_user_dummy_draft_control_routine_prop(outside, instance_, nullptr, nullptr, &nodes, &ok);
    basic_user_dummy_cursor_control_routine_prop(outside, false, nullptr, instance_, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, true, &dbm_cursor_reason);
    basic_user_dummy_show_control_routine_prop(stray, instance_, false, nullptr, &dbm_no_reason);
    const std::string text = out.take();
    for (const char* routine : {"basic_user_dummy_draft_control_routine_prop",
                                "basic_user_dummy_cursor_control_routine_prop",
                                "basic_user_dummy_show_control_routine_prop"})
        EXPECT_NE(text.find(std::string(routine) + " --> Unable to find UDOT node from prop node !"),
                  std::string::npos)
            << routine << "\n" << text;

    // A property node of the type whose description went.
    prop_or_par_info_rec* description = basic_ud_description_of(size_prop_);
    dbm_remove_info_from_node(size_prop_, glob_udot_or_uda_info_id);
    // With this reason the call gets as far as looking for the description, unlike the one for
    // files, which forwards nothing; so pre and post each have to report the loss.
    size->PRE_ACTION(instance_, &dbm_pre_or_post_for_kex);
    size->POST_ACTION(instance_, &dbm_pre_or_post_for_kex);
    EXPECT_NE(out.text().find("Basic_user_dummy_prop::pre_action_prop --> Unable to find info_rec from prop node !"),
              std::string::npos);
    EXPECT_NE(out.text().find("Basic_user_dummy_prop::post_action_prop --> Unable to find info_rec from prop node !"),
              std::string::npos);
    // A description of another kind.
    description->kind = prop_or_par_obj;
    dbm_add_info_to_node(size_prop_, glob_udot_or_uda_info_id, description);
    // The description is found again, but its kind names a whole object and no property or
    // parameter, so there is no target value to hand to. That is a message of its own.
    size->PRE_ACTION(instance_, &dbm_pre_or_post_for_kex);
    EXPECT_NE(out.text().find("Basic_user_dummy_prop::pre_action_prop --> Invalid info_rec for prop node !"),
              std::string::npos);
    // Put back before the teardown, which frees the type's tree with this description attached to
    // it.
    description->kind = prop_or_par_obj_prop;
    // Covers the failed calls together: no target ran, and the instance's size of 1 did not reach
    // the template either.
    EXPECT_TRUE(bas_target_calls().empty());
    EXPECT_EQ(template_size(), 0);
    EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());
    // Belongs to no sequence, so neither the instance nor the teardown would release it.
    delete outside;
}
