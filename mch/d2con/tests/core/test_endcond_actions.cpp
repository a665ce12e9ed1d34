// The end-condition actions: each writes its kind, the explicit one also
// the point as its direction; an evaluation that arrives failed changes
// nothing.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_objects.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_values/v_endcond_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

namespace {

// Runs the end-condition actions for the five kinds 2 to 6 and reads back the record each one
// leaves in its result object. record_of fetches that record through two casts and gives null when
// the object is null, is no end condition or holds another type of value. The second half of the
// test takes one action and executes it twice on a record filled by hand, first as failed, then as
// good.
const D2con_endcond_rec* record_of(Zor_object* o)
{
    auto* e = dynamic_cast<D2con_endcond*>(o);
    return e != nullptr ? dynamic_cast<const D2con_endcond_rec*>(e->GET_OBJVAL(&n_d2con_endcond_val)) : nullptr;
}

}  // namespace

TEST(D2conEndcondActions, EachActionWritesItsKindAndTheExplicitOneItsPoint)
{
    obj_register();
    const struct {
        zor_node_rec* action;
        int32_t kind;
    } kinds[] = {
        {&n_d2con_endcond_linear, 3},
        {&n_d2con_endcond_bessel, 4},
        {&n_d2con_endcond_quadratic, 5},
        {&n_d2con_endcond_natural, 6},
    };
    for (const auto& k : kinds) {
        Zor_object* o = d2con_create_with_0par(k.action, nullptr, 0, false, false, true);
        ASSERT_NE(record_of(o), nullptr) << k.kind;
        EXPECT_EQ(record_of(o)->endcond_type, k.kind);
    }

    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* p = d2con_create_point_relative(origin, 3, 4, false);
    // The point at (3, 4) from the world origin must come back as the tangent (3, 4, 0).
    Zor_object* e = d2con_create_with_1par(&n_d2con_endcond_explicit, nullptr, 0, &n_d2con_endcond_explicit_p, p,
                                           false, false, true);
    ASSERT_NE(record_of(e), nullptr);
    EXPECT_EQ(record_of(e)->endcond_type, 2);
    EXPECT_TRUE(record_of(e)->tangent == GDGVector(3, 4, 0));

    // Another kind over it keeps the direction; a failed evaluation keeps all.
    Zor_action* natural = d2con_create_with_0par(&n_d2con_endcond_natural, nullptr, 0, false, false, true)
                              ->get_is_created_by();
    ASSERT_NE(natural, nullptr);
    Zor_object* natural_result = natural->select_result();
    // The cast allows writing into the very record the action works on, since record_of only gives
    // a const view.
    auto* target = const_cast<D2con_endcond_rec*>(record_of(natural_result));
    // Kind 2 differs from the 6 this action writes, so both an unwanted write and a missing one
    // show up.
    target->endcond_type = 2;
    target->tangent = GDGVector(1, 2, 0);
    // The flag goes in as well as out: false on entry stands for an evaluation that already
    // failed.
    zor_boolean ok = false;
    natural->EXECUTE(ok);
    EXPECT_EQ(record_of(natural_result)->endcond_type, 2);
    ok = true;
    natural->EXECUTE(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(record_of(natural_result)->endcond_type, 6);
    EXPECT_TRUE(record_of(natural_result)->tangent == GDGVector(1, 2, 0));
}
