// A plane's boundary tree taken over as a clip area and cut at a mask.

#include "clip_fixture.h"
#include "rec_fixture.h"

#include "d2con_core/s_graphinst_walk.h"
#include "d2con_values/s_plane_parts.h"

#include <gtest/gtest.h>

TEST(D2conClipPlanes, APlaneBecomesAnAreaOfTheSameTreeAndIsCutLikeOne)
{
    Rec_world world;
    Rec_square outer(0, 0, 10, true, &world), hole(2, 2, 2, true, &world), other(20, 0, 5, true, &world);
    plane_rec plane;
    planepart_rec* top = outer.area();
    top->append_inner(hole.area());
    plane.append_planepart(top);
    plane.append_planepart(other.area());

    curve_rec* area = curve_rec::alloc();
    curve_rec::from_plane(plane, *area);
    ASSERT_EQ(area->count_contours(), 2);
    EXPECT_EQ(area->cr_contour->count_inner(), 1);
    EXPECT_EQ(area->cr_contour->nxt->count_inner(), 0);
    EXPECT_DOUBLE_EQ(area->box.max.x, 25);
    EXPECT_DOUBLE_EQ(area->cr_contour->inner_contour->box.min.x, 2);
    EXPECT_DOUBLE_EQ(clip_area_size(*area), 100 - 4 + 25);

    clip_run run;
    clip_add_mask(run.manager, 5, -1, 22, 11);
    run.manager.clip_area(area, run.output);
    EXPECT_NEAR(clip_list_area_size(run.output), 50 - 4 + 15, 1e-6);

    curve_rec empty_area;
    plane_rec empty;
    curve_rec::from_plane(empty, empty_area);
    EXPECT_EQ(empty_area.cr_contour, nullptr);
    plane.release_planeparts();
}

TEST(D2conClipPlanes, APlaneInsideAGraphicalInstanceIsTakenWhereTheInstanceShowsIt)
{
    Rec_world world;
    Rec_square square(0, 0, 10, true, &world);
    plane_rec plane;
    plane.append_planepart(square.area());
    D2con_instance_transform& t = d2con_instance_transform();
    const D2con_instance_transform saved = t;
    t.matrix = GDGMatrixTranslation(GDGVector(100, 50, 0));
    for (const uint8_t mode : {uint8_t{0}, uint8_t{2}}) {
        t.active = 1;
        t.mode = mode;
        curve_rec area;
        curve_rec::from_plane(plane, area);
        EXPECT_DOUBLE_EQ(area.box.min.x, mode != 0 ? 100 : 0) << int(mode);
        EXPECT_DOUBLE_EQ(area.box.max.y, mode != 0 ? 60 : 10) << int(mode);
        area.free_contours();
    }
    t = saved;
    plane.release_planeparts();
}
