// The creation services beyond the plain constructions: the n-parameter
// and counted forms, the absolute objects that an action makes as its
// effects, the points derived from a line, the world's origin walk and
// construction, and the walks of a duplication's old-to-new list.

#include "point_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_absolute.h"
#include "d2con_core/s_active_transformation.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_list.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_object_transformation.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_star_position.h"
#include "d2con_core/s_world_origin.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_prop.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A line (1,2)-(5,5) made by construction, and the action that made it.
D2con_line* constructed_line()
{
    // The two points hang on the origin, so the line runs from (1,2) with s_vec (4,3) to (5,5),
    // and its midpoint is (3,3.5). Tests below rely on these numbers. A failed construction comes
    // back as null through the cast, so callers must assert the result before they ask for its
    // action.
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 2, false);
    Zor_object* q = d2con_create_point_relative(obj_origin(), 5, 5, false);
    return dynamic_cast<D2con_line*>(d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace

// Both forms build the same relative point, base plus (dx, dy), so that the sole difference under
// test is what happens to a pair whose value is null.
TEST(D2conCreateForms, TheNParameterFormsSkipNullPairsAndTheCountedFormStoresEveryPair)
{
    Zor_object* o = obj_origin();
    Zor_object* dx = obj_length(3);
    Zor_object* dy = obj_length(4);
    // A pair with a null value is left out of the n-parameter forms.
    Zor_object* four = d2con_create_with_4par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p, o,
                                              &n_d2con_point_relative_dx, dx, &n_d2con_point_relative_dy, dy,
                                              &n_d2con_point_relative_dx, nullptr, false, false, true);
    // The fourth pair names dx a second time, with null. Had it been stored, the 3 from the second
    // pair would be gone; the result (3,4) shows that the earlier value survived.
    EXPECT_EQ(obj_point_at(four), GDGVector(3, 4, 0));
    // The lengths are swapped here: dx gets the 4 and dy the 3. The expected (4,3) therefore
    // cannot be confused with the point made above.
    const d2con_par_pair pairs[] = {
        {&n_d2con_point_relative_p, o}, {&n_d2con_point_relative_dx, dy}, {&n_d2con_point_relative_dy, dx}};
    EXPECT_EQ(obj_point_at(d2con_create_with_pars(&n_d2con_point_relative, nullptr, 0, false, false, true, 3, pairs)),
              GDGVector(4, 3, 0));
    // The counted form stores a null too: the base point is left unset and
    // the construction does not evaluate.
    const d2con_par_pair unset[] = {{&n_d2con_point_relative_p, o},
                                    {&n_d2con_point_relative_dx, dx},
                                    {&n_d2con_point_relative_dy, dy},
                                    {&n_d2con_point_relative_p, nullptr}};
    // The count is passed by hand and must match the array length: 4 here, so that the last pair,
    // which overwrites the base point with null, is reached.
    EXPECT_EQ(d2con_create_with_pars(&n_d2con_point_relative, nullptr, 0, false, false, true, 4, unset), nullptr);
}

