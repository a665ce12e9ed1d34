#pragma once

// Deleting, undo-deleting and moving objects. Objects are never removed
// interactively: they are marked deleted, their graphics go, and the
// operation is journalled, so that an undo brings them back. Objects in
// locked layers and objects of user-defined object type definitions are
// refused with a warning; a group deletion takes along the effects that the
// same actions produced when nothing else holds on to them, and the undo
// brings back exactly what that deletion marked.

#include "dbm/dbm_defs.h"

void dia_delete_object(Zor_object* object);
void dia_undo_delete_object(Zor_object* object, Zor_group_rec* ignored = nullptr);
void dia_move_object_to_layer(Zor_object* object, Zor_object* layer, zor_boolean journal);
// Graphics only (nothing in batch mode); the text is not used.
void dia_remove_object_graphics(Zor_object* object, const char* ignored = nullptr);
// Graphics and the deletion mark, without checks and journal.
void dia_remove_graphics_and_mark_deleted(Zor_object** object);
zor_boolean dia_has_locked_sub_layer(Zor_object* layer);
void dia_delete_group(Zor_group_rec* group);
void dia_undo_delete_group();
// The group of the objects the last group deletion marked.
Zor_group_rec& dia_last_deleted_group();
// The object being deleted or undo-deleted now; none while KEX runs.
Zor_object* dia_get_deleting_object();
