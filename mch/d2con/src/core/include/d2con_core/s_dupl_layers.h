#pragma once

// The layers of a duplicated selection: the layers of its model, which
// travel with the copy (a selected one with everything it holds), and the
// dissolving of a pasted layer that was not selected itself; user-defined
// objects opened as layers closed for the clipboard file and opened again
// where they are pasted.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

// Every layer of the model that is not deleted, sublayers too, in the
// order of the model.
std::vector<Zor_object*> dupl3_layers_of_model(Zor_basket_rec* model);
// What the layer holds, its sublayers and what they hold, hidden objects
// left out.
std::vector<Zor_object*> dupl3_layer_members(Zor_object* layer);

class Basic_view;
class Zor_viewport_window;

// ---- dissolving the layers of a copy
// Moves the action from its basket to the end of the given one.
void dupl3_move_action(Zor_action* action, Zor_basket_rec* basket);
// Makes the layer a sublayer of the parent (a "layer_move_sublayer"), the
// locks of both cleared for the move: nothing for a layer of the global
// basket, of a user-defined type or in one, one already there or of
// another model. The opened user-defined objects of the basket that holds
// the layer (its own content too) are closed first. False when the move
// failed.
bool dupl3_move_sublayer(Zor_basket_rec* basket, Zor_object* layer, Zor_object* parent);
// Deletes a layer that is not selected itself (bit value 8) with its
// contents moved to the layer that holds it (a "layer_delete" that
// moves), its lock and its parent's cleared for it: nothing for a layer of
// the global basket, of a user-defined type or in one. The opened
// user-defined objects around it are closed first, as for a move. False
// when the delete failed.
bool dupl3_delete_layer(Zor_basket_rec* basket, Zor_object* layer);
// Every layer of the model's basket is moved directly under the model,
// then each that is not selected itself is deleted, what it held and its
// actions moved to the model; the deleted ones leave `selset`. Hidden
// objects move with the layer they lie in and stay hidden. Stops at the
// first failure (false); the locks are restored in any case.
bool dupl3_delete_layers(Zor_basket_rec* basket, std::vector<Zor_object*>& selset, int debug);
// Deletes the layer with its contents moved to the layer that holds it (a
// "layer_delete" that moves); false when it cannot be deleted.
bool dupl3_dissolve_layer(Zor_basket_rec* basket, Zor_object* layer);

// ---- the display of the layers of a copy
// The viewport a clipboard copy was picked in, for the copy's preparation
// (none: no such viewport). Process-wide; the tool clears it once it has
// read the layers' flags. What is kept is the view the viewport shows now,
// so the window may close before the flags are read.
void dupl3_set_duplication_viewport(Zor_viewport_window* viewport);
// Sets the duplication viewport for its lifetime and clears it on every
// way out.
class Dupl3_duplication_viewport_scope {
public:
    explicit Dupl3_duplication_viewport_scope(Zor_viewport_window* viewport);
    ~Dupl3_duplication_viewport_scope();
    Dupl3_duplication_viewport_scope(const Dupl3_duplication_viewport_scope&) = delete;
    Dupl3_duplication_viewport_scope& operator=(const Dupl3_duplication_viewport_scope&) = delete;
};
// The view of the duplication viewport when one is set; otherwise the view
// that shows the model (the model's object): that of the first viewport
// whose view shows it; none when no viewport does.
Basic_view* dupl3_find_view(Zor_object* model_object);
// Each layer with an entry in the view's layer ring is marked with its
// flags there: shown as bit value 4, selectable as bit value 2. A layer
// without an entry keeps both clear.
void dupl3_store_layer_display(const std::vector<Zor_object*>& layers, Basic_view* view);
// The layer's flags in the view are set from its bits 4 and 2 (shown,
// selectable), an entry made for it when the view's ring lacks one;
// nothing for what is no layer or is deleted.
void dupl3_show_layer_in_view(Zor_object* layer, Basic_view* view);
// The model's own flags in the view, as bits: shown 4, selectable 2; none
// without a view or an entry of the model there.
std::optional<uint8_t> dupl3_model_view_flags(Zor_object* model_object, Basic_view* view);
// The model's own flags (bits as above) in the view that shows it; nothing
// when no view shows it.
void dupl3_set_model_view_flags(Zor_object* model_object, uint8_t flags);
// Every layer of the group is shown so in every view of the model that
// holds the view (none without a view); then the layers lose their bits.
void dupl3_restore_layer_display(const std::vector<Zor_object*>& layers, Basic_view* view);

// A user-defined object opened as a layer: an instance of a user-defined
// type whose content is a layer.
bool dupl3_is_opened_udo(const Zor_object* object);
// Whether the layer holds (directly or in a sublayer) an object of the group.
bool dupl3_layer_holds_selection(Zor_object* layer, const std::unordered_set<Zor_object*>& group);
// Closes the opened user-defined object as a layer for the copy and marks
// it to be opened again after pasting; false when it cannot be closed
// (then it is not marked). An external one that is not loaded is loaded
// read-only first (false when it cannot be); it is closed, not marked.
bool dupl3_close_opened_udo(Zor_object* object);
// The same for every opened user-defined object of the basket (sublayers
// too); an external one is loaded read-only first when it is not loaded,
// and is not marked. The result of the last close (true with none).
bool dupl3_close_opened_udos(Zor_basket_rec* basket);
// Opens the user object as a layer again when it is marked (an unnamed one
// named after its type with "_instance") and clears the mark; true for one
// without the mark.
bool dupl3_reopen_layer(Zor_object* object);
// Opens every marked user object of the basket (sublayers too) as a layer
// again (an unnamed one named after its type with "_instance") and clears
// its mark; stops at the first that fails.
bool dupl3_reopen_layers(Zor_basket_rec* basket);
