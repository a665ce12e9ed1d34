// The curves that the section properties read are kept with a contour's or
// a plane's record between two reads and built again after every write of
// the record: a moved side, a record copied into, a copy changed; and they
// are built from the elements straight into the curve arrays.

#include "coc_fixture.h"
#include "model_file_fixture.h"
#include "obj_fixture.h"
#include "pick_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_area_centroid.h"
#include "d2con_core/s_coc_create.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_section_curves.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_values/s_element_curve.h"
#include "d2con_values/v_copy_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class D2conAreaCurvesKept : public D2conSavedModel {};

struct Area {
    double area = 0.0, cx = 0.0, cy = 0.0;
    const GDGCurveArray* arrays = nullptr;
};

// As the mass properties read them: the area and the statical moments.
Area area_of(Zor_object* shape)
{
    Area a;
    D2con_section_curves curves;
    if (d2con_section_curves(shape, false, curves) < 1)
        return a;
    a.arrays = curves.arrays();
    a.area = GDGRegionArea(curves.arrays(), curves.count(), GDGZAxis);
    double sx = 0.0, sy = 0.0;
    GDGSectionStaticMoments(false, curves.arrays(), curves.count(), GDGNullVector, GDGXAxis, GDGYAxis, sx, sy);
    a.cx = sy / a.area;
    a.cy = sx / a.area;
    return a;
}

void expect_area(Zor_object* shape, double area, double cx, double cy)
{
    const Area a = area_of(shape);
    EXPECT_NEAR(a.area, area, 1e-9);
    EXPECT_NEAR(a.cx, cx, 1e-9);
    EXPECT_NEAR(a.cy, cy, 1e-9);
}

// The square of coc_square_sides(o) on construction, as a contour or a
// hatched plane.
Zor_object* square_shape(bool contour, const std::vector<Zor_object*>& sides, double o)
{
    coc_create_contour_plane builder(contour);
    if (!contour) {
        builder.d = obj_length(2.5);
        builder.a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.5, false, true);
    }
    return coc_build(builder,
                     {{{o, o, sides[0], false},
                       {o + 10, o, sides[1], false},
                       {o + 10, o + 10, sides[2], false},
                       {o, o + 10, sides[3], false}}},
                     {true});
}

bool shift(Zor_object* object, double dx, double dy)
{
    GDGVector by(dx, dy, 0.0);
    return obj_manipulate_in_place(
        {object},
        [](D2con_copy_rec& r, void* data) { r.set_shift(GDGNullVector, *static_cast<GDGVector*>(data), nullptr); },
        &by);
}

D2con_plane_rec* plane_record(Zor_object* plane) { return static_cast<D2con_plane*>(plane)->record(); }

}  // namespace

TEST_F(D2conAreaCurvesKept, TheAreaFollowsAMovedSideOfAContourOrAPlane)
{
    for (const bool contour : {true, false}) {
        SCOPED_TRACE(contour ? "contour" : "plane");
        const std::vector<Zor_object*> sides = coc_square_sides();
        ASSERT_TRUE(sides[0] && sides[1] && sides[2] && sides[3]);
        Zor_object* shape = square_shape(contour, sides, 0.0);
        ASSERT_NE(shape, nullptr);
        expect_area(shape, 100.0, 5.0, 5.0);
        // Read again without a write: the same curves, not built anew.
        {
            D2con_section_curves first, second;
            ASSERT_EQ(d2con_section_curves(shape, false, first), 1u);
            ASSERT_EQ(d2con_section_curves(shape, false, second), 1u);
            EXPECT_EQ(first.arrays(), second.arrays());
        }

        // The right side one to the right (the bottom and top still reach it).
        ASSERT_TRUE(shift(sides[1], 1.0, 0.0));
        ASSERT_TRUE(shape->eval());
        expect_area(shape, 110.0, 5.5, 5.0);
    }
}

