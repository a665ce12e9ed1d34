#pragma once

// The construction a sketch stands for, made so that it takes over the
// sketch action's own result object: the object keeps its identity and
// gets the construction as its creating action, and the dialog that ran
// the sketch answers with it.

#include "d2con_core/s_create.h"

#include <functional>
#include <initializer_list>

// A new construction of the node with the branches resolved and the pairs
// stored, executed. With a sketch action whose own result is still its own
// and of the construction's result type, that object becomes the result;
// when the construction fails it goes back to the sketch and the
// construction is given up. `prepare` runs before the execution (it may
// choose among solutions). The result, or none.
Zor_object* ske_make_result(Zor_action* sketch, zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                            std::initializer_list<d2con_branch_pair> branches = {},
                            const std::function<void(Zor_action*)>& prepare = nullptr);