// An effect is identified within its action by a semantic number: 2 for the line, 3 for the point,
// 4 for the world. Calling again with a number already in use must return the existing object with
// new contents, since other objects may hang on it.
TEST(D2conAbsolute, AnActionsEffectIsMadeOnceAndUpdatedInPlace)
{
    D2con_line* line = constructed_line();
    ASSERT_NE(line, nullptr);
    Zor_action* action = line->get_is_created_by();
    ASSERT_NE(action, nullptr);
    D2con_line_rec source;
    // s_vec is the vector from start to end, not the end itself: this line runs from (1,1) to
    // (3,1).
    source.start = GDGVector(1, 1, 0);
    source.s_vec = GDGVector(2, 0, 0);
    source.world = d2con_get_first_world();
    Zor_object* z = obj_length(7);
    Zor_object* first = d2con_create_absolute_line(source, action, z, nullptr, &n_d2con_endless_not_limited, 2,
                                                   true, false);
    auto* typed = dynamic_cast<D2con_line*>(first);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->record()->start, GDGVector(1, 1, 0));
    EXPECT_EQ(typed->record()->world, d2con_get_first_world());
    // The z object arrives as an argument, not through the source record, which leaves its own
    // unset in this test.
    EXPECT_EQ(typed->record()->z_object, z);
    EXPECT_EQ(typed->record()->constr_type, line_rec::not_limited);
    EXPECT_EQ(typed->record()->flags & d2con_hidden_effect_flag, 0u);
    // The same semantic number on the next execution is the same line.
    source.start = GDGVector(9, 9, 0);
    // Now the visibility arguments are the other way round and the z object and limit type are
    // null. The checks after it read through the old typed pointer, which works because the object
    // is the same and its record was rewritten.
    Zor_object* again = d2con_create_absolute_line(source, action, nullptr, nullptr, nullptr, 2, false, true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(typed->record()->start, GDGVector(9, 9, 0));
    EXPECT_NE(typed->record()->flags & d2con_hidden_effect_flag, 0u);
    // Another semantic number is another effect; a point and a world alike.
    D2con_point_rec point;
    point.set_point(GDGVector(4, 5, 0));
    Zor_object* p = d2con_create_absolute_point(point, action, 3, true);
    EXPECT_EQ(obj_point_at(p), GDGVector(4, 5, 0));
    EXPECT_NE(p, first);
    // Number 3 is asked for twice with the same data, so the second call must find the point of
    // the first instead of adding another effect.
    EXPECT_EQ(d2con_create_absolute_point(point, action, 3, true), p);
    D2con_world_rec world;
    world.origin = GDGVector(10, 0, 0);
    auto* w = dynamic_cast<D2con_world*>(d2con_create_absolute_world(world, action, 4, false));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->record()->origin, GDGVector(10, 0, 0));
    // An absolute object exists as an effect of some action; with no action to own it, nothing is
    // made and null comes back.
    EXPECT_EQ(d2con_create_absolute_point(point, nullptr, 3, false), nullptr);
}

// The mode picks the place on the line: 0 the start, 1 the middle, 2 the end. For (1,2)-(5,5) the
// middle is ((1+5)/2, (2+5)/2) = (3,3.5).
TEST(D2conAbsolute, ThePointsOfALineByMode)
{
    D2con_line* line = constructed_line();
    ASSERT_NE(line, nullptr);
    Zor_action* action = line->get_is_created_by();
    // A reference to the line's own record, not a copy, so the line has to stay alive as long as
    // rec is used.
    const D2con_line_rec& rec = *line->record();
    struct Case {
        int mode;
        GDGVector expected;
    };
    const Case cases[] = {{0, GDGVector(1, 2, 0)}, {1, GDGVector(3, 3.5, 0)}, {2, GDGVector(5, 5, 0)}};
    Zor_object* const keys[] = {line};
    for (const Case& c : cases) {
        d2con_create_line_point(rec, action, c.mode, false);
        // The point is looked up among the action's effects with the mode as semantic number and
        // the line as its one key. A change to either part of that identity would make this lookup
        // return null.
        Zor_object* point = action->find_effect_v(false, int16_t(c.mode), 1, keys);
        ASSERT_NE(point, nullptr) << c.mode;
        EXPECT_EQ(obj_point_at(point), c.expected) << c.mode;
        EXPECT_EQ(dynamic_cast<D2con_point*>(point)->record()->world, rec.world);
        EXPECT_EQ(dynamic_cast<D2con_point*>(point)->record()->flags & d2con_hidden_effect_flag, 0u);
    }
    // The points of an endless result line are hidden from picking.
    Zor_key key;
    // The record is changed between access_geo and update_geo, which take the same key. Making the
    // line endless this way leaves its action and its effects in place.
    line->access_geo(key)->constr_type = line_rec::not_limited;
    line->update_geo(key, false);
    d2con_create_line_point(rec, action, 0, false);
    // The loop already made the point of mode 0 with its hidden flag clear. Finding the flag set
    // now, although false was passed again, shows that the line's limit type decides it and that a
    // repeated call refreshes the flag.
    auto* start = dynamic_cast<D2con_point*>(action->find_effect_v(false, 0, 1, keys));
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->record()->flags & d2con_hidden_effect_flag, 0u);
}

