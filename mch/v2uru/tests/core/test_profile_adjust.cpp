// New values given to the dimensions of a profile written back into the
// construction parameters: the profile and its dimensions follow, values
// that would make a loop or do not fit are left out, the rows a pass takes
// and the sign a value takes where the construction keeps it.

#include "v2c_fixture.h"
#include "v2p_prelude.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_core/s_profile_adjust.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_command_records.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d23bs_core/o_length.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_selection_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_scoped_interface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A profile of two lines from the origin over b to c; the distance
// dimension d measures the x offset of b from a, e the offset of c from b
// and the overall dimension w the x distance of a and c.
const std::string profile = v2p_prelude + R"kex(function dim(a, b, at)
  return (measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), angle_absolute(0), {0, 0}, a, b, at, 0))
end
a = pt(0, 0)
b = point_relative(a, len(30), len(0))
c = point_relative(b, len(10), len(-20))
l1 = seg(a, b)
l2 = seg(b, c)
d = dim(a, b, 10)
e = dim(b, c, 20)
w = dim(a, c, 30)
name(b, "b")
name(c, "c")
name(l2, "l2")
name(d, "d")
name(e, "e")
name(w, "w")
)kex";

// A later program finds the profile's objects by their names.
const std::string again = v2p_prelude + R"kex(function dim(a, b, at)
  return (measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), angle_absolute(0), {0, 0}, a, b, at, 0))
end
b = search_obj("b", model())
e = search_obj("e", model())
)kex";

// Runs the profile program and records two links in created_: the dx parameter of b with dimension
// d, and the dx parameter of c with dimension e. The tests change a profile through these links.
// The overall dimension w is left out on purpose: it is never written through and shows only
// whether a dimension follows the geometry.
class V2uru_profile_adjust : public V2c_model {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because run_program and object_named need its model. The
        // objects are then looked up by the names the program gave them, so renaming one in the
        // script breaks the lookup here.
        V2c_model::SetUp();
        run_program(profile);
        b_ = object_named("b");
        c_ = object_named("c");
        d_ = object_named("d");
        e_ = object_named("e");
        ASSERT_NE(b_, nullptr);
        ASSERT_NE(e_, nullptr);
        // d stands for the x offset of b, e for the x offset of c.
        ASSERT_NE(created_.add(b_, b_->get_is_created_by(), dx_of(b_), d_, true), nullptr);
        ASSERT_NE(created_.add(c_, c_->get_is_created_by(), dx_of(c_), e_, true), nullptr);
    }
    // The blank pre is kept outside the fixture and is assigned through the returned reference. It
    // is cleared so that a later test does not compare its dimensions with an object from this
    // test's model.
    void TearDown() override { v2uru_profile_blank_pre() = nullptr; }
    static Zor_par* dx_of(Zor_object* point)
    {
        // The offset is a parameter of the action that made the point, not of the point itself.
        // This works for points placed by point_relative, such as b, c and the c2 of the sign
        // test.
        return point->get_is_created_by()->find_par(&n_d2con_point_relative_dx);
    }
    static double x_of(Zor_object* point)
    {
        // Evaluating first makes the point take up parameters that were exchanged just before. A
        // failed evaluation is reported but does not end the test; -999 is returned when there is
        // no record and matches no expected coordinate.
        EXPECT_TRUE(point->eval());
        const auto* p = dynamic_cast<D2con_point*>(point);
        return p != nullptr && p->record() != nullptr ? p->record()->get_point().x : -999.0;
    }
    static double norm_of(Zor_object* measure)
    {
        // The measure is evaluated again, so the value belongs to the present geometry. For an
        // angle dimension the norm is in radians, which is why the angle tests multiply by 180 /
        // pi before they compare.
        EXPECT_TRUE(measure->eval());
        const auto* m = dynamic_cast<V2uru_measure*>(measure);
        return m != nullptr && m->record() != nullptr ? m->record()->norm : -999.0;
    }
    static double mm(Zor_object* o)
    {
        // Reads the stored record without evaluating, so it shows whether a length object itself
        // was overwritten. A null object or one of another type fails the cast and gives -999.
        const auto* l = dynamic_cast<const D23bs_length*>(o);
        return l != nullptr && l->record() != nullptr ? l->record()->get_value() : -999.0;
    }
    // The constructions a profile run would walk: made by an action, not
    // deleted, no annotation.
    std::size_t live_constructions() const
    {
        std::size_t count = 0;
        // The callback is a lambda without captures, since it is passed along with a data pointer;
        // the counter therefore travels through that pointer. Dimensions are V2uru_objects and are
        // not counted, so a change in the number comes from helper constructions and not from the
        // dimensions themselves.
        basket()->traverse_by_type(nullptr, [](Zor_object* o, void* data) {
            if (o->get_is_created_by() != nullptr && !o->deleted_on() && dynamic_cast<V2uru_object*>(o) == nullptr)
                ++*static_cast<std::size_t*>(data);
        }, &count);
        return count;
    }
    void apply(const std::vector<V2uru_profile_row>& rows, bool execute)
    {
        // With execute false this is the pass of a "regenerate", which takes the rows before the
        // one marked true. With execute true it is the end, which takes the rows from the marked
        // one on, or all rows when they are all marked false.
        v2uru_profile_apply_values(&created_, rows, execute);
    }
    Zor_object* b_ = nullptr;
    Zor_object* c_ = nullptr;
    Zor_object* d_ = nullptr;
    Zor_object* e_ = nullptr;
    V2uru_obj_par_obj_rec created_;
};