TEST_F(D2conAreaCurvesKept, ACopiedPlaneAnswersForItselfOnly)
{
    Zor_object* near = square_shape(false, coc_square_sides(0.0), 0.0);
    Zor_object* far = square_shape(false, coc_square_sides(20.0), 20.0);
    ASSERT_TRUE(near && far);
    expect_area(near, 100.0, 5.0, 5.0);
    expect_area(far, 100.0, 25.0, 25.0);

    // The far plane's record becomes a copy of the near one's, as an undo
    // or a copy puts a record back, without an access.
    D2con_plane_rec saved;
    saved.COPY(plane_record(far), 0);
    plane_record(far)->COPY(plane_record(near), 0);
    expect_area(far, 100.0, 5.0, 5.0);

    // The copy changed back: the near plane keeps its own answer.
    plane_record(far)->COPY(&saved, 0);
    expect_area(far, 100.0, 25.0, 25.0);
    expect_area(near, 100.0, 5.0, 5.0);

    // A write of the areas' links between an access and its update.
    Zor_key key;
    D2con_plane_rec* written = static_cast<D2con_plane*>(far)->access_geo(key);
    planepart_rec* areas = written->first_planepart;
    written->first_planepart = nullptr;
    static_cast<D2con_plane*>(far)->update_geo(key, false);
    EXPECT_EQ(area_of(far).arrays, nullptr);
    written = static_cast<D2con_plane*>(far)->access_geo(key);
    written->first_planepart = areas;
    static_cast<D2con_plane*>(far)->update_geo(key, false);
    expect_area(far, 100.0, 25.0, 25.0);

    // A record copied from one that keeps curves keeps none of them.
    D2con_plane_rec copy;
    copy.COPY(plane_record(near), 0);
    EXPECT_FALSE(copy.area_curves.valid());
    EXPECT_TRUE(plane_record(near)->area_curves.valid());
}

// A plane that no action made (as a model clip makes them) holds elements
// that move on their own: its area follows them at every read.
TEST_F(D2conAreaCurvesKept, APlaneWithoutAConstructionFollowsItsElements)
{
    const std::vector<Zor_object*> sides = coc_square_sides();
    Zor_object* made = square_shape(false, sides, 0.0);
    ASSERT_NE(made, nullptr);
    auto* plane = dynamic_cast<D2con_plane*>(dbm_create_object(made->get_basket(), &n_d2con_plane));
    ASSERT_NE(plane, nullptr);
    Zor_key key;
    plane->access_geo(key)->COPY(plane_record(made), 0);
    plane->update_geo(key, false);
    plane->close(true, true);
    ASSERT_EQ(plane->get_is_created_by(), nullptr);
    expect_area(plane, 100.0, 5.0, 5.0);

    // The pieces the copy holds move with the made plane's evaluation; the
    // copy's own record is not written.
    ASSERT_TRUE(shift(sides[1], 1.0, 0.0));
    ASSERT_TRUE(made->eval());
    expect_area(made, 110.0, 5.5, 5.0);
    expect_area(plane, 110.0, 5.5, 5.0);
}

// ---- The curves as they are built --------------------------------------------------------------
// The curves of a contour's or a plane's elements written straight into
// the curve arrays (their records in a store) are the curves that
// appending the elements' own objects makes, to the bit, for lines, arcs,
// full circles and ellipses followed either way, islands and outlines
// drawn either way round; and the area and centroid read from them follow
// the shape.

