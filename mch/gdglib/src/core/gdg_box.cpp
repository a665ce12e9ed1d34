/*
 * Tests points, ranges and axis-aligned boxes against each other and places a box of another's
 * size about a point.
 */
#include "gdglib/gdg_box.h"

#include <algorithm>

bool GDGBox::contains(const GDGVector& p) const
{
    return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax && zmin <= p.z && p.z <= zmax;
}

void GDGBox::centred_at(const GDGVector& p, const GDGBox& other)
{
    xmin = p.x - other.dx() / 2.0;
    xmax = p.x + other.dx() / 2.0;
    ymin = p.y - other.dy() / 2.0;
    ymax = p.y + other.dy() / 2.0;
    zmin = p.z - other.dz() / 2.0;
    zmax = p.z + other.dz() / 2.0;
}

bool GDGRangeOverlap(const double r1[2], const double r2[2])
{
    // Ranges overlap when either one's start lies in the other; both tests are needed, since for
    // 0..10 and 3..4 only the second start lies inside. Each pair must be in ascending order.
    return gdg_in_range(r1[0], r2[0], r2[1]) || gdg_in_range(r2[0], r1[0], r1[1]);
}

bool GDGBoxOverlap(const GDGBox& b1, const GDGBox& b2)
{
    const double x1[2] = {b1.xmin, b1.xmax}, x2[2] = {b2.xmin, b2.xmax};
    const double y1[2] = {b1.ymin, b1.ymax}, y2[2] = {b2.ymin, b2.ymax};
    const double z1[2] = {b1.zmin, b1.zmax}, z2[2] = {b2.zmin, b2.zmax};
    return GDGRangeOverlap(x1, x2) && GDGRangeOverlap(y1, y2) && GDGRangeOverlap(z1, z2);
}