// Only the row for d is given. The expected values follow from the construction: b goes to 42, c
// keeps its own offset of 10 and lands on 42 + 10 = 52, and w, which has no link in created_, must
// read 52 as well.
TEST_F(V2uru_profile_adjust, TheNewLengthMovesTheProfileAndWhatDependsOnItFollows)
{
    ASSERT_DOUBLE_EQ(norm_of(d_), 30.0);
    // Taken before the change, to tell an exchange of the parameter's object from an overwriting
    // of its value: afterwards the parameter must hold typed, while the old length still reads 30.
    Zor_object* old = dx_of(b_)->get_object();
    Zor_object* typed = length(42.0);
    apply({{false, d_, typed}}, true);
    EXPECT_EQ(dx_of(b_)->get_object(), typed);
    EXPECT_DOUBLE_EQ(mm(old), 30.0);
    // b moves, c is placed from b, both dimensions measure the new profile.
    EXPECT_DOUBLE_EQ(x_of(b_), 42.0);
    EXPECT_DOUBLE_EQ(x_of(c_), 52.0);
    EXPECT_DOUBLE_EQ(norm_of(d_), 42.0);
    EXPECT_DOUBLE_EQ(norm_of(object_named("w")), 52.0);
}

// The refused rows are given together in one call, so the test also shows that a refused row does
// not stop the call or disturb the links of the others. A last row that does fit proves that
// measured lengths are not refused as such.
TEST_F(V2uru_profile_adjust, RowsThatCannotBeWrittenAreLeftOut)
{
    // The objects are compared by pointer further down. Comparing values alone would miss a
    // parameter that was given another object with the same number.
    Zor_object* held_b = dx_of(b_)->get_object();
    Zor_object* held_c = dx_of(c_)->get_object();
    // A length measured from the line through c: c's offset cannot depend
    // on the line that c ends.
    run_program(again + "lm = length_measure(e)\nname(lm, \"lm\")\n");
    // lm takes its value from e, e measures from b to c, and c is placed by the very parameter the
    // row would write. Accepting lm would make c depend on itself.
    Zor_object* loop = object_named("lm");
    ASSERT_NE(loop, nullptr);
    apply({{false, e_, loop},
           // an angle for a length parameter
           {false, d_, angle(0.5)},
           // a dimension the command did not make
           {false, loop, length(7.0)},
           // no dimension
           {false, nullptr, length(8.0)}},
          true);
    EXPECT_EQ(dx_of(b_)->get_object(), held_b);
    EXPECT_EQ(dx_of(c_)->get_object(), held_c);
    // c is still at 30 + 10, so none of the four rows has moved the profile.
    EXPECT_DOUBLE_EQ(x_of(c_), 40.0);

    // A length measured from a dimension that does not depend on b is fine.
    run_program(again + "f = dim(pt(100, 0), pt(117, 0), 30)\nlf = length_measure(f)\nname(lf, \"lf\")\n");
    // f spans x = 100 to x = 117 and touches neither b nor c, so its length of 17 can drive b's
    // offset without a loop. b then stands at x = 17.
    Zor_object* free_length = object_named("lf");
    apply({{false, d_, free_length}}, true);
    EXPECT_EQ(dx_of(b_)->get_object(), free_length);
    EXPECT_DOUBLE_EQ(x_of(b_), 17.0);
}

// The same rows go through both passes, as when a "regenerate" is followed by the end of the
// command. The lengths 11, 12 and 13 differ, so the sums 23 and 25 tell which row supplied which
// offset.
TEST_F(V2uru_profile_adjust, TheRegeneratePassAppliesTheRowsBeforeItAndTheEndTheRest)
{
    Zor_object* first = length(11.0);
    Zor_object* second = length(12.0);
    Zor_object* third = length(13.0);
    // "regenerate" given at the start of the third row: the first two rows.
    const std::vector<V2uru_profile_row> rows = {{false, d_, first}, {false, e_, second}, {true, d_, third}};
    // The third row carries the mark, so only the two before it are written: b goes to 11 and c to
    // 11 + 12 = 23. The value 13 for d must not show yet.
    apply(rows, false);
    EXPECT_EQ(dx_of(b_)->get_object(), first);
    EXPECT_EQ(dx_of(c_)->get_object(), second);
    EXPECT_DOUBLE_EQ(x_of(c_), 23.0);
    // The end applies from the triggering row on: d takes the third value,
    // e keeps the one the pass gave it.
    apply(rows, true);
    // Starting at the marked row, d gets 13 and e is not written again, so c comes to 13 + 12 =
    // 25. Had the end begun at the first row, the result would look the same here, because the
    // third row overwrites the first.
    EXPECT_EQ(dx_of(b_)->get_object(), third);
    EXPECT_EQ(dx_of(c_)->get_object(), second);
    EXPECT_DOUBLE_EQ(x_of(c_), 25.0);
    // Without any "regenerate" value nothing happens.
    apply({{std::nullopt, d_, length(99.0)}}, true);
    // The row names a linked dimension and a fitting length, so the missing mark is the only
    // reason for 99 to be ignored.
    EXPECT_EQ(dx_of(b_)->get_object(), third);
}

// c2 lies 20 to the left of b, at x = 30 - 20 = 10, while its dimension shows a plain 20. The sign
// is known only to the construction parameter, so a typed value has to be combined with the sign
// held there.
TEST_F(V2uru_profile_adjust, AValueShownWithoutItsSignKeepsTheSideOfTheParameter)
{
    run_program(again + "c2 = point_relative(b, len(-20), len(5))\nname(c2, \"c2\")\ng = dim(b, c2, 40)\nname(g, \"g\")\n");
    Zor_object* c2 = object_named("c2");
    Zor_object* g = object_named("g");
    ASSERT_NE(created_.add(c2, c2->get_is_created_by(), dx_of(c2), g, true), nullptr);
    Zor_object* pre = nullptr;
    // Takes the pre object g already has and makes it the blank pre. A dimension whose pre is this
    // object counts as one that shows its value without a sign.
    ASSERT_TRUE(g->GET_PROPERTY(&n_v2uru_measure_pre, pre));
    v2uru_profile_blank_pre() = pre;
    // Kept to prove at the end that the length of the original construction still reads -20 after
    // two replacements.
    Zor_object* held = dx_of(c2)->get_object();

    Zor_object* typed = length(20.0);
    apply({{false, g, typed}}, true);
    EXPECT_EQ(dx_of(c2)->get_object(), typed);
    // The sign is written into the typed length itself, not into a copy: typed was made as 20, is
    // now the parameter's object and reads -20.
    EXPECT_DOUBLE_EQ(mm(typed), -20.0);
    EXPECT_DOUBLE_EQ(x_of(c2), 10.0);
    // Applied once more (the end after a regenerate): N equals O, it stays.
    apply({{false, g, typed}}, true);
    // The value and the parameter's object are now the same length. Were the sign applied a second
    // time, -20 would turn into 20 and c2 would jump to the other side of b.
    EXPECT_DOUBLE_EQ(mm(typed), -20.0);
    // -30 typed for -20: the other side; the replaced length keeps its value.
    Zor_object* flipped = length(-30.0);
    apply({{false, g, flipped}}, true);
    // A negative entry means the side opposite to the present one. The parameter held -20, so -30
    // becomes +30 and c2 moves to 30 + 30 = 60.
    EXPECT_DOUBLE_EQ(mm(flipped), 30.0);
    EXPECT_DOUBLE_EQ(mm(typed), -20.0);
    EXPECT_DOUBLE_EQ(mm(held), -20.0);
    EXPECT_DOUBLE_EQ(x_of(c2), 60.0);
}

