// Root worlds placed at the drawing position of a point: they take over
// the flags and the 3D sketch position of the point's world, and use the
// point up when they are made, not when they are computed again.

#include "point_fixture.h"

#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes.h"

#include "basic_records/v_dreal.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

Zor_object* number(zor_node_rec* type, double value)
{
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

struct Root_case {
    const char* name;
    std::function<Zor_object*(Zor_object* position)> make;
};

}  // namespace

TEST(D2conWorldOnPoint, ARootWorldTakesOverThePointsWorldAndUsesThePointUpOnlyWhenMade)
{
    const std::vector<Root_case> cases = {
        {"world_first",
         [](Zor_object* position) {
             Basic_dreal scale;
             scale.data = 2.0;
             return d2con_create_with_2par(&n_d2con_world_first, nullptr, 0, &n_d2con_world_first_pos, position,
                                           &n_d2con_world_first_s, &scale, false, false, true);
         }},
        {"world_project",
         [](Zor_object* position) {
             return d2con_create_with_3par(&n_d2con_world_project, nullptr, 0, &n_d2con_world_project_pos, position,
                                           &n_d2con_world_project_an, number(&n_d23bs_angle, 0.5),
                                           &n_d2con_world_project_s, number(&n_d23bs_number, 2.0), false, false,
                                           true);
         }},
    };
    obj_register();
    for (const Root_case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* from = dynamic_cast<D2con_world*>(d2con_create_world_firstrota_at(5, 5, 0, 0, 1));
        ASSERT_NE(from, nullptr);
        Zor_object* sketch = number(&n_d23bs_length, 1.0);
        from->record()->set_flags(0x80, true).set_flags(0x100, true).set_flags(0x200, true);
        from->record()->ske_position_in_3d = sketch;
        Zor_object* point = d2con_create_point_relative(d2con_get_world_origin(from), 3, 4, false);
        ASSERT_NE(point, nullptr);
        Zor_object* position = d2con_create_with_1par(&n_d2con_coord_onpoint, nullptr, 0, &n_d2con_coord_onpoint_p,
                                                      point, false, false, true);
        ASSERT_NE(position, nullptr);

        auto* made = dynamic_cast<D2con_world*>(c.make(position));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->record()->flags & 0x380u, 0x180u) << "only 0x80 and 0x100 come along";
        EXPECT_EQ(made->record()->ske_position_in_3d, sketch);
        EXPECT_TRUE(point->deleted_on());

        // Shown again, the point stays shown when the world is computed
        // again.
        point->set_undeleted();
        zor_boolean ok = true;
        made->get_is_created_by()->EXECUTE(ok);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(point->deleted_on());
    }
}
