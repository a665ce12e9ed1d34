// The keyed pair of every object kind of the module: the access names the
// kind's object value in the key and hands out the record that GET_OBJVAL
// answers; the update accepts only a key that the same object value's
// access filled, and empties it, so that one access serves one update.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_objects.h"
#include "d2con_core/d2con_values.h"
#include "d2con_core/o_bitmap.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_graphinst.h"
#include "d2con_core/o_data_objects.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/o_world.h"

#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One row of the table, with the class and record type hidden behind the two functions so that
// unrelated classes fit in one list. The snapshot flag tells whether the access is expected to
// fill the key's old value as well.
struct Kind {
    const char* name;
    zor_node_rec* type;
    zor_node_rec* objval;
    bool snapshot;
    std::function<Zor_value*(Zor_object*, Zor_key&)> access;
    std::function<void(Zor_object*, Zor_key&)> update;
};

// Both member pointers share the parameter C, so an access and an update from different classes do
// not compile as a pair.
template <class C, class R>
Kind kind(const char* name, zor_node_rec* type, zor_node_rec* objval, R* (C::*access)(Zor_key&),
          void (C::*update)(Zor_key&, zor_boolean), bool snapshot = false)
{
    // The cast to a reference throws if the object is not of class C, so a row with the wrong type
    // node fails its test instead of calling into a foreign object.
    return {name, type, objval, snapshot,
            [access](Zor_object* o, Zor_key& key) -> Zor_value* { return (dynamic_cast<C&>(*o).*access)(key); },
            [update](Zor_object* o, Zor_key& key) { (dynamic_cast<C&>(*o).*update)(key, false); }};
}

// Built once, at the first call, and handed out by reference, so rows may be held by reference
// throughout a test. Neighbouring rows, the last and first included, must have different object
// values, because the refusal test updates each row's key with the row after it.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        kind("point", &n_d2con_point, &n_d2con_point_geo, &D2con_point::access_geo, &D2con_point::update_geo),
        kind("line", &n_d2con_line, &n_d2con_line_geo, &D2con_line::access_geo, &D2con_line::update_geo),
        kind("circle", &n_d2con_circle, &n_d2con_circle_geo, &D2con_circle::access_geo, &D2con_circle::update_geo),
        kind("ellips", &n_d2con_ellips, &n_d2con_ellips_geo, &D2con_ellips::access_geo, &D2con_ellips::update_geo),
        kind("spline", &n_d2con_spline, &n_d2con_spline_geo, &D2con_spline::access_geo, &D2con_spline::update_geo),
        kind("vector", &n_d2con_vector, &n_d2con_vector_geo, &D2con_vector::access_geo, &D2con_vector::update_geo),
        kind("plane", &n_d2con_plane, &n_d2con_plane_geo, &D2con_plane::access_geo, &D2con_plane::update_geo),
        kind("contour", &n_d2con_contour, &n_d2con_contour_geo, &D2con_contour::access_geo,
             &D2con_contour::update_geo),
        kind("world", &n_d2con_world, &n_d2con_world_geo, &D2con_world::access_geo, &D2con_world::update_geo, true),
        kind("variable", &n_d2con_variable, &n_d2con_variable_geo, &D2con_variable::access_geo,
             &D2con_variable::update_geo),
        kind("graphinst", &n_d2con_graphinst, &n_d2con_graphinst_geo, &D2con_graphinst::access_geo,
             &D2con_graphinst::update_geo),
        kind("endcond", &n_d2con_endcond, &n_d2con_endcond_val, &D2con_endcond::val_for_update,
             &D2con_endcond::update_val),
        kind("transformation", &n_d2con_transformation, &n_d2con_transformation_val,
             &D2con_transformation::access_val, &D2con_transformation::update_val),
        kind("globals", &n_d2con_globals, &n_d2con_globals_val, &D2con_globals::access_val,
             &D2con_globals::update_val),
        kind("bitmap", &n_d2con_bitmap, &n_d2con_bitmap_geo, &D2con_bitmap::access_geo, &D2con_bitmap::update_geo),
    };
    return all;
}

// The update returns nothing, so this printed text is how the tests recognise a refusal. It must
// match the module's message exactly, including the space before the exclamation mark.
const char* const wrong_key = "You're updating this objval with the wrong key !";

// A fatal assertion cannot be used in a function that returns a value, so a failure is only
// recorded here and the caller has to stop on null itself.
Zor_object* make(const Kind& k)
{
    Zor_object* object = dbm_create_object(dbm_get_active_basket(), k.type);
    EXPECT_NE(object, nullptr) << k.name;
    return object;
}

}  // namespace

// Each kind goes through access, update and a second update with the same key. The first update
// must be silent and the second must complain.
TEST(D2conKeyedObjvals, EveryKindsAccessHandsOutItsRecordAndItsUpdateTakesTheKeyOnce)
{
    obj_register();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Zor_object* object = make(k);
        ASSERT_NE(object, nullptr);
        // A new key for every kind, so that nothing left by the previous one can count as filled.
        Zor_key key;
        Zor_value* record = k.access(object, key);
        EXPECT_NE(record, nullptr);
        // Compares addresses: the access must hand out the very record that the object answers
        // with, not an equal copy.
        EXPECT_EQ(record, object->GET_OBJVAL(k.objval));
        EXPECT_EQ(key.node, k.objval);
        // Only the world keeps a copy of the record as it was.
        EXPECT_EQ(key.old_value != nullptr, k.snapshot);
        // Where there is an old value it must be a record of its own; the same address would
        // change along with the edit.
        EXPECT_NE(key.old_value, record);
        const std::string first = obj_printed([&] { k.update(object, key); });
        EXPECT_EQ(first.find(wrong_key), std::string::npos) << first;
        EXPECT_EQ(key.node, nullptr);
        EXPECT_EQ(key.old_value, nullptr);
        // The key was emptied by the update before, so it no longer names any object value and
        // must be turned down.
        const std::string again = obj_printed([&] { k.update(object, key); });
        EXPECT_NE(again.find(wrong_key), std::string::npos) << again;
    }
}

// A refused update must leave the key usable, so that the access it came from can still be
// finished properly.
TEST(D2conKeyedObjvals, AKeyOfAnotherKindsObjectValueIsRefusedAndKept)
{
    obj_register();
    const auto& all = kinds();
    for (size_t i = 0; i < all.size(); ++i) {
        const Kind& opened = all[i];
        // The next row, wrapping round at the end: with 15 rows, i = 14 gives 15 % 15 = 0, so the
        // bitmap's key is offered to the point.
        const Kind& closed = all[(i + 1) % all.size()];
        SCOPED_TRACE(std::string(opened.name) + " opened, " + closed.name + " updated");
        Zor_object* a = make(opened);
        Zor_object* b = make(closed);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        Zor_key key;
        opened.access(a, key);
        const std::string said = obj_printed([&] { closed.update(b, key); });
        EXPECT_NE(said.find(wrong_key), std::string::npos) << said;
        // Unlike an accepted update, the refused one leaves the node in the key.
        EXPECT_EQ(key.node, opened.objval);
        // The right update still takes it (and releases a world's copy).
        const std::string right = obj_printed([&] { opened.update(a, key); });
        EXPECT_EQ(right.find(wrong_key), std::string::npos) << right;
        // This tells something new only for the world, whose access filled the old value; for the
        // other kinds it was null from the start.
        EXPECT_EQ(key.old_value, nullptr);
    }
}
