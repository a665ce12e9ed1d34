// A change of a value from a program (an edit of an absolute object or of
// an action's value parameter, set_objval) leaves the dependency graph as
// it was: the graph's serial stays, so what the object system kept of the
// family's walks (its marking, its order of evaluation) stands for the
// next change. The values are those of the chain worked out by hand.

#include "pcl_fixture.h"

#include "dbm/dbm_defs.h"
#include "kex/kex_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// graph_serial(): the serial, as a program sees it between two statements.
void graph_serial_fn(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    result->set_real(static_cast<double>(dbm_graph_serial));
}

void register_graph_serial()
{
    static const kex_func_rec functions[] = {{"graph_serial", graph_serial_fn}, {nullptr, nullptr}};
    static Kex_function_table table("edit graph test functions", functions);
}

// Three chains of 300 offsets of 1 (enough for their orders to be kept):
// on a number's point, on an absolute point and on a point of two values.
// Each is moved once first, so that the walks of the move are kept; then
// each road changes its first object again, and the line it prints holds
// how far the serial moved over the change and the evaluation after it,
// and the chain's end.
const char* const program = R"kex(function chain(p)
  i = 0
  while i < 300 do
    p = point_offset(p, 1.0)
    i = i + 1
  end
  return (p)
end
n = number_absolute(0.0)
by_number = chain(point_of_number(n))
a = point_absolute({0.0, 0.0})
by_point = chain(a)
xy = point_xy(0.0, 0.0)
by_values = chain(xy)
edit(n, 1.0)
edit(a, {1.0, 0.0})
edit(xy, 1.0, 0.0)
`first ` [by_number.x] ` ` [by_point.x] ` ` [by_values.x] nl
s = graph_serial()
edit(n, 2.0)
`edit number ` [graph_serial() - s] ` ` [by_number.x] ` ` [graph_serial() - s] nl
s = graph_serial()
set_objval(n, "val", 3.0)
`set_objval ` [graph_serial() - s] ` ` [by_number.x] ` ` [graph_serial() - s] nl
s = graph_serial()
edit(a, {4.0, 5.0})
`edit point ` [graph_serial() - s] ` ` [by_point.x] ` ` [graph_serial() - s] nl
s = graph_serial()
edit(xy, 5.0, 0.0)
`edit action ` [graph_serial() - s] ` ` [by_values.x] ` ` [graph_serial() - s] nl
)kex";

}  // namespace

TEST(EditGraph, ChangesOfValuesLeaveTheGraphSerialAndGiveTheChainsEnd)
{
    register_graph_serial();
    const Program_run run = run_kex_text(program);
    EXPECT_EQ(run.output, "first 301 301 301\n"
                          "edit number 0 302 0\n"
                          "set_objval 0 303 0\n"
                          "edit point 0 304 0\n"
                          "edit action 0 305 0\n"
                          "status 0\n");
}
