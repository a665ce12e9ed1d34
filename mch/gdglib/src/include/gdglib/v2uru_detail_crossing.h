#pragma once

// A crossing point of a detail view's border with the model's curves.

#include "gdglib/gdg_vector.h"

#include <cstdint>

class D2con_world;

// A point at which a plane's boundary crosses the border of a detail view,
// with its parameter along the border: a node of a singly linked list. The
// first record's `last` names the list's last record (kept there only); the
// detail view orders the list by parameter and walks the stretches of the
// border between neighbours. Every record is allocated alone and belongs to
// the list; it owns nothing.
struct V2uru_detail_crossing {
    V2uru_detail_crossing* next = nullptr;
    V2uru_detail_crossing* last = nullptr;
    GDGVector point;
    bool flag = false;
    double parameter = 0.0;

    V2uru_detail_crossing() { clear(); }
    // next, flag and parameter cleared; point and last stay.
    void clear();
};

// Appends the record at the end of the list that starts at `first`.
void v2uru_detail_crossing_append(V2uru_detail_crossing*& first, V2uru_detail_crossing* record);
// Deletes every record of the list; first becomes null.
void v2uru_detail_crossing_delete_list(V2uru_detail_crossing*& first);

// What the copying code of a detail view reads of its working record.
struct V2uru_detail_context {
    GDGVector outside_point;
    D2con_world* world = nullptr;

    D2con_world* get_world() const { return world; }
    GDGVector get_outside_point() const { return outside_point; }
};
