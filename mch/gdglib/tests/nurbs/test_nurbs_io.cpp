// The stored form of a NURBS and of a curve holding one.

#include "nurbs_test_support.h"

#include "gdglib/gdg_curve.h"
#include "ops/gdg_ops.h"
#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "runtime/mif_buffer.h"

#include <cmath>

namespace {

// Most reads below pass this version. Version 1 stands for the older layout, which starts straight
// at the point count.
constexpr int32_t current_io_version = 8;

// Compares with EXPECT_EQ, not within a tolerance, so a stored number has to come back bit for
// bit. The counts are checked with ASSERT because the loops index both curves by the count of a. A
// failed ASSERT leaves only this helper, and the calling test goes on.
void expect_same(const GDGNurbs& a, const GDGNurbs& b)
{
    ASSERT_EQ(a.get_point_count(), b.get_point_count());
    ASSERT_EQ(a.get_knot_count(), b.get_knot_count());
    for (int32_t i = 0; i < a.get_point_count(); ++i) {
        EXPECT_EQ(a.points()[static_cast<std::size_t>(i)].x, b.points()[static_cast<std::size_t>(i)].x);
        EXPECT_EQ(a.points()[static_cast<std::size_t>(i)].w, b.points()[static_cast<std::size_t>(i)].w);
    }
    for (int32_t i = 0; i < a.get_knot_count(); ++i) {
        EXPECT_EQ(a.knots()[static_cast<std::size_t>(i)].value, b.knots()[static_cast<std::size_t>(i)].value);
        EXPECT_EQ(a.knots()[static_cast<std::size_t>(i)].multiplicity, b.knots()[static_cast<std::size_t>(i)].multiplicity);
    }
    EXPECT_EQ(a.degree, b.degree);
    EXPECT_EQ(a.start_cond, b.start_cond);
    EXPECT_EQ(a.end_cond, b.end_cond);
    EXPECT_EQ(a.chordal, b.chordal);
    EXPECT_EQ(a.interpolating, b.interpolating);
}

GDGNurbs sample_curve()
{
    const std::vector<GDGVector> pts = {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 3, 0}};
    return GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_BESSEL, GDG_END_NATURAL);
}

} // namespace

TEST_F(NurbsTest, StoredFormRoundTrip)
{
    GDGNurbs c = sample_curve();
    // A weight other than 1 makes the curve rational, so the w values carry information that a
    // reader could lose.
    gdg_nurbs_set_weight(c, 2, 1.5);
    Zor_mif_buffer_class out;
    ASSERT_TRUE(gdg_nurbs_write(c, out));
    const int32_t n = c.get_point_count(), k = c.get_knot_count();
    // Record word, point count, four doubles per point, knot count, then 12 bytes per knot for a
    // double and a 32-bit multiplicity; the last 14 bytes hold the remaining fields. With 4 points
    // and 2 knots this would be 4 + 4 + 128 + 4 + 24 + 12 + 2 = 178 bytes.
    EXPECT_EQ(out.get_used_size(), 4 + 4 + 32 * n + 4 + 12 * k + 3 * 4 + 2);

    Zor_mif_buffer_class in(out.get_block(), out.get_used_size());
    GDGNurbs r;
    ASSERT_TRUE(gdg_nurbs_read(r, in, current_io_version));
    expect_same(c, r);
    // The reader has to stop exactly at the end of its own record, since in a stored curve the
    // next piece follows directly.
    EXPECT_EQ(in.get_position(), out.get_used_size());

    // Files of version 1 have no record word.
    Zor_mif_buffer_class old;
    c.write_to_file(old);
    // Leaves out the four bytes of the record word at the front and shortens the size by the same
    // four, which gives the version 1 layout.
    Zor_mif_buffer_class tail(old.get_block() + 4, old.get_used_size() - 4);
    GDGNurbs r1;
    ASSERT_TRUE(r1.read_from_file(tail, 1));
    expect_same(c, r1);
}

