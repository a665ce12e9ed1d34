// The action that transforms a selection in place: its vector's matrix
// through the multi-purpose request, the victims' records asked to
// transform themselves, and the other effects of a picked effect joining
// the victims.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_actions_inrect.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_apply_tsf.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_values/v_point_rec.h"

#include "basic_core/o_group.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Runs the transforming action without a user interface: a temporary action gets its vector from
// quarter_turn() or a direct store, and its victims through inrect_move2_store_pars_in_manip,
// which fills the star that context_ was set up with. A test then either sends the action a node
// event with a point or calls EXECUTE, and reads the star back with victims(). SetUp must have run
// first, since each helper works on the basket, action or star it stores.
class ApplyTsf : public testing::Test {
protected:
    // The order matters: the star is looked up in the action, and the context is tied to both. A
    // failed ASSERT here also keeps the test body from running.
    void SetUp() override
    {
        obj_register();
        basket_ = dbm_get_active_basket();
        action_ = dbm_create_temporary_action(basket_, &n_d2con_apply_tsf);
        ASSERT_NE(dynamic_cast<D2con_apply_tsf*>(action_), nullptr);
        star_ = dynamic_cast<Zor_star*>(action_->find_par(&n_d2con_apply_tsf_st));
        ASSERT_NE(star_, nullptr);
        apply_tsf_star_ctx_init(context_, action_, star_);
    }

    // The valid flag is set by hand because no construction makes this vector. Its record is left
    // untouched, which one test uses as a vector never set.
    D2con_vector* vector_object()
    {
        auto* v = dynamic_cast<D2con_vector*>(dbm_create_object(basket_, &n_d2con_vector));
        v->set_flag(flag_valid, true);
        return v;
    }
    // The action's vector: a quarter turn about the origin.
    void quarter_turn()
    {
        D2con_vector* turn = vector_object();
        turn->record()->set_rotate(GDGVector(0, 0, 0), nullptr, std::acos(-1.0) / 2);
        ASSERT_TRUE(action_->store_object_par(turn, &n_d2con_apply_tsf_vec));
    }
    // Follows the links from the first element, so the result keeps the order of the star and
    // shows duplicates.
    std::vector<Zor_object*> victims() const
    {
        std::vector<Zor_object*> objects;
        for (Zor_par* e = star_->first(); e != nullptr; e = e->get_next())
            objects.push_back(e->get_object());
        return objects;
    }

    Zor_basket_rec* basket_ = nullptr;
    Zor_action* action_ = nullptr;
    Zor_star* star_ = nullptr;
    apply_tsf_star_ctx context_;
};

// A tolerance is needed because the cosine of acos(-1)/2 is about 6e-17, not 0. A NaN coordinate
// compares as not near.
bool near(const GDGVector& a, const GDGVector& b)
{
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9 && std::abs(a.z - b.z) < 1e-9;
}

}  // namespace

TEST_F(ApplyTsf, TheVectorRequestTurnsAPointBackAgainstTheActionsMatrix)
{
    quarter_turn();
    GDGVector p(1, 0, 0);
    // The event changes the point in place by the inverse turn: (1, 0) goes to (0, -1), where the
    // matrix itself would give (0, 1).
    EXPECT_TRUE(action_->handle_node_event(&n_d2con_apply_tsf_vec, &p));
    EXPECT_TRUE(near(p, GDGVector(0, -1, 0))) << p.x << " " << p.y;
    // About another centre a point the action moved comes back to where it
    // stood.
    D2con_vector* turn = vector_object();
    turn->record()->set_rotate(GDGVector(50, 45, 0), nullptr, std::acos(-1.0) / 2);
    ASSERT_TRUE(action_->store_object_par(turn, &n_d2con_apply_tsf_vec));
    // The offset from the centre is (-47, -47); a quarter turn makes it (47, -47), hence (97, -2).
    GDGVector moved = GDGVector(3, -2, 0).transformed(turn->record()->matrix);
    EXPECT_TRUE(near(moved, GDGVector(97, -2, 0))) << moved.x << " " << moved.y;
    // The vector stored last must count: the earlier turn about the origin would give (-2, -97)
    // instead.
    EXPECT_TRUE(action_->handle_node_event(&n_d2con_apply_tsf_vec, &moved));
    EXPECT_TRUE(near(moved, GDGVector(3, -2, 0))) << moved.x << " " << moved.y;
    // A vector never set (a singular matrix) leaves the point as it is.
    ASSERT_TRUE(action_->store_object_par(vector_object(), &n_d2con_apply_tsf_vec));
    GDGVector kept(4, 5, 0);
    EXPECT_TRUE(action_->handle_node_event(&n_d2con_apply_tsf_vec, &kept));
    EXPECT_TRUE(near(kept, GDGVector(4, 5, 0)));
    GDGVector q(1, 0, 0);
    // The star's own node does not answer the request: the result is false and the point stays.
    EXPECT_FALSE(action_->handle_node_event(&n_d2con_apply_tsf_st, &q));
    EXPECT_TRUE(near(q, GDGVector(1, 0, 0)));
}