namespace {

class D2conAreaCurvesBuilt : public D2conSavedModel {};

constexpr double pi = 3.14159265358979323846;

bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
bool same(const GDGVector& a, const GDGVector& b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }

template <class Conic>
bool same_conic(const Conic& a, const Conic& b)
{
    return same(a.center, b.center) && same(a.frame[0], b.frame[0]) && same(a.frame[1], b.frame[1]) &&
           same(a.frame[2], b.frame[2]) && same(a.start_angle, b.start_angle) && same(a.arc_angle, b.arc_angle) &&
           a.signum == b.signum;
}

bool same_geometry(const GDGObject& a, const GDGObject& b)
{
    if (a.type != b.type || !same(a.length, b.length) || a.user != b.user || a.valid != b.valid)
        return false;
    switch (a.type) {
    case GDGLINE: return same(a.line()->start, b.line()->start) && same(a.line()->s_vec, b.line()->s_vec);
    case GDGARC: return same_conic(*a.arc(), *b.arc()) && same(a.arc()->radius, b.arc()->radius);
    case GDGELLIPTIC:
        return same_conic(*a.elliptic(), *b.elliptic()) && same(a.elliptic()->maj_radius, b.elliptic()->maj_radius) &&
               same(a.elliptic()->min_radius, b.elliptic()->min_radius);
    default: return false;
    }
}

// The chain's curve built into a store against the one its elements'
// objects make when appended.
void expect_same_curve(const contourelement_rec* first)
{
    D2con_geometry_store store;
    GDGCurve built = d2con_element_curve(first, store);
    contourpart_rec chain;
    chain.first_element = const_cast<contourelement_rec*>(first);
    GDGCurve appended = chain.make_GDGCurve();
    chain.first_element = nullptr;
    ASSERT_EQ(built.count, appended.count);
    ASSERT_GT(built.count, 0u);
    EXPECT_EQ(built.body->flags, appended.body->flags);
    for (uint32_t i = 0; i < built.count; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        EXPECT_TRUE(same_geometry(built.body->objects[i], appended.body->objects[i]));
        EXPECT_TRUE(built.body->objects[i].borrowed);
        EXPECT_EQ(built.body->joins[i], appended.body->joins[i]);
        EXPECT_TRUE(same(built.body->breakpoints[i + 1], appended.body->breakpoints[i + 1]));
    }
    GDGCurveDestruct(&built);
    GDGCurveDestruct(&appended);
}

void expect_same_areas(const planepart_rec* part)
{
    for (; part != nullptr; part = part->nxt) {
        expect_same_curve(part->first_element);
        expect_same_areas(part->first_inner);
    }
}

// As the mass properties read them, in one walk.
Area one_walk_area(Zor_object* shape)
{
    Area a;
    D2con_section_curves curves;
    if (d2con_section_curves(shape, false, curves) < 1)
        return a;
    double sx = 0.0, sy = 0.0;
    GDGRegionAreaAndStaticMoments(curves.arrays(), curves.count(), GDGNullVector, GDGXAxis, GDGYAxis, a.area, sx, sy);
    a.cx = sy / a.area;
    a.cy = sx / a.area;
    return a;
}

// The lines of a closed outline, each running on a quarter past its
// corners, picked at their start corners.
std::vector<Coc_entry> outline(const std::vector<GDGVector>& corners)
{
    std::vector<Coc_entry> entries;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const GDGVector a = corners[i], b = corners[(i + 1) % corners.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const double dx = 0.25 * (b.x - a.x) / len, dy = 0.25 * (b.y - a.y) / len;
        entries.push_back({a.x, a.y, line_of(a.x - dx, a.y - dy, b.x + dx, b.y + dy), false});
    }
    return entries;
}

std::vector<GDGVector> rectangle(double x, double y, double w, double h, bool ccw)
{
    if (ccw)
        return {GDGVector(x, y, 0), GDGVector(x + w, y, 0), GDGVector(x + w, y + h, 0), GDGVector(x, y + h, 0)};
    return {GDGVector(x, y, 0), GDGVector(x, y + h, 0), GDGVector(x + w, y + h, 0), GDGVector(x + w, y, 0)};
}

Zor_object* shape_of(bool contour, const std::vector<std::vector<Coc_entry>>& boundaries)
{
    coc_create_contour_plane builder(contour);
    if (!contour) {
        builder.d = obj_length(2.5);
        builder.a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.5, false, true);
    }
    Zor_object* shape = coc_build(builder, boundaries, std::vector<bool>(boundaries.size(), true));
    return shape != nullptr && shape->eval() ? shape : nullptr;
}

