// The setting switches spreading their setting to the parameters that the
// model already gives a default of that kind, in one process.

#include "act_fixture.h"

#include "d23bs_core/s_model_settings.h"
#include "d23bs_core/s_setting_hooks.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_configure.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_values/s_number_format.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_len_rec.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/zor_scoped_interface.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Registers the modules before reaching for the active basket, so a test may start with this call
// alone.
Zor_basket_rec* model()
{
    act_register();
    return dbm_get_active_basket()->get_model();
}

// The module's own parameters take no model defaults; those of the
// modules built on it do. For the test, a parameter takes them too.
class Model_defaults {
public:
    // Keeps the node's whole codeset and adds the two bits to it; the destructor writes the saved
    // value back, which also undoes any other change made to the codeset meanwhile. The node must
    // outlive this object.
    explicit Model_defaults(zor_node_rec* node) : node_(node), saved_(node->codeset)
    {
        node->codeset |= att_par_model_optional | att_par_kex_optional;
    }
    ~Model_defaults() { node_->codeset = saved_; }
    // Not copyable, since a copy's destructor would take the bits away while the first object is
    // still relied on.
    Model_defaults(const Model_defaults&) = delete;
    Model_defaults& operator=(const Model_defaults&) = delete;

private:
    zor_node_rec* node_;
    uint32_t saved_;
};

// What the module above learns of a switch.
struct Setting_notices final : D23bs_setting_change_interface {
    zor_node_rec* unit = nullptr;
    int unit_calls = 0;
    // Only unit changes are recorded; standard_changed is left to the interface's own body.
    void units_changed(zor_node_rec* field) override
    {
        unit = field;
        ++unit_calls;
    }
};

// Looks at the model level only, and gives -1 when there is no default there or it isn't a digits
// value.
int32_t digits_of(zor_node_rec* node)
{
    const auto* value = dynamic_cast<const D23bs_digits_rec*>(dbm_find_optional_value(dbm_optional_level_model, node, model()));
    return value != nullptr ? value->get_digits() : -1;
}

}  // namespace

TEST(SettingSwitches, TheUnitReachesEveryUnitDefaultOfTheModelAndTheHookOnce)
{
    Zor_basket_rec* m = model();
    // Must come before the default is set, since the parameter takes model defaults only while
    // this object lives.
    const Model_defaults takes(&n_d23bs_string_oflength_unit);
    // Starts from millimetres, so that finding inch afterwards proves the switch changed the
    // default.
    dbm_set_optional_enum(&n_d23bs_string_oflength_unit, &n_d23bs_unit_mm, dbm_optional_level_model, m);
    ASSERT_TRUE(dbm_optional_is_set_for_model(&n_d23bs_string_oflength_unit, m));
    Setting_notices notices;
    D23bs_setting_change_interface* before = d23bs_install_setting_change(&notices, "test");
    // No POST_ACTION is fired in this callback, so the spreading checked below comes from carrying
    // out the action and not from the dialog.
    act_make_with(&n_d23bs_switch_units,
                  [](Zor_action* a) { a->store_enum_par(&n_d23bs_unit_inch, &n_d23bs_switch_units_unit); });
    // The receiver is a local object and has to be taken out before the test ends.
    d23bs_install_setting_change(before, "test");
    EXPECT_TRUE(act_last_close);
    EXPECT_EQ(dbm_find_optional_enum(dbm_optional_level_model, &n_d23bs_string_oflength_unit, m), &n_d23bs_unit_inch);
    EXPECT_EQ(notices.unit_calls, 1);
    // The receiver is given the chosen unit's node, not the node of the parameter that was
    // changed.
    EXPECT_EQ(notices.unit, &n_d23bs_unit_inch);
}

// Both parameters are made able to take model defaults, but only the length's has one, with 3
// digits. After a switch to 5 the length's reads 5 and the angle's still has none, so the switch
// changes defaults but creates none.
TEST(SettingSwitches, DigitsSpreadOnlyWhereTheModelHasADefaultAlready)
{
    Zor_basket_rec* m = model();
    const Model_defaults takes(&n_d23bs_string_oflength_digits);
    const Model_defaults also(&n_d23bs_string_ofangle_digits);
    D23bs_digits_rec three;
    three.set_digits(3);
    dbm_set_optional_value(&n_d23bs_string_oflength_digits, &three, dbm_optional_level_model, m);
    ASSERT_EQ(digits_of(&n_d23bs_string_oflength_digits), 3);
    // Without this check a default left on the angle would make the last expectation meaningless.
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
    // No parameters are given; the command must fail all the same. The outcome is read before the
    // next action is made, as act_last_close describes the latest one.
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
    // Installing null serves to fetch the settings installed before, so that the destructor can
    // put them back; the model's settings then take the empty place.
    Installed_settings() : previous_(d23bs_install_settings(nullptr, nullptr)) { d23bs_install_model_settings(); }
    // Taking the two switch defaults off the model keeps a unit or digits chosen in one test from
    // showing in the next.
    ~Installed_settings()
    {
        for (zor_node_rec* node : {&n_d23bs_switch_units_unit, &n_d23bs_switch_digits_digits})
            (void)dbm_set_optional_off(node, model(), false);
        d23bs_install_settings(previous_, "test");
    }
    Installed_settings(const Installed_settings&) = delete;
    Installed_settings& operator=(const Installed_settings&) = delete;

private:
    D23bs_settings_interface* previous_;
};

