// The crossing records of detail views.

#include "gdglib/v2uru_detail_crossing.h"

// Keeps crossing records in a singly linked list whose first record also holds the pointer to the
// last, so that an append needs no walk.
void V2uru_detail_crossing::clear()
{
    next = nullptr;
    flag = false;
    parameter = 0.0;
}

void v2uru_detail_crossing_append(V2uru_detail_crossing*& first, V2uru_detail_crossing* record)
{
    record->next = nullptr;
    if (!first) {
        first = record;
        record->last = record;
        return;
    }
    first->last->next = record;
    first->last = record;
}

void v2uru_detail_crossing_delete_list(V2uru_detail_crossing*& first)
{
    while (first) {
        // Read before the delete, which takes the link with it.
        V2uru_detail_crossing* next = first->next;
        delete first;
        first = next;
    }
}
