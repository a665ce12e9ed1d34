#pragma once

// The sessions this run started, in the order it started them. A number
// of this run, taken as the k-th of them and its counter, names the same
// object in a replay of the run in a fresh process, whose sessions have
// other words but are started in the same order and count alike.

#include <cstdint>

// The place of the number's session among the sessions this run started
// (0 for the first); -1 for a number of any other session.
int32_t id_own_session_ordinal(int32_t number);
// The number with the counter in the k-th session this run started; 0 when
// the run has not started that many or the counter is out of range.
int32_t id_number_in_own_session(int32_t ordinal, int32_t counter);
