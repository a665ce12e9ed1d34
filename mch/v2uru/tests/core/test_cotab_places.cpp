// The places of a coordinate table's numbers while the pointer moves: an
// element's number as its offset from the element (found by the entry that
// holds the place), the reference number as its offset from the origin of
// the table's world.

#include "v2c_fixture.h"

#include "v2uru_core/s_cotab_texts.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <string>

namespace {

class V2uru_cotab_places : public V2c_model {
protected:
    void make_table()
    {
        run_program(R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
function place(n)
  c = wcoord_absolute({5, 5, 0})
  name(c, n)
  return (c)
end
c = circle_centerradius(search_obj("zero_length", model()), {"solid", 0.5}, "no_axes", pt(30, 40), length_absolute(5))
t = measure_cotab("Helvetica", 0.0, 1.0, length_absolute(3.5), {{"digits", 2}, "carth"}, true,
                  world_first(wcoord_absolute({20, 10, 0}), 1.0), pt(100, 100), 0,
                  {{pt(10, 20), 2, posttext_pnul(), "", place("n1")}, {c, 2, posttext_pnul(), "", place("n2")}},
                  {-5, -5, 0})
name(t, "table")
)kex");
        Zor_object* table = object_named("table");
        ASSERT_NE(table, nullptr);
        action_ = table->get_is_created_by();
    }
    Zor_action* action_ = nullptr;
};

TEST_F(V2uru_cotab_places, TheCursorBecomesTheOffsetOfTheNumberFromItsElementOrTheOrigin)
{
    ASSERT_NO_FATAL_FAILURE(make_table());
    GDGVector offset;
    ASSERT_TRUE(v2uru_cotab_number_offset(action_, object_named("n1"), {13, 24, 0}, &offset));
    EXPECT_NEAR(offset.x, 3, 1e-9);
    EXPECT_NEAR(offset.y, 4, 1e-9);
    // A circle's number is placed from its centre.
    ASSERT_TRUE(v2uru_cotab_number_offset(action_, object_named("n2"), {25, 50, 0}, &offset));
    EXPECT_NEAR(offset.x, -5, 1e-9);
    EXPECT_NEAR(offset.y, 10, 1e-9);
    ASSERT_TRUE(v2uru_cotab_reference_offset(action_, {15, 12, 0}, &offset));
    EXPECT_NEAR(offset.x, -5, 1e-9);
    EXPECT_NEAR(offset.y, 2, 1e-9);
    // A place that is no entry's, or no table: nothing is drafted.
    EXPECT_FALSE(v2uru_cotab_number_offset(action_, object_named("table"), {0, 0, 0}, &offset));
    EXPECT_FALSE(v2uru_cotab_number_offset(nullptr, object_named("n1"), {0, 0, 0}, &offset));
    EXPECT_FALSE(v2uru_cotab_reference_offset(nullptr, {0, 0, 0}, &offset));
}

}  // namespace
