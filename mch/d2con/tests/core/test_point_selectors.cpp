// The dialog's trials of a point construction's selector: every value in
// turn with the construction evaluated on each, and the selector as it was
// afterwards.

#include "obj_fixture.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Both ends are made as offsets from the origin of the first world, so the coordinates given are
// the line's own; obj_register() runs before that world is asked for.
Zor_object* line_of(double x1, double y1, double x2, double y2)
{
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    return d2con_create_line_pointpoint(d2con_create_point_relative(o, x1, y1, false),
                                        d2con_create_point_relative(o, x2, y2, false), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

// Gives -99 for null or for an object that is not a point, a value no expected result here uses.
double x_of(Zor_object* point)
{
    auto* p = dynamic_cast<D2con_point*>(point);
    return p != nullptr ? p->record()->x : -99.0;
}

// Each trial evaluates the construction as the dialog does and keeps the
// selector's value with the result's x (or -1 when it failed).
struct Trials {
    Zor_action* action;
    Zor_object* result;
    std::vector<std::pair<int32_t, double>> seen;
};

// Reads the selector as 0 or 1; a null value or one of another class gives -99, so it can't pass
// for either setting.
int32_t selector_of(Zor_value* value)
{
    auto* b = dynamic_cast<Basic_boolean*>(value);
    return b != nullptr ? (b->data ? 1 : 0) : -99;
}

// Called back once for each value tried, with `data` pointing to the caller's Trials. The action
// is executed directly, so the result's x is read only after the selector's current value has been
// worked in.
void trial(Zor_value* value, void* data)
{
    auto* t = static_cast<Trials*>(data);
    zor_boolean ok = true;
    t->action->EXECUTE(ok);
    t->seen.emplace_back(selector_of(value), ok ? x_of(t->result) : -1.0);
}

// The Trials live on this stack frame and are filled while the traversal runs. The selector must
// be a node of the creating action, since the parameter found is used without a null check.
std::vector<std::pair<int32_t, double>> traverse(Zor_object* result, zor_node_rec* selector)
{
    Trials t{result->get_is_created_by(), result, {}};
    Zor_par* par = t.action->find_par(selector);
    par->TRAVERSE_VALUES_PAR(t.action, par->get_value(), trial, &t);
    return t.seen;
}

}  // namespace

TEST(D2conPointSelectors, TheEndOfALineIsTriedBothWaysAndTheSelectorKeepsItsValue)
{
    Zor_object* line = line_of(0, 0, 4, 0);
    Basic_boolean sel;
    sel.data = false;
    Zor_object* r = d2con_create_with_3par(&n_d2con_point_pointofline, nullptr, 0, &n_d2con_point_pointofline_l, line,
                                           &n_d2con_point_pointofline_p,
                                           d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, 0.25, false, true),
                                           &n_d2con_point_pointofline_sel, &sel, false, false, true);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(x_of(r), 3.0);
    // A quarter of the length 4 is 1: selector 0 measures it back from the end (4 - 1 = 3),
    // selector 1 from the start (1). The comparison also fixes the order and number of trials.
    const std::vector<std::pair<int32_t, double>> both = {{0, 3.0}, {1, 1.0}};
    EXPECT_EQ(traverse(r, &n_d2con_point_pointofline_sel), both);
    zor_boolean found = false;
    // The last trial left the selector at 1, so reading 0 here shows that the traversal put the
    // first value back.
    EXPECT_EQ(selector_of(r->get_is_created_by()->select_value_par(&n_d2con_point_pointofline_sel, found)), 0);
}
