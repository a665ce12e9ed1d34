#pragma once

// What the layer operations' files share.

#include "v3_tables/v3_element.h"

#include <vector>

namespace v3_layer_internal {
// The sublayers of a layer that are not deleted, in list order.
std::vector<v3_element*> sublayers(v3_element* layer);
// The layer's edit statement after the step line, while the journal records.
void journal_edit(v3_element* layer);
// True (after error text 49) when the layer is locked.
bool refused_as_locked(const v3_element* layer);
// The active layer's name in the status line.
void show_active_name();
} // namespace v3_layer_internal