// The dialog hands the switch's parameter its POST_ACTION once given.
void given_in_dialog(Zor_action* action, zor_node_rec* node)
{
    // The value must be stored before this call, as both users of it do.
    action->find_par(node)->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
}

// Does what a user's choice does: stores the unit, passes it through the dialog step, then lets
// the action finish.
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
    // The state before any switch in this test: factor 1 for millimetres, three digits, no zeros.
    EXPECT_EQ(d23bs_current_unit_factor(), 1.0);
    EXPECT_EQ(d23bs_current_digits(), 3);
    EXPECT_FALSE(d23bs_current_zeros());

    switch_units(&n_d23bs_unit_inch);
    // The factor is asked for in two ways, through the installed settings and from the model, and
    // both must follow the switch.
    EXPECT_EQ(d23bs_current_unit_factor(), d23bs_inch_factor);
    EXPECT_EQ(d23bs_model_unit_factor(), d23bs_inch_factor);
    // A length given in the unit is stored in millimetres and shown back.
    D23bs_len_rec length;
    length.set_in_unit(2.5);
    // 2.5 inches times 25.4 are 63.5 mm; reading back divides by the same factor.
    EXPECT_DOUBLE_EQ(length.get_value(), 63.5);
    EXPECT_DOUBLE_EQ(length.get_in_unit(), 2.5);
    switch_units(&n_d23bs_unit_mm);
    EXPECT_EQ(d23bs_current_unit_factor(), 1.0);
    EXPECT_EQ(d23bs_model_unit_factor(), 1.0);

    act_make_with(&n_d23bs_switch_digits, [](Zor_action* a) {
        D23bs_digits_rec five;
        five.set_digits(5);
        // The zeros setting travels in the same value as the digits, so one switch changes both.
        five.set_zeros(1);
        a->store_value_par(&five, &n_d23bs_switch_digits_digits);
        given_in_dialog(a, &n_d23bs_switch_digits_digits);
    });
    EXPECT_EQ(d23bs_current_digits(), 5);
    EXPECT_TRUE(d23bs_current_zeros());
}

TEST(SettingSwitches, ASwitchRefreshesTheModelBeforeItTellsTheModuleAbove)
{
    model();
    // fut_batch is process-wide and is changed twice below, so its value is kept here.
    const zor_boolean batch = fut_batch;
    Zor_object* l1 = act_length(1);
    Zor_object* sum = act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, l1}, {&n_d23bs_length_sum_l2, act_length(2)}})
                          ->select_result();
    // The lengths 1 and 2 give 3, the figure a notice would report if it came before the model was
    // refreshed.
    ASSERT_EQ(act_length_of(sum), 3);
    // What the sum shows and how often the windows were redrawn, as the
    // module above is told of each switch.
    struct Notices final : D23bs_setting_change_interface {
        Zor_object* sum = nullptr;
        const int* redraws = nullptr;
        // Each notice records the sum's length and the number of redraws at that moment. This is
        // how the order is proved: values read after the action would look the same whichever came
        // first.
        std::vector<std::pair<double, int>> units, standards;
        void units_changed(zor_node_rec*) override { units.emplace_back(act_length_of(sum), *redraws); }
        void standard_changed(zor_node_rec*) override { standards.emplace_back(act_length_of(sum), *redraws); }
    } notices;
    struct Frame : Pcl_frame_interface {
        int redraws = 0;
        void redraw_all() override { ++redraws; }
    } frame;
    notices.sum = sum;
    notices.redraws = &frame.redraws;
    // Declared after the frame, so it is destroyed first and the frame isn't left installed once
    // it is gone.
    const Zor_scoped_interface<Pcl_frame_interface> windows(&frame, "test");
    D23bs_setting_change_interface* before = d23bs_install_setting_change(&notices, "test");
    // Without windows the model is evaluated again: an input changed
    // behind the object system's back shows in the sum.
    fut_batch = true;
    // Writes straight into the record, so the sum still holds its old result until something
    // evaluates it again.
    dynamic_cast<D23bs_length*>(l1)->record()->set_value(10);
    act_make_with(&n_d23bs_switch_units,
                  [](Zor_action* a) { a->store_enum_par(&n_d23bs_unit_inch, &n_d23bs_switch_units_unit); });
    dynamic_cast<D23bs_length*>(l1)->record()->set_value(20);
    act_make_with(&n_d23bs_switch_standard,
                  [](Zor_action* a) { a->store_enum_par(&n_d23bs_standard_iso, &n_d23bs_switch_standard_std); });
    // With windows they are redrawn, which evaluates what they show.
    fut_batch = false;
    act_make_with(&n_d23bs_switch_units,
                  [](Zor_action* a) { a->store_enum_par(&n_d23bs_unit_mm, &n_d23bs_switch_units_unit); });
    fut_batch = batch;
    d23bs_install_setting_change(before, "test");
    // Worked through: 10 + 2 gives 12 for the first unit switch and 20 + 2 gives 22 for the
    // standard, both without a redraw. The last unit switch finds 22 again, with one redraw
    // already done.
    const std::vector<std::pair<double, int>> units = {{12, 0}, {22, 1}}, standards = {{22, 0}};
    EXPECT_EQ(notices.units, units);
    EXPECT_EQ(notices.standards, standards);
}
