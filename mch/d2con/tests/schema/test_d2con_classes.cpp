// The classes that the registration binds to the module's nodes: each
// factory and single instance is of the class the naming rule gives its
// node, the events get consecutive ids, the object classes answer only
// their own object value (by its number), and the casts refuse an object or
// a value of another class.

#include "d2c_fixture.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/d2con_glue.h"
#include "d2con_core/d2con_values.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_other.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_table.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_schema/d2con_nodes_events.h"
#include "d23bs_schema/d23bs_nodes_tree.h"
#include "lavis_schema/lavis_nodes_objects.h"

#include "basic_records/v_selection_rec.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Gives each test its own model, whose user record serves as the active basket and as the basket
// that actions and objects are made in.
class D2con_classes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes before the model is made. It does its work for the first test only;
        // later calls return at once.
        d2c_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    // Valid only once SetUp has made the model; its fatal assertion keeps a test body from running
    // without one.
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    Zor_object* model_ = nullptr;
};

// A node and the class expected for it. The class name is the node's symbol without "n_" and with
// a capital first letter, underscores kept: n_d2con_line_z gives D2con_line_z.
struct Named {
    zor_node_rec* node;
    const char* cls;
};

TEST_F(D2con_classes, FactoriesMakeTheClassThatTheNodesPathNames)
{
    const Named pars[] = {
        {&n_d2con_ellips_conjuncted__mp, "D2con_ellips_conjuncted__mp"},
        {&n_d2con_line_alfatgcirclel_el_c, "D2con_line_alfatgcirclel_el_c"},
        {&n_d2con_vector_on_curve_2D_p2_point, "D2con_vector_on_curve_2D_p2_point"},
        {&n_d2con_iterate_setl_va, "D2con_iterate_setl_va"},
        {&n_d2con_tab_sub_args_argument_value_var, "D2con_tab_sub_args_argument_value_var"},
        {&n_d2con_line_z, "D2con_line_z"},
    };
    for (const Named& c : pars) {
        // Fatal, because the next line calls the factory through this pointer.
        ASSERT_NE(dbm_par_spec(c.node), nullptr) << c.cls;
        std::unique_ptr<Zor_par> p(dbm_par_spec(c.node)->make_inst(c.node));
        // The name comes from the object's dynamic type, so a factory that made only a base class
        // would fail here even though its pointer type fits.
        EXPECT_EQ(d2c_class_of(p.get()), c.cls);
        EXPECT_EQ(p->get_node(), c.node) << c.cls;
    }
    const Named actions[] = {
        {&n_d2con_point_centreofgrav, "D2con_point_centreofgrav"},
        {&n_d2con_ellips_conjuncted_, "D2con_ellips_conjuncted_"},
        {&n_d2con_line_alfatgcirclel, "D2con_line_alfatgcirclel"},
    };
    for (const Named& c : actions) {
        std::unique_ptr<Zor_action> a(dbm_action_spec(c.node)->make_inst(basket(), 0, nullptr, false, nullptr));
        EXPECT_EQ(d2c_class_of(a.get()), c.cls);
        EXPECT_EQ(a->get_node(), c.node) << c.cls;
    }
}

TEST_F(D2con_classes, SingleInstancesAreBoundToTheirNodes)
{
    int singletons = 0;
    for (const zor_node_rec* n : d2c_whole_tree().nodes)
        if (dbm_node_instance(n) != nullptr)
            ++singletons;
    // An exact count: binding one more single instance to a node of the walk, or dropping one, has
    // to be matched here.
    EXPECT_EQ(singletons, 144);
    // The static casts in this test are not checked, so the base class named must fit the kind of
    // node: enumeration field, visualisation method or object value.
    EXPECT_EQ(d2c_class_of(static_cast<Zor_enum_field*>(dbm_node_instance(&n_d2con_endless_is_limited))),
              "D2con_endless_is_limited");
    EXPECT_EQ(d2c_class_of(static_cast<Zor_vis_method*>(dbm_node_instance(&n_d2con_line_endless_none))),
              "D2con_line_endless_none");
    EXPECT_EQ(d2c_class_of(static_cast<Zor_objval*>(dbm_node_instance(&n_d2con_world_geo))), "D2con_world_geo");
    // The structure view's method of "user" is the structure view's.
    EXPECT_EQ(d2c_class_of(static_cast<Zor_vis_method*>(dbm_node_instance(&n_lavis_user_structure))),
              "Lavis_user_structure");
}