Zor_object* ellipse_of(double x, double y, double a, double b)
{
    return d2con_create_with_pars(
        &n_d2con_ellips_angle2lengt, nullptr, 0,
        {{&n_d2con_ellips_angle2lengt_mp, point_at(x, y)},
         {&n_d2con_ellips_angle2lengt_phi, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true)},
         {&n_d2con_ellips_angle2lengt_as_1, obj_length(a)},
         {&n_d2con_ellips_angle2lengt_as_2, obj_length(b)}},
        false, false, true);
}

// The elements the tables of shapes are drawn from: a base line, a circle
// and an ellipse over it, a ring and a round island.
struct Elements {
    Zor_object* base = line_of(-2, 0, 12, 0);
    Zor_object* circle = circle_of(5, 0, 5);
    Zor_object* ellipse = ellipse_of(5, 0, 5, 3);
    Zor_object* ring = circle_of(30, 0, 4);
    Zor_object* island = circle_of(15, 15, 2);
    bool made() const { return base && circle && ellipse && ring && island; }
};

void expect_exact_area(const Area& a, double area, double cx, double cy)
{
    EXPECT_NEAR(a.area, area, 1e-9 * area);
    EXPECT_NEAR(a.cx, cx, 1e-9);
    EXPECT_NEAR(a.cy, cy, 1e-9);
}

}  // namespace

