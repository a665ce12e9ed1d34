#pragma once

// The distance dimension between two elements, each a point, a line or a
// circle (the pair of two points is v2uru_build_plc1plc2_measure's). A
// circle's side code says where on it the dimension ends: 0 the side
// facing the other element, 1 the centre, 2 the far side; with two circles
// the first circle's code is sel % 10 and the second's sel / 10.
//
// The elements name the world their geometry is given in (none: the
// measure's); their geometry is carried into the measure's world before
// anything is computed, so that the dimension line is placed there.

#include "v2uru_core/s_measure_geometry.h"

class Zor_object;

struct V2uru_measure_element {
    enum class type { point, line, circle, other };
    type kind = type::other;
    GDGVector point;
    GDGLine line;
    GDGArc circle;
    const world_2d_rec* world = nullptr;
    Zor_object* world_object = nullptr;  // whose record `world` is
};

// The element of a construction object (point, line or circle); kind
// `other` for anything else. An element already read (`beside`) lends its
// world's record when the object lies in the same world.
V2uru_measure_element v2uru_measure_element_of(Zor_object* object, const V2uru_measure_element* beside = nullptr);
// The record of the world object, taken from the element when it is that
// element's world.
const world_2d_rec* v2uru_measure_world_of(Zor_object* world, const V2uru_measure_element* beside);

// False after "Not allowed because scalingfactors are different on x- and
// y-axis" (element 1's world) or "Lines not parallel" (two lines), and for
// two points or an element of another kind.
bool v2uru_build_pair_measure(bool first, const V2uru_measure_element& e1, const V2uru_measure_element& e2,
                              const posmeas_rec& position, int sel, measure_rec& m, const world_2d_rec& world);
// The eight pairs by name.
bool v2uru_build_point_line_measure(bool first, const V2uru_measure_element& point, const V2uru_measure_element& line,
                                    const posmeas_rec& position, measure_rec& m, const world_2d_rec& world);
bool v2uru_build_line_point_measure(bool first, const V2uru_measure_element& line, const V2uru_measure_element& point,
                                    const posmeas_rec& position, measure_rec& m, const world_2d_rec& world);
bool v2uru_build_line_line_measure(bool first, const V2uru_measure_element& line1, const V2uru_measure_element& line2,
                                   const posmeas_rec& position, measure_rec& m, const world_2d_rec& world);
bool v2uru_build_point_circle_measure(bool first, const V2uru_measure_element& point,
                                      const V2uru_measure_element& circle, const posmeas_rec& position, int side,
                                      measure_rec& m, const world_2d_rec& world);
bool v2uru_build_circle_point_measure(bool first, const V2uru_measure_element& circle,
                                      const V2uru_measure_element& point, const posmeas_rec& position, int side,
                                      measure_rec& m, const world_2d_rec& world);
bool v2uru_build_line_circle_measure(bool first, const V2uru_measure_element& line,
                                     const V2uru_measure_element& circle, const posmeas_rec& position, int side,
                                     measure_rec& m, const world_2d_rec& world);
bool v2uru_build_circle_line_measure(bool first, const V2uru_measure_element& circle,
                                     const V2uru_measure_element& line, const posmeas_rec& position, int side,
                                     measure_rec& m, const world_2d_rec& world);
bool v2uru_build_circle_circle_measure(bool first, const V2uru_measure_element& circle1,
                                       const V2uru_measure_element& circle2, const posmeas_rec& position, int sel,
                                       measure_rec& m, const world_2d_rec& world);

// The reference points of two picked elements: a point itself, a circle's
// centre, a line the foot of the other's reference point (two lines: the
// middle of line 1 and its foot on line 2).
void v2uru_element_reference_points(const V2uru_measure_element& e1, const V2uru_measure_element& e2, GDGVector* q1,
                                    GDGVector* q2);
// The side codes of picked circles (code1 + 10 * code2 for two circles).
int v2uru_circle_pick_sides(const V2uru_measure_element& e1, const V2uru_measure_element& e2, const GDGVector& pick1,
                            const GDGVector& pick2);
