#pragma once

// A point placed by one click, for a parameter that asks where something
// goes (a text, a symbol's leader, a table): the click makes its point as
// a point sketch does, so that it stands where the user clicked and keeps
// its relation to what it was placed by. A point the click lands on (within
// 10 pixels) is that point; on an element the point lies on the element;
// elsewhere it is made at the click as an offset from the nearest acquired
// point, or from the origin of the world the viewport shows.

class Zor_object;
class Zor_viewport_window;

// The point for a click at window pixel (px, py) of a 2D viewport that
// shows the active model, drawn; none outside such a viewport or where
// the click makes none.
Zor_object* ske_point_at_click(Zor_viewport_window* viewport, double px, double py);
