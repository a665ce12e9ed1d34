// The drawable state of elements: the flags copied and set, and when an
// element is hidden (its world's transformation, or its own flag).

#include <gtest/gtest.h>

#include "obj_fixture.h"

#include "d2con_core/o_data_objects.h"
#include "d2con_core/s_active_transformation.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_drawable_state.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_object_transformation.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_schema/basic_nodes_objects.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include "gdglib/gdg_matrix.h"

namespace {

// Makes a line between two points placed relative to the world's origin, at offsets (0, 0) and (1,
// 1). Without a world it falls in the first one, so two calls without an argument give two
// separate lines that share a world.
Zor_object* a_line(Zor_object* world = nullptr)
{
    // Registration comes before the first world is asked for; tests that begin with this helper
    // make no such call themselves.
    obj_register();
    Zor_object* origin = d2con_get_world_origin(world != nullptr ? world : d2con_get_first_world());
    Zor_object* p = d2con_create_point_relative(origin, 0, 0, false);
    Zor_object* q = d2con_create_point_relative(origin, 1, 1, false);
    return d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST(D2conDrawableState, CopyingTakesTheHiddenKeptOutAndWorldFlagsOnly)
{
    g2d_drawable source, target;
    // All sixteen low bits are set, so a bit copied by mistake would show up in the target.
    source.flags = 0xFFFFu;
    // One bit lies above those of the source and one among them; neither belongs to the copied
    // three, and both must survive.
    target.flags = 0x10000u | 0x2u;
    d2con_copy_drawable_flags(source, target);
    // The three copied bits make 128 + 512 + 1024 = 1664, or 0x680, so the target ends as 0x10682.
    // Other source bits, such as 1 and 4, do not arrive.
    EXPECT_EQ(target.flags, 0x10000u | 0x2u | 128u | 512u | 1024u);
    // A source without flags must clear the three again: they are overwritten, not merged by an
    // or.
    source.flags = 0;
    d2con_copy_drawable_flags(source, target);
    EXPECT_EQ(target.flags, 0x10000u | 0x2u);
}

TEST(D2conDrawableState, AnElementIsHiddenByItsWorldsTransformationOrItsOwnFlag)
{
    Zor_object* line = a_line();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(d2con_world_hidden(line));
    globals_d2con_set_hidden_flag(line, true);
    EXPECT_TRUE(d2con_world_hidden(line));
    globals_d2con_set_hidden_flag(line, false);
    EXPECT_FALSE(d2con_world_hidden(line));

    // A transformation of the line's world that hides what it governs.
    world_2d_rec* world = d2con_world_record_of(d2con_object_query_drawable(line)->world);
    ASSERT_NE(world, nullptr);
    Zor_object* kept = world->ske_position_in_3d;
    Zor_object* t = globals_d2con_create_transformation(nullptr, 0, GDGMatrix::identity(), false);
    ASSERT_NE(t, nullptr);
    world->ske_position_in_3d = t;
    // With flag 2 still off, the new transformation hides nothing, so the change below comes from
    // the flag alone.
    EXPECT_FALSE(d2con_world_hidden(line));
    dynamic_cast<D2con_transformation*>(t)->record()->set_tsf_flag(2, true);
    EXPECT_TRUE(d2con_world_hidden(line));
    world->ske_position_in_3d = kept;
    // Putting the pointer back is enough: outside a hidden scope the answer follows the world's
    // present transformation.
    EXPECT_FALSE(d2con_world_hidden(line));
}

// A world, a transformation and a user object answer by the transformation
// that governs them: a world's own, a transformation itself, and a user
// object's from the world it holds.
TEST(D2conDrawableState, AWorldATransformationAndAUserObjectAreHiddenByTheTransformationThatGovernsThem)
{
    obj_register();
    Zor_object* world = d2con_create_world_firstrota_at(5, 5, 0, 0, 1.0);
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->eval());
    world_2d_rec* record = d2con_world_record_of(world);
    ASSERT_NE(record, nullptr);
    Zor_object* kept = record->ske_position_in_3d;
    Zor_object* t = globals_d2con_create_transformation(nullptr, 0, GDGMatrix::identity(), false);
    ASSERT_NE(t, nullptr);
    record->ske_position_in_3d = t;
    EXPECT_FALSE(d2con_world_hidden(world));
    EXPECT_FALSE(d2con_world_hidden(t));
    dynamic_cast<D2con_transformation*>(t)->record()->set_tsf_flag(2, true);
    EXPECT_TRUE(d2con_world_hidden(world));
    EXPECT_TRUE(d2con_world_hidden(t));
    // The first world, which the new world is placed in, is not hidden.
    EXPECT_FALSE(d2con_world_hidden(d2con_get_first_world()));
    // A user object holding a world is governed by that world's
    // transformation: it is hidden with it.
    Zor_object* user = dbm_create_object(dbm_get_active_basket(), &n_basic_user);
    ASSERT_NE(user, nullptr);
    user->close(false, true);
    ASSERT_NE(user->get_user_rec(), nullptr);
    // Created in the user object's own basket, which is what makes the user object its holder.
    Zor_object* inside = dbm_create_object(user->get_user_rec(), &n_d2con_world);
    ASSERT_NE(inside, nullptr);
    inside->close(false, true);
    world_2d_rec* inside_record = d2con_world_record_of(inside);
    ASSERT_NE(inside_record, nullptr);
    // The same t, with flag 2 still on from above, now governs this inner world too, so the user
    // object is hidden at once.
    inside_record->ske_position_in_3d = t;
    EXPECT_EQ(globals_d2con_get_object_transformation(user), t);
    EXPECT_TRUE(d2con_world_hidden(user));
    // One change to the shared t is enough to show the user object again; no pointer is touched.
    dynamic_cast<D2con_transformation*>(t)->record()->set_tsf_flag(2, false);
    EXPECT_FALSE(d2con_world_hidden(user));
    record->ske_position_in_3d = kept;
    EXPECT_FALSE(d2con_world_hidden(world));
}

// A drawing asks each world once; an object's own flag is still its own,
// and after the drawing the worlds answer as they are again.
TEST(D2conDrawableState, WhileAWorldAnswersOnceTheObjectsInItKeepTheirOwnFlags)
{
    // These two lines share the first world and differ in their own flag, so an answer kept for
    // the world must not be mixed with the flag of the object that asked.
    Zor_object* shown = a_line();
    Zor_object* flagged = a_line();
    globals_d2con_set_hidden_flag(flagged, true);
    Zor_object* second = d2con_create_world_firstrota_at(5, 5, 0, 0, 1);
    ASSERT_NE(second, nullptr);
    Zor_object* inside = a_line(second);
    ASSERT_NE(inside, nullptr);
    world_2d_rec* world = d2con_world_record_of(d2con_object_query_drawable(inside)->world);
    ASSERT_NE(world, nullptr);
    // Were both lines in one world, hiding it would hide the shown line as well.
    ASSERT_NE(world, d2con_world_record_of(d2con_object_query_drawable(shown)->world));
    Zor_object* kept = world->ske_position_in_3d;
    Zor_object* t = globals_d2con_create_transformation(nullptr, 0, GDGMatrix::identity(), false);
    ASSERT_NE(t, nullptr);
    // Set before the scope opens, so the first question asked inside it already meets a hidden
    // world.
    dynamic_cast<D2con_transformation*>(t)->record()->set_tsf_flag(2, true);
    world->ske_position_in_3d = t;
    {
        const D2con_world_hidden_scope drawing;
        // Scopes may nest; both end at the closing brace, the inner one first.
        const D2con_world_hidden_scope inner;
        // The flagged line asks first: its true must not become the answer for the shown line of
        // the same world. The questions are then repeated in another order, when the worlds have
        // already been asked.
        EXPECT_TRUE(d2con_world_hidden(flagged));
        EXPECT_FALSE(d2con_world_hidden(shown));
        EXPECT_TRUE(d2con_world_hidden(inside));
        EXPECT_FALSE(d2con_world_hidden(shown));
        EXPECT_TRUE(d2con_world_hidden(flagged));
        EXPECT_TRUE(d2con_world_hidden(inside));
    }
    world->ske_position_in_3d = kept;
    EXPECT_FALSE(d2con_world_hidden(inside));
    // A later scope starts afresh: the second world answered hidden in the earlier one and must
    // not do so here.
    const D2con_world_hidden_scope next;
    EXPECT_FALSE(d2con_world_hidden(inside));
    EXPECT_FALSE(d2con_world_hidden(shown));
}

TEST(D2conDrawableState, TheKeepOutFlagIsSetAndReadAndObjectsWithoutDrawableHaveNone)
{
    Zor_object* line = a_line();
    EXPECT_FALSE(globals_d2con_has_flag_512(line));
    globals_d2con_set_flag_512(line, true);
    EXPECT_TRUE(globals_d2con_has_flag_512(line));
    globals_d2con_set_flag_512(line, false);
    EXPECT_FALSE(globals_d2con_has_flag_512(line));
    Zor_object* length = obj_length(3);
    // A length has no drawable to hold the flag, so setting it is accepted and changes nothing
    // that can be read back.
    globals_d2con_set_flag_512(length, true);
    EXPECT_FALSE(globals_d2con_has_flag_512(length));
    // Null is a permitted argument and reads as not flagged.
    EXPECT_FALSE(globals_d2con_has_flag_512(nullptr));
    EXPECT_FALSE(d2con_world_hidden(length));
}

}  // namespace
