// The circle record: its script shapes, its attributes, its model-file
// block and its comparison.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Takes a circle record through script cells, named attributes, model-file bytes, comparison and
// contact near a pick. The geometry is a centre, a radius, a rotation, a start angle and a signed
// sweep, in degrees in script cells and in radians in the record. The small helpers build cells
// and turn a record or an attribute into text or a number that can be compared. A test that fills
// a record through set and then relies on its arc flag calls update_arc_flag first. Refused input
// is checked against a record filled beforehand, which must keep its values.
std::string written(Zor_value* value)
{
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_no_reason);
    return rec_text(&cell);
}

// The marker text for a failed lookup differs from "-", which is what an attribute that exists but
// has no value gives.
std::string attribute(Zor_value* value, const char* name)
{
    Kex_symbol_rec result;
    if (!rec_get_attribute(value, "D2con_cir_rec", name, &result))
        return "no attribute";
    return rec_text(&result);
}

// A failed lookup returns NaN, which fails any EXPECT_NEAR, so a missing attribute cannot pass for
// a number.
double real_attribute(Zor_value* value, const char* name)
{
    Kex_symbol_rec result;
    double v = NAN;
    if (rec_get_attribute(value, "D2con_cir_rec", name, &result))
        kex_read_real(&result, &v);
    return v;
}

Kex_symbol_rec xy(double x, double y)
{
    return rec_group({rec_real(x), rec_real(y)});
}

// Compares x and y only; z is left unchecked.
void expect_near(const GDGVector& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
}

}  // namespace

TEST(D2con_circle_rec, TheFiveShapesGiveTheirCircleOrArc)
{
    rec_register();
    Rec_world w;
    struct Shape {
        const char* why;
        Kex_symbol_rec cell;
        double cx, cy, r;
        bool arc;
        GDGVector start, end;  // of an arc
    };
    // In the second shape the rotation of 90 is added to the start angle 0, so the arc begins at
    // (0, 10) and after 180 degrees ends at (0, -10). In the third the last point gives only a
    // direction: the radius 2 comes from (2, 0), and (0, 5) puts the end at (0, 2). In the last
    // two the texts decide how the points are read: with "over_p2" the fourth element is a point
    // passed through, without it a direction.
    Shape shapes[] = {
        {"centre, rotation, radius", rec_group({rec_object(&w), xy(1, 2), rec_real(0), rec_real(5)}), 1, 2, 5, false,
         {}, {}},
        {"an arc by start and sweep in degrees",
         rec_group({rec_object(&w), xy(0, 0), rec_real(90), rec_real(10), rec_real(0), rec_real(180)}), 0, 0, 10, true,
         {0, 10, 0}, {0, -10, 0}},
        {"around the centre from a point towards another",
         rec_group({rec_object(&w), xy(0, 0), rec_real(0), xy(2, 0), xy(0, 5)}), 0, 0, 2, true, {2, 0, 0}, {0, 2, 0}},
        {"touching the x direction at the origin, through (0, 2)",
         rec_group({rec_object(&w), xy(0, 0), rec_real(0), xy(1, 0), xy(0, 2), rec_string("is_circle")}), 0, 1, 1,
         false, {}, {}},
        {"through three points over the second",
         rec_group({rec_object(&w), xy(1, 0), rec_real(0), xy(0, 1), xy(-1, 0), rec_string("is_arc"),
                    rec_string("over_p2")}),
         0, 0, 1, true, {1, 0, 0}, {-1, 0, 0}},
    };
    for (Shape& s : shapes) {
        SCOPED_TRACE(s.why);
        D2con_cir_rec c;
        // Set against the shapes, which say nothing about axes, to show that a read leaves this
        // flag alone.
        c.axes = true;
        c.inverted = false;
        ASSERT_TRUE(c.READ_FROM_SYMBOL(&s.cell, &dbm_no_reason));
        EXPECT_EQ(c.world, &w);
        expect_near(c.center, s.cx, s.cy);
        EXPECT_NEAR(c.radius, s.r, 1e-12);
        EXPECT_EQ(c.arc, s.arc);
        EXPECT_TRUE(c.axes);
        if (s.arc) {
            expect_near(c.start_point(), s.start.x, s.start.y);
            expect_near(c.end_point(), s.end.x, s.end.y);
        }
    }
}