// The key object plays two parts: it identifies the effect and it supplies the world of the new
// point.
TEST(D2conAbsolute, APointAtAKeyTakesTheKeysWorld)
{
    D2con_line* line = constructed_line();
    ASSERT_NE(line, nullptr);
    Zor_action* action = line->get_is_created_by();
    // The three numbers are x, y and z. The effect number 1 used in the lookup is not taken from
    // them: the later call passes z = 0 and still updates the effect found under number 1.
    d2con_create_point_at(line, action, 6, 7, 1);
    Zor_object* const keys[] = {line};
    auto* point = dynamic_cast<D2con_point*>(action->find_effect_v(false, 1, 1, keys));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->record()->get_point(), GDGVector(6, 7, 1));
    EXPECT_EQ(point->record()->world, line->record()->world);
    d2con_create_point_at(line, action, 1, 1, 0);
    EXPECT_EQ(action->find_effect_v(false, 1, 1, keys), point);
    EXPECT_EQ(point->record()->get_point(), GDGVector(1, 1, 0));
}

TEST(D2conWorldOrigin, TheWalkOverAWorldsDependentsFindsItsOriginAndAMadeWorldGetsANewOne)
{
    Zor_object* o = obj_origin();
    auto* world = dynamic_cast<D2con_world*>(d2con_get_first_world());
    ASSERT_NE(world, nullptr);
    Zor_object* found = nullptr;
    // The callback gets the address of found as its user data and writes the origin there, so
    // found has to start as null for the check to mean anything.
    world->traverse_family(false, false, false, &d2con_find_origin_cb, &found);
    dbm_cancel_stop_traverse();
    EXPECT_EQ(found, o);
    // A point that is no origin leaves the reference alone.
    Zor_object* other = d2con_create_point_relative(o, 1, 1, false);
    Zor_object* untouched = nullptr;
    // The callback is called directly here, without a walk, so that the outcome depends on this
    // one point and not on what else hangs on the world.
    d2con_find_origin_cb(other, &untouched);
    EXPECT_EQ(untouched, nullptr);

    // The first world is made by an action: its new origin is a
    // "point_origin" below that action, on the world.
    Zor_object* made = world->create_origin();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->get_is_created_by(), nullptr);
    // Checking the creating action and its parameter, not just the returned object, makes sure the
    // origin is tied to this world and can be evaluated again from it.
    EXPECT_EQ(made->get_is_created_by()->get_node(), &n_d2con_point_origin);
    EXPECT_EQ(made->get_is_created_by()->select_obj_par(&n_d2con_point_origin_o), world);
    // A world that no action made has no origin to make.
    auto* loose = dynamic_cast<D2con_world*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_world));
    ASSERT_NE(loose, nullptr);
    // The world was put straight into the basket, so it has no creating action below which an
    // origin could be placed; the answer is null.
    EXPECT_EQ(loose->create_origin(), nullptr);
}

namespace {
// The walks take a plain function pointer without user data, so the callback can leave its results
// only in a variable outside the test. It keeps its contents between walks and must be cleared
// before each new check.
std::vector<Zor_object*> seen;
void note(Zor_object* o) { seen.push_back(o); }
}  // namespace

// Each entry holds an old object, a number, its duplicate and a mark for removal. One walk goes
// over the old objects, the other over the duplicates that are marked; either object of an entry
// may be null.
TEST(D2conDuplList, TheWalksHandEachOldObjectOnceAndTheDuplicatesToRemove)
{
    // Three existing objects serve as distinct pointers. The list compares and hands them on, and
    // their types play no part in the expected results.
    Zor_object* a = obj_origin();
    Zor_object* b = d2con_get_first_world();
    Zor_object* da = d2con_get_zero_length();
    dupl_list_old_new list;
    seen.clear();
    // On an empty list both walks return false without calling the callback, and there is no first
    // object.
    EXPECT_FALSE(list.for_each_obj_sel(&note));
    EXPECT_FALSE(list.for_each_deleted_obj_dupl(&note));
    EXPECT_EQ(list.first_obj_sel(), nullptr);
    EXPECT_TRUE(seen.empty());

    list.append({a, 0, da, 1});
    list.append({a, 1, nullptr, 1});   // marked, but no duplicate
    list.append({nullptr, 0, b, 0});   // a duplicate that stays
    list.append({b, 0, nullptr, 0});
    // The first entry has an old object, so it is the answer here.
    EXPECT_EQ(list.first_obj_sel(), a);
    EXPECT_TRUE(list.for_each_obj_sel(&note));
    // The object a stands in two entries but is handed over once, the entry without an old object
    // is passed over, and the order of the list is kept: a, then b.
    EXPECT_EQ(seen, (std::vector<Zor_object*>{a, b}));
    seen.clear();
    EXPECT_TRUE(list.for_each_deleted_obj_dupl(&note));
    // Of the four entries, the first alone has both a duplicate and a mark. The second is marked
    // without a duplicate, the third has a duplicate but mark 0, and the fourth has neither, so da
    // is the whole result.
    EXPECT_EQ(seen, (std::vector<Zor_object*>{da}));
}

