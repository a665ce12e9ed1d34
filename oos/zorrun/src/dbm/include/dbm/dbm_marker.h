#pragma once

// The 32 traversal markers and the stop request of traversals.
//
// A marker is a bit in the marker word of every object and action. Marking
// an element records it in the marker's list, so releasing the marker clears
// exactly the bits it set. Traversals may nest (each nested traversal that
// allocates its own marker uses one more); the stop request is one
// process-wide flag that every traversal clears when it starts.

#include "dbm/dbm_defs.h"
#include "runtime/hashtable.h"

#include <vector>

// The lowest free marker; dbm_invalid_marker and the severe error "no more
// data structure markers available" when all 32 are in use.
int dbm_alloc_marker();
// Clears the bit on every element marked with it, frees the marker and sets
// the caller's variable to dbm_invalid_marker; -1 is left alone.
void dbm_release_marker(int& marker);
// Used by Zor_object::set_marker and Zor_action::set_marker.
void dbm_marker_record(int marker, Zor_object* object);
void dbm_marker_record(int marker, Zor_action* action);
int dbm_markers_in_use();
// Clears one element's mark in the owner's last pass over it, where the
// element is at hand: when every mark went that way, the release walks
// nothing. A later reader of the marks must call dbm_marker_restore first.
void dbm_marker_clear(int marker, Zor_object* object);
void dbm_marker_clear(int marker, Zor_action* action);
// Sets again every mark that dbm_marker_clear took away.
void dbm_marker_restore(int marker);
// The elements marked with a marker so far, in the order they were marked;
// false when one of them was freed while marked (the lists then hold its
// stale address) or marks were cleared early.
bool dbm_marked_elements(int marker, std::vector<Zor_object*>& objects, std::vector<Zor_action*>& actions);

inline void dbm_stop_traverse() { zor_stop_traverse(); }
inline void dbm_cancel_stop_traverse() { zor_cancel_stop_traverse(); }
inline zor_boolean dbm_traverse_is_stopped() { return zor_traverse_is_stopped(); }

// Holds a fresh marker for a scope.
class Dbm_scoped_marker {
public:
    Dbm_scoped_marker() : marker_(dbm_alloc_marker()) {}
    ~Dbm_scoped_marker() { dbm_release_marker(marker_); }
    Dbm_scoped_marker(const Dbm_scoped_marker&) = delete;
    Dbm_scoped_marker& operator=(const Dbm_scoped_marker&) = delete;
    int get() const { return marker_; }
    bool valid() const { return marker_ != dbm_invalid_marker; }

private:
    int marker_;
};

// A freed element: its marks go, and the markers it carries pass over its
// entries in their lists when they are released.
void dbm_marker_forget(Zor_object* object);
void dbm_marker_forget(Zor_action* action);
