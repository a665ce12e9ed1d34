// The module's objects in the test's process: the keyed access to their
// records, the world's snapshot, the state-change signals, the global
// objects of a model and the creation services.

#include "obj_fixture.h"

#include "d2con_core/o_data_objects.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_active_transformation.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_menus.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_object.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The check is an EXPECT because a gtest ASSERT can only stand in a function returning void. A
// null object is therefore still handed back, and the tests that cast the result assert on it
// before use.
Zor_object* new_object(zor_node_rec* type)
{
    obj_register();
    Zor_object* object = dbm_create_object(dbm_get_active_basket(), type);
    EXPECT_NE(object, nullptr) << type->name;
    return object;
}

// The origin point of the first world. The tests use it as the reference for relative points, so
// the coordinates they expect are also the offsets they pass in.
Zor_object* origin()
{
    obj_register();
    return d2con_get_world_origin(d2con_get_first_world());
}

// A failed cast is recorded and then answered with a point no test expects, so the caller's
// comparison fails as well instead of reading through a null pointer.
GDGVector position(Zor_object* point)
{
    auto* p = dynamic_cast<D2con_point*>(point);
    EXPECT_NE(p, nullptr);
    return p != nullptr ? p->record()->get_point() : GDGVector(-99, -99, -99);
}

// Number and text hold the last message only; the count tells whether there was more than one.
struct Reported {
    int number = 0;
    std::string text;
    int count = 0;
};
// At file scope because the visualiser is installed as a plain function address and cannot carry a
// capture. A test has to reset it before it counts.
Reported reported;
// A null text is stored as an empty string, since building a std::string from a null pointer is
// undefined.
void collect(Zor_application*, int number, int, const char* text, const char*)
{
    reported.number = number;
    reported.text = text != nullptr ? text : "";
    ++reported.count;
}

}  // namespace

TEST(D2conObjects, AKeyServesOneUpdateOfTheObjectValueItWasOpenedOn)
{
    auto* point = dynamic_cast<D2con_point*>(new_object(&n_d2con_point));
    ASSERT_NE(point, nullptr);
    Zor_key key;
    // The access does two things: it fills in the key and returns the record, which is written in
    // place before the update closes the cycle.
    point->access_geo(key)->set_point(GDGVector(3, 4, 0));
    EXPECT_EQ(key.node, &n_d2con_point_geo);
    // The point's access leaves no snapshot in the key, unlike the world's access in the next
    // test.
    EXPECT_EQ(key.old_value, nullptr);
    // A refusal shows only as printed text, so the update runs inside obj_printed and its output
    // is searched for the message.
    const std::string first = obj_printed([&] { point->update_geo(key, false); });
    EXPECT_EQ(first.find("wrong key"), std::string::npos) << first;
    EXPECT_EQ(point->record()->get_point(), GDGVector(3, 4, 0));
    // Used up: a second update with it is refused.
    const std::string second = obj_printed([&] { point->update_geo(key, false); });
    EXPECT_NE(second.find("You're updating this objval with the wrong key !"), std::string::npos) << second;

    // A key of the line's object value does not open the point's.
    auto* line = dynamic_cast<D2con_line*>(new_object(&n_d2con_line));
    ASSERT_NE(line, nullptr);
    Zor_key line_key;
    line->access_geo(line_key);
    // The line's key has not been used yet, so the refusal can only come from its belonging to
    // another object value and not from its being used up.
    const std::string wrong = obj_printed([&] { point->update_geo(line_key, true); });
    EXPECT_NE(wrong.find("You're updating this objval with the wrong key !"), std::string::npos) << wrong;
    // The refused update leaves the foreign key as it was, still naming the line's object value.
    EXPECT_EQ(line_key.node, &n_d2con_line_geo);
}

