// What the records share: the comparison frame, the drawable part and its
// validity check, and the few operations of the small records.

#include "rec_fixture.h"

#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_globals_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "d2con_values/v_var_rec.h"
#include "d2con_values/v_vp_options_rec.h"

#include "model_file/fil_repair.h"

#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The operands are held as Zor_value, so the class of the left one decides which comparison runs
// and which name is printed: a point against a line names the point, a line against a point names
// the line.
TEST(D2con_records, RecordsOfAnotherClassAreReportedAndUnequal)
{
    rec_register();
    D2con_point_rec point;
    D2con_line_rec line;
    D2con_doubleint ints;
    const struct {
        Zor_value* self;
        Zor_value* other;
        const char* message;
    } cases[] = {
        {&point, &line, "illegal argument for operator == of value D2con_point_rec"},
        {&line, &point, "illegal argument for operator == of value D2con_line_rec"},
        {&ints, &point, "illegal argument for operator == of value D2con_doubleint"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message left from the case before cannot satisfy the
        // search.
        Rec_capture printed;
        EXPECT_FALSE(*c.self == *c.other);
        EXPECT_NE(printed.text.find(c.message), std::string::npos) << printed.text;
    }
    Rec_capture printed;
    EXPECT_TRUE(point == point);
    EXPECT_EQ(printed.text, "");
}

TEST(D2con_records, LinesCompareByStartAndDirectionPointsAlsoByTheirPlacement)
{
    rec_register();
    D2con_line_rec a, b;
    a.set_two_points(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
    b.set_two_points(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
    a.constr_type = 0;
    b.constr_type = 2;
    EXPECT_TRUE(a == b);
    // The same segment run backwards: start (3, 4, 0) and direction (-3, -4, 0) instead of (0, 0,
    // 0) and (3, 4, 0). The lines are unequal although they cover the same points.
    b.set_two_points(GDGVector(3, 4, 0), GDGVector(0, 0, 0));
    EXPECT_FALSE(a == b);

    Rec_transformation up, down;
    Rec_world w1, w2;
    w1.geo.ske_position_in_3d = &up;
    w2.geo.ske_position_in_3d = &down;
    D2con_point_rec p, q;
    p.set_point(GDGVector(1, 1, 0));
    q.set_point(GDGVector(1, 1, 0));
    p.world = &w1;
    // Only p has a world here, so there is no second placement to compare with and the equal
    // coordinates decide.
    EXPECT_TRUE(p == q);
    q.world = &w2;
    EXPECT_FALSE(p == q);
    w2.geo.ske_position_in_3d = &up;
    // The points still lie in two different worlds; sharing the placement is enough to make them
    // equal.
    EXPECT_TRUE(p == q);
}

TEST(D2con_records, TheDrawablePartStartsEmptyAndCopiesPartByPart)
{
    rec_register();
    D2con_line_rec l;
    EXPECT_EQ(l.flags, 0u);
    EXPECT_EQ(l.color, 0x01000000u);
    EXPECT_EQ(l.world, nullptr);
    Rec_world world;
    D2con_line_rec source;
    source.world = &world;
    source.set_flags(0x80 | 0x10, true);
    source.color = 3;
    source.set_two_points(GDGVector(1, 0, 0), GDGVector(2, 0, 0));
    source.constr_type = 2;
    l.COPY(&source, 0);
    EXPECT_EQ(l.world, &world);
    EXPECT_EQ(l.flags, 0x90u);
    EXPECT_EQ(l.constr_type, 2);
    // A geometry assignment takes the world and three of the flags only.
    D2con_line_rec g;
    g.set_flags(0x10 | 0x400, true);
    g.color = 9;
    g.constr_type = 0;
    // Before the call g has the flags 0x410 and source has 0x90. The result 0x90 shows that 0x400
    // is cleared because source lacks it and that 0x80 is taken over. Colour 9 and kind 0 stay,
    // while COPY above brought the kind 2 along.
    g.assign_geometry(source);
    EXPECT_EQ(g.flags, 0x90u);
    EXPECT_EQ(g.color, 9u);
    EXPECT_EQ(g.constr_type, 0);
    EXPECT_EQ(g.world, &world);
    // FIND_OBJECT reports the world and the z object.
    std::vector<Zor_object**> found;
    source.z_object = &world;
    source.FIND_OBJECT([](Zor_object** r, void* d) { static_cast<std::vector<Zor_object**>*>(d)->push_back(r); },
                       &found);
    // What is reported are the addresses of the members, not the objects they point to, so a
    // callback can redirect a reference. The world comes before the z object.
    EXPECT_EQ(found, (std::vector<Zor_object**>{&source.world, &source.z_object}));
}

TEST(D2con_records, OutsideRepairModeTheCheckAnswersWhetherTheWorldIsSet)
{
    rec_register();
    // The repair switch is global and other tests turn it on, so this test sets it itself.
    fut_repair_model = false;
    Rec_world world;
    Rec_other object;
    D2con_point_rec p;
    // Outside repair mode the first argument makes no difference: either way the world alone
    // decides, nothing is printed and the object is not marked.
    for (bool flag : {true, false}) {
        Rec_capture printed;
        EXPECT_FALSE(p.check(flag, &object));
        p.world = &world;
        EXPECT_TRUE(p.check(flag, &object));
        p.world = nullptr;
        EXPECT_EQ(printed.text, "");
        EXPECT_FALSE(object.deleted_on());
    }
}

TEST(D2con_records, InRepairModeAnElementWithoutWorldIsRenamedAndMarkedDeleted)
{
    rec_register();
    fut_repair_model = true;
    fut_repair_mode = 0;
    Rec_other object;
    D2con_point_rec p;
    {
        Rec_capture printed;
        // The answer stays false although the object is renamed and marked, so a caller still has
        // to treat the element as invalid.
        EXPECT_FALSE(p.check(true, &object));
        EXPECT_TRUE(object.deleted_on());
        ASSERT_NE(object.get_name(), nullptr);
        const std::string name = object.get_name();
        // A search with rfind from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(name.rfind("Invalid_other_", 0), 0u) << name;
        EXPECT_NE(name.find("  Original: "), std::string::npos);
        EXPECT_NE(printed.text.find("There is an invalid D2_drawable object of type \"other\" (\"<absolute>\")"),
                  std::string::npos)
            << printed.text;
    }
    // Once renamed, the element is not reported again.
    Rec_capture printed;
    // Taken after the first check, so only a second report could change it. The answer of the
    // second check is false all the same.
    const int reports = d2con_repair_count();
    EXPECT_FALSE(p.check(true, &object));
    EXPECT_EQ(d2con_repair_count(), reports);
    EXPECT_EQ(printed.text, "");
    fut_repair_model = false;
}

TEST(D2con_records, EnumerationsRunThroughEveryCombinationOfTheFlags)
{
    rec_register();
    // The callbacks are lambdas without captures and reach the text and the record through static
    // variables. These outlive a single run, so the text is cleared before each enumeration.
    static std::string seen;
    static D2con_doubleboolean* two = nullptr;
    D2con_doubleboolean d;
    d.flag1 = true;
    two = &d;
    seen.clear();
    d.enumerate(
        [](void*, void*, void*) {
            seen += two->flag1 ? 'T' : 'F';
            seen += two->flag2 ? 'T' : 'F';
            seen += ' ';
        },
        nullptr, nullptr, nullptr);
    // flag1 changes fastest: TF goes to FF, then flag2 turns on with flag1 back at T, giving TT,
    // and FT comes last. The record keeps this last combination, so a caller who needs the old
    // flags must save them.
    EXPECT_EQ(seen, "TF FF TT FT ");
    EXPECT_FALSE(d.flag1);
    EXPECT_TRUE(d.flag2);

    static D2con_threeboolean* three = nullptr;
    D2con_threeboolean t;
    t.number = 7;
    three = &t;
    seen.clear();
    t.enumerate(
        [](void*, void*, void*) {
            for (bool f : {three->flag1, three->flag2, three->flag3})
                seen += f ? 'T' : 'F';
            seen += ' ';
        },
        nullptr, nullptr, nullptr);
    // Three flags give 2 * 2 * 2 = 8 calls, counted in binary with flag1 as the lowest digit. The
    // number is no part of the enumeration and stays 7.
    EXPECT_EQ(seen, "FFF TFF FTF TTF FFT TFT FTT TTT ");
    EXPECT_EQ(t.number, 7);
}

TEST(D2con_records, TheSmallRecordsCompareTheirMembers)
{
    rec_register();
    D2con_sketch_props_rec a, b;
    a.option1 = 1;
    b.option1 = 2;
    // option1 is 1 here and 2 there and still does not count; a different number does.
    EXPECT_TRUE(a == b);
    b.number = 201;
    EXPECT_FALSE(a == b);
    D2con_doubleint i, j;
    EXPECT_EQ(i.int1, 1);
    EXPECT_TRUE(i == j);
    j.int2 = 0;
    EXPECT_FALSE(i == j);
    D2con_vp_options_rec o, p;
    p.grid_bits = 0x80;  // not a grid bit
    EXPECT_TRUE(o == p);
    p.set_snap_on(1);
    EXPECT_FALSE(o == p);
}

// A grid world of no model (not the active one) does not come along.
TEST(D2con_records, CopiedViewportOptionsDropAGridWorldOfAnotherModel)
{
    rec_register();
    Rec_world world;
    D2con_vp_options_rec source, copy;
    source.set_own_world(1);
    source.set_grid_on(1);
    source.grid_world = &world;
    source.grid_distance = 5;
    copy.COPY(&source, 0);
    // Without its world the copy's own-world switch and its grid are turned off as well. The
    // distance does not depend on the world and comes along.
    EXPECT_FALSE(copy.get_own_world());
    EXPECT_FALSE(copy.get_grid_on());
    EXPECT_EQ(copy.grid_world, nullptr);
    EXPECT_EQ(copy.grid_distance, 5);
    source.set_own_world(0);
    copy.COPY(&source, 0);
    // With the own-world switch off the pointer is copied as it is, so the copy now refers to the
    // same world as its source.
    EXPECT_EQ(copy.grid_world, &world);
}

TEST(D2con_records, TheTransformationsTypeFollowsItsMatrix)
{
    rec_register();
    D2con_transform_rec t;
    t.set_matrix(GDGMatrixTranslation(GDGVector(1, 2, 0)));
    EXPECT_EQ(t.tsf_type, 2);
    // set_matrix has to keep the inverse in step with the matrix: a shift of 1 in x becomes -1
    // there.
    EXPECT_NEAR(t.inverse.m[0][3], -1, 1e-12);
    // A shift of a millionth lies within the tolerance and counts as no transformation, hence type
    // 0.
    t.set_matrix(GDGMatrixTranslation(GDGVector(0.000001, 0, 0)));
    EXPECT_EQ(t.tsf_type, 0);
    D2con_transform_rec u;
    u.set_matrix(GDGMatrix::identity());
    u.tsf_flags = 6;
    // t still holds the tiny shift, while u is the exact identity with other flags. Neither
    // difference counts in the comparison.
    EXPECT_TRUE(t == u);
}

TEST(D2con_records, APickDistanceFollowsTheLimitationOfTheLine)
{
    rec_register();
    Rec_world world;
    world.geo.set_origin_and_scale(GDGVector(0, 0, 0), 2);
    D2con_line_rec l;
    l.world = &world;
    l.set_two_points(GDGVector(0, 0, 0), GDGVector(10, 0, 0));
    const struct {
        int16_t kind;
        bool full_line;
        double vx, vy;  // view coordinates: twice the intern ones
        // The result is in intern units. At scale 2 the view point (10, 2) is (5, 1), one unit
        // beside the segment, and (-6, 0) is (-3, 0), three units before its start. An endless
        // line adds 0.001 to the side distance, 1 + 0.001. For kind 2 the point (-9, 0) is (-4.5,
        // 0), and 4.5 - 3.5 leaves 1. Kind 5 gives 1e300 even one unit beside the line, which puts
        // it out of reach of a pick.
        double expected;
    } cases[] = {
        {1, false, 10, 2, 1.0},          // beside the segment
        {1, false, -6, 0, 3.0},          // before its start
        {0, false, -6, 2, 1.001},        // endless: only the side distance
        {1, true, -6, 2, 1.001},         // the full-line switch
        {2, false, -6, 0, 0.0},          // inside the overshoot of 3.5
        {2, false, -9, 0, 1.0},          // past it
        {5, false, 10, 2, 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.full_line ? " full" : "") + " at " + std::to_string(c.vx));
        l.constr_type = c.kind;
        EXPECT_NEAR(l.distance_to_view_point(c.vx, c.vy, c.full_line), c.expected, 1e-9);
    }
}

TEST(D2con_records, TwoLinesTouchWhereTheyLieOnEachOtherNearThePickedPoint)
{
    rec_register();
    Rec_world world;
    world.geo.set_origin_and_scale(GDGVector(0, 0, 0), 10);
    D2con_line_rec a, b, apart;
    a.world = &world;
    a.set_two_points(GDGVector(0, 0, 0), GDGVector(10, 0, 0));
    b.set_two_points(GDGVector(5, 0, 0), GDGVector(20, 0, 0));
    apart.set_two_points(GDGVector(5, 1, 0), GDGVector(20, 1, 0));
    // The view point (70, 1) is the intern point (7, 0.1); a tolerance of
    // 2 view units is 0.2 in the world, 9 view units are 0.9.
    EXPECT_TRUE(a.coincides_near(b, 70, 1, 2));
    EXPECT_FALSE(a.coincides_near(apart, 70, 1, 2));
    // The line apart runs 1 unit beside a and 0.9 from the picked point. A tolerance of 0.9 is
    // still less than the gap between the lines; 11 view units, or 1.1, cover it.
    EXPECT_FALSE(a.coincides_near(apart, 70, 1, 9));
    EXPECT_TRUE(a.coincides_near(apart, 70, 1, 11));
    D2con_point_rec point;
    EXPECT_FALSE(a.coincides_near(point, 70, 1, 2));
}

TEST(D2con_records, RepairByResolveGivesTheCurrentWorldAndByCleanupListsTheElement)
{
    rec_register();
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static Rec_world* current = nullptr;
    Rec_world world;
    current = &world;
    struct Current_world : D2con_values_core_interface {
        Zor_object* first_world() override { return current; }
    } core;
    const Zor_scoped_interface<D2con_values_core_interface> installed(&core, "test");
    fut_repair_model = true;
    for (int mode : {fut_repair_resolve, fut_repair_cleanup}) {
        SCOPED_TRACE(mode);
        fut_repair_mode = mode;
        // The list is global, so it is emptied before each mode and the count below belongs to
        // this mode alone.
        fil_repair_list().clear();
        Rec_other object;
        D2con_point_rec p;
        Rec_capture printed;
        // Even when resolve supplies the world, this check answers false and the object is marked
        // deleted.
        EXPECT_FALSE(p.check(true, &object));
        EXPECT_TRUE(object.deleted_on());
        EXPECT_EQ(p.world, mode == fut_repair_resolve ? &world : nullptr);
        EXPECT_EQ(fil_repair_list().size(), mode == fut_repair_cleanup ? 1u : 0u);
    }
    fil_repair_list().clear();
    fut_repair_model = false;
    fut_repair_mode = 0;
    // The pointer is static but world is local, so it must not keep the address after the test
    // ends.
    current = nullptr;
}

TEST(D2con_records, VariablesCompareByKindValueAndFormulaAndCopyTheirOwnFormula)
{
    rec_register();
    // Held by pointer so that the record can be destroyed before the copy's formula is looked at.
    auto first = std::make_unique<D2con_var_rec>();
    first->kind = 'l';
    first->value = 2;
    first->var_name = "a";
    first->text_height = 5;
    first->position = GDGVector(10, 20, 0);
    first->expression = "( 2*r )";
    D2con_var_rec copy;
    copy.COPY(first.get(), 0);
    copy.var_name = "b";
    copy.position = GDGVector(-1, -1, 0);
    copy.text_height = 1;
    // Name, position and text height differ by now and do not count.
    EXPECT_TRUE(copy == *first);
    for (auto change : std::vector<void (*)(D2con_var_rec&)>{
             [](D2con_var_rec& v) { v.kind = 'r'; },
             [](D2con_var_rec& v) { v.value = 2.0000000001; },
             [](D2con_var_rec& v) { v.expression = "( 2*s )"; },
             [](D2con_var_rec& v) { v.expression.reset(); },
         }) {
        // A fresh copy for each change makes that change the only difference. The value is
        // compared more sharply than to 1e-10, and a formula never equals a missing one.
        D2con_var_rec other;
        other.COPY(first.get(), 0);
        change(other);
        EXPECT_FALSE(other == *first);
    }
    // The copy's formula outlives the record it came from.
    first.reset();
    EXPECT_EQ(copy.expression, "( 2*r )");

    // The text box: "a = 2" five units high, from the position.
    D2con_var_rec v;
    v.var_name = "a";
    v.value = 2;
    v.text_height = 5;
    v.position = GDGVector(10, 20, 0);
    GDGVector low, high;
    v.box(&low, &high);
    EXPECT_TRUE(low == GDGVector(10, 20, 0));
    EXPECT_DOUBLE_EQ(high.x, 10 + v.text_width());
    EXPECT_DOUBLE_EQ(high.y, 25);
    EXPECT_GT(v.text_width(), 0);
    // Moving a variable moves only its position.
    GDGMatrix shift = GDGMatrix::identity();
    shift.m[0][3] = 3;
    shift.m[1][3] = -4;
    D2con_var_rec moved;
    // The position (10, 20) becomes (10 + 3, 20 - 4) = (13, 16), while name and value are taken
    // over from v.
    moved.transform(v, shift);
    EXPECT_TRUE(moved.position == GDGVector(13, 16, 0));
    EXPECT_EQ(moved.var_name, "a");
    EXPECT_EQ(moved.value, 2);
}