TEST_F(NurbsTest, DamagedStoredFormsLeaveTheCurveAlone)
{
    const GDGNurbs c = sample_curve();
    Zor_mif_buffer_class out;
    c.write_to_file(out);
    // A different curve from the stored one, so that any field taken over from a failed read shows
    // up in the comparison.
    const GDGNurbs keep = wavy_cubic();
    // Cut at 6 the data ends inside the point count, which takes bytes 4 to 7. Cut at 40 it ends
    // after exactly one point (4 + 4 + 32), and the last cut loses a single byte of an otherwise
    // whole record.
    for (const int32_t cut : {6, 40, out.get_used_size() - 1}) {
        SCOPED_TRACE(cut);
        Zor_mif_buffer_class in(out.get_block(), cut);
        GDGNurbs r = keep;
        EXPECT_FALSE(r.read_from_file(in, current_io_version));
        expect_same(r, keep);
    }
    // A point count the bytes cannot hold is refused before anything is made.
    Zor_mif_buffer_class huge;
    huge.put_int(0);
    // At 32 bytes a point this asks for 64,000,000,000 bytes, which also overflows a 32-bit
    // product. The check must therefore not rest on an int32_t multiplication.
    huge.put_int(2000000000);
    Zor_mif_buffer_class in(huge.get_block(), huge.get_used_size());
    GDGNurbs r;
    EXPECT_FALSE(r.read_from_file(in, current_io_version));
    EXPECT_EQ(r.get_point_count(), 0);
}

// A weight of zero or below, or one that is no number, would put the curve
// through infinity: a file holding one is refused like damage.
TEST_F(NurbsTest, StoredCurvesWithWeightsOfZeroOrBelowAreRefused)
{
    const GDGNurbs keep = wavy_cubic();
    // HUGE_VAL, infinity in IEEE arithmetic, is above zero and still refused, so a plain test for
    // w > 0 would not be enough.
    for (const double w : {-0.72, 0.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(w);
        const GDGNurbs bad = make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1.0, w, 1.29});
        Zor_mif_buffer_class out;
        // Writing does not check the weights; the refusal happens on reading.
        ASSERT_TRUE(bad.write_to_file(out));
        Zor_mif_buffer_class in(out.get_block(), out.get_used_size());
        GDGNurbs r = keep;
        EXPECT_FALSE(r.read_from_file(in, current_io_version));
        expect_same(r, keep);
    }
    GDGNurbs c = wavy_cubic();
    // The setter returns 1 when it refuses a weight and leaves the curve as it was; 0 means the
    // weight was taken.
    EXPECT_EQ(gdg_nurbs_set_weight(c, 1, -0.5), 1);
    EXPECT_EQ(gdg_nurbs_set_weight(c, 1, std::nan("")), 1);
    expect_same(c, keep);
    EXPECT_EQ(gdg_nurbs_set_weight(c, 1, 2.0), 0);
    EXPECT_EQ(c.get_weight(1), 2.0);
}

TEST_F(NurbsTest, CurvesKeepTheirNurbsPiecesInTheStoredForm)
{
    GDGCurve curve = NULLGDGCurve;
    GDGLine l = GDGLineSet({-2, 0, 0}, {2, 0, 0});
    const GDGObject lo = gdg_object_of_line(&l);
    GDGCurveAppendObjectCopy(&curve, &lo);
    GDGNurbs n = make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, 0.5, 1});
    const GDGObject no = gdg_object_of_nurbs(&n);
    GDGCurveAppendObjectCopy(&curve, &no);
    GDGArc a = GDGArcSet({3, 0, 0}, GDGXAxis, GDGZAxis, 1.0, GDG_PI, GDG_PI);
    const GDGObject ao = gdg_object_of_arc(&a);
    GDGCurveAppendObjectCopy(&curve, &ao);
    ASSERT_EQ(curve.count, 3u);

    Zor_mif_buffer_class out;
    ASSERT_TRUE(curve.write_to_file(out));
    Zor_mif_buffer_class in(out.get_block(), out.get_used_size());
    GDGCurve back = NULLGDGCurve;
    ASSERT_TRUE(back.read_from_file(in, 1, current_io_version));
    ASSERT_EQ(back.count, 3u);
    EXPECT_EQ(back.body->objects[1].type, GDGNURBS);
    // The piece was made by the reader, so the curve must own it and may not treat it as geometry
    // held elsewhere.
    EXPECT_FALSE(back.body->objects[1].borrowed);
    expect_same(*static_cast<GDGNurbs*>(back.body->objects[1].geometry), n);
    EXPECT_NEAR(back.length(), curve.length(), 1e-12);
    GDGCurveDestruct(&back);

    // The older form: record word 0 and the NURBS code alone; the piece is skipped.
    Zor_mif_buffer_class older;
    older.put_int(0);
    // The count still includes the NURBS piece, but only its two-byte code is stored. The reader
    // must go on with the next code at once and then report one piece instead of two; the line
    // moves up to index 0.
    older.put_int(2);
    older.write_short(GDGNURBS);
    older.write_short(GDGLINE);
    l.write_to_file(older);
    Zor_mif_buffer_class old_in(older.get_block(), older.get_used_size());
    GDGCurve from_old = NULLGDGCurve;
    ASSERT_TRUE(from_old.read_from_file(old_in, 1, current_io_version));
    ASSERT_EQ(from_old.count, 1u);
    EXPECT_EQ(from_old.body->objects[0].type, GDGLINE);
    GDGCurveDestruct(&from_old);
    GDGCurveDestruct(&curve);
}

