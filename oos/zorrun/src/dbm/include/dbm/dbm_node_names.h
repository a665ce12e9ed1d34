#pragma once

// Raised whenever a node's name is let go (the node renamed or freed): an
// answer kept for a node by its address and name pointer holds only while
// this stays the same, since a new name may be given the old one's place.

#include <cstdint>

extern uint64_t dbm_node_names_serial;
