// The ellipse and spline records and the node vector: their script forms,
// what a refused symbol leaves, their model-file blocks and what their
// readers refuse, and the attributes that measure them.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_spline_rec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds group symbols and file blocks for the curve records, reads them in, and compares fields,
// attributes and what is written back. The refusal tests first fill a record and then look for
// traces of the bad input in it, since a reader that fails halfway could leave a mixture. The
// helpers make the symbols, so a test names just the values it varies. last_status is shared: the
// installed watch writes it, and the ellipse refusal test resets it before a read and compares it
// afterwards.
int last_status = -1;

// Records the statuses that the geometry check is given (from the first
// call on, for the rest of the process).
void watch_geometry_checks()
{
    // A code of 0 lets the shape pass and another code refuses it. Because 0 is a real answer, -1
    // is the mark for no check made.
    struct Watch : D2con_values_core_interface {
        bool geometry_check(int32_t code) override
        {
            last_status = code;
            return code == 0;
        }
    };
    // Static, because the installed object is used after this function has returned.
    static Watch watch;
    d2con_install_values_core(&watch, "test");
    last_status = -1;
}

// A value that is not real comes back as NaN, on which EXPECT_NEAR fails. A caller that does not
// ask for present therefore cannot mistake a missing value for a number.
double real_attribute(Zor_value* value, const char* type, const char* name, bool* present = nullptr)
{
    Kex_symbol_rec result;
    EXPECT_TRUE(rec_get_attribute(value, type, name, &result)) << name;
    const Kex_symbol_rec* c = result.deref();
    const bool is_real = c->type() == symbol_real;
    if (present != nullptr)
        *present = is_real;
    return is_real ? c->get_real_value() : std::nan("");
}

std::string text_attribute(Zor_value* value, const char* type, const char* name)
{
    Kex_symbol_rec result;
    EXPECT_TRUE(rec_get_attribute(value, type, name, &result)) << name;
    return rec_text(&result);
}

Kex_symbol_rec ellipse_symbol(Zor_object* world, double rotation, double a, double b)
{
    return rec_group({rec_object(world), rec_group({rec_real(0), rec_real(0)}), rec_real(rotation), rec_real(a),
                      rec_real(b)});
}

// A cubic with four control points and eight simple knots.
void fill_spline(D2con_spline_rec& s)
{
    s.degree = 3;
    s.start_cond = 2;
    s.end_cond = 5;
    s.chordal = true;
    s.interpolating = false;
    s.param_code = 3;
    // The lists are emptied before they are filled, so calling this on a record that already has a
    // curve does not add to it.
    auto& points = s.edit_points();
    points.clear();
    for (int i = 0; i < 4; ++i)
        points.push_back(GDGHomVector{double(i), double(i * i), 0.0, 1.0});
    auto& knots = s.edit_knots();
    knots.clear();
    // Four points of degree 3 need 4 + 3 + 1 = 8 knots, and here each stands once.
    for (int i = 0; i < 8; ++i)
        knots.push_back(GDGKnot{double(i), 1});
}

// The symbol of a clamped cubic through four points.
Kex_symbol_rec spline_symbol(Zor_object* world, int start, int end, int code)
{
    std::vector<Kex_symbol_rec> points;
    Kex_symbol_rec list = rec_group({rec_integer(4)});
    for (int i = 0; i < 4; ++i) {
        Kex_symbol_rec p = rec_group({rec_real(i), rec_real(i % 2), rec_real(0), rec_real(1)});
        kex_store_group_symbol(&list, &p);
    }
    // Two knot values with a multiplicity of four make the same 4 + 3 + 1 = 8. The fourfold knot
    // at either end clamps the curve to its end points.
    Kex_symbol_rec knots = rec_group({rec_integer(2), rec_group({rec_real(0), rec_integer(4)}),
                                      rec_group({rec_real(1), rec_integer(4)})});
    return rec_group({rec_object(world), list, knots, rec_integer(3), rec_integer(start), rec_integer(end),
                      rec_boolean(true), rec_boolean(false), rec_integer(code)});
}

