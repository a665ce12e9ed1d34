#pragma once

// The evaluation of many objects (a family after a change, the changes a
// batch held) is an interruptible operation. The outermost evaluation opens
// a scope, which names the reason to the STOP answer; each object's turn
// asks first whether the user stopped it. Once stopped, no further object of
// the operation is evaluated: what it did not reach stays unevaluated and is
// evaluated where it is next needed (a drawing, a script, a save), so the
// model stays consistent. An object's own evaluation is never cut short.

#include "runtime/zor_types.h"

inline constexpr const char* dbm_eval_stop_reason = "stop_eval_event";

class Dbm_eval_stop_scope {
public:
    Dbm_eval_stop_scope();
    ~Dbm_eval_stop_scope();
    Dbm_eval_stop_scope(const Dbm_eval_stop_scope&) = delete;
    Dbm_eval_stop_scope& operator=(const Dbm_eval_stop_scope&) = delete;
};

// True once the user stopped the evaluation that runs now; false outside
// one. Polls the STOP answer until it says so.
zor_boolean dbm_eval_stopped();
