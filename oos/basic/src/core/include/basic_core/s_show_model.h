#pragma once

// Showing another model in viewports: the viewport keeps its geometry, type
// and vis methods and shows a new view of the model with its layers at
// their default flags (a "view_set" of that view into the viewport).

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

// False when the user object is no model or layer, or the viewport shows
// no view.
zor_boolean basic_show_user_in_viewport(Zor_viewport_window* viewport, Zor_object* user);
// Every viewport that shows a view of the model shows the user object
// instead (a master put away returns its windows to the standard model).
void basic_show_user_in_windows_of_model(Zor_object* model, Zor_object* user);
