#pragma once

// Opening and closing the viewport of a view, for the commands and the
// module's other callers.

#include "dbm/dbm_defs.h"

// A new view of the user object's model (its record made for the user
// object and the default viewport type), completed; none without content.
Zor_object* basic_new_view(Zor_object* user);
// A viewport for the view at the box given in percent of the work area:
// refused with message 32 when the view is shown already and with message
// 11 unless 0 <= left < right <= 100 and 0 <= upper < lower <= 100.
zor_boolean basic_open_view_in_box(Zor_object* view, int lu_x, int lu_y, int rb_x, int rb_y);
// Only while the dialog windows exist (none otherwise): with reuse, the view
// that the first open viewport shows, else the user object's first view,
// else a new one, is opened in the box (percent, rounded); the view.
Zor_object* basic_open_view_propor(Zor_object* user, zor_boolean reuse, double left, double upper, double right,
                                   double lower);
// Closes the viewport that shows the view, when one does.
void basic_close_view_viewport(Zor_object* view);