// With the base at (2,3), samey by 4 keeps y and gives (2+4, 3) = (6,3); samex by -1 keeps x and
// gives (2, 3-1) = (2,2).
TEST(D2conShortcuts, ThePointShortcutsKeepOneCoordinateOfTheirBase)
{
    Zor_object* base = d2con_create_point_relative(obj_origin(), 2, 3, false);
    struct Case {
        const char* name;
        std::function<Zor_object*()> make;
        zor_node_rec* action;
        GDGVector expected;
    };
    // The lambdas hold base by reference and run in the loop below, so the table must not outlive
    // this test's local variables.
    const Case cases[] = {
        {"samey", [&] { return d2con_create_point_samey(base, 4); }, &n_d2con_point_samey, GDGVector(6, 3, 0)},
        {"samex", [&] { return d2con_create_point_samex(base, -1); }, &n_d2con_point_samex, GDGVector(2, 2, 0)},
    };
    for (const Case& c : cases) {
        Zor_object* p = c.make();
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(obj_point_at(p), c.expected) << c.name;
        ASSERT_NE(p->get_is_created_by(), nullptr);
        // The coordinates alone could also come from a general relative point. The node shows that
        // the action is the one that keeps a coordinate when the base moves.
        EXPECT_EQ(p->get_is_created_by()->get_node(), c.action) << c.name;
    }
}

TEST(D2conShortcuts, TheWorldShortcutsPlaceRotateAndScale)
{
    // The base lies away from the origin so that the world's origin is seen to come from the
    // point; a base at (0,0) would hide a world that ignored it.
    Zor_object* base = d2con_create_point_relative(obj_origin(), 5, 1, false);
    auto* at_point = dynamic_cast<D2con_world*>(d2con_create_world_rota_scale(base, M_PI / 2, 2, 3));
    ASSERT_NE(at_point, nullptr);
    EXPECT_EQ(at_point->record()->origin, GDGVector(5, 1, 0));
    EXPECT_EQ(at_point->get_is_created_by()->get_node(), &n_d2con_world_rota_scale);
    EXPECT_DOUBLE_EQ(at_point->record()->scale_x, 2.0);
    EXPECT_DOUBLE_EQ(at_point->record()->scale_y, 3.0);
    // one unit along the world's x is two along the model's y
    double x = 0, y = 0;
    at_point->record()->scale_rotate_vector(1, 0, &x, &y);
    // The vector (1,0) is scaled by 2 and turned by a quarter to (0,2). The cosine of the double
    // nearest to half of pi is about 6e-17 and not zero, hence a tolerance instead of an exact
    // comparison.
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);

    auto* placed = dynamic_cast<D2con_world*>(d2con_create_world_firstrota_at(7, 8, 0, M_PI, 1));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->record()->origin, GDGVector(7, 8, 0));
    // Half a turn at scale 1 takes (1,0) to (-1,0). x and y are reused from the check above, and
    // each call overwrites both.
    placed->record()->scale_rotate_vector(1, 0, &x, &y);
    EXPECT_NEAR(x, -1, 1e-12);
    // A turned root world is marked rotated also when its angle is zero,
    // and then measures as an unturned one.
    auto* plain = dynamic_cast<D2con_world*>(d2con_create_world_firstrota_at(0, 0, 0, 0, 1));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->record()->rotated);
    // An input with two different components would reveal a swapped axis as well as a changed
    // sign; it must come back as (1,2).
    plain->record()->scale_rotate_vector(1, 2, &x, &y);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_EQ(placed->get_is_created_by()->get_node(), &n_d2con_world_firstrota);
}

TEST(D2conShortcuts, ANamedLengthIsMadeOnceWithItsDefault)
{
    obj_register();
    Zor_object* first = d2con_get_named_length("hole_depth");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->get_name(), "hole_depth");
    EXPECT_EQ(first->get_main_type(), &n_d23bs_length);
    // The name is the identity: asking again under the same name finds the first object, while
    // another name leads to a different one.
    EXPECT_EQ(d2con_get_named_length("hole_depth"), first);
    EXPECT_NE(d2con_get_named_length("other_depth"), first);
    EXPECT_EQ(d2con_get_named_length(""), nullptr);
}

