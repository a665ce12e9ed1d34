// What a dimension covers: its drawing sent to the extent driver "box",
// which draws nothing and only widens a box by every point it is given
// (see v2uru_core/s_draw_measure.h).

#include "v2uru_core/s_draw_measure.h"

#include "v2uru_core/s_measure_services_impl.h"
#include "v2uru_values/v_measure_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_drawfull.h"

#include <cfloat>

namespace {

// Internal coordinates of the dimension's world, y down as in a window.
class Box_output final : public V2uru_output {
public:
    explicit Box_output(double world_scale) : scale_(world_scale > 0 ? world_scale : 1.0)
    {
        driver = &grs_box_device();
    }
    Point to_window(const world_2d_rec&, const GDGVector& p) const override { return {p.x, -p.y}; }
    double view_length(double length) const override { return length / scale_; }
    void pen(double, int32_t) const override {}

private:
    double scale_;
};

}  // namespace

bool v2uru_measure_drawing_box(Zor_object* object, const V2uru_measure_rec& record, GDGVector* lower,
                               GDGVector* upper)
{
    const world_2d_rec& world = v2uru_measure_world(record);
    Box_output out(world.scale);
    grs_drawfull_rec& box = grs_box_device();
    if (!box.open(nullptr, 210.0, 297.0, nullptr, 1.0, 0, 0, nullptr))
        return false;
    out.pixels_per_unit = world.scale;
    const bool drawn = v2uru_draw_measure(object, record, out);
    const Point lo = box.get_min(), hi = box.get_max();
    if (!drawn || !(lo.x <= hi.x) || !(lo.y <= hi.y) || lo.x == DBL_MAX)
        return false;
    *lower = GDGVector(lo.x, -hi.y, 0.0);
    *upper = GDGVector(hi.x, -lo.y, 0.0);
    return true;
}
