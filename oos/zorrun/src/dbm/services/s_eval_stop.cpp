#include "dbm/dbm_eval_stop.h"

#include "runtime/zor_stop.h"

namespace {

// Nested evaluations (a family inside a batch's release) share the
// outermost one's operation: the STOP answer hears one begin and one end.
struct Eval_stop_state {
    int depth = 0;
    bool stopped = false;
};
Eval_stop_state& state()
{
    static Eval_stop_state s;
    return s;
}

} // namespace

Dbm_eval_stop_scope::Dbm_eval_stop_scope()
{
    if (state().depth++ == 0) {
        state().stopped = false;
        zor_stop().begin(dbm_eval_stop_reason);
    }
}

Dbm_eval_stop_scope::~Dbm_eval_stop_scope()
{
    if (--state().depth == 0) {
        zor_stop().end(dbm_eval_stop_reason);
        state().stopped = false;
    }
}

zor_boolean dbm_eval_stopped()
{
    Eval_stop_state& s = state();
    if (s.depth == 0)
        return false;
    if (!s.stopped && zor_stop().requested(dbm_eval_stop_reason))
        s.stopped = true;
    return s.stopped;
}