// The replacement is done under an action that did not make the old line. The old line is marked
// deleted, and an effect with number 5 and no keys takes over its z object, limit type and world.
TEST(D2conAbsolute, AReplacedLineGivesWayToAnEffectWithItsPropertiesAndNewEnds)
{
    D2con_line* old = constructed_line();
    ASSERT_NE(old, nullptr);
    // This action has no parameters set and is never evaluated here; it merely serves as owner of
    // the new effect.
    Zor_action* trim = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_line_pointpoint);
    ASSERT_NE(trim, nullptr);
    // With the flag false both given points count: the start is (0,0) and s_vec is (3,4) - (0,0) =
    // (3,4).
    ASSERT_TRUE(d2con_replace_line_points(trim, old, 5, false, GDGVector(0, 0, 0), GDGVector(3, 4, 0)));
    EXPECT_TRUE(old->deleted_on());
    auto* made = dynamic_cast<D2con_line*>(trim->find_effect_v(false, 5, 0, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->record()->start, GDGVector(0, 0, 0));
    EXPECT_EQ(made->record()->s_vec, GDGVector(3, 4, 0));
    // The old line's record can still be read after its deletion, which this comparison needs and
    // the second replacement below needs as well.
    EXPECT_EQ(made->record()->z_object, old->record()->z_object);
    EXPECT_EQ(made->record()->constr_type, old->record()->constr_type);
    EXPECT_EQ(made->record()->world, old->record()->world);
    // The action's next execution, with the same number: the same line,
    // from the new start to the end of the line it replaces.
    trim->set_flag(flag_first_exec, false);
    // With the flag true the passed end (9,9) is ignored and the old line's end (5,5) is used, so
    // the new line runs from (1,1) to (5,5) with s_vec (4,4).
    ASSERT_TRUE(d2con_replace_line_points(trim, old, 5, true, GDGVector(1, 1, 0), GDGVector(9, 9, 0)));
    EXPECT_EQ(trim->find_effect_v(false, 5, 0, nullptr), made);
    EXPECT_EQ(made->record()->start, GDGVector(1, 1, 0));
    EXPECT_EQ(made->record()->start + made->record()->s_vec, GDGVector(5, 5, 0));
    // Ends that coincide set no line.
    EXPECT_FALSE(d2con_replace_line_points(trim, old, 5, false, GDGVector(2, 2, 0), GDGVector(2, 2, 0)));
}

TEST(D2conShortcuts, ANamedProportionAndANamedAngleAreMadeOnceByTheirActions)
{
    obj_register();
    Zor_object* share = d2con_get_named_prop("share");
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->get_main_type(), &n_d23bs_prop);
    // A proportion that does not exist yet is made by an action of its own, so it has a creator
    // like any constructed object. The angle below is checked in the same way against its own kind
    // of action.
    EXPECT_EQ(share->get_is_created_by()->get_node(), &n_d23bs_prop_one);
    EXPECT_EQ(d2con_get_named_prop("share"), share);
    Zor_object* turn = d2con_get_named_angle("turn");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->get_main_type(), &n_d23bs_angle);
    EXPECT_EQ(turn->get_is_created_by()->get_node(), &n_d23bs_angle_horizontalpl);
    EXPECT_EQ(d2con_get_named_angle("turn"), turn);
    // A name is the object's of its type: the angle "share" is another one.
    EXPECT_NE(d2con_get_named_angle("share"), share);
    // Without a name there is nothing to look up or to create, and the result is null.
    EXPECT_EQ(d2con_get_named_prop(nullptr), nullptr);
}

