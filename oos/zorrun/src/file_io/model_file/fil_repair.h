#pragma once

// The repair list: objects and actions that a read in repair mode found
// broken, removed from their baskets by the clean-up ("-repair_model
// cleanup"). Readers and writers save the list when they start and give it
// back when they end, so entries added by a nested read are dropped again.

#include "dbm/dbm_defs.h"

#include <vector>

struct Fil_repair_entry {
    int kind = 0;  // 1 an object, 2 an action
    void* element = nullptr;
};

std::vector<Fil_repair_entry>& fil_repair_list();
void fil_repair_add(int kind, void* element);
// Removes every entry's family and the element itself from their baskets.
void fil_repair_cleanup();
