#pragma once

// The model clip of a 2D viewport: the window is redrawn while the clip
// manager collects, and what it shows (cut at the window's border and at
// the masks of its texts and of the planes that hide) becomes plain line,
// circle, ellipse and plane objects of a new model. The pieces of the main
// pass take the second line style of their style where it has one.

class D2con_d2_viewport;
class Zor_action;
class Zor_basket_rec;

// Redraws the viewport with its output record's flags 0x1a added (all
// visible, hiding, descending; given back afterwards) inside a model clip
// on behalf of the action into the basket of the new model, whose objects
// are made at the end. False, and nothing done, without a viewport or a
// basket, or while another clip run is under way.
bool d2con_model_clip_window(D2con_d2_viewport* viewport, Zor_basket_rec* into, Zor_action* action);
