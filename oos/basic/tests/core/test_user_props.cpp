// The properties of user objects of a user-defined type: the parameters of
// the content's entry for the type, set, read and carried over to another
// type.

#include "bas_display.h"
#include "bas_fixture.h"

#include "basic_core/o_user.h"
#include "basic_schema/basic_nodes.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

namespace {

class Basic_user_properties : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
        gadget_ = type("gadget", {{"mode", appl_ref_enum_of_par, &n_basic_vp_scheme},
                                  {"target", appl_ref_object_of_par, dots_.type}});
        tool_ = type("tool", {{"how", appl_ref_enum_of_par, &n_basic_vp_scheme},
                              {"size", appl_ref_value_of_par, &n_basic_dreal}});
        user_ = static_cast<Basic_user*>(
            dbm_object_spec(&n_basic_user)->make_inst(model_->get_user_rec(), nullptr, 0, nullptr, gadget_));
        user_->close(false, true);
    }
    void TearDown() override { dbm_free_object(user_, 0); }

    struct Property {
        const char* name;
        int16_t kind;
        zor_node_rec* down;
    };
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
    user_->SET_PROPERTY(props_["how"], &n_basic_vp_scheme_d3);
    EXPECT_NE(out.take().find("Basic_user::set_property : couldn't find the specified property"), std::string::npos);
    zor_node_rec* field = &n_basic_vp_scheme_d2;
    EXPECT_FALSE(user_->GET_PROPERTY(props_["how"], field));
    EXPECT_EQ(field, &n_basic_vp_scheme_d2);  // left as it was
    const std::string text = out.take();
    EXPECT_NE(text.find("ERROR: Basic_user::get_property: couldn't find the specified enu-property.\n"
                        "User              : address:"),
              std::string::npos);
    EXPECT_NE(text.find("User type         : node_name:gadget"), std::string::npos);
    EXPECT_NE(text.find("Searched prop node: node_name:how"), std::string::npos);
}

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
    ASSERT_NE(user_->find_property(props_["size"]), nullptr);
    EXPECT_TRUE(user_->find_property(props_["size"])->is_valuepar());
}
