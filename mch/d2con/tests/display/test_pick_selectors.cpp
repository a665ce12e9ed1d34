// The display side hands the dialog's pick positions to the selectors: a
// pick recorded by the dialog at a pixel of a 2D viewport, taken into the
// world as the dialog takes it, chooses the solution.

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/s_core_interfaces.h"
#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_registries.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>

namespace {

// The offsets count from the origin of the first world, so x and y can be compared directly with
// the world position a pick gives.
Zor_object* point_at(double x, double y)
{
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

Zor_object* line_of(double x1, double y1, double x2, double y2)
{
    return d2con_create_line_pointpoint(point_at(x1, y1), point_at(x2, y2), nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
}

// What the dialog records when the user picks at a pixel of the viewport.
zor_pick_coord picked_at(D2con_d2_viewport& vp, double px, double py)
{
    zor_pick_coord at;
    // The record holds the pixel and a pointer to vp, not a copy, so the viewport must outlive the
    // pick.
    at.pick_vpc = {px, py, &vp};
    // One pixel gives both a position and a direction, converted with the view in force at the
    // call. Pixel (20 260) becomes x = 20 / 4 - 10 = -5 and y = (300 - 260) / 4 - 10 = 0.
    vp.viewport_to_world(px, py, &at.pick_pos[0], &at.pick_pos[1], &at.pick_pos[2], &at.pick_dir[0],
                         &at.pick_dir[1], &at.pick_dir[2]);
    return at;
}

}  // namespace

TEST(D2conDisplayPicks, APickRecordedByTheDialogChoosesTheTangentCircle)
{
    obj_register();
    d2con_connect_install();
    D2con_d2_viewport vp(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300);
    vp.set_view_size(500, 300);
    // -10 -10 at the lower left corner, four pixels a unit: (0 0) is pixel (40 260).
    vp.set_default_view();

    D2con_doubleboolean pos;
    // Lines along both axes and a radius of 1 allow four circles, centred at (1 1), (-1 1), (-1
    // -1) and (1 -1). The inputs alone do not settle which one is made; pos carries the choice.
    Zor_object* r = d2con_create_with_pars(&n_d2con_circle_tglineline, nullptr, 0,
                                           {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
                                            {&n_d2con_circle_tglineline_l1, line_of(-8, 0, 8, 0)},
                                            {&n_d2con_circle_tglineline_l2, line_of(0, -8, 0, 8)},
                                            {&n_d2con_circle_tglineline_r, obj_length(1.0)},
                                            {&n_d2con_circle_tglineline_pos, &pos}},
                                           false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    // Two picks in pixels, then the centre expected: its x takes the sign of the pick on l1, its y
    // the sign of the pick on l2.
    struct Case {
        double px1, py1, px2, py2;
        double x, y;
    };
    // l1 picked at x = -5 or +5, l2 at y = +5 or -5.
    for (const Case& c : {Case{20, 260, 40, 240, -1, 1}, Case{60, 260, 40, 280, 1, -1}, Case{60, 260, 40, 240, 1, 1}}) {
        // The selector has to run between the mark and the pop, while the two picks of this pass
        // are recorded. Popping before the checks keeps them out of the next pass.
        dia_push_pick_pos_mark();
        dia_push_par_pick_pos(a->find_par(&n_d2con_circle_tglineline_l1), picked_at(vp, c.px1, c.py1));
        // Pixel (40 280) lies at y = (300 - 280) / 4 - 10 = -5 on l2, which asks for a centre
        // below l1.
        dia_push_par_pick_pos(a->find_par(&n_d2con_circle_tglineline_l2), picked_at(vp, c.px2, c.py2));
        a->find_par(&n_d2con_circle_tglineline_pos)->SELECT(a);
        dia_pop_par_pick_positions();
        zor_boolean ok = true;
        // The same action runs again in each pass, so r is recomputed from the new choice, not
        // created anew.
        a->EXECUTE(ok);
        const D2con_cir_rec* circle = zor_record_of<D2con_circle>(r);
        ASSERT_TRUE(ok);
        ASSERT_NE(circle, nullptr);
        // Only px1 and py2 differ between the cases, so these two name the one that failed.
        EXPECT_NEAR(circle->center.x, c.x, 1e-9) << c.px1 << " " << c.py2;
        EXPECT_NEAR(circle->center.y, c.y, 1e-9) << c.px1 << " " << c.py2;
    }
    d2con_install_core_display(nullptr, "test");
}
