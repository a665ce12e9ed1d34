// The classes that the registration binds to the module's nodes: each
// factory and single instance is of the class the module lists for its node,
// the object classes own the record of their value and answer only their own
// object value, and the keyed access refuses a key of another object value.

#include "sch_fixture.h"

#include "d23bs_core/d23bs_classes_base.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_column_name.h"
#include "d23bs_core/o_direction.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_nilprim.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_prop.h"

#include "basic_records/v_dreal.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Gives each case a model of its own, whose user record serves as the active basket in which the
// case makes its actions and objects. The registration behind it is shared by the whole process.
class D23bs_classes : public ::testing::Test {
protected:
    void SetUp() override
    {
        sch_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    Zor_object* model_ = nullptr;
};

// The class of the instance the node's spec makes or holds, none for a node
// of a kind without a class of its own.
std::string class_of_node(zor_node_rec* node, Zor_basket_rec* basket)
{
    // Actions, events and parameters come from factories, so each call makes a new instance that
    // the unique_ptr deletes. Object values, enums and enum fields are single instances held for
    // their node and must not be deleted here.
    switch (node->typ) {
    case appl_actions_of_application: {
        // With null as the last argument the action has to carry the node whose spec made it.
        // Another node given there replaces it, as the case on singletons shows.
        std::unique_ptr<Zor_action> a(dbm_action_spec(node)->make_inst(basket, 0, nullptr, false, nullptr));
        EXPECT_EQ(a->get_node(), node);
        return sch_class_of(a.get());
    }
    case appl_events_of_application: {
        std::unique_ptr<Zor_event> e(dbm_event_spec(node)->make_inst());
        EXPECT_EQ(e->get_node(), node);
        return sch_class_of(e.get());
    }
    case appl_objvals_of_object:
        return sch_class_of(static_cast<Zor_objval*>(dbm_node_instance(node)));
    case appl_enums_of_application:
        return sch_class_of(static_cast<Zor_enum*>(dbm_node_instance(node)));
    case appl_enum_fields_of_enum:
        return sch_class_of(static_cast<Zor_enum_field*>(dbm_node_instance(node)));
    default:
        // The empty name tells the caller to leave this node out of the comparison.
        if (!dbm_node_is_parameter(node))
            return {};
        // A parameter is of its own class and answers its own node.
        std::unique_ptr<Zor_par> p(dbm_par_spec(node)->make_inst(&n_d23bs_angle));
        EXPECT_EQ(p->get_node(), node) << dbm_node_name(node);
        return sch_class_of(p.get());
    }
}

}  // namespace

// Compares what the nodes really make with classes.txt. Both sides are sorted, so the order of the
// walk does not matter, but repeated names do: a class made by three nodes has to be listed three
// times.
TEST_F(D23bs_classes, EveryNodeMakesTheClassListedForIt)
{
    std::vector<std::string> made;
    for (zor_node_rec* node : sch_module_nodes()) {
        const std::string name = class_of_node(node, basket());
        if (!name.empty())
            made.push_back(name);
    }
    std::vector<std::string> listed = sch_fixture_lines("classes.txt");
    // Checked apart from the list, so that a node lost from both the tree and classes.txt is still
    // noticed. The number has to change whenever the module gains or loses a node that makes an
    // instance.
    EXPECT_EQ(made.size(), 244u);
    std::sort(made.begin(), made.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(made, listed);
}

TEST_F(D23bs_classes, EverySingletonIsOneInstanceAndTwoFactoryCallsMakeTwo)
{
    EXPECT_EQ(dbm_node_instance(&n_d23bs_angle_val), dbm_node_instance(&n_d23bs_angle_val));
    EXPECT_NE(dbm_node_instance(&n_d23bs_angle_val), dbm_node_instance(&n_d23bs_length_val));
    // Both parameters are alive when their addresses are compared; if the first were deleted
    // earlier, the second could get the same address.
    std::unique_ptr<Zor_par> one(dbm_par_spec(&n_d23bs_angle_sum_a1)->make_inst(nullptr));
    std::unique_ptr<Zor_par> two(dbm_par_spec(&n_d23bs_angle_sum_a1)->make_inst(nullptr));
    EXPECT_NE(one.get(), two.get());
    // An action made for another node carries that node.
    std::unique_ptr<Zor_action> other(
        dbm_action_spec(&n_d23bs_prop_one)->make_inst(basket(), 0, nullptr, false, &n_d23bs_prop_two));
    EXPECT_EQ(other->get_node(), &n_d23bs_prop_two);
    EXPECT_EQ(sch_class_of(other.get()), "D23bs_prop_one");
}

// Makes one object for each type node and asks it for two object values: its own, which gives the
// record, and a foreign one, which gives null. The two coordinate types are asked for the
// direction's value and the others for the coordinate's, so the direction is refused a value whose
// record class equals its own.
TEST_F(D23bs_classes, EveryObjectOwnsTheRecordOfItsValueAndAnswersOnlyItsOwnObjectValue)
{
    struct Case {
        zor_node_rec* type;
        const char* object_class;
        zor_node_rec* val;
        const char* record_class;
    };
    // Two type nodes can share one class: n_d23bs_coord and n_d23bs_wcoord both make a
    // D23bs_wcoord. Only the main type, passed as the last argument of make_inst, tells such
    // objects apart.
    const Case cases[] = {
        {&n_d23bs_coord, "D23bs_wcoord", &n_d23bs_wcoord_val, "D23bs_coord_rec"},
        {&n_d23bs_wcoord, "D23bs_wcoord", &n_d23bs_wcoord_val, "D23bs_coord_rec"},
        {&n_d23bs_string, "D23bs_blstring", &n_d23bs_blstring_val, "Basic_dynstring"},
        {&n_d23bs_blstring, "D23bs_blstring", &n_d23bs_blstring_val, "Basic_dynstring"},
        {&n_d23bs_angle, "D23bs_angle", &n_d23bs_angle_val, "D23bs_an_rec"},
        {&n_d23bs_length, "D23bs_length", &n_d23bs_length_val, "D23bs_len_rec"},
        {&n_d23bs_number, "D23bs_number", &n_d23bs_number_val, "Basic_dreal"},
        {&n_d23bs_prop, "D23bs_prop", &n_d23bs_prop_val, "D23bs_prop_rec"},
        {&n_d23bs_tab, "D23bs_tab", &n_d23bs_tab_val, "D23bs_table_rec"},
        {&n_d23bs_tab_instance, "D23bs_tab_instance", &n_d23bs_tab_instance_val, "D23bs_tab_instance_rec"},
        {&n_d23bs_column_name, "D23bs_column_name", &n_d23bs_column_name_val, "Basic_dynstring"},
        {&n_d23bs_direction, "D23bs_direction", &n_d23bs_direction_val, "D23bs_coord_rec"},
        {&n_d23bs_nilprim, "D23bs_nilprim", &n_d23bs_nilprim_val, "Basic_object_reference"},
    };
    for (const Case& c : cases) {
        Zor_object* o = dbm_object_spec(c.type)->make_inst(basket(), nullptr, 0, nullptr, c.type);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->get_main_type(), c.type);
        EXPECT_EQ(sch_class_of(o), c.object_class);
        Zor_value* record = o->GET_OBJVAL(c.val);
        EXPECT_EQ(sch_class_of(record), c.record_class) << dbm_node_name(c.type);
        // Another type's object value is no node of this object, even for
        // the same record class.
        EXPECT_EQ(o->GET_OBJVAL(c.val == &n_d23bs_wcoord_val ? &n_d23bs_direction_val : &n_d23bs_wcoord_val),
                  nullptr);
        EXPECT_EQ(o->GET_OBJVAL(nullptr), nullptr);
        // The record belongs to the object, so the pointer to it must not be used from here on.
        delete o;
    }
}

