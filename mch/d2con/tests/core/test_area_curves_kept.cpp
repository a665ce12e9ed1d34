// The curves that the section properties read are kept with a contour's or
// a plane's record between two reads and built again after every write of
// the record: a moved side, a record copied into, a copy changed.

#include "coc_fixture.h"
#include "model_file_fixture.h"
#include "obj_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_coc_create.h"
#include "d2con_core/s_section_curves.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_copy_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"

#include <gtest/gtest.h>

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
