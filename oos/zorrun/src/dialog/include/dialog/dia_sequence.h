#pragma once

// The sequence dialog: the parameters of one level (an action, a sequence
// parameter inside it, or the properties of one object type) asked in
// schema order, each by the dialog of its kind. Selecting a parameter in the
// parameter column jumps back to it; selecting one of an outer level ends
// this level with the event pending, so that the outer level jumps.
//
// Action mode works on the parameters of `action`; object mode on the
// properties of `object` (action none).

#include "dbm/dbm_defs.h"

struct zor_node_list_rec;

void dia_sequence_dialog(zor_boolean action_mode, Zor_par* sequence_par, zor_node_rec* level_node, Zor_action* action,
                         Zor_object* object, zor_boolean offer_defaults, zor_boolean* all_defaults,
                         Zor_object* given_object, zor_boolean* ok, Zor_group_rec* group, zor_boolean allow_group);

// One parameter asked by the dialog of its node's kind (what the sequence
// and repetition dialogs dispatch to). Answers true when a toggle event
// answered. `holder` is the caller's variable of the parameter: an
// alternative replaces it by the chosen branch.
zor_boolean dia_ask_par(zor_boolean action_mode, Zor_par* sequence_par, Zor_par** holder, Zor_action* action,
                        Zor_object* object, Zor_object* given_object, zor_boolean* ok, Zor_group_rec* group,
                        zor_boolean allow_group, zor_node_list_rec** draft_nodes);

// Value and enumeration parameters that may be asked together in one form.
zor_boolean dia_par_combinable(zor_node_rec* node, Zor_par* par);
// Already answered: an optional of the active model, or an implicit
// parameter that is set.
zor_boolean dia_par_skipped(zor_node_rec* node, Zor_par* par);
// Whether the run of combinable pairs from (node, par) holds one that is
// not skipped.
zor_boolean dia_combined_run_visible(zor_node_rec* node, Zor_par* par);
// A selector parameter answered by its own SELECT: in object mode, or when
// every object parameter before it is set (with a pick position where its
// type is selectable). `first` is the level's first parameter.
zor_boolean dia_selector_ready(zor_boolean action_mode, Zor_action* action, Zor_object* object, Zor_par* first,
                               zor_boolean in_subsequence, zor_node_rec* node, Zor_par* par);
