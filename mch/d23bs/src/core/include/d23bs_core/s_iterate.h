#pragma once

// Solving a construction backwards: one free numeric object (a length, an
// angle, a number or a proportion) is changed until an object that depends
// on it reaches a wanted value, and the search for the free numeric objects
// whose change moves a given object at all. Both work on the live model:
// every trial value is set, the dependants are evaluated and, where the
// search fails, the value is set back.
//
// The search itself is a secant search over two callbacks, so that it can
// be run without a model: the first probe step is 1 % of the start value
// (0.01 when that is within 0.001 of zero), the relative error must come
// within 1e-6 (the absolute one for a target within 1e-6 of zero), a slope
// of at most 1e-6 counts as none, and the search gives up after 20 steps.

#include "runtime/zor_interfaces.h"

#include <functional>
#include <vector>

class Zor_event;
class Zor_object;
class Zor_par;

// ---- the secant search ----------------------------------------------------------------------

enum class D23bs_search_outcome {
    reached,        // the target is within the tolerance; x holds the value
    no_influence,   // the first probe moved nothing (message 4)
    no_better,      // a later step found no slope (message 5)
    unreachable,    // the step limit or a growing error (message 6)
    invalid,        // the target could not be evaluated (no message)
};

struct D23bs_trial {
    bool valid = false;
    double value = 0.0;
};

struct D23bs_search_result {
    D23bs_search_outcome outcome = D23bs_search_outcome::invalid;
    double x = 0.0;  // the value left set: the one reached, else the start value
    int steps = 0;
};

inline constexpr int d23bs_iterate_max_steps = 20;
inline constexpr double d23bs_iterate_tolerance = 1e-6;

// Searches x from x0 (where the target is y0) until the target is `wanted`.
// `set` puts a trial value in place, `evaluate` reads the target after it;
// when the search fails the start value is set (and evaluated) again.
D23bs_search_result d23bs_secant_search(double x0, double y0, double wanted, const std::function<void(double)>& set,
                                        const std::function<D23bs_trial()>& evaluate);

// ---- numeric objects of the model --------------------------------------------------------

// The value of a length (mm), an angle (radians), a number or a
// proportion; any other object is asked through its handle_node_event for
// the node "setl". Without a value: 0 and `valid` cleared.
double d23bs_numeric_value(Zor_object* object, bool* valid = nullptr);
bool d23bs_is_numeric_object(const Zor_object* object);
// Writes the value into the object's record, without journal or
// re-evaluation.
void d23bs_set_numeric_value(Zor_object* object, double value);
// The same through the keyed update of the object (which writes the
// journal's edit), with what depends on it marked for evaluation.
void d23bs_set_numeric_value_updated(Zor_object* object, double value);

// Whether a change of the candidate by 0.01 changes the object's value
// (valid afterwards and more than 1e-5 away from `value`); the candidate is
// set back and the object evaluated again.
bool d23bs_influences(Zor_object* candidate, Zor_object* object, double value);

// Drives the object of `target` to `wanted` by changing the object of
// `variable`, evaluating the target up to `stop` (none: to the end). The
// reached value is committed through the keyed update; a failure reports
// messages 4 to 6 and leaves the variable at its start value.
bool d23bs_iterate_to_value(Zor_par* target, Zor_par* variable, double wanted, Zor_object* stop);

// The free numeric objects that the object depends on (no creating action,
// not manipulated, not in a locked layer) whose change moves its value;
// empty when it has no valid value. `cancelled`, when given, is asked before
// each candidate: the candidates not tested yet are kept.
std::vector<Zor_object*> d23bs_influencing_objects(Zor_object* object, const std::function<bool()>& cancelled = {});
// The wait of a long influence search: `cancelled` is asked before each
// candidate. The display side shows a window to cancel the search once it
// takes long; the default shows nothing and never cancels.
class D23bs_influence_wait {
public:
    static constexpr const char* interface_name = "d23bs influence wait";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_influence_wait() = default;
    virtual void begin() {}
    virtual bool cancelled() { return false; }
    virtual void end() {}
};
// Null puts the default back; answers the one installed before.
D23bs_influence_wait* d23bs_install_influence_wait(D23bs_influence_wait* wait, const char* owner);
// Offers the influencing objects, searched with the installed wait, for
// selection: a group event holding them, then a single-selection event,
// handed to the dialog's queue (d23bs_core/s_core_interfaces.h; without a
// dialog they are dropped), or reports message 7 "The object is
// independent".
bool d23bs_select_influencing_objects(Zor_object* object);

// The dialog's routines of the iteration's two alternatives: the variable
// is offered from the influencing objects and its value recorded when it
// is chosen; a new target discards the variable. Called at start-up.
void d23bs_install_iterate_routines();
