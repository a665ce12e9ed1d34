#pragma once

// A layer that a view shows entering or leaving one of the view's windows:
// the view's layer list changed, or a window opened for a view read from a
// file.

#include <vector>

class Zor_object;
class Zor_viewport_window;

// Makes the layer present in the window (or no longer present), unless it
// is the model itself, and gives the objects right in its content that go
// with it: not its sublayers, which have entries of their own, and, when
// it enters, not the deleted ones. A layer without content gives none and
// is left as it was.
std::vector<Zor_object*> basic_layer_window_members(Zor_object* layer, Zor_object* model,
                                                    Zor_viewport_window* window, bool enters);
