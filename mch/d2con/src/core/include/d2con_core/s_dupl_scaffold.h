#pragma once

// The scaffold that cuts a selection of constructed objects loose from the
// objects around it. For one group the command runs, in this order:
//
//   dupl_pre_actions (number of objects, context)
//   dupl_examine_object (object, context) for every object of the group
//   dupl_check_list (context)
//   dupl_cut_disturbed (context)
//   dupl_post_actions ()
//
// The examination records every selected object's creating action and its
// manipulators in the main duplication list and classifies the actions
// that reach outside the selection as simple (their result can be defined
// absolutely) or complex (their outside objects join the list). The check
// marks the entries whose action still refers to an object outside the
// list; the cut saves those objects' values, redefines each object by a
// simple construction of its value and turns user attributes that point
// outside into plain text. Between the pre- and the post-actions the main
// list, the selection marker and the kept message handler are process-wide;
// one run at a time.

#include "d2con_core/s_dupl_list.h"

#include "dbm/dbm_defs.h"
#include "runtime/mes.h"

#include <cstdint>
#include <memory>

struct dupl_context {
    Zor_action* calling_action = nullptr;
    uint8_t deleted_pars_too = 0;  // also follow parameters whose object is deleted
    Zor_object* world = nullptr;
    Zor_group_rec* selection = nullptr;
    uint8_t disturbed = 0;  // result of the parameter check of the action examined
    Zor_action* current_action = nullptr;
    // The objects outside the selection met while checking one action.
    std::unique_ptr<dupl_list_old_new> outside;
};

// Process-wide examination state; 0 at rest.
extern uint8_t dupl_under_apply_tsf;
extern uint8_t dupl_under_vector;
extern uint8_t dupl_complex;
extern uint8_t dupl_par_deleted;
extern uint8_t dupl_under_refobj;

// The main list of the running cut; none outside a run.
dupl_list_old_new* dupl_main_list();
// Whether the object carries the selection marker of the running cut.
bool dupl_is_in_selset(const Zor_object* object);

void dupl_examine_object(Zor_object* object, dupl_context* ctx);
void dupl_examine_creation(Zor_object* object, dupl_context* ctx);
void dupl_examine_manipulators(Zor_object* object, dupl_context* ctx);
void dupl_examine_action(Zor_object* object, int16_t index, Zor_action* action, dupl_context* ctx);
void dupl_examine_props(Zor_object* object, dupl_context* ctx);
void dupl_look_for_disturbed_pars(Zor_par* par, void* ctx);

// True: simple.
bool dupl_get_type_of_action(bool simple, bool complex_in_selset, Zor_object* object);
// Whether the object answers the simple query with 1.
bool dupl_is_simple_object(Zor_object* object);
bool dupl_is_not_selectable(const Zor_object* object);
// The simple action that stands for no simple action.
void dupl_NO_SIMPLE_ACT();
dupl_simple_action dupl_get_simple_action(zor_node_rec* action_node);

void dupl_pre_actions(int count, dupl_context* ctx);
void dupl_check_list(dupl_context* ctx);
// False when the values could not be saved (then nothing is separated).
bool dupl_cut_disturbed(dupl_context* ctx);
void dupl_post_actions();
