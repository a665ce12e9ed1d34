#pragma once

// The geometry of a dimension: the steps every builder shares and the
// builders of each kind. A builder fills the definition points, the ends
// of the dimension line (p4, p5), the direction `a`, the value `norm`, the
// dimension-line distance, the witness lines and, for circles, the witness
// arcs of a measure_rec, from the inputs and a position record.
//
// Every point is in internal coordinates of the measure's world, which the
// caller passes as `world` (its rotation is the reference angle r0, its
// scale turns paper lengths into model lengths). A point given in another
// world names that world; none means the measure's. `first` tells a first
// execution from a re-evaluation (true when there is no action).
//
// Each build starts by setting the module's reference directions from the
// world (v2uru_set_angle_globals), which the layout and the previews read.
// Angles are radians; 11000.11 marks an unset angle and is compared exactly.

#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/s_position_data.h"

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

class world_2d_rec;

// ---- angle functions -------------------------------------------------------------------------------
// The angle lies in the sector from start (exclusive by 0.00001) to end
// (inclusive by 0.00001), all taken modulo 2 pi; a sector may cross 0.
bool v2uru_angle_in_sector(double angle, double start, double end);
// The counter-clockwise angle from the ray c->q1 to the ray c->q2, in [0, 2 pi).
double v2uru_sweep_angle(const GDGVector& c, const GDGVector& q1, const GDGVector& q2);
// The direction of p4 from p3 plus half the sweep from p4 to p5.
double v2uru_measure_bisector(const measure_rec& m);
// x reduced into [0, 2 pi).
double v2uru_reduce_angle(double x);

// ---- shared steps ----------------------------------------------------------------------------------
void v2uru_measure_prepare(measure_rec& m, const world_2d_rec& world);
// The direction `a` and the point q through which the dimension line (or
// arc) passes.
void v2uru_measure_place(measure_rec& m, const world_2d_rec& world, bool first, const posmeas_rec& position,
                         GDGVector* q);
// p4 and p5 as the feet of p1 and p2 on the line through q at `a`; true when
// they differ (then `a` runs from p4 to p5).
bool v2uru_measure_project_points(measure_rec& m, const GDGVector& q);
void v2uru_build_witness_lines(measure_rec& m, bool long_witness);
void v2uru_measure_witness_arcs(measure_rec& m, const GDGArc& arc, const GDGVector& q);
void v2uru_measure_line_dist(measure_rec& m, const world_2d_rec& world, const GDGVector& q);
void v2uru_measure_store_ref_angle(measure_rec& m);
// Horizontal, vertical or aligned from where the position q stands beside
// the points q1, q2 (the circle form when *automatic is true on entry: q1
// is the centre). *automatic tells whether the result is the aligned one.
double v2uru_measure_auto_direction(const GDGVector& q, const GDGVector& q1, const GDGVector& q2, bool* automatic);
// A world point in the measure's text frame as (along, across, 0); false,
// and *local unchanged, for the kinds without a frame.
bool v2uru_measure_world_to_local(const measure_rec& m, const world_2d_rec& world, double x, double y,
                                  GDGVector* local);

// ---- builders --------------------------------------------------------------------------------------
// A point in the world `from` (none: the measure's) in the measure's world.
GDGVector v2uru_point_into_world(const GDGVector& p, const world_2d_rec* from, const world_2d_rec& to);

bool v2uru_build_plc1plc2_measure(bool first, const GDGVector& p1, const GDGVector& p2, const world_2d_rec* world1,
                                  const world_2d_rec* world2, const posmeas_rec& position, measure_rec& m,
                                  const world_2d_rec& world);
// False after "These two lines are the same" or "These lines are parallel".
bool v2uru_build_angle2lines_measure(bool first, const GDGLine& line1, const GDGLine& line2,
                                     const world_2d_rec* world2, bool ray1_forward, bool ray2_forward,
                                     const posmeas_rec& position, measure_rec& m, const world_2d_rec& world,
                                     bool long_witness);
// False after "2 Points are the same" when a ray point lies on the vertex.
bool v2uru_build_angle3points_measure(bool first, const GDGVector& vertex, const GDGVector& q1, const GDGVector& q2,
                                      const world_2d_rec* world1, const world_2d_rec* world2,
                                      const posmeas_rec& position, measure_rec& m, const world_2d_rec& world,
                                      bool long_witness);
// Kind anglesector or arclength, set before.
bool v2uru_build_arc_measure(bool first, const GDGArc& arc, const posmeas_rec& position, measure_rec& m,
                             const world_2d_rec& world, bool long_witness);
bool v2uru_build_radius_measure(bool first, const GDGArc& arc, const posmeas_rec& position, measure_rec& m,
                                const world_2d_rec& world, bool long_witness);
bool v2uru_build_diameter_measure(bool first, const GDGArc& arc, const posmeas_rec& position, measure_rec& m,
                                  const world_2d_rec& world);

// The terminators of a chain or baseline measure: on a first execution
// the plain forms become the automatic ones, then at 5 paper units or less
// the short forms are taken, else the long ones.
void v2uru_measure_adjust_terminators(measure_rec& m, const world_2d_rec& world, bool first);

// ---- support of the dimension commands ------------------------------------------------------------
// The direction shown while a distance or diameter dimension is dragged
// with an automatic angle.
void v2uru_measure_preview_direction(const GDGVector& cursor, const GDGVector& q1, const GDGVector& q2,
                                     double* angle, bool circle);
void v2uru_normalize_axis_direction(double* angle);
// p1 and p2 moved to the near (0) or far (2) edges of their circles along
// the dimension direction; side 1 keeps the centre.
void v2uru_measure_shift_to_circle_edges(measure_rec& m, int side1, int side2, double radius1, double radius2,
                                         double gate);
// The point itself when the segment holds its foot, else the nearer end.
GDGVector v2uru_line_nearest_end(const GDGLine& line, const GDGVector& point);
// Which rays of two lines the picks choose.
void v2uru_angle2lines_orientation(const GDGLine& line1, const GDGVector& pick1, const GDGLine& line2,
                                   const GDGVector& pick2, bool* ray1_forward, bool* ray2_forward);