TEST(D2conAbsolute, SplineContourAndVariableEffectsAreMadeOnceAndUpdatedInPlace)
{
    D2con_line* line = constructed_line();
    ASSERT_NE(line, nullptr);
    // The line only lends its action. The effects on it use the numbers 6, 7 and 8, which must
    // stay different so that none is taken for another.
    Zor_action* action = line->get_is_created_by();
    Zor_object* z = obj_length(2);

    auto* straight = dynamic_cast<D2con_spline*>(obj_straight_spline(0, 0, 10, 0));
    ASSERT_NE(straight, nullptr);
    auto* spline = dynamic_cast<D2con_spline*>(
        d2con_create_absolute_spline(*straight->record(), action, z, nullptr, 6, true, true));
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->record()->z_object, z);
    EXPECT_NE(spline->record()->flags & d2con_hidden_effect_flag, 0u);
    // Both curves are evaluated at the same parameter and compared with each other, so the check
    // needs no assumption about where parameter 1.0 lies on the curve.
    EXPECT_NEAR(gdg_nurbs_point_at(*spline->record(), 1.0).x, gdg_nurbs_point_at(*straight->record(), 1.0).x, 1e-12);
    // The repeated call returns the same spline and clears its hidden flag, so visibility is set
    // anew by each of these calls and not just when the effect is made.
    EXPECT_EQ(d2con_create_absolute_spline(*straight->record(), action, nullptr, nullptr, 6, false, false), spline);
    EXPECT_EQ(spline->record()->flags & d2con_hidden_effect_flag, 0u);

    auto* square = dynamic_cast<D2con_contour*>(obj_closed_contour(
        {d2con_create_point_relative(obj_origin(), 0, 0, false), d2con_create_point_relative(obj_origin(), 4, 0, false), d2con_create_point_relative(obj_origin(), 4, 4, false), d2con_create_point_relative(obj_origin(), 0, 4, false)}));
    ASSERT_NE(square, nullptr);
    auto* contour = dynamic_cast<D2con_contour*>(d2con_create_absolute_contour(*square->record(), action, z, 7, true));
    ASSERT_NE(contour, nullptr);
    // The element counts are compared with each other because the contour has to take over the
    // source's elements whatever their number.
    EXPECT_EQ(contour->record()->count_elements(), square->record()->count_elements());
    EXPECT_EQ(d2con_create_absolute_contour(*square->record(), action, nullptr, 7, false), contour);

    D2con_var_rec variable;
    variable.kind = 'l';
    variable.value = 12.5;
    variable.var_name = "w";
    variable.position = GDGVector(3, 4, 0);
    variable.world = d2con_get_first_world();
    auto* made = dynamic_cast<D2con_variable*>(d2con_create_absolute_variable(variable, action, 8));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->record()->var_name, "w");
    EXPECT_EQ(made->record()->value, 12.5);
    EXPECT_EQ(made->record()->position, GDGVector(3, 4, 0));
    EXPECT_EQ(made->record()->world, d2con_get_first_world());
    // Just the value changes between the two calls. The same object must then report 7 in place of
    // 12.5.
    variable.value = 7;
    EXPECT_EQ(d2con_create_absolute_variable(variable, action, 8), made);
    EXPECT_EQ(made->record()->value, 7);
}

// Modes 0, 1 and 2 again mean start, middle and end, now on curves given as records. The line and
// its action have no geometric part here; they supply the key and the owner of the effects.
TEST(D2conAbsolute, ThePointsOfAnArcAndOfAnEllipticArcByModeAndNoneOfAFullCurve)
{
    D2con_line* line = constructed_line();
    ASSERT_NE(line, nullptr);
    Zor_action* action = line->get_is_created_by();
    Zor_object* const keys[] = {line};
    D2con_cir_rec half;
    half.set(GDGVector(0, 0, 0), 2.0, 0.0, 0.0, GDG_PI);
    // Comes after set because the arc flag depends on the angle given there. For the ellipse the
    // angle and the flag are assigned by hand.
    half.update_arc_flag();
    half.world = d2con_get_first_world();
    D2con_ellips_rec oval;
    // A return of 0 means the axes were accepted. The half axes are 4 along x and 2 along y around
    // (10,0).
    ASSERT_EQ(oval.set_checked(GDGVector(10, 0, 0), 0.0, 4.0, 2.0), 0);
    oval.arc_angle = GDG_PI;
    oval.arc = true;
    oval.world = d2con_get_first_world();
    struct Case {
        int mode;
        GDGVector on_arc, on_oval;
    };
    // Both arcs run from angle 0 to pi. On the circle of radius 2 that gives (2,0), (0,2) at half
    // of pi, and (-2,0); on the ellipse 10+4 = 14, then (10,2), then 10-4 = 6.
    const Case cases[] = {{0, GDGVector(2, 0, 0), GDGVector(14, 0, 0)},
                          {1, GDGVector(0, 2, 0), GDGVector(10, 2, 0)},
                          {2, GDGVector(-2, 0, 0), GDGVector(6, 0, 0)}};
    for (const Case& c : cases) {
        // All six points share the line as key, so the numbers must differ: 10 to 12 for the arc,
        // 20 to 22 for the ellipse. With equal numbers the second call would update the point of
        // the first.
        d2con_create_arc_point(half, line, action, c.mode, int16_t(10 + c.mode), false);
        d2con_create_ellips_point(oval, line, action, c.mode, int16_t(20 + c.mode), true);
        const GDGVector on_arc = obj_point_at(action->find_effect_v(false, int16_t(10 + c.mode), 1, keys));
        const GDGVector on_oval = obj_point_at(action->find_effect_v(false, int16_t(20 + c.mode), 1, keys));
        EXPECT_NEAR(on_arc.x, c.on_arc.x, 1e-12) << c.mode;
        EXPECT_NEAR(on_arc.y, c.on_arc.y, 1e-12) << c.mode;
        EXPECT_NEAR(on_oval.x, c.on_oval.x, 1e-12) << c.mode;
        EXPECT_NEAR(on_oval.y, c.on_oval.y, 1e-12) << c.mode;
    }
    // Number 21 is the middle of the elliptic arc, made with true as last argument, whereas the
    // arc's points got false.
    auto* hidden = dynamic_cast<D2con_point*>(action->find_effect_v(false, 21, 1, keys));
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(hidden->record()->flags & d2con_hidden_effect_flag, 0u);
    // A full circle has no ends.
    D2con_cir_rec full;
    // An arc angle of 2 * pi closes the circle. Number 30 is unused so far, so a null from the
    // lookup proves that no point was made.
    full.set(GDGVector(0, 0, 0), 2.0, 0.0, 0.0, 2 * GDG_PI);
    full.update_arc_flag();
    d2con_create_arc_point(full, line, action, 0, 30, false);
    EXPECT_EQ(action->find_effect_v(false, 30, 1, keys), nullptr);
}

