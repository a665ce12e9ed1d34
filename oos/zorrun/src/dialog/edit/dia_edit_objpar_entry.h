#pragma once

// What the object and any-object editors set up before their first wait.
//
// The entry clears the editor's out flag (its own when the caller passes
// none), watches the parameter's model, makes an alternative's branch
// mandatory while it is edited, refuses a victim of the edited object
// (warning 21, one event waited for) and otherwise highlights the parameter
// in the parameter column and makes the editor. Once the editor has nothing
// given to take, `enter_state` puts the parameter into the dialog state; on
// every way out the state and the input mask go back first, then the
// editor's temporary records, then the branch's optional.

#include "edit/dia_edit_objpar_internal.h"

#include "dialog/dia_alt_optional.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_prim.h"

#include "dbm/dbm_defs.h"

#include <optional>

namespace dia_edit_detail {

class Object_par_entry {
public:
    Object_par_entry(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* par,
                     zor_node_rec* node, zor_boolean* ok);
    Object_par_entry(const Object_par_entry&) = delete;
    Object_par_entry& operator=(const Object_par_entry&) = delete;

    // False when the parameter is missing or refused: nothing else may be
    // called then.
    bool open() const { return editor_.has_value(); }
    // Set when the editor changed the parameter.
    zor_boolean* ok() const { return ok_; }
    Object_par_editor& editor() { return *editor_; }
    const Dia_model_watch& model() const { return model_; }

    // The parameter and its kind in the dialog state, undo_event and (with
    // a display) down_event in the input mask; true when there is no
    // display.
    bool enter_state();

private:
    zor_boolean ok_local_ = false;
    zor_boolean* const ok_;
    const zor_boolean action_mode_;
    Zor_par* const par_;
    zor_node_rec* const node_;
    const Dia_model_watch model_;
    std::optional<Dia_alt_mandatory_scope> mandatory_;
    std::optional<Object_par_editor> editor_;
    std::optional<Dia_state_guard> state_;
};

} // namespace dia_edit_detail