TEST(D2conObjects, TheWorldsAccessLeavesASnapshotThatItsUpdateReleases)
{
    obj_register();
    auto* world = dynamic_cast<D2con_world*>(d2con_get_first_world());
    ASSERT_NE(world, nullptr);
    // Held by value and not by reference: the record is changed below, and this copy is needed
    // both for the comparison and for putting the origin back.
    const GDGVector before = world->record()->origin;
    Zor_key key;
    D2con_world_rec* live = world->access_geo(key);
    // The cast gives null both for a missing snapshot and for one of another type, so the
    // assertion after it covers both cases.
    auto* snapshot = dynamic_cast<D2con_world_rec*>(key.old_value);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_NE(snapshot, live);
    // The write goes to the live record alone. If the snapshot shared its data, it would now read
    // (7, 8, 0) and the next check would fail.
    live->origin = GDGVector(7, 8, 0);
    EXPECT_EQ(snapshot->origin, before);
    world->update_geo(key, false);
    // From here on the local snapshot pointer must not be read, as the update has released what it
    // pointed to.
    EXPECT_EQ(key.old_value, nullptr);
    // The first world is the same object on every call, so a second cycle with a fresh key
    // restores its origin for whoever asks for the world next.
    Zor_key back;
    world->access_geo(back)->origin = before;
    world->update_geo(back, false);
}

TEST(D2conObjects, ASignalTheObjectSystemDoesNotSendIsReported)
{
    Zor_object* point = new_object(&n_d2con_point);
    reported = {};
    // The former visualiser is put back after the two signals. Nothing in between may leave the
    // test early, so no ASSERT belongs there, or later messages would still end up in collect.
    message_visualiser saved = mes_set_visualiser(&collect);
    point->STATE_CHANGE(16);
    point->STATE_CHANGE(6);
    mes_set_visualiser(saved);
    // Two signals were sent and one report is expected, so the test fails if both pass silently
    // and also if both are reported.
    EXPECT_EQ(reported.count, 1);
    EXPECT_EQ(reported.number, 27);
    EXPECT_EQ(reported.text, "Unrecognised STATE CHANGE signal sent");
}

TEST(D2conObjects, TheDefaultRecordIsOnlyForGeometricKinds)
{
    Zor_object* point = new_object(&n_d2con_point);
    // The record comes back unattached to the point and belongs to the caller, hence the delete
    // below.
    Zor_value* record = d2con_set_value(point);
    EXPECT_NE(dynamic_cast<D2con_point_rec*>(record), nullptr);
    delete record;
    Zor_object* variable = new_object(&n_d2con_variable);
    // The expectation sits inside the captured call, so the null result and the printed message
    // are checked on the same single call.
    const std::string out = obj_printed([&] { EXPECT_EQ(d2con_set_value(variable), nullptr); });
    EXPECT_NE(out.find("illegal case in function d2con_set_value (variable)"), std::string::npos) << out;
}

TEST(D2conObjects, TheGlobalObjectsAreFoundAgainAndTheIdentityIsActive)
{
    obj_register();
    Zor_object* world = d2con_get_first_world();
    ASSERT_NE(world, nullptr);
    EXPECT_STREQ(world->get_name(), "first_world");
    // Asking again must find the existing world and not make a second one.
    EXPECT_EQ(d2con_get_first_world(), world);
    Zor_object* found_origin = d2con_find_world_origin(world);
    ASSERT_NE(found_origin, nullptr);
    EXPECT_STREQ(found_origin->get_name(), "origin");
    Zor_object* identity = globals_d2con_get_identity_transformation();
    ASSERT_NE(identity, nullptr);
    EXPECT_STREQ(identity->get_name(), "C_ID_IDENTITY_TRANSFORMATION");
    EXPECT_FALSE(identity->deleted_on());
    EXPECT_EQ(globals_d2con_get_active_transformation(), identity);
    // Being active is visible in two places, the global lookup and the flag in the
    // transformation's record. Both are checked here and again after the change below, as they
    // have to agree.
    EXPECT_TRUE(dynamic_cast<D2con_transformation*>(identity)->record()->is_active());
    // These numbers are not ids themselves; d2con_global_object_number turns each into the id to
    // look up. The objects must exist in the model and yet be marked deleted.
    for (int32_t hidden : {18, 19, 20, 21, 22, 25}) {
        Zor_object* object = dbm_get_active_basket()->get_model()->find_object_by_id(d2con_global_object_number(hidden));
        ASSERT_NE(object, nullptr) << hidden;
        EXPECT_TRUE(object->deleted_on()) << hidden;
    }
    // A transformation of this model becomes active, the identity loses it.
    Zor_object* moved = globals_d2con_create_transformation(nullptr, 0, GDGMatrix::identity(), true);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(globals_d2con_get_active_transformation(), moved);
    EXPECT_FALSE(dynamic_cast<D2con_transformation*>(identity)->record()->is_active());
    // Null stands for the identity: it does not leave the model without an active transformation.
    // It also ends the test with the identity active, as it began.
    globals_d2con_set_active_transformation(nullptr);
    EXPECT_EQ(globals_d2con_get_active_transformation(), identity);
}