// A key is bound to an object value when access_val opens it, and update_val accepts only a key
// bound to its own. A refusal shows as a printed message, which each block captures separately so
// that one block's text cannot satisfy another.
TEST_F(D23bs_classes, AKeyOpenedOnAnotherObjectValueIsRefusedAndTheRightOneAnyNumberOfTimes)
{
    auto* angle = static_cast<D23bs_angle*>(dbm_create_object(basket(), &n_d23bs_angle));
    auto* length = static_cast<D23bs_length*>(dbm_create_object(basket(), &n_d23bs_length));
    ASSERT_NE(angle, nullptr);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(angle->record()->value, 0.0);
    Zor_key key;
    // Opening the key fills in its node and returns the record for writing. The value 1.5 is in
    // the record from here on, before any update is called.
    angle->access_val(key)->value = 1.5;
    EXPECT_EQ(key.node, &n_d23bs_angle_val);
    EXPECT_EQ(key.old_value, nullptr);
    {
        Mes_print_capture out;
        length->update_val(key, false);
        EXPECT_NE(out.text().find("You're updating this objval with the wrong key !"), std::string::npos);
    }
    {
        Mes_print_capture out;
        // A key that access_val never filled in is refused like one opened on another object.
        Zor_key never_opened;
        angle->update_val(never_opened, false);
        EXPECT_NE(out.text().find("You're updating this objval with the wrong key !"), std::string::npos);
    }
    {
        Mes_print_capture out;
        angle->update_val(key, false);
        // An update does not use up the key, so a second one with the same key has to be just as
        // silent.
        angle->update_val(key, false);
        EXPECT_EQ(out.text(), "");
    }
    // Neither the refused updates nor the accepted ones touched the number written through the
    // key.
    EXPECT_EQ(angle->record()->value, 1.5);
}

// CONVERT overwrites the number it is given and does not scale it. Starting from 7.0, the inch
// field leaves 1 / 25.4 = 0.03937007874015748 and not 7 times that, and the millimetre field then
// turns this into 1.0.
TEST_F(D23bs_classes, TheUnitFieldsConvertIntoTheLengthOfOneMillimetreInTheirUnit)
{
    Basic_dreal factor;
    factor.data = 7.0;
    auto* inch = static_cast<Zor_enum_field*>(dbm_node_instance(&n_d23bs_unit_inch));
    auto* mm = static_cast<Zor_enum_field*>(dbm_node_instance(&n_d23bs_unit_mm));
    // The answer is the same record that was passed in, changed in place, so no new value has to
    // be freed.
    EXPECT_EQ(inch->CONVERT(&factor), &factor);
    EXPECT_EQ(factor.data, 0.03937007874015748);
    mm->CONVERT(&factor);
    EXPECT_EQ(factor.data, 1.0);
    // Any other field keeps the framework's answer and changes nothing.
    factor.data = 7.0;
    // Keeps whatever this call prints out of the test's output; the text itself is not compared.
    Mes_print_capture out;
    static_cast<Zor_enum_field*>(dbm_node_instance(&n_d23bs_an_unit_degree))->CONVERT(&factor);
    EXPECT_EQ(factor.data, 7.0);
}
