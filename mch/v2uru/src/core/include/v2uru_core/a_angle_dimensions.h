#pragma once

// The dimensions of one element or an angle: between two lines
// ("measure_angle2lines"), the arc length and the sector angle of a circle
// ("measure_arclength", "measure_anglesector"), through three points
// ("measure_angle3points", the first point the vertex), the radius and the
// diameter of a circle ("measure_radiusofsect", "measure_diamofcircle").
// The position of each is a distance (and, for the diameter, an angle) that
// a point given in the element's world turns into: the commands do it once
// for a free point position, the drafts at every position of the pointer.

#include "gdglib/gdg_vector.h"

#include "dbm/dbm_defs.h"

class D2con_doubleboolean;
class Zor_action;
class Zor_object;
struct GDGArc;

enum class V2uru_angle_command { angle2lines, arclength, anglesector, angle3points, radiusofsect, diamofcircle };

// The command of an action of one of the six nodes; false for another.
bool v2uru_angle_command_of(const Zor_action* action, V2uru_angle_command* command);

// The element whose world the position is given in (the first line, the
// circle, the vertex), evaluated; none otherwise.
Zor_object* v2uru_angle_reference_element(Zor_action* action, V2uru_angle_command command);

// The distance (and for the diameter the angle, relative to the world) of
// a point of the reference element's world; false when the elements do
// not evaluate or do not meet (two parallel lines).
bool v2uru_angle_position_from_point(Zor_action* action, V2uru_angle_command command, const GDGVector& point,
                                     double* distance, double* angle);

// The position of a radius: the direction from the centre in degrees
// relative to the world (from 0 to 360), negative inside the circle.
double v2uru_radius_position_from_point(const GDGArc& circle, double world_angle, const GDGVector& point);

// The position of a diameter: its direction by the angle object's command
// (automatic: from where the point stands; parallel: the world's axis;
// else the angle itself) and the distance of the point from it, 0 within
// a third of the radius or 5; the angle comes back relative to the world.
void v2uru_diameter_position_from_point(const GDGArc& circle, double world_angle, Zor_object* angle_object,
                                        const GDGVector& point, double* distance, double* angle);

// The rays of the two lines that their picks choose (a boolean stays true
// for a line without a pick); false when the lines do not evaluate.
bool v2uru_angle2lines_select_rays(Zor_action* action, D2con_doubleboolean* rays, bool need_both_picks);

// The rays that bound the quadrant about the lines' intersection in which
// the point (of the first line's world) stands, as the pointer placing the
// dimension chooses them; false when the lines do not evaluate.
bool v2uru_angle2lines_rays_about(Zor_action* action, D2con_doubleboolean* rays, const GDGVector& point);
