// The commands that cut construction relations: a group cut object by
// object, a selection cut at its border, and the cut world's check.

#include "point_fixture.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_cut_redefine.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_length.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

#include "basic_records/v_group_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Builds short chains of points, lengths and vectors, cuts some of them and checks which object
// each one is constructed on afterwards. The cut tests pass their objects through run, which fills
// the action of either cut command and executes it. They then compare places, and mostly use
// base_of to see what a point still hangs on: a point that has been cut hangs on the origin.
// Messages are read from a collector that has to be switched on before the command and off after
// it. The last two tests cut nothing and read the debug level from the environment instead.
Zor_object* base_of(Zor_object* point)
{
    // An object without a creating action, such as a length that has been cut, gives null instead
    // of a base.
    Zor_action* a = point->get_is_created_by();
    return a != nullptr ? a->select_obj_par(&n_d2con_point_relative_p) : nullptr;
}

// Runs the command on the objects; its ok flag.
bool run(zor_node_rec* command, Zor_object* world, std::initializer_list<Zor_object*> objects,
         zor_node_rec* direction = nullptr)
{
    // A failed creation is recorded as a test failure and also returns false, so a test that
    // expects false still fails.
    Zor_action* a = d23bs_create_action(command, nullptr, 0, false, true);
    EXPECT_NE(a, nullptr);
    if (a == nullptr)
        return false;
    Basic_group_rec list;
    for (Zor_object* o : objects)
        list.store_object(o);
    // Both commands take a world and a list, but under nodes of their own. Whatever is not the
    // border command is filled as the cut of all.
    const bool border = command == &n_d2con_redefine_cutborder;
    d2con_store_parameter(a, world, border ? &n_d2con_redefine_cutborder_w : &n_d2con_redefine_cutall_w);
    d2con_store_parameter(a, &list, border ? &n_d2con_redefine_cutborder_list : &n_d2con_redefine_cutall_list);
    // Only the border command has these two parameters, so a direction passed with the other
    // command has no effect. Without a direction the relations to the outside are cut.
    if (border) {
        d2con_store_parameter(a, &n_d2con_deleted_elem_without, &n_d2con_redefine_cutborder_h);
        d2con_store_parameter(a, direction != nullptr ? direction : &n_d2con_cut_relations_to_outside,
                              &n_d2con_redefine_cutborder_cut_rel);
    }
    // The flag starts as true, so a false result means that the command itself cleared it.
    zor_boolean ok = true;
    a->EXECUTE(ok);
    return ok;
}

}  // namespace

TEST(D2conCutCommands, BothCommandsCutAPointLooseAtItsPlace)
{
    // Each command gets a fresh pair of points, because the cut of the first one has already
    // changed its own.
    for (zor_node_rec* command : {&n_d2con_redefine_cutall, &n_d2con_redefine_cutborder}) {
        Zor_object* base = d2con_create_point_relative(obj_origin(), 1, 2, false);
        Zor_object* p = d2con_create_point_relative(base, 3, 4, false);
        EXPECT_TRUE(run(command, d2con_get_first_world(), {p})) << command->name;
        // The offsets add up to the place that must survive: (1, 2) + (3, 4) = (4, 6), now
        // measured from the origin. The base is not in the list and stays as it was.
        EXPECT_EQ(obj_point_at(p), GDGVector(4, 6, 0)) << command->name;
        EXPECT_EQ(base_of(p), obj_origin()) << command->name;
        EXPECT_EQ(base_of(base), obj_origin()) << command->name;
    }
}

TEST(D2conCutCommands, AnObjectThatCannotBeCutKeepsItsConstructionAndIsReported)
{
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 1, false);
    Zor_object* q = d2con_create_point_relative(obj_origin(), 4, 5, false);
    // A vector has no simple construction to stand for it.
    Zor_object* l = d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1, p,
                                           &n_d2con_vector_pointpoint_p2, q, false, false, true);
    ASSERT_NE(l, nullptr);
    // This point hangs on q and not on the vector, so it can be cut although the vector cannot.
    Zor_object* r = d2con_create_point_relative(q, 1, 0, false);
    Zor_action* made_by = l->get_is_created_by();
    obj_collect_messages();
    // One object that cannot be cut does not fail the command: it still returns true, and the
    // failure shows only in the message.
    EXPECT_TRUE(run(&n_d2con_redefine_cutall, d2con_get_first_world(), {l, r}));
    obj_stop_collecting();
    // The whole list is compared, so a second message, for instance about r, would fail here too.
    EXPECT_EQ(obj_reported(), (std::vector<std::string>{"87 Error during separation of object"}));
    // The same action object must still be there, with its old input, and not an equal one built
    // anew.
    EXPECT_EQ(l->get_is_created_by(), made_by);
    EXPECT_EQ(made_by->select_obj_par(&n_d2con_vector_pointpoint_p1), p);
    EXPECT_TRUE(l->eval());
    // The point beside it is cut all the same.
    EXPECT_EQ(base_of(r), obj_origin());
    // q lies at (4, 5), and one further along x is (5, 5).
    EXPECT_EQ(obj_point_at(r), GDGVector(5, 5, 0));
}

