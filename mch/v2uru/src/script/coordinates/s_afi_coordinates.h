#pragma once

// The argument readers of the coordinate functions.

class Kex_symbol_rec;
class Zor_object;

// A view (the basic module's "view") or a world (the construction module's
// "world") given as the cell: it goes into its out-parameter; false for
// anything else, and then neither changes.
bool d2_afi_read_view_or_world(const Kex_symbol_rec& cell, Zor_object** world, Zor_object** view);

// The arguments of world_to_screen and world_from_screen: a group {x, y},
// {x, y, z} or {x, y, world or view}, then up to two views or worlds; the
// window is the given view's, else the current viewport window, else the
// first window of the slots. z is written only when the group has a real
// third element. False for any other arguments and without a window.
bool d2_afi_read_point_and_window(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, double* x, double* y,
                                  double* z, Zor_object** world, void** window);
