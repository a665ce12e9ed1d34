// The script form of a NURBS.

#include "nurbs_test_support.h"

#include "kex/kex.h"

namespace {

void append_integer(Kex_symbol_rec* g, int32_t v)
{
    Kex_symbol_rec c;
    kex_return_integer(&c, v);
    kex_store_group_symbol(g, &c);
}

// The group of a curve with its members replaced where asked.
Kex_symbol_rec group_with(const GDGNurbs& c, int32_t start, int32_t end)
{
    // The curve writes its own full group first and the copy is built from that, so everything but
    // the two replaced members stays as the curve wrote it.
    Kex_symbol_rec full;
    c.to_kex_list(&full);
    Kex_symbol_rec out;
    kex_init_group_return(&out);
    element_pointer at = nullptr;
    int index = 0;
    // Members are counted from zero: number 3 takes the start value and number 4 the end value,
    // and the order of the rest is kept.
    for (bool more = kex_group_get_first(&full, &at); more; more = kex_group_next(&at), ++index) {
        if (index == 3)
            append_integer(&out, start);
        else if (index == 4)
            append_integer(&out, end);
        else
            kex_store_group_symbol(&out, at);
    }
    return out;
}

} // namespace

TEST_F(NurbsTest, ScriptFormRoundTrip)
{
    const std::vector<GDGVector> pts = {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}};
    const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(2, pts, GDG_END_BESSEL, GDG_END_LINEAR);
    Kex_symbol_rec g;
    gdg_nurbs_to_kex_list(c, &g);
    EXPECT_EQ(kex_group_length(&g), 7);
    GDGNurbs r;
    ASSERT_TRUE(gdg_nurbs_from_kex_list(r, &g));
    ASSERT_EQ(r.get_point_count(), c.get_point_count());
    ASSERT_EQ(r.get_knot_count(), c.get_knot_count());
    // The tolerance is zero: coordinates must come back from the script form without any rounding.
    for (int32_t i = 0; i < c.get_point_count(); ++i)
        expect_near(gdg_nurbs_control_point(r, i), gdg_nurbs_control_point(c, i), 0.0);
    // Degree 2 with a clamped start gives the first knot multiplicity 2 + 1 = 3.
    EXPECT_EQ(r.get_multiplicity(0), 3);
    EXPECT_EQ(r.start_cond, GDG_END_BESSEL);
    EXPECT_TRUE(r.chordal);
    // Knot values are not compared one by one above; they enter here, through a point evaluated
    // inside the curve.
    expect_near(gdg_nurbs_point_at(r, 0.7), gdg_nurbs_point_at(c, 0.7), 0.0);
}

TEST_F(NurbsTest, ScriptFormIsChecked)
{
    const GDGNurbs open = wavy_cubic();
    struct Case {
        int32_t start, end;
        bool ok;
    };
    // A 4 at one end with a 1 at the other is refused whichever end has it, while the unequal pair
    // 5 and 3 is accepted.
    for (const Case k : {Case{1, 1, true}, Case{4, 1, false}, Case{1, 4, false}, Case{5, 3, true}}) {
        Kex_symbol_rec g = group_with(open, k.start, k.end);
        GDGNurbs r;
        EXPECT_EQ(gdg_nurbs_from_kex_list(r, &g), k.ok) << k.start << " " << k.end;
    }
    // A first knot of multiplicity 1 is only a periodic curve's.
    const GDGNurbs closed = periodic_cubic();
    Kex_symbol_rec as_open = group_with(closed, 1, 1);
    GDGNurbs r1;
    EXPECT_FALSE(gdg_nurbs_from_kex_list(r1, &as_open));
    // The knots are the same as in the refused group; a 0 at the start alone is enough to have
    // them accepted.
    Kex_symbol_rec half = group_with(closed, 0, 1);
    GDGNurbs r2;
    EXPECT_TRUE(gdg_nurbs_from_kex_list(r2, &half));

    // A weight of zero or below.
    for (const double w : {-0.72, 0.0}) {
        // Only the middle weight varies and its neighbours are positive; 0.0 tests the limit
        // itself, which is refused too.
        const GDGNurbs bad = make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1.0, w, 1.29});
        Kex_symbol_rec g;
        bad.to_kex_list(&g);
        GDGNurbs r;
        EXPECT_FALSE(gdg_nurbs_from_kex_list(r, &g)) << w;
    }

    // Wrong shapes.
    Kex_symbol_rec not_group;
    kex_return_integer(&not_group, 3);
    GDGNurbs r3;
    EXPECT_FALSE(gdg_nurbs_from_kex_list(r3, &not_group));
    Kex_symbol_rec short_group;
    kex_init_group_return(&short_group);
    Kex_symbol_rec points;
    kex_init_group_return(&points);
    // The count comes first in the list of points, so the reader must hold it against the members
    // present.
    append_integer(&points, 2); // two points announced, none there
    kex_store_group_symbol(&short_group, &points);
    GDGNurbs r4;
    EXPECT_FALSE(gdg_nurbs_from_kex_list(r4, &short_group));
}
