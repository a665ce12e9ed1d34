// The records' script attributes: what the getters give, and setters that
// only check the offered value's type.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
// Gives an attribute as text; a missing one gets a text of its own, so a failed comparison shows
// which of the two went wrong.
std::string attribute(Zor_value* value, const char* type, const char* name)
{
    Kex_symbol_rec result;
    if (!rec_get_attribute(value, type, name, &result))
        return "no attribute";
    return rec_text(&result);
}

// Starts from NAN, so a missing attribute or a value that is not a number fails the comparison,
// since NAN is neither equal nor near to anything.
double real_attribute(Zor_value* value, const char* type, const char* name)
{
    Kex_symbol_rec result;
    double v = NAN;
    if (rec_get_attribute(value, type, name, &result))
        kex_read_real(&result, &v);
    return v;
}
}  // namespace

TEST(D2con_attributes, ALineFrom00To34GivesItsLengthEquationAngleAndMidlineEnds)
{
    rec_register();
    D2con_line_rec l;
    l.set_two_points(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
    const char* type = "D2con_line_rec";
    const struct {
        int16_t constr_type;
        const char* name;
        double expected;
    } cases[] = {
        {1, "length", 5.0}, {1, "ax", -0.8},  {1, "by", 0.6},  {1, "ct", 0.0},   {1, "angle", std::atan2(4.0, 3.0)},
        {1, "x1m", 0.0},    {1, "y1m", 0.0},  {1, "x2m", 3.0}, {1, "y2m", 4.0},  {2, "x1m", -2.1},
        {2, "y1m", -2.8},   {2, "x2m", 5.1},  {2, "y2m", 6.8}, {2, "x1", 0.0},   {2, "y2", 4.0},
        {0, "thickness", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of constr_type " + std::to_string(c.constr_type));
        l.constr_type = c.constr_type;
        EXPECT_NEAR(real_attribute(&l, type, c.name), c.expected, 1e-12);
    }
    // A line off the origin has a constant term.
    D2con_line_rec off;
    // The normal is (0, 1) and the points have y = 1, so 0 * x + 1 * y + ct = 0 gives ct = -1.
    off.set_two_points(GDGVector(0, 1, 0), GDGVector(1, 1, 0));
    EXPECT_NEAR(real_attribute(&off, type, "ct"), -1.0, 1e-12);
}

TEST(D2con_attributes, ALineNamesItsLimitationAndLeavesTheCellForAnUnknownOne)
{
    rec_register();
    D2con_line_rec l;
    l.set_two_points(GDGVector(0, 0, 0), GDGVector(1, 0, 0));
    // The index is the constr_type; the inner quotation marks come from rec_text(), which puts
    // them round a string value.
    const char* names[] = {"\"not_limited\"", "\"is_limited\"", "\"is_midline\""};
    for (int16_t t = 0; t < 3; ++t) {
        l.constr_type = t;
        EXPECT_EQ(attribute(&l, "D2con_line_rec", "constr_type"), names[t]);
    }
    l.constr_type = 5;
    // The getter answers true for the unknown type 5 but writes nothing, so the cell is filled
    // beforehand to make that visible.
    Kex_symbol_rec result = rec_string("untouched");
    ASSERT_TRUE(rec_get_attribute(&l, "D2con_line_rec", "constr_type", &result));
    EXPECT_EQ(rec_text(&result), "\"untouched\"");
    // The world attribute too leaves the cell without world.
    result = rec_integer(3);
    ASSERT_TRUE(rec_get_attribute(&l, "D2con_line_rec", "world", &result));
    EXPECT_EQ(rec_text(&result), "3");
    EXPECT_EQ(attribute(&l, "D2con_line_rec", "style"), "1");
}

TEST(D2con_attributes, TheMidlineOvershootIsTheModulesSetting)
{
    rec_register();
    // Static, because a member function of a local class cannot use an automatic variable of the
    // enclosing function.
    static double overshoot = 3.5;
    struct Overshoot : D2con_values_core_interface {
        double midline_overshoot() override { return overshoot; }
    } core;
    // Declared after core and so destroyed before it, which keeps the interface alive as long as
    // it is installed.
    const Zor_scoped_interface<D2con_values_core_interface> installed(&core, "test");
    D2con_line_rec l;
    l.set_two_points(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
    l.constr_type = line_rec::is_midline;
    // Changed after the interface was installed: the getter must ask for the overshoot at each
    // query. It gives 0 - 10 * 0.6 = -6.
    overshoot = 10;
    EXPECT_NEAR(real_attribute(&l, "D2con_line_rec", "x1m"), -6.0, 1e-12);
    overshoot = 3.5;
}

// The geometric records are read-only from scripts: a setter checks the
// offered value's type and leaves the record alone.
TEST(D2con_attributes, SettersOfTheGeometricRecordsOnlyCheckTheType)
{
    rec_register();
    Rec_world world;
    D2con_point_rec p;
    p.set_point(GDGVector(1, 2, 0));
    D2con_line_rec l;
    l.set_two_points(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
    D2con_world_rec w;
    // The constr_type is offered as its name and refused as a number, although the field is an
    // integer; a length may be offered as an integer. What accepted tells is the type check, not
    // that something was stored.
    const struct {
        Zor_value* record;
        const char* type;
        const char* name;
        Kex_symbol_rec offered;
        bool accepted;
    } cases[] = {
        {&p, "D2con_point_rec", "x", rec_real(9), true},
        {&p, "D2con_point_rec", "x", rec_string("9"), false},
        {&p, "D2con_point_rec", "world", rec_object(&world), true},
        {&l, "D2con_line_rec", "length", rec_integer(2), true},
        {&l, "D2con_line_rec", "constr_type", rec_string("is_midline"), true},
        {&l, "D2con_line_rec", "constr_type", rec_integer(2), false},
        {&w, "D2con_world_rec", "rotated", rec_boolean(true), true},
        {&w, "D2con_world_rec", "scale", rec_boolean(true), false},
    };
    // Taken by value, so that the setter gets the address of a cell that is not const.
    for (auto c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.name);
        EXPECT_EQ(rec_set_attribute(c.record, c.type, c.name, &c.offered), c.accepted);
    }
    EXPECT_EQ(p.x, 1.0);
    // The world was accepted above, yet the point still has none.
    EXPECT_EQ(p.world, nullptr);
    EXPECT_EQ(l.constr_type, line_rec::is_limited);
    EXPECT_NEAR(l.length(), 5.0, 1e-12);
    EXPECT_FALSE(w.rotated);
    EXPECT_EQ(w.scale, 1.0);
}

TEST(D2con_attributes, PointsAndWorldsGiveTheirCoordinatesAlsoIn3D)
{
    rec_register();
    Rec_transformation placement;
    // The shift by 10 along z is what tells d3_z from the plane's own coordinates, whose z is 0.
    placement.val.set_matrix(GDGMatrixTranslation(GDGVector(0, 0, 10)));
    Rec_world world;
    world.geo.set_origin_and_scale(GDGVector(1, 1, 0), 1);
    world.geo.ske_position_in_3d = &placement;
    D2con_point_rec p;
    p.world = &world;
    p.set_point(GDGVector(4, 5, 0));
    EXPECT_EQ(real_attribute(&p, "D2con_point_rec", "x"), 4.0);
    EXPECT_EQ(real_attribute(&p, "D2con_point_rec", "d3_z"), 10.0);
    EXPECT_EQ(real_attribute(&p, "D2con_point_rec", "d3_y"), 5.0);
    EXPECT_EQ(attribute(&p, "D2con_point_rec", "world"), "object");
    EXPECT_EQ(real_attribute(&world.geo, "D2con_world_rec", "d3_z"), 10.0);
    EXPECT_EQ(real_attribute(&world.geo, "D2con_world_rec", "x"), 1.0);
    EXPECT_EQ(attribute(&world.geo, "D2con_world_rec", "ske_position_in_3d"), "object");
    EXPECT_EQ(attribute(&world.geo, "D2con_world_rec", "rotated"), "false");

    // A special world's points are relative to its origin, in its axis scales.
    placement.val.set_tsf_flag(D2con_transform_rec::flag_relative, true);
    world.geo.scale_x = 2;
    // scale_x was set directly, so the world is updated before the point is asked again.
    world.geo.update();
    EXPECT_EQ(real_attribute(&p, "D2con_point_rec", "d3_x"), 2.5);
    EXPECT_EQ(real_attribute(&p, "D2con_point_rec", "d3_y"), 5.0);
}

TEST(D2con_attributes, TheTransformationAttributesAreFixed)
{
    rec_register();
    Rec_world owner;
    D2con_transform_rec t;
    t.owner = &owner;
    // The flag and the owner are set to values that differ from the answers, so the test would
    // notice a getter that read them.
    t.set_tsf_flag(D2con_transform_rec::flag_active, true);
    EXPECT_EQ(attribute(&t, "D2con_transform_rec", "active"), "false");
    EXPECT_EQ(attribute(&t, "D2con_transform_rec", "used_by"), "null");
}
