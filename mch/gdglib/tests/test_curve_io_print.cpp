/*
 * Checks curves made of lines, arcs and ellipses: how their joins are classified, what they answer
 * at curve parameters, how they are sampled, stored in binary form and printed. The storage tests
 * write records into one buffer, copy its bytes out and read them through a second buffer, so that
 * sizes, read positions and damaged input can be checked without touching the source. The printing
 * tests run a function while its output is captured and compare the text. Curves that hold objects
 * are released by hand with GDGCurveDestruct, and sample and join lists with their own clear
 * functions.
 */
#include "gdg_test_support.h"

#include "gdglib/gdg_curve.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class Curves : public GdgTest {};

TEST_F(Curves, JoinCodesAndClosure)
{
    GDGArc full = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    GDGCurve circle;
    circle.from_arc(full);
    // A curve of one object joins that object to itself, so the full circle is closed and its
    // single join is smooth.
    EXPECT_TRUE(circle.is_closed());
    EXPECT_EQ(circle.body->joins[0], GDG_JOIN_SMOOTH);
    EXPECT_TRUE(circle.has_flag_bit_1());
    GDGCurveDestruct(&circle);
    EXPECT_EQ(circle.body, nullptr);

    GDGCurve path;
    path.from_line(GDGLineSet({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(path.is_closed());
    // The last join compares the curve's end with its start. Here that is (1, 0, 0) against (0, 0,
    // 0), hence a gap; once another object follows, joins[0] describes the junction between the
    // two instead.
    EXPECT_EQ(path.body->joins[0], GDG_JOIN_GAP);
    path.append_line(GDGLineSet({1, 0, 0}, {1, 0, 0}));  // collinear
    path.append_line(GDGLineSet({2, 0, 0}, {0, 1, 0}));  // a corner
    EXPECT_EQ(path.body->joins[0], GDG_JOIN_SMOOTH);
    EXPECT_EQ(path.body->joins[1], GDG_JOIN_CORNER);
    EXPECT_FALSE(path.joins_closed());
    // The second vector is a direction, not an end point: (2, 1, 0) + (-2, -1, 0) gives (0, 0, 0).
    // The line is sqrt(5) long, which with three unit lines makes the length 3 + sqrt(5).
    path.append_line(GDGLineSet({2, 1, 0}, {-2, -1, 0})); // back to the start
    EXPECT_TRUE(path.is_closed());
    EXPECT_TRUE(path.joins_closed());
    EXPECT_EQ(path.count, 4u);
    EXPECT_NEAR(path.length(), 3 + std::sqrt(5.0), 1e-15);
    EXPECT_EQ(path.object_start_parameter(2), 2);
    EXPECT_EQ(path.object_length(2), 1);
    expect_point(path.object_end_point(2), 2, 1);
    GDGIntList joins = path.join_codes();
    EXPECT_EQ(joins.count, 4);
    gdg_int_list_clear(joins);
    GDGCurveDestruct(&path);
    // An empty curve has no join that could be open, so it counts as closed here.
    EXPECT_TRUE(NULLGDGCurve.joins_closed());
}

TEST_F(Curves, PointsAtCurveParametersAndJunctionSides)
{
    GDGCurve c;
    c.from_line(GDGLineSet({0, 0, 0}, {2, 0, 0}));
    // The arc starts at angle -pi/2, which is (2, 0), where the line ends. Its length is pi, so
    // curve parameters 2 to 2 + pi lie on it, and the middle one, at angle 0, is (3, 1).
    c.append_arc(make_arc({2, 1, 0}, 1, -GDG_PI / 2, GDG_PI)); // a half circle on to (2, 2)
    const double len = 2 + GDG_PI;
    expect_point(c.point_at(1, 1), 1, 0);
    expect_point(c.point_at(2 + GDG_PI / 2, 1), 3, 1, 0, 1e-12);
    expect_point(c.point_at(len, 1), 2, 2, 0, 1e-12);
    expect_point(c.point_at(2 * len, 1), 2, 2, 0, 1e-12); // normalised into [0, length]: 2L is L
    // One length is added to bring the value into range: -L + 1 becomes 1, which is the point (1,
    // 0).
    expect_point(c.point_at(-len + 1, 1), 1, 0, 0, 1e-12);
    double t = 2;
    EXPECT_EQ(c.locate(t, 1), 1u);
    // locate takes t by reference and may rewrite it, so t is set again before the second call. At
    // the junction, side 1 selects the object that starts there and side 0 the one that ends
    // there.
    t = 2;
    EXPECT_EQ(c.locate(t, 0), 0u);

    GDGRealList s = c.sample(1.0);
    EXPECT_EQ(s.items[0], 0);
    // The junction at 2 follows directly after 0: the line adds no parameters between its ends.
    EXPECT_EQ(s.items[1], 2);
    EXPECT_NEAR(s.items[s.count - 1], len, 1e-15);
    gdg_real_array_clear(s);
    GDGCurveDestruct(&c);

    GDGCurve line;
    line.from_line(GDGLineSet({0, 0, 0}, {3, 4, 0}));
    s = line.sample(1.0);
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.items[1], 5);
    gdg_real_array_clear(s);
    GDGCurveDestruct(&line);
}

// The same limits apply to a circle and to an ellipse with half the minor radius. A unit radius at
// factor 1 gives exactly 5 parameters, while a factor of 1e300 must end at the cap of 100001
// instead of overflowing the count.
TEST_F(Curves, SamplingCountsStayFiniteAndCapped)
{
    // Small radii give cosines below -1 and huge factors huge counts: both stay bounded.
    struct Case {
        double radius, factor;
        int min_count, max_count;
    } cases[] = {{0.2, 1.0, 2, 4}, {1.0, 1.0, 5, 5}, {1e9, 1.0, 1000, 100001}, {10, 1e300, 100001, 100001}};
    for (const Case& k : cases) {
        for (const bool ellipse : {false, true}) {
            GDGCurve c;
            if (ellipse)
                c.from_elliptic(make_ellipse({0, 0, 0}, k.radius, k.radius / 2, 0, GDG_2PI));
            else
                c.from_arc(make_arc({0, 0, 0}, k.radius, 0, GDG_2PI));
            GDGRealList s = c.sample(k.factor);
            EXPECT_GE(s.count, k.min_count) << k.radius;
            EXPECT_LE(s.count, k.max_count) << k.radius;
            for (int i = 0; i < s.count; ++i)
                ASSERT_TRUE(std::isfinite(s.items[i]));
            gdg_real_array_clear(s);
            GDGCurveDestruct(&c);
        }
    }
}

// Copies the used bytes into a vector of their own, so a test can shorten them or read them
// through another buffer while the written one stays as it is.
std::vector<char> bytes_of(const Zor_mif_buffer_class& b)
{
    return std::vector<char>(b.get_block(), b.get_block() + b.get_used_size());
}

TEST_F(Curves, StoredFormsHaveFixedSizesAndRoundTrip)
{
    const GDGLine line = GDGLineSet({1, 2, 3}, {4, 5, 6});
    GDGArc arc = make_arc({1, 1, 0}, 2, 0.5, -1.0);
    const GDGElliptic ellipse = make_ellipse({0, 1, 0}, 3, 1, 0.2, 2.0, {1, 1, 0});
    struct Case {
        const char* what;
        int32_t bytes;
        // Lambdas without captures convert to this plain function pointer. The record travels as
        // an untyped pointer that the lambda casts back, so the lambda and the record of one row
        // must name the same type.
        bool (*write)(Zor_mif_buffer_class&, const void*);
        const void* record;
    } cases[] = {
        {"line", 52, [](Zor_mif_buffer_class& b, const void* r) { return static_cast<const GDGLine*>(r)->write_to_file(b); }, &line},
        {"arc", 125, [](Zor_mif_buffer_class& b, const void* r) { return static_cast<const GDGArc*>(r)->write_to_file(b); }, &arc},
        {"ellipse", 133,
         [](Zor_mif_buffer_class& b, const void* r) { return static_cast<const GDGElliptic*>(r)->write_to_file(b); },
         &ellipse},
    };
    for (const Case& c : cases) {
        Zor_mif_buffer_class out;
        EXPECT_TRUE(c.write(out, c.record));
        EXPECT_EQ(out.get_used_size(), c.bytes) << c.what;
    }

    GDGCurve curve;
    curve.from_line(line);
    curve.append_arc(arc);
    curve.append_elliptic(ellipse);
    Zor_mif_buffer_class out;
    ASSERT_TRUE(curve.write_to_file(out));
    // Two four-byte integers come first, then two bytes ahead of each record: 8 + 54 + 127 + 135 =
    // 324. The objects do not touch one another, which storing does not mind.
    EXPECT_EQ(out.get_used_size(), 4 + 4 + (2 + 52) + (2 + 125) + (2 + 133));

    std::vector<char> data = bytes_of(out);
    Zor_mif_buffer_class in(data.data(), static_cast<int32_t>(data.size()));
    GDGCurve back;
    ASSERT_TRUE(back.read_from_file(in, 1, 2));
    ASSERT_EQ(back.count, 3u);
    EXPECT_EQ(in.get_position(), static_cast<int32_t>(data.size()));
    for (uint32_t i = 0; i < 3; ++i) {
        // The curve that was read owns geometry of its own, apart from the source's, so both
        // curves can be destroyed independently.
        EXPECT_FALSE(back.body->objects[i].borrowed);
        EXPECT_EQ(back.body->objects[i].type, curve.body->objects[i].type);
        EXPECT_NE(back.body->objects[i].geometry, curve.body->objects[i].geometry);
    }
    EXPECT_TRUE(*back.body->objects[1].arc() == arc);
    // The arc's sweep is -1.0, so its orientation must come back as false.
    EXPECT_FALSE(back.body->objects[1].arc()->signum);
    EXPECT_TRUE(*back.body->objects[2].elliptic() == ellipse);
    GDGCurveDestruct(&back);
    GDGCurveDestruct(&curve);

    GDGMatrix m = GDGMatrixRotationZ(0.3), m_back;
    Zor_mif_buffer_class mb;
    m.write_to_file(mb);
    EXPECT_EQ(mb.get_used_size(), 128);
    // The same buffer serves for writing and reading, so its position has to return to the start
    // before the matrix is read.
    mb.set_position(0);
    EXPECT_TRUE(m_back.read_from_file(mb));
    EXPECT_TRUE(m_back == m);
}

// The byte is read when the record version is 1, or when the file version is 2 and the leading
// word is not negative. Otherwise the orientation follows from the sign of the sweep.
TEST_F(Curves, RecordWordAndVersionDecideWhetherAnArcCarriesItsOrientationByte)
{
    // The sweep is negative, so an orientation computed from it is false; the
    // byte after the record is 1, so an orientation read from it is true.
    const GDGArc arc = make_arc({1, 2, 0}, 3, 0.5, -1.0);
    // Builds an arc record by hand in stored order: the optional word, centre, three frame axes,
    // start angle, sweep, radius, orientation byte. That is 4 + 96 + 24 + 1 = 125 bytes, or 121
    // without the word. The order must match what the arc reads.
    const auto stored = [&](bool with_word, int32_t word) {
        Zor_mif_buffer_class out;
        if (with_word)
            out.put_int(word);
        for (const GDGVector& v : {arc.center, arc.frame[0], arc.frame[1], arc.frame[2]}) {
            out.put_double(v.x);
            out.put_double(v.y);
            out.put_double(v.z);
        }
        out.put_double(arc.start_angle);
        out.put_double(arc.arc_angle);
        out.put_double(arc.radius);
        out.put_char(1);
        return bytes_of(out);
    };
    struct Case {
        const char* what;
        int32_t io_version;
        int32_t word;
        int32_t version;
        bool byte_read;
    } cases[] = {
        {"older file, record version 0", 1, 0, 0, false},
        {"older file, record version 1", 1, 0, 1, true},
        {"negative record word, record version 0", 2, -1, 0, false},
        {"zero record word, record version 0", 2, 0, 0, true},
        {"negative record word, record version 1", 2, -1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> data = stored(c.io_version > 1, c.word);
        Zor_mif_buffer_class in(data.data(), static_cast<int32_t>(data.size()));
        GDGArc back;
        // Starts from the opposite value, so a read that leaves the field untouched fails the
        // check below.
        back.signum = !c.byte_read;
        ASSERT_TRUE(back.read_from_file(in, c.version, c.io_version));
        EXPECT_EQ(back.signum, c.byte_read);
        // A byte that is not consumed leaves the position one short of the end, for example 120 of
        // 121.
        EXPECT_EQ(in.get_position(), static_cast<int32_t>(data.size()) - (c.byte_read ? 0 : 1));
        EXPECT_EQ(back.radius, arc.radius);
        EXPECT_EQ(back.arc_angle, arc.arc_angle);
    }
}

// A refused read must return false and leave the curve empty, whether the count is absurd or the
// data ends inside a record.
TEST_F(Curves, DamagedCountsAndTruncatedRecordsAreRefused)
{
    Zor_mif_buffer_class out;
    out.put_int(0);
    out.put_int(1000000000); // far more entries than bytes
    out.write_short(0);
    std::vector<char> data = bytes_of(out);
    Zor_mif_buffer_class in(data.data(), static_cast<int32_t>(data.size()));
    GDGCurve c;
    EXPECT_FALSE(c.read_from_file(in, 1, 2));
    EXPECT_EQ(c.count, 0u);

    GDGCurve one;
    one.from_line(GDGLineSet({0, 0, 0}, {1, 0, 0}));
    Zor_mif_buffer_class whole;
    one.write_to_file(whole);
    std::vector<char> cut = bytes_of(whole);
    // The stored curve has 4 + 4 + 2 + 52 = 62 bytes. Dropping 8 leaves the count of 1 intact and
    // the line's record one double short.
    cut.resize(cut.size() - 8);
    Zor_mif_buffer_class truncated(cut.data(), static_cast<int32_t>(cut.size()));
    GDGCurve partial;
    EXPECT_FALSE(partial.read_from_file(truncated, 1, 2));
    EXPECT_EQ(partial.count, 0u);
    GDGCurveDestruct(&one);
}

class Printing : public GdgTest {};

// Takes a plain function pointer, so the lambdas passed in cannot capture and have to build what
// they print. The capture must exist before the call, or the text would not be collected.
std::string printed(void (*print)())
{
    Mes_print_capture captured;
    print();
    return captured.take();
}

TEST_F(Printing, Layouts)
{
    EXPECT_EQ(printed([] { GDGVector(1, 2, 3).print("p", true); }),
              "GDGVector p = ( 1.000000, 2.000000, 3.000000 )\n");
    EXPECT_EQ(printed([] { GDGLineSet({0, 0, 0}, {1, 0, 0}).print("l"); }),
              "GDGLine  l = \n"
              "GDGVector          start = ( 0.000000, 0.000000, 0.000000 )\n"
              "GDGVector          s_vec = ( 1.000000, 0.000000, 0.000000 )\n"
              "GDGVector          endv  = ( 1.000000, 0.000000, 0.000000 )\n");
    const std::string circle = printed([] { make_arc({0, 0, 0}, 1, 0, GDG_2PI).print("c"); });
    EXPECT_NE(circle.find("     is a full circle\n"), std::string::npos);
    // A full circle has no separate ends to show, so the start and end lines must be missing.
    EXPECT_EQ(circle.find("     start"), std::string::npos);
    // The 40 characters are 15 for the header line and 25 for the beginning of the centre; a
    // changed expected text needs a changed length.
    EXPECT_EQ(circle.substr(0, 40), "GDGArc    c = \n     center = ( 0.000000,");
    const std::string arc = printed([] { make_arc({0, 0, 0}, 1, 0, GDG_PI).print("a"); });
    EXPECT_NE(arc.find("     is an arc\n     start = ( 1.000000, 0.000000, 0.000000 )\n     end   = ( -1.000000,"),
              std::string::npos);
    const std::string ellipse = printed([] { make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI).print("e"); });
    EXPECT_NE(ellipse.find("               maj_radius  = 2.000000 min_radius = 1.000000\n"), std::string::npos);
    EXPECT_NE(ellipse.find("               is a full ellipse\n"), std::string::npos);
    EXPECT_EQ(printed([] {
                  GDGObject n;
                  n.type = GDGNURBS;
                  n.print("n");
              }),
              "GDGObject n= \nis of type nurbs\n");
    // With no objects the output ends after the count: there is no endpoint line.
    EXPECT_EQ(printed([] { NULLGDGCurve.print("k"); }), "GDGCurve k consists of 0 objects\n");
    const std::string matrix = printed([] { GDGIdentityMatrix.print("M"); });
    EXPECT_EQ(matrix.substr(0, matrix.find('\n') + 1),
              "GDGMatrix M = 1.000000 0.000000 0.000000 0.000000 \n");
    // Rows after the first are indented by 13 spaces, one fewer than the 14 characters of
    // "GDGMatrix M = ", and the identity's second row begins with 0.
    EXPECT_EQ(matrix.substr(matrix.find('\n') + 1, 14), std::string(13, ' ') + "0");
    const std::string curve = printed([] {
        GDGCurve c;
        c.from_line(GDGLineSet({0, 0, 0}, {1, 0, 0}));
        c.print("k");
        GDGCurveDestruct(&c);
    });
    EXPECT_NE(curve.find("GDGCurve k consists of 1 objects\n\nobject no. 0:GDGObject object= \nis of type line\n"),
              std::string::npos);
    EXPECT_NE(curve.find("GDGVector curve-endpoint = ( 1.000000, 0.000000, 0.000000 )\n"), std::string::npos);
}

} // namespace
