#pragma once

// What the layer operations' files share.

#include "v3_tables/v3_element.h"

#include <cstddef>
#include <vector>

namespace v3_layer_internal {
// The sublayers of a layer that are not deleted, in list order.
std::vector<v3_element*> sublayers(v3_element* layer);
// A layer in a walk of a layer tree, with its depth below the walk's start.
struct Layer_at {
    v3_element* layer;
    int depth;
};
// The layer and every sublayer not deleted below it, each before its
// sublayers, in list order; walked with a list of its own rather than the
// call stack, so that no nesting depth a model or a program makes runs out
// of stack.
std::vector<Layer_at> layer_subtree(v3_element* layer);
// Calls `visit` for each sublayer below the layer after its own sublayers,
// then for the layer, in list order; a layer's sublayers are taken when
// the walk reaches it. The open layers are held in a list rather than on
// the call stack.
template <typename Visit>
void each_layer_up(v3_element* layer, Visit visit)
{
    struct Open {
        v3_element* layer;
        std::vector<v3_element*> below;
        std::size_t next;
    };
    std::vector<Open> open;
    open.push_back({layer, sublayers(layer), 0});
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next < top.below.size()) {
            v3_element* s = top.below[top.next++];
            open.push_back({s, sublayers(s), 0});
            continue;
        }
        v3_element* done = top.layer;
        open.pop_back();
        visit(done);
    }
}
// The layer's edit statement after the step line, while the journal records.
void journal_edit(v3_element* layer);
// True (after error text 49) when the layer is locked.
bool refused_as_locked(const v3_element* layer);
// The active layer's name in the status line.
void show_active_name();
} // namespace v3_layer_internal
