// The flute's piece of a circle in a model from before it had a number of
// its own: it was kept at the line piece's number and takes its own when
// the flute runs again, as the same object, in the saved model too.

#include "model_file_fixture.h"
#include "pick_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include "gdglib/gdg_constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class D2conFluteEffects : public D2conSavedModel {};

Zor_action* flute_in(Zor_basket_rec* model)
{
    Zor_action* found = nullptr;
    model->traverse_actions(
        [](Zor_action* action, void* data) {
            if (action->get_node() == &n_d2con_macro_flute)
                *static_cast<Zor_action**>(data) = action;
        },
        &found);
    return found;
}

// The effect's record when it is a circle piece that is shown.
const D2con_cir_rec* shown_circle(Zor_action* flute, int16_t nr)
{
    Zor_object* o = flute->find_effect_v(false, nr, 0, nullptr);
    return o != nullptr && !o->get_flag(flag_hidden_effect) ? zor_record_of<D2con_circle>(o) : nullptr;
}

// The piece's sweep, to see it keeps its shape.
double sweep_of(Zor_action* flute, int16_t nr)
{
    const D2con_cir_rec* c = shown_circle(flute, nr);
    return c != nullptr ? std::fabs(c->arc_angle) : -1.0;
}

}  // namespace

TEST_F(D2conFluteEffects, OldPiecesOfACircleTakeTheirOwnNumbersAsTheSameObjects)
{
    // A groove 4 wide and 3 deep at the top of a circle of radius 10: the
    // circle is left as one arc piece.
    Zor_object* circle = d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                             {{&n_d2con_circle_centerradiu_p, point_at(0, 0)},
                                              {&n_d2con_circle_centerradiu_r, obj_length(10)}},
                                             false, false, true);
    ASSERT_NE(circle, nullptr);
    D23bs_styletype_rec style;
    Zor_action* flute = d2con_create_action_with_branches(
        &n_d2con_macro_flute,
        {{&n_d2con_macro_flute_z, obj_length(0)},
         {&n_d2con_macro_flute_spec, &style},
         {&n_d2con_macro_flute_flute_point_pos, &n_d2con_flute_point_pos_middle},
         {&n_d2con_macro_flute_r, obj_length(0)},
         {&n_d2con_macro_flute_p, point_at(0, 12)},
         {&n_d2con_macro_flute_an, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 1.5 * GDG_PI, false, true)},
         {&n_d2con_macro_flute_b, obj_length(4)},
         {&n_d2con_macro_flute_d, obj_length(3)}},
        {{&n_d2con_macro_flute_el, {&n_d2con_macro_flute_el_c, circle}}});
    ASSERT_NE(flute, nullptr);
    (void)d2con_execute_and_get_result(flute, false, false);
    Zor_object* piece = flute->find_effect_v(false, 18, 0, nullptr);
    ASSERT_NE(shown_circle(flute, 18), nullptr);
    const double sweep = sweep_of(flute, 18);
    EXPECT_NEAR(sweep, 2 * GDG_PI - 2 * std::asin(0.2), 1e-9) << "all but the groove's width";

    // As an old model holds it.
    ASSERT_TRUE(piece->change_id(16, 0, nullptr));
    ASSERT_EQ(flute->find_effect_v(false, 18, 0, nullptr), nullptr);
    ASSERT_TRUE(save(model_->get_user_rec(), path("old.mod")));

    bool ok = false;
    Zor_object* loaded = load(path("old.mod"), &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(loaded, nullptr);
    Zor_action* again = flute_in(loaded->get_user_rec());
    ASSERT_NE(again, nullptr);
    Zor_object* old = again->find_effect_v(false, 16, 0, nullptr);
    ASSERT_NE(old, nullptr);
    // The flute runs again, as after a change of one of its inputs.
    again->uneval(false);
    zor_boolean locked = false;
    ASSERT_TRUE(again->eval(&locked, true));
    EXPECT_EQ(again->find_effect_v(false, 18, 0, nullptr), old) << "the same object, renumbered";
    EXPECT_EQ(again->find_effect_v(false, 16, 0, nullptr), nullptr);
    EXPECT_NEAR(sweep_of(again, 18), sweep, 1e-12);

    // Saved once more, the model reads back with the new numbers.
    ASSERT_TRUE(save(loaded->get_user_rec(), path("new.mod")));
    Zor_object* reread = load(path("new.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_action* third = flute_in(reread->get_user_rec());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->find_effect_v(false, 16, 0, nullptr), nullptr);
    EXPECT_NEAR(sweep_of(third, 18), sweep, 1e-12);
}
