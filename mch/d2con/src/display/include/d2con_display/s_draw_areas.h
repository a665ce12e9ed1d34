#pragma once

// The drawing of contour and plane records in a 2D viewport. Their shape is
// that of the line, circle and ellipse objects their elements refer to; the
// chains are turned into window polylines (the instance transformation of a
// graphical instance applied to copies, never to the element objects). A
// contour draws its parts as lines in its colour; a plane fills its areas
// (holes left open) and hatches them with the geometry library's region
// hatch. Each answers whether something was (or may have been) drawn.

#include "d2con_display/s_graphic.h"

#include <vector>

class D2con_contour_rec;
class D2con_plane_rec;
class Zor_object;
class Zor_viewport_window;
struct boxing_rec;

bool d2con_draw_contour_rec(const D2con_contour_rec& contour, const D2con_draw_request& request);

// `fill_allowed` and `hatch_allowed` are the drawing method's: the areas are
// filled when highlighted or erased, or when filling is allowed and the
// fill style hides; hatched when allowed, not erased, and the style
// hatches.
bool d2con_draw_plane_rec(const D2con_plane_rec& plane, const D2con_draw_request& request, bool fill_allowed,
                          bool hatch_allowed);
// The same for the record of that plane object, whose hatch lines are kept
// between drawings (s_hatch_cache.h).
bool d2con_draw_plane_rec(const D2con_plane_rec& plane, const D2con_draw_request& request, bool fill_allowed,
                          bool hatch_allowed, Zor_object* plane_object);

// The window box of a record's box in its world, through the instance
// transformation while one is on; false without world.
bool d2con_area_window_box(const boxing_rec& box, Zor_object* world, const Zor_viewport_window* viewport,
                           Point* low, Point* high);