TEST_F(ApplyTsf, EachObjectJoinsTheStarOnceUnderTheElementOfItsType)
{
    Zor_object* point = dbm_create_object(basket_, &n_d2con_point);
    Zor_object* group = dbm_create_object(basket_, &n_basic_group);
    Zor_object* vector = vector_object();
    Zor_object* number = obj_length(2);  // a type the star does not take
    // Five calls leave three elements: the second point is a duplicate and the length is refused.
    for (Zor_object* o : {point, group, vector, point, number})
        inrect_move2_store_pars_in_manip(o, &context_);
    ASSERT_EQ(victims(), (std::vector<Zor_object*>{point, group, vector}));
    std::vector<zor_node_rec*> nodes;
    for (Zor_par* e = star_->first(); e != nullptr; e = e->get_next())
        nodes.push_back(e->get_node());
    EXPECT_EQ(nodes, (std::vector<zor_node_rec*>{&n_d2con_apply_tsf_st_set_p, &n_d2con_apply_tsf_st_set_grp,
                                                 &n_d2con_apply_tsf_st_set_vec}));
}

TEST_F(ApplyTsf, VictimsAreTransformedByTheirRecordsAndGroupsStayAsTheyWere)
{
    quarter_turn();
    D2con_vector* shift = vector_object();
    // The shift starts at (1, 0), so the quarter turn must bring its p1 to (0, 1).
    shift->record()->set_shift(GDGVector(1, 0, 0), GDGVector(3, 0, 0), nullptr);
    Zor_object* origin = dbm_create_object(basket_, &n_d2con_point);
    origin->set_flag(flag_valid, true);
    auto* group = dynamic_cast<Basic_group*>(dbm_create_object(basket_, &n_basic_group));
    group->set_flag(flag_valid, true);
    group->list()->store_object(origin);
    // The list type is spelled out because the two pointers have different static types, from
    // which a plain braced list cannot be deduced.
    for (Zor_object* o : std::initializer_list<Zor_object*>{shift, group})
        inrect_move2_store_pars_in_manip(o, &context_);

    // Starts false, so the check passes only if EXECUTE reports success.
    zor_boolean ok = false;
    action_->EXECUTE(ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(near(shift->record()->p1, GDGVector(0, 1, 0))) << shift->record()->p1.x << " " << shift->record()->p1.y;
    ASSERT_EQ(group->list()->count(), 1);
    EXPECT_EQ(group->list()->at(0), origin);
}

TEST_F(ApplyTsf, APickedEffectBringsTheOtherEffectsOfItsConstructionOnce)
{
    quarter_turn();
    // A real construction is borrowed for its action, which then serves as the common maker of
    // three points.
    Zor_action* maker =
        d2con_create_with_0par(&n_d2con_endcond_natural, nullptr, 0, false, false, true)->get_is_created_by();
    ASSERT_NE(maker, nullptr);
    std::vector<Zor_object*> effects;
    for (int i = 0; i < 3; ++i) {
        Zor_object* e = dbm_create_object(basket_, &n_d2con_point);
        // The link is made in both directions, from the point to its maker and from the maker to
        // its effect.
        e->set_is_created_by(maker);
        maker->add_effect(e);
        effects.push_back(e);
    }
    ASSERT_TRUE(effects[0]->is_effect());
    inrect_move2_store_pars_in_manip(effects[0], &context_);
    // Picks the first and third effects only. The run has to add the second, and must not add the
    // third again as a sibling of the first.
    inrect_move2_store_pars_in_manip(effects[2], &context_);
    zor_boolean ok = false;
    action_->EXECUTE(ok);
    EXPECT_TRUE(ok);
    const std::vector<Zor_object*> now = victims();
    // Three victims with each effect counted once leave no room for the end condition that the
    // maker was created with.
    ASSERT_EQ(now.size(), 3u);
    for (Zor_object* e : effects)
        EXPECT_EQ(std::count(now.begin(), now.end(), e), 1);
    // Undoes the links that add_effect made by hand above.
    for (Zor_object* e : effects)
        maker->remove_effect(e);
}
