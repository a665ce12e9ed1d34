// The properties of user objects of a user-defined type: the parameters of
// the content's entry for the type, set, read and carried over to another
// type.

#include "bas_display.h"
#include "bas_fixture.h"

#include "basic_core/o_user.h"
#include "basic_core/v_udot_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Each case starts with two user types, gadget and tool, and one closed instance of gadget in a
// model of its own. props_ finds a property's node by name alone, for both types together, so
// their property names must differ: a repeated name would leave just the later node within reach.
class Basic_user_properties : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
        // Both types begin with an enumeration and differ in the second place, an object here and
        // a value in tool. The case that changes the type depends on this order.
        gadget_ = type("gadget", {{"mode", appl_ref_enum_of_par, &n_basic_vp_scheme},
                                  {"target", appl_ref_object_of_par, dots_.type}});
        tool_ = type("tool", {{"how", appl_ref_enum_of_par, &n_basic_vp_scheme},
                              {"size", appl_ref_value_of_par, &n_basic_dreal}});
        user_ = static_cast<Basic_user*>(
            dbm_object_spec(&n_basic_user)->make_inst(model_->get_user_rec(), nullptr, 0, nullptr, gadget_));
        user_->close(false, true);
    }
    // Runs before the fixture's members are destroyed, so the user goes while dots_, whose builder
    // made its type, still exists.
    void TearDown() override { dbm_free_object(user_, 0); }

    // What down points to depends on kind: the enumeration for mode and how, the object type for
    // target, the value type for size.
    struct Property {
        const char* name;
        int16_t kind;
        zor_node_rec* down;
    };
    // Makes the type's node and header, then one parameter per property in the order of the list,
    // and keeps each parameter's node in props_.
    zor_node_rec* type(const char* name, std::initializer_list<Property> properties)
    {
        zor_node_rec* t = dots_.builder.make(nullptr, name, appl_objects_of_application, att_object_user);
        dots_.builder.header(t, 6);
        for (const Property& p : properties)
            props_[p.name] = dots_.builder.par(nullptr, t, 1, p.name, p.kind, p.down);
        return t;
    }

    Bas_display display_;
    Bas_dots dots_;
    Zor_object* model_ = nullptr;
    zor_node_rec* gadget_ = nullptr;
    zor_node_rec* tool_ = nullptr;
    Basic_user* user_ = nullptr;
    // Looking up a name that no type declared inserts a null node, so a misspelt name in a case
    // compiles and passes null on.
    std::map<std::string, zor_node_rec*> props_;
};

}  // namespace

TEST_F(Basic_user_properties, AnInstanceHoldsAParameterPerPropertyOfItsType)
{
    ASSERT_NE(user_->content()->find_node_entry(gadget_), nullptr);
    EXPECT_EQ(user_->get_main_type(), gadget_);
    EXPECT_TRUE(user_->content()->is_a(gadget_));
    EXPECT_FALSE(user_->content()->filled);  // its type's template fills it
    Zor_object* dot = dots_.make(model_->get_user_rec(), "d");
    user_->SET_PROPERTY(props_["mode"], &n_basic_vp_scheme_d2_and_struct);
    user_->SET_PROPERTY(props_["target"], dot);
    // Both start as null, so the comparisons below hold only if the reads filled them in.
    zor_node_rec* field = nullptr;
    Zor_object* target = nullptr;
    EXPECT_TRUE(user_->GET_PROPERTY(props_["mode"], field));
    EXPECT_TRUE(user_->GET_PROPERTY(props_["target"], target));
    EXPECT_EQ(field, &n_basic_vp_scheme_d2_and_struct);
    EXPECT_EQ(target, dot);
    // A change asks for the object's evaluation anew.
    EXPECT_TRUE(user_->not_evaluated());
}

TEST_F(Basic_user_properties, APropertyTheTypeDoesNotHaveIsReportedAndNothingChanges)
{
    Mes_print_capture out;
    // "how" belongs to tool, while the user is a gadget.
    user_->SET_PROPERTY(props_["how"], &n_basic_vp_scheme_d3);
    EXPECT_NE(out.take().find("Basic_user::set_property : couldn't find the specified property"), std::string::npos);
    // Starts as a field that is neither null nor the d3 tried above, so a failed read that cleared
    // it or handed out the refused value would show.
    zor_node_rec* field = &n_basic_vp_scheme_d2;
    EXPECT_FALSE(user_->GET_PROPERTY(props_["how"], field));
    EXPECT_EQ(field, &n_basic_vp_scheme_d2);  // left as it was
    const std::string text = out.take();
    // The match stops at "address:" because what follows differs from run to run.
    EXPECT_NE(text.find("ERROR: Basic_user::get_property: couldn't find the specified enu-property.\n"
                        "User              : address:"),
              std::string::npos);
    EXPECT_NE(text.find("User type         : node_name:gadget"), std::string::npos);
    EXPECT_NE(text.find("Searched prop node: node_name:how"), std::string::npos);
}

