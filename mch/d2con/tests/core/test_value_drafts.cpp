// Drafts of the vectors' angles and length, the variables' text height,
// the outline constructions' sizes and angles and the cut lengths on a
// spline: the value the cursor point gives, what it leaves alone, and
// nothing outside the module's viewport.

#include "pick_fixture.h"

#include "d2con_core/o_spline.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_dispatch/s_draft_controls.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "runtime/zor_pick_coord.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test starts from SetUp's obj_register call, so a test can run singly or in any order
// without leaning on what another one set up.
class D2con_value_drafts : public testing::Test {
protected:
    void SetUp() override { obj_register(); }
};

// The node given as type decides whether the number is a length or an angle. Angles are in
// radians, as the comparisons with GDG_PI below show.
Zor_object* number(zor_node_rec* type, double value)
{
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

// Looks the parameter up in the action by its node and tries it as a length first, then as an
// angle. One that is neither gives -999.0, a value no test here expects, so the caller's
// comparison fails and shows it.
double value_of(Zor_action* action, zor_node_rec* node)
{
    Zor_object* o = action->select_obj_par(node);
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(o))
        return l->get_value();
    if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(o))
        return a->get_value();
    return -999.0;
}

// An action with its parameters given and not yet made, as the dialog
// holds it while it asks for the next one.
Zor_action* asked(zor_node_rec* node, std::initializer_list<std::pair<zor_node_rec*, Zor_object*>> pars)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
    EXPECT_NE(action, nullptr) << node->name;
    // EXPECT_NE records a failure but does not leave the function, and the ASSERT forms cannot be
    // used in a function that returns a value. This check therefore keeps the loop from storing
    // into a null action, and the caller then gets the null back.
    if (action != nullptr)
        for (const auto& [par, object] : pars)
            EXPECT_TRUE(action->store_object_par(object, par)) << node->name << " " << par->name;
    return action;
}

// The cursor as a model point in the plane z = 0.
GDGVector at(double x, double y) { return GDGVector(x, y, 0); }

}  // namespace

TEST_F(D2con_value_drafts, AVectorsAngleFollowsTheCursorAndOffersItsLength)
{
    // A new vector's length is offered with its angle; one the user gave stays.
    Zor_action* fresh = asked(&n_d2con_vector_lengthangle,
                              {{&n_d2con_vector_lengthangle_p, point_at(1, 1)},
                               {&n_d2con_vector_lengthangle_a, number(&n_d23bs_angle, 0.0)}});
    // Starts out null as the head of an empty list; the draft adds to it the nodes of parameters
    // it changed.
    zor_node_list_rec* changed = nullptr;
    // The cursor is straight above the point (1, 1) by 10, so the angle is a quarter turn and the
    // length offered is 10. The action was given no length of its own.
    ASSERT_TRUE(d2con_draft_member(fresh, &n_d2con_vector_lengthangle_a, at(1, 11), &changed));
    EXPECT_NEAR(value_of(fresh, &n_d2con_vector_lengthangle_a), GDG_PI / 2, 1e-12);
    EXPECT_NEAR(value_of(fresh, &n_d2con_vector_lengthangle_l), 10.0, 1e-12);
    bool listed = false;
    // The length was not the parameter asked for, so the caller learns of its change only through
    // this list. Entries are matched by node address.
    for (zor_node_list_rec* e = changed; e != nullptr; e = e->next)
        listed = listed || e->ref == &n_d2con_vector_lengthangle_l;
    EXPECT_TRUE(listed);
    // The caller owns the list and frees it once the entries have been looked at.
    dbm_free_nodelist(&changed);

    // Here the vector is really made, with 4 given as its length, and its action is then taken
    // from the finished object.
    Zor_object* v = d2con_create_with_pars(&n_d2con_vector_lengthangle, nullptr, 0,
                                           {{&n_d2con_vector_lengthangle_p, point_at(1, 1)},
                                            {&n_d2con_vector_lengthangle_a, number(&n_d23bs_angle, 0.0)},
                                            {&n_d2con_vector_lengthangle_l, number(&n_d23bs_length, 4.0)}},
                                           false, false, true);
    ASSERT_NE(v, nullptr);
    Zor_action* given = v->get_is_created_by();
    // The cursor is 3 to the left of the point, which makes the angle pi. The length stays 4 and
    // does not become 3. A null list is accepted when the caller does not want the changes.
    ASSERT_TRUE(d2con_draft_member(given, &n_d2con_vector_lengthangle_a, at(-2, 1), nullptr));
    EXPECT_NEAR(value_of(given, &n_d2con_vector_lengthangle_a), GDG_PI, 1e-12);
    EXPECT_DOUBLE_EQ(value_of(given, &n_d2con_vector_lengthangle_l), 4.0);

    // The length is the cursor's share along the angle: (4, 7) along pi.
    ASSERT_TRUE(d2con_draft_member(given, &n_d2con_vector_lengthangle_l, at(-3, 7), nullptr));
    // Seen from (1, 1) the cursor is at (-4, 6); its dot product with the direction (-1, 0) is 4,
    // and the 6 across the vector does not count.
    EXPECT_NEAR(value_of(given, &n_d2con_vector_lengthangle_l), 4.0, 1e-12);
    // Now the cursor is at (5, -1) from the point, on the far side of the direction (-1, 0). The
    // length keeps that sign and becomes -5.
    ASSERT_TRUE(d2con_draft_member(given, &n_d2con_vector_lengthangle_l, at(6, 0), nullptr));
    EXPECT_NEAR(value_of(given, &n_d2con_vector_lengthangle_l), -5.0, 1e-12);
}