// Half discs and half ellipses above and below a line (the curved element
// followed either way), a ring of one full circle, rectangles drawn either
// way round and one with a rectangular and a round island: the same
// curves as before, and the area and centroid they give.
TEST_F(D2conAreaCurvesBuilt, TheCurvesAreTheElementsObjectsAppendedAndGiveTheirArea)
{
    const Elements el;
    ASSERT_TRUE(el.made());
    Zor_object *base = el.base, *circle = el.circle, *ellipse = el.ellipse, *ring = el.ring, *island = el.island;
    const double half_disc = pi * 25 / 2, half_ellipse = pi * 15 / 2;
    const double disc_y = 4 * 5 / (3 * pi), ellipse_y = 4 * 3 / (3 * pi);
    const double holed = 400.0 - 25.0 - 4 * pi;
    const double holed_x = (400.0 * 10 - 25.0 * 5.5 - 4 * pi * 15) / holed;
    const double holed_y = (400.0 * 10 - 25.0 * 4.5 - 4 * pi * 15) / holed;
    struct Case {
        const char* name;
        bool contour;
        std::vector<std::vector<Coc_entry>> boundaries;
        double area, cx, cy;
    } cases[] = {
        {"half disc above", true, {{{0, 0, base, false}, {10, 0, circle, true}}}, half_disc, 5, disc_y},
        {"half disc below", true, {{{0, 0, base, false}, {10, 0, circle, false}}}, half_disc, 5, -disc_y},
        {"half ellipse above", false, {{{0, 0, base, false}, {10, 0, ellipse, true}}}, half_ellipse, 5, ellipse_y},
        {"half ellipse below", true, {{{0, 0, base, false}, {10, 0, ellipse, false}}}, half_ellipse, 5, -ellipse_y},
        {"full circle", false, {{{34, 0, ring, false}}}, 16 * pi, 30, 0},
        {"counter-clockwise", false, {outline(rectangle(1, 2, 4, 3, true))}, 12, 3, 3.5},
        {"clockwise", false, {outline(rectangle(1, 2, 4, 3, false))}, 12, 3, 3.5},
        {"clockwise contour", true, {outline(rectangle(1, 2, 4, 3, false))}, 12, 3, 3.5},
        {"islands",
         false,
         {outline(rectangle(0, 0, 20, 20, false)), outline(rectangle(3, 2, 5, 5, true)), {{17, 15, island, false}}},
         holed,
         holed_x,
         holed_y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zor_object* shape = shape_of(c.contour, c.boundaries);
        ASSERT_NE(shape, nullptr);
        if (c.contour)
            for (const contourpart_rec* p = zor_record_of<D2con_contour>(shape)->first_part; p != nullptr; p = p->nxt)
                expect_same_curve(p->first_element);
        else
            expect_same_areas(zor_record_of<D2con_plane>(shape)->first_planepart);
        const Area first = one_walk_area(shape);
        expect_exact_area(first, c.area, c.cx, c.cy);
        // Read again from the kept curves: the same bits.
        const Area again = one_walk_area(shape);
        EXPECT_TRUE(same(first.area, again.area) && same(first.cx, again.cx) && same(first.cy, again.cy));
    }
}

// An element of no supported kind (a spline) is left out of the curve, as
// appending the objects leaves it out; a chain of nothing else has none.
TEST_F(D2conAreaCurvesBuilt, AnElementOfAnotherKindIsLeftOut)
{
    Zor_object* spline = obj_straight_spline(0, 0, 10, 0);
    Zor_object* line = line_of(0, 0, 10, 0);
    ASSERT_TRUE(spline && line);
    contourelement_rec first, second;
    first.el = spline;
    first.sorted = contourelement_rec::first_normal;
    second.el = line;
    second.sorted = contourelement_rec::further_reverse;
    first.nxt = &second;
    second.prv = &first;
    obj_printed([&] { expect_same_curve(&first); });
    D2con_geometry_store store;
    GDGCurve one, empty;
    const std::string printed = obj_printed([&] { one = d2con_element_curve(&first, store); });
    EXPECT_NE(printed.find("contour-make_GDGObject: spline"), std::string::npos) << printed;
    first.nxt = nullptr;
    obj_printed([&] { empty = d2con_element_curve(&first, store); });
    EXPECT_EQ(one.count, 1u);
    EXPECT_EQ(empty.count, 0u);
    EXPECT_EQ(empty.body, nullptr);
    GDGCurveDestruct(&one);
    first.nxt = second.prv = nullptr;
    first.el = second.el = nullptr;
}

// A plane read once and then changed: the round island moved, the outer
// side moved. The curves kept from the first read go; the next read
// follows the change.
TEST_F(D2conAreaCurvesBuilt, APlaneChangedAfterItsFirstReadIsReadAnew)
{
    Zor_object* island = circle_of(5, 5, 2);
    ASSERT_NE(island, nullptr);
    std::vector<Coc_entry> outer = outline(rectangle(0, 0, 10, 10, false));
    Zor_object* plane = shape_of(false, {outer, {{7, 5, island, false}}});
    ASSERT_NE(plane, nullptr);
    const double area = 100.0 - 4 * pi;
    expect_exact_area(one_walk_area(plane), area, 5, 5);
    ASSERT_TRUE(zor_record_of<D2con_plane>(plane)->area_curves.valid());

    ASSERT_TRUE(shift(island, 1.0, 0.0));
    ASSERT_TRUE(plane->eval());
    expect_exact_area(one_walk_area(plane), area, (500.0 - 4 * pi * 6) / area, 5);

    // The right side (drawn second of the clockwise outline: the top)
    // raised by 2, the plane 10 by 12 with the island.
    ASSERT_TRUE(shift(outer[1].element, 0.0, 2.0));
    ASSERT_TRUE(plane->eval());
    const double taller = 120.0 - 4 * pi;
    expect_exact_area(one_walk_area(plane), taller, (600.0 - 4 * pi * 6) / taller, (720.0 - 4 * pi * 5) / taller);
}

// ---- The area and centroid at the first read -----------------------------------------------------
// A constructed plane's area and centroid are read from its elements
// without its curves; they are the bits the curves give, and a contour the
// curves refuse is refused alike.

namespace {

bool same_region(const GDGRegionAreaCentroid& a, const GDGRegionAreaCentroid& b)
{
    return same(a.area, b.area) && same(a.size, b.size) && same(a.centroid, b.centroid);
}

// From the shape's curves, built anew.
uint32_t from_curves(Zor_object* shape, GDGRegionAreaCentroid& r)
{
    const D2con_curve_cache* cache = nullptr;
    if (const D2con_plane_rec* p = zor_record_of<D2con_plane>(shape))
        cache = &p->area_curves;
    else if (const D2con_contour_rec* c = zor_record_of<D2con_contour>(shape))
        cache = &c->area_curves;
    if (cache != nullptr)
        const_cast<D2con_curve_cache*>(cache)->drop();
    D2con_section_curves curves;
    const uint32_t arrays = d2con_section_curves(shape, false, curves);
    if (arrays > 0)
        r = GDGRegionAreaAndCentroid(curves.arrays(), arrays);
    if (cache != nullptr)
        const_cast<D2con_curve_cache*>(cache)->drop();
    return arrays;
}

// The first read (nothing kept) against the curves', and the read again.
void expect_read_as_curves(Zor_object* shape, bool direct)
{
    GDGRegionAreaCentroid built, first, again;
    const uint32_t arrays = from_curves(shape, built);
    EXPECT_EQ(d2con_area_centroid(shape, first), arrays);
    if (arrays > 0)
        EXPECT_TRUE(same_region(first, built))
            << std::hexfloat << first.area << " " << built.area << " " << first.centroid.x << " "
            << built.centroid.x << " " << first.centroid.y << " " << built.centroid.y;
    if (const D2con_plane_rec* p = zor_record_of<D2con_plane>(shape); p != nullptr && direct) {
        // Read from the elements: no curve was built for it.
        EXPECT_FALSE(p->area_curves.valid());
        EXPECT_TRUE(p->area_curves.has_area());
    }
    EXPECT_EQ(d2con_area_centroid(shape, again), arrays);
    if (arrays > 0)
        EXPECT_TRUE(same_region(again, built));
    // The elements read are as they were: their curves give the same bits.
    GDGRegionAreaCentroid after;
    EXPECT_EQ(from_curves(shape, after), arrays);
    if (arrays > 0)
        EXPECT_TRUE(same_region(after, built));
}

// A polygon of corners off the grid, so that the crossings of its lines
// are rounded and its joints meet within the tolerance only.
std::vector<GDGVector> skewed(double x, double y, double r, int corners, bool ccw)
{
    std::vector<GDGVector> p;
    for (int i = 0; i < corners; ++i) {
        const double t = (ccw ? 1 : -1) * 2 * pi * (i + 0.3) / corners;
        p.push_back(GDGVector(x + r * std::cos(t), y + 0.7 * r * std::sin(t), 0));
    }
    return p;
}

}  // namespace

TEST_F(D2conAreaCurvesBuilt, TheAreaAndCentroidAtTheFirstReadAreTheCurvesOwn)
{
    const Elements el;
    ASSERT_TRUE(el.made());
    Zor_object *base = el.base, *circle = el.circle, *ellipse = el.ellipse, *ring = el.ring, *island = el.island;
    const std::vector<Coc_entry> open{{0, 0, line_of(0, 0, 5, 0), false}, {5, 0, line_of(5, 0, 5, 5), false}};
    struct Case {
        const char* name;
        bool contour;
        std::vector<std::vector<Coc_entry>> boundaries;
        // Read from the elements (a plane of chains of two or more objects).
        bool direct;
    } cases[] = {
        {"half disc above", false, {{{0, 0, base, false}, {10, 0, circle, true}}}, true},
        {"half disc below", false, {{{0, 0, base, false}, {10, 0, circle, false}}}, true},
        {"half ellipse above", false, {{{0, 0, base, false}, {10, 0, ellipse, true}}}, true},
        {"half ellipse below", false, {{{0, 0, base, false}, {10, 0, ellipse, false}}}, true},
        {"full circle", false, {{{34, 0, ring, false}}}, false},
        {"counter-clockwise", false, {outline(rectangle(1, 2, 4, 3, true))}, true},
        {"clockwise", false, {outline(rectangle(1, 2, 4, 3, false))}, true},
        {"skewed clockwise", false, {outline(skewed(1e3, -7e2, 31.7, 13, false))}, true},
        {"skewed counter-clockwise", false, {outline(skewed(-3.3, 1e4, 0.91, 7, true))}, true},
        {"islands either way",
         false,
         {outline(rectangle(0, 0, 20, 20, false)), outline(rectangle(3, 2, 5, 5, true)),
          outline(skewed(14, 6, 2.5, 9, false)), outline(skewed(5, 15, 2.5, 5, true))},
         true},
        {"islands with a circle", false, {outline(rectangle(0, 0, 20, 20, false)), {{17, 15, island, false}}}, false},
        {"clockwise contour", true, {outline(rectangle(1, 2, 4, 3, false))}, false},
        {"open contour", true, {open}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zor_object* shape = shape_of(c.contour, c.boundaries);
        ASSERT_NE(shape, nullptr);
        expect_read_as_curves(shape, c.direct);
    }
    GDGRegionAreaCentroid none;
    EXPECT_EQ(d2con_area_centroid(shape_of(true, {open}), none), 0u);
}

// The orientation recorded with a plane's areas only tells from which end a
// chain is walked: turned, or none at all, the plane reads the same bits.
TEST_F(D2conAreaCurvesBuilt, AWrongOrNoRecordedOrientationReadsTheSameArea)
{
    const std::vector<std::vector<std::vector<Coc_entry>>> planes = {
        {outline(rectangle(1, 2, 4, 3, true))},
        {outline(rectangle(1, 2, 4, 3, false))},
        {outline(skewed(1e3, -7e2, 31.7, 13, false))},
        {outline(skewed(-3.3, 1e4, 0.91, 7, true))},
        {outline(rectangle(0, 0, 20, 20, false)), outline(rectangle(3, 2, 5, 5, true)),
         outline(skewed(14, 6, 2.5, 9, false)), outline(skewed(5, 15, 2.5, 5, true))},
    };
    // Every area's orientation turned (turn) or cleared.
    const auto reorient = [](auto& self, planepart_rec* p, bool turn) -> void {
        for (; p != nullptr; p = p->nxt) {
            p->orientation = !turn                                ? planepart_rec::orient_no
                             : p->orientation == planepart_rec::left ? planepart_rec::right
                                                                     : planepart_rec::left;
            self(self, p->first_inner, turn);
        }
    };
    for (const bool turn : {true, false})
        for (size_t i = 0; i < planes.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + (turn ? " turned" : " cleared"));
            Zor_object* shape = shape_of(false, planes[i]);
            ASSERT_NE(shape, nullptr);
            D2con_plane_rec* record = static_cast<D2con_plane*>(shape)->record();
            ASSERT_NE(record, nullptr);
            reorient(reorient, record->first_planepart, turn);
            expect_read_as_curves(shape, true);
        }
}

// The area read from the elements is kept until the plane is written: a
// moved island and a moved side are read anew.
TEST_F(D2conAreaCurvesBuilt, TheAreaReadFromTheElementsFollowsAChange)
{
    std::vector<Coc_entry> outer = outline(rectangle(0, 0, 10, 10, false));
    std::vector<Coc_entry> inner = outline(rectangle(2, 2, 3, 3, true));
    Zor_object* plane = shape_of(false, {outer, inner});
    ASSERT_NE(plane, nullptr);
    GDGRegionAreaCentroid r;
    ASSERT_EQ(d2con_area_centroid(plane, r), 1u);
    EXPECT_NEAR(r.area, 91.0, 1e-12);
    // The hole's lower side up by 1: a hole of 3 by 2.
    ASSERT_TRUE(shift(inner[0].element, 0.0, 1.0));
    ASSERT_TRUE(plane->eval());
    ASSERT_EQ(d2con_area_centroid(plane, r), 1u);
    EXPECT_NEAR(r.area, 94.0, 1e-12);
    expect_read_as_curves(plane, true);
    ASSERT_TRUE(shift(outer[1].element, 0.0, 2.0));
    ASSERT_TRUE(plane->eval());
    ASSERT_EQ(d2con_area_centroid(plane, r), 1u);
    // The top (drawn second of the clockwise outline) up by 2.
    EXPECT_NEAR(r.area, 114.0, 1e-12);
    expect_read_as_curves(plane, true);
}
