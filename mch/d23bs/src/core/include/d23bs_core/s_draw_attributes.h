#pragma once

// Script attributes that hand a program the drawing of a model object:
// "drawinfo", "drawinfodis", "drawdesc", "drawhide" and "terminals" on
// model objects, "unit" on the program. All of them are read-only. The
// drawing is the list of calls the script drawing driver "kex" receives
// while the object (or, for a view, its whole viewport) is drawn, in world
// coordinates.

class Kex_symbol_rec;
struct zor_node_rec;
class Zor_object;
class Zor_viewport_window;

// What is drawn and how: 0 to 2 a view's viewport (plain, with
// descriptions, with descriptions and hidden elements), 3 to 5 one object
// the same three ways.
enum class D23bs_capture_mode { view = 0, view_described = 1, view_hidden = 2, object = 3, object_described = 4,
                                object_hidden = 5 };

// The 2D viewport in which the view is shown; none for another object, a
// view that is not shown or one shown in another kind of viewport.
Zor_viewport_window* d23bs_viewport_of_view(Zor_object* view);
// The current viewport when it shows the object, else the lowest-numbered
// viewport that does; none when no viewport shows it.
Zor_viewport_window* d23bs_viewport_showing(Zor_object* object);
// Draws into the result cell (a group of calls); without a viewport the
// result is an empty group. The viewport's zoom and position and the
// current output driver are the same afterwards; when the driver cannot be
// opened the result is left as it was.
void d23bs_capture_drawing(Kex_symbol_rec* result, Zor_viewport_window* viewport, Zor_object* object,
                           D23bs_capture_mode mode);

// The name of the length unit in force ("mm" or "inch"): the running user
// program's own setting, else the active model's, else the unit the model
// was last switched to; "mm" when none is set.
const char* d23bs_current_unit_name();
// Notes the unit the active model was switched to (the switch's own
// parameter keeps no setting of its own).
void d23bs_note_unit_switch(zor_node_rec* unit);

// The attributes are declared during static initialisation; the module's
// start-up calls this so that the unit is linked into every program.
void d23bs_declare_draw_attributes();
