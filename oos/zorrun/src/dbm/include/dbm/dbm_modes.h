#pragma once

// The process-wide modes of the object system that the layers above set or
// read around loading, converting and instantiating.

#include "dbm/dbm_defs.h"

// Debug mode of the object system ("-bug_dbm"): more messages.
extern zor_boolean dbm_debug;
// Set while the basic module creates dummy elements of user definitions and
// for the whole run of the model converter: an object without a basket is
// then not evaluated.
extern zor_boolean dbm_dummy_creation_mode;
// True while a model is read or added: evaluation skips the dialog's
// bookkeeping and the journal.
extern zor_boolean dbm_loading_model;
// Set while objects are prepared in another basket (the basic module's
// user-object class reads it while it is constructed).
extern zor_boolean dbm_preparing_in_basket;
// The marker the basic module holds while it builds instances of user
// definitions; dbm_invalid_marker when none.
extern int dbm_instance_marker;
// Evaluation-free mode of family traversals (set by ordered traversals).
extern zor_boolean dbm_evaluation_free_mode;
// When set, a visualisation method is offered for a viewport type only when
// it lists that viewport type among its own (off: its direct and indirect
// marks decide alone).
extern zor_boolean dbm_vis_methods_by_listed_vptypes;