const Rec_form full_form{false, false, 1, 2};

}  // namespace

TEST(D2con_curve_records, AnEllipseIsReadFromItsCentreRotationAndRadiiAndWrittenBack)
{
    rec_register();
    Rec_world world;
    D2con_ellips_rec e;
    Kex_symbol_rec full = ellipse_symbol(&world, 30, 10, 5);
    ASSERT_TRUE(e.READ_FROM_SYMBOL(&full, &dbm_no_reason));
    EXPECT_EQ(e.world, &world);
    EXPECT_EQ(e.maj_radius, 10.0);
    EXPECT_EQ(e.min_radius, 5.0);
    EXPECT_FALSE(e.arc);
    // The symbol gave 30 degrees; the attribute answers in radians.
    EXPECT_NEAR(real_attribute(&e, "D2con_ellips_rec", "angle"), M_PI / 6, 1e-12);
    EXPECT_EQ(text_attribute(&e, "D2con_ellips_rec", "arc"), "false");
    // A full ellipse has no plain end coordinates and no polar angles.
    for (const char* name : {"x1", "y3", "astart", "sector", "d3_x1"}) {
        bool present = true;
        real_attribute(&e, "D2con_ellips_rec", name, &present);
        EXPECT_FALSE(present) << name;
    }
    // The first point is the end of the major axis: 10 * cos 30 = 8.66025 and 10 * sin 30 = 5.
    EXPECT_EQ(text_attribute(&e, "D2con_ellips_rec", "segments").substr(0, 14), "{{8.66025, 5},");

    Kex_symbol_rec back;
    e.WRITE_TO_SYMBOL(&back, &dbm_no_reason);
    EXPECT_EQ(rec_text(&back), "{object, {0, 0}, 30, 10, 5}");
    D2con_ellips_rec again;
    ASSERT_TRUE(again.READ_FROM_SYMBOL(&back, &dbm_no_reason));
    EXPECT_NEAR(again.frame[0].x, e.frame[0].x, 1e-15);
    EXPECT_NEAR(again.frame[0].y, e.frame[0].y, 1e-15);

    // A quarter arc from the end of the major axis.
    Kex_symbol_rec quarter = rec_group({rec_object(&world), rec_group({rec_real(0), rec_real(0)}), rec_real(0),
                                        rec_real(10), rec_real(5), rec_real(0), rec_real(90)});
    // The two further numbers are a start and a sweep in degrees, and their presence makes the
    // record an arc.
    ASSERT_TRUE(e.READ_FROM_SYMBOL(&quarter, &dbm_no_reason));
    EXPECT_TRUE(e.arc);
    EXPECT_NEAR(real_attribute(&e, "D2con_ellips_rec", "astart"), 0.0, 1e-12);
    EXPECT_NEAR(real_attribute(&e, "D2con_ellips_rec", "sector"), M_PI / 2, 1e-12);
    EXPECT_NEAR(real_attribute(&e, "D2con_ellips_rec", "x1"), 10.0, 1e-12);
    EXPECT_NEAR(real_attribute(&e, "D2con_ellips_rec", "y3"), 5.0, 1e-12);
    // The inverted arc is the rest of the ellipse: it begins where the quarter ends, at (0, 5),
    // and sweeps 2 * pi - pi / 2 = 3 * pi / 2. The attributes follow the flag without a new read
    // of the symbol.
    e.inverted = true;
    EXPECT_NEAR(real_attribute(&e, "D2con_ellips_rec", "x1"), 0.0, 1e-12);
    EXPECT_NEAR(real_attribute(&e, "D2con_ellips_rec", "sector"), 3 * M_PI / 2, 1e-12);
    EXPECT_EQ(text_attribute(&e, "D2con_ellips_rec", "segments_inverted").substr(0, 9), "{{10, 0},");
}

