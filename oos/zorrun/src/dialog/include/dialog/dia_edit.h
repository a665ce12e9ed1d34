#pragma once

// What the edit dialogs share about the object being edited: copying its
// object values (directly, or through the edit primitives so that hold and
// the dependants see it), giving free objects their saved values back on
// undo, its property sequence with held values loaded, showing groups and
// families, and removing an action from the model.

#include "dbm/dbm_defs.h"

class Zor_group_rec;

// Every object value of the source's type into the target's value of the
// same node; with `notify` through dia_access_objval and dia_update_objval.
void dia_copy_objvals(Zor_object* source, Zor_object* target, zor_boolean notify);

// Parameter visits of undo (data: a which_objects_or_objvals): a set object
// parameter whose object is free gets the saved values of the first entry
// for the same node (by node) or the same parameter, written directly.
void dia_restore_free_object_by_node_cb(Zor_par* par, void* list);
void dia_restore_free_object_cb(Zor_par* par, void* list);

// The object's property sequence for the type (filled); while hold is on
// the held property values are loaded into its parameters. A list that
// holds a repetition or a sequence is the object's only store of those
// (the object takes single properties only): it is kept, its single
// properties read again from the object.
void dia_prepare_property_sequence(Zor_object* object, zor_node_rec* type_node);
// Frees the object's property sequence unless it is such a store.
void dia_free_property_sequence(Zor_object* object);
// Writes the set single properties of the object's property sequence
// (an alternative's chosen branch under the branch's node) into the
// object, through the hold-aware primitives; the objects that elements of
// its repetitions refer to learn of it as a dependant again.
void dia_write_property_list(Zor_object* object);
// Before the property list changes: the objects it refers to forget the
// object as a dependant (dia_write_property_list tells them again).
void dia_release_property_list(Zor_object* object);

// Highlights (on) or draws normally (off) every object of the group, or the
// family of each; nothing for an empty group. Each object shown sets the
// found flag.
void dia_show_group(Zor_group_rec* group, zor_boolean on);
void dia_show_group_families(Zor_group_rec* group, zor_boolean on);
zor_boolean dia_get_found_flag();
void dia_set_found_flag(zor_boolean on);

// Removes an action from the model: journalled, its products told and
// marked deleted with their graphics gone, its victims redrawn without it.
void dia_remove_action(Zor_action* action);

// ---- the edit dialog ---------------------------------------------------------------
//
// The edit dialog of one object: its creating action and manipulators in
// the action column, the chosen action's parameters (with the object's
// properties for its creating action) in the parameter column; a pick of a
// parameter hands it to the parameter editor. Each pass keeps backups of
// the object's values and properties, of the action's parameters and of
// the free objects they refer to, which undo_event restores. Passes go on
// until an event comes that the dialog does not handle; it stays pending
// for the caller.

// Runs the dialog for the object, edited under `type_node` (refused with
// warning 51 in a locked layer). up_event and cancel_event end it.
void dia_edit_object(zor_node_rec* type_node, Zor_object* object);
// The passes for one object and one action (the current action in and the
// action finally chosen out; none when the object lost its creating action
// or the model went while the dialog waited).
void edit_action(Zor_object* object, Zor_action** action_in_out);

// Redefinition: the object gets another construction by one of the actions
// that create its type (or a subtype), asked like a new command, and keeps
// its identity, name and dependants; `abs` makes it free instead.
// `redefined` is true when it was made free or a new action was created.
void dia_redefine_object(zor_node_rec* type_node, Zor_object* object, zor_boolean* redefined);