TEST_F(D2con_classes, TheThreeEventsHaveConsecutiveIdsAndCarryAnEmptySelection)
{
    const Zor_event_node_spec* keep = dbm_event_spec(&n_d2con_ske_keep_action);
    const Zor_event_node_spec* edit = dbm_event_spec(&n_d2con_ske_edit_action);
    const Zor_event_node_spec* reset = dbm_event_spec(&n_d2con_ske_reset);
    ASSERT_TRUE(keep != nullptr && edit != nullptr && reset != nullptr);
    // Without this bound, ids that start at an unset -1 would pass the next two checks as -1, 0
    // and 1.
    ASSERT_GE(keep->event_id, 0);
    EXPECT_EQ(edit->event_id, keep->event_id + 1);
    EXPECT_EQ(reset->event_id, keep->event_id + 2);
    std::unique_ptr<Zor_event> e(reset->make_inst());
    EXPECT_EQ(d2c_class_of(e.get()), "D2con_ske_reset");
    // The event leads back to its node, whose number is module 2522 with index 2598, that is
    // 41323046.
    EXPECT_EQ(e->get_node()->number, (2522u << 14) + 2598);
    EXPECT_EQ(d2c_class_of(e->get_value()), "Basic_selection_rec");
}

TEST_F(D2con_classes, AnObjectAnswersItsObjectValueByNumberOnly)
{
    Zor_object* point = dbm_object_spec(&n_d2con_point)->make_inst(basket(), nullptr, 0, nullptr, &n_d2con_point);
    ASSERT_NE(point, nullptr);
    Zor_value* record = point->GET_OBJVAL(&n_d2con_point_geo);
    EXPECT_EQ(d2c_class_of(record), "D2con_point_rec");
    // A copy of the node has another address but the same number. Getting the same record for it
    // shows that the lookup compares numbers and not pointers.
    zor_node_rec same_number = n_d2con_point_geo;
    EXPECT_EQ(point->GET_OBJVAL(&same_number), record);
    EXPECT_EQ(point->GET_OBJVAL(&n_d2con_line_geo), nullptr);
    // The object's own node is not the node of an object value, so it gets none, just like a value
    // of another class or a null node.
    EXPECT_EQ(point->GET_OBJVAL(&n_d2con_point), nullptr);
    EXPECT_EQ(point->GET_OBJVAL(nullptr), nullptr);
    // The factory's result is a raw pointer here, so the test deletes it; record came from this
    // object and is not used afterwards.
    delete point;

    Zor_object* endcond =
        dbm_object_spec(&n_d2con_endcond)->make_inst(basket(), nullptr, 0, nullptr, &n_d2con_endcond);
    EXPECT_EQ(d2c_class_of(endcond->GET_OBJVAL(&n_d2con_endcond_val)), "D2con_endcond_rec");
    EXPECT_EQ(endcond->GET_OBJVAL(&n_d2con_point_geo), nullptr);
    delete endcond;
}

TEST_F(D2con_classes, CastsHandNoneOnAndRefuseAnotherClass)
{
    EXPECT_EQ(d2con_cast_point(nullptr), nullptr);
    EXPECT_EQ(d2con_cast_point_rec(nullptr), nullptr);
    Zor_object* point = dbm_object_spec(&n_d2con_point)->make_inst(basket(), nullptr, 0, nullptr, &n_d2con_point);
    ASSERT_NE(point, nullptr);
    // Both sides are compared as base pointers, so the check is that the cast hands on the very
    // same object.
    EXPECT_EQ(static_cast<Zor_object*>(d2con_cast_point(point)), point);
    Zor_value* record = point->GET_OBJVAL(&n_d2con_point_geo);
    EXPECT_EQ(static_cast<Zor_value*>(d2con_cast_point_rec(record)), record);

    // The two refusals that follow are expected, so their messages are switched off and the former
    // visualiser is put back afterwards. The checks in between are non-fatal on purpose of order:
    // a fatal one would leave the test before the visualiser is restored.
    message_visualiser saved = disable_messages();
    EXPECT_EQ(d2con_cast_line(point), nullptr);
    EXPECT_EQ(d2con_cast_cir_rec(record), nullptr);
    enable_messages(saved);
    delete point;
}

}  // namespace
