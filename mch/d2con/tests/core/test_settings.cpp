// The setting switches store what they are given as the optionals of their
// own parameter nodes: from the dialog for the model, from a KEX program for
// that program only; the readers fall back to fixed defaults.

#include "obj_fixture.h"

#include "d2con_core/s_core_interfaces.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_plot_options.h"
#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_configure.h"
#include "d2con_schema/d2con_nodes_actions_optional.h"
#include "d2con_values/v_plot_props_rec.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"

#include "basic_core/s_event_dialog.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_dreal.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_optional.h"
#include "grs/grs_drivers.h"
#include "grs/grs_postscript.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The switches run without their action here.
Zor_action* const no_action = nullptr;

std::unique_ptr<Zor_par> par_of(zor_node_rec* node)
{
    std::unique_ptr<Zor_par> par(dbm_par_spec(node)->make_inst(node));
    par->set_kind(dbm_par_kind_bits(dbm_node_par_kind(node)));
    return par;
}
// A value parameter of the node holding a new value of the record class.
template <class Record, class Data>
std::unique_ptr<Zor_par> value_par(zor_node_rec* node, zor_node_rec* value_node, Data data)
{
    auto par = par_of(node);
    auto* value = static_cast<Record*>(dbm_new_value(value_node));
    value->data = data;
    par->set_content(value);
    par->set_value_set(true);
    return par;
}
std::unique_ptr<Zor_par> boolean_par(zor_node_rec* node, bool on)
{
    return value_par<Basic_boolean>(node, &n_basic_boolean, on);
}
std::unique_ptr<Zor_par> real_par(zor_node_rec* node, double v) { return value_par<Basic_dreal>(node, &n_basic_dreal, v); }

// The settings as one line: ignore points, image text, overshoot,
// self-intersection, open contours, automirror.
std::string settings()
{
    std::ostringstream out;
    out << std::boolalpha << d2con_ignore_points() << ' ' << d2con_get_control_flag() << ' '
        << d2con_midline_overshoot() << ' ' << d2con_permit_selfintersect() << ' ' << d2con_check_open_contour()
        << ' ' << d2con_automirror_on();
    return out.str();
}

const char* const defaults = "true true 3.5 false false false";

void switch_off(zor_node_rec* node) { (void)dbm_set_optional_off(node, d2con_settings_model(), false); }

// A program's switches: image text off and an overshoot of 7.5, given as a
// KEX program gives them; then what the readers answer inside the program.
void kex_switches(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    boolean_par(&n_d2con_set_image_text_onoff, false)->POST_ACTION(no_action, &dbm_pre_or_post_for_kex);
    real_par(&n_d2con_set_midlineoversho_midline_overshoot, 7.5)->POST_ACTION(no_action, &dbm_pre_or_post_for_kex);
}
void kex_settings(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    const bool in_model = dbm_optional_is_set_for_model(&n_d2con_set_image_text_onoff, d2con_settings_model());
    kex_return_string(result, (settings() + (in_model ? " stored in the model" : " not in the model")).c_str());
}
const kex_func_rec probe_functions[] = {
    {"probe_switches", &kex_switches}, {"probe_settings", &kex_settings}, {nullptr, nullptr}};

class Settings : public testing::Test {
protected:
    void SetUp() override { obj_register(); }
};

}  // namespace

TEST_F(Settings, AModelWithoutStoredSettingsGetsTheDefaults)
{
    EXPECT_EQ(settings(), defaults);
    EXPECT_EQ(d2con_get_zero_length(), globals_d2con_get_zero_length_object());
    EXPECT_EQ(d2con_get_automirror_line(), nullptr);
    EXPECT_EQ(d2con_get_plot_props(), nullptr);
}

TEST_F(Settings, TheDialogStoresForTheModelAndOtherReasonsStoreNothing)
{
    const Dbm_reason file_reason{"from_file"};
    boolean_par(&n_d2con_drawing_ignore_poi_ip, false)->POST_ACTION(no_action, &file_reason);
    real_par(&n_d2con_set_midlineoversho_midline_overshoot, 2)->POST_ACTION(no_action, nullptr);
    par_of(&n_d2con_set_image_text_onoff)->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);  // not set
    EXPECT_EQ(settings(), defaults);

    boolean_par(&n_d2con_drawing_ignore_poi_ip, false)->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    real_par(&n_d2con_set_midlineoversho_midline_overshoot, 2)->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    boolean_par(&n_d2con_set_permitselfinte_permit, true)->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    auto open = par_of(&n_d2con_set_checkopenconto_onoff);
    open->set_enum(&n_d2con_contour_open_close);
    open->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(settings(), "false true 2 true true false");
    EXPECT_TRUE(dbm_optional_is_set_for_model(&n_d2con_drawing_ignore_poi_ip, d2con_settings_model()));

    for (zor_node_rec* node : {&n_d2con_drawing_ignore_poi_ip, &n_d2con_set_midlineoversho_midline_overshoot,
                               &n_d2con_set_permitselfinte_permit, &n_d2con_set_checkopenconto_onoff})
        switch_off(node);
    EXPECT_EQ(settings(), defaults);
}

