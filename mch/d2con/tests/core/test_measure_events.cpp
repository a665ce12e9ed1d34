// Measured angles under the requests of the duplication tool (a mirrored
// group, redefinition, the announcement before mirroring) and the silent
// trial values and the picked rays of the angle between two lines.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_actions_angle.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_line_rec.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;

// A line from the origin in the direction of the angle (radians).
Zor_object* line_at(double angle)
{
    // Registering here as well lets a test start with line_at and still have the schema ready
    // before the first object is created.
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* p = d2con_create_point_relative(o, 0, 0, false);
    Zor_object* q = d2con_create_point_relative(o, std::cos(angle), std::sin(angle), false);
    return d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Gives -99 for null or for an object that isn't an angle, since the cast then yields null. No
// expected value comes near that, so a comparison fails instead of crashing.
double radians(Zor_object* angle)
{
    auto* a = dynamic_cast<D23bs_angle*>(angle);
    return a != nullptr ? a->record()->get_value() : -99;
}

// Builds an object whose action has the line as its one given parameter. Callers reach that action
// afterwards through get_is_created_by.
Zor_object* measured(zor_node_rec* action, zor_node_rec* line_par, Zor_object* line)
{
    return d2con_create_with_1par(action, nullptr, 0, line_par, line, false, false, true);
}

}  // namespace

TEST(D2conMeasureEvents, AMirroredAngleTurnsAndKeepsNoConstruction)
{
    struct Case {
        const char* what;
        Zor_object* angle;
        double before, after;
    };
    // Needed before the table although line_at registers too: the order in which call arguments
    // are evaluated is unspecified, so the number object below may be created before line_at has
    // run.
    obj_register();
    // Both results match a line direction reversed from pi/3 to -pi/3. With the added angle 0 that
    // is -pi/3, read as 5 pi/3 in the range up to 2 pi; for the normal it is -pi/3 + pi/2 = pi/6.
    const std::vector<Case> cases = {
        // The angle relative to a line turns back by as much as it turned.
        {"relative", d2con_create_with_2par(&n_d2con_angle_reltoline, nullptr, 0, &n_d2con_angle_reltoline_l,
                                            line_at(pi / 3), &n_d2con_angle_reltoline_a,
                                            d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true),
                                            false, false, true),
         pi / 3, 5 * pi / 3},
        {"across", measured(&n_d2con_angle_perpendic, &n_d2con_angle_perpendic_l, line_at(pi / 3)), 5 * pi / 6,
         pi / 6},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.angle, nullptr) << c.what;
        EXPECT_NEAR(radians(c.angle), c.before, 1e-12) << c.what;
        EXPECT_TRUE(c.angle->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr)) << c.what;
        EXPECT_NEAR(radians(c.angle), c.after, 1e-12) << c.what;
        // The line itself was not mirrored, so an action still attached would compute the old
        // value again at its next evaluation.
        EXPECT_EQ(c.angle->get_is_created_by(), nullptr) << c.what;
    }
}

