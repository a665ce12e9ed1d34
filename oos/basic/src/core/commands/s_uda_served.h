#pragma once

// Who serves a parameter of a user-defined action in the dialog: the
// action's KEX program, the property or action parameter of the definition
// that its description stands for, or nobody (an object of the definition,
// whose parameter the dialog asks by itself). An inconsistent definition
// is reported with the routine's name.

#include "dbm/dbm_defs.h"

class Basic_uda_rec;
struct prop_or_par_info_rec;

enum class Basic_uda_served {
    nobody,     // reported: no action node, or no description without a program
    kex,        // the program's procedures
    delegated,  // a property (kind 2) or an action parameter (kind 3) of the definition
    plain,      // an object of the definition (kind 1) or a tree node
};

struct Basic_uda_served_by {
    Basic_uda_served how = Basic_uda_served::nobody;
    zor_node_rec* uda = nullptr;  // the action node the parameter node belongs to
    Basic_uda_rec* record = nullptr;
    prop_or_par_info_rec* info = nullptr;
};

Basic_uda_served_by basic_uda_served_by(const Zor_par* par, const char* routine);

// The severe error: the routine's name followed by what went wrong.
void basic_uda_report(const char* routine, const char* what);
// The name of the parameter's node, which names its procedures.
const char* basic_uda_par_name(const Zor_par* par);

// The values the user gave so far go into the definition, with
// un-evaluation: every set parameter of the action that belongs to the same
// user-defined action, `par` last when `par_last` (then also when unset),
// else among the others. A sibling without description is reported with
// the routine's name and left out.
void basic_uda_hand_over(Zor_action* action, Zor_par* par, const Basic_uda_served_by& s, const char* routine,
                         bool par_last);