TEST(D2conCreate, ParametersGoToTheActionOrTheResultOrAreReported)
{
    Zor_object* o = origin();
    // The action is made for the line through two points, so only the parameter nodes of that
    // action can take a value in the checks below.
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_line_pointpoint);
    ASSERT_NE(action, nullptr);
    // The node p1 is one of the action's own parameters, so the object is stored there and can be
    // read back under the same node.
    d2con_store_parameter(action, o, &n_d2con_line_pointpoint_p1);
    EXPECT_EQ(action->select_obj_par(&n_d2con_line_pointpoint_p1), o);
    // A node of another action's parameters is neither here nor a property.
    const std::string object_par = obj_printed([&] { d2con_store_parameter(action, o, &n_d2con_point_relative_p); });
    EXPECT_EQ(object_par, "store_parameter: node of object par not found\n");
    // A sequence node is not stored at all.
    zor_node_rec sequence;
    // The node is built by hand with just the name and type that the message prints. The type
    // appears there as its number, 14.
    sequence.name = "seq";
    sequence.typ = appl_sequence_of_par;
    const std::string other = obj_printed([&] { d2con_store_parameter(action, o, &sequence); });
    EXPECT_EQ(other, "name=seq; typ= 14");
}

TEST(D2conCreate, APointRelativeToTheOriginAndALineThroughTwoPoints)
{
    // The expected (1, 1, 0) equals the offsets, which holds only while the world's origin lies at
    // (0, 0, 0).
    Zor_object* p = d2con_create_point_relative(origin(), 1.0, 1.0, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(position(p), GDGVector(1, 1, 0));
    // The offsets are taken from p and not from the origin: q lies at (1 + 3, 1 + 4) = (4, 5). The
    // line from p to q spans (3, 4) and so has length 5.
    Zor_object* q = d2con_create_point_relative(p, 3.0, 4.0, false);
    Zor_object* line = d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, "l34");
    auto* typed = dynamic_cast<D2con_line*>(line);
    ASSERT_NE(typed, nullptr);
    EXPECT_STREQ(line->get_name(), "l34");
    EXPECT_DOUBLE_EQ(typed->record()->s_vec.length(), 5.0);
    // With null passed for the four arguments before the name, the line is limited and its level
    // is the model's shared zero length object, compared by pointer.
    EXPECT_EQ(typed->record()->constr_type, d2con_line_is_limited);
    EXPECT_EQ(typed->record()->z_object, d2con_get_zero_length());
}

