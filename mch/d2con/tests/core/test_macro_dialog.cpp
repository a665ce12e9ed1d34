// What the dialogs of the shape commands keep: the six corners a new
// polygon starts with, and the style saved while a command runs, which
// tells the pieces the user restyled from those that follow a new style.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/s_saved_style.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"

#include "d23bs_core/o_number.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

TEST(D2conMacroDialog, ANewPolygonStartsWithSixCorners)
{
    obj_register();
    D2con_macro_multicorner_nc corners;
    Zor_object* number = d23bs_create_number_object(&n_d23bs_number, nullptr, 0, 2.0, false, true);
    ASSERT_NE(number, nullptr);
    ASSERT_TRUE(corners.set_object(number));
    corners.INIT_OBJ_PAR(nullptr);
    EXPECT_DOUBLE_EQ(zor_record_of<D23bs_number>(number)->data, 6.0);
}

namespace {

D23bs_styletype_rec style_of(int32_t number)
{
    D23bs_styletype_rec style;
    style.set_style(number);
    return style;
}

}  // namespace

TEST(D2conMacroDialog, APieceTakesTheNewStyleOnlyWhileItHasTheSavedOne)
{
    obj_register();
    const D23bs_styletype_rec solid = style_of(1), dashed = style_of(2), broken = style_of(6);
    struct Case {
        const D23bs_styletype_rec* working;
        const D23bs_styletype_rec* saved;
        const D23bs_styletype_rec* spec;
        int32_t after;
    } const cases[] = {
        {&solid, &solid, &dashed, 2},   // untouched piece follows the new spec
        {&broken, &solid, &dashed, 6},  // restyled piece keeps its own
        {&solid, &solid, &solid, 1},    // spec unchanged
        {&solid, nullptr, &dashed, 1},  // no command running: pieces keep theirs
    };
    for (const Case& c : cases) {
        D23bs_styletype_rec working;
        working.assign(*c.working);
        d2con_adopt_spec_if_unchanged(working, c.saved, c.spec);
        EXPECT_TRUE(working == style_of(c.after)) << "saved " << (c.saved != nullptr) << " after " << c.after;
    }
}

TEST(D2conMacroDialog, TheCommandSavesItsStyleAndTheStyleEditSavesItAgain)
{
    obj_register();
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_macro_rectangle);
    ASSERT_NE(action, nullptr);
    const D23bs_styletype_rec dashed = style_of(2), broken = style_of(6);
    ASSERT_TRUE(action->store_value_par(&dashed, &n_d2con_macro_rectangle_spec));
    const uint32_t nr = action->get_unique_nr();
    EXPECT_EQ(d2con_saved_style(nr), nullptr);
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    ASSERT_NE(d2con_saved_style(nr), nullptr);
    EXPECT_TRUE(*d2con_saved_style(nr) == dashed);

    // The edit of the spec starts from the value the pieces now have.
    ASSERT_TRUE(action->store_value_par(&broken, &n_d2con_macro_rectangle_spec));
    auto* spec = dynamic_cast<D2con_macro_rectangle_spec*>(action->find_par(&n_d2con_macro_rectangle_spec));
    ASSERT_NE(spec, nullptr);
    spec->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(*d2con_saved_style(nr) == broken);

    action->POST_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_EQ(d2con_saved_style(nr), nullptr);
}
