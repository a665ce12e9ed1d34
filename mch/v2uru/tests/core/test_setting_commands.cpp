// The setting commands of the annotations: their parameters store what
// they are given as their own nodes' defaults at the level the reason
// names; the text height and the balloon commands make their values the
// defaults of the annotation parameters of the whole schema.

#include "v2c_fixture.h"

#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_values.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_compatibility.h"
#include "v2uru_schema/v2uru_nodes_actions_optional.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"
#include "v2uru_values/v_balloon_records.h"

#include "d2con_schema/d2con_nodes_actions_variable.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

#include <gtest/gtest.h>

namespace {

// Builds a command's action directly in the basket, without running a program, so each test can
// fill the parameters by hand, call EXECUTE or POST_ACTION itself and then read back what was
// stored as a default.
class V2uru_setting_commands : public V2c_model {
protected:
    // Returns the action with its parameter list built, because the tests look parameters up with
    // find_par straight afterwards. The result can be null, so callers check it before they use
    // it.
    Zor_action* command(zor_node_rec* node)
    {
        Zor_action* a = dbm_prepare_action(basket(), node, 0, true, nullptr, false);
        if (a != nullptr)
            a->build_par_list();
        return a;
    }
    Zor_basket_rec* model() const { return basket()->get_model(); }
    // Looks at one level only, in this drawing's model. What was stored is read from object, field
    // or value of the result, depending on whether the parameter takes an object, an enum node or
    // a value record.
    Dbm_optional_found stored(int level, zor_node_rec* node) const { return dbm_stored_optional(level, node, model()); }
};

TEST_F(V2uru_setting_commands, TheTextHeightBecomesTheDefaultOfEveryAnnotationHeight)
{
    Zor_action* a = command(&n_v2uru_optional_textheigh);
    ASSERT_NE(a, nullptr);
    Zor_object* height = length(6);
    ASSERT_TRUE(a->find_par(&n_v2uru_optional_textheigh_height)->set_object(height));
    // ok works in both directions: true on entry lets the command run, and it must still be true
    // afterwards. The false case is tried further down.
    zor_boolean ok = true;
    a->EXECUTE(ok);
    EXPECT_TRUE(ok);
    // Each node must hold the very object given to the command, since the pointers are compared
    // and not the lengths.
    for (zor_node_rec* node : {&n_d2con_variable_oflength_scale, &n_d2con_variable_massprops_scale,
                               &n_v2uru_text_absolute_scale, &n_v2uru_text_frame_scale, &n_v2uru_measure_h,
                               &n_v2uru_symbol_height})
        EXPECT_EQ(stored(dbm_optional_level_model, node).object, height) << node->name;
    // Not one of the annotation heights; and no program runs here.
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_text_onelement_scale).object, nullptr);
    EXPECT_EQ(stored(dbm_optional_level_kex, &n_v2uru_measure_h).object, nullptr);

    // Not executed (ok false on entry): nothing changes.
    Zor_object* other = length(9);
    // The parameter now holds 9 while the stored default is still 6, so a run that ignored ok
    // being false would show up as a changed default.
    ASSERT_TRUE(a->find_par(&n_v2uru_optional_textheigh_height)->set_object(other));
    ok = false;
    a->EXECUTE(ok);
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_measure_h).object, height);
}

TEST_F(V2uru_setting_commands, TheBalloonSettingsBecomeTheDefaultsOfTheBalloonParameters)
{
    Zor_action* a = command(&n_v2uru_optional_balloon);
    ASSERT_NE(a, nullptr);
    auto* display = static_cast<V2uru_balloondisp_rec*>(dbm_new_value(&n_v2uru_balloondisp_rec));
    // Only the id flag and the box form are set here, yet the flags expected below also contain
    // pos_bit.
    display->set_id(true);
    display->form = V2uru_balloondisp_rec::box;
    Zor_par* display_par = a->find_par(&n_v2uru_optional_balloon_display);
    display_par->set_content(display);
    // The record is put in through set_content, not through set_enum or set_object as for the
    // other parameters, and the parameter is marked as set in a separate call.
    display_par->set_value_set(true);
    a->find_par(&n_v2uru_optional_balloon_sum_pos)->set_enum(&n_v2uru_sum_pos_sum);
    Zor_object* y = length(12);
    Zor_object* x = length(15);
    ASSERT_TRUE(a->find_par(&n_v2uru_optional_balloon_baly)->set_object(y));
    ASSERT_TRUE(a->find_par(&n_v2uru_optional_balloon_balx)->set_object(x));
    zor_boolean ok = true;
    a->EXECUTE(ok);
    // One display setting serves two parameters. The cast gives null when nothing is stored or
    // when the value has another type, so it is asserted before the fields are read.
    for (zor_node_rec* node : {&n_v2uru_symbol_balloon_display, &n_v2uru_symbol_balcopy_display}) {
        const auto* v = dynamic_cast<const V2uru_balloondisp_rec*>(stored(dbm_optional_level_model, node).value);
        ASSERT_NE(v, nullptr) << node->name;
        EXPECT_EQ(v->flags, V2uru_balloondisp_rec::pos_bit | V2uru_balloondisp_rec::id_bit);
        EXPECT_EQ(v->form, V2uru_balloondisp_rec::box);
        EXPECT_NE(v, display); // a copy
    }
    // The sum position also goes to two parameters, whereas each distance goes to one: baly (12)
    // to the y above a balloon, balx (15) to the x beside it. These are compared by identity,
    // unlike the display, which must be a copy.
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_part_to_list_sum).field, &n_v2uru_sum_pos_sum);
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_part_to_file_sum).field, &n_v2uru_sum_pos_sum);
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_posball_aboveball_y).object, y);
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_posball_besideball_x).object, x);
    // The command's own parameters are the post-actions' matter.
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_optional_balloon_sum_pos).field, nullptr);
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_optional_balloon_display).value, nullptr);
}

TEST_F(V2uru_setting_commands, AParameterStoresItsSettingAtTheLevelOfItsReason)
{
    struct Case {
        const Dbm_reason* reason;
        bool model_level;
    } cases[] = {
        // From a program the setting is the program's only (which needs a
        // running program to hold it): never the model's.
        {&dbm_pre_or_post_for_dialog, true},
        {&dbm_pre_or_post_for_kex, false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        // Clears what an earlier case left in the model. Without this, the small stored by the
        // dialog case would still be found in the two cases that expect nothing there.
        dbm_set_model_optional_enum_off(&n_v2uru_set_toltextheight_rep, model());
        Zor_action* a = command(&n_v2uru_set_toltextheight);
        ASSERT_NE(a, nullptr);
        Zor_par* rep = a->find_par(&n_v2uru_set_toltextheight_rep);
        rep->set_enum(&n_v2uru_toltextrep_small);
        // The post-action is called directly with the reason under test, and EXECUTE is not run,
        // so whatever is stored comes from the parameter alone.
        rep->POST_ACTION(a, c.reason);
        const bool at_model = stored(dbm_optional_level_model, &n_v2uru_set_toltextheight_rep).field ==
                              &n_v2uru_toltextrep_small;
        EXPECT_EQ(at_model, c.model_level);
    }
    // The height parameter stores its object the same way.
    Zor_action* h = command(&n_v2uru_optional_textheigh);
    Zor_par* height = h->find_par(&n_v2uru_optional_textheigh_height);
    Zor_object* six = length(6);
    ASSERT_TRUE(height->set_object(six));
    height->POST_ACTION(h, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(stored(dbm_optional_level_model, &n_v2uru_optional_textheigh_height).object, six);
}

}  // namespace