TEST(D2con_circle_rec, AFullCircleAndAnArcWriteBackTheirShortestShape)
{
    rec_register();
    Rec_world w;
    D2con_cir_rec full;
    Kex_symbol_rec f = rec_group({rec_object(&w), xy(1, 2), rec_real(0), rec_real(5)});
    ASSERT_TRUE(full.READ_FROM_SYMBOL(&f, &dbm_no_reason));
    // Four elements are enough for a full circle; the start angle and the sweep are left out.
    EXPECT_EQ(written(&full), "{object, {1, 2}, 0, 5}");

    D2con_cir_rec arc;
    Kex_symbol_rec a = rec_group({rec_object(&w), xy(0, 0), rec_real(90), rec_real(10), rec_real(0), rec_real(180)});
    ASSERT_TRUE(arc.READ_FROM_SYMBOL(&a, &dbm_no_reason));
    EXPECT_EQ(written(&arc), "{object, {0, 0}, 90, 10, 0, 180}");
    // The cell held 90 and 180 degrees, while the attributes answer in radians. astart includes
    // the rotation: 90 + 0 degrees is pi / 2.
    EXPECT_NEAR(real_attribute(&arc, "astart"), M_PI / 2, 1e-12);
    EXPECT_NEAR(real_attribute(&arc, "sector"), M_PI, 1e-12);
    // A clockwise arc starts its direction at the end of its sweep.
    D2con_cir_rec back;
    Kex_symbol_rec b = rec_group({rec_object(&w), xy(0, 0), rec_real(0), rec_real(1), rec_real(90), rec_real(-45)});
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&b, &dbm_no_reason));
    // The arc starts at 90 degrees and sweeps by -45, so counted counter-clockwise it begins at 45
    // degrees, pi / 4. The negative sweep also clears signum.
    EXPECT_NEAR(real_attribute(&back, "astart"), M_PI / 4, 1e-12);
    EXPECT_FALSE(back.signum);
}

TEST(D2con_circle_rec, ARefusedShapeLeavesTheArcAndItsFlags)
{
    rec_register();
    Rec_world w;
    // Three rows are well formed but have no single circle: a direction along the chord and three
    // points on a line both describe a straight line, and a second point on the first leaves no
    // chord. The others have the wrong number, kind or wording of elements, or a radius of zero.
    const struct {
        const char* why;
        Kex_symbol_rec cell;
    } refused[] = {
        {"one angle of an arc", rec_group({rec_object(&w), xy(0, 0), rec_real(0), rec_real(5), rec_real(30)})},
        {"an element left over",
         rec_group({rec_object(&w), xy(0, 0), rec_real(0), rec_real(5), rec_real(0), rec_real(90), rec_real(1)})},
        {"an unknown closure", rec_group({rec_object(&w), xy(0, 0), rec_real(0), xy(1, 0), xy(0, 2), rec_string("open")})},
        {"an unknown passage",
         rec_group({rec_object(&w), xy(1, 0), rec_real(0), xy(0, 1), xy(-1, 0), rec_string("is_arc"),
                    rec_string("over")})},
        {"a direction along the chord",
         rec_group({rec_object(&w), xy(0, 0), rec_real(0), xy(0, 1), xy(0, 2), rec_string("is_arc")})},
        {"the second point on the first",
         rec_group({rec_object(&w), xy(0, 0), rec_real(0), xy(1, 0), xy(0, 0), rec_string("is_arc")})},
        {"three points on a line",
         rec_group({rec_object(&w), xy(0, 0), rec_real(0), xy(1, 1), xy(2, 2), rec_string("is_circle"),
                    rec_string("over_p2")})},
        {"a begin point on the centre", rec_group({rec_object(&w), xy(0, 0), rec_real(0), xy(0, 0), xy(1, 0)})},
        {"a text for the radius", rec_group({rec_object(&w), xy(0, 0), rec_real(0), rec_string("5")})},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        D2con_cir_rec c;
        // Centre, radius, rotation, start angle and sweep. Each value differs from the refused
        // shapes, so a partly stored shape is noticed.
        c.set(GDGVector(7, 8, 0), 3, 0, 1, 2);
        c.update_arc_flag();
        c.inverted = true;
        // The cast is needed because the table is const and READ_FROM_SYMBOL takes a pointer to a
        // non-const cell.
        EXPECT_FALSE(c.READ_FROM_SYMBOL(const_cast<Kex_symbol_rec*>(&r.cell), &dbm_no_reason));
        expect_near(c.center, 7, 8);
        EXPECT_EQ(c.radius, 3);
        EXPECT_EQ(c.start_angle, 1);
        EXPECT_TRUE(c.arc);
        EXPECT_TRUE(c.inverted);
    }
}

