#pragma once

// The helper graphics that a construction parameter shows in the 2D
// viewport while it is entered: arrows for lengths and offsets, arcs for
// angles, the arrow of a radius and the marks of a proportion along an
// element, each chosen by the show record's mode. Sizes are window pixels.
//
// The pen: the highlight pen to draw, the background pen to remove (the
// record's kind is its erase flag); in the feedback context (the cursor
// reason) both times the exclusive-or pen, so that a second drawing of the
// same record removes the first.
//
// Mode data (the record's data 1 and data 2): an element is its object
// (Zor_object*), a flag an int32_t word (nonzero: set), an angle offset a
// double in radians, a vector a GDGVector in the world of the point it
// starts at, a reference point record a D2con_point_rec.

#include "gdglib/gdg_records.h"

class Zor_object;
class Zor_viewport_window;
struct show_info_rec;

// The four default operations of the record, in its order.
void d2con_show_distance(show_info_rec* record);
void d2con_show_angle(show_info_rec* record);
void d2con_show_radius(show_info_rec* record);
void d2con_show_mark(show_info_rec* record);

// A line, circular arc or elliptic arc in the world of the object's
// drawable part, or in window coordinates for no object, with the pen set
// before and without arrow head.
void d2con_show_draw_line(const GDGLine& line, Zor_object* object, Zor_viewport_window* window, double thickness);
void d2con_show_draw_arc(const GDGArc& arc, Zor_object* object, Zor_viewport_window* window, double thickness);
void d2con_show_draw_elliptic_arc(const GDGElliptic& arc, Zor_object* object, Zor_viewport_window* window,
                                  double thickness);

// Installs the four operations as the record's defaults. Once.
void d2con_show_install();
