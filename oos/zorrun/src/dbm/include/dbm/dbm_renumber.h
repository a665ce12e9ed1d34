#pragma once

// The elements a run made in a model numbered anew from an identity of
// their own, so that every run that makes the model the same way numbers
// it the same (a run's own numbers carry its host, start and process).

#include <cstdint>

class Zor_basket_rec;

// Gives the objects and actions of the basket, and of the baskets its
// objects hold (layers, instances), whose numbers this run gave out the
// numbers 1, 2, ... of the session (a, b, c), in the order the run gave the
// old ones; an action and its result keep sharing one. The ids of those
// elements follow. Elements that stand for an element of a definition (the
// content of an instance, numbered as the definition's model) keep theirs.
// While a journal is open, each element it named is named again under
// its new number ("e_<new> = e_<old>"), so that the statements after this
// one and a replay find it. False, and nothing changes, when an element
// there holds a number of that session already or more elements than a
// session numbers would need one.
bool dbm_renumber_own_elements(Zor_basket_rec* basket, int32_t a, int32_t b, int32_t c);