TEST(D2con_circle_rec, TheInvertedFlagSwapsTheEndsAndTheSegments)
{
    rec_register();
    Rec_world w;
    D2con_cir_rec c;
    c.world = &w;
    // Clockwise from 90 degrees over 90: from (0, 1) to (1, 0); its start
    // (counted in its own sense) is (1, 0).
    c.set(GDGVector(0, 0, 0), 1, 0, M_PI / 2, -M_PI / 2);
    c.update_arc_flag();
    EXPECT_NEAR(real_attribute(&c, "x1"), 1, 1e-12);
    EXPECT_NEAR(real_attribute(&c, "y3"), 1, 1e-12);
    // One more point than segments, because both ends are stored.
    GDGVector points[D2con_cir_rec::segment_count + 1];
    c.segment_points(points, false);
    expect_near(points[0], 1, 0);
    expect_near(points[20], 0, 1);
    const std::string segments = attribute(&c, "segments");
    EXPECT_NE(segments, attribute(&c, "segments_inverted"));
    // Flipping the flag exchanges the ends: x1, y1 move from (1, 0) to (0, 1). It also exchanges
    // the two segment attributes, so the inverted one now gives the list that the plain one gave
    // before.
    c.inverted = true;
    EXPECT_NEAR(real_attribute(&c, "x1"), 0, 1e-12);
    EXPECT_NEAR(real_attribute(&c, "y1"), 1, 1e-12);
    EXPECT_EQ(attribute(&c, "segments_inverted"), segments);
}

TEST(D2con_circle_rec, AFullCircleGivesNoArcPointsAndClosedSegments)
{
    rec_register();
    D2con_cir_rec c;
    c.set(GDGVector(1, 1, 0), 2, 0, 0, 2 * M_PI);
    c.update_arc_flag();
    EXPECT_FALSE(c.arc);
    // These attributes exist for a full circle but have no value, hence "-" and not the helper's
    // "no attribute".
    for (const char* name : {"x1", "y1", "x2", "y3", "astart", "sector"})
        EXPECT_EQ(attribute(&c, name), "-") << name;
    EXPECT_EQ(attribute(&c, "xc"), "1");
    EXPECT_NEAR(real_attribute(&c, "length"), 4 * M_PI, 1e-12);
    // 21 points from (3, 1) around and back to it.
    const std::string segments = attribute(&c, "segments");
    // The start is the centre plus the radius along x: 1 + 2 = 3, at height 1. The last point
    // repeats it, which closes the outline.
    EXPECT_EQ(segments.substr(0, 9), "{{3, 1}, ");
    EXPECT_EQ(segments.substr(segments.size() - 7), "{3, 1}}");
    std::size_t points = 0;
    // The search starts at 1 to skip the outer brace, so each brace found opens one point.
    for (std::size_t at = segments.find("{", 1); at != std::string::npos; at = segments.find("{", at + 1))
        ++points;
    EXPECT_EQ(points, 21u);
}

namespace {
// A clockwise arc with axes and inverted, in a world.
void fill_arc(D2con_cir_rec& c, Rec_world& w)
{
    c.world = &w;
    // Five different values, so that two fields exchanged in writing or reading would not go
    // unnoticed. The negative sweep makes the arc clockwise.
    c.set(GDGVector(1, 2, 0), 3, 0.5, 0.25, -1.5);
    c.update_arc_flag();
    c.axes = true;
    c.inverted = true;
}
}  // namespace

TEST(D2con_circle_rec, TheFileBlockHolds131BytesAfterTheGeometryPartAndReadsBack)
{
    rec_register();
    Rec_world w;
    D2con_cir_rec c;
    fill_arc(c, w);
    // A line's block after the same parts holds 54 bytes (word, two vectors, limitation).
    // Both without world: the fixture writes a world's first reference longer.
    c.world = nullptr;
    D2con_line_rec l;
    const std::string circle_bytes = rec_write(&c, Rec_form{false, false, 1, 2});
    const std::string line_bytes = rec_write(&l, Rec_form{false, false, 0, 2});
    // Taking the difference cancels the parts common to both records, whatever their length. The
    // circle's block is 4 + 120 + 1 + 6 = 131 bytes.
    EXPECT_EQ(circle_bytes.size() - line_bytes.size(), 131u - 54u);
    // Both byte orders are run, and each is read back with the form it was written in.
    for (bool lsb : {false, true}) {
        SCOPED_TRACE(lsb);
        const Rec_form form{lsb, false, 1, 2};
        D2con_cir_rec back;
        ASSERT_TRUE(rec_read(&back, rec_write(&c, form), form));
        // The comparison looks at the arc only, so axes and inverted need their own checks below.
        EXPECT_TRUE(static_cast<const Zor_value&>(back) == c);
        EXPECT_TRUE(back.axes);
        EXPECT_TRUE(back.arc);
        EXPECT_TRUE(back.inverted);
        EXPECT_FALSE(back.signum);
        EXPECT_EQ(rec_hex(rec_write(&back, form)), rec_hex(rec_write(&c, form)));
    }
    // A derived circle keeps only its drawable part: its arc stays as it was.
    const Rec_form derived{false, true, 1, 2};
    // The preset circle at (9, 9) differs from the written one at (1, 2). The read succeeds, yet
    // the centre stays, because the derived form writes just 9 bytes.
    D2con_cir_rec kept;
    kept.set(GDGVector(9, 9, 0), 1, 0, 0, 2 * M_PI);
    ASSERT_TRUE(rec_read(&kept, rec_write(&c, derived), derived));
    expect_near(kept.center, 9, 9);
    EXPECT_EQ(rec_write(&c, derived).size(), 9u);
}

