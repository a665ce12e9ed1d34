#pragma once

// Short names of the side records of actions (Zor_action_links).
//
// Few actions have effects or an id, so an action names its side record by
// a 32-bit slot of one table instead of by its address: the slot fills four
// bytes beside the action's basket slot, and a loaded action is 8 bytes
// smaller.
//
// Invariants: slot 0 holds no record; a record takes a slot when it is made
// and gives it back when its action frees it; a slot given back is used
// again. The table is the program's, as the records are; it is not for
// threads.

#include <cstdint>

struct Zor_action_links;

// Indexed by slot; moves when it grows (read it again after a record is
// entered).
extern Zor_action_links** dbm_action_links_table;

uint32_t dbm_enter_action_links(Zor_action_links* links);
// Frees the slot (not the record).
void dbm_release_action_links(uint32_t slot);
