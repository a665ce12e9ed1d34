// A plane's boundary tree taken over as a clip area and cut at a mask.

#include "clip_fixture.h"
#include "rec_fixture.h"

#include "d2con_values/s_plane_parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A closed counterclockwise square of four line objects.
struct square_lines {
    std::vector<std::unique_ptr<Rec_line>> lines;
    square_lines(double x0, double y0, double side, Zor_object* world)
    {
        const GDGVector c[4] = {GDGVector(x0, y0, 0), GDGVector(x0 + side, y0, 0),
                                GDGVector(x0 + side, y0 + side, 0), GDGVector(x0, y0 + side, 0)};
        for (int i = 0; i < 4; ++i) {
            lines.push_back(std::make_unique<Rec_line>(c[i], c[(i + 1) % 4]));
            lines.back()->geo.world = world;
        }
    }
    planepart_rec* area() const
    {
        auto* a = new planepart_rec;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto* e = new contourelement_rec;
            e->el = e->original = lines[i].get();
            e->sorted = i == 0 ? contourelement_rec::first_normal : contourelement_rec::further_forward;
            a->append_element(e);
        }
        a->update_box(false);
        return a;
    }
};

}  // namespace

TEST(D2conClipPlanes, APlaneBecomesAnAreaOfTheSameTreeAndIsCutLikeOne)
{
    Rec_world world;
    square_lines outer(0, 0, 10, &world), hole(2, 2, 2, &world), other(20, 0, 5, &world);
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
