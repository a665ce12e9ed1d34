#pragma once

// Where a distance dimension between two elements lies when the user puts
// it at a point: the direction of its line (horizontal, vertical or
// aligned for an automatic projection, the projection's angle otherwise,
// always aligned with a line among the elements) and the signed distance
// of the point from the line through the first reference point, positive
// to the right. The angle comes back relative to the world.

#include "v2uru_core/s_measure_pairs.h"

class Zor_object;
class world_2d_rec;

void v2uru_plc1plc2_auto_position(const V2uru_measure_element& e1, const V2uru_measure_element& e2,
                                  Zor_object* projection, const world_2d_rec& world, const GDGVector& at,
                                  double tolerance, double* distance, double* angle);