TEST_F(V2uru_profile_adjust, TheValueOfADimensionIsFoundOnlyForItsOwnElementAndType)
{
    // Starts at a value no call is expected to return, so that both the 5 found and the 0 after a
    // failure are seen to have been written by the function.
    double value = -1;
    obj_par_el_rec* element = nullptr;
    EXPECT_TRUE(v2uru_profile_find_value(length(5.0), e_, &created_, &value, &element));
    EXPECT_DOUBLE_EQ(value, 5.0);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->created, e_);
    // e is linked to a length parameter, so an angle does not fit although the dimension itself is
    // known. A failure also clears both outputs: the element found by the call before must not
    // remain, and the value goes to 0.
    EXPECT_FALSE(v2uru_profile_find_value(angle(0.5), e_, &created_, &value, &element));
    EXPECT_EQ(element, nullptr);
    EXPECT_DOUBLE_EQ(value, 0.0);
    // b is the object whose parameter is linked, not the dimension standing for it; the search
    // goes by the dimension. The next call shows that a missing value is refused even for a known
    // dimension.
    EXPECT_FALSE(v2uru_profile_find_value(length(5.0), b_, &created_, &value, &element));
    EXPECT_FALSE(v2uru_profile_find_value(nullptr, e_, &created_, &value, &element));
}

}  // namespace

