/*
 * Reads an ellipse's centre point along with its world, and stores a computed ellipse in the
 * result of an action. Lengths are converted with the x scale of the centre's world, or kept as
 * they are without one. The geometry comes from a callback and reaches the result only after its
 * check.
 */
#include "actions/ellipses/a_ellips.h"

#include "d2con_core/s_geometry_check.h"
#include "d2con_core/s_globals.h"

double D2con_ellips_centre::scaled(Zor_object* length) const
{
    const double v = d2con_length_value(length);
    return world != nullptr ? world->scale_x_length(v) : v;
}

D2con_ellips_centre d2con_ellips_centre_par(Zor_action* action, zor_node_rec* node, bool equal_scales,
                                            zor_boolean& ok)
{
    D2con_ellips_centre c;
    c.point = d2con_point_par(action, node, ok);
    if (c.point == nullptr)
        return c;
    c.world = d2con_world_record_of(c.point->world);
    if (ok && equal_scales && c.world != nullptr && !c.world->check_equal_scales())
        ok = false;
    return c;
}

bool d2con_make_ellipse(Zor_action* action, const g2d_drawable* placed_in, zor_boolean& ok,
                        const std::function<void(GDGElliptic&, int16_t&)>& set)
{
    if (!ok || placed_in == nullptr)
        return false;
    D2con_result<D2con_ellips> result{action};
    if (!result)
        return false;
    // The callback fills a copy, so an ellipse that fails the check is never written to the
    // result.
    GDGElliptic e = *result.get();
    int16_t status = 0;
    set(e, status);
    if (!d2con_report_geometry_check(status)) {
        ok = false;
        return false;
    }
    static_cast<GDGElliptic&>(*result.get()) = e;
    result->arc = e.is_arc();
    result->copy_world(*placed_in);
    return true;
}