// A refused symbol leaves the ellipse as it was, its radii included.
TEST(D2con_curve_records, ARefusedEllipseSymbolReportsItsStatusAndLeavesTheRecord)
{
    rec_register();
    watch_geometry_checks();
    Rec_world world;
    struct {
        const char* why;
        Kex_symbol_rec cell;
        // Tells how far the reader came. A code of 2 or 4 is a refusal by the check, 0 means that
        // the radii passed and the elements after them were at fault, and -1 that the check was
        // not reached.
        int status;
    } refused[] = {
        {"too flat", ellipse_symbol(&world, 0, 10, 0.001), 4},
        {"an axis of zero", ellipse_symbol(&world, 0, 0, 5), 2},
        {"no minor radius", rec_group({rec_object(&world), rec_group({rec_real(0), rec_real(0)}), rec_real(0),
                                       rec_real(10)}),
         -1},
        {"a start without its sweep", rec_group({rec_object(&world), rec_group({rec_real(0), rec_real(0)}),
                                                 rec_real(0), rec_real(10), rec_real(5), rec_real(0)}),
         0},
        {"a left-over element", rec_group({rec_object(&world), rec_group({rec_real(0), rec_real(0)}), rec_real(0),
                                           rec_real(10), rec_real(5), rec_real(0), rec_real(90), rec_real(1)}),
         0},
        {"a mistyped radius", rec_group({rec_object(&world), rec_group({rec_real(0), rec_real(0)}), rec_real(0),
                                         rec_string("10"), rec_real(5)}),
         -1},
    };
    for (auto& r : refused) {
        SCOPED_TRACE(r.why);
        D2con_ellips_rec e;
        Kex_symbol_rec good = rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(2)}), rec_real(45), rec_real(4),
                          rec_real(3)});
        ASSERT_TRUE(e.READ_FROM_SYMBOL(&good, &dbm_no_reason));
        // Both symbols name the same world, so without clearing it a refused read that had already
        // stored the world would go unseen.
        e.world = nullptr;
        // The good read has just set this to 0, which would hide that a refused read never reached
        // the check.
        last_status = -1;
        EXPECT_FALSE(e.READ_FROM_SYMBOL(&r.cell, &dbm_no_reason));
        EXPECT_EQ(last_status, r.status);
        EXPECT_EQ(e.maj_radius, 4.0);
        EXPECT_EQ(e.min_radius, 3.0);
        EXPECT_TRUE(e.center == GDGVector(1, 2, 0));
        EXPECT_EQ(e.world, nullptr);
    }
    // A ratio of exactly 1000 is still an ellipse.
    D2con_ellips_rec e;
    Kex_symbol_rec flat = ellipse_symbol(&world, 0, 1000, 1);
    EXPECT_TRUE(e.READ_FROM_SYMBOL(&flat, &dbm_no_reason));
}

TEST(D2con_curve_records, EllipsesCompareTheirAnglesAndRadiiExactly)
{
    rec_register();
    D2con_ellips_rec a, b;
    int16_t status = 0;
    a.set(GDGVector(0, 0, 0), 0.5, 4, 3, status);
    a.start_angle = 0.25;
    a.arc_angle = 1.0;
    b = a;
    EXPECT_TRUE(a == b);
    b.start_angle += 1e-12;
    EXPECT_FALSE(a == b);
    b = a;
    // nextafter gives the closest double above 3, so even a difference in the last bit must count.
    b.min_radius = std::nextafter(3.0, 4.0);
    EXPECT_FALSE(a == b);
    // The flags and the style are no part of the comparison.
    b = a;
    b.axes = true;
    b.inverted = true;
    EXPECT_TRUE(a == b);
}

