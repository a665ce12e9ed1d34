// The module's globals of a model, found by their identities and made once;
// the named defaults made when missing; the length hook and the unit hook
// the module gives the modules below.

#include "v2c_fixture.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_globals.h"
#include "v2uru_core/s_measure_hooks.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_control_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_core/s_setting_hooks.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_globals.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <string>

namespace {

class V2uru_globals : public V2c_model {
protected:
    Zor_object* global(int32_t index) { return basket()->find_object_by_id(v2uru_global_object_number(index)); }
    int objects() const
    {
        int n = 0;
        for (Zor_object* o = basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            ++n;
        return n;
    }
};

double number_of(Zor_object* o)
{
    if (auto* a = dynamic_cast<D23bs_angle*>(o))
        return a->record()->get_value();
    if (auto* l = dynamic_cast<D23bs_length*>(o))
        return l->record()->get_value();
    if (auto* p = dynamic_cast<D23bs_prop*>(o))
        return p->record()->get_prop();
    return -1;
}

TEST_F(V2uru_globals, ANewModelHoldsTheTwelveGlobals)
{
    using namespace v2uru_global;
    struct Case {
        int32_t index;
        zor_node_rec* type;
        const char* name;
        bool hidden;
        double value;
    };
    const Case cases[] = {
        {italic_angle, &n_d23bs_angle, "italic_angle", false, 0.0},
        {text_angle, &n_d23bs_angle, "text_angle", false, 0.0},
        {auto_meas, &n_d23bs_angle, "auto_meas", false, 12000.12},  // the automatic direction's mark
        {text_prop, &n_d23bs_prop, "text_prop", false, 1.0},
        {hframe_prop, &n_d23bs_prop, "hframe_prop", false, 1.7},
        {hidden_length_30, &n_d23bs_length, nullptr, true, 30.0},
        {hidden_length_0, &n_d23bs_length, nullptr, true, 0.0},
        {hidden_length_8, &n_d23bs_length, nullptr, true, 8.0},
        {hidden_length_0b, &n_d23bs_length, nullptr, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Zor_object* o = global(c.index);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->is_of_type(c.type));
        EXPECT_EQ(o->deleted_on(), c.hidden);
        if (c.name != nullptr) {
            EXPECT_STREQ(o->get_name(), c.name);
        }
        EXPECT_DOUBLE_EQ(number_of(o), c.value);
    }
    auto* coord = dynamic_cast<D23bs_wcoord*>(global(hidden_coord));
    ASSERT_NE(coord, nullptr);
    EXPECT_TRUE(coord->deleted_on());
    EXPECT_EQ(coord->record()->get_coord(), GDGVector(2.0, 2.0, 0.0));
    auto* one = dynamic_cast<D23bs_blstring*>(global(hidden_string));
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->deleted_on());
    auto* post = dynamic_cast<V2uru_posttext*>(global(hidden_posttext));
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->deleted_on());
    EXPECT_EQ(post->get_is_created_by()->get_node(), &n_v2uru_posttext_pnul);
    // Made after the construction module's globals, before its first world.
    EXPECT_NE(basket()->find_object_by_name("first_world"), nullptr);
}

TEST_F(V2uru_globals, MakingTheGlobalsAgainMakesNoSecondSet)
{
    const int before = objects();
    v2uru_create_globals();
    v2uru_create_globals();
    EXPECT_EQ(objects(), before);
    // What a user changed in a global stays.
    auto* hframe = dynamic_cast<D23bs_prop*>(global(v2uru_global::hframe_prop));
    ASSERT_NE(hframe, nullptr);
    hframe->record()->set_value(2.5);
    v2uru_create_globals();
    EXPECT_DOUBLE_EQ(hframe->record()->get_prop(), 2.5);
}

TEST_F(V2uru_globals, TheNamedDefaultsAreFoundByNameAndMadeWhenMissing)
{
    Zor_object* prop = v2uru_text_prop_global();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop, global(v2uru_global::text_prop));
    EXPECT_EQ(v2uru_italic_angle_global(), global(v2uru_global::italic_angle));
    // Another object of that name and kind is the default.
    Zor_object* own = V2c_model::angle(0.3);
    global(v2uru_global::italic_angle)->set_name("old_italic");
    own->set_name("italic_angle");
    EXPECT_EQ(v2uru_italic_angle_global(), own);
    // Without a setting node the default is the global.
    EXPECT_EQ(v2uru_italic_angle_setting(nullptr), own);
    EXPECT_EQ(v2uru_text_height_setting(nullptr), globals_d2con_get_std_textheight());
}