TEST(D2conCreateForms, AContourOfElementsTakesTheCurvesInOrderAndTheFirstCurvesLevel)
{
    obj_register();
    Zor_object* a = d2con_create_point_relative(obj_origin(), 0, 0, false);
    Zor_object* b = d2con_create_point_relative(obj_origin(), 4, 0, false);
    Zor_object* c = d2con_create_point_relative(obj_origin(), 4, 4, false);
    Zor_object* level = obj_length(5);
    // The group's order is the contour's order. Its four entries are two lines, a point that
    // cannot be an element, and the closing line; three elements are expected to remain.
    Zor_group_rec sides;
    sides.store_object(d2con_create_line_pointpoint(a, b, nullptr, nullptr, level, nullptr, nullptr));
    sides.store_object(d2con_create_line_pointpoint(b, c, nullptr, nullptr, nullptr, nullptr, nullptr));
    sides.store_object(a);  // no curve: reported and left out
    sides.store_object(d2con_create_line_pointpoint(c, a, nullptr, nullptr, nullptr, nullptr, nullptr));
    // ok is read on entry as well as written: it has to be true before the call, or nothing is
    // made.
    zor_boolean ok = true;
    Zor_object* contour = nullptr;
    EXPECT_EQ(obj_printed([&] { contour = create_contourofelements(&sides, &ok, nullptr, 0, true); }),
              "INTERNAL ERROR: create_contourofelements - wrong par point\n");
    ASSERT_NE(contour, nullptr);
    // The point that was left out costs a message but is no failure: ok stays true and the contour
    // exists.
    EXPECT_TRUE(ok);
    auto* typed = dynamic_cast<D2con_contour*>(contour);
    ASSERT_NE(typed, nullptr);
    ASSERT_TRUE(contour->eval());
    EXPECT_EQ(typed->record()->count_elements(), 3);
    // Of the three lines the first alone was given a level, so this object can only have come from
    // there.
    EXPECT_EQ(typed->record()->z_object, level);
    EXPECT_EQ(contour->get_is_created_by()->get_node(), &n_d2con_contour_ofelements);

    Zor_group_rec empty;
    // A group without curves yields null and clears ok, which was still true from the call before.
    EXPECT_EQ(create_contourofelements(&empty, &ok, nullptr, 0, true), nullptr);
    EXPECT_FALSE(ok);
    ok = false;
    EXPECT_EQ(create_contourofelements(&sides, &ok, nullptr, 0, true), nullptr) << "ok cleared on entry makes nothing";
}

