#pragma once

// The stay of the edit dialog on one object (or any-object) parameter.
//
// The editor keeps what the last change needs for its undo, and only that:
// after a replacement the object held before; after a value change of a
// free object its values from before (the value backup, a temporary object
// of the parameter's type); after a draft that moved free objects of the
// parameters a temporary copy of the parameters (or properties) from before
// with copies of those free objects' values. Each change replaces what the
// one before kept, so undo goes back one step. The temporary records live
// in the edited model and are never part of its visible content.
//
// The parameter, the action and the object belong to the model watched;
// after every wait the caller looks whether that model is still there
// before anything here is called again.

#include "dialog/dia_edit_prim.h"
#include "dialog/dia_show.h"

#include "dbm/dbm_defs.h"

struct zor_node_list_rec;
struct zor_viewport_coord;

namespace dia_edit_detail {

class Object_par_editor {
public:
    Object_par_editor(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* par,
                      zor_node_rec* node, const Dia_model_watch& model);
    ~Object_par_editor();
    Object_par_editor(const Object_par_editor&) = delete;
    Object_par_editor& operator=(const Object_par_editor&) = delete;

    bool post_done() const { return post_done_; }
    zor_node_rec* type() const { return type_; }

    // The parameter's pre-action before the next change, once after each
    // post-action.
    void pre_action();
    // The candidate into the parameter through the change path; the same
    // object again or one that would make a loop changes nothing. With
    // `remember` the undo takes it back.
    bool replace(Zor_object* candidate, bool remember);
    // The undo of the last change; false (the event left pending for the
    // edit dialog's own undo) when there is none.
    bool undo();
    // A new object by one of the type's creating actions, or `abs` for one
    // made from its values, replaces the held one.
    bool create_new(zor_node_rec* chosen);
    // The nested edit dialog of the held object as this model sees it.
    void descend();

    // The held object's values entered anew (a free object of one value):
    // in place, or into a new object when the parameter's optional is set
    // for the model (the shared optional object keeps its values).
    bool edit_values();
    // The held object (free or none) drafted from the positions of a pick.
    bool draft(zor_viewport_coord* first, zor_viewport_coord* second);

    // The parameter's model is gone: its temporary records went with it.
    void give_up();

private:
    static void one_level_down();
    void forget_changes();
    void keep_value_backup(Zor_object* backup);
    // A new object made for the parameter is closed, drawn and put in; one
    // that is not taken goes again, its drawing with it.
    bool take_new_object(Zor_object* made);
    // The parameter's post-action, when its node asks for one; the
    // pre-action is due again before the next change.
    void post_action();
    bool optional_object_case() const;
    Zor_object* new_object_of_type();
    void free_draft_copy();
    bool draft_with_free_objects(bool drafted);

    zor_boolean action_mode_;
    Zor_object* object_;
    Zor_action* action_;
    Zor_par* par_;
    zor_node_rec* node_;
    zor_node_rec* type_;
    const Dia_model_watch& model_;
    Zor_object* previous_ = nullptr;
    bool replaced_ = false;
    bool values_changed_ = false;
    bool post_done_ = false;
    bool pre_pending_ = true;
    Zor_object* value_backup_ = nullptr;
    // The state from before a draft that moved free objects.
    Zor_action* undo_action_ = nullptr;
    Zor_object* undo_properties_ = nullptr;
    which_objects_or_objvals undo_free_objects_;
    zor_node_list_rec* draft_nodes_ = nullptr;
};

// Replaces the held object by the first one the user selects (of the
// type, or of any type with a list); false when nothing was taken.
bool select_and_replace(Object_par_editor& editor, zor_node_rec* type, zor_node_list_rec* types, Zor_object* held,
                        const Dia_model_watch& model);

} // namespace dia_edit_detail
