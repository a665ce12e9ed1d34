#pragma once

// Whether an action reads a parameter's value again as it executes: when
// the parameter was given anew, or when it is set and the action runs
// because something it depends on changed (a later edit of an object it
// takes). Evaluation clears the given bit, so that alone would keep the
// first value for good; a refresh of the action's result alone (a unit
// switched) keeps what it read.

class Zor_action;
class Zor_par;

bool d23bs_par_read_again(const Zor_action* action, const Zor_par* par);
