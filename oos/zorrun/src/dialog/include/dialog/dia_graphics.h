#pragma once

// The graphics that follow the model operations of the dialogs: new objects
// drawn for the first time, objects about to change un-evaluated with
// their families, changed ones re-evaluated and redrawn. Everything goes
// through the graphical strategy with the neutral reason; in batch mode the
// graphics become plain evaluation or are left out, and while hold is on
// re-evaluations wait for the release and un-evaluations are only collected.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_marker.h"

class Pcl_dialog_interface;

void dia_draw_object_first_time(Zor_object* object);
void dia_close_and_draw_object(Zor_object* object);
void dia_gra_reeval_object_if_drawable_and_not_deleted(Zor_object* object);
void dia_gra_uneval_object(Zor_object* object);
void dia_gra_remove_object_if_drawable(Zor_object* object);
// The object and its family (each visited once, with the caller's marker or
// a fresh one); the family only locally unless `full`.
void dia_reeval_object_graphics(Zor_object* object, zor_boolean journal, zor_boolean full,
                                int marker = dbm_invalid_marker);
void dia_uneval_object_graphics(Zor_object* object, zor_boolean full, int marker = dbm_invalid_marker);

// The dialog's side of what the script bindings ask of the dialog manager:
// the model operations with their graphics.
Pcl_dialog_interface& dia_dialog_interface();
