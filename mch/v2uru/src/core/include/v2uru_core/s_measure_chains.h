#pragma once

// Chains and baselines: a row of points dimensioned along one direction.
// The first single dimension is the command's result; the others are
// effect objects of the same action, keyed by their two points, and take
// over the result's properties when they are made.

#include "v2uru_values/s_position_data.h"
#include "v2uru_values/v_measure_rec.h"

#include "gdglib/gdg_vector.h"

#include <vector>

class Zor_action;
class Zor_object;
class Zor_par;
class world_2d_rec;

// One element of the point star: its point and its text displacement,
// which always move together.
struct V2uru_point_entry {
    Zor_object* point = nullptr;
    Zor_object* dm = nullptr;
    GDGVector at;  // the point, in the world of the dimension once carried there
    const world_2d_rec* world = nullptr;  // the point's own world
};

// The star's elements whose point (not met before) and displacement both
// evaluate, in order.
std::vector<V2uru_point_entry> v2uru_collect_point_entries(Zor_action* action, zor_node_rec* star,
                                                           zor_node_rec* p_node, zor_node_rec* dm_node);
// How many elements have a point and a displacement that evaluate.
int v2uru_count_point_elements(Zor_action* action, zor_node_rec* star, zor_node_rec* p_node,
                               zor_node_rec* dm_node);
// The points carried into the dimension's world.
void v2uru_entries_into_world(std::vector<V2uru_point_entry>& entries, const world_2d_rec& world);
// Sorted by their place along the direction (stable).
void v2uru_sort_along(std::vector<V2uru_point_entry>& entries, double direction);
// Sorted by distance along the direction from the base point, nearest first.
void v2uru_sort_from_base(std::vector<V2uru_point_entry>& entries, double direction, const GDGVector& base);
// An entry whose next one projects onto the line through it at the
// direction within 0.00001 is dropped.
void v2uru_drop_coincident_chain_points(std::vector<V2uru_point_entry>& entries, double direction);
// Entries that project onto the base point's line within 0.00001.
void v2uru_drop_base_coincident_points(std::vector<V2uru_point_entry>& entries, double direction,
                                       const GDGVector& base);

// The direction (relative to the world) and the signed distance (positive
// to the right of the direction) of a chain's or a baseline's dimension
// line through `at`; the number of entries the chain's last collection
// kept. `reference` and `second` are the first two points (chain) or the
// base point and the first star point (baseline).
struct V2uru_row_nodes {
    zor_node_rec* star;
    zor_node_rec* p;
    zor_node_rec* dm;
};
int v2uru_row_position_from_point(Zor_action* action, const V2uru_row_nodes& nodes, bool baseline,
                                  Zor_object* angle_object, const GDGVector& reference, const GDGVector& second,
                                  double world_angle, const GDGVector& at, double tolerance, double* distance,
                                  double* angle);

// The members between consecutive entries (a chain) or from the base point
// to every entry (a baseline); the result of the first build. `base` is the
// result's record, its direction relative to its world.
bool v2uru_build_chain_measures(Zor_action* action, const std::vector<V2uru_point_entry>& entries,
                                const posmeas_rec& position, V2uru_measure_rec& base);
bool v2uru_build_relative_measures(Zor_action* action, Zor_object* base_point,
                                   const std::vector<V2uru_point_entry>& entries, const posmeas_rec& position,
                                   V2uru_measure_rec& base);

// The position of a chain's or baseline's dimension line through a view
// point (the cursor, snapped), for the four row commands: its distance and
// direction; `tolerance` is a view length. False when the action is none
// of them or its first points (the base point and the first point) do not
// evaluate.
bool v2uru_row_position_at(Zor_action* action, const GDGVector& view, double tolerance, double* distance,
                           double* angle);

// The single dimension of a row whose text a displacement object of the
// star moves: the member from that point to the next (a chain) or from the
// base point to it (a baseline); the result's own record otherwise. None
// when the action is no row command or has no result.
const V2uru_measure_rec* v2uru_row_member_of(Zor_action* action, Zor_object* dm);
// A view point (the cursor, snapped) in the text frame of that member;
// false when there is none or its kind has no frame.
bool v2uru_row_text_at(Zor_action* action, Zor_object* dm, const GDGVector& view, GDGVector* local);

// The properties of a new member: those of the result's record.
void v2uru_measure_inherit_properties(Zor_object* member, const V2uru_measure_rec& base);
