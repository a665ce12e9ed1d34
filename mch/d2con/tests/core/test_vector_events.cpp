// The vector object's events: a mirrored turning vector turns the other
// way (its action's angle replaced by the inverse angle), any other vector
// is left as it was; its colour is read and set through its events.

#include "obj_fixture.h"

#include "d2con_core/o_vector.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

namespace {

constexpr double pi = 3.141592653589793;

// The angle object holds radians: 90 is stored as 90 * pi / 180, about 1.5708.
Zor_object* degrees(double value)
{
    return d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, value * pi / 180, false, true);
}

}  // namespace

TEST(D2conVectorEvents, AMirroredTurningVectorTurnsTheOtherWayAndAShiftStaysAsItWas)
{
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* p = d2con_create_point_relative(o, 1, 1, false);
    Zor_object* turning = d2con_create_with_2par(&n_d2con_vector_rotator, nullptr, 0, &n_d2con_vector_rotator_p, p,
                                                 &n_d2con_vector_rotator_a, degrees(90), false, false, true);
    ASSERT_NE(turning, nullptr);
    // The same action is asked for its angle before and after the event, so the test sees the
    // input replaced in place while the vector keeps its creating action.
    Zor_action* made = turning->get_is_created_by();
    Zor_object* before = made->select_obj_par(&n_d2con_vector_rotator_a);
    EXPECT_TRUE(turning->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    Zor_object* after = made->select_obj_par(&n_d2con_vector_rotator_a);
    ASSERT_NE(after, before);
    ASSERT_NE(after->get_is_created_by(), nullptr);
    // The old angle is not edited: it becomes the input of a new inverse angle, so anything else
    // that uses it keeps its value.
    EXPECT_EQ(after->get_is_created_by()->get_node(), &n_d23bs_angle_inverse);
    EXPECT_EQ(after->get_is_created_by()->select_obj_par(&n_d23bs_angle_inverse_a), before);
    // The event changed an input only; the vector is unevaluated first so that eval computes its
    // record from the new angle.
    turning->uneval_family();
    ASSERT_TRUE(turning->eval());
    // The inverse of 90 degrees is expected as a positive turn: 360 - 90 = 270 degrees, or 3 * pi
    // / 2.
    EXPECT_NEAR(dynamic_cast<D2con_vector*>(turning)->record()->angle, 3 * pi / 2, 1e-12);

    Zor_object* q = d2con_create_point_relative(o, 4, 5, false);
    // This vector is made from two points and has no angle to invert; the mirror event is still
    // answered with true, and the first point must remain the same object.
    Zor_object* shift = d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
                                               p, &n_d2con_vector_pointpoint_p2, q, false, false, true);
    ASSERT_NE(shift, nullptr);
    Zor_action* shift_made = shift->get_is_created_by();
    Zor_object* first = shift_made->select_obj_par(&n_d2con_vector_pointpoint_p1);
    EXPECT_TRUE(shift->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(shift_made->select_obj_par(&n_d2con_vector_pointpoint_p1), first);

    // The colour set by the rectangle's colour command and read back.
    D2con_color_event colour{0x00ff00};
    // One event type serves both directions: here it carries the colour in, while the
    // n_basic_color event below starts empty and is filled by the handler.
    EXPECT_TRUE(shift->handle_node_event(&n_d2con_inrect_color, &colour));
    D2con_color_event read{};
    EXPECT_TRUE(shift->handle_node_event(&n_basic_color, &read));
    EXPECT_EQ(read.color, 0x00ff00u);
}