TEST_F(NurbsTest, CurvesWhoseCountsDisagreeAreHandledWithoutHarm)
{
    // A stored form is not checked for consistency: a curve read from a
    // damaged file must still be safe to evaluate, cut and intersect.
    std::vector<GDGNurbs> curves;
    // Nine knot values at degree 3 call for 9 - 3 - 1 = 5 points, but there are two.
    curves.push_back(make_nurbs(3, {{0, 0, 0}, {1, 1, 0}}, {0, 0, 0, 0, 1, 2, 2, 2, 2}));
    // Six points at degree 2 need six knot values when periodic or nine when open; three fit
    // neither.
    curves.push_back(make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}}, {0, 1, 1}));
    GDGNurbs no_knots;
    no_knots.degree = 2;
    no_knots.edit_points() = {GDGHomVector{0, 0, 0, 1}, GDGHomVector{1, 0, 0, 1}};
    curves.push_back(no_knots);
    // Here the counts would fit, 2 = 1 + 0 + 1, but a degree of 0 makes the curve inconsistent.
    GDGNurbs flat = make_nurbs(0, {{0, 0, 0}}, {0, 1});
    curves.push_back(flat);
    GDGLine l = GDGLineSet({-1, 0.5, 0}, {6, 0, 0});
    const GDGObject line = gdg_object_of_line(&l);
    for (GDGNurbs& c : curves) {
        EXPECT_FALSE(c.is_consistent());
        const double T = c.get_end_parameter();
        // Covers parameters before, on and past the range as well as one that is no number. The
        // results are not compared; the calls only have to return.
        for (const double t : {-1.0, 0.0, 0.5, T, 3.0, std::nan("")})
            gdg_nurbs_point_at(c, t);
        c.length();
        c.parameter_at_length(0.5);
        c.parameter_of_nearest_point({1, 1, 0});
        GDGIntersections list;
        GDGNurbsIntersect(c, line, list);
        GDGNurbs piece = GDGNurbs::GDGNurbs_segment(c, 0.2, 0.8);
        // Cutting to 0.2 to 0.8 gives back as many points as the curve had, where a consistent
        // curve would be cut by working on its knots.
        EXPECT_EQ(piece.get_point_count(), c.get_point_count());
        // The edits run on a copy, so the sampling at the end still sees the curve as it was
        // built.
        GDGNurbs copy = c;
        copy.reverse();
        copy.make_open();
        EXPECT_EQ(copy.get_point_count(), c.get_point_count());
        double t = 0.3;
        // On a curve whose counts disagree, insertion reports that it did nothing, and the point
        // edits below answer that they are not possible.
        EXPECT_EQ(copy.insert_knot_at_parameter(t), GDG_INSERT_NOTHING);
        EXPECT_EQ(gdg_nurbs_delete_point(copy, 0), GDG_EDIT_NOT_POSSIBLE);
        EXPECT_EQ(gdg_nurbs_move_point(copy, 0, {1, 1, 0}), GDG_EDIT_NOT_POSSIBLE);
        GDGVectorList samples{};
        c.sample_points(samples, 0.01);
        GDGVectorListClear(samples);
    }
}