TEST(D2con_circle_rec, AnOldBlockHasNoVersionWordNorOrientationAndALaterVersionIsRefused)
{
    rec_register();
    Rec_world w;
    D2con_cir_rec c;
    fill_arc(c, w);
    c.world = nullptr;
    const std::string now = rec_write(&c, Rec_form{false, false, 1, 2});
    // The block begins 131 bytes before the end: the word (4), 15 reals
    // (120), the orientation byte, three shorts.
    const std::size_t block = now.size() - 131;
    // Cuts out the version word and the orientation byte: 120 bytes of reals from offset 4, then
    // the three shorts from offset 125. The old block is thus 126 bytes long.
    const std::string old = now.substr(0, block) + now.substr(block + 4, 120) + now.substr(block + 125);
    D2con_cir_rec back;
    // Preset to the opposite of the expected value, so that false can only come from the read.
    back.signum = true;
    ASSERT_TRUE(rec_read(&back, old, Rec_form{false, false, 0, 1}));
    EXPECT_TRUE(static_cast<const Zor_value&>(back) == c);
    EXPECT_FALSE(back.signum);  // from the negative sweep
    EXPECT_TRUE(back.inverted);

    D2con_cir_rec later;
    later.set(GDGVector(5, 5, 0), 1, 0, 0, 2 * M_PI);
    EXPECT_FALSE(rec_read(&later, now, Rec_form{false, false, 2, 2}));
    expect_near(later.center, 5, 5);
}

TEST(D2con_circle_rec, CirclesCompareByTheirArcAlone)
{
    rec_register();
    Rec_world w;
    D2con_cir_rec a, b;
    fill_arc(a, w);
    fill_arc(b, w);
    // Axes, inverted, colour and thickness all differ now, and the circles still compare equal. A
    // change of 0.001 in the radius is enough to end that.
    b.axes = false;
    b.inverted = false;
    b.color = 4;
    b.style.set_thickness(2.0);
    EXPECT_TRUE(static_cast<const Zor_value&>(a) == b);
    b.radius += 0.001;
    EXPECT_FALSE(static_cast<const Zor_value&>(a) == b);
    D2con_line_rec line;
    Rec_capture printed;
    EXPECT_FALSE(static_cast<const Zor_value&>(a).operator==(static_cast<const Zor_value&>(line)));
    EXPECT_NE(printed.text.find("illegal argument for operator == of value D2con_cir_rec"), std::string::npos)
        << printed.text;
}

TEST(D2con_circle_rec, ALineTouchesACircleNearThePickOnlyWhereItDoesNotCrossIt)
{
    rec_register();
    D2con_cir_rec c;
    c.set(GDGVector(0, 0, 0), 1, 0, 0, 2 * M_PI);
    c.update_arc_flag();
    D2con_line_rec crossing, beside, far;
    // The first line runs through the centre and cuts the circle at (1, 0), exactly where it is
    // picked. The second passes 0.05 above the top, and its pick lies 0.02 from the circle and
    // 0.03 from the line, which a tolerance of 0.1 accepts and 0.01 does not. The third passes 0.5
    // above, and its pick is 0.2 from the circle.
    crossing.set_two_points(GDGVector(0, 0, 0), GDGVector(2, 0, 0));
    beside.set_two_points(GDGVector(-1, 1.05, 0), GDGVector(1, 1.05, 0));
    far.set_two_points(GDGVector(-1, 1.5, 0), GDGVector(1, 1.5, 0));
    // On both, but crossing: no contact.
    EXPECT_FALSE(c.coincides_near(crossing, 1, 0, 0.1));
    EXPECT_TRUE(c.coincides_near(beside, 0, 1.02, 0.1));
    EXPECT_FALSE(c.coincides_near(beside, 0, 1.02, 0.01));
    EXPECT_FALSE(c.coincides_near(far, 0, 1.2, 0.1));
    // A second circle of the same carrier near the pick touches; a point record never does.
    D2con_cir_rec twin;
    // Only the upper half of the same circle; the pick at (0, 1) lies on it.
    twin.set(GDGVector(0, 0, 0), 1, 0, 0, M_PI);
    EXPECT_TRUE(c.coincides_near(twin, 0, 1, 0.1));
    D2con_point_rec p;
    EXPECT_FALSE(c.coincides_near(p, 0, 1, 0.1));
}
