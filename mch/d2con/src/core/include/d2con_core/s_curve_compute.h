#pragma once

// The computations of the simple line and circle constructions, for their
// actions and for previews that have no action: each fills the result
// record from the input records. A failure sets ok false and, only with
// `report`, says why; without an action nothing is taken over from the
// inputs' properties.

#include "runtime/zor_types.h"

class D2con_cir_rec;
class D2con_copy_rec;
class D2con_line_rec;
class D2con_point_rec;
class Zor_action;
struct zor_node_rec;

// The full circle about the centre with the radius's magnitude (a length
// of the centre's world), in the centre's world; "Radius would be zero"
// when the magnitude is not above 0.00001.
void d2con_compute_circle_centerradius(D2con_cir_rec& result, const D2con_point_rec& centre, double radius,
                                       zor_boolean& ok, bool report);
// The full circle about the centre through the point; "Radius would be
// zero" when the two coincide.
void d2con_compute_circle_centrepoint(D2con_cir_rec& result, const D2con_point_rec& centre,
                                      const D2con_point_rec& point, zor_boolean& ok, bool report);

// The line from the first point to the second, in the first point's world;
// "Begin- and endpoint are the same" when they coincide.
void d2con_compute_line_pointpoint(Zor_action* action, D2con_line_rec& result, const D2con_point_rec& p1,
                                   const D2con_point_rec& p2, zor_boolean& ok, bool report);
// The parallel to the line through the point, as long as the line.
void d2con_compute_line_parallel(Zor_action* action, D2con_line_rec& result, const D2con_point_rec& point,
                                 const D2con_line_rec& line, zor_boolean& ok, bool report);
// The line moved by the vector into the world the vector carries to; ok
// true once computed. With an action that may take properties, the copy
// takes the source's limitation and style that the user left out.
void d2con_compute_line_copyline(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& line,
                                 const D2con_copy_rec& vector, zor_boolean& ok, bool report);
// The mirror image at the endless line through the mirror line's ends;
// "Begin- and endpoint are the same" for a mirror line without length.
void d2con_compute_line_mirrorline(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& line,
                                   const D2con_line_rec& mirror, zor_boolean& ok, bool report);
// The parallel at the distance (a length of the line's world) to the left,
// or to the right when `side` is "lineright"; ok true.
void d2con_compute_line_parallellength(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& line,
                                       double distance, const zor_node_rec* side, zor_boolean& ok, bool report);