namespace {

// The show items of the constructions' values made into dimensions.
class V2uru_profile_show : public V2uru_profile_adjust {
protected:
    void SetUp() override
    {
        // The profile and its points must exist before the command is prepared. The runs below get
        // this command but write to a list owned by the test, not to the command's own parameter.
        V2uru_profile_adjust::SetUp();
        command_ = dbm_prepare_action(basket(), &n_v2uru_adjust_profile, 0, true, nullptr, false);
        ASSERT_NE(command_, nullptr);
    }
    // The item a construction's show routine hands over for its value.
    static show_info_rec item(int code, Zor_object* other, Zor_object* reference, double value,
                              const void* data1 = nullptr)
    {
        // Fills in the fields the tests vary and leaves the viewport and the second data pointer
        // null. An item that needs the second pointer, such as the one for a parallel, has to be
        // set by hand.
        show_info_rec r;
        r.init(nullptr);
        r.set(0, nullptr, code, other, reference, value, data1, nullptr);
        return r;
    }
    std::vector<Zor_object*> dimensions() const
    {
        std::vector<Zor_object*> out;
        // The elements form a chain in which each one owns the next, so the walk uses plain
        // pointers and must not outlive the list.
        for (const obj_par_el_rec* e = shown_.first_element(); e != nullptr; e = e->next.get())
            out.push_back(e->created);
        return out;
    }
    Zor_object* search_origin() const
    {
        Zor_object* found = nullptr;
        // The origin has no name in the program and is recognised by the action that made it. The
        // callback does not end the traversal, so the last match would win, and without a match
        // the result is null.
        basket()->traverse_by_type(&n_d2con_point, [](Zor_object* o, void* data) {
            if (o->get_is_created_by() != nullptr && o->get_is_created_by()->get_node() == &n_d2con_point_origin)
                *static_cast<Zor_object**>(data) = o;
        }, &found);
        return found;
    }
    Zor_action* command_ = nullptr;
    V2uru_obj_par_obj_rec shown_;
};

TEST_F(V2uru_profile_show, AnOffsetBecomesADistanceDimensionThatMeasuresIt)
{
    // The program does not name a, so it is reached through the parameter from which b is placed.
    Zor_object* a = b_->get_is_created_by()->find_par(&n_d2con_point_relative_p)->get_object();
    {
        V2uru_profile_run run(command_, nullptr, &shown_);
        // Must come before the items: it says which object, action and parameter the following
        // items belong to. The element made is then recorded under this parameter, as the last
        // check of the test shows.
        run.set_shown(b_, b_->get_is_created_by(), dx_of(b_));
        // The last argument gives the kind of item: these tests use 0 for distances, 1 for angles
        // and 2 for a radius.
        run.show_item(item(0, b_, a, 30.0), 0);
        // The same parameter again: no second dimension.
        run.show_item(item(0, b_, a, 30.0), 0);
        // A length along an element gives none and is no failure.
        run.show_item(item(10, b_, a, 5.0), 0);
        // Reports failures only. Leaving out a repeated parameter or a code that gives no
        // dimension keeps it true.
        EXPECT_TRUE(run.all_created());
    }
    const std::vector<Zor_object*> made = dimensions();
    // Three items were handed over and one dimension came out. The list belongs to the fixture, so
    // it can be read after the run has ended with its block.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(norm_of(made[0]), 30.0);
    // The horizontal offset keeps its sign through the construction.
    Zor_object* pre = nullptr;
    // An offset of -30 would show as 30 as well. Sharing the blank pre marks the dimension, so
    // that a value typed for it later gets the sign from the parameter.
    ASSERT_TRUE(made[0]->GET_PROPERTY(&n_v2uru_measure_pre, pre));
    EXPECT_EQ(pre, v2uru_profile_blank_pre());
    EXPECT_EQ(made[0]->get_is_created_by()->get_node(), &n_v2uru_measure_plc1plc2);
    EXPECT_EQ(shown_.first_element()->parameter, dx_of(b_));
}

TEST_F(V2uru_profile_show, TheDistanceOfAParallelIsMeasuredBetweenTheTwoLines)
{
    // The base runs 40 units along y = 50 and the parallel lies 8 beside it, so the distance
    // between the two lines must give back the length parameter.
    run_program(again + R"kex(base = seg(pt(0, 50), pt(40, 50))
name(base, "base")
par = line_parallellength(zl, {"solid", 0.5}, "is_limited", base, len(8), "lineleft")
name(par, "par")
)kex");
    Zor_object* parallel = object_named("par");
    ASSERT_NE(parallel, nullptr);
    {
        V2uru_profile_run run(command_, nullptr, &shown_);
        run.set_shown(parallel, parallel->get_is_created_by(),
                      parallel->get_is_created_by()->find_par(&n_d2con_line_parallellengt_le));
        show_info_rec r;
        r.init(nullptr);
        // Here neither end is a point: both point arguments are null and the two lines travel in
        // the data pointers, the base first and the parallel second.
        r.set(0, nullptr, 6, nullptr, nullptr, 8.0, object_named("base"), parallel);
        run.show_item(r, 0);
        EXPECT_TRUE(run.all_created());
    }
    const std::vector<Zor_object*> made = dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(norm_of(made[0]), 8.0, 1e-9);
}

TEST_F(V2uru_profile_show, TheAngleOfAPointOnACircleOrAnEllipseIsMeasuredAtItsCentre)
{
    // Seen from the centre of k at the origin, q at (5, 5) lies at atan(5 / 5) = 45 degrees. The
    // first axis of the ellipse is turned by the 30 degrees given to it.
    run_program(again + R"kex(k = circle_centerradius(zl, {"solid", 0.5}, "no_axes", pt(0, 0), len(10))
name(k, "k")
q = pt(5, 5)
name(q, "q")
el = ellips_angle2lengths(zl, {"solid", 0.5}, "no_axes", pt(60, 0), angle_absolute(30), len(20), len(6))
name(el, "el")
)kex");
    struct Case {
        const char* what;
        int code;
        const char* element;
        const char* other;
        double degrees;
    };
    const Case cases[] = {
        {"the point seen from the circle's centre", 15, "k", "q", 45.0},
        {"the ellipse's first axis", 14, "el", nullptr, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list for each case, because an element already recorded for the same parameter
        // would keep the next item from getting a dimension.
        V2uru_obj_par_obj_rec made;
        {
            V2uru_profile_run run(command_, nullptr, &made);
            // The items are not about c. Its offset only serves as the parameter the dimension is
            // recorded under.
            run.set_shown(c_, c_->get_is_created_by(), dx_of(c_));
            // The item passes no reference point and a value of 0, so the angle has to come from
            // the element in the data pointer and, for the circle, from the other point.
            run.show_item(item(c.code, c.other != nullptr ? object_named(c.other) : nullptr, nullptr, 0.0,
                               object_named(c.element)),
                          1);
            EXPECT_TRUE(run.all_created());
        }
        ASSERT_NE(made.first_element(), nullptr);
        auto* m = dynamic_cast<V2uru_measure*>(made.first_element()->created);
        ASSERT_TRUE(m != nullptr && m->eval());
        EXPECT_NEAR(m->record()->norm * 180.0 / 3.141592653589793, c.degrees, 1e-6);
    }
}

TEST_F(V2uru_profile_show, AnAngleBecomesAnAngleDimensionAndCoincidingPointsNone)
{
    Zor_object* a = b_->get_is_created_by()->find_par(&n_d2con_point_relative_p)->get_object();
    {
        V2uru_profile_run run(command_, nullptr, &shown_);
        run.set_shown(c_, c_->get_is_created_by(), dx_of(c_));
        // The direction from a to c, 90 units long.
        const GDGVector towards{30.0, 40.0, 0.0};
        run.show_item(item(16, nullptr, a, 0.0, &towards), 1);
        EXPECT_TRUE(run.all_created());
    }
    std::vector<Zor_object*> made = dimensions();
    ASSERT_EQ(made.size(), 1u);
    // A direction is turned into an angle at three points, so the run has to supply points on the
    // legs besides the vertex a.
    EXPECT_EQ(made[0]->get_is_created_by()->get_node(), &n_v2uru_measure_angle3poin);
    auto* m = dynamic_cast<V2uru_measure*>(made[0]);
    ASSERT_TRUE(m != nullptr && m->eval());
    // The direction (30, 40) gives atan(40 / 30) = 53.13 degrees from the horizontal, although the
    // value passed in the item was 0.
    EXPECT_NEAR(m->record()->norm * 180.0 / 3.141592653589793, 53.130102354, 1e-6);

    // A vector of no length: the points coincide, nothing is made.
    V2uru_obj_par_obj_rec none;
    {
        // A list of its own, since c's offset already has an element in shown_ and the item would
        // be left out as a repetition whatever its vector.
        V2uru_profile_run run(command_, nullptr, &none);
        run.set_shown(c_, c_->get_is_created_by(), dx_of(c_));
        const GDGVector zero{0.0, 0.0, 0.0};
        run.show_item(item(16, nullptr, a, 0.0, &zero), 1);
        // No angle can be measured without a direction, yet this is not reported as a failure.
        EXPECT_TRUE(run.all_created());
    }
    EXPECT_EQ(none.first_element(), nullptr);
}

}  // namespace

namespace {

// For code 13 the angle comes from two points: q to r is (30, 30), so 45 degrees, and q to t is
// (0, 30), the vertical case without a finite slope. For code 17 it comes from the value, where
// 0.5 radians is about 28.65 degrees.
TEST_F(V2uru_profile_show, TheAngleCodesAtAPointMeasureFromTheHorizontalOrFromTheOriginsAxis)
{
    run_program(again + R"kex(q = pt(20, 20)
name(q, "q")
r = pt(50, 50)
name(r, "r")
t = pt(20, 50)
name(t, "t")
)kex");
    Zor_object* origin = search_origin();
    ASSERT_NE(origin, nullptr);
    struct Case {
        const char* what;
        int code;
        const char* vertex;  // none: the origin
        const char* other;
        double value;
        double degrees;
    };
    const Case cases[] = {
        {"the other point seen from the reference point", 13, "q", "r", 0.0, 45.0},
        {"the other point above the reference point", 13, "q", "t", 0.0, 90.0},
        {"a turn at a point", 17, "q", nullptr, 0.5, 0.5 * 180.0 / 3.141592653589793},
        {"a turn at the origin, from its axis", 17, nullptr, nullptr, 0.5, 0.5 * 180.0 / 3.141592653589793},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V2uru_obj_par_obj_rec made;
        {
            V2uru_profile_run run(command_, nullptr, &made);
            run.set_shown(c_, c_->get_is_created_by(), dx_of(c_));
            // A case without a vertex name stands for the origin, which has no name to be looked
            // up by.
            Zor_object* vertex = c.vertex != nullptr ? object_named(c.vertex) : origin;
            run.show_item(item(c.code, c.other != nullptr ? object_named(c.other) : nullptr, vertex, c.value), 1);
            EXPECT_TRUE(run.all_created());
        }
        ASSERT_NE(made.first_element(), nullptr);
        auto* m = dynamic_cast<V2uru_measure*>(made.first_element()->created);
        ASSERT_TRUE(m != nullptr && m->eval());
        EXPECT_EQ(m->get_is_created_by()->get_node(), &n_v2uru_measure_angle3poin);
        EXPECT_NEAR(m->record()->norm * 180.0 / 3.141592653589793, c.degrees, 1e-6);
        // The helpers are the constructions made for this dimension. They have to be recorded with
        // it, because the command deletes or keeps them together with the dimension.
        EXPECT_FALSE(made.first_element()->helpers.empty()) << "its leg points go with it";
    }
}

TEST_F(V2uru_profile_show, ARadiusBecomesARadiusDimensionOfTheArc)
{
    run_program(again + R"kex(k = circ(10, 10, 12)
name(k, "k")
)kex");
    Zor_object* arc = object_named("k");
    ASSERT_NE(arc, nullptr);
    {
        V2uru_profile_run run(command_, nullptr, &shown_);
        run.set_shown(arc, arc->get_is_created_by(),
                      arc->get_is_created_by()->find_par(&n_d2con_circle_centerradiu_r));
        show_info_rec r;
        r.init(nullptr);
        // A radius item carries only the arc: no code, no points and no value. The 12 expected
        // below must therefore be measured on the arc itself.
        r.set_object(0, nullptr, arc);
        run.show_item(r, 2);
        EXPECT_TRUE(run.all_created());
    }
    const std::vector<Zor_object*> made = dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->get_is_created_by()->get_node(), &n_v2uru_measure_radiusofse);
    EXPECT_NEAR(norm_of(made[0]), 12.0, 1e-9);
}

TEST_F(V2uru_profile_show, AnItemThatGivesNoDimensionLeavesNoConstructionBehind)
{
    // The start-up world turned by 0 at its origin: both legs would lie on
    // the axis.
    const std::size_t before = live_constructions();
    {
        V2uru_profile_run run(command_, nullptr, &shown_);
        run.set_shown(c_, c_->get_is_created_by(), dx_of(c_));
        // A turn of 0 puts the second leg on the first, so no angle dimension can result. Leg
        // points built before this is noticed have to be removed again.
        run.show_item(item(17, nullptr, search_origin(), 0.0), 1);
        EXPECT_TRUE(run.all_created());
    }
    // Needed beside the count below, which leaves dimensions out and so would not notice one that
    // was made after all.
    EXPECT_TRUE(dimensions().empty());
    EXPECT_EQ(live_constructions(), before) << "its leg points would be a profile's values in the next run";
}

// The command's steps through its hooks, with a dialog that shows the
// active model in its one viewport and hands each relative point's
// offsets over as its show routine does (code 0 and 1 from the point it
// is placed from).
class Offsets_dialog : public V2uru_profile_dialog_interface {
public:
    // A null viewport shows no model. This is what a selection without a viewport runs into.
    bool shows_active_model(Zor_viewport_window* viewport) override { return viewport != nullptr; }
    bool object_shown(Zor_viewport_window*, Zor_object*) override { return true; }
    void traverse_objects(Zor_viewport_window*, dbm_object_visit_fn fn, void* data) override
    {
        // Passes over the objects of the active basket without a type filter, so the caller's
        // function also meets lines and dimensions and has to choose for itself.
        dbm_get_active_basket()->traverse_by_type(nullptr, fn, data);
    }
    void show_par(Zor_par* par, Zor_action* action, Zor_viewport_window* viewport, const Dbm_reason*) override
    {
        // Parameters other than the two offsets of a relative point are passed over, so seg's end
        // points and the like produce no items.
        const bool dx = par->get_node() == &n_d2con_point_relative_dx;
        if (!dx && par->get_node() != &n_d2con_point_relative_dy)
            return;
        Zor_object* from = action->select_obj_par(&n_d2con_point_relative_p);
        const auto* value = dynamic_cast<D23bs_length*>(par->get_object());
        show_info_rec r;
        r.init(nullptr);
        // The point made by the action is the other point, the one it is placed from is the
        // reference, and the value keeps its sign: for c's dy it is -20.
        r.set(0, viewport, dx ? 0 : 1, action->select_result(), from, value->record()->get_value(), nullptr, nullptr);
        r.call_draw();
        // Counts the items handed over, so a test can tell whether the parameters were walked a
        // second time.
        ++shown;
    }
    int shown = 0;
};

// Drives the command the way a dialog does: values are stored in its parameters and the hooks are
// called by hand. The dimensions are read back from the command's created parameter, not from a
// list of the test.
class V2uru_profile_command : public V2uru_profile_adjust {
protected:
    void SetUp() override
    {
        V2uru_profile_adjust::SetUp();
        command_ = dbm_prepare_action(basket(), &n_v2uru_adjust_profile, 0, true, nullptr, false);
        ASSERT_NE(command_, nullptr);
    }
    // The viewport named: a selection in the stand-in viewport.
    void name_viewport()
    {
        // Press and release both name the viewport, as for a pick that begins and ends in the same
        // window.
        Basic_selection_rec vp;
        vp.press.viewport = vp.release.viewport = &viewport_;
        ASSERT_TRUE(command_->store_value_par(&vp, &n_v2uru_adjust_profile_vp));
        // Storing the value only fills the parameter. The parameter's post action is what hides
        // the existing dimensions and makes the new ones.
        command_->find_par(&n_v2uru_adjust_profile_vp)->POST_ACTION(command_, &dbm_pre_or_post_for_dialog);
    }
    const V2uru_obj_par_obj_rec* generated() const
    {
        Zor_par* par = command_->find_par(&n_v2uru_adjust_profile_created);
        // Null when the parameter does not exist yet or holds no list, since the cast of a null
        // value is null too. The walk below then answers an empty vector.
        return par != nullptr ? dynamic_cast<const V2uru_obj_par_obj_rec*>(par->get_value()) : nullptr;
    }
    std::vector<Zor_object*> generated_dimensions() const
    {
        std::vector<Zor_object*> out;
        for (const obj_par_el_rec* e = generated() != nullptr ? generated()->first_element() : nullptr; e != nullptr;
             e = e->next.get())
            out.push_back(e->created);
        return out;
    }
    Offsets_dialog dialog_;
    // Declared after dialog_ and therefore destroyed before it, so the interface is withdrawn
    // while the dialog still exists. As a member it is in place before SetUp prepares the command.
    Zor_scoped_interface<V2uru_profile_dialog_interface> installed_{&dialog_, "test"};
    // Only its address is used, as a viewport that is not null; the dialog compares it with null
    // and passes it on.
    int viewport_ = 0;
    Zor_action* command_ = nullptr;
};

TEST_F(V2uru_profile_command, NamingTheViewportHidesItsDimensionsAndGivesEachOffsetOne)
{
    // Captures what the command prints while it makes the dimensions, because a dimension that
    // failed would be reported only there. The text searched for must match the message letter for
    // letter.
    std::string printed = v2c_printed([&] { name_viewport(); });
    EXPECT_EQ(printed.find("some measures could not been created"), std::string::npos) << printed;
    for (Zor_object* hidden : {d_, e_, object_named("w")})
        EXPECT_TRUE(hidden->deleted_on());
    // a (at the origin), b and c: six offsets, each with a dimension of
    // its value (c lies 20 below b).
    const std::vector<Zor_object*> made = generated_dimensions();
    ASSERT_EQ(made.size(), 6u);
    // The dx and dy of a, b and c in turn. Index 2 is therefore b's offset of 30, which the typed
    // row tests rely on, and the last is c's dy of -20, shown as 20 without its sign.
    const double expected[] = {0.0, 0.0, 30.0, 0.0, 10.0, 20.0};
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_NEAR(norm_of(made[i]), expected[i], 1e-9) << i;
    // Named again (the dialog's own steps): nothing is made twice.
    const int shown = dialog_.shown;
    // The dialog also calls the pre action of the created parameter. With the list already filled,
    // it must neither walk the parameters again nor add elements.
    command_->find_par(&n_v2uru_adjust_profile_created)->PRE_ACTION(command_, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(dialog_.shown, shown);
    EXPECT_EQ(generated_dimensions().size(), 6u);
}

TEST_F(V2uru_profile_command, TheEndRemovesTheGeneratedDimensionsAndBringsTheHiddenBack)
{
    name_viewport();
    // Copied before the execution, so that the check does not depend on what is left in the
    // command's list afterwards.
    const std::vector<Zor_object*> made = generated_dimensions();
    ASSERT_FALSE(made.empty());
    zor_boolean ok = true;
    command_->EXECUTE(ok);
    // Deletion is a mark on the object, which can still be asked for it. The same mark hides d, e
    // and w for a time, and clearing it brings them back.
    for (Zor_object* m : made)
        EXPECT_TRUE(m->deleted_on());
    for (Zor_object* back : {d_, e_, object_named("w")})
        EXPECT_FALSE(back->deleted_on());
}

TEST_F(V2uru_profile_command, CancelledBeforeTheFirstExecutionTheModelIsAsItWas)
{
    name_viewport();
    const std::vector<Zor_object*> made = generated_dimensions();
    // Makes sure the command has not been executed. Its post action called in this state is a
    // cancel, and this has to clean up just as the execution does.
    ASSERT_TRUE(command_->first_exec_on());
    command_->POST_ACTION(&dbm_pre_or_post_for_dialog);
    for (Zor_object* m : made)
        EXPECT_TRUE(m->deleted_on());
    for (Zor_object* back : {d_, e_, object_named("w")})
        EXPECT_FALSE(back->deleted_on());
    EXPECT_DOUBLE_EQ(x_of(c_), 40.0);
}

// One offset of each relative point handed over as a vector from the point
// it is placed from, the other as the offset it is: its dimension needs
// constructions of its own (code 16, an angle: leg points; code 8, a
// distance: the point the vector ends at, placed by plain offsets).
class Vector_dialog : public Offsets_dialog {
public:
    // The node says which offset goes over as a vector and the code says how; the other offset
    // takes the way of the base class.
    Vector_dialog(zor_node_rec* offset, int code) : offset_(offset), code_(code) {}
    void show_par(Zor_par* par, Zor_action* action, Zor_viewport_window* viewport, const Dbm_reason* reason) override
    {
        if (par->get_node() != offset_) {
            Offsets_dialog::show_par(par, action, viewport, reason);
            return;
        }
        const GDGVector towards{3.0, 4.0, 0.0};
        // Codes from 13 up are used for angles in these tests, lower ones for distances. An angle
        // passes no other point, and it must be handed over by call_angle instead of call_draw.
        const bool angle = code_ >= 13;
        show_info_rec r;
        r.init(nullptr);
        r.set(0, viewport, code_, angle ? nullptr : action->select_result(),
              action->select_obj_par(&n_d2con_point_relative_p), 0.0, &towards, nullptr);
        if (angle)
            r.call_angle();
        else
            r.call_draw();
    }

private:
    zor_node_rec* offset_;
    int code_;
};

TEST_F(V2uru_profile_command, TheConstructionsMadeForTheDimensionsGoWithThem)
{
    Vector_dialog angles(&n_d2con_point_relative_dy, 16);
    // Put in place of the fixture's dialog until the test ends. The dialog object is declared
    // first and so outlives its installation.
    const Zor_scoped_interface<V2uru_profile_dialog_interface> installed{&angles, "angles"};
    // Counted once, before both rounds. The second round would therefore also notice a
    // construction left over from the first.
    const std::size_t before = live_constructions();
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "executed");
        Zor_action* command = dbm_prepare_action(basket(), &n_v2uru_adjust_profile, 0, true, nullptr, false);
        ASSERT_NE(command, nullptr);
        Basic_selection_rec vp;
        vp.press.viewport = vp.release.viewport = &viewport_;
        ASSERT_TRUE(command->store_value_par(&vp, &n_v2uru_adjust_profile_vp));
        command->find_par(&n_v2uru_adjust_profile_vp)->POST_ACTION(command, &dbm_pre_or_post_for_dialog);
        // Shows that helpers really were made. Otherwise the equality at the end of the round
        // would hold without anything having been removed.
        ASSERT_GT(live_constructions(), before) << "the angles' leg points";
        if (cancelled) {
            command->POST_ACTION(&dbm_pre_or_post_for_dialog);
        } else {
            zor_boolean ok = true;
            command->EXECUTE(ok);
        }
        EXPECT_EQ(live_constructions(), before) << "a later run would dimension their values";
        EXPECT_DOUBLE_EQ(x_of(c_), 40.0);
    }
}

