#pragma once

// Unique numbers of objects and actions: the session index in the high 16
// bits, a counter in the low 16 bits (the process-wide id manager).

#include <cstdint>

uint32_t dbm_new_unique_number();
// The three words of the number's session and its 16-bit counter.
void dbm_expand_number(uint32_t number, int32_t words[3], int32_t& counter);
// True when the number's session is of the kind reserved for objects that
// applications program (the top four bits of the session's first word are 5).
bool dbm_is_marked_session(uint32_t number);
