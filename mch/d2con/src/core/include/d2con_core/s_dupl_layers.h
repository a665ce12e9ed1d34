#pragma once

// The layers of a duplicated selection: the layers of its model, which
// travel with the copy (a selected one with everything it holds), and the
// dissolving of a pasted layer that was not selected itself.

#include "dbm/dbm_defs.h"

#include <vector>

// Every layer of the model that is not deleted, sublayers too, in the
// order of the model.
std::vector<Zor_object*> dupl3_layers_of_model(Zor_basket_rec* model);
// What the layer holds, its sublayers and what they hold, hidden objects
// left out.
std::vector<Zor_object*> dupl3_layer_members(Zor_object* layer);
// Deletes the layer with its contents moved to the layer that holds it (a
// "layer_delete" that moves); false when it cannot be deleted.
bool dupl3_dissolve_layer(Zor_basket_rec* basket, Zor_object* layer);