TEST_F(V2uru_profile_command, KeptDimensionsKeepTheirConstructionsWhichALaterRunDoesNotDimension)
{
    Vector_dialog vectors(&n_d2con_point_relative_dx, 8);
    const Zor_scoped_interface<V2uru_profile_dialog_interface> installed{&vectors, "vectors"};
    // Uses EXPECT throughout, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns the command. The keep value is stored before the viewport
    // is named.
    const auto run = [&](bool keep) {
        Zor_action* command = dbm_prepare_action(basket(), &n_v2uru_adjust_profile, 0, true, nullptr, false);
        EXPECT_NE(command, nullptr);
        Basic_boolean kept;
        kept.data = keep;
        EXPECT_TRUE(command->store_value_par(&kept, &n_v2uru_adjust_profile_keep));
        Basic_selection_rec vp;
        vp.press.viewport = vp.release.viewport = &viewport_;
        EXPECT_TRUE(command->store_value_par(&vp, &n_v2uru_adjust_profile_vp));
        command->find_par(&n_v2uru_adjust_profile_vp)->POST_ACTION(command, &dbm_pre_or_post_for_dialog);
        return command;
    };
    Zor_action* first = run(true);
    std::vector<Zor_object*> dimensions, helpers;
    // Dimensions and helpers are gathered before the execution, as both are asked afterwards
    // whether they are still there.
    for (const obj_par_el_rec* e = v2uru_profile_created(first)->first_element(); e != nullptr; e = e->next.get()) {
        dimensions.push_back(e->created);
        helpers.insert(helpers.end(), e->helpers.begin(), e->helpers.end());
    }
    // With no helpers the loops over them below would pass without checking anything.
    ASSERT_FALSE(helpers.empty()) << "the points the vectors end at";
    zor_boolean ok = true;
    first->EXECUTE(ok);
    ASSERT_TRUE(ok);
    // Closed as the dialog closes it: executed, in the model.
    first->set_flag(flag_first_exec, false);
    basket()->append(first);
    for (Zor_object* o : dimensions)
        EXPECT_FALSE(o->deleted_on()) << "a kept dimension";
    for (Zor_object* o : helpers)
        EXPECT_FALSE(o->deleted_on()) << "what a kept dimension stands on";

    // The next run dimensions the profile's own values only: as many as the
    // first, none of a construction the first made.
    Zor_action* second = run(false);
    std::size_t made = 0;
    for (const obj_par_el_rec* e = v2uru_profile_created(second)->first_element(); e != nullptr; e = e->next.get()) {
        ++made;
        // The element's object is the one whose parameter is dimensioned. If it were a helper, the
        // second run would have taken an end point of a kept dimension for a part of the profile.
        for (Zor_object* h : helpers)
            EXPECT_NE(e->object, h) << "a dimension of a kept dimension's construction";
    }
    EXPECT_EQ(made, dimensions.size());
    // The second run hid the kept dimensions of the first like others in the viewport. Cancelling
    // it has to bring them back.
    second->POST_ACTION(&dbm_pre_or_post_for_dialog);
    for (Zor_object* o : dimensions)
        EXPECT_FALSE(o->deleted_on()) << "brought back after the second run";
}

