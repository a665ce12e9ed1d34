// The single dimensions of a chain and of a baseline: which one the text
// displacement of a point of the row moves, and the cursor in its text
// frame.

#include "v2c_fixture.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_measure_chains.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_services_impl.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <string>

namespace {

const char* const prelude = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
function at(n)
  c = wcoord_absolute({0, 0, 0})
  name(c, n)
  return (c)
end
)kex";

class V2uru_row_members : public V2c_model {
protected:
    void run(const std::string& program) { run_program(std::string(prelude) + program); }
    // The value of the member the named displacement moves.
    double member_value(Zor_action* action, const char* dm)
    {
        const V2uru_measure_rec* m = v2uru_row_member_of(action, object_named(dm));
        return m != nullptr ? m->norm : -1.0;
    }
};

TEST_F(V2uru_row_members, EachPointsTextDisplacementMovesItsOwnSingleDimension)
{
    // Picked out of order: sorted, (0) to (20) is the result, (20) to (50) a member.
    ASSERT_NO_FATAL_FAILURE(
        run("r = measure_chain({{\"digits\", 2}}, \"\", {\"pnul\"}, \"\", length_absolute(3.5), angle_absolute(0), "
            "{{pt(20, 0), at(\"d20\")}, {pt(0, 0), at(\"d0\")}, {pt(50, 0), at(\"d50\")}}, -10)\n"
            "name(r, \"chain\")\n"
            "b = measure_relative({{\"digits\", 2}}, \"\", {\"pnul\"}, \"\", length_absolute(3.5), angle_absolute(0), "
            "length_absolute(7), pt(0, 0), {{pt(35, 0), at(\"e35\")}, {pt(15, 0), at(\"e15\")}}, -10)\n"
            "name(b, \"base\")\n"));
    Zor_object* chain = object_named("chain");
    Zor_object* base = object_named("base");
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(base, nullptr);
    Zor_action* c = chain->get_is_created_by();
    Zor_action* b = base->get_is_created_by();
    struct Case {
        Zor_action* action;
        const char* dm;
        double value;
    };
    const Case cases[] = {
        {c, "d0", 20}, {c, "d20", 30}, {c, "d50", 20},  // the last point has no dimension of its own
        {b, "e15", 15}, {b, "e35", 35},
    };
    for (const Case& t : cases)
        EXPECT_DOUBLE_EQ(member_value(t.action, t.dm), t.value) << t.dm;
    // Another action's displacement is not the row's: the result's own.
    EXPECT_DOUBLE_EQ(member_value(c, "e35"), 20);
    EXPECT_EQ(v2uru_row_member_of(nullptr, object_named("d0")), nullptr);

    // The cursor in the member's frame: along its line from its middle.
    GDGVector local;
    ASSERT_TRUE(v2uru_row_text_at(c, object_named("d20"), GDGVector(40, -10, 0), &local));
    const V2uru_measure_rec* member = v2uru_row_member_of(c, object_named("d20"));
    GDGVector direct;
    ASSERT_TRUE(v2uru_measure_world_to_local(*member, v2uru_measure_world(*member), 40, -10, &direct));
    EXPECT_EQ(local, direct);
    GDGVector of_result;
    ASSERT_TRUE(v2uru_row_text_at(c, object_named("d0"), GDGVector(40, -10, 0), &of_result));
    EXPECT_NE(of_result, local);
}

}  // namespace
