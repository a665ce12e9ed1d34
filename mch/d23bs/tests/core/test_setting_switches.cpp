// The setting switches spreading their setting to the parameters that the
// model already gives a default of that kind, in one process.

#include "act_fixture.h"

#include "d23bs_core/s_model_settings.h"
#include "d23bs_core/s_setting_hooks.h"
#include "d23bs_schema/d23bs_nodes.h"
#include "d23bs_values/s_number_format.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_len_rec.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

namespace {

Zor_basket_rec* model()
{
    act_register();
    return dbm_get_active_basket()->get_model();
}

// The module's own parameters take no model defaults; those of the
// modules built on it do. For the test, a parameter takes them too.
class Model_defaults {
public:
    explicit Model_defaults(zor_node_rec* node) : node_(node), saved_(node->codeset)
    {
        node->codeset |= att_par_model_optional | att_par_kex_optional;
    }
    ~Model_defaults() { node_->codeset = saved_; }
    Model_defaults(const Model_defaults&) = delete;
    Model_defaults& operator=(const Model_defaults&) = delete;

private:
    zor_node_rec* node_;
    uint32_t saved_;
};

zor_node_rec* seen_unit = nullptr;
int unit_calls = 0;

int32_t digits_of(zor_node_rec* node)
{
    const auto* value = dynamic_cast<const D23bs_digits_rec*>(dbm_find_optional_value(dbm_optional_level_model, node, model()));
    return value != nullptr ? value->get_digits() : -1;
}

}  // namespace

TEST(SettingSwitches, TheUnitReachesEveryUnitDefaultOfTheModelAndTheHookOnce)
{
    Zor_basket_rec* m = model();
    const Model_defaults takes(&n_d23bs_string_oflength_unit);
    dbm_set_optional_enum(&n_d23bs_string_oflength_unit, &n_d23bs_unit_mm, dbm_optional_level_model, m);
    ASSERT_TRUE(dbm_optional_is_set_for_model(&n_d23bs_string_oflength_unit, m));
    d23bs_set_units_changed_hook([](zor_node_rec* field) {
        seen_unit = field;
        ++unit_calls;
    });
    act_make_with(&n_d23bs_switch_units,
                  [](Zor_action* a) { a->store_enum_par(&n_d23bs_unit_inch, &n_d23bs_switch_units_unit); });
    d23bs_set_units_changed_hook(nullptr);
    EXPECT_TRUE(act_last_close);
    EXPECT_EQ(dbm_find_optional_enum(dbm_optional_level_model, &n_d23bs_string_oflength_unit, m), &n_d23bs_unit_inch);
    EXPECT_EQ(unit_calls, 1);
    EXPECT_EQ(seen_unit, &n_d23bs_unit_inch);
}

TEST(SettingSwitches, DigitsSpreadOnlyWhereTheModelHasADefaultAlready)
{
    Zor_basket_rec* m = model();
    const Model_defaults takes(&n_d23bs_string_oflength_digits);
    const Model_defaults also(&n_d23bs_string_ofangle_digits);
    D23bs_digits_rec three;
    three.set_digits(3);
    dbm_set_optional_value(&n_d23bs_string_oflength_digits, &three, dbm_optional_level_model, m);
    ASSERT_EQ(digits_of(&n_d23bs_string_oflength_digits), 3);
    ASSERT_FALSE(dbm_optional_is_set_for_model(&n_d23bs_string_ofangle_digits, m));
    act_make_with(&n_d23bs_switch_digits, [](Zor_action* a) {
        D23bs_digits_rec five;
        five.set_digits(5);
        a->store_value_par(&five, &n_d23bs_switch_digits_digits);
    });
    EXPECT_EQ(digits_of(&n_d23bs_string_oflength_digits), 5);
    EXPECT_FALSE(dbm_optional_is_set_for_model(&n_d23bs_string_ofangle_digits, m));
}

TEST(SettingSwitches, TheWindowsPrinterCommandsFail)
{
    model();
    act_make_with(&n_d23bs_output_scaled_NT, [](Zor_action*) {});
    EXPECT_FALSE(act_last_close);
    act_make_with(&n_d23bs_output_formated_NT, [](Zor_action*) {});
    EXPECT_FALSE(act_last_close);
}

namespace {
// The module's settings side as the application object installs it; the
// model's own switch settings are taken away at the end.
class Installed_settings {
public:
    Installed_settings() : previous_(d23bs_settings()) { d23bs_install_model_settings(); }
    ~Installed_settings()
    {
        for (zor_node_rec* node : {&n_d23bs_switch_units_unit, &n_d23bs_switch_digits_digits})
            (void)dbm_set_optional_off(node, model(), false);
        d23bs_set_settings(previous_);
    }
    Installed_settings(const Installed_settings&) = delete;
    Installed_settings& operator=(const Installed_settings&) = delete;

private:
    D23bs_settings_interface& previous_;
};

// The dialog hands the switch's parameter its POST_ACTION once given.
void given_in_dialog(Zor_action* action, zor_node_rec* node)
{
    action->find_par(node)->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
}

void switch_units(zor_node_rec* field)
{
    act_make_with(&n_d23bs_switch_units, [field](Zor_action* a) {
        a->store_enum_par(field, &n_d23bs_switch_units_unit);
        given_in_dialog(a, &n_d23bs_switch_units_unit);
    });
}
}  // namespace

TEST(SettingSwitches, TheInstalledSettingsFollowTheModelsUnitAndDigits)
{
    model();
    const Installed_settings installed;
    EXPECT_EQ(d23bs_current_unit_factor(), 1.0);
    EXPECT_EQ(d23bs_current_digits(), 3);
    EXPECT_FALSE(d23bs_current_zeros());

    switch_units(&n_d23bs_unit_inch);
    EXPECT_EQ(d23bs_current_unit_factor(), d23bs_inch_factor);
    EXPECT_EQ(d23bs_model_unit_factor(), d23bs_inch_factor);
    // A length given in the unit is stored in millimetres and shown back.
    D23bs_len_rec length;
    length.set_in_unit(2.5);
    EXPECT_DOUBLE_EQ(length.get_value(), 63.5);
    EXPECT_DOUBLE_EQ(length.get_in_unit(), 2.5);
    switch_units(&n_d23bs_unit_mm);
    EXPECT_EQ(d23bs_current_unit_factor(), 1.0);
    EXPECT_EQ(d23bs_model_unit_factor(), 1.0);

    act_make_with(&n_d23bs_switch_digits, [](Zor_action* a) {
        D23bs_digits_rec five;
        five.set_digits(5);
        five.set_zeros(1);
        a->store_value_par(&five, &n_d23bs_switch_digits_digits);
        given_in_dialog(a, &n_d23bs_switch_digits_digits);
    });
    EXPECT_EQ(d23bs_current_digits(), 5);
    EXPECT_TRUE(d23bs_current_zeros());
}
