#pragma once

// Which of the events a record answers a node is. The records tell events
// apart by the node's name; the same node is asked again and again (a load
// asks every record for "make_consistent"), so the answer is kept with the
// table it is of and the node's address, number and name for the next ask,
// while no node's name was let go meanwhile (a new name may take the old
// one's place). A node without a number (one made by hand) is compared by
// name every time.

#include <cstdint>
#include <span>

struct zor_node_rec;

struct V2uru_event_memo {
    const char* const* names = nullptr;  // the table the answer is of
    const zor_node_rec* node = nullptr;
    const char* name = nullptr;
    int32_t number = 0;
    int32_t which = 0;
    uint64_t names_serial = 0;
};

// The place of the node's name among the names; names.size() when it is
// none of them, or there is no node or no name.
int32_t v2uru_event_of(const zor_node_rec* node, std::span<const char* const> names, V2uru_event_memo& memo);
