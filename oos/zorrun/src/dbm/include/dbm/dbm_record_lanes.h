#pragma once

// Lanes of the model's record arena. The records of a model's elements are
// cut from one arena in the order they are made, so that an element's
// object, action, parameters and values lie together. Elements that are
// evaluated and walked apart from the rest (the annotations of a drawing,
// made one beside each element of the geometry they measure) get a lane
// of their own: the geometry's records then lie side by side as if the
// annotations were not there, and the annotations' among themselves.
// Where a record lies changes nothing but the speed of reading it.

#include "dbm/dbm_defs.h"

#include <cstdint>

inline constexpr int dbm_record_lanes = 2;

// Selects the lane fresh records come from (0, the default, or 1); an
// unknown lane changes nothing. Returns the lane selected before.
int dbm_select_record_lane(int lane) noexcept;

// The lane for the length of a scope.
class Dbm_record_lane_scope {
public:
    explicit Dbm_record_lane_scope(int lane) noexcept : before_(dbm_select_record_lane(lane)) {}
    ~Dbm_record_lane_scope() { dbm_select_record_lane(before_); }
    Dbm_record_lane_scope(const Dbm_record_lane_scope&) = delete;
    Dbm_record_lane_scope& operator=(const Dbm_record_lane_scope&) = delete;

private:
    int before_;
};

// The actions that make objects of the type or of one of its subclasses
// make their records in lane 1 when a script calls them.
void dbm_keep_records_apart(const zor_node_rec* object_type);
// The lane of the records an action of the node makes (0 unless kept apart).
int dbm_record_lane_of(const zor_node_rec* action_node);