TEST_F(V2uru_profile_command, KeptDimensionsStayAndANamelessViewportDoesNothing)
{
    name_viewport();
    Basic_boolean keep;
    keep.data = true;
    // Stored after the dimensions were made, unlike in the test above: the choice counts when the
    // command is executed, not when it generates.
    ASSERT_TRUE(command_->store_value_par(&keep, &n_v2uru_adjust_profile_keep));
    const std::vector<Zor_object*> made = generated_dimensions();
    zor_boolean ok = true;
    command_->EXECUTE(ok);
    for (Zor_object* m : made)
        EXPECT_FALSE(m->deleted_on());

    // A selection without a viewport: nothing hidden, nothing made.
    Zor_action* other = dbm_prepare_action(basket(), &n_v2uru_adjust_profile, 0, true, nullptr, false);
    Basic_selection_rec none;
    ASSERT_TRUE(other->store_value_par(&none, &n_v2uru_adjust_profile_vp));
    other->find_par(&n_v2uru_adjust_profile_vp)->POST_ACTION(other, &dbm_pre_or_post_for_dialog);
    Zor_par* created = other->find_par(&n_v2uru_adjust_profile_created);
    // Both a missing parameter and one without a value are accepted; what matters is that no list
    // was filled.
    EXPECT_FALSE(created != nullptr && created->is_set());
}

}  // namespace