TEST(D2conMeasureEvents, EachAngleAnswersOnlyTheRequestsItHandles)
{
    // The direction of a line is mirrored with the line: it stays built.
    Zor_object* of_line = measured(&n_d2con_angle_ofline, &n_d2con_angle_ofline_l, line_at(pi / 4));
    ASSERT_NE(of_line, nullptr);
    ASSERT_NE(of_line->get_is_created_by(), nullptr);
    // The request goes to the action here, not to the angle. It counts as handled although neither
    // the construction nor the value changes.
    EXPECT_TRUE(of_line->get_is_created_by()->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_NE(of_line->get_is_created_by(), nullptr);
    EXPECT_NEAR(radians(of_line), pi / 4, 1e-12);
    // Before a mirror it is cut loose with its value.
    EXPECT_TRUE(of_line->handle_node_event(&n_basic_basic_multi_purpos_reason_1, nullptr));
    EXPECT_EQ(of_line->get_is_created_by(), nullptr);
    EXPECT_NEAR(radians(of_line), pi / 4, 1e-12);

    // The normal is left alone before a mirror, and cut loose on redefinition.
    Zor_object* across = measured(&n_d2con_angle_perpendic, &n_d2con_angle_perpendic_l, line_at(0));
    ASSERT_NE(across, nullptr);
    Zor_action* action = across->get_is_created_by();
    ASSERT_NE(action, nullptr);
    // False means the request was not handled, so the construction must still be there afterwards.
    EXPECT_FALSE(action->handle_node_event(&n_basic_basic_multi_purpos_reason_1, nullptr));
    EXPECT_NE(across->get_is_created_by(), nullptr);
    // The angle lets go of this action during the call, so the pointer is not used again below.
    EXPECT_TRUE(action->handle_node_event(&n_basic_basic_multi_purpos_redefine, nullptr));
    EXPECT_EQ(across->get_is_created_by(), nullptr);
    EXPECT_NEAR(radians(across), pi / 2, 1e-12);
}

TEST(D2conMeasureEvents, TheRaysBetweenTwoLinesAreTriedSilentlyAndRestored)
{
    obj_register();
    D2con_angle_lines2_p par;
    D2con_doubleboolean rays;
    rays.flag1 = true;
    rays.flag2 = false;
    std::vector<std::pair<bool, bool>> tried;
    // A static member converts to the plain function pointer that the traversal takes; the list of
    // trials travels through the untyped data pointer.
    struct Seen {
        static void each(Zor_value* value, void* data)
        {
            const auto* r = dynamic_cast<D2con_doubleboolean*>(value);
            // The flags are copied at each call, because the record is only a carrier whose
            // contents change from trial to trial.
            static_cast<std::vector<std::pair<bool, bool>>*>(data)->emplace_back(r->flag1, r->flag2);
            mes_report_error(d2con_application(), 1, MES_WARNING, "a trial message");
        }
    };
    const std::string printed = obj_printed([&] { par.TRAVERSE_VALUES_PAR(nullptr, &rays, &Seen::each, &tried); });
    // Relative to the starting pair (true, false), the order is: unchanged, first flipped, second
    // flipped, both flipped.
    const std::vector<std::pair<bool, bool>> expected = {{true, false}, {false, false}, {true, true}, {false, true}};
    EXPECT_EQ(tried, expected);
    // The last trial left (false, true), so both flags must have been put back to give the
    // starting pair.
    EXPECT_TRUE(rays.flag1);
    EXPECT_FALSE(rays.flag2);
    EXPECT_EQ(printed.find("a trial message"), std::string::npos) << printed;
    // Outside the trials the same report is shown.
    const std::string shown = obj_printed([] { mes_report_error(d2con_application(), 1, MES_WARNING, "a trial message"); });
    // This is the counter-check: it proves that obj_printed catches such a message, without which
    // its absence above would show nothing.
    EXPECT_NE(shown.find("a trial message"), std::string::npos) << shown;
}

TEST(D2conMeasureEvents, APickedSideOfEachLineChoosesItsRay)
{
    obj_register();
    D2con_line_rec x, y, above;
    x.set_points_xy(0, 0, 1, 0);
    y.set_points_xy(0, 0, 0, 1);
    above.set_points_xy(-1, 2, 1, 2);
    struct Case {
        const D2con_line_rec* l1;
        const D2con_line_rec* l2;
        GDGVector pick1, pick2;
        bool first, second;
    };
    // A pick counts by its side of the crossing, here the origin, measured along the line's
    // direction. It need not lie exactly on the line: (-0.2, -1) is behind the origin on the
    // upward line and gives false. For the parallel pair there is no crossing to measure from, so
    // even x = -5 gives true.
    const std::vector<Case> cases = {
        {&x, &y, {5, 0.1, 0}, {0.1, 3, 0}, true, true},
        {&x, &y, {-2, 0, 0}, {0, 3, 0}, false, true},
        {&x, &y, {3, 0, 0}, {-0.2, -1, 0}, true, false},
        // At the crossing itself: the line's own direction.
        {&x, &y, {0, 0, 0}, {0, 0, 0}, true, true},
        // Lines that do not meet: both along their directions.
        {&x, &above, {-5, 0, 0}, {-5, 2, 0}, true, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Both start as the opposite of what is expected, so a call that leaves them unwritten
        // fails the test.
        bool first = !c.first, second = !c.second;
        d2con_lines_picked_sides(*c.l1, *c.l2, c.pick1, c.pick2, first, second);
        EXPECT_EQ(first, c.first) << i;
        EXPECT_EQ(second, c.second) << i;
    }
}

TEST(D2conMeasureEvents, AnEvaluationThatArrivesFailedChangesNoMeasure)
{
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    // Kept in a variable because changing this length later is what moves the point.
    Zor_object* dy = obj_length(1);
    Zor_object* q = d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p, o,
                                           &n_d2con_point_relative_dx, obj_length(1), &n_d2con_point_relative_dy, dy,
                                           false, false, true);
    ASSERT_NE(q, nullptr);
    Zor_object* l = d2con_create_line_pointpoint(o, q, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(l, nullptr);
    struct Case {
        const char* what;
        Zor_object* result;
        double moved;
    };
    // atan2(-2, 1) is about -1.107, and adding 2 pi brings it to about 5.176. The normal, a
    // quarter turn further, passes 2 pi and is therefore reduced to about 0.464.
    const double direction = 2 * pi + std::atan2(-2.0, 1.0);
    const std::vector<Case> cases = {
        {"direction", measured(&n_d2con_angle_ofline, &n_d2con_angle_ofline_l, l), direction},
        {"normal", measured(&n_d2con_angle_perpendic, &n_d2con_angle_perpendic_l, l), direction + pi / 2 - 2 * pi},
        {"towards", d2con_create_with_2par(&n_d2con_angle_pointpoint, nullptr, 0, &n_d2con_angle_pointpoint_p1, o,
                                           &n_d2con_angle_pointpoint_p2, q, false, false, true),
         direction},
    };
    std::vector<double> before;
    // The old values must be taken before the length changes, as the failed runs are compared with
    // them.
    for (const Case& c : cases) {
        ASSERT_NE(c.result, nullptr) << c.what;
        before.push_back(radians(c.result));
    }
    // The point goes from (1, 1) to (1, -2), and the line with it.
    d23bs_set_object_value(dy, -2);
    // The point goes first, since the line takes its end from it. The angles are left unevaluated,
    // so they still hold the values for (1, 1).
    q->eval();
    l->eval();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Zor_action* action = cases[i].result->get_is_created_by();
        ASSERT_NE(action, nullptr) << cases[i].what;
        // The flag works in both directions: false on entry tells the action that the evaluation
        // has already failed, and it must come back false.
        zor_boolean ok = false;
        action->EXECUTE(ok);
        EXPECT_FALSE(ok) << cases[i].what;
        // Exact equality is intended, because the value must not be written at all.
        EXPECT_EQ(radians(cases[i].result), before[i]) << cases[i].what;
        // The same action run with true picks up the moved point, which shows that only the failed
        // flag held the value back before.
        ok = true;
        action->EXECUTE(ok);
        EXPECT_TRUE(ok) << cases[i].what;
        EXPECT_NEAR(radians(cases[i].result), cases[i].moved, 1e-12) << cases[i].what;
    }
}
