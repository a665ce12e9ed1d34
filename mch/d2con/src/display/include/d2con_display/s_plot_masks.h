#pragma once

// The masks of a clip run over the drawing of value records. While a plot
// run has masks (text frames, point marks, the visible pieces of planes
// that hide), or while a model clip redraws its window, a record is not
// drawn as it is: the clip manager cuts it at the masks and its visible
// pieces are drawn, each as its kind draws. The pieces themselves are
// drawn unmasked: they already lie outside every mask. A model clip keeps
// the pieces for the objects it makes of them.

#include "d2con_display/s_graphic.h"

#include <functional>

class Zor_value;
struct clip_list_elem;

// Whether the run's masks cut what the request draws: a plot run drawing a
// plot of the request's viewport, with masks to cut at, or `without_masks`
// (a plane that hides becomes a mask itself); or a model clip drawing the
// hiding redraw of the viewport (output flag 8). False while the pieces of
// a record are being drawn.
bool d2con_plot_masks_cut(const D2con_draw_request& request, bool without_masks = false);

// Cuts the record at the masks and hands every visible piece (an element
// of a clip list: its payload and its type) to `draw_piece`; the pieces are
// released afterwards, but for those a model clip lists in its results.
// Whether some piece drew; false too when the record is not one that
// clips.
bool d2con_draw_masked_pieces(const Zor_value& record,
                              const std::function<bool(const clip_list_elem& piece)>& draw_piece);