TEST_F(D2con_value_drafts, ATurnIsTheCursorsDirectionFromItsCentre)
{
    // The parameter that serves as centre differs by action: it is p for the rotator and p2 for
    // the other two, so each case names its own.
    struct Case {
        zor_node_rec* action;
        zor_node_rec* centre;
        zor_node_rec* angle;
    };
    for (const Case& c : {Case{&n_d2con_vector_rotator, &n_d2con_vector_rotator_p, &n_d2con_vector_rotator_a},
                          Case{&n_d2con_vector_transrotato, &n_d2con_vector_transrotato_p2,
                               &n_d2con_vector_transrotato_a},
                          Case{&n_d2con_vector_transmirlin, &n_d2con_vector_transmirlin_p2,
                               &n_d2con_vector_transmirlin_a}}) {
        Zor_action* a = asked(c.action, {{c.centre, point_at(2, 2)}, {c.angle, number(&n_d23bs_angle, 0.0)}});
        ASSERT_TRUE(d2con_draft_member(a, c.angle, at(0, 0), nullptr)) << c.action->name;
        // From (2, 2) to (0, 0) the direction is (-2, -2). The angle is expected as 5/4 pi, not as
        // the -3/4 pi that a bare atan2 would return.
        EXPECT_NEAR(value_of(a, c.angle), 5 * GDG_PI / 4, 1e-12) << c.action->name;
    }
}

TEST_F(D2con_value_drafts, AVariablesTextHeightIsTheCursorsHeightOverItsPoint)
{
    Zor_action* a = asked(&n_d2con_variable_oflength, {{&n_d2con_variable_oflength_point, point_at(3, 2)},
                                                       {&n_d2con_variable_oflength_scale, number(&n_d23bs_length, 3.5)}});
    // Only the y difference counts: -0.5 - 2 = -2.5, with its sign kept for a cursor below the
    // point. The x of 9 plays no part.
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_variable_oflength_scale, at(9, -0.5), nullptr));
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_variable_oflength_scale), -2.5);
    // Level with the point: nothing changes.
    EXPECT_FALSE(d2con_draft_member(a, &n_d2con_variable_oflength_scale, at(9, 2.000005), nullptr));
    // The cursor was 0.000005 above the point, which already counts as level; the draft returned
    // false and the height of the step before is still there.
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_variable_oflength_scale), -2.5);
}

