#pragma once

// Process-wide state of evaluation, shared by the evaluation, closing and
// traversal code of the object system.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_modes.h"
#include "dbm/dbm_basic_nodes.h"

// The action whose evaluation is running; saved and restored around nested
// evaluations.
class Dbm_current_action_scope {
public:
    explicit Dbm_current_action_scope(Zor_action* action);
    ~Dbm_current_action_scope();
    Dbm_current_action_scope(const Dbm_current_action_scope&) = delete;
    Dbm_current_action_scope& operator=(const Dbm_current_action_scope&) = delete;

private:
    Zor_action* saved_;
};

// The set of actions under their first close.
void dbm_first_close_add(Zor_action* action);
void dbm_first_close_remove(Zor_action* action);

// While a change batch is open, evaluation of closed elements is deferred.
zor_boolean dbm_change_batch_is_open();

// Nesting depth of object and action evaluation. At depth 0 an evaluation
// first evaluates its unevaluated inputs in dependency order, so that a long
// chain of dependencies is worked off in a loop instead of one nested call
// per link.
class Dbm_eval_depth {
public:
    Dbm_eval_depth();
    ~Dbm_eval_depth();
    Dbm_eval_depth(const Dbm_eval_depth&) = delete;
    Dbm_eval_depth& operator=(const Dbm_eval_depth&) = delete;
    bool outermost() const { return outermost_; }

private:
    bool outermost_;
};
void dbm_eval_inputs_first(Zor_object* object);
void dbm_eval_inputs_first(Zor_action* action);

// Tells the display of an object evaluation.
void dbm_call_eval_hook(Zor_object* object, const char* reason);
