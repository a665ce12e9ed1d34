#pragma once

// Text to geometry: the strokes of a character's outline as construction
// objects of the command (see a_group_texttogeo.cpp).

#include "gdglib/gdg_vector.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <vector>

class Basic_group_rec;
class V2uru_textproperty;
class Zor_action;
class Zor_object;
struct grs_geometry_node;

// The clamped B-spline through the control points: degree 3, lower for
// fewer than four points; false for fewer than two points.
bool v2uru_stroke_spline(const std::vector<GDGVector>& points, GDGNurbs& spline);
// Empties the group and fills it with one object per stroke (model point
// (x, -y) + start), numbered within the action as the strokes are counted.
void v2uru_texttogeo_create_geometry(Zor_action* action, Zor_object* text, const GDGVector& start,
                                     const grs_geometry_node* strokes, Basic_group_rec& group);
// The text's font name, italic angle and width proportion and the
// character's first byte.
void v2uru_text_fill_textproperty(V2uru_textproperty& value, Zor_object* text, const char* character);