TEST_F(D2con_value_drafts, AnOutlinesSidesAndAngleRunFromItsCorner)
{
    // One row of the table: the corner to measure from, the parameter drafted, the number type it
    // holds and the value expected.
    struct Case {
        zor_node_rec* action;
        zor_node_rec* corner;
        zor_node_rec* drafted;
        zor_node_rec* type;
        double value;
    };
    // The corner at (1, 1), the cursor at (4, 5): 3 across, 4 up, 5 away.
    const Case cases[] = {
        {&n_d2con_multi_rectanglehor, &n_d2con_multi_rectanglehor_p, &n_d2con_multi_rectanglehor_l1, &n_d23bs_length, 3},
        {&n_d2con_multi_rectanglehor, &n_d2con_multi_rectanglehor_p, &n_d2con_multi_rectanglehor_l2, &n_d23bs_length, 4},
        {&n_d2con_multi_rectangleang, &n_d2con_multi_rectangleang_p1, &n_d2con_multi_rectangleang_l1,
         &n_d23bs_length, 5},
        {&n_d2con_multi_rectangleang, &n_d2con_multi_rectangleang_p1, &n_d2con_multi_rectangleang_a, &n_d23bs_angle,
         std::atan2(4.0, 3.0)},
        {&n_d2con_multi_pocket, &n_d2con_multi_pocket_p1, &n_d2con_multi_pocket_l2, &n_d23bs_length, 5},
        {&n_d2con_multi_pocket, &n_d2con_multi_pocket_p1, &n_d2con_multi_pocket_a, &n_d23bs_angle, std::atan2(4.0, 3.0)},
        {&n_d2con_multi_slot, &n_d2con_multi_slot_p1, &n_d2con_multi_slot_l1, &n_d23bs_length, 5},
        {&n_d2con_multi_slot, &n_d2con_multi_slot_p1, &n_d2con_multi_slot_a, &n_d23bs_angle, std::atan2(4.0, 3.0)},
    };
    for (const Case& c : cases) {
        // The drafted number starts at 0.5, which no row expects, so a draft that left it alone
        // would fail the comparison below.
        Zor_action* a = asked(c.action, {{c.corner, point_at(1, 1)}, {c.drafted, number(c.type, 0.5)}});
        ASSERT_TRUE(d2con_draft_member(a, c.drafted, at(4, 5), nullptr)) << c.action->name << " " << c.drafted->name;
        EXPECT_NEAR(value_of(a, c.drafted), c.value, 1e-12) << c.action->name << " " << c.drafted->name;
    }
    // The pocket's radius does not follow.
    Zor_action* pocket = asked(&n_d2con_multi_pocket, {{&n_d2con_multi_pocket_p1, point_at(1, 1)},
                                                       {&n_d2con_multi_pocket_r, number(&n_d23bs_length, 0.5)}});
    // A parameter that does not follow the cursor is reported by false, and its number is left as
    // given.
    EXPECT_FALSE(d2con_draft_member(pocket, &n_d2con_multi_pocket_r, at(4, 5), nullptr));
    EXPECT_DOUBLE_EQ(value_of(pocket, &n_d2con_multi_pocket_r), 0.5);
}

TEST_F(D2con_value_drafts, ACutLengthOnASplineIsTheParameterOfTheNearestPoint)
{
    Zor_object* spline = obj_straight_spline(0, 0, 10, 0);
    ASSERT_NE(spline, nullptr);
    const D2con_spline_rec* s = zor_record_of<D2con_spline>(spline);
    ASSERT_NE(s, nullptr);
    // Both ends of the cut are tried, each paired with the length parameter that belongs to its
    // branch.
    for (const auto& [end, le] : {std::pair{&n_d2con_spline_cutonpoints_el1, &n_d2con_spline_cutonpoints_el1_le},
                                  std::pair{&n_d2con_spline_cutonpoints_el2, &n_d2con_spline_cutonpoints_el2_le}}) {
        // The length sits in a branch below the end's node, so the action is built with its
        // branches and not by asked(), which stores plain parameters only. It starts at -1.
        Zor_action* a = d2con_create_action_with_branches(&n_d2con_spline_cutonpoints,
                                                          {{&n_d2con_spline_cutonpoints_sp, spline}},
                                                          {{end, {le, number(&n_d23bs_length, -1)}}});
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(d2con_draft_member(a, le, at(4, 3), nullptr)) << le->name;
        // The parameter found lies at the cursor's foot on the spline.
        const GDGVector foot = gdg_nurbs_point_at(*s, value_of(a, le));
        // The drafted value is a curve parameter and need not equal the distance 4, so it is
        // checked by the point it gives. The cursor (4, 3) has its foot at (4, 0).
        EXPECT_NEAR(foot.x, 4.0, 1e-6) << le->name;
        EXPECT_NEAR(foot.y, 0.0, 1e-6) << le->name;
    }
}

TEST_F(D2con_value_drafts, OutsideTheModulesViewportTheValuesStay)
{
    Zor_action* a = asked(&n_d2con_vector_rotator, {{&n_d2con_vector_rotator_p, point_at(2, 2)},
                                                    {&n_d2con_vector_rotator_a, number(&n_d23bs_angle, 0.25)}});
    // Zeroed except for x and y, so the position carries no viewport of the module.
    zor_viewport_coord nowhere{};
    nowhere.x = 30;
    nowhere.y = 40;
    // Set to true beforehand, so that false afterwards can only come from the control.
    zor_boolean ok = true;
    // This goes through the control and not d2con_draft_member, because only the control is handed
    // viewport coordinates.
    d2con_draft_control(a->find_par(&n_d2con_vector_rotator_a), a, &nowhere, &nowhere, nullptr, &ok);
    EXPECT_FALSE(ok);
    // Had (30, 40) been taken for a model point, the angle from (2, 2) would have become atan2(38,
    // 28), about 0.94.
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_vector_rotator_a), 0.25);
}
