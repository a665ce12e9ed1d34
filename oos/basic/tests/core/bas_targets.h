#pragma once

// The recording stand-ins of the tests of parameters that hand the dialog's
// operations on to a definition: what a target's code saw when it was
// called, dreal values of parameters, and an action class of no behaviour
// of its own for the definitions' actions.

#include "dbm/zor_action.h"

#include <string>
#include <vector>

struct Bas_target_call {
    std::string what;
    const void* owner = nullptr;  // the target object or action it was called with
    const Dbm_reason* reason = nullptr;
    Zor_basket_rec* active = nullptr;
    double value = 0;  // its own value then
};
std::vector<Bas_target_call>& bas_target_calls();

// The value of a parameter holding a dreal (-1 for none), and setting it
// within an update of the value.
double bas_dreal_of(const Zor_par* par);
void bas_set_dreal(Zor_par* par, double value);

class Bas_gauge : public Zor_action {
public:
    using Zor_action::Zor_action;
};
Zor_action* bas_make_gauge(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node);