TEST(D2conCreate, AGeometryLineBecomesAConstructionAndOtherTypesAreRefused)
{
    obj_register();
    // The two vectors are the end points: the difference (4, 3) gives the length 5 expected below.
    // Both this line and g live on the stack, and g only points to the geometry.
    GDGLine geometry(GDGVector(2, 3, 0), GDGVector(6, 6, 0));
    GDGObject g;
    g.geometry = &geometry;
    g.type = GDGLINE;
    Zor_object* line = create_from_gdg_object(&g, nullptr, nullptr, nullptr, nullptr, "from_gdg");
    auto* typed = dynamic_cast<D2con_line*>(line);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->record()->start, GDGVector(2, 3, 0));
    EXPECT_DOUBLE_EQ(typed->record()->s_vec.length(), 5.0);
    // The line is the result of an action, the same one a line through two points has, and not a
    // bare object with its record filled in.
    ASSERT_NE(line->get_is_created_by(), nullptr);
    EXPECT_EQ(line->get_is_created_by()->get_node(), &n_d2con_line_pointpoint);

    // The geometry stays valid and only the type changes, so the refusal depends on the type
    // alone. A null GDGObject has a message of its own.
    g.type = 4;
    const std::string out = obj_printed([&] { EXPECT_EQ(create_from_gdg_object(&g, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr); });
    EXPECT_EQ(out, "ERROR: create_from_gdg_object - type '4' not supported.\n");
    const std::string none = obj_printed([&] { EXPECT_EQ(create_from_gdg_object(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr); });
    EXPECT_EQ(none, "ERROR: create_from_gdg_object - specified GDGObject is not properly initialized.\n");
}

TEST(D2conObjects, TheLinesPropertiesLiveInItsRecord)
{
    auto* line = dynamic_cast<D2con_line*>(new_object(&n_d2con_line));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->write_value_on());
    // A new line takes the model's default level.
    EXPECT_TRUE(line->IS_PROPERTY_SET(&n_d2con_line_z));
    EXPECT_EQ(line->record()->z_object, d2con_get_zero_length());
    Zor_object* z = obj_length(2.0);
    line->SET_PROPERTY(&n_d2con_line_z, z);
    EXPECT_TRUE(line->IS_PROPERTY_SET(&n_d2con_line_z));
    // Starts as null so that a GET_PROPERTY that returns true without filling in the object is
    // noticed.
    Zor_object* read = nullptr;
    EXPECT_TRUE(line->GET_PROPERTY(&n_d2con_line_z, read));
    EXPECT_EQ(read, z);

    // Pairs the enumeration field passed as the property with the number the record keeps for it.
    struct Case {
        zor_node_rec* field;
        int16_t mode;
    };
    // The limited case has to stay last: the refused field after the loop is checked by the record
    // still holding d2con_line_is_limited.
    for (const Case& c : {Case{&n_d2con_endless_not_limited, d2con_line_not_limited},
                          Case{&n_d2con_endless_is_midline, d2con_line_is_midline},
                          Case{&n_d2con_endless_is_limited, d2con_line_is_limited}}) {
        // Each value makes the round trip: the field is set, the record holds the matching mode,
        // and reading the property turns the mode back into the same field.
        line->SET_PROPERTY(&n_d2con_line_end, c.field);
        EXPECT_EQ(line->record()->constr_type, c.mode) << c.field->name;
        zor_node_rec* field = nullptr;
        EXPECT_TRUE(line->GET_PROPERTY(&n_d2con_line_end, field));
        EXPECT_EQ(field, c.field);
    }
    // A field of another enumeration is refused and named.
    const std::string out =
        obj_printed([&] { line->SET_PROPERTY(&n_d2con_line_end, &n_d2con_endless_rep); });
    EXPECT_EQ(out, "limited_set_prop:rep!!!\n");
    EXPECT_EQ(line->record()->constr_type, d2con_line_is_limited);
}

TEST(D2conObjects, ALineTellsItsLengthAndAnEndlessOneItsMark)
{
    Zor_object* o = origin();
    // The offsets 3 and 4 from the origin give a line of length 5.
    Zor_object* q = d2con_create_point_relative(o, 3.0, 4.0, false);
    auto* line = dynamic_cast<D2con_line*>(d2con_create_line_pointpoint(o, q, nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_NE(line, nullptr);
    double length = 0.0;
    // The answer is written through the second argument, and the node decides what that must point
    // to: a double for the length here, an object pointer for the level below.
    EXPECT_TRUE(line->handle_node_event(&n_d23bs_iterate_setl, &length));
    EXPECT_DOUBLE_EQ(length, 5.0);
    line->SET_PROPERTY(&n_d2con_line_end, &n_d2con_endless_not_limited);
    EXPECT_TRUE(line->handle_node_event(&n_d23bs_iterate_setl, &length));
    // Compared exactly and not as a computed length: for an endless line the event returns a fixed
    // mark, although its points still lie 5 apart.
    EXPECT_EQ(length, d2con_endless_line_length);
    // The level of a line is its z object.
    Zor_object* level = nullptr;
    EXPECT_TRUE(line->handle_node_event(&n_d2con_d2, &level));
    EXPECT_EQ(level, d2con_get_zero_length());
    // Transformations take part in no event.
    EXPECT_FALSE(globals_d2con_get_identity_transformation()->handle_node_event(&n_d2con_d2, &level));
}