TEST(D2conCutCommands, AConstructedLengthBecomesAnAbsoluteLengthOfItsValue)
{
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 1, false);
    Zor_object* q = d2con_create_point_relative(obj_origin(), 4, 5, false);
    Zor_object* length = d2con_create_with_pars(&n_d2con_length_pointpoint, nullptr, 0,
                                                {{&n_d2con_length_pointpoint_dist, &n_d2con_distance_h},
                                                 {&n_d2con_length_pointpoint_p1, p},
                                                 {&n_d2con_length_pointpoint_p2, q}},
                                                false, false, true);
    ASSERT_NE(length, nullptr);
    ASSERT_NE(length->get_is_created_by(), nullptr);
    EXPECT_TRUE(run(&n_d2con_redefine_cutall, d2con_get_first_world(), {length}));
    // Unlike a point, which is given a new construction on the origin, a cut length has no
    // creating action left. Its value stays: the points differ by (3, 4), so their distance is 5.
    EXPECT_EQ(length->get_is_created_by(), nullptr);
    EXPECT_FALSE(length->deleted_on());
    EXPECT_TRUE(length->eval());
    EXPECT_DOUBLE_EQ(d2con_length_value(length), 5.0);
}

TEST(D2conCutCommands, CuttingTowardsTheInsideLeavesTheSelectionAlone)
{
    Zor_object* base = d2con_create_point_relative(obj_origin(), 1, 1, false);
    Zor_object* p = d2con_create_point_relative(base, 1, 0, false);
    // The chain runs from base (1, 1) over p (2, 1) to q (2, 2), with p alone selected. It has one
    // relation on either side of the border.
    Zor_object* q = d2con_create_point_relative(p, 0, 1, false);
    // p is selected; cutting towards the inside cuts what depends on it.
    EXPECT_TRUE(run(&n_d2con_redefine_cutborder, d2con_get_first_world(), {p}, &n_d2con_cut_relations_to_inside));
    EXPECT_EQ(base_of(p), base);
    // q was not in the list but is the one that changes, since its relation led into the
    // selection.
    EXPECT_EQ(base_of(q), obj_origin());
    EXPECT_EQ(obj_point_at(q), GDGVector(2, 2, 0));
}

TEST(D2conCutCommands, AWorldWithUnequalScalesCutsNothing)
{
    Zor_object* centre = d2con_create_point_relative(obj_origin(), 0, 0, false);
    Zor_object* turn = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true);
    // Scales of 1 and 2 are enough to have this world refused; the angle is zero and the centre
    // lies on the origin.
    Zor_object* world = d2con_create_with_pars(&n_d2con_world_rota_scale, nullptr, 0,
                                               {{&n_d2con_world_rota_scale_p, centre},
                                                {&n_d2con_world_rota_scale_r, turn},
                                                {&n_d2con_world_rota_scale_sx, obj_length(1)},
                                                {&n_d2con_world_rota_scale_sy, obj_length(2)}},
                                               false, false, true);
    ASSERT_NE(world, nullptr);
    for (zor_node_rec* command : {&n_d2con_redefine_cutall, &n_d2con_redefine_cutborder}) {
        Zor_object* base = d2con_create_point_relative(obj_origin(), 1, 2, false);
        Zor_object* p = d2con_create_point_relative(base, 3, 4, false);
        obj_collect_messages();
        // Here the flag does turn false, unlike for a single object that cannot be cut.
        EXPECT_FALSE(run(command, world, {p})) << command->name;
        obj_stop_collecting();
        EXPECT_EQ(obj_reported(), (std::vector<std::string>{
                                      "29 Not allowed because scalingfactors are different on x- and y-axis",
                                      "102 Some objects could not be handled (will be invalid)"}))
            << command->name;
        // The refusal comes without a partial cut: p still hangs on its base.
        EXPECT_EQ(base_of(p), base) << command->name;
    }
}

// Each test runs in its own process, so each sees the first reading.
TEST(D2conCutCommands, TheRedefinitionDebugLevelIsReadOnceAndAnnounced)
{
    // The last argument overwrites a value inherited from the shell. The variable has to be set
    // before the first call, which fixes the level for the process.
    setenv("redef_debug", "2", 1);
    Mes_print_capture capture;
    EXPECT_EQ(redef_debug_level(), 2);
    setenv("redef_debug", "0", 1);
    // The second call ignores the new value, and the text below holds one line although the level
    // was asked for twice.
    EXPECT_EQ(redef_debug_level(), 2);
    EXPECT_EQ(capture.text(), "redef_scaffold(redef_debug) = 2\n");
}

TEST(D2conCutCommands, ARedefinitionDebugSwitchThatIsNoNumberIsIgnored)
{
    setenv("redef_debug", "on", 1);
    Mes_print_capture capture;
    // Text that is no number gives level 0, and nothing is announced.
    EXPECT_EQ(redef_debug_level(), 0);
    EXPECT_EQ(capture.text(), "");
}
