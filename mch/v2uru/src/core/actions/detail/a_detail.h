#pragma once

// The working record of one execution of a detail view (group_detail) and
// the steps that clip the model's objects at the border circle and map the
// pieces into the detail world.

#include "v2uru_core/s_world_repair.h"

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <vector>

class Basic_group_rec;
class D2con_cir_rec;
class Zor_action;
class Zor_object;
class world_2d_rec;

// The crossing points of one element beyond which the rest is dropped.
inline constexpr int v2uru_detail_max_crossings = 30;

struct detail_info_rec {
    detail_info_rec(Zor_action* action, Zor_object* detail_world) : action(action), detail_world(detail_world) {}

    void set_border(Zor_object* border, Zor_object* copy, const GDGVector& reference);
    Zor_object* border_world() const;

    Zor_action* action;
    Zor_object* detail_world;
    Zor_object* border = nullptr;
    Zor_object* border_copy = nullptr;
    const D2con_cir_rec* border_circle = nullptr;
    GDGVector reference_point;
    // The group's list in a real execution; none otherwise.
    Basic_group_rec* group = nullptr;
    // The border's box in the view frame, taken on the first visit.
    V2uru_box border_box;
    bool border_box_made = false;
};

// The detail transform of a point of the border world: the border's centre
// onto the detail world's origin, with the detail world's rotation and scale.
GDGVector v2uru_detail_map_point(const detail_info_rec& info, const GDGVector& p);

// Inside the border: not on it (points on the border are outside).
bool v2uru_detail_inside(const detail_info_rec& info, const GDGVector& p);

// Clips and copies one object of the model; what it made goes into the
// group in a real execution.
void v2uru_detail_visit_object(Zor_object* object, detail_info_rec& info);

// The pieces of an arc kept inside the border, as fraction ranges of the
// arc [t0, t1] (t1 may pass 1 on a full circle); `crossings` are the
// fractions of its crossing points in ascending order.
std::vector<std::pair<double, double>> v2uru_detail_circle_pieces(const GDGArc& arc, bool full,
                                                                  const std::vector<double>& crossings,
                                                                  const detail_info_rec& info);

// The effect of the detail command for a piece of `source` (found again by
// type and number on a new execution), and what the piece takes from its
// source once its geometry is set.
Zor_object* v2uru_detail_effect(detail_info_rec& info, zor_node_rec* type, int16_t number, Zor_object* source);
void v2uru_detail_finish_piece(Zor_object* piece, Zor_object* source);
// A point of the source's world in the border's world.
GDGVector v2uru_detail_into_border(Zor_object* from, const detail_info_rec& info, const GDGVector& p);
// The crossings kept of `count` found: at most the table's size, with the
// report when there are more.
void v2uru_detail_report_crossings(int count, int& kept);

// The pieces of an ellipse or elliptic arc inside the border as fraction
// ranges [t0, t1] of it (t1 may pass 1 on a full ellipse); `crossings` are
// the fractions of its crossing points in ascending order.
std::vector<std::pair<double, double>> v2uru_detail_ellipse_pieces(const GDGElliptic& ellipse, bool full,
                                                                   const std::vector<double>& crossings,
                                                                   const detail_info_rec& info);
// Clips an ellipse at the border; its pieces, mapped into the detail world,
// go into `made`.
void v2uru_detail_clip_ellipse(Zor_object* source, detail_info_rec& info, std::vector<Zor_object*>& made);