TEST(D2con_curve_records, AnEllipseBlockTakes139BytesAndItsFlagsReadBackFromBitZero)
{
    rec_register();
    D2con_line_rec line;
    line.set_two_points(GDGVector(0, 0, 0), GDGVector(1, 0, 0));
    D2con_ellips_rec e;
    int16_t status = 0;
    e.set(GDGVector(1, 2, 0), 0.3, 4, 3, status);
    e.start_angle = 0.5;
    e.arc_angle = -2.0;
    // Has to come after the sweep is set: the negative angle of -2 goes with the false signum that
    // is read back below.
    e.update_orientation();
    e.axes = true;
    e.arc = true;
    e.inverted = false;
    // A line body takes 54 bytes behind the same two parts.
    const std::string bytes = rec_write(&e, full_form);
    // The size of the parts before the body is taken from the line's block and not written as a
    // number, so just the two bodies are compared.
    EXPECT_EQ(bytes.size(), rec_write(&line, full_form).size() - 54 + 139);

    D2con_ellips_rec back;
    ASSERT_TRUE(rec_read(&back, bytes, full_form));
    EXPECT_TRUE(back == e);
    EXPECT_TRUE(back.axes);
    EXPECT_TRUE(back.arc);
    EXPECT_FALSE(back.inverted);
    EXPECT_FALSE(back.signum);

    // Only bit 0 of a flag's short counts.
    std::string odd = bytes;
    // High bytes come first in this form, so the last byte is the low one of the short that holds
    // inverted. The value 2 has bit 0 clear and reads as false.
    odd[odd.size() - 1] = 2;
    ASSERT_TRUE(rec_read(&back, odd, full_form));
    EXPECT_FALSE(back.inverted);

    Rec_form later = full_form;
    later.version = 2;
    D2con_ellips_rec untouched;
    EXPECT_FALSE(rec_read(&untouched, bytes, later));
    EXPECT_EQ(untouched.maj_radius, 0.0);
    // The cut takes the last flag's short and one byte before it. The major radius still at 0
    // shows that it is not stored before the end of the block has been read.
    EXPECT_FALSE(rec_read(&untouched, bytes.substr(0, bytes.size() - 3), full_form));
    EXPECT_EQ(untouched.maj_radius, 0.0);
}

TEST(D2con_curve_records, ASplineBlockIs28Plus32PerPointAnd12PerKnotAndReadsBack)
{
    rec_register();
    D2con_line_rec line;
    line.set_two_points(GDGVector(0, 0, 0), GDGVector(1, 0, 0));
    D2con_spline_rec s;
    fill_spline(s);
    const std::string bytes = rec_write(&s, full_form);
    // The body is 28 + 4 * 32 + 8 * 12 = 252 bytes.
    EXPECT_EQ(bytes.size(), rec_write(&line, full_form).size() - 54 + 252);

    D2con_spline_rec back;
    fill_spline(back);
    // The target starts with one point and eight knots of its own, so the read has to replace a
    // curve and not just fill an empty one.
    back.edit_points().resize(1);
    ASSERT_TRUE(rec_read(&back, bytes, full_form));
    // Compared as bytes, since == between two spline records does not look at their content.
    EXPECT_EQ(rec_hex(rec_write(&back, full_form)), rec_hex(bytes));
    EXPECT_EQ(back.get_point_count(), 4);
    EXPECT_EQ(back.get_knot_count(), 8);
    EXPECT_EQ(back.param_code, 3);
    EXPECT_EQ(back.end_cond, 5);
    EXPECT_TRUE(back.chordal);

    // The point count stands behind the two parts and the version word.
    const std::size_t count_at = bytes.size() - 252 + 4;
    // As signed numbers these are -1, one point more than the block holds, and the largest 32 bit
    // value.
    for (const char* count : {"ff ff ff ff", "00 00 00 05", "7f ff ff ff"}) {
        SCOPED_TRACE(count);
        std::string damaged = bytes;
        damaged.replace(count_at, 4, rec_bytes(count));
        D2con_spline_rec target;
        fill_spline(target);
        // Differs from the 3 in the block, so a reader that stored the codes before it failed
        // would be seen.
        target.param_code = 1;
        EXPECT_FALSE(rec_read(&target, damaged, full_form));
        EXPECT_EQ(target.get_point_count(), 4);
        EXPECT_EQ(target.param_code, 1);
    }
}

