#pragma once

// The display side of the drawing method of bitmaps. A bitmap is drawn by
// its record: highlighted, its four frame corners as point dots and its
// frame outline in the highlight pen; erased, its frame filled with the
// erase pen; otherwise its pixels. Without a viewport it is drawn in every
// 2D viewport that shows its model. It is picked by the centre of its
// frame and lies in a rectangle when the window box of its origin and
// opposite corner does.
//
// The window position of a view as internal coordinates of a world, for
// the script function bitmap_pick (installed by d2con_connect_install):
// true when the view is shown in a 2D construction viewport; with a point
// also the conversion of (x, y), snapped to the viewport's grid.

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

class Zor_object;
class Zor_viewport_window;
struct zor_pick_coord;

void d2con_draw_bitmap_object(Zor_object* object, bool highlight, bool erase, Zor_viewport_window* viewport,
                              void** data);
double d2con_bitmap_pick_distance(Zor_object* object, const zor_pick_coord& at);
bool d2con_bitmap_pick_in_rectangle(Zor_object* object, const zor_pick_coord& first, const zor_pick_coord& second);
bool d2con_bitmap_window_to_world(Zor_object* view, Zor_object* world, double x, double y, GDGVector* point);
