#pragma once

// The model clip of a 2D viewport: the window is redrawn while the clip
// manager collects, and what it shows (cut at the window's border and at
// the masks of its texts and of the planes that hide) becomes plain line,
// circle, ellipse and plane objects of a new model. The pieces of the main
// pass take the second line style of their style where it has one.

#include "d2con_core/s_drawing.h"

class Basic_view;
class D2con_d2_viewport;
class Zor_action;
class Zor_basket_rec;

// Redraws the viewport with its output record's flags 0x1a added (all
// visible, hiding, descending; given back afterwards) inside a model clip
// on behalf of the action into the basket of the new model, whose objects
// are made at the end. False, and nothing done, without a viewport or a
// basket, or while another clip run is under way.
bool d2con_model_clip_window(D2con_d2_viewport* viewport, Zor_basket_rec* into, Zor_action* action);

// The model clip of a 2D view of the active model: the window among the
// viewports that shows the view, else the last 2D window of the active
// model, which shows the view for the time of the run and its own again
// afterwards; a new model of the name (writable) takes the window's model
// clip. no_window, and no model made, when no 2D window shows the active
// model; failed when the view cannot be shown there or no model is made.
D2con_model_clip_outcome d2con_model_clip_view(Basic_view* view, const char* name, Zor_action* action);