TEST(D2con_curve_records, ASplineSymbolIsReadWholeIntoAnEmptyCurveAndItsCodesAreChecked)
{
    rec_register();
    Rec_world world;
    D2con_spline_rec s;
    Kex_symbol_rec good = spline_symbol(&world, 1, 5, 4);
    ASSERT_TRUE(s.READ_FROM_SYMBOL(&good, &dbm_no_reason));
    // A second read replaces the curve instead of adding to it.
    ASSERT_TRUE(s.READ_FROM_SYMBOL(&good, &dbm_no_reason));
    EXPECT_EQ(s.get_point_count(), 4);
    // Knots are counted by entry and not by multiplicity: {0, 4} and {1, 4} are two, while the
    // simple knots of fill_spline are eight.
    EXPECT_EQ(s.get_knot_count(), 2);
    EXPECT_EQ(s.param_code, 4);
    EXPECT_EQ(text_attribute(&s, "D2con_spline_rec", "form"), "\"non_periodic\"");
    EXPECT_EQ(text_attribute(&s, "D2con_spline_rec", "nodes"), "{{0, 4}, {1, 4}}");
    EXPECT_EQ(real_attribute(&s, "D2con_spline_rec", "d"), 3.0);
    EXPECT_EQ(text_attribute(&s, "D2con_spline_rec", "interpol"), "true");

    Kex_symbol_rec back;
    s.WRITE_TO_SYMBOL(&back, &dbm_no_reason);
    EXPECT_EQ(rec_text(&back), rec_text(&good));

    struct {
        const char* why;
        Kex_symbol_rec cell;
        bool ok;
    } cases[] = {
        {"start condition 4", spline_symbol(&world, 4, 1, 0), false},
        {"end condition 6", spline_symbol(&world, 1, 6, 0), false},
        {"code 5", spline_symbol(&world, 1, 1, 5), false},
        {"code -1", spline_symbol(&world, 1, 1, -1), false},
        {"code 0", spline_symbol(&world, 1, 1, 0), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(s.READ_FROM_SYMBOL(&c.cell, &dbm_no_reason) != 0, c.ok);
    }
    Kex_symbol_rec longer = spline_symbol(&world, 1, 1, 0);
    Kex_symbol_rec extra = rec_real(1);
    kex_store_group_symbol(&longer, &extra);
    EXPECT_FALSE(s.READ_FROM_SYMBOL(&longer, &dbm_no_reason));

    // The form is worked out when it is asked for: an end condition of 5 gave non_periodic above,
    // and 0 gives periodic.
    s.end_cond = 0;
    EXPECT_EQ(text_attribute(&s, "D2con_spline_rec", "form"), "\"periodic\"");
}

TEST(D2con_curve_records, ASplineCopiesItsCurveButKeepsItsStyleAndSplinesAreNeverComparedByContent)
{
    rec_register();
    Rec_world world;
    D2con_spline_rec a, b;
    fill_spline(a);
    a.world = &world;
    b.style.set_thickness(0.7);
    b.COPY(&a, 0);
    EXPECT_EQ(b.get_point_count(), 4);
    EXPECT_EQ(b.param_code, 3);
    EXPECT_EQ(b.world, &world);
    EXPECT_EQ(b.style.get_thickness(), 0.7);

    Rec_capture capture;
    // Both hold the same curve, yet the answer is false and a message is printed. An object
    // compared with itself is still equal.
    EXPECT_FALSE(a == b);
    EXPECT_NE(capture.text.find("The == operator for D2con_spline_rec was not properly overloaded!"),
              std::string::npos)
        << capture.text;
    EXPECT_TRUE(a == a);

    // Without a placement in 3D the spline is its own 3D form.
    D2con_spline_rec work;
    // The result is the spline's own address, so a caller must use the returned pointer and not
    // count on work being filled.
    EXPECT_EQ(a.intern_to_d3(&work), &a);

    // The distance is measured on the curve, not on its control polygon.
    D2con_spline_rec straight;
    // A straight curve of degree 1 from (0, 0) to (10, 0) with 2 + 1 + 1 = 4 knots. The nearest
    // point to (4, 3) is (4, 0), so the distance is 3.
    Kex_symbol_rec line = rec_group(
        {rec_object(&world),
         rec_group({rec_integer(2), rec_group({rec_real(0), rec_real(0), rec_real(0), rec_real(1)}),
                    rec_group({rec_real(10), rec_real(0), rec_real(0), rec_real(1)})}),
         rec_group({rec_integer(2), rec_group({rec_real(0), rec_integer(2)}), rec_group({rec_real(1), rec_integer(2)})}),
         rec_integer(1), rec_integer(1), rec_integer(1), rec_boolean(false), rec_boolean(false), rec_integer(0)});
    ASSERT_TRUE(straight.READ_FROM_SYMBOL(&line, &dbm_no_reason));
    EXPECT_NEAR(straight.distance_to_point(GDGVector(4, 3, 0)), 3.0, 1e-9);
    D2con_spline_rec empty;
    // A curve without points answers with a huge finite number, which loses to an ordinary
    // distance when the smallest is sought.
    EXPECT_EQ(empty.distance_to_point(GDGVector(4, 3, 0)), 1e300);
}

TEST(D2con_curve_records, ANodeVectorIsAListOfRealsIn4Plus8PerValueBytes)
{
    rec_register();
    D2con_node_vec v;
    Kex_symbol_rec two = rec_group({rec_real(1.5), rec_real(2.5)});
    ASSERT_TRUE(v.READ_FROM_SYMBOL(&two, &dbm_no_reason));
    Kex_symbol_rec back;
    v.WRITE_TO_SYMBOL(&back, &dbm_no_reason);
    EXPECT_EQ(rec_text(&back), "{1.5, 2.5}");

    Kex_symbol_rec wrong = rec_group({rec_real(1.5), rec_string("x")});
    EXPECT_FALSE(v.READ_FROM_SYMBOL(&wrong, &dbm_no_reason));
    // Unlike the ellipse, this reader stores as it goes: the value before the wrong element stays
    // and the old 2.5 is gone. An empty list is refused too, after the old values have been
    // dropped.
    EXPECT_EQ(v.values, std::vector<double>{1.5});
    Kex_symbol_rec empty = rec_group({});
    EXPECT_FALSE(v.READ_FROM_SYMBOL(&empty, &dbm_no_reason));
    EXPECT_TRUE(v.values.empty());

    v.values = {1, 2, 3};
    const Rec_form form{false, false, 0, 2};
    const std::string bytes = rec_write(&v, form);
    EXPECT_EQ(bytes.size(), 28u);
    D2con_node_vec read;
    ASSERT_TRUE(rec_read(&read, bytes, form));
    EXPECT_EQ(read.values, v.values);
    Rec_form version_1 = form;
    version_1.version = 1;
    // The value 9 is in none of the blocks, so finding it at the end shows that the three refused
    // reads, one by version and two by count, stored nothing.
    read.values = {9};
    EXPECT_FALSE(rec_read(&read, bytes, version_1));
    // A count of 4 asks for 4 + 4 * 8 = 36 bytes where the block has 28.
    for (const char* count : {"ff ff ff ff", "00 00 00 04"}) {
        std::string damaged = bytes;
        damaged.replace(0, 4, rec_bytes(count));
        EXPECT_FALSE(rec_read(&read, damaged, form)) << count;
    }
    EXPECT_EQ(read.values, std::vector<double>{9});
}
