/*
 * Builds the xy box of an arc or ellipse from its two end points and those extremes of x and y
 * that its sweep reaches.
 */
#include "ops/conic_ops.h"

#include <algorithm>

GDGBox gdg_conic_bounding_box(const GDGObject* object, double scale, double start_angle, double arc_angle,
                              double extreme_x, double extreme_y)
{
    const GDGVector p0 = GDGObjectPointAt[object->type](object, 0.0);
    const GDGVector p1 = GDGObjectPointAt[object->type](object, object->length);
    const double sigma = gdg_sigma(arc_angle);
    // Room for both ends and two extremes, a largest and a smallest; nx and ny count the entries
    // in use, so unused slots stay out of the minimum and maximum.
    double xs[4] = {p0.x, p1.x}, ys[4] = {p0.y, p1.y};
    int nx = 2, ny = 2;
    // The parameter of the frame angle theta is scale * sigma * (theta - start):
    // this also holds for clockwise arcs.
    GDGConicExtremeCoordinates(object, sigma * (extreme_x - start_angle), scale, 0, xs, nx);
    GDGConicExtremeCoordinates(object, sigma * (extreme_y - start_angle), scale, 1, ys, ny);
    GDGBox b;
    b.xmin = *std::min_element(xs, xs + nx);
    b.xmax = *std::max_element(xs, xs + nx);
    b.ymin = *std::min_element(ys, ys + ny);
    b.ymax = *std::max_element(ys, ys + ny);
    b.zmin = b.zmax = 0.0;
    return b;
}
