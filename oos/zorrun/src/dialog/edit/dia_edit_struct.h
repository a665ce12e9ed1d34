#pragma once

// What the repetition and alternative editors share: the parameter they
// change (in action mode the action's, in object mode the object's
// property), the structural change applied through the edit primitives,
// the one-step undo copy of the action's parameter list, and the graphics
// of victims held inside a parameter tree.

#include "dbm/dbm_defs.h"

#include <utility>

namespace dia_edit_struct {

// The action (or object) whose parameter is edited, and the node of that
// parameter (its att_par_local_evaluation decides the family flag).
struct Edit_target {
    zor_boolean action_mode;
    Zor_object* object;
    Zor_action* action;
    zor_node_rec* node;

    zor_boolean family() const;
    int mode() const;
    // The old graphics go (with hold on: the products are noted).
    void uneval() const;
    // New object parameters are registered with their objects, the edit is
    // journalled and the action (or object) re-evaluated and redrawn.
    void reeval() const;
    // The parameter's own PRE_ACTION and POST_ACTION (action form with the
    // action, property form with the object), when its node asks for them.
    void pre_action(Zor_par* par) const;
    void post_action(Zor_par* par) const;
};

// A temporary action outside the visible model holding a copy of an
// action's parameter list: the state before the last structural change.
class Par_list_copy {
public:
    Par_list_copy() = default;
    ~Par_list_copy() { free(); }
    Par_list_copy(Par_list_copy&& other) noexcept : copy_(std::exchange(other.copy_, nullptr)) {}
    Par_list_copy& operator=(Par_list_copy&& other) noexcept
    {
        if (this != &other) {
            free();
            copy_ = std::exchange(other.copy_, nullptr);
        }
        return *this;
    }
    Par_list_copy(const Par_list_copy&) = delete;
    Par_list_copy& operator=(const Par_list_copy&) = delete;

    // Copies the action's list; *root (a parameter of the action) becomes
    // its counterpart in the copy.
    void make(Zor_action* action, Zor_par** root = nullptr);
    // Copies the saved list back into the action; *root (a parameter of
    // the copy) becomes its counterpart in the action.
    void restore_into(Zor_action* action, Zor_par** root = nullptr) const;
    bool empty() const { return copy_ == nullptr; }
    void free();
    // The model went, and the temporary action with it: forgotten unfreed.
    void give_up() { copy_ = nullptr; }

private:
    Zor_action* copy_ = nullptr;
};

// A sequence whose content was the action's list follows the action's
// head after the first parameter was exchanged.
void follow_head(Zor_par* sequence_par, Zor_par* old_head, Zor_action* action);

// Whether the tree of `par` holds an object parameter with that object
// (seen as is).
bool par_holds_object(Zor_par* par, const Zor_object* object);

void warn_victim();

// Deletes a detached chain whose objects may already be gone with their
// model: the registrations with them are forgotten, not undone.
void delete_unlinked(Zor_par* chain);

// Fills the parameter column again with what it shows (read back from
// it), keeping its position, and marks the item.
void refill_par_column(void* mark);

} // namespace dia_edit_struct
