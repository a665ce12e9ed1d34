#pragma once

// The graphics companions of a change of one parameter or property, in the
// order the change needs them: what is about to change loses its graphics
// (a victim the new value names, the action's family, or the object), the
// new value is stored and checked, the post-action runs, and what changed
// (with a victim the old value released) is redrawn. While hold is on a
// property is held instead of set, re-evaluations wait for the release and
// un-evaluations are only collected.
//
// Mode: dia_action_mode (the parameter of an action) or dia_object_mode
// (the property of an object).

#include "dbm/dbm_defs.h"

struct which_objects_or_objvals;
struct zor_node_list_rec;

// Takes the object's graphics away, the family only locally when the
// parameter node has att_par_local_evaluation; an object that answers the
// basic module's "no_uneval" keeps its evaluation in the model.
void dia_uneval_object_unless_handled(Zor_object* object, zor_node_rec* par_node);
// Journals the edit of the object and redraws it with its family (only
// locally for att_par_local_evaluation).
void dia_reeval_object_for_par(Zor_object* object, zor_node_rec* par_node);

// The objects that the victim parameters (att_par_victim) inside the tree
// of `par` manipulate: redrawn without journal, or their graphics taken away.
void dia_reeval_victims_of_par(Zor_par* par);
void dia_uneval_victims_of_par(Zor_par* par);

// Objects replaced during parameter input: the object (when given) and,
// for every entry whose parameter has one of the nodes, the free object
// whose values the entry saved (the saved copy itself is never drawn), each
// object once. Un-evaluating also draws the entries' current objects
// normally again.
void dia_reeval_saved_objects(which_objects_or_objvals* record, Zor_object* object, zor_node_list_rec* nodes);
void dia_uneval_saved_objects(which_objects_or_objvals* record, Zor_object* object, zor_node_list_rec* nodes);

// Sets an object property, or holds the content for it while hold is on.
void dia_set_property_or_defer(Zor_object* object, Zor_object* content, zor_node_rec* property_node);

// Stores `value` into the parameter (checked when its node has
// att_par_check: a refused value puts the old object back, not given, and
// clears *ok), runs its post-action (setting *post) and, in object mode,
// sets the property. The model side only: the caller draws.
void dia_change_par_value(int mode, Zor_object* value, Zor_action* action, Zor_object* object, Zor_par* par,
                          zor_node_rec* node, zor_boolean* post, zor_boolean* ok);
// The same with the graphics around it.
void dia_change_par_value_and_redraw(int mode, Zor_object* value, Zor_action* action, Zor_object* object,
                                     Zor_par* par, zor_node_rec* node, zor_boolean* post, zor_boolean* ok);
