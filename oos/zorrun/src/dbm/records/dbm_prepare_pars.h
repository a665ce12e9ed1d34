#pragma once

#include "dbm/dbm_defs.h"

// The parameters of the nodes from `first_node` on, linked in their order
// (dbm_prepare_par_list without a sequence to hold them): an action makes
// its list this way for every action a file holds.
Zor_par* dbm_prepare_pars(zor_node_rec* first_node, Zor_action* owner, zor_boolean with_optionals);
