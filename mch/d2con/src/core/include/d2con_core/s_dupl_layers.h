#pragma once

// The layers of a duplicated selection: the layers of its model, which
// travel with the copy (a selected one with everything it holds), and the
// dissolving of a pasted layer that was not selected itself; user-defined
// objects opened as layers closed for the clipboard file and opened again
// where they are pasted.

#include "dbm/dbm_defs.h"

#include <unordered_set>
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

// A user-defined object opened as a layer: an instance of a user-defined
// type whose content is a layer.
bool dupl3_is_opened_udo(const Zor_object* object);
// Whether the layer holds (directly or in a sublayer) an object of the group.
bool dupl3_layer_holds_selection(Zor_object* layer, const std::unordered_set<Zor_object*>& group);
// Closes the opened user-defined object as a layer for the copy and marks
// it to be opened again after pasting; false when it cannot be closed
// (then it is not marked).
bool dupl3_close_opened_udo(Zor_object* object);
// Opens the user object as a layer again when it is marked (an unnamed one
// named after its type with "_instance") and clears the mark; true for one
// without the mark.
bool dupl3_reopen_layer(Zor_object* object);
// Opens every marked user object of the basket (sublayers too) as a layer
// again (an unnamed one named after its type with "_instance") and clears
// its mark; stops at the first that fails.
bool dupl3_reopen_layers(Zor_basket_rec* basket);
