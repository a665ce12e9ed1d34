#pragma once

// The operations on the layers of a model: states, locks, names, colours,
// moves and deletion, with the journal lines that replay them.

#include "v3_tables/v3_element.h"

#include <string>
#include <vector>

// Every operation answers 0 when it was done (or had nothing to do) or the
// number of the error text it showed; a refusal changes nothing.

// True when no layer that is not deleted below `root` (its sublayers,
// recursively) has that name.
bool layer_name_is_unique(const char* name, v3_element* root);
// True when the layer is deleted or neither it nor a sublayer that is not
// deleted holds an element other than a layer.
bool layer_is_empty(v3_element* layer);
bool layer_has_drawable(v3_element* layer);

// The state: v3_layer_active, v3_layer_selectable or v3_layer_inactive.
int layer_set_state(v3_element* layer, uint8_t state);
// The state for every sublayer (an active request makes them selectable)
// and then for the layer.
void layer_set_state_subtree(v3_element* layer, uint8_t state);
int layer_toggle_lock(v3_element* layer);
// Renames the layer; the uniqueness check takes the name without a final
// ".top" but the name is stored whole.
int layer_rename(v3_element* layer, const std::string& name);
// A new layer under the active one, made active.
int layer_new(const std::string& name, v3_element** made);

int layer_move_sublayer(v3_element* layer, v3_element* target);
int layer_move_set(const std::vector<v3_element*>& elements, v3_element* target);

// Colour number c (1 to 64): the layer's elements of inherited colour and
// its sublayers without an own colour take 1 - c, the layer itself c - 1.
int layer_set_colour(v3_element* layer, int colour);
// The same without the lock check and the journal (the replay function).
void layer_apply_colour_tree(v3_element* layer, int colour);

// How a layer with contents is deleted.
enum class V3_layer_delete { ask, cancel, with_contents, move_up };
int layer_delete(v3_element* layer, V3_layer_delete how = V3_layer_delete::ask);

void layer_show_elements(v3_element* layer, bool hide);
void layer_redraw(v3_element* layer);

// The name cell of the layer listing at a depth: three blanks a level,
// or, when that and the name pass 73 characters, the depth marker ">nnn:".
std::string layer_list_name_cell(const char* name, int depth);
// The listing: the top layer and its sublayers not deleted, depth first.
std::vector<std::string> layer_listing(v3_element* top);