// Parameters are paired by position and kept when their kinds agree. gadget's (mode, target) meets
// tool's (how, size): mode and how are both enumerations, so d2_and_d3 moves across, while target
// is an object and size a value, so target is gone afterwards and size is there as a value
// parameter.
TEST_F(Basic_user_properties, AChangeOfTypeCarriesParametersOfTheSameKindOverInOrder)
{
    user_->SET_PROPERTY(props_["mode"], &n_basic_vp_scheme_d2_and_d3);
    user_->change_type(gadget_);  // its own type: nothing changes
    EXPECT_NE(user_->content()->find_node_entry(gadget_), nullptr);
    user_->change_type(tool_);
    EXPECT_EQ(user_->get_main_type(), tool_);
    EXPECT_EQ(user_->content()->find_node_entry(gadget_), nullptr);
    zor_node_rec* how = nullptr;
    EXPECT_TRUE(user_->GET_PROPERTY(props_["how"], how));
    EXPECT_EQ(how, &n_basic_vp_scheme_d2_and_d3);  // first to first: both enumerations
    EXPECT_EQ(user_->find_property(props_["target"]), nullptr);
    // An ASSERT, since the next line dereferences the result.
    ASSERT_NE(user_->find_property(props_["size"]), nullptr);
    EXPECT_TRUE(user_->find_property(props_["size"])->is_valuepar());
}

// This system makes no graphical instances: a content copied into an
// instance of a type that asks for them is reported and takes over the
// properties only, and while new the layer kind of its source; without the
// request the objects come along.
TEST_F(Basic_user_properties, ACopyIntoAGraphicalInstanceTakesOverThePropertiesOnly)
{
    auto* type = static_cast<Basic_udot_rec*>(dbm_new_value(&n_basic_udot_rec));
    type->node = gadget_;
    type->graphical_instance = true;
    dbm_add_info_to_node(gadget_, glob_udot_or_uda_info_id, static_cast<Zor_user_definition_rec*>(type));
    // The object whose presence in a copy tells the two kinds of copying apart.
    Zor_object* inside = dbm_create_object(user_->content(), &n_basic_scalar);
    inside->close(false, true);
    user_->SET_PROPERTY(props_["mode"], &n_basic_vp_scheme_d2_and_struct);
    user_->content()->pick_through = true;
    // Makes a fresh gadget instance on each call and copies the user's content into it. The
    // capture begins after the instance is made, so the returned text comes from the copying
    // alone. The caller must free the instance.
    const auto copy_of_user = [&] {
        auto* target = static_cast<Basic_user*>(
            dbm_object_spec(&n_basic_user)->make_inst(model_->get_user_rec(), nullptr, 0, nullptr, gadget_));
        Mes_print_capture out;
        target->content()->COPY(user_->content(), 0);
        return std::pair{target, out.take()};
    };
    auto [graphical, reported] = copy_of_user();
    EXPECT_NE(reported.find("graphical instance not yet implemented"), std::string::npos) << reported;
    EXPECT_EQ(graphical->content()->first_object(), nullptr);
    zor_node_rec* mode = nullptr;
    EXPECT_TRUE(graphical->GET_PROPERTY(props_["mode"], mode));
    EXPECT_EQ(mode, &n_basic_vp_scheme_d2_and_struct);
    // A new layer belongs to the model that holds it.
    EXPECT_TRUE(graphical->content()->pick_through);
    EXPECT_EQ(graphical->content()->get_model(), model_->get_user_rec());

    // The record is still attached to gadget_, so changing its flag is enough to make the second
    // copy an ordinary one.
    type->graphical_instance = false;
    auto [plain, quiet] = copy_of_user();
    EXPECT_EQ(quiet.find("graphical instance"), std::string::npos) << quiet;
    EXPECT_NE(plain->content()->first_object(), nullptr);

    // The record is detached before it is deleted, or gadget_ would keep a pointer to freed
    // memory. TearDown frees just user_, so both copies go here. The checks above are EXPECTs,
    // which let a failing case still reach this cleanup; a failing ASSERT would return before it.
    dbm_remove_info_from_node(gadget_, glob_udot_or_uda_info_id);
    type->node = nullptr;
    delete type;
    dbm_free_object(graphical, 0);
    dbm_free_object(plain, 0);
}

// A content equals only itself; comparing it with another content, or
// with a value of another kind, is a fault of the caller and reported.
TEST_F(Basic_user_properties, AContentEqualsItselfAndAnyOtherComparisonIsReported)
{
    Basic_user_rec other;
    Basic_boolean flag;
    // A null in reported means that the comparison must print nothing. The second row has the same
    // kind of value but another object, the third another kind, and each has its own message.
    const struct {
        const Zor_value* with;
        bool equal;
        const char* reported;
    } cases[] = {
        {user_->content(), true, nullptr},
        {&other, false, "The == operator for Basic_user_rec was not properly overloaded!"},
        {&flag, false, "illegal argument for operator == of value Basic_user_rec"},
    };
    for (const auto& c : cases) {
        Mes_print_capture out;
        EXPECT_EQ(*user_->content() == *c.with, c.equal);
        const std::string text = out.take();
        if (c.reported != nullptr) {
            EXPECT_NE(text.find(c.reported), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, "");
        }
    }
}