TEST_F(V2uru_globals, TheUnitFactorIsTheInchFactorForInchOnly)
{
    EXPECT_EQ(v2uru_unit_factor(&n_d23bs_unit_inch), 0.03937007874015748);
    EXPECT_EQ(v2uru_unit_factor(&n_d23bs_unit_mm), 1.0);
    EXPECT_EQ(v2uru_unit_factor(nullptr), 1.0);
    // The base value module tells the module's side, installed by the
    // module's start-up, when the unit changes.
    const auto installed = zor_installed_interfaces();
    EXPECT_TRUE(std::any_of(installed.begin(), installed.end(), [](const Zor_installed_interface& i) {
        return i.name == "d23bs setting change" && i.owner == "v2uru core";
    }));
    v2c_collect_messages();
    d23bs_setting_change().units_changed(&n_d23bs_unit_inch);
    d23bs_setting_change().units_changed(&n_d23bs_unit_mm);
    v2c_stop_collecting();
    EXPECT_TRUE(v2c_reported().empty());
}

// The unit hook keeps the model's own control: what it stored is what the
// next dimension's default and the next switch read back.
TEST_F(V2uru_globals, TheModelsControlTakesTheUnitFactorAndKeepsTheRest)
{
    zor_node_rec* node = &n_v2uru_measure_control;
    auto factor_of_model = [&]() {
        Dbm_optional_found found;
        const auto* control = dbm_optional_set_for_model(node, basket(), &found)
                                  ? dynamic_cast<const V2uru_control_rec*>(found.value)
                                  : nullptr;
        return control != nullptr ? control->factor : -1.0;
    };
    // A model without a control setting gets one.
    EXPECT_EQ(dbm_find_optional_value(dbm_optional_level_model, node, basket()), nullptr);
    d23bs_setting_change().units_changed(&n_d23bs_unit_inch);
    EXPECT_EQ(factor_of_model(), 0.03937007874015748);
    // A model setting of its own keeps its other fields through a switch.
    auto* own = dynamic_cast<V2uru_control_rec*>(dbm_find_optional_value(dbm_optional_level_model, node, basket()));
    ASSERT_NE(own, nullptr);
    own->digits = 4;
    d23bs_setting_change().units_changed(&n_d23bs_unit_mm);
    own = dynamic_cast<V2uru_control_rec*>(dbm_find_optional_value(dbm_optional_level_model, node, basket()));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->factor, 1.0);
    EXPECT_EQ(own->digits, 4);
}

TEST_F(V2uru_globals, ALengthTakenFromADimensionReadsInItsWorldsScale)
{
    auto* world = dynamic_cast<D2con_world*>(dbm_create_object(basket(), &n_d2con_world));
    ASSERT_NE(world, nullptr);
    world->record()->scale_x = 2.0;
    auto* measure = dynamic_cast<V2uru_measure*>(dbm_create_object(basket(), &n_v2uru_measure));
    ASSERT_NE(measure, nullptr);
    measure->record()->world = world;
    Zor_action* take = dbm_prepare_action(basket(), &n_v2uru_length_measure, 0, true, nullptr, false);
    ASSERT_NE(take, nullptr);
    take->store_object_par(measure, &n_v2uru_length_measure_meas);
    auto* taken = dynamic_cast<D23bs_length*>(take->select_result());
    ASSERT_NE(taken, nullptr);
    taken->record()->set_value(10.0);
    EXPECT_DOUBLE_EQ(v2uru_length_value(taken), 5.0);
    EXPECT_DOUBLE_EQ(d2con_length_value(taken), 5.0) << "through the construction module's hook";
    // Any other length reads as the construction module's rule gives it.
    Zor_object* plain = V2c_model::length(10.0);
    EXPECT_DOUBLE_EQ(v2uru_length_value(plain), 10.0);
}

}  // namespace
