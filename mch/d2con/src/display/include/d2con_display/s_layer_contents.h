#pragma once

// The contents of a model a 2D viewport draws and picks from: the model's
// own objects and those of the layers inside it, at any depth. A layer's
// objects count in a viewport only while its view shows the layer there
// (the layer's present bit in that viewport); each layer has its own entry
// in the view, so a sublayer shows whatever its parent does. A view may
// show a layer and still not let its objects be picked there: they are
// drawn and left out of every pick in that viewport.

#include <vector>

class Zor_basket_rec;
class Zor_object;
class Zor_viewport_window;

// The model's content first, then every layer content inside it, in the
// order of a walk by depth levels.
std::vector<Zor_basket_rec*> d2con_model_contents(Zor_basket_rec* model);
// The same, less the contents of the layers the viewport does not show.
std::vector<Zor_basket_rec*> d2con_shown_contents(Zor_basket_rec* model, const Zor_viewport_window* vp);
// Whether the object lies in the model itself or in a layer the viewport
// shows.
bool d2con_in_shown_layer(const Zor_object* o, const Zor_viewport_window* vp);
// Whether the view lets the object be picked in the viewport: the entry of
// the layer it lies in, or the model's own entry for the model's objects.
bool d2con_in_selectable_layer(const Zor_object* o, const Zor_viewport_window* vp);
