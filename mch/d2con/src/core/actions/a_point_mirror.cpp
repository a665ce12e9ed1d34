// The mirror images of a point: at a point and at the endless line through
// a line's ends. The image keeps the source's world.

#include "actions/a_element.h"

#include "gdglib/gdg_matrix.h"

namespace {

// The reflection at the point m in all three coordinates, so that the z of
// the image lies as far beyond m as the source's lies before it.
GDGMatrix point_reflection(const GDGVector& m)
{
    return GDGMatrixSet(-1.0, 0.0, 0.0, 2.0 * m.x, 0.0, -1.0, 0.0, 2.0 * m.y, 0.0, 0.0, -1.0, 2.0 * m.z, 0.0, 0.0,
                        0.0, 1.0);
}

// The reflection at the line through s along the unit direction u in the
// plane; z stays.
GDGMatrix line_reflection(const GDGVector& s, const GDGVector& u)
{
    const double xx = 2.0 * u.x * u.x - 1.0;
    const double xy = 2.0 * u.x * u.y;
    const double yy = 2.0 * u.y * u.y - 1.0;
    return GDGMatrixSet(xx, xy, 0.0, s.x - (xx * s.x + xy * s.y), xy, yy, 0.0, s.y - (xy * s.x + yy * s.y), 0.0, 0.0,
                        1.0, 0.0, 0.0, 0.0, 0.0, 1.0);
}

void place_mirrored(Zor_action* action, const D2con_point_rec& p, const GDGMatrix& m)
{
    D2con_result<D2con_point> result{action};
    if (!result)
        return;
    result->assign_transformed(p, m);
}

}  // namespace

void D2con_point_mirrorpoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_mirrorpoint_p, ok);
    const D2con_point_rec* mirror = d2con_point_par(this, &n_d2con_point_mirrorpoint_mirror, ok);
    if (p == nullptr || mirror == nullptr)
        return;
    place_mirrored(this, *p, point_reflection(mirror->get_point()));
}

void D2con_point_mirrorline::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_mirrorline_p, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_point_mirrorline_mirror, ok);
    if (p == nullptr || mirror == nullptr)
        return;
    const GDGVector direction(mirror->s_vec.x, mirror->s_vec.y, 0.0);
    if (GDGVectorIsNull(direction)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    place_mirrored(this, *p, line_reflection(mirror->start, GDGVectorNormalize(direction)));
}
