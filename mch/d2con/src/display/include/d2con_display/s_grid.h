#pragma once

// The grid of a 2D viewport. Its settings live in the view options of the
// shown view (bit 0 defined, bit 1 shown, bit 2 gravity, the grid world and
// the grid size), so that they follow the view into another viewport.
//
// The drawn step is the grid size brought to between 10 and 100 pixels by
// factors of ten; every fifth row and column (counted from a corner on a
// multiple of five steps in the grid world) is a major one. A row of dots
// is one request; rows wider than a buffer go out in several requests.

#include <cstdint>
#include <string>
#include <vector>

class D2con_vp_options_rec;
class Zor_viewport_window;
class Zor_object;
class D2con_d2_viewport;

// The view options of the viewport's shown view, none when the view has
// another options record or none.
D2con_vp_options_rec* d2con_viewport_options(Zor_viewport_window* viewport);

// The column offsets of a row: the first is `start`, each further one the
// whole part of the pixel step plus 1 whenever the accumulated fractions
// reach 0.5; (width - start) / step + 1 columns.
std::vector<int32_t> d2con_grid_columns(int32_t start, double step, double width);
// The shown step brought between 10 and 100 pixels (screen_step is the
// grid size's length in pixels); answers the model step and sets *pixels.
double d2con_grid_adapted_step(double grid_size, double screen_step, double* pixels);
// The status text: grid (the adapted step) and snap (the grid size), both
// already in the current unit.
std::string d2con_grid_text(double grid, double snap, bool gravity);

void d2con_draw_grid(D2con_d2_viewport* viewport, bool erase);
// The dots of the grid inside a window rectangle (and its text where it
// may reach in), each where the whole grid has it: what a redraw leaves
// of the grid there.
void d2con_draw_grid_within(D2con_d2_viewport* viewport, int32_t x, int32_t y, int32_t width, int32_t height);
void d2con_set_grid(D2con_d2_viewport* viewport, bool shown, bool gravity, Zor_object* grid_world, double grid_size);
void d2con_set_grid_shown(D2con_d2_viewport* viewport, bool on);
void d2con_set_gravity(D2con_d2_viewport* viewport, bool on);