TEST_F(Settings, MirroringNeedsTheSwitchOnAndTheLineAndOffRemovesOnlyTheSwitch)
{
    Zor_object* line = d2con_get_first_world();  // any object stands for the line here
    auto mirror = par_of(&n_d2con_automirror_mirror);
    mirror->set_content(line);
    mirror->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(d2con_automirror_on()) << "a line without the switch";
    boolean_par(&n_d2con_automirror_onoff, true)->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(d2con_automirror_on());
    EXPECT_EQ(d2con_get_automirror_line(), line);

    boolean_par(&n_d2con_automirror_onoff, false)->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(d2con_automirror_on());
    EXPECT_FALSE(dbm_optional_is_set_for_model(&n_d2con_automirror_onoff, d2con_settings_model()));
    EXPECT_EQ(d2con_get_automirror_line(), line) << "the line stays stored";

    // From the dialog the mirror parameter forgets the line before a new pick.
    mirror->PRE_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(d2con_get_automirror_line(), nullptr);
    mirror->release();
}

TEST_F(Settings, AKexProgramsSwitchHoldsForThatProgramOnly)
{
    const Kex_function_table probes("d2con settings probes", probe_functions);
    testing::internal::CaptureStdout();
    const int status = kex_run_program_text("probe_switches()\n`inside: ` [probe_settings()] nl\n");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("inside: true false 7.5 false false false not in the model"), std::string::npos) << out;
    EXPECT_EQ(settings(), defaults) << "the program's settings end with it";

    // Outside any program a KEX reason stores nothing.
    boolean_par(&n_d2con_set_image_text_onoff, false)->POST_ACTION(no_action, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(settings(), defaults);
}

namespace {
std::vector<zor_node_rec*>& gone_to()
{
    static std::vector<zor_node_rec*> nodes;
    return nodes;
}
struct Counting_dialog : Basic_event_dialog_interface {
    void redraw_all() override { ++redraws; }
    int redraws = 0;
};
}  // namespace

TEST_F(Settings, FromTheDialogAStoredSettingIsShownAtOnceAndItsChangeRedraws)
{
    struct Going_to : D2con_core_display_interface {
        void go_to_parameter(zor_node_rec* node) override { gone_to().push_back(node); }
    } going_to;
    std::optional<Zor_scoped_interface<D2con_core_display_interface>> installed(std::in_place, &going_to, "test");
    Counting_dialog dialog;
    Basic_event_dialog_interface* before = basic_install_event_dialog(&dialog, "settings test");
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_set_image_text);
    ASSERT_NE(action, nullptr);

    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(gone_to().empty()) << "nothing stored yet";
    boolean_par(&n_d2con_set_image_text_onoff, false)->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    action->PRE_ACTION(&dbm_pre_or_post_for_kex);
    EXPECT_TRUE(gone_to().empty()) << "a program goes on by itself";
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_EQ(gone_to(), std::vector<zor_node_rec*>{&n_d2con_set_image_text_onoff});

    zor_boolean ok = true;
    action->EXECUTE(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(dialog.redraws, 1);
    ok = false;
    action->EXECUTE(ok);
    EXPECT_EQ(dialog.redraws, 1) << "a failed action redraws nothing";

    switch_off(&n_d2con_set_image_text_onoff);
    basic_install_event_dialog(before, "settings test");
    installed.reset();
    gone_to().clear();
}

// The PostScript driver of a plot takes the orientation and the DIN A4
// scaling from the plot properties in force; another driver, or another
// command's request, changes nothing.
TEST_F(Settings, APlotHandsThePostScriptDriverTheOrientationAndDinA4OfThePlotProperties)
{
    grs_register_drivers();
    const auto driver = [](const char* name) {
        grs_rec* d = grs_get_next_device(nullptr);
        while (d != nullptr && std::string(d->get_name()) != name)
            d = grs_get_next_device(d);
        return d;
    };
    ASSERT_NE(dynamic_cast<grs_postscript_rec*>(driver("postscript")), nullptr);
    grs_rec& postscript = *driver("postscript");
    // The defaults: the page as the paper, not scaled.
    postscript.set_portrait(1);
    postscript.set_din_a4(1);
    EXPECT_FALSE(d2con_offer_plot(&n_d23bs_output_plotformatt, static_cast<grs_rec*>(&postscript)));
    EXPECT_EQ(postscript.get_portrait(), 0);
    EXPECT_EQ(postscript.get_din_a4(), 0);

    auto par = par_of(&n_d2con_set_plotprops_plot_props);
    auto* props = static_cast<D2con_plot_props_rec*>(dbm_new_value(&n_d2con_plot_props_rec));
    props->set_portrait(true);
    props->set_din_a4(true);
    par->set_content(props);
    par->set_value_set(true);
    par->POST_ACTION(no_action, &dbm_pre_or_post_for_dialog);
    ASSERT_NE(d2con_get_plot_props(), nullptr);

    EXPECT_FALSE(d2con_offer_plot(&n_d2con_set_plotprops, static_cast<grs_rec*>(&postscript)));
    EXPECT_EQ(postscript.get_portrait(), 0);
    EXPECT_FALSE(d2con_offer_plot(&n_d23bs_output_plotscaled, static_cast<grs_rec*>(&postscript)));
    EXPECT_EQ(postscript.get_portrait(), 1);
    EXPECT_EQ(postscript.get_din_a4(), 1);

    grs_rec* hpgl = driver("hpgl");
    ASSERT_NE(hpgl, nullptr);
    hpgl->set_portrait(1);
    hpgl->set_din_a4(0);
    d2con_offer_plot(&n_d23bs_output_plotscaled, hpgl);
    EXPECT_EQ(hpgl->get_portrait(), 1);
    EXPECT_EQ(hpgl->get_din_a4(), 0);
    postscript.set_portrait(0);
    postscript.set_din_a4(0);
}
