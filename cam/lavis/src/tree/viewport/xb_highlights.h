#pragma once

// The saved row colours of highlighted nodes: a use count and one colour a
// row (-1: not saved). A node that goes takes its record with it, so that
// a node made later at its address starts without one.

#include <cstdint>
#include <vector>

class xb_node_class;

struct xb_saved_colors {
    int32_t use_count = 0;
    std::vector<int64_t> colors;
};

// The node's record, none when it has none.
xb_saved_colors* xb_find_saved_colors(const xb_node_class* node);
xb_saved_colors* xb_make_saved_colors(const xb_node_class* node, int32_t rows);
void xb_forget_saved_colors(const xb_node_class* node);

class xb_viewport_class;
// Every viewport while it lives (what a node that goes asks).
void xb_note_viewport(xb_viewport_class* viewport, bool alive);

// A node that goes: its record, and the focus of any viewport it was.
void xb_forget_node(const xb_node_class* node);