namespace {

// A row typed in the command: the dimension picked, then its alternative.
class V2uru_profile_typed_row : public V2uru_profile_command {
protected:
    // The schema's nodes are shared by the whole test program, so a mark left on them would hide a
    // branch in later tests.
    void TearDown() override
    {
        // The offered branch is a mark on the schema's nodes.
        for (zor_node_rec* n : {&n_v2uru_adjust_profile_s_ss_ssa_ssal, &n_v2uru_adjust_profile_s_ss_ssa_ssaa})
            n->codeset &= ~att_par_implicit;
        V2uru_profile_command::TearDown();
    }
    // A new row of the star with its dimension; answers its alternative.
    Zor_par* row_with(Zor_object* measure)
    {
        // Builds the row as the dialog would: a new row from the schema node, appended to the star
        // first, then filled with the dimension. The alternative is returned unresolved, or null
        // if the row has none.
        auto* star = static_cast<Zor_star*>(command_->find_par(&n_v2uru_adjust_profile_s));
        Zor_par* row = dbm_prepare_par(&n_v2uru_adjust_profile_s_ss, false, command_);
        star->append_par(row);
        Zor_par* alternative = nullptr;
        for (Zor_par* p = static_cast<Zor_sequence*>(row)->first(); p != nullptr; p = p->get_next()) {
            if (p->get_node() == &n_v2uru_adjust_profile_s_ss_ssm) {
                EXPECT_TRUE(p->set_object(measure));
            }
            if (p->get_node() == &n_v2uru_adjust_profile_s_ss_ssa)
                alternative = p;
        }
        return alternative;
    }
    // A branch marked as implicit is not offered, so the mark has the opposite sense of the
    // answer.
    static bool offered(zor_node_rec* node) { return !dbm_node_has_attribute(node, att_par_implicit); }
};

TEST_F(V2uru_profile_typed_row, OnlyTheBranchThatFitsTheDimensionIsOffered)
{
    name_viewport();
    // The third generated dimension is b's dx of 30, a distance, so the length branch must be the
    // one offered.
    Zor_par* alternative = row_with(generated_dimensions()[2]);
    ASSERT_NE(alternative, nullptr);
    v2uru_profile_offer_alternative(alternative, command_, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(offered(&n_v2uru_adjust_profile_s_ss_ssa_ssal));
    EXPECT_FALSE(offered(&n_v2uru_adjust_profile_s_ss_ssa_ssaa));

    // An angle dimension of the row: the angle branch.
    Zor_object* a = b_->get_is_created_by()->find_par(&n_d2con_point_relative_p)->get_object();
    V2uru_obj_par_obj_rec angles;
    {
        V2uru_profile_run run(command_, nullptr, &angles);
        run.set_shown(c_, c_->get_is_created_by(), dx_of(c_));
        const GDGVector towards{30.0, 40.0, 0.0};
        show_info_rec r;
        r.init(nullptr);
        r.set(0, nullptr, 16, nullptr, a, 0.0, &towards, nullptr);
        run.show_item(r, 1);
    }
    ASSERT_NE(angles.first_element(), nullptr);
    Zor_par* second = row_with(angles.first_element()->created);
    v2uru_profile_offer_alternative(second, command_, &dbm_pre_or_post_for_dialog);
    // Both marks have to change: the length branch is hidden and the angle branch, hidden by the
    // call before, is released again.
    EXPECT_FALSE(offered(&n_v2uru_adjust_profile_s_ss_ssa_ssal));
    EXPECT_TRUE(offered(&n_v2uru_adjust_profile_s_ss_ssa_ssaa));
    // A script's call changes nothing.
    v2uru_profile_offer_alternative(alternative, command_, &dbm_pre_or_post_for_kex);
    // The row passed is the one with the distance. Had the call taken effect, the length branch
    // would be offered and this one hidden.
    EXPECT_TRUE(offered(&n_v2uru_adjust_profile_s_ss_ssa_ssaa));
}

TEST_F(V2uru_profile_typed_row, ANumberTypedShowsAsTheDimensionsUnderlinedValueAndStartsTheNextRow)
{
    name_viewport();
    Zor_object* dimension = generated_dimensions()[2];  // b's 30
    Zor_par* alternative = row_with(dimension);
    // Choosing the branch replaces the open alternative by a length parameter, which can then take
    // the typed value.
    Zor_par* length_branch = alternative->resolve(&n_v2uru_adjust_profile_s_ss_ssa_ssal, command_);
    ASSERT_NE(length_branch, nullptr);
    ASSERT_TRUE(length_branch->set_object(length(47.0)));
    v2uru_profile_preview_value(length_branch, command_, &dbm_pre_or_post_for_dialog);
    auto* m = dynamic_cast<V2uru_measure*>(dimension);
    ASSERT_TRUE(m->eval());
    EXPECT_EQ(m->record()->control.box, 1u);
    // The typed number is put into the dimension's display control, so the drawing shows 47 while
    // the geometry still measures 30.
    EXPECT_DOUBLE_EQ(m->record()->control.real_measure, 47.0);
    // Nothing is applied yet.
    EXPECT_DOUBLE_EQ(x_of(b_), 30.0);

    // The dimension picked again: the new length starts at the typed 47.
    Zor_par* again = row_with(dimension)->resolve(&n_v2uru_adjust_profile_s_ss_ssa_ssal, command_);
    ASSERT_NE(again, nullptr);
    // Set to 0 first, so that the 47 read below can only have come from the parameter's
    // initialisation.
    ASSERT_TRUE(again->set_object(length(0.0)));
    again->INIT_OBJ_PAR(command_);
    EXPECT_DOUBLE_EQ(mm(again->get_object()), 47.0);
}

}  // namespace
