#pragma once

// The command "model_clip" stood in the 2D module's schema (its nodes
// (2522 << 14) + 3155 to 3159) before it became the drawing module's: a
// model or a definition written then names those numbers, and reads with
// them mapped to the drawing module's nodes.

#include <cstdint>

struct zor_node_rec;

struct V2uru_former_number {
    int32_t former;
    zor_node_rec* node;
};

// The former numbers and the nodes that stand for them now.
const V2uru_former_number* v2uru_former_numbers(int* count);

// Enters them into the node cache's table of former numbers (the module's
// registration, once).
void v2uru_register_former_numbers();