TEST(D2conActiveTransformation, AnActionsTransformationIsActiveUntilTheActionGivesTheFormerOneBack)
{
    obj_register();
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_line_pointpoint);
    ASSERT_NE(action, nullptr);
    // Remembered so that the test can prove at its end that the same object is active again, and
    // because the last part pushes it a second time.
    Zor_object* before = globals_d2con_get_active_transformation();
    GDGMatrix moved = GDGMatrix::identity();
    moved.m[0][3] = 5;
    Zor_object* own = globals_d2con_create_transformation(nullptr, 0, moved, false);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(globals_d2con_restore_active_transformation(action)) << "nothing kept yet";
    // The push stores the former transformation with the action and makes own the active one. The
    // restore gives it back and empties the slot, so that a second restore returns false and
    // changes nothing.
    globals_d2con_push_active_transformation(action, own);
    EXPECT_EQ(globals_d2con_get_active_transformation(), own);
    EXPECT_TRUE(globals_d2con_restore_active_transformation(action));
    EXPECT_EQ(globals_d2con_get_active_transformation(), before);
    EXPECT_FALSE(globals_d2con_restore_active_transformation(action)) << "the slot is empty again";
    // Pushing the active one keeps nothing.
    globals_d2con_push_active_transformation(action, before);
    EXPECT_FALSE(globals_d2con_restore_active_transformation(action));
}

TEST(D2conActiveTransformation, TheTransformationOfAnObjectIsThatOfItsWorldAndAUserObjectsThatOfItsContents)
{
    obj_register();
    Zor_object* world = d2con_get_first_world();
    Zor_object* of_world = globals_d2con_get_object_transformation(world);
    ASSERT_NE(of_world, nullptr);
    EXPECT_EQ(globals_d2con_get_object_transformation(of_world), of_world) << "a transformation is its own";
    D2con_line* line = constructed_line();
    ASSERT_NE(line, nullptr);
    // The line carries no transformation of its own; the answer comes through its world, hence the
    // same object as for the world.
    EXPECT_EQ(globals_d2con_get_object_transformation(line), of_world);
    EXPECT_EQ(globals_d2con_get_object_transformation(nullptr), nullptr);

    // A user object without contents naming one has the identity.
    Zor_object* user = dbm_create_object(dbm_get_active_basket(), &n_basic_user);
    ASSERT_NE(user, nullptr);
    user->close(false, true);
    EXPECT_FALSE(globals_d2con_user_object_has_transformation(user));
    EXPECT_EQ(globals_d2con_get_object_transformation(user), globals_d2con_get_identity_transformation());
    // Starts as true so that the false expected below must have been written by the call.
    bool found = true;
    // The two lookups fall back differently: the general one above gives the identity, while this
    // one gives the active transformation and reports through found that the contents named none.
    EXPECT_EQ(globals_d2con_user_object_transformation(user, &found), globals_d2con_get_active_transformation());
    EXPECT_FALSE(found);
    // Set to a non-null object first, so that the null checked afterwards is the function's
    // answer. The line passed in is no user object and draws the error message.
    Zor_object* none = user;
    EXPECT_EQ(obj_printed([&] { none = globals_d2con_ske_position_in_3d_of_user(line); }),
              "ERROR: wrong usage of globals_d2con_ske_position_in_3d_of_user\n");
    EXPECT_EQ(none, nullptr) << "no user object";
}

// An entry is remembered per action. Restore returns false when nothing is held and also when an
// entry could not be posted, so the held query is needed to tell what became of the entry.
TEST(D2conStarPosition, ARememberedEntryIsPostedOnceAndForgotten)
{
    obj_register();
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_line_pointpoint);
    ASSERT_NE(action, nullptr);
    Zor_object* entry = d2con_create_point_relative(obj_origin(), 1, 1, false);
    EXPECT_FALSE(d2con_star_position_restore(action)) << "nothing remembered";
    d2con_star_position_put(action, nullptr);
    // Putting null leaves nothing held, so the action counts as having no entry.
    EXPECT_FALSE(d2con_star_position_held(action));
    d2con_star_position_put(action, entry);
    EXPECT_TRUE(d2con_star_position_held(action));
    // Without the dialog nothing is posted, and the entry is forgotten all
    // the same.
    EXPECT_FALSE(d2con_star_position_restore(action));
    EXPECT_FALSE(d2con_star_position_held(action));
    d2con_star_position_put(action, entry);
    // Forget drops the entry without trying to post it, the other way besides restore to end the
    // remembering.
    d2con_star_position_forget(action);
    EXPECT_FALSE(d2con_star_position_held(action));
}
